/*
 * Shows a pannable map, keeping the visible area as a rect of map points (m_visible) that is
 * mapped linearly onto the view's bounds. Region, centre, padding, resize and pan changes all
 * replace m_visible and then lay out again. Each layout places views only for annotations near the
 * screen: it reuses views already shown, asks the delegate for new ones or builds a default, and
 * pools the rest by reuse identifier. Selection is kept as raw annotation pointers, so it outlives
 * an annotation's view being pooled.
 */
#include "platform/ui/MapView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/PanGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr double kFitPadding = 40;
constexpr double kMinimumSpan = 2000; // map points: about a street
} // namespace

MapView::MapView(const Rect& frame) : View(frame) {
    setClipsToBounds(true);
    setBackgroundColor(Color::fromRGB255(232, 228, 218));
    m_userLocation = std::make_shared<UserLocationAnnotation>();
    // Starts on a 10,000 km square around latitude 0, longitude 0, fitted to the initial bounds.
    m_visible = fitted(mapRectForRegion(regionMakeWithDistance({0, 0}, 10000000, 10000000)), {});
    m_pan = std::make_shared<PanGestureRecognizer>();
    m_pan->addTarget(this, [this](GestureRecognizer&) { handlePan(); });
    addGestureRecognizer(m_pan);
}

MapView::~MapView() = default;

// Returns the visible rect that shows `rect` as large as fits inside bounds less padding, at the
// view's aspect ratio. Example: bounds 320 by 480, no padding, a 10,000 square: scale = min(0.032,
// 0.048) = 0.032 points per map point, so the visible rect is 10,000 by 15,000 with origin at the
// centre minus (5,000, 7,500).
Rect MapView::fitted(const Rect& rect, const EdgeInsets& padding) const {
    const Rect b = bounds();
    const double w = std::max(1.0, b.width() - padding.left - padding.right);
    const double h = std::max(1.0, b.height() - padding.top - padding.bottom);
    // Points per map point so the rect fits inside the padded area.
    const double rw = std::max(rect.width(), kMinimumSpan);
    const double rh = std::max(rect.height(), kMinimumSpan);
    const double scale = std::min(w / rw, h / rh);
    // The visible rect covers the whole view at that scale, centred so the rect's centre sits in the middle
    // of the padded area.
    const double visW = b.width() / scale;
    const double visH = b.height() / scale;
    const Point c = rect.center();
    // Centre of the padded area in view points; with unequal padding the rect's centre moves off
    // the view's middle to match.
    const double padCenterX = (padding.left + (b.width() - padding.right)) / 2;
    const double padCenterY = (padding.top + (b.height() - padding.bottom)) / 2;
    return Rect(c.x - padCenterX / scale, c.y - padCenterY / scale, visW, visH);
}

// The delegate hears willChange first; then the rect changes and layout runs at once, so
// annotation views move with it.
void MapView::applyVisible(const Rect& rect, bool animated) {
    auto d = m_delegate.lock();
    if (d)
        d->mapViewRegionWillChange(*this, animated);
    m_visible = rect;
    setNeedsLayout();
    setNeedsDisplay();
    layoutIfNeeded();
    if (!d)
        return;
    // An animated change reports didChange after kAnimationDuration through a weak pointer, so a
    // map destroyed in the meantime gets no callback.
    if (animated) {
        std::weak_ptr<View> weakSelf = weak_from_this();
        RunLoop::main().after(kAnimationDuration, [weakSelf] {
            auto self = std::static_pointer_cast<MapView>(weakSelf.lock());
            if (self)
                if (auto d = self->m_delegate.lock())
                    d->mapViewRegionDidChange(*self, true);
        });
    } else {
        d->mapViewRegionDidChange(*this, false);
    }
}

void MapView::setRegion(const CoordinateRegion& region, bool animated) {
    applyVisible(fitted(mapRectForRegion(region), {}), animated);
}

