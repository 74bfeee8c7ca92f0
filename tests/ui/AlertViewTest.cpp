#include "UiTestSupport.h"

#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/OverlayTransition.h"

#include <gmock/gmock.h>

using namespace platform;
using ::testing::ElementsAre;

namespace {

class Answers : public AlertViewDelegate {
public:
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
    EXPECT_FALSE(AlertView::pressButtonWithTitle("Sign out"));
}

TEST_F(AlertViewTest, AlertsQueueAndComeUpInTurn) {
    auto answers = std::make_shared<Answers>();
    auto first = AlertView::create("One", "", answers, "OK");
    auto second = AlertView::create("Two", "", answers, std::nullopt, {"A", "B", "C"});
    first->setTag(1);
    second->setTag(2);
    first->show();
    second->show();
    EXPECT_EQ(AlertView::visibleAlert(), first);
    EXPECT_EQ(second->superview(), nullptr);
    AlertView::pressButtonWithTitle("OK");
    EXPECT_EQ(AlertView::visibleAlert(), second);
    // Three buttons are stacked; the tap goes through the view tree.
    window->layoutIfNeeded();
    auto c = second->buttonAtIndex(2);
    window->tap(c->convertPointToView(c->bounds().center(), nullptr));
    EXPECT_THAT(answers->clicked, ElementsAre(std::make_pair(1, 0), std::make_pair(2, 2)));
    EXPECT_EQ(AlertView::queuedCount(), 0u);
}

TEST_F(AlertViewTest, ComesUpAndLeavesWithAShortFadeAndScaleOnTheClock) {
    const std::size_t before = window->subviews().size();
    auto alert = AlertView::create("Offline", "Some functionality will be affected.", {}, "OK");
    alert->show();
    auto box = alert->buttonAtIndex(0)->superview();
    ASSERT_TRUE(box);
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
    const Rect rest = panel->frame();
    EXPECT_GT(panel->presentationFrame().y(), rest.y());
    advance(OverlayTransition::kSheetDuration);
    EXPECT_EQ(panel->presentationFrame(), rest);
    EXPECT_TRUE(ActionSheet::pressButtonWithTitle("Cancel"));
    EXPECT_EQ(sheet->superview(), nullptr);
    advance(OverlayTransition::kSheetDuration / 2);
    EXPECT_GT(panel->presentationFrame().y(), rest.y());
    advance(OverlayTransition::kSheetDuration);
    EXPECT_EQ(panel->window(), nullptr);
    // Shown again, it has its panel back.
    sheet->showInView(window.get());
    advance(OverlayTransition::kSheetDuration);
    EXPECT_EQ(panel->superview(), sheet.get());
    EXPECT_EQ(panel->presentationFrame(), rest);
    EXPECT_TRUE(ActionSheet::pressButtonWithTitle("Take"));
}

} // namespace
