/*
 * Tests scroll view gestures and zoom with simulated touches. One test sets a scroll view's pan
 * against a drawer pan on its parent that takes touches only near the left edge. Another flings
 * the list so it decelerates and stops at the end of the content, and a third zooms the view the
 * delegate names. A fixture helper drags in straight steps at 60 frames a second, and a delegate
 * records the calls in order.
 */
#include "UiTestSupport.h"

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace platform;
using ::testing::ElementsAre;

namespace {

class ScrollViewTest : public uitest::UiTest {
protected:
    // Moves the finger in equal steps from `from` to `to`, one step each 1/60 s, then lifts at
    // `to`; fewer steps make each move longer, giving a faster fling.
    void drag(int id, Point from, Point to, int steps = 10) {
        window->touchDown(id, from);
        for (int i = 1; i <= steps; ++i) {
            advance(1.0 / 60);
            window->touchMove(id, from + (to - from) * (static_cast<double>(i) / steps));
        }
        window->touchUp(id, to);
    }
};

// A drawer: an ancestor's pan that may start only from the screen's left edge.
class EdgeOnly : public GestureRecognizerDelegate {
public:
    bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch& touch) override {
        // The location is in window coordinates, so the edge is the window's left; touches at x 20
        // or more never reach the drawer.
        return touch.windowLocation().x < 20;
    }
};

TEST_F(ScrollViewTest, ScrollViewPanWinsInsideAndDrawerPanAtTheLeftEdge) {
    auto container = std::make_shared<View>(window->bounds());
    window->addSubview(container);
    auto scroll = std::make_shared<ScrollView>(Rect(0, 0, 320, 400));
    scroll->setContentSize({320, 2000});
    container->addSubview(scroll);
    int drawerBegan = 0;
    auto drawerPan = std::make_shared<PanGestureRecognizer>([&](GestureRecognizer& g) {
        if (g.state() == GestureRecognizer::State::Began)
            ++drawerBegan;
    });
    auto edge = std::make_shared<EdgeOnly>();
    drawerPan->setDelegate(edge);
    container->addGestureRecognizer(drawerPan);

    struct Case {
        Point from, to;
        bool scrolls;
        int drawer;
    };
    const Case cases[] = {
        {{160, 300}, {160, 100}, true, 0}, // vertical inside the list
        {{160, 300},
         {300, 300},
         false,
         0},                              // sideways in the middle: neither (the list cannot scroll sideways)
        {{5, 300}, {200, 300}, false, 1}, // from the left edge: the drawer
    };
    for (const auto& c : cases) {
        // The offset and counter are reset so one case's scroll or drawer start does not carry
        // into the next.
        scroll->setContentOffset({0, 0});
        drawerBegan = 0;
        drag(1, c.from, c.to);
        advance(2);
        // Only the sign matters: the list has scrolled if its offset rose above zero.
        EXPECT_EQ(scroll->contentOffset().y > 0, c.scrolls) << c.from.x;
        EXPECT_EQ(drawerBegan, c.drawer) << c.from.x;
    }
}

// Records the delegate calls of a scroll view.
class ScrollLog : public ScrollViewDelegate {
public:
    void scrollViewWillBeginDragging(ScrollView&) override { calls.push_back("willBegin"); }
    void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
        calls.push_back(decelerate ? "endDragging:decelerate" : "endDragging");
    }
    void scrollViewDidEndDecelerating(ScrollView&) override { calls.push_back("endDecelerating"); }
    void scrollViewDidScroll(ScrollView&) override { ++scrolls; }
    View* viewForZoomingInScrollView(ScrollView&) override { return zoomed; }
    void scrollViewDidZoom(ScrollView&) override { calls.push_back("zoom"); }
    std::vector<std::string> calls;
    int scrolls = 0;
    View* zoomed = nullptr;
};

TEST_F(ScrollViewTest, ScrollViewDragDeceleratesAndStopsInsideTheContent) {
    auto scroll = std::make_shared<ScrollView>(Rect(0, 0, 320, 400));
    // Content 1000 points tall in a 400-point view gives an end offset of 600.
    scroll->setContentSize({320, 1000});
    window->addSubview(scroll);
    auto log = std::make_shared<ScrollLog>();
    scroll->setDelegate(log);
    // Five steps of 60 points each make a fast upward fling of 300 points.
    drag(1, {160, 380}, {160, 80}, 5);
    EXPECT_TRUE(scroll->isDecelerating());
    advance(2);
    EXPECT_FALSE(scroll->isDecelerating());
    // scrollViewDidScroll is counted apart from the call log, so the log holds only the start and
    // end of dragging and of decelerating.
    EXPECT_THAT(log->calls, ElementsAre("willBegin", "endDragging:decelerate", "endDecelerating"));
    EXPECT_GT(log->scrolls, 5);
    EXPECT_EQ(scroll->contentOffset().y, 600); // flung past the end, held at the last offset
}

TEST_F(ScrollViewTest, ScrollViewZoomsTheDelegatesView) {
    auto scroll = std::make_shared<ScrollView>(Rect(0, 0, 320, 400));
    auto content = std::make_shared<View>(Rect(0, 0, 320, 400));
    scroll->addSubview(content);
    scroll->setMinimumZoomScale(1);
    scroll->setMaximumZoomScale(4);
    auto log = std::make_shared<ScrollLog>();
    log->zoomed = content.get();
    scroll->setDelegate(log);
    // Scale 8 is above the maximum of 4 and is held at 4, which scales the 320 x 400 content to
    // 1280 x 1600.
    scroll->setZoomScale(8);
    EXPECT_EQ(scroll->zoomScale(), 4);
    EXPECT_EQ(scroll->contentSize(), Size(1280, 1600));
    // A 160 x 200 rect in a 320 x 400 view gives a scale of 320 / 160 = 2, and the rect's origin
    // times 2 gives the offset (320, 400).
    scroll->zoomToRect(Rect(160, 200, 160, 200), false);
    EXPECT_EQ(scroll->zoomScale(), 2);
    EXPECT_EQ(scroll->contentOffset(), Point(320, 400));
    EXPECT_EQ(content->frame(), Rect(0, 0, 640, 800));
}

} // namespace
