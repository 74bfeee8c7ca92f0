/*
 * Tests the iPhone tab bar controller: the five tabs, the dashboard drawer lying under the tab
 * view, opening and closing it by code, by pan, fling and tap, the status-bar scroll, the trade
 * badge, analytics events, the touch log and the bar's two looks. SetUp registers one scene per
 * tab storyboard, each a navigation controller whose root is titled with the storyboard's name,
 * plus the dashboard scene, and routes the tutorial hook and touch log into fixture fields before
 * building the controller in a fresh key window. The drag and release helpers share `fingerX` and
 * drive one finger at a fixed height. Time moves only through `advance`, so each check reads a
 * known instant.
 */
#include "analytics/AnalyticsTestSupport.h"

#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "core/util/HVUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "shell/HVDashboardVC_iphone.h"
#include "shell/HVShellHooks.h"
#include "shell/HVTabBarController_iphone.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::Point;
using platform::Rect;
using platform::ViewController;

// Listed in tab order; the build test matches each tab's root title to the entry at the same
// index.
constexpr const char* kStoryboards[] = {"Home~iphone", "Shop~iphone", "TradeCenter~iphone",
                                        "StoreLocator~iphone", "RewardsHome~iphone"};
constexpr double kWidth = 320;
// The controller's open position is the dashboard's width: opened, the tab view sits at this x and
// the drawer at 0.
constexpr double kDrawerWidth = HVDashboardVC_iphone::kDrawerWidth;
// One height for every drag and tap, so only x matters to the gestures.
constexpr double kTouchY = 300;

