// The grades of a device on the condition slider: where it starts, where the stops sit, what a drag,
// a release between stops and a tap on a stop show, and the amounts that follow.
#include "TradeDeviceTestSupport.h"

namespace {

using namespace devicetest;

// Uses the device fixture unchanged, so the explainer stays closed and every test sees the grade
// panel.
class DeviceGradesTest : public DeviceFixture {};

TEST_F(DeviceGradesTest, TheSliderStartsOnTheBestGradeWithAStopAtEachEndAndTheMiddle) {
    auto estimate = pushDevice(lumenPhone());
    ASSERT_TRUE(estimate);
    // Titles and keys share one left-to-right order, worst to best, so index i of each names the
    // same grade.
    EXPECT_EQ(estimate->conditionTitles(), (std::vector<std::string>{"Broken", "Fair", "Good"}));
    EXPECT_EQ(estimate->conditionKeys(), (std::vector<std::string>{"3", "2", "1"}));
    const auto& slider = estimate->deviceConditionSlider();
    // With three grades the slider runs from 0 to 2, one whole number per grade, and starts at 2,
    // the best grade, key "1".
    EXPECT_DOUBLE_EQ(slider->maximumValue(), 2);
    EXPECT_DOUBLE_EQ(slider->value(), 2);
    EXPECT_EQ(estimate->selectedConditionKey(), "1");
    EXPECT_EQ(estimate->deviceConditionLabel()->text(), "Good");
    EXPECT_EQ(estimate->deviceConditionDescriptionLabel()->text(), "A device in Good condition.");
    EXPECT_EQ(estimate->deviceTitleLbl()->text(), "Lumen Phone");
    EXPECT_EQ(estimate->deviceDescriptionLbl()->text(), "Lumen Phone 128GB Unlocked");
    // The amount labels are read only after the run loop advances, while the grade and title
    // labels above are already set when the estimate is shown.
    advance(1.5);
    EXPECT_EQ(estimate->deviceProTradeAmountLabel()->text(), "$100.00*");
    EXPECT_EQ(estimate->deviceCashAmountLabel()->text(), "$80.00*");
    EXPECT_EQ(estimate->bannerTradeValueLabel()->text(), "Trade Value $100.00*");

    // One stop per grade: at the track's left edge, its middle and its right edge.
    const auto track = estimate->deviceConditionSliderBackgroundView()->frame();
    const auto& stops = estimate->conditionBtns();
    ASSERT_EQ(stops.size(), 3u);
    // Expected stop centres are floored: the track's left edge, midpoint and right edge; a track
    // from x 20 with width 200 gives 20, 120 and 220, each allowed to be one point off.
    const double expected[] = {std::floor(track.minX()), std::floor(track.minX() + track.width() / 2),
                               std::floor(track.maxX())};
    for (std::size_t i = 0; i < stops.size(); ++i) {
        SCOPED_TRACE(i);
        // Stop tags start at 1, so each tag is its index plus one.
        EXPECT_EQ(stops[i]->tag(), static_cast<int>(i) + 1);
        EXPECT_NEAR(stops[i]->center().x, expected[i], 1.0);
        EXPECT_DOUBLE_EQ(stops[i]->center().y, track.midY());
        EXPECT_DOUBLE_EQ(stops[i]->frame().width(), HVTradeCenterOfferVC_iphone::kStopButtonWidth);
    }
    // The stop under the thumb is hidden so the thumb can be grabbed; the others are in front of it.
    EXPECT_TRUE(stops[2]->isHidden());
    EXPECT_FALSE(stops[0]->isHidden());
    const auto& container = estimate->deviceConditionBtnContainerView()->subviews();
    // Container order is drawing order, so the slider coming before a stop means that stop is
    // drawn over the slider.
    const auto sliderAt = std::find(container.begin(), container.end(), slider);
    const auto stopAt = std::find(container.begin(), container.end(), stops[0]);
    EXPECT_LT(sliderAt, stopAt);
    // The thumb's centre sits on the right-hand stop.
    const auto thumb = slider->thumbRect();
    // Converts the thumb's centre into the container's coordinates, where the stop centres live,
    // before comparing.
    EXPECT_NEAR(slider
                    ->convertPointToView({thumb.midX(), thumb.midY()},
                                         estimate->deviceConditionBtnContainerView().get())
                    .x,
                stops[2]->center().x, 1.0);
}

TEST_F(DeviceGradesTest, DraggingTheThumbToTheLeftEndShowsTheWorstGrade) {
    auto estimate = pushDevice(lumenPhone());
    ASSERT_TRUE(estimate);
    advance(1.5);
    // A finger on the thumb, moved past the left end of the track, and lifted.
    const auto& slider = estimate->deviceConditionSlider();
    const auto thumb = slider->thumbRect();
    // A null target converts to window coordinates, which the touch calls below take.
    const auto start = slider->convertPointToView({thumb.midX(), thumb.midY()}, nullptr);
    auto& window = *shell->window;
    window.touchDown(1, start);
    // Moves in 20-point steps while x stays above 0, then lifts at x 1, past the track's left end.
    for (double x = start.x - 20; x > 0; x -= 20)
        window.touchMove(1, {x, start.y});
    window.touchUp(1, {1, start.y});
    advance(1.5);
    // The slider rests at its minimum 0, key "3", Broken with 10.00 credit and 8.00 cash; the
    // Broken stop is now hidden and the Good stop shown.
    EXPECT_DOUBLE_EQ(slider->value(), 0);
    EXPECT_EQ(estimate->selectedConditionKey(), "3");
    EXPECT_EQ(estimate->deviceConditionLabel()->text(), "Broken");
    EXPECT_EQ(estimate->deviceProTradeAmountLabel()->text(), "$10.00*");
    EXPECT_EQ(estimate->deviceCashAmountLabel()->text(), "$8.00*");
    EXPECT_TRUE(estimate->conditionBtns()[0]->isHidden());
    EXPECT_FALSE(estimate->conditionBtns()[2]->isHidden());
    EXPECT_EQ(estimate->prevSliderIndex(), 0);
}

TEST_F(DeviceGradesTest, ReleasingBetweenStopsSnapsToTheNearerOne) {
    struct Case {
        double releasedAt;
        double snapped;
        const char* key;
        const char* trade;
    };
    // Each release snaps to the nearer whole value: 0.4 to 0, 0.6 and 1.45 to 1, 1.55 and 1.98 to
    // 2; the trade amount is that grade's credit with no answers.
    const Case cases[] = {
        {0.4, 0, "3", "$10.00*"},   {0.6, 1, "2", "$60.00*"},   {1.45, 1, "2", "$60.00*"},
        {1.55, 2, "1", "$100.00*"}, {1.98, 2, "1", "$100.00*"},
    };
    auto estimate = pushDevice(lumenPhone());
    ASSERT_TRUE(estimate);
    // All cases share one estimate in this order, so each drag starts from where the previous case
    // snapped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.releasedAt);
        dragTo(*estimate, c.releasedAt);
        advance(1.5);
        EXPECT_DOUBLE_EQ(estimate->deviceConditionSlider()->value(), c.snapped);
        EXPECT_EQ(estimate->selectedConditionKey(), c.key);
        EXPECT_EQ(estimate->deviceProTradeAmountLabel()->text(), c.trade);
        // Only the stop under the thumb is hidden.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(estimate->conditionBtns()[i]->isHidden(), static_cast<double>(i) == c.snapped) << i;
    }
}

