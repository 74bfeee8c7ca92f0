// The customer's session as the running program keeps it: an answer that refuses the token while
// someone is signed in goes from the request through the facade to the screens, and a restart that
// lost the token comes back signed out and says so. The program's own wiring is used throughout.
#include "AppDelegateTestSupport.h"

#include "core/service/PushAliasClient.h"
#include "platform/foundation/MemorySecretStore.h"
#include "platform/services/PermissionPrompter.h"
#include "platform/services/URLOpener.h"
#include "platform/services/Vibration.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Window.h"
#include "shell/HVProgramSetup.h"

using namespace delegatetest;
using facadetest::NotificationRecorder;
using platform::AlertView;
using platform::FakeTransport;

namespace {

class ForcedSignOutTest : public DelegateFixture {
protected:
    void SetUp() override {
        DelegateFixture::SetUp();
        wireProgram();
    }
    void TearDown() override {
        DelegateFixture::TearDown();
        PushAliasClient::setShared(nullptr);
        platform::PermissionPrompter::setShared(nullptr);
        platform::URLOpener::shared().setApplicationURLHandler(nullptr);
        platform::Vibration::setFlashHandler(nullptr);
    }

    // The facade as the program makes it (its forced sign-out reaches the screens), over the
    // scripted transport; the stand-in scenes go back over the shell's own.
    void wireProgram() {
        HVProgramSetup::configure({transport, options().bundle});
        registerScenes();
    }

    // The program ends and starts again; `keyringKeptSecrets` false: a new memory-only store.
    void restart(bool keyringKeptSecrets) {
        auto facade = ServiceFacade::sharedInstance();
        facade->savePersistantCache();
        facade.reset();
        settle();
        platform::Application::shared().reset();
        AlertView::dismissAll();
        delegate.reset();
        AnalyticsEventFactory::setSessionSource(nullptr);
        ServiceFacade::clearSharedInstanceForTesting();
        if (!keyringKeptSecrets) {
            m_secrets = std::make_shared<platform::MemorySecretStore>();
            platform::SecretStore::setShared(m_secrets);
        }
        wireProgram();
        transport->clearRequests();
        launch();
    }

    void signInAsMember() {
        ASSERT_TRUE(signIn(*ServiceFacade::sharedInstance()));
        settle();
        ASSERT_TRUE(ServiceFacade::sharedInstance()->isSignedIn());
    }

    // Pushes a screen on tabs 1 and 3 and leaves tab 3 selected.
    void leaveTheTabsAwayFromTheirRoots() {
        for (std::size_t index : {1u, 3u})
            tab(index)->pushViewController(std::make_shared<StandIn>("HVDetail"), false);
        tabBar()->setSelectedIndex(3);
        settle();
    }

    // The first banner's picture fails: the home screen shows its own promotions and the splash fades.
    void removeTheSplash() {
        ASSERT_TRUE(bannerImageFailure);
        bannerImageFailure();
        platform::RunLoop::main().advance(1);
        ASSERT_FALSE(delegate->splash());
    }

    static std::vector<platform::HttpRequest> requestsWithCredentials(const FakeTransport& transport) {
        std::vector<platform::HttpRequest> found;
        for (const auto& request : transport.requests())
            if (request.headers.contains("Authorization"))
                found.push_back(request);
        return found;
    }
};

TEST_F(ForcedSignOutTest, ARefusedTokenSignsOutAsksOnceToSignInAndTakesEveryTabHome) {
    launch();
    signInAsMember();
    leaveTheTabsAwayFromTheirRoots();
    NotificationRecorder recorder({"user.onSignOut"});
    transport->on("GET", "rewards/card/balance", FakeTransport::Reply::json("{}", 401));

    // Two screens' requests are refused together.
    int callbacks = 0;
    auto facade = ServiceFacade::sharedInstance();
    for (int i = 0; i < 2; ++i)
        facade->getLoyaltyCardBalanceOnSuccess(
            [&](const platform::Json&, const platform::HttpResponse&) { ++callbacks; },
            [&](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
                ++callbacks;
            });
    settle();

    EXPECT_FALSE(facade->isSignedIn());
    EXPECT_EQ(facade->accessToken(), "");
    EXPECT_EQ(recorder.count("user.onSignOut"), 1);
    EXPECT_EQ(callbacks, 0) << "a refused token ends the request without its callbacks";
    auto alert = AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->tag(), HVAppDelegate::kReauthorizeAlertTag);
    EXPECT_EQ(alert->message(), HVUtilsUI::kReauthorizeMessage);
    EXPECT_EQ(AlertView::queuedCount(), 1u) << "one alert for both answers";
    for (std::size_t index = 0; index < tabBar()->viewControllers().size(); ++index)
        EXPECT_EQ(tab(index)->viewControllers().size(), 1u) << "tab " << index;
    EXPECT_EQ(tabBar()->selectedIndex(), 0u);

    // "OK" opens sign-in.
    ASSERT_TRUE(AlertView::pressButtonWithTitle("OK"));
    platform::RunLoop::main().advance(1);
    ASSERT_TRUE(tabBar()->presentedViewController());
    EXPECT_EQ(tabBar()->presentedViewController()->className(), "SignInViewController");
}