class TabBarControllerTest : public analyticstest::AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        source->connected = false;
        auto& scenes = platform::SceneRegistry::shared();
        scenes.reset();
        for (const char* storyboard : kStoryboards) {
            scenes.registerScene(
                storyboard, "Root",
                [name = std::string(storyboard)] {
                    auto root = std::make_shared<ViewController>();
                    root->setTitle(name);
                    return std::make_shared<platform::NavigationController>(root);
                },
                true);
        }
        scenes.registerScene("Main~iphone", "Dashboard_ID", [] { return HVDashboardVC_iphone::create(); });
        // Counts the tutorial hook's runs, so tests can tell whether an opening slide reached its
        // end.
        HVShellHooks::shared().displayDashboardTutorial = [this] { ++tutorials; };
        TouchEventManager::resetInMemoryLog();
        // Keeps the whole log as last reported, so tests can search it for the switch line or
        // check that it stayed empty.
        TouchEventManager::setTouchLogChangedHandler([this](const std::string& log) { touchLog = log; });

        window = std::make_shared<platform::Window>();
        window->makeKeyAndVisible();
        platform::Application::shared().addWindow(window.get());
        tabs = HVTabBarController_iphone::create();
        ViewController::setRootViewController(*window, tabs);
        // A second of run loop lets startup work finish, and the queue is emptied after it, so
        // each test sees only the events it causes.
        advance(1);
        queue().removeAllEvents();
    }

    // The order matters: running slides end first, the root is cleared so the window lets go of
    // the controller, and the application, which was handed the window's raw pointer, is reset
    // before the window is released.
    void TearDown() override {
        // Slides still running hold their layers until they end.
        advance(1);
        ViewController::setRootViewController(*window, nullptr);
        tabs.reset();
        platform::Application::shared().reset();
        window.reset();
        platform::SceneRegistry::shared().reset();
        platform::Device::current().reset();
        // Putting back default hooks and clearing the log handler drops the lambdas that capture
        // this fixture, so nothing calls into it after it is gone.
        HVShellHooks::shared() = HVShellHooks{};
        TouchEventManager::setTouchLogChangedHandler(nullptr);
        AnalyticsFixture::TearDown();
    }

    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }

    // The tab view's x is the controller's open measure: 0 when closed, `kDrawerWidth` when open.
    double tabX() const { return tabs->view()->frame().x(); }
    double drawerX() const { return tabs->getDashboard()->view()->frame().x(); }

    // A finger put down at `fromX`, moved sideways in steps of `step` points every `interval`
    // seconds. The finger stays down.
    void drag(double fromX, double distance, double step, double interval = 1.0 / 60) {
        // The number of moves is the distance over the step, rounded: 100 in steps of 10 gives ten
        // moves; each lands at fromX plus distance times i over steps, so the last lands exactly
        // at fromX plus distance whatever the rounding.
        window->touchDown(1, {fromX, kTouchY});
        fingerX = fromX;
        const int steps = static_cast<int>(std::round(std::abs(distance / step)));
        for (int i = 1; i <= steps; ++i) {
            advance(interval);
            fingerX = fromX + distance * i / steps;
            window->touchMove(1, {fingerX, kTouchY});
        }
    }
    // Lifts the finger; a rest first makes the release slow.
    void release(double rest = 0) {
        // Waiting with the finger still lets the tracked speed drop, so the release is judged by
        // position rather than as a fling.
        if (rest > 0)
            advance(rest);
        window->touchUp(1, {fingerX, kTouchY});
    }

    // Half a second is twice the quarter-second slide, so the drawer is fully out before the
    // check.
    void openByCode() {
        tabs->showDashboard();
        advance(0.5);
        ASSERT_TRUE(tabs->isDashBoardShowing());
    }

    // Taps the tab's button through the window.
    void tapTab(std::size_t index) {
        auto button = tabs->tabBar()->buttonAtIndex(index);
        ASSERT_TRUE(button);
        // Converting to a null view gives window coordinates, the space `tap` expects.
        const Rect frame = button->convertRectToView(button->bounds(), nullptr);
        window->tap(frame.center());
        advance(0.5);
    }

    std::vector<std::string> queuedEventNames() {
        std::vector<std::string> names;
        for (const auto& event : queued())
            names.push_back(event.value("event", ""));
        return names;
    }

    // Finds the badge by its tag among the tab bar's direct subviews; null when there is none.
    std::shared_ptr<platform::ImageView> tradeBadge() const {
        for (const auto& subview : tabs->tabBar()->subviews())
            if (subview->tag() == HVTabBarController_iphone::kTradeBadgeTag)
                return std::dynamic_pointer_cast<platform::ImageView>(subview);
        return nullptr;
    }
    // Missing badge or label both give "", so the text check alone cannot tell them apart; tests
    // use `tradeBadge()` for that.
    std::string tradeBadgeText() const {
        auto badge = tradeBadge();
        if (!badge)
            return "";
        auto label = std::dynamic_pointer_cast<platform::Label>(
            badge->viewWithTag(HVTabBarController_iphone::kBadgeLabelTag));
        return label ? label->text() : "";
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<HVTabBarController_iphone> tabs;
    double fingerX = 0;
    int tutorials = 0;
    std::string touchLog;
};

TEST_F(TabBarControllerTest, BuildsTheFiveTabsInOrderAndPutsTheDrawerUnderTheTabView) {
    const std::vector<std::string> titles = {"Home", "Shop", "Trade", "Stores", "Rewards"};
    const auto& controllers = tabs->viewControllers();
    ASSERT_EQ(controllers.size(), titles.size());
    for (std::size_t i = 0; i < controllers.size(); ++i) {
        SCOPED_TRACE(titles[i]);
        EXPECT_EQ(controllers[i]->tabBarItem().title(), titles[i]);
        auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(controllers[i]);
        ASSERT_TRUE(navigation);
        EXPECT_EQ(navigation->topViewController()->title(), kStoryboards[i]);
    }
    EXPECT_EQ(tabs->selectedIndex(), 0u);

    // The drawer lies in the window right below the tab view, closed.
    const auto& windowViews = window->subviews();
    // Exactly two window subviews: the drawer first, so it is drawn under the tab view, which
    // comes second.
    ASSERT_EQ(windowViews.size(), 2u);
    EXPECT_EQ(windowViews[0], tabs->getDashboard()->view());
    EXPECT_EQ(windowViews[1], tabs->view());
    EXPECT_EQ(drawerX(), HVTabBarController_iphone::kDrawerClosedX);
    EXPECT_EQ(tabX(), 0);
    EXPECT_TRUE(tabs->isDashboardHidden());
    // Closed, the cover over the tabs is fully transparent and the overlay over the drawer fully
    // opaque.
    EXPECT_EQ(tabs->gestureView()->alpha(), 0);
    EXPECT_EQ(tabs->dashboardFadeOverlay()->alpha(), 1);
}

