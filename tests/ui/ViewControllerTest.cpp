/*
 * Exercises the view-controller layer by having each screen append its lifecycle callbacks as
 * strings to one shared log, so a test can assert the exact order of load, appear, disappear,
 * segue-prepare and memory-warning events. Screen builds those entries from its name, and
 * ControllerTest creates screens against its own log. shownNav installs a navigation controller as
 * the window's root and then clears the log, so only the action under test is recorded. Animated
 * transitions are moved forward with advance. TearDown detaches the root and resets the shared
 * scene registry, so no shown controllers or registered scenes carry into the next test.
 */
#include "UiTestSupport.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;
using ::testing::ElementsAre;

namespace {

using Log = std::vector<std::string>;

// Holds the log by reference rather than owning it, so every entry lands in the fixture's log.
// Each entry is written as "<name>.<event>", which lets the expected sequences name the screen and
// the callback in one string.
class Screen : public ViewController {
public:
    Screen(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}
    void viewDidLoad() override { m_log.push_back(m_name + ".load"); }
    void viewWillAppear(bool) override { m_log.push_back(m_name + ".willAppear"); }
    void viewDidAppear(bool) override { m_log.push_back(m_name + ".didAppear"); }
    void viewWillDisappear(bool) override { m_log.push_back(m_name + ".willDisappear"); }
    void viewDidDisappear(bool) override { m_log.push_back(m_name + ".didDisappear"); }
    // Also records whether the destination's view was already loaded when prepare ran. The segue
    // test relies on this to check that preparation comes before the destination loads.
    void prepareForSegue(Segue& segue, const void*) override {
        m_log.push_back(m_name + ".prepare:" + segue.identifier() +
                        (segue.destinationViewController()->isViewLoaded() ? ":loaded" : ":unloaded"));
    }
    void didReceiveMemoryWarning() override { m_log.push_back(m_name + ".memory"); }

private:
    std::string m_name;
    Log& m_log;
};

class ControllerTest : public uitest::UiTest {
protected:
    // Clears the window's root before resetting the registry and running the base teardown, so the
    // next test starts with an empty window and no registered scenes.
    void TearDown() override {
        ViewController::setRootViewController(*window, nullptr);
        SceneRegistry::shared().reset();
        uitest::UiTest::TearDown();
    }
    std::shared_ptr<Screen> make(const std::string& name) { return std::make_shared<Screen>(name, log); }
    // The log is cleared after the root is set, so the root's own load and appear entries never
    // show up in a test's expected sequence.
    std::shared_ptr<NavigationController> shownNav(std::shared_ptr<ViewController> root) {
        auto nav = NavigationController::create(std::move(root));
        ViewController::setRootViewController(*window, nav);
        log.clear();
        return nav;
    }
    Log log;
};

// The view is built lazily on the first view() call. The second call finds it loaded, so "a.load"
// is logged exactly once.
TEST_F(ControllerTest, ViewLoadsOnFirstAccessOnly) {
    auto a = make("a");
    EXPECT_FALSE(a->isViewLoaded());
    a->view();
    a->view();
    EXPECT_THAT(log, ElementsAre("a.load"));
}

// The same order is expected with and without animation. advance(1) runs past the end of the
// transition, so the completion has fired by the time the log is checked. The pushed screen is
// loaded only after the old one reports willDisappear.
TEST_F(ControllerTest, PushAndPopRunTheCycleInOrderThenTheCompletion) {
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated);
        auto a = make("a");
        auto nav = shownNav(a);
        auto b = make("b");
        nav->pushViewController(b, animated, [&] { log.push_back("pushed"); });
        advance(1);
        EXPECT_THAT(log, ElementsAre("a.willDisappear", "b.load", "b.willAppear", "a.didDisappear",
                                     "b.didAppear", "pushed"));
        EXPECT_EQ(b->navigationController(), nav);
        log.clear();
        // Pop returns the controller it removed, and after the transition that controller no
        // longer reports a navigation controller.
        EXPECT_EQ(nav->popViewControllerAnimated(animated), b);
        advance(1);
        EXPECT_THAT(log, ElementsAre("b.willDisappear", "a.willAppear", "b.didDisappear", "a.didAppear"));
        EXPECT_EQ(b->navigationController(), nullptr);
        EXPECT_EQ(nav->viewControllers().size(), 1u);
    }
}

