/*
 * Each test starts from cleared shared state: SetUp wipes the stored device id, the analytics
 * queue, the shared facade, the push client, the scene registry, the shell hooks, the device and
 * the application, then scripts the configuration reply. launch() builds a delegate, swaps its
 * machine-facing services for lambdas that write into the fixture's fields, and starts the
 * application. relaunch and relaunchAs drop the delegate and facade and call launch again. Tests
 * read results through the event helpers, the tab accessors and the recorder fields.
 */
#pragma once
// The application delegate over a scripted facade, a push client on a fake push service, simple
// scenes for the storyboards the launch opens, and recorders for the pieces that would reach the
// machine (reachability probes, crash handlers, the banner picture) or other screens (deep links,
// the member card).
#include "ShellTestSupport.h"
#include "facade/FacadeTestSupport.h"

#include "core/model/Promo.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/AnalyticsEventQueue.h"
#include "core/service/Cache.h"
#include "core/service/TouchEventManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/services/FakePushService.h"
#include "platform/services/PushClient.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "shell/HVAppDelegate.h"
#include "shell/HVDashboardVC_iphone.h"
#include "shell/HVHomeVC_iphone.h"
#include "shell/HVNavigationHooks.h"
#include "shell/HVShellHooks.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shell/SplashViewController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace delegatetest {

using shelltest::StandIn;

class RotatableStandIn : public StandIn, public HVRotatable {
public:
    RotatableStandIn() : StandIn("HVMoviePlayerVC") {}
};

class RecordingRouter : public HVDeepLinkRouter {
public:
    // Every URL is kept in arrival order, duplicates included, and nothing is opened.
    void dispatchDeepLink(const std::string& url) override { urls.push_back(url); }
    std::vector<std::string> urls;
};

// The member card overlay that makeCardView hands out. It counts the show and hide animations,
// records which card kind was loaded, and keeps a real view whose hidden flag follows the last
// animation, so isHidden answers from that view.
class RecordingCard : public HVMemberCardOverlay {
public:
    std::shared_ptr<platform::View> view() override { return m_view; }
    void loadProCard() override { loads.push_back("pro"); }
    void loadBasicCard() override { loads.push_back("basic"); }
    void animateOnScreenWithBackgroundImage(platform::ImagePtr image) override {
        ++shown;
        lastBackground = std::move(image);
        m_view->setHidden(false);
    }
    void animateOffScreen() override {
        ++hidden;
        m_view->setHidden(true);
    }
    bool isHidden() override { return m_view->isHidden(); }

    std::vector<std::string> loads;
    int shown = 0;
    int hidden = 0;
    platform::ImagePtr lastBackground;

private:
    // The view starts hidden, so isHidden is true before any animateOnScreenWithBackgroundImage
    // call.
    std::shared_ptr<platform::View> m_view = [] {
        auto view = std::make_shared<platform::View>();
        view->setHidden(true);
        return view;
    }();
};

// The reply to GET app/configuration. The three message categories spell their key field "Key",
// "key" and "KEY", and the first has a null color, so readers of this reply meet each of those
// forms.
inline constexpr const char* kConfiguration = R"({
  "MessageCategories": [
    {"Key": "deals", "Label": "Deals", "Color": null},
    {"key": "rewards", "Label": "Rewards", "Color": "ef3124"},
    {"KEY": "orders", "Label": "Orders", "Color": "d3b429"}
  ],
  "HomeBanners": [{"ImageUri": "https://img.example/banner-1.png", "CallToActionText": "Shop"}],
  "PreOrderStatuses": [{"Key": "Open", "Label": "Open", "Color": "2680cd"}],
  "PreOrderSortBy": [{"Key": "Title", "Label": "Title"}]
})";

