#pragma once
// The running application: its delegate, its windows and its state. The program's main hands the
// delegate to run(); the desktop window turns focus, minimising and closing into the lifecycle
// calls below, and tests call them directly. Main thread only.
#include "platform/foundation/Data.h"
#include "platform/ui/InterfaceOrientation.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Window;

enum class ApplicationState { Active, Inactive, Background };

// The launch options: the key below holds the push that started the application, when one did.
using LaunchOptions = std::map<std::string, std::any>;
inline constexpr const char* kLaunchOptionsRemoteNotificationKey =
    "UIApplicationLaunchOptionsRemoteNotificationKey";

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunchingWithOptions(const LaunchOptions& options) = 0;
    virtual void applicationWillResignActive() {}
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual void applicationDidBecomeActive() {}
    virtual void applicationWillTerminate() {}
    virtual void applicationDidReceiveMemoryWarning() {}
    // The orientations the window may take (InterfaceRotation asks whenever the device turns); the
    // application lists portrait only unless its delegate says otherwise.
    virtual unsigned supportedInterfaceOrientationsForWindow(Window& window) {
        return kInterfaceOrientationMaskPortrait;
    }
    // A URL of the application's own scheme was opened.
    virtual bool openURL(const std::string& url, const std::string& sourceApplication) { return false; }
    virtual void didRegisterUserNotificationSettings(unsigned types) {}
    virtual void didRegisterForRemoteNotificationsWithDeviceToken(const Data& token) {}
    virtual void didFailToRegisterForRemoteNotificationsWithError(const std::string& error) {}
};

class Application {
public:
    static Application& shared();

    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<ApplicationDelegate>& delegate() const { return m_delegate; }

    // Windows in the order they were made key; the first is the application's main window.
    const std::vector<Window*>& windows() const { return m_windows; }
    void addWindow(Window* window);
    void removeWindow(Window* window);

    ApplicationState applicationState() const { return m_state; }
    // The interface's orientation (see InterfaceRotation).
    InterfaceOrientation statusBarOrientation() const;

    // The launch: didFinishLaunchingWithOptions, then becoming active.
    bool launch(const LaunchOptions& options = {});
    // Each call is ignored when the application is already in the state it leads to.
    void resignActive();    // focus lost
    void enterBackground(); // minimised (resigns active first when needed)
    void enterForeground(); // restored
    void becomeActive();    // focus gained (comes to the foreground first when needed)
    void terminate();       // closed
    void receiveMemoryWarning();
    bool openURL(const std::string& url, const std::string& sourceApplication = "");

    // User-notification settings and remote-notification registration: the answers come to the
    // delegate on the main queue. The registrar (the push client) hands out the device token; without
    // one, registration fails.
    using Registrar = std::function<void(std::function<void(Data token)> completion)>;
    void setRemoteNotificationRegistrar(Registrar registrar) { m_registrar = std::move(registrar); }
    void registerUserNotificationSettings(unsigned types);
    void registerForRemoteNotifications();

    // The number on the application's icon. The desktop has no icon to mark, so it is only kept for
    // the screens that read and clear it; no local notifications are ever scheduled here.
    int applicationIconBadgeNumber() const { return m_iconBadgeNumber; }
    void setApplicationIconBadgeNumber(int number) { m_iconBadgeNumber = number; }

    // Forgets delegate, windows and state (between tests).
    void reset();

private:
    std::shared_ptr<ApplicationDelegate> m_delegate;
    std::vector<Window*> m_windows;
    ApplicationState m_state = ApplicationState::Inactive;
    bool m_launched = false;
    bool m_terminated = false;
    Registrar m_registrar;
    int m_iconBadgeNumber = 0;
};

} // namespace platform
