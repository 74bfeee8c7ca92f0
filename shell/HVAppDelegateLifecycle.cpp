// The running half of the application delegate: the lifecycle events, push registration and the
// inbox, opened URLs, orientations and the member card, the alerts' buttons, and the screens the
// delegate opens (messages, sign-in) or removes (the splash).
#include "shell/HVAppDelegate.h"

#include "core/service/AnalyticsEventFactory.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Uuid.h"
#include "platform/render/ViewRenderer.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/PushClient.h"
#include "platform/ui/Device.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/Window.h"
#include "shell/HVNavigationController.h"
#include "shell/HVNavigationHooks.h"
#include "shell/HVShellHooks.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shell/SplashViewController.h"

#include <utility>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace {

constexpr const char* kMessagesUpdated = "MessagesUpdated";
constexpr const char* kRewardsHomeClass = "HVRewardsHomeVC_iphone";

double secondsNow() {
    return platform::Date::now().timeIntervalSince1970();
}

bool isSystemFrom8() {
    const auto& version = platform::Device::current().systemVersion();
    return std::atoi(version.c_str()) >= 8;
}

// The URL's scheme: the text before the first ':', when that is a valid scheme.
std::string schemeOf(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return {};
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        const bool ok =
            std::isalpha(static_cast<unsigned char>(c)) ||
            (i > 0 && (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'));
        if (!ok)
            return {};
    }
    return url.substr(0, colon);
}

bool sameTextIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

// Saves the cache and stamps the time before the app can be suspended. applicationDidBecomeActive
// reads the stamp to decide whether the session is renewed. When no application log is available,
// the crash reporter gets empty text.
void HVAppDelegate::applicationDidEnterBackground() {
    ServiceFacade::sharedInstance()->savePersistantCache();
    AnalyticsEventFactory::backgroundEvent();
    m_timeAppWentToBackgroundInSeconds = secondsNow();
    platform::CrashReporter::shared().setApplicationLog(applicationLogForCrashManager().value_or(""));
}

// Each activation posts the messages notification first. A stay in the background longer than
// kSessionRenewalSeconds starts a new session with a fresh UUID. For example, with a stamp of 1000
// s, returning at 1000 + kSessionRenewalSeconds + 1 s renews it. A stamp of 0 means there was no
// background spell since the last activation, so nothing is renewed.
void HVAppDelegate::applicationDidBecomeActive() {
    platform::NotificationCenter::defaultCenter().post(kMessagesUpdated);
    if (m_timeAppWentToBackgroundInSeconds > 0 &&
        secondsNow() - m_timeAppWentToBackgroundInSeconds > kSessionRenewalSeconds)
        setSessionId(platform::text::uuidString());
    // The background spell has been judged: a later activation without a new one keeps the session.
    m_timeAppWentToBackgroundInSeconds = 0;
    // The config is reloaded and the foreground event sent after the session decision, so both see
    // the session id that is current.
    loadConfig();
    AnalyticsEventFactory::foregroundEvent();
    // User information is refreshed only when a user exists; a guest start skips it.
    if (auto user = ServiceFacade::sharedInstance()->user())
        user->getUserInformation();
}

// The checkout hook is optional; when it is unset, termination goes straight to saving the cache
// and ending analytics.
void HVAppDelegate::applicationWillTerminate() {
    if (const auto& decide = HVShellHooks::shared().decideWaitingCheckOut)
        decide();
    ServiceFacade::sharedInstance()->savePersistantCache();
    AnalyticsEventFactory::tiEnd();
}

// Only tabs that are HVNavigationController instances lose their search cache; other tabs are left
// alone. The image cache is cleared only when that service was provided.
void HVAppDelegate::applicationDidReceiveMemoryWarning() {
    TouchEventManager::trackTouchEvent("-[HVAppDelegate applicationDidReceiveMemoryWarning:]");
    if (auto tabBar = HVUtilsUI::getRootTabBarController())
        for (const auto& controller : tabBar->viewControllers())
            if (auto navigation = std::dynamic_pointer_cast<HVNavigationController>(controller))
                navigation->clearSearchCache();
    if (m_services.clearImageCache)
        m_services.clearImageCache();
}

// Rotation is allowed when the top screen is an HVRotatable that answers canRotate, or when
// m_allowRotation is set. Top screens that are not HVRotatable count as portrait-only.
unsigned HVAppDelegate::supportedInterfaceOrientationsForWindow(platform::Window&) {
    const auto top = topViewController();
    const auto* rotatable = dynamic_cast<const HVRotatable*>(top.get());
    if ((rotatable && rotatable->canRotate()) || m_allowRotation)
        return kRotatingOrientationMask;
    return platform::kInterfaceOrientationMaskPortrait;
}

// Handles only links whose scheme matches kOwnURLScheme, compared ignoring case. The currently
// selected navigation stack is captured before switching to the first tab, so the stack popped to
// root is the one being left, not tab 0's. Routing waits kDeepLinkDelay and holds the delegate
// weakly: if the delegate is gone by then, the link is dropped. Returns true for an own-scheme
// link even when there is no tab bar.
bool HVAppDelegate::openURL(const std::string& url, const std::string&) {
    // Only links of our own scheme move the screens; anything else is not ours to handle.
    if (!sameTextIgnoringCase(schemeOf(url), kOwnURLScheme))
        return false;
    auto tabBar = HVUtilsUI::getRootTabBarController();
    std::shared_ptr<platform::NavigationController> previous;
    if (tabBar) {
        previous =
            std::dynamic_pointer_cast<platform::NavigationController>(tabBar->selectedViewController());
        if (tabBar->selectedIndex() != 0)
            tabBar->setSelectedIndex(0);
    }
    std::weak_ptr<HVAppDelegate> weak = weak_from_this();
    platform::RunLoop::main().after(kDeepLinkDelay, [weak, url] {
        if (auto self = weak.lock())
            self->handleDeepLink(url);
    });
    // The pop animates only on system version 8 or later.
    if (previous)
        previous->popToRootViewControllerAnimated(isSystemFrom8());
    return true;
}

// Without a deepLinkRouter hook the link is dropped silently.
void HVAppDelegate::handleDeepLink(const std::string& url) {
    if (const auto& router = HVShellHooks::shared().deepLinkRouter)
        router->dispatchDeepLink(url);
}

// The identifier and payload are ignored; only the completion handler runs, when one is given.
void HVAppDelegate::handleActionWithIdentifier(const std::string&, const platform::Json&,
                                               const std::function<void()>& completionHandler) {
    if (completionHandler)
        completionHandler();
}

// The granted types are ignored: remote registration is requested whatever was allowed.
void HVAppDelegate::didRegisterUserNotificationSettings(unsigned) {
    platform::Application::shared().registerForRemoteNotifications();
}

void HVAppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const platform::Data& token) {
    // The token identifies the device to the push service: it is never written to the log.
    platform::log::info("push device token received");
    // Set before the token is handed on, marking that this run received a token.
    m_hasUpdatedToken = true;
    auto& push = platform::PushClient::shared();
    push.setDeviceToken(token);
    // Analytics gets the token as the push client holds it after setDeviceToken, not the raw data.
    AnalyticsEventFactory::pushNotificationsRegisteredWithToken(push.deviceToken());
}