TEST_F(TabBarControllerTest, TabTitlesForTheTouchLog) {
    const std::vector<std::pair<long, std::string>> cases = {
        {-1, ""},          {0, "TAB_HOME"},    {1, "TAB_SHOP"}, {2, "TAB_TRADE"},
        {3, "TAB_STORES"}, {4, "TAB_REWARDS"}, {5, ""}};
    for (const auto& [index, name] : cases)
        EXPECT_EQ(HVTabBarController_iphone::tabTitleFromIdx(index), name) << index;
}

TEST_F(TabBarControllerTest, OpensAndClosesByCode) {
    facadetest::NotificationRecorder notes({"DashboardOpening", "DashboardClosing"});
    int blockRuns = 0;
    tabs->setDashboardCompletionBlock([&] { ++blockRuns; });

    // The opening note is posted at once, but the hidden state changes only when the
    // quarter-second slide ends.
    tabs->showDashboard();
    EXPECT_EQ(notes.entries(), std::vector<std::string>{"DashboardOpening"});
    EXPECT_TRUE(tabs->isDashboardHidden()); // until the slide ends
    advance(0.25);
    EXPECT_EQ(drawerX(), 0);
    EXPECT_EQ(tabX(), kDrawerWidth);
    EXPECT_TRUE(tabs->isDashBoardShowing());
    // At the end of the opening slide the completion block and the tutorial hook each ran once.
    EXPECT_EQ(blockRuns, 1);
    EXPECT_EQ(tutorials, 1);
    EXPECT_TRUE(tabs->gestureView()->isUserInteractionEnabled());
    EXPECT_DOUBLE_EQ(tabs->gestureView()->alpha(), 0.8);
    EXPECT_EQ(tabs->dashboardFadeOverlay()->alpha(), 0);
    // The cover is the tab view's last subview, so it lies over the tab content and catches taps
    // while the drawer is open.
    EXPECT_EQ(tabs->view()->subviews().back(), tabs->gestureView());

    notes.clear();
    tabs->hideDashboard();
    EXPECT_EQ(notes.entries(), std::vector<std::string>{"DashboardClosing"});
    EXPECT_TRUE(tabs->isDashboardHidden());
    advance(0.25);
    EXPECT_EQ(drawerX(), HVTabBarController_iphone::kDrawerClosedX);
    EXPECT_EQ(tabX(), 0);
    // The block is dropped after its first run, so the close does not run it again.
    EXPECT_EQ(blockRuns, 1); // dropped after its run
    EXPECT_FALSE(tabs->gestureView()->isUserInteractionEnabled());
    EXPECT_EQ(tabs->gestureView()->alpha(), 0);
    EXPECT_DOUBLE_EQ(tabs->dashboardFadeOverlay()->alpha(), 0.8);

    // `activateDashboard` toggles: the first call opens, the second closes.
    tabs->activateDashboard();
    advance(0.25);
    EXPECT_TRUE(tabs->isDashBoardShowing());
    tabs->activateDashboard();
    advance(0.25);
    EXPECT_TRUE(tabs->isDashboardHidden());
}

