#pragma once
// A view whose bounds origin is the content offset. Dragging (its own pan recognizer) moves the content,
// bouncing past the edges when allowed; on release it decelerates or settles on a page, stepped by a
// timer on the run loop's clock. Zooming scales the delegate's zooming view (pinch or in code).
// The pan only starts along an axis that can scroll, so a horizontal drag in a vertical list goes to
// an ancestor's pan (a drawer), while a vertical one scrolls the list.
// The mouse wheel (scrollByWheel) scrolls by the same rules as a drag: each turn of the wheel is a short
// drag released at the wheel's speed, so the content decelerates, bounces and settles on pages as after
// a finger, and the delegate hears the same calls.
// At rest the content never shows an offset past its edges: when the content size, the insets or the
// view's size change, the offset comes back within them (not to the top). A finger, a glide, an animated
// offset or a zoom under way keeps its course and comes to rest within. When the view's own size or
// insets come back, so does the offset their change brought within, unless the content was moved or
// changed meanwhile: a page at its end under a bar that hides and shows again is at its end again, while
// a list that got other rows meanwhile keeps the rows it shows in place.
// Its own moves of the offset (a drag, a glide, coming back within) never cut a view animation of its
// bounds under way (the view growing, the offset animated in a block): what shows moves by the same
// amount while that animation goes on.
#include "platform/ui/View.h"

#include <deque>
#include <memory>
#include <optional>

namespace platform {

class PanGestureRecognizer;
class RefreshControl;
class PinchGestureRecognizer;
class ScrollView;
class Timer;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    // `target` may be changed to where the content should come to rest.
    virtual void scrollViewWillEndDragging(ScrollView&, Point velocity, Point* target) {}
    virtual void scrollViewDidEndDragging(ScrollView&, bool willDecelerate) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
    virtual View* viewForZoomingInScrollView(ScrollView&) { return nullptr; }
    virtual void scrollViewDidZoom(ScrollView&) {}
    virtual void scrollViewDidEndZooming(ScrollView&, View*, double scale) {}
    virtual bool scrollViewShouldScrollToTop(ScrollView&) { return true; }
    virtual void scrollViewDidScrollToTop(ScrollView&) {}
};

class ScrollView : public View {
public:
    static constexpr double kAnimationDuration = 0.3;
    static constexpr double kStep = 1.0 / 60;
    // The wheel's speed is what it moved over this long before its latest turn.
    static constexpr double kWheelVelocityWindow = 0.05;

    ScrollView();
    explicit ScrollView(const Rect& frame);
    ~ScrollView() override;
    std::string className() const override { return "ScrollView"; }
    void setFrame(const Rect& frame) override;
    void setBounds(const Rect& bounds) override;

    Point contentOffset() const { return bounds().origin; }
    // The offset shown now: during a view animation of the bounds it moves there from where it was.
    Point presentationContentOffset() const;
    void setContentOffset(Point offset, bool animated = false);
    Size contentSize() const { return m_contentSize; }
    void setContentSize(Size size);
    EdgeInsets contentInset() const { return m_contentInset; }
    void setContentInset(const EdgeInsets& inset);
    // The offsets the content rests between.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;
    void scrollRectToVisible(const Rect& rect, bool animated);

    bool isPagingEnabled() const { return m_paging; }
    void setPagingEnabled(bool paging) { m_paging = paging; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool value) { m_alwaysBounceVertical = value; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool value) { m_alwaysBounceHorizontal = value; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);
    bool scrollsToTop() const { return m_scrollsToTop; }
    void setScrollsToTop(bool value) { m_scrollsToTop = value; }
    bool showsVerticalScrollIndicator() const { return m_showsVertical; }
    void setShowsVerticalScrollIndicator(bool value) { m_showsVertical = value; }
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontal; }
    void setShowsHorizontalScrollIndicator(bool value) { m_showsHorizontal = value; }
    // What a tap on the status bar does.
    void scrollToTop();
    // A turn of the mouse wheel or a trackpad's scroll: `delta` is how far the content should move
    // (positive y towards its end). Moves along the axes that can scroll, as a drag of that length
    // released at the wheel's recent speed. Refused (false) while scrolling is off, while a finger drags,
    // or when the content cannot scroll along the delta's main axis. A wheel never pulls to refresh.
    bool scrollByWheel(Point delta);

    bool isTracking() const { return m_tracking; }
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }

    double zoomScale() const { return m_zoomScale; }
    void setZoomScale(double scale, bool animated = false);
    double minimumZoomScale() const { return m_minZoom; }
    void setMinimumZoomScale(double scale) { m_minZoom = scale; }
    double maximumZoomScale() const { return m_maxZoom; }
    void setMaximumZoomScale(double scale) { m_maxZoom = scale; }
    void zoomToRect(const Rect& rect, bool animated);
    bool isZooming() const { return m_zooming; }

    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<ScrollViewDelegate> scrollDelegate() const { return m_delegate.lock(); }
    const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer() const { return m_pan; }
    // The pull-to-refresh control among the subviews (it registers itself when added).
    RefreshControl* refreshControl() const { return m_refreshControl; }
    void setRefreshControl(RefreshControl* control) { m_refreshControl = control; }
    const std::shared_ptr<PinchGestureRecognizer>& pinchGestureRecognizer() const { return m_pinch; }

protected:
    // After every change of the offset, before the delegate hears of it (lists lay out rows here).
    virtual void contentOffsetDidChange() {}
    // Lists call this when their rows change (a reload, rows in or out): other content stands where
    // the offset was before the view's own change, so that offset is not given back.
    void contentDidChange();
    // Whether a drag along the axis may scroll.
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;

private:
    class Pan;
    void setup();
    void applyOffset(Point offset);
    void handlePan();
    void handlePinch();
    // The parts of a drag: its start, a move by `translation` from where it started, and its release.
    void beginDragging();
    void dragTo(Point translation);
    void endDragging(Point velocity);
    void animateTo(Point target, double duration, bool decelerating);
    void stopAnimation();
    Point clamp(Point offset) const;
    // What brings the offset back within: a change of the view's own size or insets, or of the content.
    enum class Settling { ForView, ForContent };
    // Brings the offset back within the content unless the content is moving.
    void settleOffset(Settling cause);

    Size m_contentSize;
    EdgeInsets m_contentInset;
    bool m_paging = false;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_alwaysBounceHorizontal = false;
    bool m_scrollEnabled = true;
    bool m_scrollsToTop = true;
    bool m_showsVertical = true;
    bool m_showsHorizontal = true;
    bool m_tracking = false;
    bool m_dragging = false;
    bool m_decelerating = false;
    bool m_zooming = false;
    double m_zoomScale = 1;
    double m_minZoom = 1;
    double m_maxZoom = 1;
    double m_pinchStartScale = 1;
    Point m_dragStart;
    struct WheelTurn {
        double time;
        Point delta;
    };
    std::deque<WheelTurn> m_wheelTurns;
    std::shared_ptr<PanGestureRecognizer> m_pan;
    std::shared_ptr<PinchGestureRecognizer> m_pinch;
    std::shared_ptr<Timer> m_animation;
    std::weak_ptr<ScrollViewDelegate> m_delegate;
    RefreshControl* m_refreshControl = nullptr;
    // Where the offset was before the view's own change brought it within; forgotten once the offset
    // moves otherwise or the content changes.
    std::optional<Point> m_offsetBeforeSettling;
};

} // namespace platform