class DelegateFixture : public facadetest::FacadeFixture {
protected:
    // The order matters: the facade fixture goes first, and the shared facade is rebuilt from
    // options() only after the queue and stored UUID are cleared. The push client and scenes are
    // in place before any launch.
    void SetUp() override {
        FacadeFixture::SetUp();
        auto& defaults = platform::UserDefaults::standard();
        defaults.removeObjectForKey(HVAppDelegate::kUUIDKey);
        AnalyticsEventQueue::shared().removeAllEvents();
        ServiceFacade::clearSharedInstanceForTesting();
        ServiceFacade::configureSharedInstance(options());
        pushService = std::make_shared<platform::FakePushService>();
        pushClient = std::make_shared<platform::PushClient>(defaults, pushService);
        platform::PushClient::setShared(pushClient);
        registerScenes();
        router = std::make_shared<RecordingRouter>();
        // The hooks go back to their defaults before the router and card factory are set, so
        // nothing from an earlier test's hooks survives.
        HVShellHooks::shared() = HVShellHooks{};
        HVShellHooks::shared().deepLinkRouter = router;
        // Each call builds a new RecordingCard and overwrites card, so card always holds the most
        // recent overlay. The rect is ignored.
        HVShellHooks::shared().makeCardView = [this](const platform::Rect&) {
            card = std::make_shared<RecordingCard>();
            return card;
        };
        platform::Device::current().reset();
        platform::Application::shared().reset();
        transport->on("GET", "app/configuration", platform::FakeTransport::Reply::json(kConfiguration));
    }

    // settle() runs pending run-loop work while the delegate still exists. The application is
    // reset before the delegate is released. Each static handler is then cleared so the next test
    // starts bare, and FacadeFixture::TearDown comes last because its SetUp came first.
    void TearDown() override {
        settle();
        platform::Application::shared().reset();
        delegate.reset();
        monitor.reset();
        platform::AlertView::dismissAll();
        AnalyticsEventFactory::setSessionSource(nullptr);
        TouchEventManager::setTouchLogChangedHandler(nullptr);
        platform::PushClient::setShared(nullptr);
        HVShellHooks::shared() = HVShellHooks{};
        platform::SceneRegistry::shared().reset();
        platform::Device::current().reset();
        AnalyticsEventQueue::shared().removeAllEvents();
        FacadeFixture::TearDown();
    }

    // Resetting first means a second call, as after rewiring the program, replaces every earlier
    // registration instead of adding to it.
    void registerScenes() {
        auto& scenes = platform::SceneRegistry::shared();
        scenes.reset();
        const auto main = HVUtilsUI::getMainStoryboard().name();
        scenes.registerScene(
            main, "HVTabBarController", [] { return HVTabBarController_iphone::create(); }, true);
        scenes.registerScene(main, "SplashViewController", [] { return SplashViewController::create(); });
        scenes.registerScene(main, "Dashboard_ID", [] { return HVDashboardVC_iphone::create(); });
        const auto tab = [&scenes](const std::string& storyboard,
                                   std::function<std::shared_ptr<platform::ViewController>()> root) {
            scenes.registerScene(
                storyboard, "root", [root] { return platform::NavigationController::create(root()); }, true);
        };
        tab("Home~iphone", [] { return HVHomeVC_iphone::create(); });
        tab("Shop~iphone", [] { return std::make_shared<StandIn>("HVShopVC_iphone"); });
        tab("TradeCenter~iphone",
            [] { return std::make_shared<StandIn>("HVTradeCenterSplashScreenVC_iphone"); });
        tab("StoreLocator~iphone", [] { return std::make_shared<StandIn>("HVStoreVC_iphone"); });
        tab("RewardsHome~iphone", [] { return std::make_shared<StandIn>("HVRewardsHomeVC_iphone"); });
        scenes.registerScene("Popup~iphone", "sMessages",
                             [] { return std::make_shared<StandIn>("HVMessages_iphone"); });
        scenes.registerScene("Home~iphone", "SignInViewController",
                             [] { return std::make_shared<StandIn>("SignInViewController"); });
    }

    // A new delegate with recorders in place of the machine's services, launched and settled.
    void launch(const platform::LaunchOptions& launchOptions = {}) {
        // The service hooks are replaced before the application launches, so the launch itself
        // already calls the recorders.
        delegate = HVAppDelegate::create();
        auto& services = delegate->services();
        services.makeReachability = [this](const std::string& host, int port) {
            // A snapshot of the analytics event names at the moment the reachability watch is
            // created, so a test can check which events came before it.
            eventsWhenWatchStarted = eventNames();
            reachabilityHost = host;
            reachabilityPort = port;
            monitor = std::make_shared<platform::Reachability>(host, port);
            monitor->setStatusForTesting(true); // no probe ever leaves the machine
            return monitor;
        };
        services.installCrashReporter = [this] { ++crashReporterInstalls; };
        services.startPushClient = [this](const platform::PushConfiguration& configuration) {
            pushInProduction = configuration.inProduction;
        };
        // No picture is fetched. Only the callbacks of the latest request are kept, and a test
        // fires bannerImageSuccess or bannerImageFailure itself to move the launch on.
        services.loadBannerImage = [this](const std::string& url,
                                          std::function<void(platform::ImagePtr)> onSuccess,
                                          std::function<void()> onFailure) {
            bannerImageRequests.push_back(url);
            bannerImageSuccess = std::move(onSuccess);
            bannerImageFailure = std::move(onFailure);
        };
        services.clearImageCache = [this] { ++imageCacheClears; };
        // The delegate must be set before launch(), or the launch has no delegate to call.
        platform::Application::shared().setDelegate(delegate);
        platform::Application::shared().launch(launchOptions);
        settle();
    }

