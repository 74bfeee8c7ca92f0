// The program's wiring: the shared facade over the given transport with the shell's seams, the push
// client behind the customer's alias, the application's own links and the scanner's flash.
#include "facade/FacadeTestSupport.h"

#include "core/model/Store.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/AnalyticsEventQueue.h"
#include "core/service/PushAliasClient.h"
#include "core/service/TouchEventManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/FakePushService.h"
#include "platform/services/PermissionPrompter.h"
#include "platform/services/PushClient.h"
#include "platform/services/RecordingLauncher.h"
#include "platform/services/URLOpener.h"
#include "platform/services/Vibration.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "shell/HVAlertPermissionPrompter.h"
#include "shell/HVProgramSetup.h"
#include "shell/HVScanFlash.h"
#include "shell/HVUtilsUI.h"

#include <nlohmann/json.hpp>

namespace {

using platform::FakeTransport;
using platform::RunLoop;

class RecordingDelegate : public platform::ApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(const platform::LaunchOptions&) override { return true; }
    bool openURL(const std::string& url, const std::string&) override {
        openedURLs.push_back(url);
        return true;
    }
    void didRegisterForRemoteNotificationsWithDeviceToken(const platform::Data& token) override {
        tokens.push_back(token);
    }
    std::vector<std::string> openedURLs;
    std::vector<platform::Data> tokens;
};

class HVProgramSetupTest : public facadetest::FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        AnalyticsEventQueue::shared().removeAllEvents();
        m_pushDefaults = platform::UserDefaults::inMemory();
        pushService = std::make_shared<platform::FakePushService>();
        platform::PushClient::setShared(std::make_shared<platform::PushClient>(*m_pushDefaults, pushService));
        HVProgramSetup::configure({transport, options().bundle});
        facade = ServiceFacade::sharedInstance();
        facade->setProtocolDefinition("HVRestProtocol", "production");
    }
    void TearDown() override {
        settle();
        AnalyticsEventQueue::shared().waitUntilIdle();
        AnalyticsEventQueue::shared().removeAllEvents();
        facade.reset();
        platform::PushClient::setShared(nullptr);
        PushAliasClient::setShared(nullptr);
        platform::PermissionPrompter::setShared(nullptr);
        platform::URLOpener::shared().setApplicationURLHandler(nullptr);
        platform::URLOpener::shared().setHandOffFailureHandler(nullptr);
        platform::URLOpener::shared().setLauncher(nullptr);
        platform::AlertView::dismissAll();
        platform::Vibration::setFlashHandler(nullptr);
        TouchEventManager::setTouchLogChangedHandler(nullptr);
        platform::Application::shared().reset();
        FacadeFixture::TearDown();
    }

    void loadConfiguration() {
        bool answered = false;
        facade->getConfigInformationOnSuccess(
            [&](const platform::Json&, const platform::HttpResponse&) { answered = true; }, nullptr);
        RunLoop::main().runUntil([&] { return answered; }, 60.0);
        settle();
        AnalyticsEventQueue::shared().waitUntilIdle();
    }

    std::vector<std::string> queuedEventNames() {
        std::vector<std::string> names;
        for (const auto& event : AnalyticsEventQueue::shared().queuedEvents())
            names.push_back(event.value("event", ""));
        return names;
    }

    std::shared_ptr<ServiceFacade> facade;
    std::shared_ptr<platform::FakePushService> pushService;

private:
    std::unique_ptr<platform::UserDefaults> m_pushDefaults;
};

TEST_F(HVProgramSetupTest, TheSharedFacadeSendsThroughTheGivenTransport) {
    transport->on("GET", "app/configuration", FakeTransport::Reply::json(R"({"MessageCategories":[]})"));
    loadConfiguration();
    ASSERT_EQ(transport->requestsMatching("app/configuration").size(), 1u);
    EXPECT_TRUE(queuedEventNames().empty()) << "a successful request reports nothing";
}

TEST_F(HVProgramSetupTest, AFailedRequestIsQueuedAsAnAnalyticsEvent) {
    transport->on("GET", "app/configuration", FakeTransport::Reply::status(503));
    loadConfiguration();
    const auto events = AnalyticsEventQueue::shared().queuedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "httpNetworkError");
}

TEST_F(HVProgramSetupTest, TheFacadeSavesAndReloadsTheAnalyticsQueue) {
    AnalyticsEventFactory::homeScreenLoaded();
    AnalyticsEventQueue::shared().waitUntilIdle();
    facade->savePersistantCache();
    AnalyticsEventQueue::shared().removeAllEvents();
    ASSERT_TRUE(facade->hooks().loadEventQueueFromDisk);
    facade->hooks().loadEventQueueFromDisk();
    AnalyticsEventQueue::shared().waitUntilIdle();
    EXPECT_EQ(queuedEventNames().size(), 1u);
    EXPECT_TRUE(facade->hooks().resetAppState) << "the forced sign-out reaches the screens";
}

TEST_F(HVProgramSetupTest, AnUnreadableAnswerIsNotedInTheTouchLogWithoutItsBody) {
    transport->on("GET", "app/configuration", FakeTransport::Reply::json("{\"secret\": tru"));
    loadConfiguration();
    const std::string log = TouchEventManager::touchLog();
    EXPECT_NE(log.find("JSON Hydration Failed"), std::string::npos) << log;
    EXPECT_EQ(log.find("secret"), std::string::npos);
}

