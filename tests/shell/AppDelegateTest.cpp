// The running application: the session rule, the push tags on resigning active, opened URLs, the
// offline alert, orientations and the member card, the alerts' buttons and the splash's removal.
#include "AppDelegateTestSupport.h"

#include "platform/services/MoviePlayer.h"

using namespace delegatetest;

namespace {

// The fixture's only addition is a shortcut to the shared application, whose lifecycle calls drive
// the delegate.
class AppDelegateTest : public DelegateFixture {
protected:
    platform::Application& app() { return platform::Application::shared(); }
};

} // namespace

// The renewal rule is strict: 900 seconds in the background keeps the session, 901 renews it, and
// 30 keeps it.
TEST_F(AppDelegateTest, SessionIsRenewedOnlyAfterMoreThan900SecondsInTheBackground) {
    struct Case {
        double seconds;
        bool renewed;
    };
    for (const Case& c : {Case{900, false}, Case{901, true}, Case{30, false}}) {
        SCOPED_TRACE(c.seconds);
        // Each case starts from a fresh launch, so the session id it compares against is new.
        relaunch();
        const auto before = delegate->sessionId();
        app().enterBackground();
        // Entering the background records a positive timestamp, which the activation then measures
        // against.
        EXPECT_GT(delegate->timeAppWentToBackgroundInSeconds(), 0);
        platform::RunLoop::main().advance(c.seconds);
        app().becomeActive();
        EXPECT_EQ(delegate->sessionId() != before, c.renewed);
    }
}

TEST_F(AppDelegateTest, RenewedSessionIsNotRenewedAgainByALaterActivation) {
    launch();
    app().enterBackground();
    platform::RunLoop::main().advance(1000);
    app().becomeActive();
    const auto renewed = delegate->sessionId();

    // Resigning active is not the same as entering the background. If the old background time
    // still counted, the 1005 seconds since it would renew the session again, but the id has to
    // stay the same.
    app().resignActive();
    platform::RunLoop::main().advance(5);
    app().becomeActive();

    EXPECT_EQ(delegate->sessionId(), renewed);
}

TEST_F(AppDelegateTest, BackgroundAndForegroundAreReported) {
    launch();
    app().enterBackground();
    app().becomeActive();
    app().terminate();
    EXPECT_EQ(eventCount("ti.background"), 1);
    // Two foreground events: one from launch, as the launch order shows, and one from
    // becomeActive.
    EXPECT_EQ(eventCount("ti.foreground"), 2);
    EXPECT_EQ(eventCount("ti.end"), 1);
}

// On resigning active, the categories listed as off are removed, after every category's tag has
// been added. When all three are off, no tag is left.
TEST_F(AppDelegateTest, ResigningActiveReappliesTheSwitchedOffCategories) {
    struct Case {
        const char* name;
        std::vector<std::string> off;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"none off", {}, {"deals", "orders", "rewards"}},
        {"one off, removed as a list", {"orders"}, {"deals", "rewards"}},
        {"all off: nothing added, all removed", {"deals", "orders", "rewards"}, {}},
    };
    launch();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::UserDefaults::standard().setObject(platform::Json(c.off), "MessagesNotificationOff");
        // All three tags are added before each resign, so the result shows only what the resign
        // removed.
        pushClient->addTags(std::vector<std::string>{"deals", "orders", "rewards"});
        app().resignActive();
        EXPECT_EQ(sorted(pushClient->tags()), c.expected);
        // Becoming active again, and letting that settle, returns the app to the state the next
        // case starts from.
        app().becomeActive();
        settle();
    }
}

