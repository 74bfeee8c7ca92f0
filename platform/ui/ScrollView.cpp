/*
 * Scrolls content by moving the view's bounds origin, which serves as the content offset. Every
 * move goes through applyOffset, which calls the subclass hook, then the delegate, and forgets any
 * offset that settling had saved. A finger pan, or a wheel turn standing in for one, runs
 * beginDragging, then dragTo, then endDragging, which picks a resting target (a page or a momentum
 * glide) that animateTo reaches with a repeating eased timer. Size, inset and content changes call
 * settleOffset, which clamps only while no finger, drag, zoom or animation is active; a finished
 * animation calls it again. Pinches and setZoomScale scale the delegate's zooming view and set the
 * content size from its scaled size.
 */
#include "platform/ui/ScrollView.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/RefreshControl.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Past an edge, a bouncing drag shows only this fraction of the overshoot: 40 points beyond the
// maximum shows as 20.
constexpr double kRubberBand = 0.5;
// How far a release at velocity v (points per second) carries the content.
constexpr double kMomentum = 0.35;
// Release speed, in points per second, above which a paging drag moves one page even if it covered
// less than half a page.
constexpr double kPageFlickVelocity = 300;

// Cubic ease-out with a fast start and a slow finish: t = 0.5 gives 0.875, so half the duration
// covers seven eighths of the way.
double easeOut(double t) {
    return 1 - (1 - t) * (1 - t) * (1 - t);
}
} // namespace

// Pan recognizer that refuses to begin unless scrolling is enabled and the view can scroll along
// the translation's dominant axis.
class ScrollView::Pan : public PanGestureRecognizer {
public:
    explicit Pan(ScrollView* owner) : m_owner(owner) {}

protected:
    bool canBeginWithTranslation(Point t) const override {
        if (!m_owner->m_scrollEnabled)
            return false;
        // A tie, where |x| equals |y|, counts as vertical.
        return std::fabs(t.x) > std::fabs(t.y) ? m_owner->canScrollHorizontally()
                                               : m_owner->canScrollVertically();
    }

private:
    ScrollView* m_owner;
};

ScrollView::ScrollView() : View() {
    setup();
}

ScrollView::ScrollView(const Rect& frame) : View(frame) {
    setup();
}

// Stops any running glide or offset animation, invalidating its timer along with the view.
ScrollView::~ScrollView() {
    stopAnimation();
}

// Clips so only the window at the current offset shows, and routes both recognizers' reports into
// handlePan and handlePinch.
void ScrollView::setup() {
    setClipsToBounds(true);
    m_pan = std::make_shared<Pan>(this);
    m_pan->addTarget(this, [this](GestureRecognizer&) { handlePan(); });
    addGestureRecognizer(m_pan);
    m_pinch = std::make_shared<PinchGestureRecognizer>();
    m_pinch->addTarget(this, [this](GestureRecognizer&) { handlePinch(); });
    addGestureRecognizer(m_pinch);
}

// An axis scrolls when the content plus its insets is longer than the bounds along it, or when
// bouncing is forced on for that axis.
bool ScrollView::canScrollHorizontally() const {
    return m_alwaysBounceHorizontal || maximumContentOffset().x > minimumContentOffset().x;
}

bool ScrollView::canScrollVertically() const {
    return m_alwaysBounceVertical || maximumContentOffset().y > minimumContentOffset().y;
}

// Insets let the offset go negative: a top inset of 64 lets the content rest at y = -64.
Point ScrollView::minimumContentOffset() const {
    return {-m_contentInset.left, -m_contentInset.top};
}

// Never below the minimum, so short content has one resting point. Example: content 1000 tall,
// bottom inset 49 and bounds 568 give 481, while content 300 tall gives the minimum.
Point ScrollView::maximumContentOffset() const {
    const Point min = minimumContentOffset();
    const Rect b = bounds();
    return {std::max(min.x, m_contentSize.width + m_contentInset.right - b.width()),
            std::max(min.y, m_contentSize.height + m_contentInset.bottom - b.height())};
}

