/*
 * Tests the shell's UI helpers against a test window: which storyboard each name resolves to, how
 * the root tab bar controller is found on the first window, how toasts appear, animate and leave,
 * and what resetting the app state does to a signed-in customer. Work the helpers post to the main
 * queue runs only when advance is called, so each test calls advance(0) before looking for results
 * and then larger steps to move the animation clock. ResetAppStateTest builds a tab bar with
 * screens pushed on tabs 1 and 3 and tab 3 selected, so a reset shows as popped stacks, a
 * selection of 0 and an alert the delegate answers.
 */
#include "ShellTestSupport.h"
#include "facade/FacadeTestSupport.h"

#include "core/util/HVUtils.h"
#include "shell/HVShellScenes.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>
#include <vector>

using namespace platform;
using shelltest::advance;

namespace {

// The toast boxes on the window: views that hold a label with the message.
std::vector<std::shared_ptr<View>> toastsShowing(Window& window, const std::string& text) {
    std::vector<std::shared_ptr<View>> found;
    // Only the window's direct subviews are candidates; each one is kept when findLabel finds the
    // text in it, so two toasts with the same message give two entries.
    for (const auto& subview : window.subviews())
        if (shelltest::findLabel(*subview, text))
            found.push_back(subview);
    return found;
}

class UtilsUITest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so every test starts with its own window,
    // resources and overlay folder.
    shelltest::ShellWindow shell;
};

TEST_F(UtilsUITest, TheMainStoryboardIsNamedByTheBundle) {
    struct Case {
        const char* info; // null: the project's own Info.json
        const char* expected;
    };
    // The three cases are the project's file, a file without UIMainStoryboardFile (which still
    // gives Main~iphone, so that name is the fallback), and a file naming another storyboard; each
    // later case overwrites the file the one before wrote.
    for (const Case& c : {Case{nullptr, "Main~iphone"}, Case{R"({"CFBundleVersion":"1"})", "Main~iphone"},
                          Case{R"({"UIMainStoryboardFile":"Other~iphone"})", "Other~iphone"}}) {
        SCOPED_TRACE(c.info ? c.info : "project");
        if (c.info) {
            // The temporary stream is flushed and closed at the end of this statement, so the file
            // is complete before the bundle reads it.
            std::ofstream(shell.overlay() / "Info.json") << c.info;
            // A fresh bundle reads Info.json again.
            Bundle::configure(shell.resources(), shell.overlay());
        }
        EXPECT_EQ(HVUtilsUI::getMainStoryboard().name(), c.expected);
    }
    // After the loop the overlay still names Other~iphone, yet these storyboards keep their fixed
    // names.
    EXPECT_EQ(HVUtilsUI::getPopUpStoryboard().name(), "Popup~iphone");
    EXPECT_EQ(HVUtilsUI::getTradeCenterStoryboard().name(), "TradeCenter~iphone");
    EXPECT_EQ(HVUtilsUI::getStoreLocatorStoryboard().name(), "StoreLocator~iphone");
    EXPECT_EQ(HVUtilsUI::getShopStoryboard().name(), "Shop~iphone");
}

TEST_F(UtilsUITest, TheRootTabBarIsTheFirstWindowsRootWhenItIsOne) {
    // A second registered window shows that only the first one added counts as the first window.
    auto second = std::make_shared<Window>();
    Application::shared().addWindow(second.get());
    EXPECT_EQ(HVUtilsUI::getFirstWindow(), shell.window.get());
    EXPECT_EQ(HVUtilsUI::getRootTabBarController(), nullptr);

    ViewController::setRootViewController(*shell.window, std::make_shared<ViewController>());
    EXPECT_EQ(HVUtilsUI::getRootTabBarController(), nullptr);

    auto tabBar = HVTabBarController_iphone::create();
    // A tab bar that is root of the second window is not found: only the first window's root is
    // examined.
    ViewController::setRootViewController(*second, tabBar);
    EXPECT_EQ(HVUtilsUI::getRootTabBarController(), nullptr);
    ViewController::setRootViewController(*shell.window, tabBar);
    EXPECT_EQ(HVUtilsUI::getRootTabBarController(), tabBar);

    ViewController::setRootViewController(*second, nullptr);
    // Once the application holds no windows, both lookups give null.
    Application::shared().reset();
    EXPECT_EQ(HVUtilsUI::getFirstWindow(), nullptr);
    EXPECT_EQ(HVUtilsUI::getRootTabBarController(), nullptr);
}

