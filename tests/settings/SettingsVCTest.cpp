/*
 * Drives the settings screen the way a person would. Each test builds the screen from the
 * storyboard, pushes it on the shell's navigation controller with show, taps its switches and
 * buttons through the window, then checks the standard user defaults, the push client, the icon
 * badge and the touch log. A table-driven test runs all its cases on one fixture, so each pass
 * sets the client and the stored flags first and then shows a fresh screen, which reads them as it
 * appears. The change-settings cell is tested on its own, dequeued from a bare table that has its
 * nib registered.
 */
#include "SettingsTestSupport.h"

#include "shell/HVAboutVC_iphone.h"
#include "shell/HVChangeSettingsCell.h"
#include "shell/HVSettingsVC_iphone.h"
#include "shell/HVSettingsVC_iphoneNib.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVControl.h"

#include "platform/ui/Button.h"
#include "platform/ui/LayerAnimation.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Adds three helpers to the screen fixture: build the settings screen, reach its nib view, and
// reach the standard defaults that the screen reads and writes.
class SettingsVCTest : public settingstest::ScreenFixture {
protected:
    // Builds the screen from the "Classes" storyboard by identifier rather than through create(),
    // so the tests see it the way the app loads it, and then pushes it with show.
    std::shared_ptr<HVSettingsVC_iphone> showSettings() {
        // The identifier is expected to give an HVSettingsVC_iphone. The static cast does no check
        // of its own.
        return show(std::static_pointer_cast<HVSettingsVC_iphone>(
            platform::Storyboard::named("Classes").instantiateViewControllerWithIdentifier(
                "HVSettingsVC_iphone")));
    }
    // The screen's view is its nib object, and the reset and messages buttons are reached through
    // it. The dynamic cast gives null if the view is of another class. view() is called through a
    // const_cast because it is not offered on a const screen.
    std::shared_ptr<HVSettingsVC_iphoneNib> nibOf(const HVSettingsVC_iphone& screen) {
        return std::dynamic_pointer_cast<HVSettingsVC_iphoneNib>(
            const_cast<HVSettingsVC_iphone&>(screen).view());
    }
    // This is the standard store, not the in-memory defaults that SetUp gives the push client. The
    // settings keys must be read from here.
    platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }
};

// Shows that the switch follows the push client, not the stored flag, and that the stored flag is
// rewritten to match. For example, with the client on and "NotificationsActive" stored as NO, the
// switch shows on and the key reads YES once the screen is up.
TEST_F(SettingsVCTest, EachAppearanceReadsThePushClientAndTheStoredFlags) {
    struct Case {
        const char* name;
        bool clientEnabled;
        bool storedActive; // "NotificationsActive" before the screen opens
        bool showTutorials;
    };
    for (const Case& c : {Case{"push disabled in the client wins over a stored YES", false, true, true},
                          Case{"push enabled in the client wins over a stored NO", true, false, false},
                          Case{"both on", true, true, true}}) {
        SCOPED_TRACE(c.name);
        // Set before showSettings, because every case on this fixture expects the new screen to
        // pick the values up when it appears.
        pushClient->setUserPushNotificationsEnabled(c.clientEnabled);
        defaults().setBool(c.storedActive, HVSettingsVC_iphone::kNotificationsActiveKey);
        defaults().setBool(c.showTutorials, HVSettingsVC_iphone::kShowTutorialsKey);
        auto settings = showSettings();
        EXPECT_EQ(settings->navigationItem().title(), "SETTINGS");
        ASSERT_NE(settings->pushNotificationsSwitch(), nullptr);
        EXPECT_EQ(settings->pushNotificationsSwitch()->isOn(), c.clientEnabled);
        // The stored key now equals the client's state, whatever was stored before, as in the
        // second case, where false becomes true.
        EXPECT_EQ(defaults().boolForKey(HVSettingsVC_iphone::kNotificationsActiveKey), c.clientEnabled);
        EXPECT_EQ(settings->tutorialsSwitch()->isOn(), c.showTutorials);
    }
}

