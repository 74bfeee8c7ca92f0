/*
 * Holds the single shared application and moves its state between Inactive, Active and Background,
 * calling the delegate once per real change. Each lifecycle call returns early before launch,
 * after terminate, or when already in its target state. becomeActive and enterBackground pass
 * through enterForeground and resignActive, so the delegate hears the steps in order. Notification
 * answers are posted to the main queue rather than delivered inside the call.
 */
#include "platform/ui/Application.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform {

Application& Application::shared() {
    static Application application;
    return application;
}

InterfaceOrientation Application::statusBarOrientation() const {
    return InterfaceRotation::current();
}

void Application::addWindow(Window* window) {
    // Null and already-listed windows are ignored, so each window appears once.
    if (window && std::find(m_windows.begin(), m_windows.end(), window) == m_windows.end())
        m_windows.push_back(window);
}

void Application::removeWindow(Window* window) {
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), window), m_windows.end());
}

bool Application::launch(const LaunchOptions& options) {
    // A second launch, or one without a delegate, returns false and changes no state.
    if (m_launched || !m_delegate)
        return false;
    m_launched = true;
    m_terminated = false;
    m_state = ApplicationState::Inactive;
    const bool result = m_delegate->didFinishLaunchingWithOptions(options);
    // This runs whatever the delegate returned; from Inactive it sends only didBecomeActive,
    // because enterForeground acts only from Background.
    becomeActive();
    return result;
}

void Application::resignActive() {
    if (!m_launched || m_terminated || m_state != ApplicationState::Active)
        return;
    m_state = ApplicationState::Inactive;
    if (m_delegate)
        m_delegate->applicationWillResignActive();
}

void Application::enterBackground() {
    if (!m_launched || m_terminated || m_state == ApplicationState::Background)
        return;
    // From Active this sends willResignActive before didEnterBackground; from Inactive only
    // didEnterBackground is sent.
    resignActive();
    m_state = ApplicationState::Background;
    if (m_delegate)
        m_delegate->applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!m_launched || m_terminated || m_state != ApplicationState::Background)
        return;
    m_state = ApplicationState::Inactive;
    if (m_delegate)
        m_delegate->applicationWillEnterForeground();
}

void Application::becomeActive() {
    if (!m_launched || m_terminated || m_state == ApplicationState::Active)
        return;
    // From Background this sends willEnterForeground first; from Inactive it does nothing.
    enterForeground();
    m_state = ApplicationState::Active;
    if (m_delegate)
        m_delegate->applicationDidBecomeActive();
}

void Application::terminate() {
    if (!m_launched || m_terminated)
        return;
    // An active application hears willResignActive before willTerminate; afterwards every
    // lifecycle call is ignored until reset.
    resignActive();
    m_terminated = true;
    if (m_delegate)
        m_delegate->applicationWillTerminate();
}

// No launch or state check here, so the warning reaches the delegate in any state.
void Application::receiveMemoryWarning() {
    if (m_delegate)
        m_delegate->applicationDidReceiveMemoryWarning();
}

bool Application::openURL(const std::string& url, const std::string& sourceApplication) {
    return m_delegate && m_delegate->openURL(url, sourceApplication);
}

void Application::registerUserNotificationSettings(unsigned types) {
    // The delegate is read when the block runs, so a reset before then drops the answer.
    DispatchQueue::main().async([this, types] {
        if (m_delegate)
            m_delegate->didRegisterUserNotificationSettings(types);
    });
}

void Application::registerForRemoteNotifications() {
    // Without a registrar the failure is still delivered later on the main queue, never inside
    // this call.
    if (!m_registrar) {
        DispatchQueue::main().async([this] {
            if (m_delegate)
                m_delegate->didFailToRegisterForRemoteNotificationsWithError("no push service");
        });
        return;
    }
    m_registrar([this](Data token) {
        if (m_delegate)
            m_delegate->didRegisterForRemoteNotificationsWithDeviceToken(token);
    });
}

void Application::reset() {
    m_delegate.reset();
    m_windows.clear();
    m_state = ApplicationState::Inactive;
    m_launched = false;
    m_terminated = false;
    m_registrar = nullptr;
    m_iconBadgeNumber = 0;
    InterfaceRotation::reset();
}

} // namespace platform