TEST_F(DeviceGradesTest, TappingAStopMovesTheThumbThere) {
    auto estimate = pushDevice(lumenPhone());
    ASSERT_TRUE(estimate);
    advance(1.5);
    // Tapping the middle stop, tag 2, puts the slider on 1, Fair, whose cash is 48.00.
    tapView(*shell->window, *estimate->conditionBtns()[1]);
    advance(1.5);
    EXPECT_DOUBLE_EQ(estimate->deviceConditionSlider()->value(), 1);
    EXPECT_EQ(estimate->deviceConditionLabel()->text(), "Fair");
    EXPECT_EQ(estimate->deviceCashAmountLabel()->text(), "$48.00*");
    EXPECT_EQ(estimate->bannerCashValueLabel()->text(), "Cash Value $48.00*");
    // The grade's name label is as wide as its text needs.
    EXPECT_GT(estimate->deviceConditionWidthConstraint()->constant(), 1);
}

TEST_F(DeviceGradesTest, ComingBackToTheEstimateKeepsTheGradeAndTheStops) {
    auto estimate = pushDevice(lumenPhone());
    ASSERT_TRUE(estimate);
    dragTo(*estimate, 0);
    advance(1.5);
    // Pushing another screen and popping back shows the estimate again; the stops must be rebuilt
    // without duplicates and the chosen grade kept.
    navigation->pushViewController(std::make_shared<shelltest::StandIn>("HVLoginVC_iphone"), false);
    advance(1);
    navigation->popViewControllerAnimated(false);
    advance(1.5);
    EXPECT_EQ(estimate->selectedConditionKey(), "3");
    EXPECT_DOUBLE_EQ(estimate->deviceConditionSlider()->value(), 0);
    EXPECT_EQ(estimate->conditionBtns().size(), 3u);
    std::size_t buttons = 0;
    // Counts every button in the container, not just those in conditionBtns, so stale stops left
    // behind would be caught.
    for (const auto& view : estimate->deviceConditionBtnContainerView()->subviews())
        if (std::dynamic_pointer_cast<platform::Button>(view))
            ++buttons;
    EXPECT_EQ(buttons, 3u) << "no stops piled up";
}

} // namespace