// The customer signs in again and, while the sign-in screen is still sliding away, the next answer
// refuses the new token too: "OK" brings a new sign-in screen, which stays, is laid out with the
// window, and closes as the first one did.
TEST_F(ForcedSignOutTest, ARefusalWhileTheSignInScreenLeavesBringsASignInScreenThatStays) {
    // The sign-in scene as the program has it: a navigation controller around the screen.
    platform::SceneRegistry::shared().registerScene("Home~iphone", "SignInViewController", [] {
        return platform::NavigationController::create(std::make_shared<StandIn>("HVLoginVC_iphone"));
    });
    launch();
    signInAsMember();
    auto refuseTheToken = [this] {
        transport->on("GET", "rewards/card/balance", FakeTransport::Reply::json("{}", 401).times(1));
        ServiceFacade::sharedInstance()->getLoyaltyCardBalanceOnSuccess(nullptr, nullptr);
        settle();
    };
    refuseTheToken();
    ASSERT_TRUE(AlertView::pressButtonWithTitle("OK"));
    platform::RunLoop::main().advance(1);
    auto leaving =
        std::dynamic_pointer_cast<platform::NavigationController>(tabBar()->presentedViewController());
    ASSERT_NE(leaving, nullptr);
    std::weak_ptr<platform::ViewController> weakLeaving = leaving;

    // Signed in from that screen, which closes itself with its animation.
    signInAsMember();
    leaving->topViewController()->dismissViewController(true);
    leaving.reset();
    platform::RunLoop::main().advance(platform::ViewController::kTransitionDuration / 3);
    refuseTheToken();
    ASSERT_EQ(AlertView::visibleAlert()->tag(), HVAppDelegate::kReauthorizeAlertTag);
    ASSERT_TRUE(AlertView::pressButtonWithTitle("OK"));
    platform::RunLoop::main().advance(1);

    // A turn of the device or the keyboard lays the whole window out again.
    auto* window = HVUtilsUI::getFirstWindow();
    ASSERT_NE(window, nullptr);
    for (const auto& view : window->subviews())
        view->setNeedsLayout();
    window->layoutIfNeeded();

    EXPECT_TRUE(weakLeaving.expired()) << "the first sign-in screen is let go";
    auto signIn =
        std::dynamic_pointer_cast<platform::NavigationController>(tabBar()->presentedViewController());
    ASSERT_NE(signIn, nullptr);
    EXPECT_EQ(signIn->presentingViewController(), tabBar().get());
    EXPECT_EQ(signIn->view()->window(), window);
    EXPECT_TRUE(signIn->topViewController()->isVisible());
    signIn->topViewController()->dismissViewController(true);
    platform::RunLoop::main().advance(1);
    EXPECT_EQ(tabBar()->presentedViewController(), nullptr);
    EXPECT_EQ(signIn->view()->superview(), nullptr);
    EXPECT_TRUE(tabBar()->isVisible());
}

TEST_F(ForcedSignOutTest, ARefusedAnswerForAGuestIsAnOrdinaryFailure) {
    launch();
    leaveTheTabsAwayFromTheirRoots();
    transport->on("GET", "rewards/card/balance", FakeTransport::Reply::json("{}", 401));
    std::optional<int> failedWith;
    ServiceFacade::sharedInstance()->getLoyaltyCardBalanceOnSuccess(
        nullptr, [&](const std::optional<platform::NetError>& error,
                     const std::optional<platform::HttpResponse>&) { failedWith = error ? error->code : 0; });
    settle();
    EXPECT_EQ(failedWith, 401);
    EXPECT_EQ(AlertView::visibleAlert(), nullptr);
    EXPECT_EQ(tabBar()->selectedIndex(), 3u);
    EXPECT_EQ(tab(1)->viewControllers().size(), 2u);
}

TEST_F(ForcedSignOutTest, ARestartThatLostTheTokenIsAGuestWhoIsAskedToSignIn) {
    launch();
    signInAsMember();
    ASSERT_EQ(AlertView::visibleAlert(), nullptr);

    restart(/*keyringKeptSecrets=*/false);
    auto facade = ServiceFacade::sharedInstance();
    EXPECT_FALSE(facade->isSignedIn());
    EXPECT_EQ(facade->userName(), "robin@example.com") << "the e-mail waits for the sign-in screen";
    EXPECT_EQ(delegate->emailAddress(), "") << "nobody is reported as the customer";
    EXPECT_TRUE(requestsWithCredentials(*transport).empty());
    for (const char* memberPath :
         {"user/profile", "user/preorders", "rewards/offers", "rewards/card/balance", "trade/quotes"})
        EXPECT_TRUE(transport->requestsMatching(memberPath).empty()) << memberPath;
    EXPECT_EQ(AlertView::visibleAlert(), nullptr) << "nothing over the splash";
    removeTheSplash();
    auto alert = AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->tag(), HVAppDelegate::kReauthorizeAlertTag);
    ASSERT_TRUE(AlertView::pressButtonWithTitle("OK"));
    platform::RunLoop::main().advance(1);
    ASSERT_TRUE(tabBar()->presentedViewController());
    EXPECT_EQ(tabBar()->presentedViewController()->className(), "SignInViewController");

    // Once told, a further restart is a plain guest start.
    restart(/*keyringKeptSecrets=*/false);
    removeTheSplash();
    EXPECT_EQ(AlertView::visibleAlert(), nullptr);
}

TEST_F(ForcedSignOutTest, ARestartThatKeptTheTokenStaysSignedInWithoutAnAlert) {
    launch();
    signInAsMember();
    restart(/*keyringKeptSecrets=*/true);
    removeTheSplash();
    EXPECT_TRUE(ServiceFacade::sharedInstance()->isSignedIn());
    EXPECT_EQ(AlertView::visibleAlert(), nullptr);
    EXPECT_FALSE(requestsWithCredentials(*transport).empty()) << "the member's refreshes carry the token";
}

} // namespace