// The three screens are pushed without animation and then popped together with animation. Only the
// top one is on screen, yet each popped screen must report willDisappear exactly once, so the test
// counts entries instead of checking their order.
TEST_F(ControllerTest, PopToRootDisappearsEachPoppedScreenOnce) {
    auto nav = shownNav(make("root"));
    for (const char* name : {"b", "c", "d"})
        nav->pushViewController(make(name), false);
    const auto popped = nav->popToRootViewControllerAnimated(true);
    advance(1);
    ASSERT_EQ(popped.size(), 3u);
    for (const char* name : {"b", "c", "d"})
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string(name) + ".willDisappear"), 1) << name;
    EXPECT_EQ(std::count(log.begin(), log.end(), "root.willAppear"), 1);
    for (auto& c : popped)
        EXPECT_EQ(c->navigationController(), nullptr);
    EXPECT_EQ(nav->topViewController(), nav->viewControllers().front());
}

// The back button takes its title from the screen underneath ("Home"). Hiding the back button
// through the navigation item leaves no back button when the screen is pushed again.
TEST_F(ControllerTest, NavigationBarShowsTopItemAndBackButtonPops) {
    auto root = make("root");
    root->setTitle("Home");
    auto nav = shownNav(root);
    EXPECT_EQ(nav->navigationBar()->backButton(), nullptr);
    auto b = make("b");
    b->setTitle("Detail");
    nav->pushViewController(b, false);
    window->layoutIfNeeded();
    auto back = nav->navigationBar()->backButton();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->currentTitle(), "Home");
    // Converting to nullptr gives window coordinates, which is what tap expects. Tapping the
    // centre of the back button pops b.
    window->tap(back->convertPointToView(back->bounds().center(), nullptr));
    advance(1);
    EXPECT_EQ(nav->topViewController(), root);
    b->navigationItem().setHidesBackButton(true);
    nav->pushViewController(b, false);
    EXPECT_EQ(nav->navigationBar()->backButton(), nullptr);
}

// The screen presents from inside a navigation controller, yet the presentation is recorded on the
// container: m's presenter is nav, not a. The presenter's own screen reruns willAppear and
// didAppear when m is dismissed.
TEST_F(ControllerTest, ModalPresentAndDismissRerunPresenterAppearance) {
    auto a = make("a");
    auto nav = shownNav(a);
    auto m = make("m");
    a->presentViewController(m, true, [&] { log.push_back("presented"); });
    advance(1);
    EXPECT_THAT(log, ElementsAre("a.willDisappear", "m.load", "m.willAppear", "a.didDisappear", "m.didAppear",
                                 "presented"));
    EXPECT_EQ(m->presentingViewController(), nav.get());
    EXPECT_EQ(nav->visibleViewController(), m);
    log.clear();
    m->dismissViewController(true, [&] { log.push_back("dismissed"); });
    advance(1);
    EXPECT_THAT(log,
                ElementsAre("m.willDisappear", "a.willAppear", "m.didDisappear", "a.didAppear", "dismissed"));
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    // After the dismissal the modal's view has been taken out of the hierarchy.
    EXPECT_EQ(m->view()->superview(), nullptr);
}