    // The program ends and starts again over the same data folder.
    void relaunch() {
        // Unlike relaunchAs, this also clears the analytics queue and the session source, so the
        // second launch's events are counted from zero.
        settle();
        platform::Application::shared().reset();
        delegate.reset();
        AnalyticsEventFactory::setSessionSource(nullptr);
        AnalyticsEventQueue::shared().removeAllEvents();
        ServiceFacade::clearSharedInstanceForTesting();
        ServiceFacade::configureSharedInstance(options());
        launch();
    }

    // A fresh launch with the saved customer of the given tier, keeping the analytics as they are.
    void relaunchAs(int userType) {
        // The old card is dropped so an overlay from the previous launch cannot pass for one made
        // by this launch. The user type is set on the new facade before launch() so the launch
        // sees that tier.
        card.reset();
        settle();
        platform::Application::shared().reset();
        delegate.reset();
        ServiceFacade::clearSharedInstanceForTesting();
        ServiceFacade::configureSharedInstance(options());
        ServiceFacade::sharedInstance()->user()->setUserType(userType);
        launch();
    }

    // Takes the "event" field of each queued event in queue order; an event without that field
    // gives an empty name.
    static std::vector<std::string> eventNames() {
        std::vector<std::string> names;
        for (const auto& event : AnalyticsEventQueue::shared().queuedEvents())
            names.push_back(event.value("event", ""));
        return names;
    }
    static std::vector<platform::Json> events() { return AnalyticsEventQueue::shared().queuedEvents(); }
    // Counts exact name matches; for queued names "launch", "open", "launch", eventCount("launch")
    // is 2.
    static int eventCount(const std::string& name) {
        int count = 0;
        for (const auto& event : eventNames())
            count += event == name ? 1 : 0;
        return count;
    }

    std::shared_ptr<HVTabBarController_iphone> tabBar() const { return HVUtilsUI::getRootTabBarController(); }
    // at() throws std::out_of_range for a missing tab, and the cast yields null when that tab is
    // not a NavigationController.
    std::shared_ptr<platform::NavigationController> tab(std::size_t index) const {
        return std::dynamic_pointer_cast<platform::NavigationController>(
            tabBar()->viewControllers().at(index));
    }
    std::shared_ptr<HVHomeVC_iphone> home() const {
        // The root of the first tab's stack, or null when that root is not the real home screen.
        return std::dynamic_pointer_cast<HVHomeVC_iphone>(tab(0)->viewControllers().front());
    }

    // Takes its argument by value and returns it sorted, for comparisons where order does not
    // matter.
    static std::vector<std::string> sorted(std::vector<std::string> values) {
        std::sort(values.begin(), values.end());
        return values;
    }

    std::shared_ptr<HVAppDelegate> delegate;
    std::shared_ptr<platform::FakePushService> pushService;
    std::shared_ptr<platform::PushClient> pushClient;
    std::shared_ptr<RecordingRouter> router;
    std::shared_ptr<RecordingCard> card;
    std::shared_ptr<platform::Reachability> monitor;
    std::vector<std::string> eventsWhenWatchStarted;
    std::string reachabilityHost;
    int reachabilityPort = 0;
    int crashReporterInstalls = 0;
    // Stays true unless startPushClient runs and reports a non-production configuration.
    bool pushInProduction = true;
    std::vector<std::string> bannerImageRequests;
    std::function<void(platform::ImagePtr)> bannerImageSuccess;
    std::function<void()> bannerImageFailure;
    int imageCacheClears = 0;
};

} // namespace delegatetest