void HVAppDelegate::newInboxMessageArrived() {
    // The same lambda serves as both the success and failure callback, so observers refresh
    // whether or not the fetch worked.
    const auto post = [] { platform::NotificationCenter::defaultCenter().post(kMessagesUpdated); };
    platform::PushClient::shared().messageList().retrieveMessageList(post, post);
}

void HVAppDelegate::alertViewDidDismissWithButtonIndex(platform::AlertView& alert, int buttonIndex) {
    // Index 0 (the cancel button) or a negative index does nothing. Any other button on the
    // reauthorize alert opens sign-in; on every other alert it opens messages.
    if (buttonIndex <= 0)
        return;
    if (alert.tag() == kReauthorizeAlertTag)
        presentSignInInterface();
    else
        launchMessagesUI();
}

// The messages screen is pushed onto the selected tab: the tab itself when it is a navigation
// controller, otherwise the navigation controller that contains it. The acted-on analytics event
// is sent even when the screen could not be shown.
void HVAppDelegate::launchMessagesUI() {
    auto messages = HVUtilsUI::getPopUpStoryboard().instantiateViewControllerWithIdentifier("sMessages");
    auto tabBar = HVUtilsUI::getRootTabBarController();
    if (messages && tabBar) {
        messages->setHidesBottomBarWhenPushed(true);
        auto selected = tabBar->selectedViewController();
        auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(selected);
        if (!navigation && selected)
            navigation = selected->navigationController();
        if (navigation)
            navigation->pushViewController(messages, true);
    }
    AnalyticsEventFactory::pushNotificationsActedOnWithToken(platform::PushClient::shared().deviceToken());
}

// When the presentation completes, the dashboard is hidden without animation; the tab bar is held
// weakly so the callback does nothing if it is gone. The splash is removed even when sign-in could
// not be made.
void HVAppDelegate::presentSignInInterface() {
    auto signIn = platform::Storyboard::named("Home~iphone")
                      .instantiateViewControllerWithIdentifier("SignInViewController");
    auto tabBar = HVUtilsUI::getRootTabBarController();
    if (signIn && tabBar) {
        std::weak_ptr<HVTabBarController_iphone> weakTabBar = tabBar;
        tabBar->presentViewController(signIn, true, [weakTabBar] {
            if (auto tabBar = weakTabBar.lock())
                tabBar->showDashboard(false);
        });
    }
    killSplash();
}

// Starts from the key window, falls back to the delegate's own window, and returns null when
// neither exists.
std::shared_ptr<platform::ViewController> HVAppDelegate::topViewController() const {
    auto* window = platform::Window::keyWindow();
    if (!window)
        window = m_window.get();
    if (!window)
        return nullptr;
    return topViewControllerWithRootViewController(platform::ViewController::rootViewController(*window));
}