// A screen presented while the one before it is still sliding away (a tap in the last moment of a
// dismissal, an alert's button) is presented by the screen under both, so it stays when the leaving one
// goes, and can be laid out and dismissed like any other.
TEST_F(ControllerTest, AScreenPresentedWhileTheLastOneLeavesStaysShownAfterItIsGone) {
    // Each pass puts a dismissal a third of the way through its transition and then presents a new
    // screen from the same presenter. The new screen is presented both at once and with animation.
    for (const bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "presented with an animation" : "presented at once");
        auto a = make("a");
        auto nav = shownNav(a);
        auto leaving = NavigationController::create(make("leaving"));
        a->presentViewController(leaving, true);
        advance(1);
        leaving->dismissViewController(true);
        // Only part of the transition has run, so the dismissal is still in progress when the next
        // presentation starts.
        advance(ViewController::kTransitionDuration / 3);

        auto next = make("next");
        std::weak_ptr<ViewController> weakNext = next;
        {
            auto arriving = NavigationController::create(next);
            a->presentViewController(arriving, animated);
        }
        std::weak_ptr<ViewController> weakLeaving = leaving;
        // With the test's strong references dropped, the later checks show that the leaving
        // controller is released and that next is kept alive only through its container.
        leaving.reset();
        next.reset();
        advance(1);
        // Every top-level view is marked for layout, so the layout pass also reaches views that
        // the leaving screen may have left behind.
        for (const auto& view : window->subviews())
            view->setNeedsLayout();
        window->layoutIfNeeded();

        EXPECT_TRUE(weakLeaving.expired()) << "the dismissed screen is let go";
        auto arriving = nav->presentedViewController();
        ASSERT_NE(arriving, nullptr);
        EXPECT_EQ(arriving->presentingViewController(), nav.get());
        EXPECT_EQ(nav->visibleViewController(), arriving);
        ASSERT_FALSE(weakNext.expired());
        EXPECT_TRUE(weakNext.lock()->isVisible());
        EXPECT_FALSE(a->isVisible());
        EXPECT_EQ(weakNext.lock()->view()->superview(), arriving->view().get());

        // Dismissing without animation finishes at once, so the checks follow without advancing
        // time.
        arriving->dismissViewController(false);
        EXPECT_EQ(nav->presentedViewController(), nullptr);
        EXPECT_EQ(arriving->view()->superview(), nullptr);
        EXPECT_TRUE(a->isVisible());
        // Clearing the root at the end of each pass keeps the second pass from starting with the
        // first pass's controllers still shown.
        ViewController::setRootViewController(*window, nullptr);
    }
}