// Closing 0.05 seconds into the opening slide cuts it short: its end never runs, so no tutorial
// shows, and the block runs once, from the close.
TEST_F(TabBarControllerTest, AnInterruptedSlideSkipsItsEnd) {
    int blockRuns = 0;
    tabs->setDashboardCompletionBlock([&] { ++blockRuns; });
    tabs->showDashboard();
    advance(0.05);
    tabs->hideDashboard();
    advance(0.5);
    EXPECT_EQ(blockRuns, 1); // by the close only
    EXPECT_EQ(tutorials, 0);
    EXPECT_TRUE(tabs->isDashboardHidden());
    EXPECT_EQ(tabX(), 0);
}

// With a 320-point width, a start at 0.2 (64 points) moves nothing, while a start at 0.1 (32
// points) lets a 100-point drag carry the tab view to 100 and bring the drawer 30 points in, from
// -80 to -50.
TEST_F(TabBarControllerTest, APanMovesOnlyWhenItStartsNearTheLeftEdge) {
    struct Case {
        double startFraction;
        double tabX;
        double drawerX;
    };
    for (const Case& c : {Case{0.2, 0, -80}, Case{0.1, 100, -50}}) {
        SCOPED_TRACE(c.startFraction);
        drag(kWidth * c.startFraction, 100, 10);
        EXPECT_NEAR(tabX(), c.tabX, 1e-9);
        EXPECT_NEAR(drawerX(), c.drawerX, 1e-9);
        // A rested release, then half a second, lets either case settle back to closed.
        release(0.2);
        advance(0.5);
        EXPECT_EQ(tabX(), 0);
    }
}

TEST_F(TabBarControllerTest, DraggingPostsOpeningOnEveryMoveAndDimsTheTabs) {
    facadetest::NotificationRecorder notes({"DashboardOpening"});
    // Half the drawer width in steps of a twenty-sixth gives thirteen moves; halfway out, the
    // tests expect the cover and the overlay both at 0.5 alpha.
    drag(20, kDrawerWidth / 2, kDrawerWidth / 26);
    // The first of thirteen moves begins the pan; the other twelve move it.
    EXPECT_EQ(notes.count("DashboardOpening"), 12);
    EXPECT_NEAR(tabs->gestureView()->alpha(), 0.5, 1e-9);
    EXPECT_NEAR(tabs->dashboardFadeOverlay()->alpha(), 0.5, 1e-9);
    release(0.2);
}

TEST_F(TabBarControllerTest, DraggingPastTheOpenPositionHoldsUntilTheFingerComesBack) {
    drag(10, kDrawerWidth + 40, 10);
    EXPECT_EQ(tabX(), kDrawerWidth);
    EXPECT_TRUE(tabs->isDashBoardShowing());
    // The overshoot is 40 points: coming back 30 does not move the tab view, 50 moves it by 10.
    for (int i = 1; i <= 3; ++i) {
        advance(1.0 / 60);
        window->touchMove(1, {fingerX - 10 * i, kTouchY});
    }
    EXPECT_EQ(tabX(), kDrawerWidth);
    for (int i = 4; i <= 5; ++i) {
        advance(1.0 / 60);
        window->touchMove(1, {fingerX - 10 * i, kTouchY});
    }
    EXPECT_DOUBLE_EQ(tabX(), kDrawerWidth - 10);
    // The loop above left `fingerX` unchanged, so it is moved to where the finger now is before
    // lifting.
    fingerX -= 50;
    release(0.2);
}

