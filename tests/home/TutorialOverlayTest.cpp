// The coach-mark overlay: shown once per coach mark over the whole window, closed by a tap anywhere
// (which stores what was seen), held back for customers it does not concern and while tutorials are
// off, and shown again after a reset.
#include "HomeTestSupport.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <gtest/gtest.h>

namespace {

using namespace hometest;

class TutorialOverlayTest : public HomeFixture {
protected:
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }
    static std::shared_ptr<HVTutorialVC_iphone> overlay() { return HVTutorialVC_iphone::sharedOverlay(); }

    // The coach mark over the window, or null when the overlay is not there.
    std::shared_ptr<platform::View> shownMark() const {
        auto tutorial = overlay();
        if (!tutorial || !tutorial->isViewLoaded() ||
            tutorial->view()->superview() != delegate->window().get())
            return nullptr;
        for (const auto& mark : {tutorial->homeTutorialView(), tutorial->dashboardTutorialView(),
                                 tutorial->rewardsTutorialView(), tutorial->gameLibraryTutorialView()})
            if (!mark->isHidden())
                return mark;
        return nullptr;
    }

    // The home screen goes and comes back (its appearance is a trigger).
    void returnToHome() {
        tab(0)->platform::NavigationController::pushViewController(
            std::make_shared<shelltest::StandIn>("Other"), false);
        settle();
        tab(0)->popToRootViewControllerAnimated(false);
        settle();
    }

    static platform::Json storedState() {
        return defaults().dictionaryForKey(HVTutorialVC_iphone::kStateKey).value_or(platform::Json());
    }
    static platform::Json state(bool home, bool dashboard, bool rewards, bool library) {
        return {{HVTutorialVC_iphone::kSeenHome, home},
                {HVTutorialVC_iphone::kSeenDashboard, dashboard},
                {HVTutorialVC_iphone::kSeenRewards, rewards},
                {HVTutorialVC_iphone::kSeenGameLibrary, library}};
    }
    static bool sameState(const platform::Json& a, const platform::Json& b) {
        for (const char* key : {HVTutorialVC_iphone::kSeenHome, HVTutorialVC_iphone::kSeenDashboard,
                                HVTutorialVC_iphone::kSeenRewards, HVTutorialVC_iphone::kSeenGameLibrary})
            if (a.value(key, false) != b.value(key, false))
                return false;
        return true;
    }
};

TEST_F(TutorialOverlayTest, TheFirstRunShowsTheHomeMarkUntilATapAnywhereClosesIt) {
    defaults().removeObjectForKey(HVTutorialVC_iphone::kStateKey);
    launch();
    settle();
    ASSERT_TRUE(overlay());
    EXPECT_EQ(shownMark(), overlay()->homeTutorialView());
    const auto& top = delegate->window()->subviews().back();
    EXPECT_EQ(top->tag(), HVTutorialVC_iphone::kOverlayTag) << "laid over everything";
    EXPECT_EQ(top->alpha(), 1.0);
    EXPECT_EQ(platform::StatusBar::shared().style(), platform::StatusBarStyle::LightContent);
    EXPECT_FALSE(defaults().hasKey(HVTutorialVC_iphone::kStateKey)) << "nothing is stored before a close";

    // A tap on the banner's button under the overlay closes the overlay and nothing else.
    auto button = home()->callToActionButton();
    window().tap(
        button->convertPointToView({button->bounds().width() / 2, button->bounds().height() / 2}, nullptr));
    settle(0.6);
    EXPECT_FALSE(shownMark());
    EXPECT_EQ(overlay()->view()->superview(), nullptr);
    EXPECT_EQ(tab(0)->viewControllers().size(), 1u);
    EXPECT_TRUE(bannerEvents().empty());
    EXPECT_TRUE(sameState(storedState(), state(true, false, false, false))) << storedState().dump();

    // Seen: the home screen's next appearances show nothing, and taps reach the screen again.
    returnToHome();
    EXPECT_FALSE(shownMark());
    for (const auto& recognizer : delegate->window()->gestureRecognizers())
        EXPECT_NE(recognizer, overlay()->tapGestureRecognizer()) << "the closed overlay no longer listens";
}