// Reads the layer's presentation bounds, which differ from the model bounds while a bounds
// animation is in flight.
Point ScrollView::presentationContentOffset() const {
    return layer().presentation().bounds.origin;
}

Point ScrollView::clamp(Point offset) const {
    const Point lo = minimumContentOffset();
    const Point hi = maximumContentOffset();
    return {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
}

// The single path that moves the offset. It moves the layer's bounds origin directly, not through
// setBounds, so the size-change settling there never runs. A real move drops the offset saved by
// settleOffset, because the content has now been moved some other way.
void ScrollView::applyOffset(Point offset) {
    const Rect b = bounds();
    if (b.origin == offset)
        return;
    m_offsetBeforeSettling.reset();
    layer().moveBoundsOrigin(offset);
    contentOffsetDidChange();
    if (auto d = scrollDelegate())
        d->scrollViewDidScroll(*this);
}

// Does nothing while the content is in motion; when an animation finishes, its timer step calls
// this again with ForContent.
void ScrollView::settleOffset(Settling cause) {
    if (m_tracking || m_dragging || m_zooming || m_animation)
        return;
    if (cause == Settling::ForContent) {
        // A content change clamps the current offset and never reads the saved one.
        applyOffset(clamp(contentOffset()));
        return;
    }
    // The view shrinking back gives back the offset that its growing took.
    const Point wanted = m_offsetBeforeSettling.value_or(contentOffset());
    // Example: resting at y = 400 with max 400, the view grows by 44 and max drops to 356, so the
    // offset goes to 356 and 400 is saved. When the view shrinks back, max is 400 again and the
    // offset returns to 400.
    const Point inside = clamp(wanted);
    applyOffset(inside);
    // Saved after applyOffset, because applyOffset clears it.
    if (inside != wanted)
        m_offsetBeforeSettling = wanted;
}

// Settles only when the bounds size changed; moving the frame without resizing leaves the offset
// alone.
void ScrollView::setFrame(const Rect& frame) {
    const Size before = bounds().size;
    View::setFrame(frame);
    if (bounds().size != before)
        settleOffset(Settling::ForView);
}

// Same rule as setFrame: a new bounds of the same size, such as one with only a new origin, does
// not settle.
void ScrollView::setBounds(const Rect& bounds) {
    const Size before = this->bounds().size;
    View::setBounds(bounds);
    if (this->bounds().size != before)
        settleOffset(Settling::ForView);
}

// A running glide or animation is stopped first, so the latest call wins. The offset is not
// clamped here.
void ScrollView::setContentOffset(Point offset, bool animated) {
    stopAnimation();
    if (animated)
        animateTo(offset, kAnimationDuration, false);
    else
        applyOffset(offset);
}

// With the saved offset gone, the next ForView settle starts from the current offset.
void ScrollView::contentDidChange() {
    m_offsetBeforeSettling.reset();
}

// Only a different size counts as changed content, so setting the same size again keeps the saved
// offset. The size is stored before settling so that clamp sees the new maximum.
void ScrollView::setContentSize(Size size) {
    if (size != m_contentSize)
        contentDidChange();
    m_contentSize = size;
    setNeedsLayout();
    settleOffset(Settling::ForContent);
}

// Insets move both ends of the resting range, so they settle the way a view size change does and
// can give the saved offset back.
void ScrollView::setContentInset(const EdgeInsets& inset) {
    m_contentInset = inset;
    setNeedsLayout();
    settleOffset(Settling::ForView);
}

void ScrollView::setScrollEnabled(bool enabled) {
    m_scrollEnabled = enabled;
}

// Moves each axis as little as needed: a rect before the visible area aligns its leading edge, one
// past it aligns its trailing edge, and one already inside leaves that axis alone. Example: bounds
// y 0..568 and rect y 600..700 give offset.y 132.
void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    const Rect b = bounds();
    Point offset = b.origin;
    if (rect.minY() < b.minY())
        offset.y = rect.minY();
    else if (rect.maxY() > b.maxY())
        offset.y = rect.maxY() - b.height();
    if (rect.minX() < b.minX())
        offset.x = rect.minX();
    else if (rect.maxX() > b.maxX())
        offset.x = rect.maxX() - b.width();
    setContentOffset(clamp(offset), animated);
}