// Half of 320 is 160: a rested release at 0.49 (156.8 points) closes, one at exactly 0.50 opens.
// After a rest, `lastTouchPoint` reads (0, 0); after a quick release, it reads about 1500 in x, as
// the fling test shows.
TEST_F(TabBarControllerTest, ASlowReleaseFollowsTheHalfOfTheTabWidth) {
    struct Case {
        double fraction;
        bool opens;
    };
    for (const Case& c : {Case{0.49, false}, Case{0.50, true}}) {
        SCOPED_TRACE(c.fraction);
        tabs->hideDashboard();
        advance(0.5);
        drag(20, kWidth * c.fraction, kWidth * c.fraction / 16);
        EXPECT_NEAR(tabX(), kWidth * c.fraction, 1e-9);
        release(0.2);
        EXPECT_EQ(tabs->lastTouchPoint(), Point(0, 0));
        advance(0.5);
        EXPECT_EQ(tabs->isDashBoardShowing(), c.opens);
        EXPECT_EQ(tabX(), c.opens ? kDrawerWidth : 0);
        EXPECT_EQ(drawerX(), c.opens ? 0 : -80);
    }
}

// A move of `pointsEach` every hundredth of a second is that many hundred points a second: 15
// gives 1500 and 9 gives 900. At 1500 the direction decides, against the half-width rule; at 900
// the rule decides, so 90 points right from 20 stops at 110, short of 160, and closes.
TEST_F(TabBarControllerTest, AFlingDecidesByItsDirection) {
    struct Case {
        const char* label;
        bool startOpen;
        double distance;   // negative: to the left
        double pointsEach; // per hundredth of a second
        bool opens;
    };
    const std::vector<Case> cases = {
        {"right at 1500 short of half opens", false, 60, 15, true},
        {"left at 1500 beyond half closes", true, -60, 15, false},
        {"right at 900 short of half closes", false, 90, 9, false},
        {"left at 900 beyond half stays open", true, -90, 9, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        tabs->hideDashboard();
        advance(0.5);
        if (c.startOpen)
            openByCode();
        // Opened, the finger starts two points right of the drawer's edge, on the tab view.
        const double startX = c.startOpen ? kDrawerWidth + 2 : 20;
        drag(startX, c.distance, c.pointsEach, 0.01);
        release();
        // Only the 15-point cases count as flings here; their release is expected to read close to
        // 1500 in x.
        const bool fling = c.pointsEach > 10;
        if (fling) {
            EXPECT_NEAR(std::abs(tabs->lastTouchPoint().x), 1500, 1);
            advance(0.11); // the quick slide takes 0.1 s
        } else {
            advance(0.5);
        }
        EXPECT_EQ(tabX(), c.opens ? kDrawerWidth : 0);
        EXPECT_EQ(drawerX(), c.opens ? 0 : -80);
        EXPECT_EQ(tabs->isDashBoardShowing(), c.opens);
    }
}

TEST_F(TabBarControllerTest, ALeftFlingHeldAtTheClosedEdgeCloses) {
    // A slow drag right, then one quick jump left past the edge: the last move is held at x 0, so
    // only the release's velocity tells the direction.
    drag(20, 40, 10);
    // One hundredth of a second, then a 60-point jump left from x 60 to 0: the tab view is held at
    // 0 rather than going past it.
    advance(0.01);
    fingerX -= 60;
    window->touchMove(1, {fingerX, kTouchY});
    EXPECT_EQ(tabX(), 0);
    release();
    advance(0.5);
    EXPECT_TRUE(tabs->isDashboardHidden());
    EXPECT_EQ(tabX(), 0);
}

TEST_F(TabBarControllerTest, ATapOnTheDimmedTabsCloses) {
    // Closed, the cover lets taps through and closes nothing.
    window->tap({200, kTouchY});
    advance(0.5);
    EXPECT_TRUE(tabs->isDashboardHidden());

    openByCode();
    // Opened, the tab view starts at the drawer's width, so x 300 lands on the dimmed tabs.
    window->tap({300, kTouchY});
    advance(0.5);
    EXPECT_TRUE(tabs->isDashboardHidden());
    EXPECT_EQ(tabX(), 0);
}

TEST_F(TabBarControllerTest, IgnoringSwipesStopsThePanButNotTheTap) {
    // With swipes off, a drag moves nothing, yet a tap on the dimmed tabs still closes; turning
    // swipes back on makes the same 100-point drag carry the tab view 100 points.
    tabs->turnOffSwipe();
    EXPECT_TRUE(tabs->ignoreSwipes());
    drag(20, 100, 10);
    release(0.2);
    advance(0.5);
    EXPECT_EQ(tabX(), 0);

    openByCode();
    window->tap({300, kTouchY});
    advance(0.5);
    EXPECT_TRUE(tabs->isDashboardHidden());

    tabs->turnOnSwipe();
    drag(20, 100, 10);
    EXPECT_EQ(tabX(), 100);
    release(0.2);
}

// A tap on the status bar moves the list of the selected tab to its top while the drawer lies closed
// under the tab view, before and after the drawer has been out; the drawer shows whenever it comes out.
TEST_F(TabBarControllerTest, AStatusBarTapScrollsTheTabsListWhileTheDrawerIsClosed) {
    // The scroll view is added to the top screen of the selected tab's navigation, so it is the
    // list the status-bar tap should move.
    auto navigation =
        std::dynamic_pointer_cast<platform::NavigationController>(tabs->selectedViewController());
    ASSERT_TRUE(navigation);
    const auto& screen = navigation->topViewController()->view();
    auto list = std::make_shared<platform::ScrollView>(screen->bounds());
    list->setContentSize({kWidth, 5000});
    screen->addSubview(list);
    const auto& drawer = tabs->getDashboard()->view();
    // Whether a finger at the left of the screen could land on the drawer: the tab view, which lies
    // over that point while the drawer is closed, is taken out of the way while the window is asked.
    auto drawerTakesTouches = [&] {
        // The tab view is shown again before returning, so the check leaves the view tree as it
        // found it.
        const auto& tabView = tabs->view();
        tabView->setHidden(true);
        auto hit = window->hitTest({20, kTouchY}, nullptr);
        tabView->setHidden(false);
        return hit && hit->isDescendantOfView(drawer.get());
    };

    struct Case {
        const char* name;
        std::function<void()> drawerOutAndBack;
    };
    const std::vector<Case> cases = {
        {"at launch", [] {}},
        {"after opening and closing by code",
         [&] {
             openByCode();
             EXPECT_TRUE(drawerTakesTouches());
             tabs->hideDashboard();
             advance(0.5);
         }},
        {"after a drag out and a tap on the dimmed tabs",
         [&] {
             drag(20, 200, 10);
             EXPECT_TRUE(drawerTakesTouches()) << "half out";
             release(0.2);
             advance(0.5);
             ASSERT_TRUE(tabs->isDashBoardShowing());
             EXPECT_TRUE(drawerTakesTouches());
             window->tap({300, kTouchY});
             advance(0.5);
         }},
    };
    // Each case brings the drawer out and back, checks it is closed and out of reach, scrolls the
    // list to 2000, taps at y 10 in the status bar, and expects the list back at its top a second
    // later.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.drawerOutAndBack();
        ASSERT_TRUE(tabs->isDashboardHidden());
        EXPECT_FALSE(drawerTakesTouches());
        list->setContentOffset({0, 2000});
        window->tap({160, 10});
        advance(1);
        EXPECT_EQ(list->contentOffset().y, 0);
    }
}