TEST_F(UtilsUITest, AToastFadesInNearTheBottomOfTheFirstWindowAndGoesAfterTwoSeconds) {
    HVUtilsUI::displayToast("Added to cart");
    // Always through the main queue, even from the main thread.
    EXPECT_TRUE(toastsShowing(*shell.window, "Added to cart").empty());
    // A zero step runs the queued work without moving the animation clock.
    advance(0);
    auto toasts = toastsShowing(*shell.window, "Added to cart");
    ASSERT_EQ(toasts.size(), 1u);
    auto toast = toasts.front();
    auto label = shelltest::findLabel(*toast, "Added to cart");
    EXPECT_EQ(toast->backgroundColor(), HVUtilsUI::uiColor(HVUtils::DarkGrayColor()));
    EXPECT_EQ(label->font().pointSize(), 18);
    // The label is inset 5 points on each side and fills the toast's 50-point height.
    EXPECT_EQ(label->frame(), Rect(5, 0, toast->frame().width() - 10, 50));
    EXPECT_GT(label->frame().width(), 20);
    // The toast is centred on a 320-point-wide window and its top sits 100 points above the bottom
    // of a 568-point-tall one, at y 468.
    EXPECT_DOUBLE_EQ(toast->frame().midX(), 160);
    EXPECT_DOUBLE_EQ(toast->frame().y(), 568 - 100);
    EXPECT_DOUBLE_EQ(toast->frame().height(), 50);

    // Traced by the steps: alpha 0 at t=0, 1 at t=1.0, 0 again at t=1.9 while still attached, and
    // detached by t=2.1.
    EXPECT_DOUBLE_EQ(toast->presentationAlpha(), 0);
    advance(1.0);
    EXPECT_DOUBLE_EQ(toast->presentationAlpha(), 1);
    advance(0.9);
    EXPECT_DOUBLE_EQ(toast->presentationAlpha(), 0);
    EXPECT_EQ(toast->superview(), shell.window.get());
    advance(0.2);
    EXPECT_EQ(toast->superview(), nullptr);
}

TEST_F(UtilsUITest, ToastsDoNotQueueAndALongMessageStaysOnTheWindow) {
    // Two hundred wide glyphs are far wider than the window, so the frame has to be limited to
    // stay within 0 to 320.
    const std::string longText(200, 'W');
    HVUtilsUI::displayToast("First");
    HVUtilsUI::displayToast(longText);
    advance(0);
    ASSERT_EQ(toastsShowing(*shell.window, "First").size(), 1u);
    auto longToasts = toastsShowing(*shell.window, longText);
    ASSERT_EQ(longToasts.size(), 1u);
    const Rect frame = longToasts.front()->frame();
    EXPECT_GE(frame.minX(), 0);
    EXPECT_LE(frame.maxX(), 320);
    // Both are gone at the same time a single toast would be, so the second one did not wait
    // behind the first.
    advance(2.1);
    EXPECT_TRUE(toastsShowing(*shell.window, "First").empty());
    EXPECT_TRUE(toastsShowing(*shell.window, longText).empty());
}

TEST_F(UtilsUITest, ToastsMayBeAskedForFromAnyThread) {
    // The request is made on another thread and the toast appears only after the test thread runs
    // the main queue.
    std::thread worker([] { HVUtilsUI::displayGreenCheckMarkToast("Saved"); });
    worker.join();
    advance(0);
    EXPECT_EQ(toastsShowing(*shell.window, "Saved").size(), 1u);
    advance(2.1);
    EXPECT_TRUE(toastsShowing(*shell.window, "Saved").empty());
}