// Shows that one tap on the push switch flips the switch, the stored key and the client together.
// The badge, set to 7 beforehand, drops to 0 only when the switch is turned off. Turning it on
// leaves the badge at 7.
TEST_F(SettingsVCTest, ThePushSwitchStoresItsStateTellsTheClientAndOnlyOffClearsTheBadge) {
    struct Case {
        bool switchedOn;
        int badgeAfter;
        const char* breadcrumb;
    };
    for (const Case& c :
         {Case{false, 0, "-[HVSettingsVC_iphone onNotificationsUpdated:] turning notifications OFF   "},
          Case{true, 7, "-[HVSettingsVC_iphone onNotificationsUpdated:] turning notifications ON   "}}) {
        SCOPED_TRACE(c.switchedOn ? "on" : "off");
        // The client starts at the opposite state, so a single tap lands on c.switchedOn.
        pushClient->setUserPushNotificationsEnabled(!c.switchedOn);
        // Setting the badge before every case lets the "on" case prove that the badge is left
        // alone.
        platform::Application::shared().setApplicationIconBadgeNumber(7);
        auto settings = showSettings();
        tap(settings->pushNotificationsSwitch());
        EXPECT_EQ(settings->pushNotificationsSwitch()->isOn(), c.switchedOn);
        EXPECT_EQ(defaults().boolForKey(HVSettingsVC_iphone::kNotificationsActiveKey), c.switchedOn);
        EXPECT_EQ(pushClient->userPushNotificationsEnabled(), c.switchedOn);
        EXPECT_EQ(platform::Application::shared().applicationIconBadgeNumber(), c.badgeAfter);
        // The breadcrumb ends in three spaces. HasSubstr matches the text exactly, including those
        // spaces.
        EXPECT_THAT(TouchEventManager::touchLog(), HasSubstr(c.breadcrumb));
    }
}

// Two taps trace the stored key from true to false and back to true. Only the OFF breadcrumb is
// checked.
TEST_F(SettingsVCTest, TheTutorialsSwitchOnlyStoresItsState) {
    defaults().setBool(true, HVSettingsVC_iphone::kShowTutorialsKey);
    auto settings = showSettings();
    tap(settings->tutorialsSwitch());
    EXPECT_FALSE(defaults().boolForKey(HVSettingsVC_iphone::kShowTutorialsKey));
    EXPECT_THAT(TouchEventManager::touchLog(),
                HasSubstr("-[HVSettingsVC_iphone onTutorialsUpdated:] turning tutorials OFF   "));
    tap(settings->tutorialsSwitch());
    EXPECT_TRUE(defaults().boolForKey(HVSettingsVC_iphone::kShowTutorialsKey));
}

// Shows that the reset writes each listed key, calls the coach-mark hook once, turns the tutorials
// switch on and shows a toast.
TEST_F(SettingsVCTest, TheResetWritesItsKeyTableForgetsTheCoachMarksTurnsTutorialsOnAndSaysSo) {
    // Every flag starts at the opposite of what the reset writes.
    const std::map<std::string, bool> expected = {
        {"ShowTutorials", true},
        {"HideTradeCenterTutorial", false},
        {"HideTradeCenterCondition", false},
        {"Hide_Special_Promo", true},
        {"ProfileCheckin", false},
        {"ProfileConsole", false},
        {"ProfileHomestore", false},
        {"ProfileMsgs", false},
    };
    // Every key starts at the opposite of its expected value, so each check afterwards proves that
    // the reset wrote that key.
    for (const auto& [key, value] : expected)
        defaults().setBool(!value, key);
    int coachMarkResets = 0;
    // A counting hook stands in for the coach-mark overlay. The fixture restores the default hooks
    // in SetUp and TearDown.
    HVShellHooks::shared().resetTutorials = [&] { ++coachMarkResets; };

    auto settings = showSettings();
    // ShowTutorials was stored as false just above, so the switch starts off and the reset has to
    // turn it on.
    ASSERT_FALSE(settings->tutorialsSwitch()->isOn());
    tap(nibOf(*settings)->resetButton());

    for (const auto& [key, value] : expected)
        EXPECT_EQ(defaults().boolForKey(key), value) << key;
    EXPECT_EQ(coachMarkResets, 1);
    EXPECT_TRUE(settings->tutorialsSwitch()->isOn());
    // The toast is found as a label anywhere in the window, not only inside the screen's own view.
    EXPECT_NE(shelltest::findLabel(*shell->window, "Tutorials have been reset."), nullptr);
    settingstest::keepPicture(*shell->window, "settings-reset-toast");
    EXPECT_THAT(TouchEventManager::touchLog(), HasSubstr("-[HVSettingsVC_iphone onResetTutorials:]"));

    // Without a coach-mark overlay the flags are still reset.
    HVShellHooks::shared().resetTutorials = nullptr;
    // With the hook cleared, a single key flipped back is enough to show that the reset still
    // writes the table.
    defaults().setBool(false, "Hide_Special_Promo");
    tap(nibOf(*settings)->resetButton());
    EXPECT_TRUE(defaults().boolForKey("Hide_Special_Promo"));
}

