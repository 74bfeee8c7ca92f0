/*
 * Exercises three small shell controls through the test window. It covers HVSegmentedControl's
 * titles, nib height, indicator line and selected-state artwork, and HVPlusMinusView's nib-built
 * bars and quarter-turn animation. It also covers HVRadioOpitionView's tap selection and delegate
 * calls. Taps go through window->tap, so they pass through hit testing and the control's own
 * tracking. Animations are read from presentation transforms after advance moves the clock.
 */
#include "WidgetTestSupport.h"

#include "shell/widgets/HVControlNibs.h"
#include "shell/widgets/HVPlusMinusView.h"
#include "shell/widgets/HVRadioOpitionView.h"
#include "shell/widgets/HVSegmentedControl.h"

#include "core/service/TouchEventManager.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <cmath>
#include <numbers>

using namespace platform;

namespace {

class SegmentedControlTest : public widgettest::WidgetTest {};

TEST_F(SegmentedControlTest, TitlesReplaceEverySegmentAndSelectTheFirst) {
    auto control = std::make_shared<HVSegmentedControl>(Rect(0, 0, 300, 29));
    control->setSegmentTitles({"CATALOG", "HISTORY", "LOCKER"});
    EXPECT_EQ(3u, control->numberOfSegments());
    EXPECT_EQ("HISTORY", control->titleForSegmentAtIndex(1));
    EXPECT_EQ(0, control->selectedSegmentIndex());

    control->setSelectedSegmentIndex(2);
    // Replacing the titles resets the selection to the first segment even when index 2 was chosen;
    // an empty list leaves kNoSegment.
    control->setSegmentTitles({"I HAVE", "I WANT"});
    EXPECT_EQ(2u, control->numberOfSegments());
    EXPECT_EQ(0, control->selectedSegmentIndex());

    control->setSegmentTitles({});
    EXPECT_EQ(0u, control->numberOfSegments());
    EXPECT_TRUE(control->segmentTitles().empty());
    EXPECT_EQ(SegmentedControl::kNoSegment, control->selectedSegmentIndex());
}

TEST_F(SegmentedControlTest, ANibBuiltControlIsFiftyPointsHighWhateverItsFrameSays) {
    // The nibs are registered before loadNib looks up the HVSegmentedControl scene.
    registerControlNibs();
    auto control =
        std::dynamic_pointer_cast<HVSegmentedControl>(SceneRegistry::shared().loadNib("HVSegmentedControl"));
    ASSERT_TRUE(control);
    auto container = show(std::make_shared<View>(Rect(0, 0, 320, 300)));
    container->addSubview(control);
    // Whatever height the frame is given, the next layout pass brings it back to 50; the 50 case
    // shows that height is left unchanged.
    for (double height : {29.0, 80.0, 50.0}) {
        SCOPED_TRACE(height);
        control->setFrame(Rect(0, 40, 320, height));
        container->setNeedsLayout();
        container->layoutIfNeeded();
        EXPECT_EQ(Rect(0, 40, 320, 50), control->frame());
    }
    EXPECT_EQ(Size(320, 50), control->intrinsicContentSize());
    // Highlighting is refused: the flag stays false after setHighlighted(true).
    control->setHighlighted(true);
    EXPECT_FALSE(control->isHighlighted());
}

TEST_F(SegmentedControlTest, ATouchedSegmentMovesTheIndicatorUnderIt) {
    auto control = std::make_shared<HVSegmentedControl>(Rect(0, 100, 300, 29));
    auto line = std::make_shared<View>(Rect(0, 47, 100, 3));
    // Constraint on the line's leading edge; the control moves the line by changing its constant.
    auto lineX = LayoutConstraint::make(line, LayoutAttribute::Leading, 0, "x");
    control->setSelectedLine(line);
    control->setSelectedLineXConstraint(lineX);
    control->setSegmentTitles({"ONE", "TWO", "THREE"});
    control->awakeFromNib();
    show(control);
    // By the time the control is shown, the indicator line is its subview.
    ASSERT_EQ(control.get(), line->superview());
    // A full-size cover added above the line with interaction off, so taps still reach the
    // control. It also lets the test check that the line is brought back to the front.
    auto cover = std::make_shared<View>(Rect(0, 0, 300, 50));
    control->addSubview(cover);
    cover->setUserInteractionEnabled(false);

    int changes = 0;
    control->addTarget(
        this, [&](Control&) { ++changes; }, ControlEvents::ValueChanged);
    // Window point (250, 125) falls in segment 2 of three 100-point segments, inside the frame's y
    // 100 to 129.
    window->tap(Point(250, 125));
    EXPECT_EQ(2, control->selectedSegmentIndex());
    // The indicator's x is the segment's left edge: 2 × 100 = 200.
    EXPECT_EQ(200, lineX->constant());
    EXPECT_EQ(line, control->subviews().back());
    EXPECT_EQ(1, changes);

    // Setting the selection in code sends nothing and leaves the indicator.
    control->setSelectedSegmentIndex(0);
    EXPECT_EQ(200, lineX->constant());
}

TEST_F(SegmentedControlTest, WithoutAnIndicatorAChangeOnlyMovesTheSelection) {
    auto control = std::make_shared<HVSegmentedControl>(Rect(0, 100, 300, 29));
    control->setSegmentTitles({"ONE", "TWO"});
    control->awakeFromNib();
    show(control);
    const std::size_t subviews = control->subviews().size();
    window->tap(Point(200, 125));
    EXPECT_EQ(1, control->selectedSegmentIndex());
    // With no selected line set, the change adds no subview.
    EXPECT_EQ(subviews, control->subviews().size());
}

TEST_F(SegmentedControlTest, TheSelectedSegmentShowsTheRedBarOverTheOffWhiteStrip) {
    auto control = std::make_shared<HVSegmentedControl>(Rect(0, 0, 300, 29));
    control->setSegmentTitles({"ONE", "TWO"});
    ASSERT_TRUE(control->backgroundImageForState(ControlState::Selected));
    EXPECT_EQ(Image::imageNamed(HVSegmentedControl::kSelectedBackgroundImage),
              control->backgroundImageForState(ControlState::Selected));
    const ImagePtr shot = ViewRenderer::snapshot(*control, 1.0);
    ASSERT_TRUE(shot);
    // Probes near the bottom under each of the two 150-point segments: x 75 for the selected one,
    // 225 for the other.
    const Color bar = shot->pixelColor(75, 48);
    const Color strip = shot->pixelColor(225, 48);
    EXPECT_GT(bar.red(), 0.8);
    EXPECT_LT(bar.green(), 0.3);
    EXPECT_NEAR(239 / 255.0, strip.red(), 0.02);
    EXPECT_NEAR(235 / 255.0, strip.green(), 0.02);
}

class PlusMinusViewTest : public widgettest::WidgetTest {};

// For a rotation-only transform b = sin θ and a = cos θ, so atan2 returns the angle in radians.
double rotationOf(const AffineTransform& transform) {
    return std::atan2(transform.b, transform.a);
}

TEST_F(PlusMinusViewTest, TheNibGivesTheSizeAndRoundedBars) {
    auto sign = std::make_shared<HVPlusMinusView>(Rect(30, 40, 100, 100));
    // The requested 100×100 size is replaced by the nib's 20×20, while the origin is kept.
    EXPECT_EQ(Rect(30, 40, 20, 20), sign->frame());
    ASSERT_TRUE(sign->mainView());
    ASSERT_TRUE(sign->nonAnimatingPlusView());
    ASSERT_TRUE(sign->animatingPlusView());
    for (const auto& bar : {sign->nonAnimatingPlusView(), sign->animatingPlusView()}) {
        EXPECT_EQ(1, bar->layer().cornerRadius());
        EXPECT_TRUE(bar->clipsToBounds());
    }
}

TEST_F(PlusMinusViewTest, TheMovingBarTurnsAQuarterForAPlus) {
    auto sign = show(std::make_shared<HVPlusMinusView>(Rect(30, 40, 0, 0)));
    auto bar = sign->animatingPlusView();
    const double quarter = std::numbers::pi / 2;

    // The model transform holds the quarter turn at once; the presentation transform reaches it by
    // 0.25 s.
    sign->makePlusAnimating();
    EXPECT_NEAR(quarter, rotationOf(bar->transform()), 1e-9);
    advance(0.1);
    const double halfway = rotationOf(bar->presentationTransform());
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, quarter * 0.4); // ease-in: slow at first
    advance(0.15);
    EXPECT_NEAR(quarter, rotationOf(bar->presentationTransform()), 1e-9);