// Animates to the top inset and keeps x. The delegate's did-scroll-to-top call arrives one step
// after the animation's duration, and only if the view still exists then.
void ScrollView::scrollToTop() {
    if (!m_scrollsToTop)
        return;
    auto d = scrollDelegate();
    if (d && !d->scrollViewShouldScrollToTop(*this))
        return;
    setContentOffset({contentOffset().x, minimumContentOffset().y}, true);
    std::weak_ptr<View> weakSelf = weak_from_this();
    RunLoop::main().after(kAnimationDuration + kStep, [weakSelf] {
        if (auto self = std::static_pointer_cast<ScrollView>(weakSelf.lock()))
            if (auto d = self->scrollDelegate())
                d->scrollViewDidScrollToTop(*self);
    });
}

// Also clears the deceleration flag, so an interrupted glide never sends
// scrollViewDidEndDecelerating.
void ScrollView::stopAnimation() {
    if (m_animation)
        m_animation->invalidate();
    m_animation.reset();
    m_decelerating = false;
}

// Stops whatever was running and steps from the current offset to the target on a repeating timer.
void ScrollView::animateTo(Point target, double duration, bool decelerating) {
    stopAnimation();
    const Point start = contentOffset();
    // No timer runs when the offset is already at the target, but a deceleration still reports its
    // end at once.
    if (start == target) {
        if (decelerating) {
            if (auto d = scrollDelegate())
                d->scrollViewDidEndDecelerating(*this);
        }
        return;
    }
    m_decelerating = decelerating;
    if (decelerating)
        if (auto d = scrollDelegate())
            d->scrollViewWillBeginDecelerating(*this);
    // Elapsed time is a shared counter that the repeating callback advances by one fixed step per
    // fire, not a clock reading. A 0.3-second duration takes about 18 fires.
    auto elapsed = std::make_shared<double>(0);
    std::weak_ptr<View> weakSelf = weak_from_this();
    m_animation = Timer::scheduledTimer(
        kStep, true, [weakSelf, start, target, duration, decelerating, elapsed](Timer& timer) {
            // The timer holds only a weak reference and invalidates itself once the view is gone.
            auto self = std::static_pointer_cast<ScrollView>(weakSelf.lock());
            if (!self) {
                timer.invalidate();
                return;
            }
            *elapsed += kStep;
            const double t = std::min(1.0, *elapsed / duration);
            const double f = easeOut(t);
            self->applyOffset(start + (target - start) * f);
            if (t < 1)
                return;
            timer.invalidate();
            // Cleared before settling, since settleOffset does nothing while an animation is
            // recorded.
            self->m_animation.reset();
            self->m_decelerating = false;
            // The content may have shrunk on the way.
            self->settleOffset(Settling::ForContent);
            if (auto d = self->scrollDelegate()) {
                if (decelerating)
                    d->scrollViewDidEndDecelerating(*self);
                else
                    d->scrollViewDidEndScrollingAnimation(*self);
            }
        });
}

// Records the offset at touch-down; dragTo measures every later translation from this point, not
// step by step.
void ScrollView::beginDragging() {
    stopAnimation();
    m_dragging = true;
    m_dragStart = contentOffset();
    if (auto d = scrollDelegate())
        d->scrollViewWillBeginDragging(*this);
}

// Only axes that can scroll follow the finger. Example: max y 481, drag start 470 and a
// translation y of -40 give 510, which is clamped to 481 and shown at 481 + 29 * 0.5 = 495.5 when
// bouncing.
void ScrollView::dragTo(Point translation) {
    Point offset = contentOffset();
    if (canScrollHorizontally())
        offset.x = m_dragStart.x - translation.x;
    if (canScrollVertically())
        offset.y = m_dragStart.y - translation.y;
    const Point inside = clamp(offset);
    if (m_bounces)
        offset = inside + (offset - inside) * kRubberBand;
    else
        offset = inside;
    applyOffset(offset);
}

