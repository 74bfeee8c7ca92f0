/*
 * Exercises the slider, segmented control, switch, page control and toolbar through window
 * touches, checking the control events each one sends. record attaches a closure that appends a
 * name to the shared log. A test then compares the log's order with what the user's actions should
 * produce, while values set in code are checked to send nothing.
 */
#include "UiTestSupport.h"

#include "platform/ui/PageControl.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Toolbar.h"

using namespace platform;

namespace {

class ControlsTest : public uitest::UiTest {
protected:
    void record(Control& control, ControlEvents events, const std::string& name) {
        control.addTarget(
            this, [this, name](Control&) { log.push_back(name); }, events);
    }
    std::vector<std::string> log;
};

TEST_F(ControlsTest, SliderDragSendsContinuousChangesAndHowTheDragEnded) {
    // Pressing at x 14 grabs the thumb at 0, and moving 100 points to x 114 gives 2. So each point
    // is worth 0.02, and the value 4 lies at x 214, where the second drag begins.
    auto slider = std::make_shared<Slider>(Rect(0, 100, 228, 31));
    slider->setMinimumValue(0);
    slider->setMaximumValue(4);
    window->addSubview(slider);
    record(*slider, ControlEvents::ValueChanged, "changed");
    record(*slider, ControlEvents::TouchUpInside, "up-inside");
    record(*slider, ControlEvents::TouchUpOutside, "up-outside");
    record(*slider, ControlEvents::TouchCancel, "cancel");

    window->touchDown(1, {14, 115}); // on the thumb at 0
    window->touchMove(1, {114, 115});
    EXPECT_NEAR(2.0, slider->value(), 1e-9);
    // Beyond the track the value clamps to 4. The release at x 500 lies outside the slider, so the
    // drag ends with up-outside after one changed per move.
    window->touchMove(1, {500, 115});
    EXPECT_EQ(4.0, slider->value());
    window->touchUp(1, {500, 115});
    EXPECT_EQ((std::vector<std::string>{"changed", "changed", "up-outside"}), log);

    log.clear();
    // With continuous updates off, the drag from 4 back to 2 sends a single changed, at the
    // release.
    slider->setContinuous(false);
    window->touchDown(1, {214, 115});
    window->touchMove(1, {114, 115});
    window->touchUp(1, {114, 115});
    EXPECT_EQ((std::vector<std::string>{"changed", "up-inside"}), log);

    log.clear();
    // A press on the thumb at 2 that is then cancelled sends cancel and no change.
    window->touchDown(1, {114, 115});
    window->touchCancel(1);
    EXPECT_EQ((std::vector<std::string>{"cancel"}), log);

    log.clear();
    window->tap({200, 115}); // off the thumb: no drag
    EXPECT_NEAR(2.0, slider->value(), 1e-9);
    // A value set in code above the maximum is clamped as well.
    slider->setValue(9);
    EXPECT_EQ(4.0, slider->value());
}

TEST_F(ControlsTest, SegmentedControlSendsValueChangedOnlyForAUsersPick) {
    auto segments = std::make_shared<SegmentedControl>(Rect(0, 100, 300, 29));
    // All is inserted at index 0 last, which gives the order All, New, Used.
    segments->insertSegmentWithTitle("New", 0);
    segments->insertSegmentWithTitle("Used", 1);
    segments->insertSegmentWithTitle("All", 0);
    window->addSubview(segments);
    record(*segments, ControlEvents::ValueChanged, "changed");
    EXPECT_EQ(3u, segments->numberOfSegments());
    EXPECT_EQ("All", segments->titleForSegmentAtIndex(0));
    segments->setSelectedSegmentIndex(1);
    EXPECT_TRUE(log.empty());
    // Three equal segments of 100 points put x 250 in the last one. Setting the index in code
    // above sent nothing, and only this first tap changes the value.
    window->tap({250, 110});
    EXPECT_EQ(2, segments->selectedSegmentIndex());
    window->tap({250, 110}); // the same segment again
    EXPECT_EQ((std::vector<std::string>{"changed"}), log);
    // Removing a segment before the selection shifts the selected index down from 2 to 1. Removing
    // the selected segment itself leaves none selected.
    segments->removeSegmentAtIndex(0);
    EXPECT_EQ(1, segments->selectedSegmentIndex());
    segments->removeSegmentAtIndex(1);
    EXPECT_EQ(SegmentedControl::kNoSegment, segments->selectedSegmentIndex());
}

// Apportioned by content, the titles all have the same room on either side, a touch picks the segment
// drawn under it, and contents too wide for the control share it in proportion.
TEST_F(ControlsTest, SegmentsApportionedByContentGiveEveryTitleTheSameRoom) {
    const Font font = Font::systemFontOfSize(15);
    const std::vector<std::string> titles = {"COUPONS", "MERCH", "DIGITAL", "SWEEPS"};
    auto segments = std::make_shared<SegmentedControl>(Rect(0, 100, 320, 50));
    for (std::size_t i = 0; i < titles.size(); ++i)
        segments->insertSegmentWithTitle(titles[i], i);
    segments->setTitleTextAttributes(font, std::nullopt, ControlState::Normal);
    window->addSubview(segments);
    EXPECT_EQ(80, segments->rectForSegment(0).width()) << "equal shares unless asked";

    segments->setApportionsSegmentWidthsByContent(true);
    double contents = 0;
    for (const auto& title : titles)
        contents += TextLayout::lineWidth(title, font);
    // The width left after the titles is shared equally. Every segment is therefore its title plus
    // the same room, half on each side, and the segments run end to end to 320.
    const double room = (320 - contents) / titles.size();
    double x = 0;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        SCOPED_TRACE(titles[i]);
        const Rect r = segments->rectForSegment(i);
        EXPECT_NEAR(x, r.x(), 1e-9);
        EXPECT_NEAR(TextLayout::lineWidth(titles[i], font) + room, r.width(), 1e-9);
        x = r.maxX();
    }
    EXPECT_NEAR(320, x, 1e-9);
    const Rect last = segments->rectForSegment(3);
    // A point two inside the last segment's drawn left edge must pick that segment, not the one
    // that equal shares would place there.
    window->tap({last.minX() + 2, 110});
    EXPECT_EQ(3, segments->selectedSegmentIndex());