// A 480-point screen uses the screen's own short-screen constant for both switches. A 568-point
// screen keeps the nib's constant.
TEST_F(SettingsVCTest, OnTheShortScreenBothSwitchesSitFurtherFromTheEdge) {
    struct Case {
        double screenHeight;
        double trailing;
    };
    for (const Case& c : {Case{480, HVSettingsVC_iphone::kShortScreenSwitchTrailing},
                          Case{568, HVSettingsVC_iphoneNib::kSwitchTrailing}}) {
        SCOPED_TRACE(c.screenHeight);
        // The height is set before the screen is shown, so the new screen is laid out at that
        // height.
        useScreenHeight(c.screenHeight);
        auto settings = showSettings();
        EXPECT_EQ(settings->pushNotificationSwitchTrailingConstraint()->constant(), c.trailing);
        EXPECT_EQ(settings->tutorialSwitchTrailingConstraint()->constant(), c.trailing);
        const auto row = settings->pushNotificationsSwitch()->superview();
        // Checks the laid-out result as well as the constraint: the row's width minus the switch's
        // right edge must equal the trailing constant.
        EXPECT_DOUBLE_EQ(row->bounds().width() - settings->pushNotificationsSwitch()->frame().maxX(),
                         c.trailing);
        settingstest::keepPicture(*shell->window, "settings-" + std::to_string(int(c.screenHeight)));
        // Every row and button stays on the screen.
        EXPECT_LE(nibOf(*settings)->resetButton()->frame().maxY(), settings->view()->bounds().height());
    }
}

// The messages row pushes the message settings screen, and a second request while that screen is
// on top adds nothing.
TEST_F(SettingsVCTest, TheMessageSettingsRowPushesTheMessageSettingsScreenOnce) {
    auto settings = showSettings();
    const auto row = nibOf(*settings)->messagesButton();
    tap(row);
    ASSERT_EQ(nav->viewControllers().size(), 3u);
    EXPECT_EQ(nav->topViewController()->className(), "HVMessageFilterSettingsVC_iphone");
    EXPECT_THAT(TouchEventManager::touchLog(), HasSubstr("-[HVSettingsVC_iphone onMessagesAction:]"));
    // A second press while it is shown adds nothing.
    settings->onMessagesAction();
    advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 3u);
}

// Runs the same check for the settings screen and the about screen, each made with create().
TEST_F(SettingsVCTest, SettingsAndAboutCloseWithTheFadePop) {
    const std::vector<std::function<std::shared_ptr<platform::ViewController>()>> screens = {
        [] { return HVSettingsVC_iphone::create(); }, [] { return HVAboutVC_iphone::create(); }};
    for (const auto& make : screens) {
        auto screen = make();
        SCOPED_TRACE(screen->className());
        show(screen);
        nav->handleNavBarBack();
        EXPECT_EQ(nav->viewControllers().size(), 1u);
        EXPECT_NE(screen->navigationController(), nav);
        // The pop is expected to add a fade transition to the navigation view's layer, under the
        // shared fade-pop key.
        auto fade = std::dynamic_pointer_cast<platform::TransitionAnimation>(
            nav->view()->layer().animationForKey(HVUtilsUI::kFadePopAnimationKey));
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->type(), platform::TransitionAnimation::Type::Fade);
        // Lets the fade run out before the next pass builds a new navigation controller.
        advance(1);
    }
}

// MARK: The change-settings row

class Pressed : public HVChangeSettingsCellDelegate {
public:
    // Counts the presses that reach the delegate.
    void onChangeSettingsPressed() override { ++presses; }
    int presses = 0;
};

// Shows that the cell forwards presses only while a delegate is alive, and that it does not keep
// the delegate alive itself.
TEST_F(SettingsVCTest, TheChangeSettingsRowHandsPressesToItsDelegateWhileItHasOne) {
    // The row as the message filter panel gets it: from its nib, under its reuse identifier.
    auto table = std::make_shared<platform::TableView>(platform::Rect(0, 0, 320, 400));
    // The nib is registered under the cell's reuse identifier, so dequeueing builds the cell from
    // that nib.
    table->registerCellNib(HVChangeSettingsCell::kNibName, HVChangeSettingsCell::kReuseIdentifier);
    auto cell = std::dynamic_pointer_cast<HVChangeSettingsCell>(table->dequeueReusableCellWithIdentifier(
        HVChangeSettingsCell::kReuseIdentifier, platform::IndexPath(0, 0)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), "ChangeSettingsCell");
    // Fires TouchUpInside on the button directly, without a window or a tap.
    auto press = [&] {
        cell->changeSettingsButton()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    };

    // With no delegate set, the press must neither fail nor be counted anywhere.
    press(); // no delegate: nothing happens
    auto delegate = std::make_shared<Pressed>();
    cell->setDelegate(delegate);
    press();
    press();
    EXPECT_EQ(delegate->presses, 2);
    // The only strong owner is dropped here, so the check on delegate() below shows that the cell
    // held the delegate weakly.
    delegate.reset(); // the delegate is gone: ignored again
    press();
    EXPECT_EQ(cell->delegate(), nullptr);
}

} // namespace
