/*
 * Checks the debug options screen against a real HVAppDelegate installed as the shared
 * application's delegate. The screen reads the delegate's bad-web-services mode, null-data mode
 * and modifier share when it opens, and writes them back through its switches, its slider and its
 * removal from the host view. Each test opens fresh screens in the shelltest window, and TearDown
 * resets the shared application.
 */
#include "SettingsTestSupport.h"
#include "shell/ShellTestSupport.h"

#include "shell/HVAppDelegate.h"
#include "shell/HVDebugViewController.h"

#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

class DebugViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        delegate = HVAppDelegate::create();
        platform::Application::shared().setDelegate(delegate);
    }
    void TearDown() override { platform::Application::shared().reset(); }

    std::shared_ptr<HVDebugViewController> open() {
        auto screen = HVDebugViewController::create();
        screen->showInView(*shell.window);
        return screen;
    }
    // Setting the value and then sending ValueChanged runs the screen's slider action as a drag
    // would.
    static void slide(HVDebugViewController& screen, double value) {
        screen.badwebservicesSlider()->setValue(value);
        screen.badwebservicesSlider()->sendActionsForControlEvents(platform::ControlEvents::ValueChanged);
    }
    // The switch's state is toggled first, and its action then sees the new state.
    static void flip(const std::shared_ptr<platform::Switch>& control) {
        control->setOn(!control->isOn());
        control->sendActionsForControlEvents(platform::ControlEvents::ValueChanged);
    }

    shelltest::ShellWindow shell;
    std::shared_ptr<HVAppDelegate> delegate;
};

TEST_F(DebugViewControllerTest, TheModifierLabelShowsTheWholePercentCutTowardsZero) {
    struct Case {
        float value;
        const char* text;
    };
    // Values are cut towards zero (37.8 gives 37, 99.99 gives 99). Negative values and NaN show 0,
    // and a huge value shows the int maximum.
    for (const Case& c :
         {Case{37.8f, "Curr. 37%"}, Case{0, "Curr. 0%"}, Case{99.99f, "Curr. 99%"}, Case{100, "Curr. 100%"},
          Case{-0.5f, "Curr. 0%"}, Case{std::numeric_limits<float>::quiet_NaN(), "Curr. 0%"},
          Case{1e20f, "Curr. 2147483647%"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(HVDebugViewController::modifierText(c.value), c.text);
    }
}

TEST_F(DebugViewControllerTest, TheScreenOpensWithTheDelegatesModes) {
    auto fresh = open();
    EXPECT_EQ(fresh->navigationItem().title(), "DEBUG OPTIONS");
    EXPECT_FALSE(fresh->badWebservicesSwitch()->isOn());
    EXPECT_FALSE(fresh->nullDataSwitch()->isOn());
    // A stored share of 0 leaves the slider where the screen put it.
    EXPECT_EQ(fresh->badwebservicesSlider()->value(), HVDebugViewController::kSliderMinimum);
    EXPECT_EQ(fresh->currWebServiceModifierLbl()->text(), "Curr. 0%");

    delegate->setDebugBadWebservicesEnabled(true);
    delegate->setDebugNullDataEnabled(true);
    delegate->setDebugBadWebserviceModifier(37.8f);
    auto reopened = open();
    EXPECT_TRUE(reopened->badWebservicesSwitch()->isOn());
    EXPECT_TRUE(reopened->nullDataSwitch()->isOn());
    // The slider holds a double, so the value is compared as a float against the stored share.
    EXPECT_FLOAT_EQ(static_cast<float>(reopened->badwebservicesSlider()->value()), 37.8f);
    EXPECT_EQ(reopened->currWebServiceModifierLbl()->text(), "Curr. 37%");
    settingstest::keepPicture(*shell.window, "debug-options");
}

TEST_F(DebugViewControllerTest, TheSliderIsStoredOnlyWhileBadWebServicesAreOn) {
    auto screen = open();
    // Off: the label follows the slider, the stored share does not.
    slide(*screen, 42.4);
    EXPECT_EQ(screen->currWebServiceModifierLbl()->text(), "Curr. 42%");
    EXPECT_EQ(delegate->debugBadWebserviceModifier(), 0);
    screen->removeFromHostView();
    EXPECT_EQ(delegate->debugBadWebserviceModifier(), 0) << "leaving with the switch off stores nothing";

    screen = open();
    slide(*screen, 42.4);
    // Turning bad web services on stores the slider's current value at once, here 42.4.
    flip(screen->badWebservicesSwitch());
    EXPECT_TRUE(delegate->debugBadWebservicesEnabled());
    EXPECT_FLOAT_EQ(delegate->debugBadWebserviceModifier(), 42.4f);
    // On: a later move is stored when the screen is left.
    slide(*screen, 60);
    EXPECT_FLOAT_EQ(delegate->debugBadWebserviceModifier(), 42.4f);
    screen->removeFromHostView();
    EXPECT_FLOAT_EQ(delegate->debugBadWebserviceModifier(), 60);

    screen = open();
    flip(screen->nullDataSwitch());
    EXPECT_TRUE(delegate->debugNullDataEnabled());
    flip(screen->nullDataSwitch());
    EXPECT_FALSE(delegate->debugNullDataEnabled());
    // Another control sends nothing the screen stores.
    platform::Switch stranger;
    // A switch that is not one of the screen's changes nothing: bad web services stays on from
    // earlier in this test.
    screen->switchToggled(stranger);
    EXPECT_TRUE(delegate->debugBadWebservicesEnabled());
}

} // namespace