    // At half the contents' width, each segment gets half of its title's width.
    segments->setFrame(Rect(0, 100, contents / 2, 50));
    for (std::size_t i = 0; i < titles.size(); ++i)
        EXPECT_NEAR(TextLayout::lineWidth(titles[i], font) / 2, segments->rectForSegment(i).width(), 1e-9);
}

TEST_F(ControlsTest, SwitchAndPageControlFollowTaps) {
    auto toggle = std::make_shared<Switch>(Rect(10, 100, 0, 0));
    window->addSubview(toggle);
    record(*toggle, ControlEvents::ValueChanged, "switch");
    // Given a zero size, the switch takes its own size of 51 by 31, so (30, 115) falls inside it.
    EXPECT_EQ(Size(51, 31), toggle->frame().size);
    window->tap({30, 115});
    EXPECT_TRUE(toggle->isOn());
    toggle->setOn(false);
    EXPECT_EQ((std::vector<std::string>{"switch"}), log);

    auto pages = std::make_shared<PageControl>(Rect(0, 200, 320, 37));
    pages->setNumberOfPages(3);
    window->addSubview(pages);
    record(*pages, ControlEvents::ValueChanged, "page");
    window->tap({250, 210});
    window->tap({250, 210});
    window->tap({250, 210});
    EXPECT_EQ(2, pages->currentPage());
    window->tap({20, 210});
    EXPECT_EQ(1, pages->currentPage());
    // The log still holds the switch's entry, so 4 means three page events. Three right taps bring
    // two of them, ending on the last page, 2, and the left tap brings the third.
    EXPECT_EQ(4u, log.size());
}

TEST_F(ControlsTest, ToolbarSpreadsItemsAroundFlexibleSpaceAndRunsActions) {
    auto toolbar = std::make_shared<Toolbar>(Rect(0, 0, 320, 70));
    int cancels = 0;
    auto cancel =
        BarButtonItem::withTitle("Cancel", BarButtonItemStyle::Done, [&](BarButtonItem&) { ++cancels; });
    auto flexible = BarButtonItem::withSystemItem(BarButtonSystemItem::FlexibleSpace);
    auto custom = std::make_shared<View>(Rect(0, 0, 40, 30));
    toolbar->setItems({cancel, flexible, BarButtonItem::withCustomView(custom)});
    window->addSubview(toolbar);
    window->layoutIfNeeded();
    // The cancel item starts at an 8-point margin. The flexible space pushes the custom view
    // against the right margin, at 320 - 8 - 40 = 272. Its 30 points are centred in the 70-point
    // bar at (70 - 30) / 2 = 20.
    EXPECT_EQ(8, cancel->view()->frame().x());
    EXPECT_EQ(320 - 8 - 40, custom->frame().x());
    EXPECT_EQ(20, custom->frame().y());
    const Rect button = cancel->view()->convertRectToView(cancel->view()->bounds(), nullptr);
    window->tap(button.center());
    EXPECT_EQ(1, cancels);
}

} // namespace