// The walk follows presentations first, then a tab bar's selected tab, then a navigation
// controller's visible screen. For example, a tab bar presenting a navigation controller whose
// visible screen is X gives X.
std::shared_ptr<platform::ViewController> HVAppDelegate::topViewControllerWithRootViewController(
    const std::shared_ptr<platform::ViewController>& root) {
    if (!root)
        return nullptr;
    // A presentation is recorded on the outermost container, so it is looked for first: the screen
    // it shows is above whatever the containers hold.
    if (auto presented = root->presentedViewController())
        return topViewControllerWithRootViewController(presented);
    if (auto tabBar = std::dynamic_pointer_cast<platform::TabBarController>(root))
        return topViewControllerWithRootViewController(tabBar->selectedViewController());
    if (auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(root))
        return topViewControllerWithRootViewController(navigation->visibleViewController());
    return root;
}

// Renders only the root tab bar's layer into an image the size of the window. Without a tab bar
// the canvas stays blank; without a window the result is null.
platform::ImagePtr HVAppDelegate::makeWindowImage() {
    if (!m_window)
        return nullptr;
    platform::ImageContext image(m_window->bounds().size);
    if (auto tabBar = HVUtilsUI::getRootTabBarController())
        platform::ViewRenderer::renderLayer(tabBar->view()->layer(), image.context());
    return image.image();
}

// Acts only for an LMR user who has a card, and only with a window present. Face-up, face-down and
// unknown orientations change nothing, so the card keeps its state. In landscape the card appears
// only over the rewards home screen with the dashboard closed; turning to portrait takes a shown
// card off screen.
void HVAppDelegate::didRotate() {
    auto user = ServiceFacade::sharedInstance()->user();
    if (!user || !user->isLMRUser() || !m_cardView || !m_window)
        return;
    const auto orientation = platform::Device::current().orientation();
    const bool landscape = orientation == platform::DeviceOrientation::LandscapeLeft ||
                           orientation == platform::DeviceOrientation::LandscapeRight;
    const bool portrait = orientation == platform::DeviceOrientation::Portrait ||
                          orientation == platform::DeviceOrientation::PortraitUpsideDown;
    if (landscape && m_cardView->isHidden()) {
        auto tabBar = HVUtilsUI::getRootTabBarController();
        if (!tabBar || tabBar->isDashBoardShowing())
            return;
        // The last subview is the frontmost; an empty window counts as tag 0.
        const int topTag = m_window->subviews().empty() ? 0 : m_window->subviews().back()->tag();
        auto selected = tabBar->selectedViewController();
        bool show = false;
        // For a navigation tab the visible screen is tested and the tutorial overlay is not
        // checked. For any other tab, a tutorial overlay on top of the window blocks the card.
        if (auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(selected)) {
            auto visible = navigation->visibleViewController();
            show = visible && visible->className() == kRewardsHomeClass;
        } else {
            show = selected && selected->className() == kRewardsHomeClass && topTag != kTutorialOverlayTag;
        }
        if (!show)
            return;
        if (auto view = m_cardView->view())
            m_window->addSubview(view);
        // The snapshot draws only the tab bar's layer, so the card view added just before does not
        // appear in its own background.
        m_cardView->animateOnScreenWithBackgroundImage(makeWindowImage());
    } else if (portrait && !m_cardView->isHidden()) {
        m_cardView->animateOffScreen();
    }
}

void HVAppDelegate::killSplash() {
    // Can be called repeatedly: with no splash, or a fade already running, it returns. The host is
    // the window when there is one, otherwise the splash view itself.
    if (!m_splash || m_splashFading)
        return;
    m_splashFading = true;
    auto view = m_splash->view();
    platform::View& host = m_window ? static_cast<platform::View&>(*m_window) : *view;
    std::weak_ptr<HVAppDelegate> weak = weak_from_this();
    platform::ViewAnimator::transition(
        host, 0.5,
        platform::AnimationOptions::TransitionNone | platform::AnimationOptions::AllowAnimatedContent,
        [view] { view->setAlpha(0); },
        // The view's own animation holds this completion: a strong view here would keep both alive.
        [weak, weakView = std::weak_ptr<platform::View>(view)](bool) {
            auto self = weak.lock();
            if (self && self->m_splash) {
                self->m_splash->removeFromHostView();
                self->m_splash.reset();
                self->m_splashFading = false;
                // std::exchange consumes the flag, so a pending sign-in request raises the
                // reauthorization alert at most once, and only when still signed out.
                if (std::exchange(self->m_askToSignInAfterSplash, false) &&
                    !ServiceFacade::sharedInstance()->isSignedIn())
                    HVUtilsUI::showReauthorizationAlert();
            } else if (auto view = weakView.lock()) {
                view->removeFromSuperview();
            }
        });
}
