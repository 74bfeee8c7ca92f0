/*
 * Drives a refresh control inside a scroll view with simulated touches and checks when its
 * value-changed target fires. A short pull springs back with no call. A long pull past the trigger
 * calls the target once and holds the list open by the control's height. Ending the refresh glides
 * back to offset zero with no top inset left.
 */
#include "UiTestSupport.h"

#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class RefreshControlTest : public uitest::UiTest {};

TEST_F(RefreshControlTest, PullPastTheTriggerCallsTheTargetOnceAndHoldsOpen) {
    auto scroll = std::make_shared<ScrollView>(Rect(0, 0, 320, 400));
    scroll->setContentSize({320, 1000});
    window->addSubview(scroll);
    auto refresh = std::make_shared<RefreshControl>();
    int calls = 0;
    refresh->addTarget(
        this, [&](Control&) { ++calls; }, ControlEvents::ValueChanged);
    scroll->addSubview(refresh);
    ASSERT_EQ(scroll->refreshControl(), refresh.get());

    // A short pull does nothing.
    window->touchDown(1, {160, 100});
    // The finger moves 60 points here, so at half pace the content is pulled only about 30.
    for (int y = 110; y <= 160; y += 10) {
        advance(1.0 / 60);
        window->touchMove(1, {160, static_cast<double>(y)});
    }
    advance(0.3);
    window->touchUp(1, {160, 160});
    advance(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(scroll->contentOffset().y, 0);

    // A long one (the content follows at half the finger's pace) triggers once.
    window->touchDown(1, {160, 100});
    // Here the finger travels 300 points, about 150 points of pull.
    for (int y = 110; y <= 400; y += 10) {
        advance(1.0 / 60);
        window->touchMove(1, {160, static_cast<double>(y)});
    }
    advance(0.3);
    window->touchUp(1, {160, 400});
    advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(refresh->isRefreshing());
    EXPECT_EQ(scroll->contentOffset().y, -RefreshControl::kHeight);

    refresh->endRefreshing();
    advance(1);
    EXPECT_FALSE(refresh->isRefreshing());
    EXPECT_EQ(scroll->contentOffset().y, 0);
    EXPECT_EQ(scroll->contentInset().top, 0);
}

} // namespace