// One digit gives the circle, two the oval, 150 is shown as "99", and 0 removes the badge; the
// first width seen for each shape becomes the reference later badges of that shape must match.
TEST_F(TabBarControllerTest, TheTradeBadgeShowsTheCountUpTo99) {
    struct Step {
        int count;
        std::string text; // "" : no badge
        bool oval;
    };
    const std::vector<Step> steps = {
        {5, "5", false}, {12, "12", true}, {150, "99", true},
        {3, "3", false}, {0, "", false},   {12, "12", true},
    };
    std::optional<double> circleWidth;
    std::optional<double> ovalWidth;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.count);
        tabs->setTradeBadge(step.count);
        EXPECT_EQ(tabs->tradeBadgeCount(), step.count);
        auto badge = tradeBadge();
        if (step.text.empty()) {
            EXPECT_FALSE(badge);
            continue;
        }
        ASSERT_TRUE(badge);
        EXPECT_EQ(tradeBadgeText(), step.text);
        // Trade is the third of five 64-point tabs: 64 * 2 + 64 * 0.6.
        EXPECT_DOUBLE_EQ(badge->frame().x(), 166.4);
        EXPECT_EQ(badge->frame().y(), 3);
        // The badge is the tab bar's last subview, so it is drawn over the tab buttons; the count
        // below shows a badge is replaced, never stacked.
        EXPECT_EQ(tabs->tabBar()->subviews().back(), badge);
        // Picks the reference width for this step's shape, recording it the first time that shape
        // appears.
        auto& width = step.oval ? ovalWidth : circleWidth;
        if (!width)
            width = badge->frame().width();
        EXPECT_EQ(badge->frame().width(), *width);
        int badges = 0;
        for (const auto& subview : tabs->tabBar()->subviews())
            badges += subview->tag() == HVTabBarController_iphone::kTradeBadgeTag ? 1 : 0;
        EXPECT_EQ(badges, 1);
    }
    ASSERT_TRUE(circleWidth && ovalWidth);
    EXPECT_GT(*ovalWidth, *circleWidth); // two digits take the oval

    tabs->clearTradeBadge();
    EXPECT_EQ(tabs->tradeBadgeCount(), 0);
    EXPECT_FALSE(tradeBadge());
}