// A container may go while its views are still in a window (kept there by hand, or left behind by a
// screen that went too early): laying the window out, tapping its bar and renaming a screen that
// outlived it must not reach the container any more.
TEST_F(ControllerTest, AContainerGoneWhileItsViewsStayInAWindowIsNoLongerCalledByThem) {
    struct Case {
        const char* name;
        // Builds the container around `kept` (the screen shown) and another screen, and returns it with
        // its bar and a control of the bar.
        std::function<std::shared_ptr<ViewController>(const std::shared_ptr<ViewController>& kept,
                                                      std::shared_ptr<View>& bar,
                                                      std::shared_ptr<Control>& control)>
            build;
    };
    // The builders capture the fixture by reference so they can use make and window. Each builder
    // adds the container's view straight to the window rather than making it the root, so nothing
    // but the local shared_ptr owns the container.
    const std::vector<Case> cases = {
        {"navigation",
         [&](const std::shared_ptr<ViewController>& kept, std::shared_ptr<View>& bar,
             std::shared_ptr<Control>& control) -> std::shared_ptr<ViewController> {
             auto nav = NavigationController::create(make("root"));
             window->addSubview(nav->view());
             nav->pushViewController(kept, false);
             window->layoutIfNeeded();
             bar = nav->navigationBar();
             // A back button exists only because kept was pushed above root.
             control = nav->navigationBar()->backButton();
             return nav;
         }},
        {"tab bar",
         [&](const std::shared_ptr<ViewController>& kept, std::shared_ptr<View>& bar,
             std::shared_ptr<Control>& control) -> std::shared_ptr<ViewController> {
             auto tabs = std::make_shared<TabBarController>();
             tabs->setViewControllers({kept, make("other")});
             window->addSubview(tabs->view());
             window->layoutIfNeeded();
             bar = tabs->tabBar();
             // Index 1 is the "other" tab, so tapping it would ask the container to switch away
             // from kept.
             control = tabs->tabBar()->buttonAtIndex(1);
             return tabs;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto kept = make("kept");
        kept->setTitle("Kept");
        std::shared_ptr<View> bar;
        std::shared_ptr<Control> control;
        auto container = c.build(kept, bar, control);
        ASSERT_NE(control, nullptr);
        auto view = container->view();
        std::weak_ptr<ViewController> weakContainer = container;
        // The container must expire as soon as this reference goes. That shows its views, bar and
        // child screens do not keep it alive.
        container.reset();
        ASSERT_TRUE(weakContainer.expired());

        // Layout, a tap on the bar's control, a title change and a badge change all run after the
        // container is gone. None of them may reach it; they only have to complete.
        view->setNeedsLayout();
        window->layoutIfNeeded();
        window->tap(control->convertPointToView(control->bounds().center(), nullptr));
        advance(1);
        kept->setTitle("Renamed");
        kept->tabBarItem().setBadgeValue("2");
        window->layoutIfNeeded();
        EXPECT_EQ(kept->parentViewController(), nullptr);
        EXPECT_EQ(view->window(), window.get()) << "the views stay where they were put";
        EXPECT_EQ(bar->superview(), view.get());
        // The view is taken out so the next case starts with the window empty of this case's
        // views.
        view->removeFromSuperview();
    }
}

// Refuses selection of exactly the controller stored in blocked, compared by address. When blocked
// is null every controller is allowed. It counts each selection reported as done.
class ShouldSelect : public TabBarControllerDelegate {
public:
    bool tabBarControllerShouldSelectViewController(TabBarController& tabs, ViewController& c) override {
        return &c != blocked;
    }
    void tabBarControllerDidSelectViewController(TabBarController&, ViewController&) override { ++selected; }
    ViewController* blocked = nullptr;
    int selected = 0;
};

// The tab switch runs the full appearance cycle without any advance, so it happens synchronously
// on the tap.
TEST_F(ControllerTest, TabSwitchRunsCycleAndAsksDelegateForUserTaps) {
    auto tabs = std::make_shared<TabBarController>();
    auto a = make("a");
    auto b = make("b");
    auto c = make("c");
    a->tabBarItem().setTitle("A");
    tabs->setViewControllers({a, b, c});
    ViewController::setRootViewController(*window, tabs);
    EXPECT_TRUE(a->isVisible());
    log.clear();
    auto delegate = std::make_shared<ShouldSelect>();
    delegate->blocked = c.get();
    tabs->setDelegate(delegate);
    window->layoutIfNeeded();
    auto button = tabs->tabBar()->buttonAtIndex(1);
    window->tap(button->convertPointToView(button->bounds().center(), nullptr));
    EXPECT_THAT(log,
                ElementsAre("a.willDisappear", "b.load", "b.willAppear", "a.didDisappear", "b.didAppear"));
    EXPECT_EQ(tabs->selectedViewController(), b);
    EXPECT_EQ(delegate->selected, 1);
    // Selecting the blocked tab through userSelectedIndex asks the delegate, which refuses, so the
    // selection stays at index 1.
    tabs->userSelectedIndex(2);
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    // Setting the badge on b's tab item shows up in the bar at b's index.
    b->tabBarItem().setBadgeValue("3");
    ASSERT_NE(tabs->tabBar()->badgeAtIndex(1), nullptr);
    EXPECT_EQ(b->tabBarController(), tabs);
}

// Pushing a screen that asks to hide the bottom bar hides the tab bar, and popping it shows the
// bar again, both without animation.
TEST_F(ControllerTest, PushedScreenHidesBottomBar) {
    auto tabs = std::make_shared<TabBarController>();
    auto nav = NavigationController::create(make("root"));
    tabs->setViewControllers({nav});
    ViewController::setRootViewController(*window, tabs);
    auto detail = make("detail");
    detail->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(detail, false);
    EXPECT_TRUE(tabs->isTabBarHidden());
    nav->popViewControllerAnimated(false);
    EXPECT_FALSE(tabs->isTabBarHidden());
}

// The tab bar's own hidden flag and the controller's tab-bar-hidden state are expected to agree
// after each layout, whichever one was changed last.
TEST_F(ControllerTest, TheBarsOwnHiddenFlagHoldsThroughLayoutsAndTheBarReturnsUnderAHidingScreen) {
    auto tabs = std::make_shared<TabBarController>();
    auto nav = NavigationController::create(make("root"));
    tabs->setViewControllers({nav});
    ViewController::setRootViewController(*window, tabs);
    const auto& bar = tabs->tabBar();
    auto relayout = [&] {
        tabs->view()->setNeedsLayout();
        tabs->view()->layoutIfNeeded();
    };

    // Hidden through the controller, shown again by the bar's own flag: a later layout keeps it.
    tabs->setTabBarHidden(true);
    bar->setHidden(false);
    relayout();
    EXPECT_FALSE(bar->isHidden());
    EXPECT_FALSE(tabs->isTabBarHidden());
    // When the bar is shown, the content screen ends exactly where the bar begins.
    EXPECT_DOUBLE_EQ(nav->view()->frame().maxY(), bar->frame().y()) << "the screen stops above the bar";

    // Hidden by its own flag: the screen takes the bar's room.
    bar->setHidden(true);
    relayout();
    EXPECT_TRUE(tabs->isTabBarHidden());
    // With the bar hidden, the content fills the tab controller's whole height.
    EXPECT_DOUBLE_EQ(nav->view()->frame().height(), tabs->view()->bounds().height());
    bar->setHidden(false);

    // A screen pushed to hide the bottom bar that also hides the whole bar: back under it, the bar is there.
    auto detail = make("detail");
    detail->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(detail, false);
    // The whole bar is hidden while the bar-hiding screen is on top. Popping back to root must
    // still bring the bar back.
    tabs->setTabBarHidden(true);
    nav->popViewControllerAnimated(false);
    relayout();
    EXPECT_FALSE(tabs->isTabBarHidden());
    EXPECT_FALSE(bar->isHidden());
}

TEST_F(ControllerTest, SeguePreparesBeforeDestinationLoadsAndMissingOneIsDetected) {
    auto& registry = SceneRegistry::shared();
    // Registered with true, list is the scene that instantiateInitialViewController returns below.
    // detail is registered without it.
    registry.registerScene(
        "Main", "list", [&] { return make("list"); }, true);
    registry.registerScene("Main", "detail", [&] { return make("detail"); });
    registry.registerSegue("Main", "list", "showDetail", {"detail", SegueKind::Push, nullptr, ""});
    auto list = Storyboard::named("Main").instantiateInitialViewController();
    ASSERT_NE(list, nullptr);
    auto nav = shownNav(list);
    EXPECT_TRUE(list->canPerformSegueWithIdentifier("showDetail"));
    EXPECT_FALSE(list->canPerformSegueWithIdentifier("nowhere"));
    // An unknown identifier is reported by canPerformSegueWithIdentifier and throws SegueNotFound
    // when performed.
    EXPECT_THROW(list->performSegueWithIdentifier("nowhere"), SegueNotFound);
    list->performSegueWithIdentifier("showDetail");
    advance(1);
    ASSERT_GE(log.size(), 2u);
    // shownNav cleared list's own load entry, so the first entry is the prepare call, and the
    // destination's view is still unloaded at that point.
    EXPECT_EQ(log[0], "list.prepare:showDetail:unloaded");
    EXPECT_NE(std::find(log.begin(), log.end(), "detail.load"), log.end());
    EXPECT_EQ(nav->topViewController()->sceneIdentifier(), "detail");
    // Asking the registry for an unregistered scene returns null rather than throwing.
    EXPECT_EQ(registry.instantiate("Main", "missing"), nullptr);
}

// The controller is built with the nib name "Cell". Loading its view runs the registered loader,
// which fills the outlet through a dynamic_cast and returns the root that becomes the controller's
// view.
TEST_F(ControllerTest, NibFillsOutletsAndMemoryWarningReachesLiveControllers) {
    struct Owned : ViewController {
        using ViewController::ViewController;
        std::shared_ptr<View> outlet;
    };
    SceneRegistry::shared().registerNib("Cell", [](ViewController* owner) {
        auto root = std::make_shared<View>();
        auto child = std::make_shared<View>();
        root->addSubview(child);
        if (auto* o = dynamic_cast<Owned*>(owner))
            o->outlet = child;
        return root;
    });
    auto owned = std::make_shared<Owned>("Cell");
    owned->view();
    ASSERT_NE(owned->outlet, nullptr);
    EXPECT_EQ(owned->outlet->superview(), owned->view().get());
    auto a = make("a");
    // Only "a.memory" is expected: owned is not a Screen and logs nothing. a receives the warning
    // although its view was never loaded and it is not in the window.
    ViewController::simulateMemoryWarning();
    EXPECT_THAT(log, ElementsAre("a.memory"));
}

} // namespace

namespace {

// Logs the delegate's will-show and did-show calls by the shown controller's title, in the same
// log the screens write to.
class ShowLog : public NavigationControllerDelegate {
public:
    explicit ShowLog(Log& log) : m_log(log) {}
    void navigationControllerWillShowViewController(NavigationController&, ViewController& c, bool) override {
        m_log.push_back("willShow:" + c.title());
    }
    void navigationControllerDidShowViewController(NavigationController&, ViewController& c, bool) override {
        m_log.push_back("didShow:" + c.title());
    }

private:
    Log& m_log;
};

// The delegate's will-show comes before the old screen's willDisappear, and its did-show comes
// after the new screen's didAppear.
TEST_F(ControllerTest, NavigationDelegateBracketsTheTransition) {
    auto root = make("root");
    root->setTitle("root");
    auto nav = shownNav(root);
    auto delegate = std::make_shared<ShowLog>(log);
    nav->setDelegate(delegate);
    auto b = make("b");
    b->setTitle("b");
    nav->pushViewController(b, true);
    advance(1);
    EXPECT_THAT(log, ElementsAre("willShow:b", "root.willDisappear", "b.load", "b.willAppear",
                                 "root.didDisappear", "b.didAppear", "didShow:b"));
}

// A custom bar-button view and a title view from the navigation item are both installed as
// subviews of the navigation bar itself.
TEST_F(ControllerTest, NavigationBarCustomItemsAndHiding) {
    auto root = make("root");
    auto nav = shownNav(root);
    auto custom = std::make_shared<View>(Rect(0, 0, 30, 30));
    root->navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(custom));
    auto titleView = std::make_shared<View>(Rect(0, 0, 100, 30));
    root->navigationItem().setTitleView(titleView);
    window->layoutIfNeeded();
    EXPECT_EQ(custom->superview(), nav->navigationBar().get());
    EXPECT_EQ(titleView->superview(), nav->navigationBar().get());
    EXPECT_EQ(custom->frame().maxX(), 312);
    EXPECT_EQ(root->view()->frame().y(), 64);
    // Hiding the navigation bar moves the content up to y = 0 without animation.
    nav->setNavigationBarHidden(true);
    EXPECT_EQ(root->view()->frame().y(), 0);
    // The bar is a plain view screens may move.
    nav->setNavigationBarHidden(false);
    // After the bar is shown again, a frame set directly on it is kept.
    nav->navigationBar()->setFrame(Rect(0, 0, 320, 44));
    EXPECT_EQ(nav->navigationBar()->frame().y(), 0);
}

// A child added with the add, addSubview, didMove sequence follows its parent's appearance. Each
// will-phase runs parent then child, before each did-phase does the same.
TEST_F(ControllerTest, ChildrenFollowTheirParentsAppearanceAndShowInViewRunsTheCycle) {
    auto parent = make("parent");
    auto child = make("child");
    parent->addChildViewController(child);
    parent->view()->addSubview(child->view());
    child->didMoveToParentViewController(parent.get());
    auto overlay = make("overlay");
    log.clear();
    parent->showInView(*window);
    EXPECT_THAT(log,
                ElementsAre("parent.willAppear", "child.willAppear", "parent.didAppear", "child.didAppear"));
    log.clear();
    // showInView loads the overlay's view on first use. The second call on a view already shown
    // logs nothing, and removeFromHostView runs the disappear pair.
    overlay->showInView(*window);
    overlay->showInView(*window); // already shown: nothing again
    overlay->removeFromHostView();
    EXPECT_THAT(log, ElementsAre("overlay.load", "overlay.willAppear", "overlay.didAppear",
                                 "overlay.willDisappear", "overlay.didDisappear"));
    parent->removeFromHostView();
}

} // namespace

namespace {

class LightScreen : public ViewController {
public:
    StatusBarStyle preferredStatusBarStyle() const override { return StatusBarStyle::LightContent; }
};

// The status bar style follows the preferred style of whichever screen is on top. It changes on
// push and reverts on pop without any advance.
TEST_F(ControllerTest, StatusBarFollowsTheScreenOnTop) {
    auto nav = shownNav(make("root"));
    EXPECT_EQ(StatusBar::shared().style(), StatusBarStyle::Default);
    nav->pushViewController(std::make_shared<LightScreen>(), false);
    EXPECT_EQ(StatusBar::shared().style(), StatusBarStyle::LightContent);
    nav->popViewControllerAnimated(false);
    EXPECT_EQ(StatusBar::shared().style(), StatusBarStyle::Default);
}

} // namespace
