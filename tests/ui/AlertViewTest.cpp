#include "UiTestSupport.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"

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

} // namespace