TEST_F(UtilsUITest, TheCheckMarkToastUnfoldsShowsTheMarkAndFoldsAway) {
    // Registers a plain green image under the check mark's name, so the toast has an image whose
    // size the layout can be checked against.
    shell.addImage(HVUtilsUI::kCheckMarkImageName, platform::Color::greenColor());
    auto mark = Image::imageNamed(HVUtilsUI::kCheckMarkImageName);
    ASSERT_NE(mark, nullptr);
    HVUtilsUI::displayGreenCheckMarkToast("Saved");
    advance(0);
    auto toasts = toastsShowing(*shell.window, "Saved");
    ASSERT_EQ(toasts.size(), 1u);
    auto toast = toasts.front();
    auto label = shelltest::findLabel(*toast, "Saved");
    EXPECT_EQ(label->font().pointSize(), 14);
    // Left margin of 10, the image's width, then a gap of 10 before the label.
    EXPECT_DOUBLE_EQ(label->frame().x(), 10 + mark->size().width + 10);
    EXPECT_DOUBLE_EQ(toast->bounds().width(), label->frame().maxX() + 10);
    EXPECT_DOUBLE_EQ(toast->center().x, 160);
    // Center and bounds are used, not the frame, because the toast is under a scale transform
    // during its animation.
    EXPECT_DOUBLE_EQ(toast->center().y - toast->bounds().height() / 2, 568 - 100);
    // Alpha stays 1 throughout; this toast animates by scaling instead of fading.
    EXPECT_DOUBLE_EQ(toast->alpha(), 1);
    bool showsMark = false;
    for (const auto& subview : toast->subviews())
        if (auto imageView = std::dynamic_pointer_cast<ImageView>(subview))
            showsMark = imageView->image() == mark;
    EXPECT_TRUE(showsMark);

    // Scale 0.01 at t=0, 1 at t=1.0, 0 at t=1.75, and the toast is detached by t=2.05.
    EXPECT_DOUBLE_EQ(toast->presentationTransform().a, 0.01);
    advance(1.0);
    EXPECT_DOUBLE_EQ(toast->presentationTransform().a, 1);
    advance(0.75);
    EXPECT_DOUBLE_EQ(toast->presentationTransform().a, 0);
    advance(0.3);
    EXPECT_EQ(toast->superview(), nullptr);
}

TEST_F(UtilsUITest, WithoutAWindowAToastIsDropped) {
    // The fixture's window still exists but is no longer registered, so even after three seconds
    // nothing is added to it.
    Application::shared().reset();
    HVUtilsUI::displayToast("Nobody sees this");
    advance(3);
    EXPECT_TRUE(toastsShowing(*shell.window, "Nobody sees this").empty());
}

// The application delegate that answers the re-authorisation alert.
class RecordingDelegate : public ApplicationDelegate, public AlertViewDelegate {
public:
    bool didFinishLaunchingWithOptions(const LaunchOptions&) override { return true; }
    // Records each dismissal as a (tag, button index) pair, in the order they arrive.
    void alertViewDidDismissWithButtonIndex(AlertView& alert, int buttonIndex) override {
        dismissed.emplace_back(alert.tag(), buttonIndex);
    }
    std::vector<std::pair<int, int>> dismissed;
};

