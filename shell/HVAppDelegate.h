#pragma once
// The application delegate: the launch (the 24 steps in order), the lifecycle events, push and
// open-URL handling, rotation and the member card, reachability, and the per-session analytics
// fields that every analytics event reads.
#include "core/service/AnalyticsSessionSource.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class ObserverToken;
class Reachability;
class ViewController;
class Window;
struct PushConfiguration;
} // namespace platform
class Cache;
class HVHomeVC_iphone;
class HVMemberCardOverlay;
class RESTDebugFaults;
class Promo;
class SplashViewController;
class User;

class HVAppDelegate : public platform::ApplicationDelegate,
                      public platform::AlertViewDelegate,
                      public AnalyticsSessionSource,
                      public std::enable_shared_from_this<HVAppDelegate> {
public:
    static constexpr double kSessionRenewalSeconds = 900;
    static constexpr double kDeepLinkDelay = 0.5;
    static constexpr int kReauthorizeAlertTag = 9020;
    static constexpr int kTutorialOverlayTag = 1233;
    static constexpr unsigned kNotificationTypes = 7; // badge, sound, alert
    static constexpr const char* kUUIDKey = "UUID_Key";
    // Used only when the bundle's Info has no "HVAnalyticsApplicationId".
    static constexpr const char* kApplicationId = "3f6b2a1e-8c47-4d2b-9e15-6a0c7d94b2f3";
    static constexpr const char* kOwnURLScheme = "vantorra";
    static constexpr unsigned kRotatingOrientationMask = 26; // portrait and both landscapes
    // Settings in the bundle's Info: the analytics application id, the crash-report service's two
    // application ids, and whether this is a store build (false when absent).
    static constexpr const char* kAnalyticsApplicationIdInfoKey = "HVAnalyticsApplicationId";
    static constexpr const char* kCrashReporterIdInfoKey = "HVCrashReporterIdentifier";
    static constexpr const char* kCrashReporterStoreIdInfoKey = "HVCrashReporterStoreIdentifier";
    static constexpr const char* kStoreBuildInfoKey = "HVStoreBuild";
    // The identifier of this installation's applications of the vendor (kept in user defaults).
    static constexpr const char* kVendorIdentifierKey = "HVIdentifierForVendor";

    // What the delegate reaches outside the process. create() fills every slot with the program's
    // own; tests replace the ones that would probe the network, install signal handlers or talk to
    // the push service.
    struct Services {
        std::function<std::shared_ptr<platform::Reachability>(const std::string& host, int port)>
            makeReachability;
        std::function<void()> installCrashReporter;
        std::function<void(const platform::PushConfiguration& configuration)> startPushClient;
        // The first banner's picture; exactly one callback, on any thread.
        std::function<void(const std::string& url, std::function<void(platform::ImagePtr)> onSuccess,
                           std::function<void()> onFailure)>
            loadBannerImage;
        std::function<void()> clearImageCache;
    };

    static std::shared_ptr<HVAppDelegate> create();
    // The shared application's delegate, when it is an HVAppDelegate.
    static std::shared_ptr<HVAppDelegate> shared();
    ~HVAppDelegate() override;

    // ApplicationDelegate
    bool didFinishLaunchingWithOptions(const platform::LaunchOptions& options) override;
    void applicationWillResignActive() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override {}
    void applicationDidBecomeActive() override;
    void applicationWillTerminate() override;
    void applicationDidReceiveMemoryWarning() override;
    unsigned supportedInterfaceOrientationsForWindow(platform::Window& window) override;
    bool openURL(const std::string& url, const std::string& sourceApplication) override;
    void didRegisterUserNotificationSettings(unsigned types) override;
    void didRegisterForRemoteNotificationsWithDeviceToken(const platform::Data& token) override;

    // AlertViewDelegate
    void alertViewDidDismissWithButtonIndex(platform::AlertView& alert, int buttonIndex) override;

    // AnalyticsSessionSource
    std::string sessionId() const override;
    std::string mobileDeviceId() const override { return m_mobileDeviceId; }
    std::string deploymentType() const override { return m_deploymentType; }
    std::optional<std::int64_t> getNextAnalyticsEventSequenceNumber() override;
    std::string version() const override { return m_version; }
    std::string osVersion() const override { return m_osVersion; }
    std::string deviceName() const override { return m_deviceName; }
    platform::NetworkStatus networkStatus() const override;
    bool appHasConnectivity() const override;

    // Launch helpers.
    void setupAnalyticsData();
    void loadConfig();
    void fetchHomeScreenBanners();
    void setupReachability();
    void setupLumoraRewardsCard();
    void clearLumoraRewardsCard() {}

    // Running helpers.
    void launchMessagesUI();
    void presentSignInInterface();
    void handleDeepLink(const std::string& url);
    // A notification action: none is registered, so nothing is done, but the platform's completion
    // is always called so that the push is not left waiting.
    void handleActionWithIdentifier(const std::string& identifier, const platform::Json& notification,
                                    const std::function<void()>& completionHandler);
    std::shared_ptr<platform::ViewController> topViewController() const;
    static std::shared_ptr<platform::ViewController>
    topViewControllerWithRootViewController(const std::shared_ptr<platform::ViewController>& root);
    platform::ImagePtr makeWindowImage();
    // Fades the splash out (once).
    void killSplash();
    // A push announcing a new inbox message arrived: fetches the inbox and posts "MessagesUpdated".
    // No push service delivers such a push on the desktop, so nothing calls it today.
    void newInboxMessageArrived();
    void didRotate();
    void reachabilityChanged();

    // Whether a new banner list replaces the shown one: when nothing is shown, when the new list is
    // shorter, or when a promo id differs at some shown position.
    static bool bannersChanged(const std::vector<std::shared_ptr<Promo>>& current,
                               const std::vector<std::shared_ptr<Promo>>& fresh);
    // The text the crash reporter attaches: the touch log, or nothing when it is empty.
    static std::optional<std::string> applicationLogForCrashManager();

    Services& services() { return m_services; }
    // The REST client's fault switches, shared with the facade's options (the debug screen's
    // modifier and switches reach the requests through it).
    void setDebugFaults(std::shared_ptr<RESTDebugFaults> faults) { m_debugFaults = std::move(faults); }
    const std::string& crashReporterIdentifier() const { return m_crashReporterIdentifier; }

    // Properties.
    const std::shared_ptr<platform::Window>& window() const { return m_window; }
    void setWindow(std::shared_ptr<platform::Window> window) { m_window = std::move(window); }
    const std::shared_ptr<platform::Reachability>& hostReachability() const { return m_hostReachability; }
    const std::shared_ptr<Cache>& filterCache() const { return m_filterCache; }
    const std::string& applicationId() const { return m_applicationId; }
    void setSessionId(std::string value);
    std::int32_t eventSequenceNumber() const { return m_eventSequenceNumber.load(); }
    const std::string& userAccessToken() const { return m_userAccessToken; }
    const std::string& loyaltyCardNumber() const { return m_loyaltyCardNumber; }
    const std::string& emailAddress() const { return m_emailAddress; }
    bool debugNullDataEnabled() const { return m_debugNullDataEnabled; }
    void setDebugNullDataEnabled(bool value);
    bool debugBadWebservicesEnabled() const { return m_debugBadWebservicesEnabled; }
    void setDebugBadWebservicesEnabled(bool value);
    float debugBadWebserviceModifier() const { return m_debugBadWebserviceModifier; }
    void setDebugBadWebserviceModifier(float value);
    const std::shared_ptr<SplashViewController>& splash() const { return m_splash; }
    bool hasUpdatedToken() const { return m_hasUpdatedToken; }
    bool allowRotation() const { return m_allowRotation; }
    void setAllowRotation(bool value) { m_allowRotation = value; }
    const std::shared_ptr<HVMemberCardOverlay>& cardView() const { return m_cardView; }
    double timeAppWentToBackgroundInSeconds() const { return m_timeAppWentToBackgroundInSeconds; }
    static bool offlineAlertShown();

private:
    HVAppDelegate() = default;
    // The window (the program's, or a new one); the root made from the main storyboard when the
    // window has none yet, not yet on screen.
    std::shared_ptr<platform::ViewController> makeWindow();
    // Puts the root on screen: its screens appear, under the splash.
    void showRoot(const std::shared_ptr<platform::ViewController>& root);
    void setupCrashReporterAndPushClient();
    void registerForNotifications();
    void configurationLoaded(const platform::Json& answer);
    void configurationFailed();
    void bannersLoaded(const std::vector<std::shared_ptr<Promo>>& promos);
    static std::shared_ptr<HVHomeVC_iphone> homeScreen();
    void observe(const std::string& name, std::function<void()> handler);
    // The delegate's own image calls of the facade.
    static void loadBannerImageThroughFacade(const std::string& url,
                                             std::function<void(platform::ImagePtr)> onSuccess,
                                             std::function<void()> onFailure);
    static void clearFacadeImageCache();

    std::shared_ptr<platform::Window> m_window;
    std::shared_ptr<platform::Reachability> m_hostReachability;
    std::shared_ptr<Cache> m_filterCache;
    std::string m_applicationId;
    std::string m_sessionId;
    std::string m_mobileDeviceId;
    std::string m_version;
    std::atomic<std::int32_t> m_eventSequenceNumber{0};
    std::string m_deploymentType;
    std::string m_userAccessToken;
    std::string m_loyaltyCardNumber;
    std::string m_emailAddress;
    std::string m_osVersion;
    std::string m_deviceName;
    bool m_debugNullDataEnabled = false;
    bool m_debugBadWebservicesEnabled = false;
    float m_debugBadWebserviceModifier = 0;
    std::shared_ptr<SplashViewController> m_splash;
    bool m_hasUpdatedToken = false;
    bool m_allowRotation = false;
    std::shared_ptr<HVMemberCardOverlay> m_cardView;
    double m_timeAppWentToBackgroundInSeconds = 0;
    std::vector<platform::ObserverToken> m_observers;
    platform::ObserverToken m_reachabilityObserver;
    bool m_splashFading = false;
    // The saved sign-in came back without its token: the customer is asked to sign in again once
    // the splash has gone.
    bool m_askToSignInAfterSplash = false;
    Services m_services;
    std::shared_ptr<RESTDebugFaults> m_debugFaults;
    std::string m_crashReporterIdentifier;
    // Guards the fields that analytics reads from other threads: the session id and the monitor.
    mutable std::mutex m_mutex;
};