void MapView::setCenterCoordinate(Coordinate center, bool animated) {
    const Point c = mapPointForCoordinate(center);
    // Keeps the current zoom: only the origin moves, putting the coordinate in the middle without
    // fitting.
    applyVisible(Rect(c.x - m_visible.width() / 2, c.y - m_visible.height() / 2, m_visible.width(),
                      m_visible.height()),
                 animated);
}

void MapView::setVisibleMapRect(const Rect& rect, bool animated) {
    applyVisible(fitted(rect, {}), animated);
}

void MapView::setVisibleMapRect(const Rect& rect, const EdgeInsets& padding, bool animated) {
    applyVisible(fitted(rect, padding), animated);
}

void MapView::showAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations, bool animated) {
    std::vector<Coordinate> points;
    for (const auto& a : annotations)
        points.push_back(a->coordinate());
    if (points.empty())
        return;
    // Each given annotation is framed with kFitPadding points on every side; an empty list leaves
    // the map where it is.
    setVisibleMapRect(mapRectForCoordinates(points), {kFitPadding, kFitPadding, kFitPadding, kFitPadding},
                      animated);
}

void MapView::addAnnotation(std::shared_ptr<Annotation> annotation) {
    // Null and already-added annotations (same pointer) are ignored, so adding one twice shows one
    // view.
    if (!annotation ||
        std::find(m_annotations.begin(), m_annotations.end(), annotation) != m_annotations.end())
        return;
    m_annotations.push_back(std::move(annotation));
    setNeedsLayout();
}

void MapView::addAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations) {
    for (const auto& a : annotations)
        addAnnotation(a);
}

// Drops the annotation from the list, the selection and the shown views; its view is removed but
// not pooled.
void MapView::removeAnnotation(const std::shared_ptr<Annotation>& annotation) {
    m_annotations.erase(std::remove(m_annotations.begin(), m_annotations.end(), annotation),
                        m_annotations.end());
    m_selected.erase(std::remove(m_selected.begin(), m_selected.end(), annotation.get()), m_selected.end());
    if (auto it = m_views.find(annotation.get()); it != m_views.end()) {
        it->second->removeFromSuperview();
        m_views.erase(it);
    }
    setNeedsLayout();
}

void MapView::removeAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations) {
    for (const auto& a : annotations)
        removeAnnotation(a);
}

std::vector<std::shared_ptr<Annotation>> MapView::annotations() const {
    auto all = m_annotations;
    // The user location comes last and only while shown, so layout and selection treat it like any
    // other annotation.
    if (m_showsUserLocation)
        all.push_back(m_userLocation);
    return all;
}

std::shared_ptr<AnnotationView>
MapView::viewForAnnotation(const std::shared_ptr<Annotation>& annotation) const {
    // Runs any pending layout first, so an annotation just added or scrolled into range already
    // has its view; one outside the placement area still gives null.
    const_cast<MapView*>(this)->layoutIfNeeded();
    auto it = m_views.find(annotation.get());
    return it == m_views.end() ? nullptr : it->second;
}

std::shared_ptr<AnnotationView>
MapView::dequeueReusableAnnotationViewWithIdentifier(const std::string& identifier) {
    // operator[] makes an empty pool for an unseen identifier; views come out last-in first-out
    // and are reset before return.
    auto& pool = m_pool[identifier];
    if (pool.empty())
        return nullptr;
    auto view = pool.back();
    pool.pop_back();
    view->prepareForReuse();
    return view;
}

void MapView::setShowsUserLocation(bool shows) {
    m_showsUserLocation = shows;
    setNeedsLayout();
}

void MapView::updateUserLocation(Coordinate coordinate) {
    m_userLocation->setCoordinate(coordinate);
    setNeedsLayout();
    // The coordinate is always stored, but the delegate is told only while the user location is
    // shown.
    if (auto d = m_delegate.lock(); d && m_showsUserLocation)
        d->mapViewDidUpdateUserLocation(*this, *m_userLocation);
}