    // The non-animating calls set the moving bar's presentation straight to identity or to a
    // quarter turn, with no animation.
    sign->makeMinusNonAnimating();
    EXPECT_TRUE(bar->presentationTransform().isIdentity());
    sign->makePlusNonAnimating();
    EXPECT_NEAR(quarter, rotationOf(bar->presentationTransform()), 1e-9);
    sign->makeMinusAnimating();
    advance(0.25);
    EXPECT_NEAR(0, rotationOf(bar->presentationTransform()), 1e-9);
    // The other bar is still unturned after all these calls.
    EXPECT_NEAR(0, rotationOf(sign->nonAnimatingPlusView()->transform()), 1e-9);
}

// Delegate that records each name passed to optionSelected, in call order.
class ChoiceRecorder : public HVRadioOpitionViewDelegate {
public:
    void optionSelected(const std::string& name) override { chosen.push_back(name); }
    std::vector<std::string> chosen;
};

// Counts non-overlapping occurrences; each search resumes after the previous match.
std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class RadioOptionTest : public widgettest::WidgetTest {};

TEST_F(RadioOptionTest, OnlyTheFirstTapOfAnUnselectedOptionTellsTheDelegate) {
    // A zero-size frame takes its size from the background view and keeps the given origin.
    auto option = show(HVRadioOpitionView::initWithFrame(Rect(10, 200, 0, 0), "DIGITAL EDITION"));
    EXPECT_EQ(Point(10, 200), option->frame().origin);
    EXPECT_EQ(option->backgroundView()->frame().size, option->frame().size);
    EXPECT_EQ("DIGITAL EDITION", option->optionLabel()->text());
    EXPECT_FALSE(option->optionSelected());
    auto recorder = std::make_shared<ChoiceRecorder>();
    option->setDelegate(recorder);
    const std::string breadcrumb = "-[HVRadioOpitionView onSelectionAction:]";
    // Counted relative to whatever earlier tests left in the shared touch log.
    const std::size_t before = countOf(TouchEventManager::touchLog(), breadcrumb);

    window->tap(centreOf(*option));
    EXPECT_EQ(std::vector<std::string>{"DIGITAL EDITION"}, recorder->chosen);
    EXPECT_TRUE(option->optionSelected());
    EXPECT_TRUE(option->radioButtonImageView()->isHighlighted());

    window->tap(centreOf(*option));
    EXPECT_EQ(1u, recorder->chosen.size());
    // Both taps are logged once each, even though the second told the delegate nothing.
    EXPECT_EQ(before + 2, countOf(TouchEventManager::touchLog(), breadcrumb));

    // Unselecting in code tells the delegate nothing and clears the highlight, so the next tap
    // counts as a first tap again.
    option->unselectOption();
    EXPECT_FALSE(option->optionSelected());
    EXPECT_FALSE(option->radioButtonImageView()->isHighlighted());
    EXPECT_EQ(1u, recorder->chosen.size());

    window->tap(centreOf(*option));
    EXPECT_EQ(2u, recorder->chosen.size());
}

TEST_F(RadioOptionTest, ATapWithoutADelegateStillSelects) {
    auto option = show(HVRadioOpitionView::initWithFrame(Rect(10, 200, 0, 0), "DISC"));
    // With no delegate set, the tap still selects the option.
    window->tap(centreOf(*option));
    EXPECT_TRUE(option->optionSelected());
}

} // namespace
