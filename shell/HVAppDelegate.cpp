// The launch half of the application delegate: the window, the 24 launch steps in their order,
// the session fields analytics reads, the reachability monitor and the member card.
#include "shell/HVAppDelegate.h"

#include "core/service/AnalyticsEventFactory.h"
#include "core/service/Cache.h"
#include "core/service/RESTDebugFaults.h"
#include "core/service/RESTProtocol.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "core/util/HVUtils.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Uuid.h"
#include "platform/net/Reachability.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/MoviePlayer.h"
#include "platform/services/PushClient.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "shell/HVHomeVC_iphone.h"
#include "shell/HVProgramSetup.h"
#include "shell/HVShellHooks.h"
#include "shell/HVUtilsUI.h"
#include "shell/SplashViewController.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

namespace {

constexpr const char* kRestProtocolName = HVProgramSetup::kRestProtocolName;
constexpr const char* kProductionEnvironment = "production";
constexpr const char* kSimulatorTestTag = "Sim Test Device";
constexpr std::int64_t kFilterCacheTimeToLive = 1200;

// Compares dotted version texts number by number ("10.0" is above "8.0").
int compareVersions(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        long x = 0, y = 0;
        const std::size_t nextA = std::min(a.find('.', i), a.size());
        const std::size_t nextB = std::min(b.find('.', j), b.size());
        if (i < a.size())
            std::from_chars(a.data() + i, a.data() + nextA, x);
        if (j < b.size())
            std::from_chars(b.data() + j, b.data() + nextB, y);
        if (x != y)
            return x < y ? -1 : 1;
        i = nextA + 1;
        j = nextB + 1;
    }
    return 0;
}

// A setting of the bundle's Info: true for a JSON true or a "YES"/"true"/"1" text.
bool infoFlag(const std::string& key) {
    const auto info = platform::Bundle::main().jsonResource("Info");
    if (!info || !info->is_object())
        return false;
    const auto it = info->find(key);
    if (it == info->end())
        return false;
    if (it->is_boolean())
        return it->get<bool>();
    if (it->is_string()) {
        const auto& text = it->get_ref<const std::string&>();
        return text == "YES" || text == "true" || text == "1";
    }
    return false;
}

bool isStoreBuild() {
    return infoFlag(HVAppDelegate::kStoreBuildInfoKey);
}

// Host and port of the selected environment's REST service.
std::pair<std::string, int> serviceHost() {
    auto protocol = ServiceFacade::sharedInstance()->protocol();
    if (!protocol)
        return {};
    std::string uri = protocol->baseUri();
    int port = uri.rfind("http://", 0) == 0 ? 80 : 443;
    std::string authority;
    if (const auto scheme = uri.find("://"); scheme != std::string::npos) {
        authority = uri.substr(scheme + 3);
        authority = authority.substr(0, authority.find_first_of("/?#"));
    }
    std::string host = authority;
    if (const auto colon = authority.rfind(':');
        colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
        host = authority.substr(0, colon);
        int parsed = 0;
        const auto* begin = authority.data() + colon + 1;
        if (std::from_chars(begin, authority.data() + authority.size(), parsed).ec == std::errc() &&
            parsed > 0)
            port = parsed;
    }
    // The host the requests really go to; the definition's separate host name only stands in when
    // the base address names none.
    if (host.empty())
        host = protocol->hostName();
    return {host, port};
}

std::string vendorIdentifier() {
    auto& defaults = platform::UserDefaults::standard();
    auto stored = defaults.stringForKey(HVAppDelegate::kVendorIdentifierKey);
    if (stored && !stored->empty())
        return *stored;
    auto made = platform::text::uuidString();
    defaults.setString(made, HVAppDelegate::kVendorIdentifierKey);
    return made;
}

bool& offlineAlertFlag() {
    static bool shown = false;
    return shown;
}

} // namespace

std::shared_ptr<HVAppDelegate> HVAppDelegate::create() {
    std::shared_ptr<HVAppDelegate> delegate(new HVAppDelegate());
    delegate->m_services.makeReachability = [](const std::string& host, int port) {
        return std::make_shared<platform::Reachability>(host, port);
    };
    delegate->m_services.installCrashReporter = [] { platform::CrashReporter::shared().install(); };
    delegate->m_services.startPushClient = [](const platform::PushConfiguration& configuration) {
        platform::PushClient::takeOff(configuration);
    };
    delegate->m_services.loadBannerImage = &HVAppDelegate::loadBannerImageThroughFacade;
    delegate->m_services.clearImageCache = &HVAppDelegate::clearFacadeImageCache;
    // One delegate per run: its offline alert starts unshown.
    offlineAlertFlag() = false;
    return delegate;
}

