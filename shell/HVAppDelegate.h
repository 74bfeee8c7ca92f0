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
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class ObserverToken;
class Reachability;
class ViewController;
class Window;
} // namespace platform
class Cache;
class HVMemberCardOverlay;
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
    static constexpr const char* kApplicationId = "3f6b2a1e-8c47-4d2b-9e15-6a0c7d94b2f3";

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
    std::string sessionId() const override { return m_sessionId; }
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
    std::shared_ptr<platform::ViewController> topViewController() const;
    static std::shared_ptr<platform::ViewController>
    topViewControllerWithRootViewController(const std::shared_ptr<platform::ViewController>& root);
    platform::ImagePtr makeWindowImage();
    // Fades the splash out (once).
    void killSplash();
    // A push announcing a new inbox message arrived.
    void newInboxMessageArrived();
    void didRotate();
    void reachabilityChanged();

    // Properties.
    const std::shared_ptr<platform::Window>& window() const { return m_window; }
    void setWindow(std::shared_ptr<platform::Window> window) { m_window = std::move(window); }
    const std::shared_ptr<platform::Reachability>& hostReachability() const { return m_hostReachability; }
    const std::shared_ptr<Cache>& filterCache() const { return m_filterCache; }
    const std::string& applicationId() const { return m_applicationId; }
    void setSessionId(std::string value) { m_sessionId = std::move(value); }
    std::int32_t eventSequenceNumber() const { return m_eventSequenceNumber; }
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
    void makeWindow();
    void configurationLoaded(const platform::Json& answer);
    void configurationFailed();
    void bannersLoaded(const std::vector<std::shared_ptr<Promo>>& promos);
    void observe(const std::string& name, std::function<void()> handler);

    std::shared_ptr<platform::Window> m_window;
    std::shared_ptr<platform::Reachability> m_hostReachability;
    std::shared_ptr<Cache> m_filterCache;
    std::string m_applicationId;
    std::string m_sessionId;
    std::string m_mobileDeviceId;
    std::string m_version;
    std::int32_t m_eventSequenceNumber = 0;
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
};