// Velocity is in offset terms. Without paging, the target is the current offset plus velocity
// times kMomentum, clamped, so a release at 1000 points per second glides 350 points. The delegate
// may rewrite the target before the drag is marked over.
void ScrollView::endDragging(Point v) {
    auto d = scrollDelegate();
    const Point current = contentOffset();
    Point target;
    if (m_paging) {
        const Size page = bounds().size;
        // The page is counted from the drag's start: take the page nearest the start, move one
        // page on if the drag covered over half a page or the release beat kPageFlickVelocity,
        // then limit it to the max offset. Example: width 320, start 640, now 780 and velocity 400
        // give page 3 at 960.
        auto settle = [](double start, double now, double velocity, double pageLength, double maxOffset) {
            // A zero-size page leaves the axis where it is and avoids dividing by zero.
            if (pageLength <= 0)
                return now;
            double index = std::round(start / pageLength);
            const double moved = now - index * pageLength;
            if (moved > pageLength / 2 || velocity > kPageFlickVelocity)
                index += 1;
            else if (moved < -pageLength / 2 || velocity < -kPageFlickVelocity)
                index -= 1;
            // Rounding up lets a shorter last page be reached, and the min below stops it at the
            // max offset: a max of 700 with 320-point pages allows page 3, which then rests at
            // 700.
            const double lastPage = std::ceil(maxOffset / pageLength);
            index = std::clamp(index, 0.0, std::max(0.0, lastPage));
            return std::min(index * pageLength, std::max(0.0, maxOffset));
        };
        target = current;
        if (canScrollHorizontally())
            target.x = settle(m_dragStart.x, current.x, v.x, page.width, maximumContentOffset().x);
        if (canScrollVertically())
            target.y = settle(m_dragStart.y, current.y, v.y, page.height, maximumContentOffset().y);
    } else {
        target = clamp(current + v * kMomentum);
    }
    if (d)
        d->scrollViewWillEndDragging(*this, v, &target);
    m_dragging = false;
    // Any difference, including one the delegate made, starts a decelerating animation: paging
    // uses the standard duration and a free glide 0.6 seconds.
    const bool willDecelerate = target != current;
    if (d)
        d->scrollViewDidEndDragging(*this, willDecelerate);
    if (willDecelerate)
        animateTo(target, m_paging ? kAnimationDuration : 0.6, true);
}

// Began falls through to Changed, so the first report already moves the content.
void ScrollView::handlePan() {
    switch (m_pan->state()) {
    case GestureRecognizer::State::Began:
        m_tracking = true;
        beginDragging();
        [[fallthrough]];
    case GestureRecognizer::State::Changed: {
        dragTo(m_pan->translationInView(this));
        const Point offset = contentOffset();
        // Pulling kTriggerDistance past the top starts a refresh, at most once per pull, because a
        // control that is already refreshing is skipped.
        if (m_refreshControl && !m_refreshControl->isRefreshing() && m_refreshControl->isEnabled() &&
            offset.y <= minimumContentOffset().y - RefreshControl::kTriggerDistance)
            m_refreshControl->beginRefreshingFromPull();
        break;
    }
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled:
        m_tracking = false;
        if (m_refreshControl && m_refreshControl->isRefreshing())
            m_refreshControl->holdOpen();
        // The recognizer reports the finger's velocity. Negated, it becomes the offset's velocity,
        // because moving the finger up moves the content toward its end.
        endDragging(m_pan->velocityInView(this) * -1.0);
        break;
    default:
        break;
    }
}