std::shared_ptr<HVAppDelegate> HVAppDelegate::shared() {
    return std::dynamic_pointer_cast<HVAppDelegate>(platform::Application::shared().delegate());
}

HVAppDelegate::~HVAppDelegate() {
    // Only our own members: the delegate may go during the process's exit, after the platform's
    // shared objects (the application's window list, the touch log's handler) are gone.
    if (m_hostReachability)
        m_hostReachability->stopNotifier();
}

bool HVAppDelegate::offlineAlertShown() {
    return offlineAlertFlag();
}

std::shared_ptr<platform::ViewController> HVAppDelegate::makeWindow() {
    // The program may hand over the window it opened on the desktop; the main storyboard fills it.
    if (!m_window)
        m_window = std::make_shared<platform::Window>();
    platform::Application::shared().addWindow(m_window.get());
    if (platform::ViewController::rootViewController(*m_window))
        return nullptr;
    return HVUtilsUI::getMainStoryboard().instantiateInitialViewController();
}

void HVAppDelegate::showRoot(const std::shared_ptr<platform::ViewController>& root) {
    platform::ViewController::setRootViewController(*m_window, root);
    m_window->makeKeyAndVisible();
    // The tabs laid out for the window may have added views of their own: the splash stays on top,
    // at the root's size.
    if (auto splash = m_splash ? m_splash->view() : nullptr;
        splash && splash->superview() == root->view().get()) {
        splash->setFrame(root->view()->bounds());
        root->view()->bringSubviewToFront(splash.get());
    }
}

bool HVAppDelegate::didFinishLaunchingWithOptions(const platform::LaunchOptions& options) {
    auto& defaults = platform::UserDefaults::standard();

    // 1. The facade (created on first use) and the customer it restored.
    auto facade = ServiceFacade::sharedInstance();
    auto user = facade->user();
    // 2.
    setupAnalyticsData();
    // The window and its root come from the main storyboard; the root goes on screen only once the
    // splash lies over it, so that the home screen's first promotions find the splash.
    const auto madeRoot = makeWindow();
    // 3. The installation identifier is made once and never replaced.
    if (defaults.stringForKey(kUUIDKey).value_or("").empty())
        defaults.setString(platform::text::uuidString(), kUUIDKey);
    // 4.
    facade->setProtocolDefinition(kRestProtocolName, kProductionEnvironment);
    // 5. First-launch defaults.
    if (!defaults.boolForKey("SettingSetup")) {
        defaults.setBool(true, "SettingSetup");
        defaults.setBool(true, "NotificationsActive");
        defaults.setBool(true, "ShowTutorials");
    }
    // 6.
    fetchHomeScreenBanners();
    // 7.
    m_window->setBackgroundColor(platform::Color::whiteColor());
    // 8. Enrolment, once per installation.
    if (!defaults.boolForKey("AlreadyLaunched")) {
        defaults.setBool(true, "AlreadyLaunched");
        AnalyticsEventFactory::tiEnroll();
    }
    // 9. Observing the monitor comes with it.
    setupReachability();
    std::weak_ptr<HVAppDelegate> weak = weak_from_this();
    // 10. The splash, laid over the root tab bar once the start event is queued (below step 21):
    // asking for the root's view builds the tabs and loads the home screen, whose first event
    // follows the start event. Nothing is drawn before the launch ends.
    m_splash = std::dynamic_pointer_cast<SplashViewController>(
        HVUtilsUI::getMainStoryboard().instantiateViewControllerWithIdentifier("SplashViewController"));
    // 11. The push client's inbox callbacks: on the desktop no push service delivers messages, so
    // nothing calls newInboxMessageArrived(); the inbox is fetched at launch (step 20), by the drawer
    // and by the messages screen instead.
    // 12.
    observe(platform::MoviePlayer::kWillEnterFullscreenNotification, [weak] {
        if (auto self = weak.lock())
            self->m_allowRotation = true;
    });
    observe(platform::MoviePlayer::kWillExitFullscreenNotification, [weak] {
        if (auto self = weak.lock())
            self->m_allowRotation = false;
    });
    observe(platform::Device::OrientationDidChangeNotification, [weak] {
        if (auto self = weak.lock())
            self->didRotate();
    });
    // 13.
    setupCrashReporterAndPushClient();
    // 14.
    registerForNotifications();
    // 15.
    loadConfig();
    // 16.
    platform::PushClient::shared().removeTags(std::string(kSimulatorTestTag));
    // 17.
    m_filterCache = Cache::create();
    m_filterCache->setDefaultTimeToLive(kFilterCacheTimeToLive);
    // 18.
    observe("user.onSignIn", [weak] {
        if (auto self = weak.lock())
            self->setupLumoraRewardsCard();
    });
    observe("user.onSignOut", [weak] {
        if (auto self = weak.lock())
            self->clearLumoraRewardsCard();
    });
    // 19. What a signed-in customer needs refreshed.
    if (user && user->userType() != User::kGuest) {
        if (user->isLMRUser()) {
            user->getUserInformation();
            setupLumoraRewardsCard();
        }
        user->updateSavedTradeCount();
    }
    // 20.
    platform::PushClient::shared().messageList().retrieveMessageList(
        [] { platform::NotificationCenter::defaultCenter().post("MessagesUpdated"); }, [] {});
    // 21.
    AnalyticsEventFactory::appStart();
    // The splash of step 10 in the root's view, with its appearance callbacks, which fit the logo to
    // the screen. The home screen appears with the root and shows its first promotions, which fade
    // the splash.
    if (auto root = madeRoot ? madeRoot : platform::ViewController::rootViewController(*m_window);
        root && m_splash)
        m_splash->showInView(*root->view());
    if (madeRoot)
        showRoot(madeRoot);
    // 22.
    if (options.count(platform::kLaunchOptionsRemoteNotificationKey))
        launchMessagesUI();
    // 23.
    if (const auto& update = HVShellHooks::shared().updateTutorialStateForApp)
        update();
    // The home screen appeared with the root (after step 21), before the tutorial state above
    // existed: it is offered its coach mark now, as its first appearance would have.
    if (auto home = homeScreen(); home && home->isVisible())
        home->displayTutorial();
    // A customer signed in last time whose token did not survive the restart is a guest now: they
    // are told so over the home screen once the splash is gone, and "OK" opens sign-in.
    if (facade->takeLapsedSignIn()) {
        if (m_splash)
            m_askToSignInAfterSplash = true;
        else
            HVUtilsUI::showReauthorizationAlert();
    }
    // 24.
    return true;
}