TEST_F(HVProgramSetupTest, TheCustomersAliasGoesToThePushClient) {
    auto alias = PushAliasClient::shared();
    ASSERT_TRUE(alias);
    alias->setAlias("open-id-77");
    RunLoop::main().runPending();
    EXPECT_EQ(alias->alias(), "open-id-77");
    const auto before = pushService->channelUpdates().size();
    alias->updateRegistration();
    RunLoop::main().runPending();
    ASSERT_EQ(pushService->channelUpdates().size(), before + 1);
    EXPECT_EQ(pushService->channelUpdates().back().alias, "open-id-77");
}

TEST_F(HVProgramSetupTest, OwnLinksAndRemoteRegistrationReachTheApplicationDelegate) {
    auto delegate = std::make_shared<RecordingDelegate>();
    platform::Application::shared().setDelegate(delegate);
    platform::Application::shared().launch();

    EXPECT_TRUE(platform::URLOpener::shared().openURL("vantorra://shop/product?id=1"));
    platform::Application::shared().registerForRemoteNotifications();
    RunLoop::main().runPending();

    EXPECT_EQ(delegate->openedURLs, std::vector<std::string>{"vantorra://shop/product?id=1"});
    ASSERT_EQ(delegate->tokens.size(), 1u);
    EXPECT_FALSE(delegate->tokens[0].empty());
}

TEST_F(HVProgramSetupTest, AHandOffThatCannotBeMadeIsToldInOneAlert) {
    auto window = std::make_shared<platform::Window>();
    window->makeKeyAndVisible();
    auto store = std::make_shared<Store>();
    store->setStoreId("0417");
    store->setMall("Riverside Commons");
    store->setPhoneNumber("(512) 555-0147");
    store->setGeoCode({30.2672, -97.7431});
    struct Case {
        const char* name;
        bool available; // an opener on the machine
        bool starts;    // and it starts
        std::function<void()> handOff;
        const char* message;       // none: nothing to tell
        bool foundNothing = false; // the opener started, then found nothing to open the link with
    };
    const auto open = [](const char* url) { return [url] { platform::URLOpener::shared().openURL(url); }; };
    const Case cases[] = {
        {"call, no opener", false, false, [store] { HVUtilsUI::launchPhoneUIWithNumber(*store); },
         "This computer has no program to make phone calls."},
        {"directions, opener fails to start", true, false,
         [store] { HVUtilsUI::launchMapsWithCoordinate(*store); },
         "This computer has no program to show maps."},
        {"web page, no opener", false, false, open("https://www.vantorra.com/sale"),
         "This computer has no program to open web pages."},
        {"mail, no opener", false, false, open("mailto:help@vantorra.com"),
         "This computer has no program to send e-mail."},
        {"call, opened", true, true, [store] { HVUtilsUI::launchPhoneUIWithNumber(*store); }, nullptr},
        {"call, nothing on the desktop takes it", true, true,
         [store] { HVUtilsUI::launchPhoneUIWithNumber(*store); },
         "This computer has no program to make phone calls.", true},
        {"refused link", false, false, open("javascript:alert(1)"), nullptr},
    };
    auto launcher = std::make_shared<platform::RecordingLauncher>();
    platform::URLOpener::shared().setLauncher(launcher);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launcher->setAvailable(c.available);
        launcher->setFailing(!c.starts);
        launcher->setOutcome(c.foundNothing ? std::nullopt
                                            : std::optional(platform::LaunchOutcome::HandedOn));
        launcher->clear();
        c.handOff();
        // Asked again at once: still one alert.
        c.handOff();
        if (c.foundNothing)
            for (const auto& url : launcher->launched())
                EXPECT_TRUE(launcher->reportOutcome(url, platform::LaunchOutcome::NotOpened));
        RunLoop::main().runPending();
        auto alert = platform::AlertView::visibleAlert();
        if (!c.message) {
            EXPECT_FALSE(alert);
            continue;
        }
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "Cannot Open");
        EXPECT_EQ(alert->message(), c.message);
        EXPECT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(platform::AlertView::queuedCount(), 1u);
        ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("OK"));
        RunLoop::main().advance(0.5);
        EXPECT_FALSE(platform::AlertView::visibleAlert());
    }
}

TEST_F(HVProgramSetupTest, PermissionsAreAskedWithAnAlert) {
    EXPECT_TRUE(std::dynamic_pointer_cast<HVAlertPermissionPrompter>(platform::PermissionPrompter::shared()));
}

TEST_F(HVProgramSetupTest, AVibrationFlashesTheKeyWindowWhite) {
    auto window = std::make_shared<platform::Window>();
    window->makeKeyAndVisible();
    platform::Vibration::vibrate();
    RunLoop::main().runPending();
    auto flash = window->subviews().empty() ? nullptr : window->subviews().back();
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->tag(), HVScanFlash::kFlashViewTag);
    EXPECT_EQ(flash->frame(), window->bounds());
    RunLoop::main().advance(HVScanFlash::kFadeDuration + 0.1);
    EXPECT_EQ(flash->superview(), nullptr);
    EXPECT_TRUE(window->subviews().empty());
}

} // namespace