bool MapView::isUserLocationVisible() const {
    return m_showsUserLocation && m_visible.contains(mapPointForCoordinate(m_userLocation->coordinate()));
}

Point MapView::convertCoordinateToPoint(Coordinate coordinate, const View* view) const {
    const Point m = mapPointForCoordinate(coordinate);
    const Rect b = bounds();
    // Linear map of the visible rect onto bounds. Example: visible x from 1,000 with width 2,000,
    // bounds width 200: map x 2,000 gives 100.
    const Point local{(m.x - m_visible.x()) / m_visible.width() * b.width() + b.x(),
                      (m.y - m_visible.y()) / m_visible.height() * b.height() + b.y()};
    return view == this ? local : convertPointToView(local, view);
}

Coordinate MapView::convertPointToCoordinate(Point point, const View* view) const {
    const Point local = view == this ? point : convertPointFromView(point, view);
    const Rect b = bounds();
    return coordinateForMapPoint({m_visible.x() + (local.x - b.x()) / b.width() * m_visible.width(),
                                  m_visible.y() + (local.y - b.y()) / b.height() * m_visible.height()});
}

void MapView::setFrame(const Rect& frame) {
    const Point center = m_visible.center();
    // Keeps the visible centre and map points per view point across a resize, so a wider view
    // shows more map at the same zoom. With no old width there is no scale, and the current rect
    // is fitted instead.
    const double scale = bounds().width() > 0 ? m_visible.width() / bounds().width() : 0;
    View::setFrame(frame);
    if (scale > 0)
        m_visible = Rect(center.x - frame.width() * scale / 2, center.y - frame.height() * scale / 2,
                         frame.width() * scale, frame.height() * scale);
    else
        m_visible = fitted(m_visible, {});
    setNeedsLayout();
}

void MapView::layoutSubviews() {
    View::layoutSubviews();
    placeAnnotationViews();
}

void MapView::placeAnnotationViews() {
    // Views are kept up to 60 points outside the bounds, so pins straddling an edge do not pop in
    // and out.
    const Rect area = bounds().insetBy(-60, -60);
    auto d = m_delegate.lock();
    const auto all = annotations();
    std::map<const Annotation*, std::shared_ptr<AnnotationView>> kept;
    for (const auto& annotation : all) {
        const Point p = convertCoordinateToPoint(annotation->coordinate(), this);
        if (!area.contains(p))
            continue;
        auto it = m_views.find(annotation.get());
        std::shared_ptr<AnnotationView> view;
        if (it != m_views.end()) {
            view = it->second;
            // Taking the view out of m_views marks it as still needed; anything left in m_views
            // after the loop belongs to annotations now out of range.
            m_views.erase(it);
        } else {
            view = d ? d->mapViewViewForAnnotation(*this, annotation) : nullptr;
            if (!view)
                view = std::make_shared<AnnotationView>(annotation,
                                                        annotation == m_userLocation ? "user" : "pin");
            view->setAnnotation(annotation);
            view->setTapHandler([this](AnnotationView& v) { tapped(v); });
            addSubview(view);
            // A new view for an already-selected annotation is shown selected without animation,
            // so selection survives scrolling away and back.
            if (std::find(m_selected.begin(), m_selected.end(), annotation.get()) != m_selected.end())
                view->setSelected(true, false);
        }
        const Size s = view->bounds().size;
        // The view's bottom centre sits on the coordinate (half its height above it), then
        // centerOffset shifts it.
        view->setCenter({p.x + view->centerOffset().x, p.y - s.height / 2 + view->centerOffset().y});
        kept[annotation.get()] = view;
    }
    // Leftover views leave the screen and go to the pool under their reuse identifier.
    for (auto& [annotation, view] : m_views) {
        view->removeFromSuperview();
        m_pool[view->reuseIdentifier()].push_back(view);
    }
    m_views = std::move(kept);
}