TEST_F(TabBarControllerTest, TheTradeBadgeFollowsSavedTradesAndSignOut) {
    // The count on the user shows only after the update notification is posted; sign-out removes
    // the badge and sets the count to 0.
    facade->user()->setActiveSaveTradesCount(4);
    platform::NotificationCenter::defaultCenter().post("SaveTradesUpdated");
    EXPECT_EQ(tradeBadgeText(), "4");
    platform::NotificationCenter::defaultCenter().post("user.onSignOut");
    EXPECT_FALSE(tradeBadge());
    EXPECT_EQ(tabs->tradeBadgeCount(), 0);
}

TEST_F(TabBarControllerTest, TappingTheSelectedTabAgainDoesNothing) {
    // The first tap switches tabs and logs the move; the log and queue are then emptied so the
    // second tap's effects stand alone.
    tapTab(1);
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    EXPECT_THAT(touchLog, ::testing::HasSubstr("TabController SWITCH FROM TAB_HOME TO TAB_SHOP"));
    queue().removeAllEvents();
    touchLog.clear();

    tapTab(1);
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    EXPECT_EQ(touchLog, "");
    EXPECT_TRUE(queuedEventNames().empty());
}

TEST_F(TabBarControllerTest, SelectingATabSendsItsAnalyticsEvent) {
    // Shop and Stores send their landing events, Trade and Rewards send none, and going back to
    // Home sends HomeScreenLoaded.
    const std::vector<std::pair<std::size_t, std::vector<std::string>>> cases = {
        {1, {"Shop_Landing"}}, {2, {}}, {3, {"Store_Locator"}}, {4, {}}, {0, {"HomeScreenLoaded"}},
    };
    for (const auto& [index, events] : cases) {
        SCOPED_TRACE(index);
        queue().removeAllEvents();
        tapTab(index);
        EXPECT_EQ(tabs->selectedIndex(), index);
        EXPECT_EQ(queuedEventNames(), events);
    }
}