// Each accepted turn runs a full begin, drag and end sequence, so the delegate gets the same calls
// a finger would produce.
bool ScrollView::scrollByWheel(Point delta) {
    if (!m_scrollEnabled || m_tracking)
        return false;
    const bool mainIsVertical = std::fabs(delta.y) >= std::fabs(delta.x);
    if (mainIsVertical ? !canScrollVertically() : !canScrollHorizontally())
        return false;
    // Axes that cannot scroll are zeroed, so neither the move nor the velocity reaches them.
    if (!canScrollHorizontally())
        delta.x = 0;
    if (!canScrollVertically())
        delta.y = 0;
    const double now = Clock::shared().monotonicNow();
    // Drops turns at least one window old; the tiny epsilon makes a turn exactly a window old
    // count as expired. Example: three 10-point turns within 50 ms sum to 30, a release speed of
    // 600 points per second, which glides 210 points.
    while (!m_wheelTurns.empty() && m_wheelTurns.front().time < now - kWheelVelocityWindow + 1e-9)
        m_wheelTurns.pop_front();
    m_wheelTurns.push_back({now, delta});
    Point moved;
    for (const auto& turn : m_wheelTurns)
        moved = moved + turn.delta;
    // Keep this view alive through the delegate's calls.
    auto self = weak_from_this().lock();
    beginDragging();
    // dragTo expects a finger translation, which runs opposite to the content's movement, hence
    // the negation.
    dragTo(delta * -1.0);
    endDragging(moved * (1.0 / kWheelVelocityWindow));
    return true;
}

// Pinches are ignored unless the minimum zoom is below the maximum; both start at 1.
void ScrollView::handlePinch() {
    if (m_minZoom >= m_maxZoom)
        return;
    switch (m_pinch->state()) {
    case GestureRecognizer::State::Began:
        m_zooming = true;
        // The pinch scale is relative to the gesture's start, so it multiplies the zoom held when
        // the pinch began.
        m_pinchStartScale = m_zoomScale;
        [[fallthrough]];
    case GestureRecognizer::State::Changed:
        setZoomScale(m_pinchStartScale * m_pinch->scale());
        break;
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled:
        m_zooming = false;
        if (auto d = scrollDelegate()) {
            d->scrollViewDidEndZooming(*this, d->viewForZoomingInScrollView(*this), m_zoomScale);
        }
        break;
    default:
        break;
    }
}

// The scale is clamped to the minimum and maximum, with the maximum raised to the minimum if it is
// lower. The zooming view is scaled and recentred so its scaled frame starts at the content's
// origin, and the content size becomes that scaled size. Example: a 400 x 300 view at scale 2 gets
// centre (400, 300) and content 800 x 600. Without a zooming view, only the scale is stored.
void ScrollView::setZoomScale(double scale, bool) {
    scale = std::clamp(scale, m_minZoom, std::max(m_minZoom, m_maxZoom));
    auto d = scrollDelegate();
    View* zoomView = d ? d->viewForZoomingInScrollView(*this) : nullptr;
    m_zoomScale = scale;
    if (zoomView) {
        const Size size = zoomView->bounds().size;
        zoomView->setTransform(AffineTransform::makeScale(scale, scale));
        zoomView->setCenter({size.width * scale / 2, size.height * scale / 2});
        m_contentSize = {size.width * scale, size.height * scale};
        applyOffset(clamp(contentOffset()));
    }
    if (d)
        d->scrollViewDidZoom(*this);
}

// Fits the rect to the bounds along both axes, then moves the rect's scaled origin to the
// top-left. Example: bounds 320 x 568 and rect 160 x 100 at (40, 50) ask for scale 2 and offset
// (80, 100). An empty rect would divide by zero, so it is ignored.
void ScrollView::zoomToRect(const Rect& rect, bool animated) {
    if (rect.isEmpty())
        return;
    const Rect b = bounds();
    setZoomScale(std::min(b.width() / rect.width(), b.height() / rect.height()), animated);
    const Point offset = Point(rect.x(), rect.y()) * m_zoomScale;
    setContentOffset(clamp(offset), animated);
}

} // namespace platform
