/*
 * Exercises the alert and action-sheet overlays: button indexes reported to a delegate or handler
 * together with the alert's tag, alerts shown one at a time from a queue, fade, scale and slide
 * transitions run on the clock by advance, and overlays that stay on top of views added to the
 * window later. Alerts use the Answers recorder, and the fixture's TearDown dismisses every alert
 * so none carries over into the next test.
 */
#include "UiTestSupport.h"

#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/OverlayTransition.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <gmock/gmock.h>

#include <functional>

using namespace platform;
using ::testing::ElementsAre;

namespace {

class Answers : public AlertViewDelegate {
public:
    // Records each click as a pair of the alert's tag and the button index, in the order clicks
    // arrive.
    void alertViewClickedButtonAtIndex(AlertView& alert, int index) override {
        clicked.emplace_back(alert.tag(), index);
    }
    std::vector<std::pair<int, int>> clicked;
};

class AlertViewTest : public uitest::UiTest {
protected:
    void TearDown() override {
        AlertView::dismissAll();
        uitest::UiTest::TearDown();
    }
};

TEST_F(AlertViewTest, PressedButtonTellsDelegateItsIndexAndTheTag) {
    auto answers = std::make_shared<Answers>();
    auto alert =
        AlertView::create("Sign out?", "You will need to sign in again.", answers, "Cancel", {"Sign out"});
    alert->setTag(7);
    alert->show();
    ASSERT_EQ(alert->superview(), window.get());
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_TRUE(AlertView::pressButtonWithTitle("Sign out"));
    EXPECT_THAT(answers->clicked, ElementsAre(std::make_pair(7, 1)));
    EXPECT_EQ(alert->superview(), nullptr);
    // Once answered, the alert has left the tree, so a second press finds no button and returns
    // false.
    EXPECT_FALSE(AlertView::pressButtonWithTitle("Sign out"));
}

TEST_F(AlertViewTest, AlertsQueueAndComeUpInTurn) {
    auto answers = std::make_shared<Answers>();
    auto first = AlertView::create("One", "", answers, "OK");
    // With no cancel title, the three titles take indexes 0 to 2, so "C" is index 2.
    auto second = AlertView::create("Two", "", answers, std::nullopt, {"A", "B", "C"});
    first->setTag(1);
    second->setTag(2);
    first->show();
    // The second alert is shown while the first is visible, so it is queued rather than added to
    // the view tree.
    second->show();
    EXPECT_EQ(AlertView::visibleAlert(), first);
    EXPECT_EQ(second->superview(), nullptr);
    AlertView::pressButtonWithTitle("OK");
    EXPECT_EQ(AlertView::visibleAlert(), second);
    // Three buttons are stacked; the tap goes through the view tree.
    window->layoutIfNeeded();
    auto c = second->buttonAtIndex(2);
    // The tap is given in window coordinates: the button's center is converted with a null target
    // view, and the window's hit-testing must then reach the button.
    window->tap(c->convertPointToView(c->bounds().center(), nullptr));
    EXPECT_THAT(answers->clicked, ElementsAre(std::make_pair(1, 0), std::make_pair(2, 2)));
    EXPECT_EQ(AlertView::queuedCount(), 0u);
}

TEST_F(AlertViewTest, ComesUpAndLeavesWithAShortFadeAndScaleOnTheClock) {
    // The window's subview count is taken first, so the test can see that one view is added on
    // leaving and later removed.
    const std::size_t before = window->subviews().size();
    auto alert = AlertView::create("Offline", "Some functionality will be affected.", {}, "OK");
    alert->show();
    auto box = alert->buttonAtIndex(0)->superview();
    ASSERT_TRUE(box);
    // At show time the alert is fully transparent and its box is scaled above 1. Half a duration
    // later it is partly faded in, and after a full duration it rests at alpha 1 with an identity
    // transform.
    EXPECT_EQ(alert->presentationAlpha(), 0);
    EXPECT_GT(box->presentationTransform().a, 1) << "it grows into place";
    advance(OverlayTransition::kAlertDuration / 2);
    EXPECT_GT(alert->presentationAlpha(), 0);
    EXPECT_LT(alert->presentationAlpha(), 1);
    advance(OverlayTransition::kAlertDuration);
    EXPECT_EQ(alert->presentationAlpha(), 1);
    EXPECT_EQ(box->presentationTransform(), AffineTransform());

    // Leaving: out of the tree at once (nothing more to tap), while a stand-in fades on the clock.
    EXPECT_TRUE(AlertView::pressButtonWithTitle("OK"));
    EXPECT_EQ(alert->superview(), nullptr);
    // The pressed alert leaves the tree at once, and one view that ignores touches takes its place
    // in the window. That view fades and is removed once the duration has passed.
    ASSERT_EQ(window->subviews().size(), before + 1);
    auto standIn = window->subviews().back();
    EXPECT_FALSE(standIn->isUserInteractionEnabled());
    advance(OverlayTransition::kAlertDuration / 2);
    EXPECT_LT(standIn->presentationAlpha(), 1);
    advance(OverlayTransition::kAlertDuration);
    EXPECT_EQ(window->subviews().size(), before);
}

TEST_F(AlertViewTest, AnActionSheetRisesAndSinks) {
    auto sheet = std::make_shared<ActionSheet>("Photo", std::weak_ptr<ActionSheetDelegate>(), "Cancel",
                                               std::nullopt, std::vector<std::string>{"Take", "Choose"});
    sheet->showInView(window.get());
    auto panel = sheet->buttonAtIndex(0)->superview();
    // The panel's resting frame is saved. It starts lower and rises into place in kSheetDuration,
    // then sinks again after Cancel.
    const Rect rest = panel->frame();
    EXPECT_GT(panel->presentationFrame().y(), rest.y());
    advance(OverlayTransition::kSheetDuration);
    EXPECT_EQ(panel->presentationFrame(), rest);
    EXPECT_TRUE(ActionSheet::pressButtonWithTitle("Cancel"));
    EXPECT_EQ(sheet->superview(), nullptr);
    advance(OverlayTransition::kSheetDuration / 2);
    EXPECT_GT(panel->presentationFrame().y(), rest.y());
    advance(OverlayTransition::kSheetDuration);
    // After the sink, the panel is out of any window. Showing the sheet again re-attaches that
    // same panel object to the sheet at the same resting frame.
    EXPECT_EQ(panel->window(), nullptr);
    // Shown again, it has its panel back.
    sheet->showInView(window.get());
    advance(OverlayTransition::kSheetDuration);
    EXPECT_EQ(panel->superview(), sheet.get());
    EXPECT_EQ(panel->presentationFrame(), rest);
    EXPECT_TRUE(ActionSheet::pressButtonWithTitle("Take"));
}

// On the phone alerts and sheets come in a window of their own, above the application's: a cover the
// program lays over its window later (a coach mark, say, that listens for a tap anywhere on the window)
// lies under them, and a tap on their button answers them and nothing else.
TEST_F(AlertViewTest, AlertsAndSheetsStayAboveWhatTheWindowGetsLaterAndKeepTheirTaps) {
    struct Shown {
        std::shared_ptr<View> overlay;
        std::shared_ptr<Button> button;
    };
    // Each case shows one overlay and returns it together with the button to tap; buttonIndex is
    // the index the handler must report.
    struct Case {
        const char* name;
        std::function<Shown(std::vector<int>& answers)> show;
        int buttonIndex;
    };
    const Case cases[] = {
        {"alert",
         [](std::vector<int>& answers) {
             // CANCEL takes index 0, so the tapped button at index 1 is OK.
             auto alert = AlertView::create("Signed out", "Sign in again.", {}, "CANCEL", {"OK"});
             alert->setHandler([&answers](AlertView&, int index) { answers.push_back(index); });
             alert->show();
             return Shown{alert, alert->buttonAtIndex(1)};
         },
         1},
        {"sheet",
         [this](std::vector<int>& answers) {
             auto sheet =
                 std::make_shared<ActionSheet>("Photo", std::weak_ptr<ActionSheetDelegate>(), "Cancel",
                                               std::nullopt, std::vector<std::string>{"Take"});
             sheet->setHandler([&answers](ActionSheet&, int index) { answers.push_back(index); });
             sheet->showInView(window.get());
             return Shown{sheet, sheet->buttonAtIndex(0)};
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> answers;
        int windowTaps = 0;
        // A tap recognizer on the window counts any tap the window itself receives.
        auto windowTap =
            std::make_shared<TapGestureRecognizer>([&windowTaps](GestureRecognizer&) { ++windowTaps; });
        window->addGestureRecognizer(windowTap);
        const auto shown = c.show(answers);
        ASSERT_TRUE(shown.button);
        // A second passes so the overlay's entrance transition is over before the covers arrive.
        advance(1);

        // Covers come later: added, inserted at the top, and added then brought to the front.
        std::vector<std::shared_ptr<View>> covers;
        for (int i = 0; i < 3; ++i)
            covers.push_back(std::make_shared<View>(window->bounds()));
        // The three covers reach the top in three ways: addSubview, insertSubview at an index
        // equal to the subview count, and bringSubviewToFront.
        window->addSubview(covers[0]);
        window->insertSubview(covers[1], window->subviews().size());
        window->addSubview(covers[2]);
        window->bringSubviewToFront(covers[0].get());
        EXPECT_EQ(window->subviews().back().get(), shown.overlay.get()) << "the covers lie under it";
        EXPECT_EQ(window->layer().sublayers().back().get(), &shown.overlay->layer()) << "and are drawn so";

        window->layoutIfNeeded();
        // The tap lands at the button's center in window coordinates. Only the overlay's handler
        // may answer, with the window's recognizer counting nothing.
        window->tap(shown.button->convertPointToView(shown.button->bounds().center(), nullptr));
        EXPECT_THAT(answers, ElementsAre(c.buttonIndex));
        EXPECT_EQ(windowTaps, 0) << "the window's own recognizer saw nothing";

        // The recognizer and the covers are removed, and the clock advances, so the next case
        // starts from a bare window.
        window->removeGestureRecognizer(windowTap.get());
        for (const auto& cover : covers)
            cover->removeFromSuperview();
        advance(1);
    }
}

} // namespace