void MapView::selectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated) {
    // Single selection: every other selected annotation is deselected first, with its delegate
    // callback.
    for (const auto& other : annotations())
        if (other != annotation &&
            std::find(m_selected.begin(), m_selected.end(), other.get()) != m_selected.end())
            deselectAnnotation(other, animated);
    if (std::find(m_selected.begin(), m_selected.end(), annotation.get()) != m_selected.end())
        return;
    // The annotation is recorded even with no view; the delegate is called only when a view
    // exists, and later layout shows the view selected.
    m_selected.push_back(annotation.get());
    if (auto view = viewForAnnotation(annotation)) {
        view->setSelected(true, animated);
        bringSubviewToFront(view.get());
        if (auto d = m_delegate.lock())
            d->mapViewDidSelectAnnotationView(*this, *view);
    }
}

void MapView::deselectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated) {
    auto it = std::find(m_selected.begin(), m_selected.end(), annotation.get());
    if (it == m_selected.end())
        return;
    m_selected.erase(it);
    if (auto view = viewForAnnotation(annotation)) {
        view->setSelected(false, animated);
        if (auto d = m_delegate.lock())
            d->mapViewDidDeselectAnnotationView(*this, *view);
    }
}

std::vector<std::shared_ptr<Annotation>> MapView::selectedAnnotations() const {
    std::vector<std::shared_ptr<Annotation>> result;
    // Ordered like annotations(), not by selection order.
    for (const auto& a : annotations())
        if (std::find(m_selected.begin(), m_selected.end(), a.get()) != m_selected.end())
            result.push_back(a);
    return result;
}

void MapView::tapped(AnnotationView& view) {
    if (auto annotation = view.annotation())
        selectAnnotation(annotation, true);
}

// A touch ending on the map itself rather than on an annotation view clears the selection.
void MapView::touchesEnded(const TouchSet&, const Event&) {
    for (const auto& a : selectedAnnotations())
        deselectAnnotation(a, true);
}

void MapView::handlePan() {
    if (!m_scrollEnabled)
        return;
    switch (m_pan->state()) {
    case GestureRecognizer::State::Began:
        // Began records the starting rect and falls through, so the first translation applies at
        // once.
        m_panStart = m_visible;
        if (auto d = m_delegate.lock())
            d->mapViewRegionWillChange(*this, false);
        [[fallthrough]];
    case GestureRecognizer::State::Changed: {
        // Translation is cumulative since Began, so the offset is taken from m_panStart. Dragging
        // right by t moves the rect left by t times map points per view point, so the content
        // follows the finger.
        const Point t = m_pan->translationInView(this);
        const double scale = m_visible.width() / std::max(1.0, bounds().width());
        m_visible = m_panStart.offsetBy(-t.x * scale, -t.y * scale);
        setNeedsLayout();
        setNeedsDisplay();
        layoutIfNeeded();
        break;
    }
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled:
        if (auto d = m_delegate.lock())
            d->mapViewRegionDidChange(*this, false);
        break;
    default:
        break;
    }
}

void MapView::draw(GraphicsContext& context, const Rect&) {
    // A plain graticule every so many map points so movement shows.
    const Rect b = bounds();
    // The step is the largest power of two at most a quarter of the visible width, giving about
    // four to eight lines. Example: width 10,000 gives 2,500, log2 about 11.3, so step 2,048.
    const double step = std::pow(2.0, std::floor(std::log2(std::max(1.0, m_visible.width() / 4))));
    context.setFillColor(Color::withWhite(1, 0.6));
    // Lines start at the multiple of step at or before the left edge, so they stay fixed in map
    // space while panning.
    for (double x = std::floor(m_visible.minX() / step) * step; x <= m_visible.maxX(); x += step) {
        const double px = (x - m_visible.x()) / m_visible.width() * b.width();
        context.fillRect(Rect(px, 0, 1, b.height()));
    }
    for (double y = std::floor(m_visible.minY() / step) * step; y <= m_visible.maxY(); y += step) {
        const double py = (y - m_visible.y()) / m_visible.height() * b.height();
        context.fillRect(Rect(0, py, b.width(), 1));
    }
}

} // namespace platform