void HVAppDelegate::observe(const std::string& name, std::function<void()> handler) {
    m_observers.push_back(
        platform::NotificationCenter::defaultCenter().addObserver(name, std::move(handler)));
}

void HVAppDelegate::setupAnalyticsData() {
    m_eventSequenceNumber = 0;
    const bool storeBuild = isStoreBuild();
    m_deploymentType = storeBuild ? "production" : "development";
    auto facade = ServiceFacade::sharedInstance();
    auto user = facade->user();
    // The access token stays with the facade and the secret store; no copy is kept here.
    m_userAccessToken.clear();
    m_loyaltyCardNumber = user ? user->accountNumber() : std::string();
    m_emailAddress = user ? user->email() : std::string();
    const auto& bundle = platform::Bundle::main();
    m_applicationId = bundle.infoString(kAnalyticsApplicationIdInfoKey);
    if (m_applicationId.empty())
        m_applicationId = kApplicationId;
    setSessionId(platform::text::uuidString());
    m_mobileDeviceId = vendorIdentifier();
    m_version = bundle.version();
    m_osVersion = platform::DeviceInfo::systemVersion();
    m_deviceName = platform::DeviceInfo::name();
    AnalyticsEventFactory::setSessionSource(shared_from_this());
}

void HVAppDelegate::setupCrashReporterAndPushClient() {
    const bool storeBuild = isStoreBuild();
    const auto& bundle = platform::Bundle::main();
    // The crash-report service's ids are issued outside the program: they come from the settings.
    m_crashReporterIdentifier =
        bundle.infoString(storeBuild ? kCrashReporterStoreIdInfoKey : kCrashReporterIdInfoKey);
    if (m_services.installCrashReporter)
        m_services.installCrashReporter();
    // The reporter attaches the touch log; its buffer is refreshed on every change of the log.
    TouchEventManager::setTouchLogChangedHandler(
        [](const std::string& log) { platform::CrashReporter::shared().setApplicationLog(log); });
    platform::CrashReporter::shared().setApplicationLog(applicationLogForCrashManager().value_or(""));

    auto configuration = platform::PushConfiguration::defaultConfiguration();
    configuration.inProduction = storeBuild;
    if (m_services.startPushClient)
        m_services.startPushClient(configuration);
    platform::Application::shared().setRemoteNotificationRegistrar(
        [](std::function<void(platform::Data)> completion) {
            platform::PushClient::shared().registerForRemoteNotifications(std::move(completion));
        });
}