// An own-scheme link selects the home tab at once. The tab that was shown before is popped within
// 0.45 seconds, and the link reaches the router between 0.45 and 0.55 seconds.
TEST_F(AppDelegateTest, OwnLinkSelectsHomePopsThePreviousTabAndIsRoutedHalfASecondLater) {
    launch();
    tabBar()->setSelectedIndex(3);
    tab(3)->pushViewController(std::make_shared<StandIn>("HVStoreDetailVC_iphone"), false);
    ASSERT_EQ(tab(3)->viewControllers().size(), 2u);

    // openURL returns true, which means the link was taken.
    EXPECT_TRUE(app().openURL("vantorra://stores?zip=10001"));

    EXPECT_EQ(tabBar()->selectedIndex(), 0u);
    platform::RunLoop::main().advance(0.45);
    EXPECT_EQ(tab(3)->viewControllers().size(), 1u);
    EXPECT_TRUE(router->urls.empty());
    platform::RunLoop::main().advance(0.1);
    EXPECT_EQ(router->urls, std::vector<std::string>{"vantorra://stores?zip=10001"});
}

// A web link, a link on the push callback scheme and a bare word are all refused. After a second,
// the tab, its stack and the router are unchanged.
TEST_F(AppDelegateTest, ForeignLinkChangesNothing) {
    launch();
    tabBar()->setSelectedIndex(3);
    tab(3)->pushViewController(std::make_shared<StandIn>("HVStoreDetailVC_iphone"), false);

    for (const char* url : {"https://example.com/home", "vantorrapush://callback/url/?q=x", "home"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(app().openURL(url));
        platform::RunLoop::main().advance(1);
        EXPECT_EQ(tabBar()->selectedIndex(), 3u);
        EXPECT_EQ(tab(3)->viewControllers().size(), 2u);
        EXPECT_TRUE(router->urls.empty());
    }
}

// Two "not reachable" reports in a row raise one alert and one error event. A reconnection in
// between allows a second alert: false, true, false gives 2.
TEST_F(AppDelegateTest, OfflineAlertShowsOncePerOutage) {
    struct Case {
        const char* name;
        std::vector<bool> reports; // reachable?
        std::size_t alerts;
    };
    const Case cases[] = {
        {"one outage reported twice", {false, false}, 1},
        {"two outages with a reconnection", {false, true, false}, 2},
        {"reachable only", {true, true}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        relaunch();
        // Alerts left over from the previous case are cleared, so that queuedCount counts only
        // this case.
        platform::AlertView::dismissAll();
        for (bool reachable : c.reports) {
            monitor->setStatusForTesting(reachable);
            // The report names the monitor's own host. Reports for any other host are not acted
            // on, as the next test shows.
            platform::NotificationCenter::defaultCenter().post(
                platform::kNetworkReachabilityChangedNotification, {{"host", monitor->host()}});
            settle();
        }
        EXPECT_EQ(platform::AlertView::queuedCount(), c.alerts);
        EXPECT_EQ(static_cast<std::size_t>(eventCount("httpNetworkError")), c.alerts);
        if (c.alerts > 0) {
            auto alert = platform::AlertView::visibleAlert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->title(), "Cannot connect to Vantorra Services");
            EXPECT_EQ(alert->message(), "Some functionality will be affected.");
        }
        // Connectivity follows the last report.
        EXPECT_EQ(delegate->appHasConnectivity(), c.reports.back());
    }
}

// A reachability change posted for a host other than the monitor's raises no alert.
TEST_F(AppDelegateTest, AnotherHostsChangeIsIgnored) {
    launch();
    monitor->setStatusForTesting(false);
    platform::AlertView::dismissAll();
    platform::NotificationCenter::defaultCenter().post(platform::kNetworkReachabilityChangedNotification,
                                                       {{"host", std::string("elsewhere.example")}});
    EXPECT_EQ(platform::AlertView::queuedCount(), 0u);
}

// The mask is 2 at launch. It becomes 26 while a movie is fullscreen, goes back to 2 when it
// exits, and becomes 26 again while a rotatable screen is on top of the tab.
TEST_F(AppDelegateTest, OrientationMaskFollowsMoviesAndRotatableScreens) {
    launch();
    auto& window = *delegate->window();
    EXPECT_EQ(delegate->supportedInterfaceOrientationsForWindow(window), 2u);

    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(platform::MoviePlayer::kWillEnterFullscreenNotification);
    EXPECT_EQ(delegate->supportedInterfaceOrientationsForWindow(window), 26u);
    center.post(platform::MoviePlayer::kWillExitFullscreenNotification);
    EXPECT_EQ(delegate->supportedInterfaceOrientationsForWindow(window), 2u);

    tab(0)->pushViewController(std::make_shared<RotatableStandIn>(), false);
    EXPECT_EQ(delegate->supportedInterfaceOrientationsForWindow(window), 26u);
}

// Turning to landscape shows the card only for a pro or basic member on the root of tab 4 with the
// drawer closed. Turning back to portrait hides it once.
TEST_F(AppDelegateTest, TurningToLandscapeShowsTheCardOnlyForMembersOnTheRewardsRoot) {
    struct Case {
        const char* name;
        int userType;
        std::size_t tabIndex;
        bool drawerOpen;
        bool pushed;
        bool shown;
    };
    const Case cases[] = {
        {"pro member on rewards root", User::kPro, 4, false, false, true},
        {"basic member on rewards root", User::kBasic, 4, false, false, true},
        {"drawer open", User::kPro, 4, true, false, false},
        {"another tab", User::kPro, 0, false, false, false},
        {"deeper in the rewards tab", User::kPro, 4, false, true, false},
        {"not a member", User::kSignedIn, 4, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The device orientation is reset before each case, so every pass turns from the same
        // starting point.
        platform::Device::current().reset();
        relaunchAs(c.userType);
        tabBar()->setSelectedIndex(c.tabIndex);
        if (c.pushed)
            tab(c.tabIndex)->pushViewController(std::make_shared<StandIn>("HVRewardsPDPVC_iphone"), false);
        if (c.drawerOpen) {
            tabBar()->showDashboard(true);
            platform::RunLoop::main().advance(1);
        }

        platform::Device::current().setOrientation(platform::DeviceOrientation::LandscapeLeft);

        // Non-members have no card at all, which is only right where the case expects it not to be
        // shown.
        if (!card) {
            EXPECT_FALSE(c.shown);
            continue;
        }
        EXPECT_EQ(card->shown, c.shown ? 1 : 0);
        if (c.shown) {
            // The shown card is the window's topmost subview.
            EXPECT_EQ(delegate->window()->subviews().back(), card->view());
            EXPECT_TRUE(card->lastBackground);
            platform::Device::current().setOrientation(platform::DeviceOrientation::Portrait);
            EXPECT_EQ(card->hidden, 1);
        }
    }
}

// A second killSplash during the fade does not start another one. After 0.55 seconds in all, the
// view is detached, the splash is cleared and its alpha is 0.
TEST_F(AppDelegateTest, KillingTheSplashTwiceFadesItOnce) {
    launch();
    auto splash = delegate->splash();
    ASSERT_TRUE(splash);
    auto view = splash->view();

    delegate->killSplash();
    platform::RunLoop::main().advance(0.25);
    // The view is still attached 0.25 seconds after the first call.
    EXPECT_TRUE(view->superview());
    delegate->killSplash();
    platform::RunLoop::main().advance(0.3);

    EXPECT_FALSE(view->superview());
    EXPECT_FALSE(delegate->splash());
    EXPECT_EQ(view->alpha(), 0);
    // A third call, with no splash left, must do nothing.
    delegate->killSplash(); // nothing left to remove
}

TEST_F(AppDelegateTest, AlertButtonsOpenSignInOrMessages) {
    launch();
    auto reauthorize =
        platform::AlertView::create("", HVUtilsUI::kReauthorizeMessage, {}, std::string("CANCEL"), {"OK"});
    reauthorize->setTag(HVAppDelegate::kReauthorizeAlertTag);

    // Button 0 of the reauthorize alert presents nothing.
    delegate->alertViewDidDismissWithButtonIndex(*reauthorize, 0);
    EXPECT_FALSE(tabBar()->presentedViewController());

    // Button 1 presents the sign-in screen, closes the dashboard and clears the splash.
    delegate->alertViewDidDismissWithButtonIndex(*reauthorize, 1);
    platform::RunLoop::main().advance(1);
    ASSERT_TRUE(tabBar()->presentedViewController());
    EXPECT_EQ(tabBar()->presentedViewController()->className(), "SignInViewController");
    EXPECT_FALSE(tabBar()->isDashBoardShowing());
    EXPECT_FALSE(delegate->splash());

    // An alert without the reauthorize tag opens the messages screen on tab 0 instead.
    auto other = platform::AlertView::create("", "", {}, std::string("CANCEL"), {"VIEW"});
    delegate->alertViewDidDismissWithButtonIndex(*other, 1);
    platform::RunLoop::main().advance(1);
    EXPECT_EQ(tab(0)->topViewController()->className(), "HVMessages_iphone");
}

// After registration, the device token is handed to the push client and the registration is
// reported once.
TEST_F(AppDelegateTest, PushRegistrationHandsTheTokenToThePushClient) {
    launch();
    platform::RunLoop::main().advance(1);
    settle();
    EXPECT_TRUE(delegate->hasUpdatedToken());
    EXPECT_FALSE(pushClient->deviceToken().empty());
    EXPECT_EQ(eventCount("PushNotification_Registered"), 1);
}

// The delegate posts "MessagesUpdated" once, whether the push service succeeds or fails. A new
// recorder is made on each pass, so each count is for that case alone.
TEST_F(AppDelegateTest, NewInboxMessagePostsMessagesUpdatedWhateverTheOutcome) {
    launch();
    for (bool failing : {false, true}) {
        SCOPED_TRACE(failing);
        pushService->setFailing(failing);
        facadetest::NotificationRecorder recorder({"MessagesUpdated"});
        delegate->newInboxMessageArrived();
        settle();
        EXPECT_EQ(recorder.count("MessagesUpdated"), 1);
    }
}

TEST_F(AppDelegateTest, NotificationActionsAlwaysCompleteThePush) {
    launch();
    int completions = 0;
    for (const char* identifier : {"declineAction", "answerAction", "other"})
        delegate->handleActionWithIdentifier(identifier, platform::Json::object(), [&] { ++completions; });
    EXPECT_EQ(completions, 3);
}

// A memory warning clears the image cache once and leaves a breadcrumb in the touch log.
TEST_F(AppDelegateTest, MemoryWarningLogsAndClearsTheImageCache) {
    launch();
    app().receiveMemoryWarning();
    EXPECT_EQ(imageCacheClears, 1);
    EXPECT_NE(TouchEventManager::touchLog().find("-[HVAppDelegate applicationDidReceiveMemoryWarning:]"),
              std::string::npos);
}

// A touch breadcrumb recorded after launch shows up in the log that is given to the crash manager.
TEST_F(AppDelegateTest, CrashLogIsTheTouchLog) {
    launch();
    TouchEventManager::trackTouchEvent("-[HVHomeVC_iphone onTap:]");
    auto log = HVAppDelegate::applicationLogForCrashManager();
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("-[HVHomeVC_iphone onTap:]"), std::string::npos);
}

// The top view controller is the selected tab's top screen, or a screen presented over it. A
// window image can still be made once a modal is presented.
TEST_F(AppDelegateTest, TopViewControllerFollowsTabsStacksAndPresentations) {
    launch();
    tabBar()->setSelectedIndex(4);
    EXPECT_EQ(delegate->topViewController()->className(), "HVRewardsHomeVC_iphone");
    auto modal = std::make_shared<StandIn>("HVModal");
    tab(4)->topViewController()->presentViewController(modal, false);
    EXPECT_EQ(delegate->topViewController(), modal);
    EXPECT_TRUE(delegate->makeWindowImage());
}