TEST_F(TabBarControllerTest, TheHomeTabHasTheDarkLookAndTheOthersTheWhiteOne) {
    tapTab(3);
    EXPECT_FALSE(tabs->tabBarLook().translucent);
    EXPECT_EQ(tabs->tabBarLook().backgroundImageName, "nav_bg_ios7.png");
    EXPECT_EQ(tabs->tabBar()->backgroundColor(), platform::Color::whiteColor());
    auto shop =
        tabs->viewControllers()[1]->tabBarItem().titleTextAttributesForState(platform::ControlState::Normal);
    ASSERT_TRUE(shop.color);
    // The core colour's components are copied into a platform colour so it can be compared with
    // the title's.
    const Color red = HVUtils::RedColor();
    EXPECT_EQ(*shop.color, platform::Color(red.r, red.g, red.b, red.a));

    tabs->setSelectedIndex(0);
    EXPECT_TRUE(tabs->tabBarLook().translucent);
    EXPECT_EQ(tabs->tabBarLook().barStyle, 1);
    EXPECT_EQ(tabs->tabBarLook().backgroundImageName, "");
    shop =
        tabs->viewControllers()[1]->tabBarItem().titleTextAttributesForState(platform::ControlState::Normal);
    EXPECT_EQ(*shop.color, platform::Color::whiteColor());
}

TEST_F(TabBarControllerTest, EverySystemVersionGetsTheSameTwoLooks) {
    // The reported version is process-wide: the next test gets the usual one back.
    struct RestoreVersion {
        // The destructor puts the version back even when an ASSERT leaves the test early.
        std::string saved = platform::Device::current().systemVersion();
        ~RestoreVersion() { platform::Device::current().setSystemVersion(saved); }
    } restoreVersion;
    const Color red = HVUtils::RedColor();
    for (const char* version : {"6.1", "7.0", "12.4"}) {
        SCOPED_TRACE(version);
        platform::Device::current().setSystemVersion(version);
        // The controller is rebuilt under each version, so its looks are set up while that version
        // is reported.
        ViewController::setRootViewController(*window, nullptr);
        tabs = HVTabBarController_iphone::create();
        ViewController::setRootViewController(*window, tabs);
        advance(1);

        // Home: the dark see-through bar with white titles and the selection mark.
        EXPECT_TRUE(tabs->tabBarLook().translucent);
        EXPECT_EQ(tabs->tabBarLook().barStyle, 1);
        EXPECT_EQ(tabs->tabBarLook().backgroundImageName, "");
        EXPECT_EQ(tabs->tabBarLook().selectionIndicatorImageName, "nav_selected.png");
        auto shop = tabs->viewControllers()[1]->tabBarItem().titleTextAttributesForState(
            platform::ControlState::Normal);
        ASSERT_TRUE(shop.color);
        EXPECT_EQ(*shop.color, platform::Color::whiteColor());

        // Elsewhere: the white bar with red titles.
        tapTab(3);
        EXPECT_FALSE(tabs->tabBarLook().translucent);
        EXPECT_EQ(tabs->tabBarLook().backgroundImageName, "nav_bg_ios7.png");
        shop = tabs->viewControllers()[1]->tabBarItem().titleTextAttributesForState(
            platform::ControlState::Normal);
        ASSERT_TRUE(shop.color);
        EXPECT_EQ(*shop.color, platform::Color(red.r, red.g, red.b, red.a));
    }
}

// The snapshot is the size of the 320 by 568 screen; the blur view carries tag 20, takes the tab
// bar's size and is added to the tab bar.
TEST_F(TabBarControllerTest, SnapshotsCoverTheTabViewAndTheBar) {
    auto image = tabs->makeImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), platform::Size(kWidth, 568));

    auto blur = tabs->prepareBlurImageView();
    ASSERT_TRUE(blur && blur->image());
    EXPECT_EQ(blur->image()->size(), tabs->tabBar()->bounds().size);
    EXPECT_EQ(blur->tag(), 20);
    EXPECT_EQ(blur->superview(), tabs->tabBar().get());
}

} // namespace