void HVAppDelegate::registerForNotifications() {
    if (compareVersions(platform::Device::current().systemVersion(), "8.0") < 0)
        platform::Application::shared().registerForRemoteNotifications();
    else
        platform::Application::shared().registerUserNotificationSettings(kNotificationTypes);
}

std::optional<std::string> HVAppDelegate::applicationLogForCrashManager() {
    auto log = TouchEventManager::touchLog();
    if (log.empty())
        return std::nullopt;
    return log;
}

std::string HVAppDelegate::sessionId() const {
    std::lock_guard lock(m_mutex);
    return m_sessionId;
}

void HVAppDelegate::setSessionId(std::string value) {
    std::lock_guard lock(m_mutex);
    m_sessionId = std::move(value);
}

std::optional<std::int64_t> HVAppDelegate::getNextAnalyticsEventSequenceNumber() {
    return m_eventSequenceNumber.fetch_add(1);
}

platform::NetworkStatus HVAppDelegate::networkStatus() const {
    std::shared_ptr<platform::Reachability> monitor;
    {
        std::lock_guard lock(m_mutex);
        monitor = m_hostReachability;
    }
    return monitor ? monitor->currentReachabilityStatus() : platform::NetworkStatus::ReachableViaWiFi;
}

bool HVAppDelegate::appHasConnectivity() const {
    return networkStatus() != platform::NetworkStatus::NotReachable;
}

void HVAppDelegate::setupReachability() {
    if (!m_reachabilityObserver) {
        std::weak_ptr<HVAppDelegate> weak = weak_from_this();
        m_reachabilityObserver = platform::NotificationCenter::defaultCenter().addObserver(
            platform::kNetworkReachabilityChangedNotification, [weak](const platform::Notification& note) {
                auto self = weak.lock();
                if (!self || !self->m_hostReachability)
                    return;
                // Only our own monitor's changes.
                if (auto it = note.userInfo.find("host"); it != note.userInfo.end()) {
                    const auto* host = std::any_cast<std::string>(&it->second);
                    if (host && *host != self->m_hostReachability->host())
                        return;
                }
                self->reachabilityChanged();
            });
    }
    const auto [host, port] = serviceHost();
    if (host.empty() || !m_services.makeReachability)
        return;
    auto monitor = m_services.makeReachability(host, port);
    if (!monitor)
        return;
    {
        std::lock_guard lock(m_mutex);
        if (m_hostReachability)
            m_hostReachability->stopNotifier();
        m_hostReachability = monitor;
    }
    monitor->startNotifier();
}

void HVAppDelegate::reachabilityChanged() {
    if (!m_hostReachability)
        return;
    bool& shown = offlineAlertFlag();
    if (m_hostReachability->currentReachabilityStatus() != platform::NetworkStatus::NotReachable) {
        shown = false;
        return;
    }
    // Once per outage.
    if (shown)
        return;
    AnalyticsEventFactory::isOfflineErrorWithURL(std::string());
    platform::AlertView::create("Cannot connect to Vantorra Services", "Some functionality will be affected.",
                                {}, std::string("OK"))
        ->show();
    shown = true;
}

void HVAppDelegate::setupLumoraRewardsCard() {
    auto user = ServiceFacade::sharedInstance()->user();
    if (!user || !user->isLMRUser())
        return;
    if (!m_cardView && m_window) {
        if (const auto& make = HVShellHooks::shared().makeCardView) {
            m_cardView = make(m_window->frame());
            if (m_cardView)
                if (auto view = m_cardView->view())
                    m_window->addSubview(view);
        }
    }
    if (!m_cardView)
        return;
    if (user->userType() == User::kPro)
        m_cardView->loadProCard();
    else
        m_cardView->loadBasicCard();
}

void HVAppDelegate::setDebugNullDataEnabled(bool value) {
    m_debugNullDataEnabled = value;
    HVUtils::setDebugNullDataEnabled(value);
    if (m_debugFaults)
        m_debugFaults->setNullDataEnabled(value);
}

void HVAppDelegate::setDebugBadWebservicesEnabled(bool value) {
    m_debugBadWebservicesEnabled = value;
    HVUtils::setDebugBadWebservicesEnabled(value);
    if (m_debugFaults)
        m_debugFaults->setBadWebservicesEnabled(value);
}

void HVAppDelegate::setDebugBadWebserviceModifier(float value) {
    m_debugBadWebserviceModifier = value;
    if (m_debugFaults)
        m_debugFaults->setBadWebserviceModifier(value);
}