class ResetAppStateTest : public facadetest::FacadeFixture {
protected:
    void SetUp() override {
        facadetest::FacadeFixture::SetUp();
        facade = startFacade();
        delegate = std::make_shared<RecordingDelegate>();
        Application::shared().setDelegate(delegate);
        registerShellScenes();

        tabBar = HVTabBarController_iphone::create();
        // Loading the view may fill the tabs; only when it leaves none are the five storyboards
        // instantiated here.
        tabBar->view();
        if (tabBar->viewControllers().empty()) {
            std::vector<std::shared_ptr<ViewController>> tabs;
            for (const char* storyboard : {"Home~iphone", "Shop~iphone", "TradeCenter~iphone",
                                           "StoreLocator~iphone", "RewardsHome~iphone"})
                tabs.push_back(Storyboard::named(storyboard).instantiateInitialViewController());
            tabBar->setViewControllers(tabs);
        }
        ViewController::setRootViewController(*shell->window, tabBar);
        // Screens pushed on two tabs, and a tab other than the first selected.
        for (std::size_t tab : {1u, 3u}) {
            navigationAt(tab)->pushViewController(std::make_shared<ViewController>(), false);
            // Each push is given a second to finish before the next.
            advance(1);
        }
        tabBar->setSelectedIndex(3);
    }
    void TearDown() override {
        // The window and its controllers are destroyed before the base fixture's own teardown;
        // holding the shell in an optional is what allows this order.
        shell.reset();
        facadetest::FacadeFixture::TearDown();
    }

    std::shared_ptr<NavigationController> navigationAt(std::size_t index) const {
        // at() throws for an index past the last tab, and the cast gives null when a tab is not a
        // navigation controller.
        return std::dynamic_pointer_cast<NavigationController>(tabBar->viewControllers().at(index));
    }

    std::optional<shelltest::ShellWindow> shell{std::in_place};
    std::shared_ptr<ServiceFacade> facade;
    std::shared_ptr<RecordingDelegate> delegate;
    std::shared_ptr<HVTabBarController_iphone> tabBar;
};

TEST_F(ResetAppStateTest, ASignedInCustomerIsSignedOutAskedToSignInAgainAndTheTabsGoBackToTheirRoots) {
    ASSERT_TRUE(signIn(*facade));
    // Tab 1 holds its root plus the screen pushed in SetUp.
    ASSERT_EQ(navigationAt(1)->viewControllers().size(), 2u);

    HVUtilsUI::resetAppState();
    EXPECT_TRUE(facade->user()->isSignedIn()); // not before the main queue runs it
    advance(0);

    EXPECT_FALSE(facade->user()->isSignedIn());
    auto alert = AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->tag(), 9020);
    EXPECT_EQ(alert->title(), "");
    EXPECT_EQ(alert->message(),
              "This app is no longer authorized to access your Vantorra account. Click OK to Sign In.");
    ASSERT_EQ(alert->numberOfButtons(), 2);
    EXPECT_EQ(alert->buttonTitleAtIndex(alert->cancelButtonIndex()), "CANCEL");
    EXPECT_EQ(alert->buttonTitleAtIndex(alert->firstOtherButtonIndex()), "OK");
    // Every tab is back to its root alone and the first tab is selected.
    for (std::size_t tab = 0; tab < tabBar->viewControllers().size(); ++tab)
        EXPECT_EQ(navigationAt(tab)->viewControllers().size(), 1u) << "tab " << tab;
    EXPECT_EQ(tabBar->selectedIndex(), 0u);

    // The application delegate hears the answer.
    ASSERT_TRUE(AlertView::pressButtonWithTitle("OK"));
    // A one-second step lets the dismissal finish before the delegate's record is checked.
    advance(1);
    ASSERT_EQ(delegate->dismissed.size(), 1u);
    EXPECT_EQ(delegate->dismissed.front(), std::make_pair(9020, alert->firstOtherButtonIndex()));

    // A second unauthorised answer finds a guest: no second alert.
    HVUtilsUI::resetAppState();
    advance(1);
    EXPECT_EQ(AlertView::visibleAlert(), nullptr);
    EXPECT_EQ(AlertView::queuedCount(), 0u);
}

TEST_F(ResetAppStateTest, NothingHappensForAGuest) {
    HVUtilsUI::resetAppState();
    advance(1);
    EXPECT_EQ(AlertView::visibleAlert(), nullptr);
    // Both pushed stacks and the selection of tab 3 are left as SetUp made them.
    EXPECT_EQ(navigationAt(1)->viewControllers().size(), 2u);
    EXPECT_EQ(navigationAt(3)->viewControllers().size(), 2u);
    EXPECT_EQ(tabBar->selectedIndex(), 3u);
}

} // namespace