TEST_F(TutorialOverlayTest, TheDashboardAndCardMarksAreOnlyForTheCustomersTheyConcern) {
    launch();
    struct Case {
        const char* name;
        int userType;
        void (*display)();
        bool shown;
    };
    const Case cases[] = {
        {"guest, dashboard", User::kGuest, &HVTutorialVC_iphone::displayDashboardTutorial, false},
        {"signed in, dashboard", User::kSignedIn, &HVTutorialVC_iphone::displayDashboardTutorial, true},
        {"member, dashboard", User::kPro, &HVTutorialVC_iphone::displayDashboardTutorial, true},
        {"guest, card", User::kGuest, &HVTutorialVC_iphone::displayRewardsCardTutorial, false},
        {"signed in without a card, card", User::kSignedIn, &HVTutorialVC_iphone::displayRewardsCardTutorial,
         false},
        {"basic member, card", User::kBasic, &HVTutorialVC_iphone::displayRewardsCardTutorial, true},
        {"pro member, card", User::kPro, &HVTutorialVC_iphone::displayRewardsCardTutorial, true},
        {"guest, game library", User::kGuest, &HVTutorialVC_iphone::displayGameLibraryTutorial, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HVTutorialVC_iphone::forgetSharedStateForTesting();
        markTutorialsSeen(false);
        HVTutorialVC_iphone::updateTutorialStateForApp();
        ServiceFacade::sharedInstance()->user()->setUserType(c.userType);
        c.display();
        settle();
        EXPECT_EQ(static_cast<bool>(shownMark()), c.shown);
    }

    // The tab bar reaches the dashboard's mark through the shell's hook.
    ServiceFacade::sharedInstance()->user()->setUserType(User::kSignedIn);
    HVTutorialVC_iphone::forgetSharedStateForTesting();
    markTutorialsSeen(false);
    HVShellHooks::shared().updateTutorialStateForApp();
    HVShellHooks::shared().displayDashboardTutorial();
    EXPECT_EQ(shownMark(), overlay()->dashboardTutorialView());
}

TEST_F(TutorialOverlayTest, WithTutorialsOffNothingShowsAndTheStateStaysUntilTheyAreOnAgain) {
    defaults().removeObjectForKey(HVTutorialVC_iphone::kStateKey);
    defaults().setBool(true, "SettingSetup");
    defaults().setBool(false, HVTutorialVC_iphone::kShowTutorialsKey);
    launch();
    settle();
    EXPECT_FALSE(shownMark());
    HVTutorialVC_iphone::displayGameLibraryTutorial();
    EXPECT_FALSE(shownMark());
    EXPECT_FALSE(defaults().hasKey(HVTutorialVC_iphone::kStateKey));

    defaults().setBool(true, HVTutorialVC_iphone::kShowTutorialsKey);
    returnToHome();
    EXPECT_EQ(shownMark(), overlay()->homeTutorialView());
}

TEST_F(TutorialOverlayTest, AResetShowsEveryMarkAgainAlsoWhenNoneWasMadeAtLaunch) {
    launch(); // every mark was seen before: no overlay in this process
    settle();
    EXPECT_FALSE(overlay());
    returnToHome();
    EXPECT_FALSE(shownMark());

    HVShellHooks::shared().resetTutorials(); // what the settings' reset calls
    EXPECT_TRUE(sameState(storedState(), state(false, false, false, false)));
    ASSERT_TRUE(overlay());
    returnToHome();
    EXPECT_EQ(shownMark(), overlay()->homeTutorialView());
    overlay()->onCloseAction();
    settle(0.6);
    EXPECT_TRUE(sameState(storedState(), state(true, false, false, false)));
    HVTutorialVC_iphone::displayGameLibraryTutorial();
    settle();
    EXPECT_EQ(shownMark(), overlay()->gameLibraryTutorialView());
}

TEST_F(TutorialOverlayTest, ClosingOverAViewThatIsNoCoachMarkChangesNoStateButRemovesTheOverlay) {
    markTutorialsSeen(false);
    launch();
    settle();
    ASSERT_TRUE(overlay());
    overlay()->onCloseAction(); // the home mark
    settle(0.6);
    auto stranger = std::make_shared<platform::View>();
    overlay()->showTutorialView(stranger);
    settle();
    EXPECT_EQ(overlay()->view()->superview(), delegate->window().get());
    const auto before = storedState();
    overlay()->onCloseAction();
    settle(0.6);
    EXPECT_EQ(overlay()->view()->superview(), nullptr);
    EXPECT_TRUE(sameState(storedState(), before));
}

// A refused token signs the customer out and asks them to sign in again over the home screen, whose
// coach mark is up already (the home tab was on screen) or comes up after the alert (the home tab comes
// back with it). The alert lies over the coach mark either way and the first tap on "OK" answers it;
// the sign-in screen it opens takes its taps too, and the coach mark waits under it until it goes.
class ReauthorisationOverTheTutorialTest : public TutorialOverlayTest,
                                           public ::testing::WithParamInterface<bool> {
protected:
    static bool homeWasOnScreen() { return GetParam(); }

    void tapAt(const platform::View& view) {
        window().tap(view.convertPointToView(view.bounds().center(), nullptr));
        settle();
    }
};

TEST_P(ReauthorisationOverTheTutorialTest, TheAlertAndSignInTakeTheirTapsAndTheCoachMarkComesAfter) {
    launch();
    ASSERT_TRUE(signIn(*ServiceFacade::sharedInstance()));
    HVShellHooks::shared().resetTutorials(); // the home mark is unseen again
    if (homeWasOnScreen()) {
        returnToHome();
        ASSERT_EQ(shownMark(), overlay()->homeTutorialView());
    } else {
        tabBar()->setSelectedIndex(3);
        settle();
        ASSERT_FALSE(shownMark());
    }

    HVUtilsUI::resetAppState(); // what a refused token does
    settle();
    auto alert = platform::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    ASSERT_EQ(alert->tag(), HVUtilsUI::kReauthorizeAlertTag);
    EXPECT_EQ(shownMark(), overlay()->homeTutorialView()) << "the coach mark waits under the alert";
    EXPECT_EQ(window().subviews().back().get(), alert.get()) << "the alert lies over everything";

    tapAt(*alert->buttonAtIndex(alert->firstOtherButtonIndex())); // "OK"
    EXPECT_FALSE(platform::AlertView::visibleAlert());
    auto signInScreen = tabBar()->presentedViewController();
    ASSERT_TRUE(signInScreen);
    EXPECT_EQ(signInScreen->className(), "SignInViewController");

    // A control of the sign-in screen answers the first tap.
    int presses = 0;
    auto control = platform::Button::buttonWithType(platform::ButtonType::System);
    control->setFrame({20, 200, 280, 44});
    control->addTarget(
        this, [&presses](platform::Control&) { ++presses; }, platform::ControlEvents::TouchUpInside);
    signInScreen->view()->addSubview(control);
    tapAt(*control);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(storedState().value(HVTutorialVC_iphone::kSeenHome, false))
        << "the coach mark was not closed";

    // The customer goes on as a guest: the coach mark is there, and a tap closes it.
    tabBar()->dismissViewController(false);
    settle();
    EXPECT_EQ(shownMark(), overlay()->homeTutorialView());
    tapAt(window());
    settle(0.6);
    EXPECT_FALSE(shownMark());
    EXPECT_TRUE(storedState().value(HVTutorialVC_iphone::kSeenHome, false));
}

INSTANTIATE_TEST_SUITE_P(HomeOnScreenOrNot, ReauthorisationOverTheTutorialTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "CoachMarkFirst" : "AlertFirst";
                         });

} // namespace
