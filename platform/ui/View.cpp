/*
 * Builds the view tree on top of layers. Each view holds one layer, and its subviews' layers
 * follow the subviews' order among that layer's sublayers. Insertion and most reordering go
 * through attach(), which keeps alert-level views above the rest, moves views between superviews
 * and windows and runs the will/did hooks. Geometry setters pass through to the layer and request
 * layout when the size changes; layoutIfNeeded runs layoutSubviews from the top down, and the
 * default layoutSubviews applies each subview's constraints. Conversions go through the transform
 * to the topmost view, hit testing walks subviews from the front, and responder and touch calls
 * defer to the window and the next responder.
 */
#include "platform/ui/View.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <map>

namespace platform {

// Example with content 100×50 in (0, 0, 200, 200): ScaleAspectFit takes s = min(2, 4) = 2 and
// gives (0, 50, 200, 100). ScaleAspectFill takes s = 4 and gives (-100, 0, 400, 200), which
// overflows the bounds.
Rect rectForContentMode(ContentMode mode, Size content, const Rect& bounds) {
    const double w = bounds.width(), h = bounds.height();
    switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
        return bounds;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        // Empty content has no aspect ratio, so it fills the bounds.
        if (content.width <= 0 || content.height <= 0)
            return bounds;
        const double sx = w / content.width, sy = h / content.height;
        const double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        const double cw = content.width * s, ch = content.height * s;
        return {bounds.x() + (w - cw) / 2, bounds.y() + (h - ch) / 2, cw, ch};
    }
    default:
        break;
    }
    // The remaining modes keep the content's size. Both axes start centred, then the next two
    // switches pin y and x independently, so TopLeft pins both. Example: 50×20 in (0, 0, 200, 100)
    // with BottomRight gives (150, 80).
    double x = bounds.x() + (w - content.width) / 2;
    double y = bounds.y() + (h - content.height) / 2;
    switch (mode) {
    case ContentMode::Top:
    case ContentMode::TopLeft:
    case ContentMode::TopRight:
        y = bounds.y();
        break;
    case ContentMode::Bottom:
    case ContentMode::BottomLeft:
    case ContentMode::BottomRight:
        y = bounds.maxY() - content.height;
        break;
    default:
        break;
    }
    switch (mode) {
    case ContentMode::Left:
    case ContentMode::TopLeft:
    case ContentMode::BottomLeft:
        x = bounds.x();
        break;
    case ContentMode::Right:
    case ContentMode::TopRight:
    case ContentMode::BottomRight:
        x = bounds.maxX() - content.width;
        break;
    default:
        break;
    }
    return {x, y, content.width, content.height};
}

View::View() : View(Rect()) {}
View::View(const Rect& frame) : View(frame, Layer::create()) {}

View::View(const Rect& frame, std::shared_ptr<Layer> layer) : m_layer(std::move(layer)) {
    // The layer's back pointer, cleared again by the destructor.
    m_layer->m_view = this;
    // A new view starts where it is put, even inside an animation block.
    auto& p = m_layer->m_properties;
    // Written straight into the layer's properties rather than through its setters. Negative sizes
    // become 0, and the position is the anchor point's place in the frame: frame (10, 20, 100, 50)
    // with anchor (0.5, 0.5) gives (60, 45).
    p.bounds = Rect(0, 0, std::max(0.0, frame.width()), std::max(0.0, frame.height()));
    p.position = Point(frame.x() + p.anchorPoint.x * p.bounds.width(),
                       frame.y() + p.anchorPoint.y * p.bounds.height());
    Layer::noteDisplayChange();
}

View::~View() {
    // The layer may have been given to another view since, so the pointer is cleared only if it
    // still names this view.
    if (m_layer->m_view == this)
        m_layer->m_view = nullptr;
    for (auto& recognizer : m_gestureRecognizers)
        recognizer->m_view = nullptr;
    // Subviews lose their superview and their window, and their window-move hooks run as they do.
    for (auto& subview : m_subviews) {
        subview->m_superview = nullptr;
        subview->setWindowRecursively(nullptr);
    }
}

void View::setFrame(const Rect& frame) {
    const Size before = bounds().size;
    m_layer->setFrame(frame);
    // Layout is requested only when the size changes; a move alone does not request it.
    if (bounds().size != before)
        setNeedsLayout();
}

void View::setBounds(const Rect& bounds) {
    const Size before = this->bounds().size;
    m_layer->setBounds(bounds);
    if (bounds.size != before)
        setNeedsLayout();
}

void View::setCenter(Point center) {
    m_layer->setPosition(center);
}
void View::setTransform(const AffineTransform& transform) {
    m_layer->setAffineTransform(transform);
}

Rect View::presentationFrame() const {
    const auto shown = m_layer->presentation();
    return Layer::transformToSuperlayer(shown).apply(shown.bounds);
}
Point View::presentationCenter() const {
    return m_layer->presentation().position;
}
double View::presentationAlpha() const {
    // std::get throws std::bad_variant_access unless presentationValue gives a double for opacity;
    // the transform and colour getters below rely on the same match.
    return std::get<double>(m_layer->presentationValue(LayerProperty::Opacity));
}
AffineTransform View::presentationTransform() const {
    return std::get<AffineTransform>(m_layer->presentationValue(LayerProperty::Transform));
}
Color View::presentationBackgroundColor() const {
    return std::get<Color>(m_layer->presentationValue(LayerProperty::BackgroundColor));
}

void View::setAlpha(double alpha) {
    m_layer->setOpacity(alpha);
}
void View::setHidden(bool hidden) {
    m_layer->setHidden(hidden);
}
void View::setBackgroundColor(const Color& color) {
    m_layer->setBackgroundColor(color);
}

void View::setContentMode(ContentMode mode) {
    m_contentMode = mode;
    setNeedsDisplay();
}

// An unset tint comes from the nearest ancestor that has one, else from a fixed default colour.
Color View::tintColor() const {
    if (m_tintColor)
        return *m_tintColor;
    if (m_superview)
        return m_superview->tintColor();
    return Color(0, 122 / 255.0, 1, 1);
}

void View::setTintColor(std::optional<Color> color) {
    m_tintColor = std::move(color);
    setNeedsDisplay();
}

std::size_t View::indexOfSubview(const View* view) const {
    for (std::size_t i = 0; i < m_subviews.size(); ++i) {
        if (m_subviews[i].get() == view)
            return i;
    }
    // A view that is not found gives m_subviews.size(), which callers compare against.
    return m_subviews.size();
}

void View::attach(std::shared_ptr<View> view, std::size_t index, bool append) {
    // Null, this view itself and any of its ancestors are refused, since adding them would make a
    // cycle.
    if (!view || view.get() == this || isDescendantOfView(view.get()))
        return;
    // Alert-level subviews follow all the others: the index stays on the view's side of that line, and
    // a view kept below it is no longer the top one.
    auto levelled = [this, &view, &append](std::size_t at) {
        // `line` is the index of the first alert-level subview. Example: with [A, B, Alert],
        // adding plain C at index 3 gives min(3, 2) = 2 and clears `append`, so C goes below Alert
        // with its layer just above B's.
        std::size_t line = 0;
        while (line < m_subviews.size() && !m_subviews[line]->m_alertLevel)
            ++line;
        const std::size_t kept = view->m_alertLevel ? std::max(at, line) : std::min(at, line);
        append = append && kept == m_subviews.size();
        return kept;
    };
    // A view at the back goes below every sublayer, one at the top above every sublayer, and any other
    // just above its lower neighbour.
    auto placeLayer = [this, &append](std::size_t at) {
        // Reads neighbours from m_subviews, so it must run after the insertion.
        const auto& layer = m_subviews[at]->m_layer;
        if (append)
            m_layer->addSublayer(layer);
        else if (at == 0)
            m_layer->insertSublayer(layer, 0);
        else
            m_layer->insertSublayerAbove(layer, m_subviews[at - 1]->m_layer.get());
    };
    // Re-adding skips the superview and window hooks. The index was counted with the view still
    // present, so past its old place it drops by one: moving V in [A, V, B, C] to 3 gives [A, B,
    // V, C], just before C.
    if (view->m_superview == this) {
        // Re-adding moves the view within its siblings.
        const std::size_t current = indexOfSubview(view.get());
        m_subviews.erase(m_subviews.begin() + static_cast<std::ptrdiff_t>(current));
        index = levelled(std::min(index > current ? index - 1 : index, m_subviews.size()));
        m_subviews.insert(m_subviews.begin() + static_cast<std::ptrdiff_t>(index), view);
        placeLayer(index);
        setNeedsLayout();
        return;
    }
    // The hooks run before anything changes: first willMoveToSuperview, then the old superview's
    // willRemoveSubview.
    view->willMoveToSuperview(this);
    if (View* old = view->m_superview) {
        old->willRemoveSubview(view.get());
        auto& siblings = old->m_subviews;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), view), siblings.end());
    }
    // The old window is told only when the view is changing windows, including moving to none.
    if (view->m_window && view->m_window != m_window)
        view->m_window->subtreeWillLeave(view.get());
    index = levelled(std::min(index, m_subviews.size()));
    m_subviews.insert(m_subviews.begin() + static_cast<std::ptrdiff_t>(index), view);
    placeLayer(index);
    // The superview pointer is set before the window, so the window hooks already see the new
    // superview; didMoveToSuperview and didAddSubview come last.
    view->m_superview = this;
    view->setWindowRecursively(m_window);
    view->didMoveToSuperview();
    didAddSubview(view.get());
    setNeedsLayout();
}

void View::addSubview(std::shared_ptr<View> view) {
    attach(std::move(view), m_subviews.size(), true);
}
void View::insertSubview(std::shared_ptr<View> view, std::size_t index) {
    attach(std::move(view), index, false);
}

void View::insertSubviewBelow(std::shared_ptr<View> view, const View* sibling) {
    // attach() accounts for the shift when the view already sits below the sibling.
    attach(std::move(view), indexOfSubview(sibling), false);
}

void View::insertSubviewAbove(std::shared_ptr<View> view, const View* sibling) {
    if (!view)
        return;
    // A sibling that is not found gives the end, so the view goes on top of its level.
    const std::size_t index = indexOfSubview(sibling);
    attach(std::move(view), index == m_subviews.size() ? index : index + 1, false);
}

void View::bringSubviewToFront(const View* view) {
    const std::size_t index = indexOfSubview(view);
    // Re-attached at the end, yet a plain view still stays below the alert-level ones.
    if (index < m_subviews.size())
        attach(m_subviews[index], m_subviews.size(), true);
}

void View::sendSubviewToBack(const View* view) {
    const std::size_t index = indexOfSubview(view);
    // An alert-level view sent to the back still stays above the plain ones.
    if (index < m_subviews.size())
        attach(m_subviews[index], 0, false);
}

void View::exchangeSubviews(std::size_t first, std::size_t second) {
    // Out-of-range or equal indices do nothing.
    if (first >= m_subviews.size() || second >= m_subviews.size() || first == second)
        return;
    // An alert-level view never goes below one that is not.
    if (m_subviews[first]->m_alertLevel != m_subviews[second]->m_alertLevel)
        return;
    std::swap(m_subviews[first], m_subviews[second]);
    // Re-place the two layers from the top down, each just below its new upper neighbour.
    for (std::size_t index : {std::max(first, second), std::min(first, second)}) {
        const auto& layer = m_subviews[index]->m_layer;
        // The upper index goes first, so the lower one's upper neighbour is already in place.
        // Example: swapping 0 and 2 in [A, B, C] puts A's layer on top, then C's below B's.
        if (index + 1 < m_subviews.size())
            m_layer->insertSublayerBelow(layer, m_subviews[index + 1]->m_layer.get());
        else
            m_layer->addSublayer(layer);
    }
}

void View::removeFromSuperview() {
    View* parent = m_superview;
    // A view with no superview still has its layer taken out of any superlayer.
    if (!parent) {
        m_layer->removeFromSuperlayer();
        return;
    }
    // Hooks in order: the parent's willRemoveSubview, then willMoveToSuperview(nullptr), then the
    // window's subtreeWillLeave, all before the view leaves the list.
    parent->willRemoveSubview(this);
    willMoveToSuperview(nullptr);
    if (m_window)
        m_window->subtreeWillLeave(this);
    auto& siblings = parent->m_subviews;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& v) { return v.get() == this; });
    // Keeps this view alive until the removal is complete.
    std::shared_ptr<View> keep = it != siblings.end() ? *it : nullptr;
    if (it != siblings.end())
        siblings.erase(it);
    m_layer->removeFromSuperlayer();
    m_superview = nullptr;
    // Then come the window hooks down the subtree, and after them didMoveToSuperview, which now
    // sees no superview.
    setWindowRecursively(nullptr);
    didMoveToSuperview();
    parent->setNeedsLayout();
}

void View::setWindowRecursively(Window* window) {
    // Hooks fire only where the window changes, but the walk always continues, so every view below
    // ends with the same window.
    if (m_window != window) {
        willMoveToWindow(window);
        m_window = window;
        didMoveToWindow();
    }
    for (auto& subview : m_subviews)
        subview->setWindowRecursively(window);
}

bool View::isDescendantOfView(const View* view) const {
    if (!view)
        return false;
    // The walk starts at this view, so a view counts as its own descendant.
    for (const View* v = this; v; v = v->m_superview) {
        if (v == view)
            return true;
    }
    return false;
}

std::shared_ptr<View> View::viewWithTag(int tag) {
    // Depth-first, with this view checked first and subviews in order; the first match is
    // returned.
    if (m_tag == tag)
        return shared_from_this();
    for (auto& subview : m_subviews) {
        if (auto found = subview->viewWithTag(tag))
            return found;
    }
    return nullptr;
}

void View::setNeedsLayout() {
    // Only sets the flag; layoutSubviews runs at the next layoutIfNeeded on this view or an
    // ancestor.
    m_needsLayout = true;
    Layer::noteDisplayChange();
}

void View::layoutIfNeeded() {
    auto self = weak_from_this().lock(); // layout code may drop the last other owner
    if (m_needsLayout) {
        // Cleared before layoutSubviews, so a setNeedsLayout from inside it leaves the flag set
        // for the next pass.
        m_needsLayout = false;
        layoutSubviews();
    }
    // Layout may add or remove subviews: walk a copy.
    const auto subviews = m_subviews;
    // Subviews are visited after this view's own layout, so they lay out within the frames it just
    // set.
    for (auto& subview : subviews)
        subview->layoutIfNeeded();
}

void View::layoutSubviews() {
    const Rect area = bounds();
    for (auto& subview : m_subviews) {
        // Only subviews with constraints are moved; the rest keep their frames.
        if (!subview->m_constraints.empty())
            subview->applyConstraints(area);
    }
}

Size View::sizeThatFits(Size) const {
    // The proposed size is ignored and the current size is returned.
    return bounds().size;
}

void View::sizeToFit() {
    // The origin is kept and only the size changes.
    const Size size = sizeThatFits(bounds().size);
    setFrame(Rect(frame().origin, size));
}

void View::addConstraint(std::shared_ptr<LayoutConstraint> constraint) {
    if (!constraint)
        return;
    m_constraints.push_back(std::move(constraint));
    setNeedsLayout();
    // The superview applies this view's constraints in its own layoutSubviews, so the superview is
    // marked too.
    if (m_superview)
        m_superview->setNeedsLayout();
}

void View::removeConstraint(const LayoutConstraint* constraint) {
    m_constraints.erase(std::remove_if(m_constraints.begin(), m_constraints.end(),
                                       [&](const auto& c) { return c.get() == constraint; }),
                        m_constraints.end());
    if (m_superview)
        m_superview->setNeedsLayout();
}

std::shared_ptr<LayoutConstraint> View::constraintWithIdentifier(const std::string& identifier) const {
    for (const auto& constraint : m_constraints) {
        // The first match in insertion order is returned.
        if (constraint->identifier() == identifier)
            return constraint;
    }
    return nullptr;
}

void View::applyConstraints(const Rect& superBounds) {
    // One constant per attribute: a later active constraint for the same attribute replaces an
    // earlier one. Constants are offsets from 0 and from the extent of the superview's bounds.
    std::map<LayoutAttribute, double> values;
    for (const auto& constraint : m_constraints) {
        if (constraint->isActive())
            values[constraint->attribute()] = constraint->constant();
    }
    if (values.empty())
        return;
    auto get = [&](LayoutAttribute attribute) -> std::optional<double> {
        auto it = values.find(attribute);
        return it == values.end() ? std::nullopt : std::optional<double>(it->second);
    };
    const Rect current = frame();
    const Size intrinsic = intrinsicContentSize();
    auto axis = [&](std::optional<double> lead, std::optional<double> trail, std::optional<double> size,
                    std::optional<double> centre, double extent, double currentOrigin, double currentSize,
                    double natural) {
        // The length is the explicit size, else the span between both edges, else a non-negative
        // intrinsic size, else the current size. The origin is the leading edge, else the trailing
        // edge, else the centre offset, else the current origin. Example, extent 320: leading 20
        // and trailing 20 give x 20, width 280; trailing 10 and width 100 give x 210; CenterX 0
        // with intrinsic 80 gives x 120.
        double length = currentSize;
        if (size)
            length = *size;
        else if (lead && trail)
            length = std::max(0.0, extent - *lead - *trail);
        else if (natural >= 0)
            length = natural;
        double origin = currentOrigin;
        if (lead)
            origin = *lead;
        else if (trail)
            origin = extent - *trail - length;
        else if (centre)
            origin = (extent - length) / 2 + *centre;
        return std::make_pair(origin, length);
    };
    const auto [x, width] = axis(get(LayoutAttribute::Leading), get(LayoutAttribute::Trailing),
                                 get(LayoutAttribute::Width), get(LayoutAttribute::CenterX),
                                 superBounds.width(), current.x(), current.width(), intrinsic.width);
    const auto [y, height] = axis(get(LayoutAttribute::Top), get(LayoutAttribute::Bottom),
                                  get(LayoutAttribute::Height), get(LayoutAttribute::CenterY),
                                  superBounds.height(), current.y(), current.height(), intrinsic.height);
    setFrame(Rect(x, y, width, height));
}

void View::setNeedsDisplay() {
    m_layer->setNeedsDisplay();
}

AffineTransform View::transformToRoot() const {
    AffineTransform transform;
    // Combines the layer transforms from this view up to, but not including, the topmost view's
    // own. Root coordinates are therefore the topmost view's bounds coordinates.
    for (const View* v = this; v->m_superview; v = v->m_superview)
        transform = transform.concat(v->m_layer->transformToSuperlayer());
    return transform;
}

Point View::convertPointToView(Point point, const View* view) const {
    const Point root = transformToRoot().apply(point);
    // A null view means the root's coordinates.
    return view ? view->transformToRoot().inverted().apply(root) : root;
}

Point View::convertPointFromView(Point point, const View* view) const {
    const Point root = view ? view->transformToRoot().apply(point) : point;
    return transformToRoot().inverted().apply(root);
}

Rect View::convertRectToView(const Rect& rect, const View* view) const {
    AffineTransform transform = transformToRoot();
    // First into root coordinates, then out into the target view's.
    if (view)
        transform = transform.concat(view->transformToRoot().inverted());
    return transform.apply(rect);
}

Rect View::convertRectFromView(const Rect& rect, const View* view) const {
    AffineTransform transform = view ? view->transformToRoot() : AffineTransform();
    transform = transform.concat(transformToRoot().inverted());
    return transform.apply(rect);
}

bool View::pointInside(Point point, const Event*) const {
    return bounds().contains(point);
}

std::shared_ptr<View> View::hitTest(Point point, const Event* event) {
    // Hidden, non-interactive and nearly transparent views are skipped together with their
    // subtrees.
    if (isHidden() || !m_userInteractionEnabled || alpha() < 0.01)
        return nullptr;
    const bool inside = pointInside(point, event);
    // With m_hitAreaIncludesSubviews set, subviews lying outside the bounds can still be hit.
    if (!inside && !m_hitAreaIncludesSubviews)
        return nullptr;
    // Walks from front to back, so the topmost subview wins. The point is mapped into each
    // subview's bounds by inverting its layer's transform.
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        const auto& subview = *it;
        const Point local = subview->m_layer->transformToSuperlayer().inverted().apply(point);
        if (auto hit = subview->hitTest(local, event))
            return hit;
    }
    // A point outside this view that no subview took gives null.
    return inside ? shared_from_this() : nullptr;
}

bool View::becomeFirstResponder() {
    // Fails without a window or when the window refuses; the keyboard is synced only after a
    // successful change.
    if (!canBecomeFirstResponder() || !m_window)
        return false;
    if (!m_window->makeFirstResponder(this))
        return false;
    m_window->syncKeyboard();
    return true;
}

bool View::resignFirstResponder() {
    // Resigning when not the first responder succeeds.
    if (!isFirstResponder())
        return true;
    m_window->clearFirstResponder(this);
    m_window->syncKeyboard();
    return true;
}

bool View::isFirstResponder() const {
    return m_window && m_window->firstResponder() == this;
}

bool View::endEditing(bool force) {
    if (!m_window)
        return true;
    View* responder = m_window->firstResponder();
    // Only a first responder inside this subtree is asked to resign.
    if (!responder || !responder->isDescendantOfView(this))
        return true;
    const bool resigned = responder->resignFirstResponder();
    // With `force`, a responder that refuses is cleared anyway.
    if (!resigned && force) {
        m_window->clearFirstResponder(responder);
        m_window->syncKeyboard();
        return true;
    }
    return resigned;
}

void View::touchesBegan(const TouchSet& touches, const Event& event) {
    // Unhandled touches go up the responder chain and stop where there is no next responder.
    if (View* next = nextResponder())
        next->touchesBegan(touches, event);
}
void View::touchesMoved(const TouchSet& touches, const Event& event) {
    if (View* next = nextResponder())
        next->touchesMoved(touches, event);
}
void View::touchesEnded(const TouchSet& touches, const Event& event) {
    if (View* next = nextResponder())
        next->touchesEnded(touches, event);
}
void View::touchesCancelled(const TouchSet& touches, const Event& event) {
    if (View* next = nextResponder())
        next->touchesCancelled(touches, event);
}

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer) {
    if (!recognizer)
        return;
    // A recognizer belongs to one view at a time: it leaves its old view first, and adding it
    // again to the same view creates no duplicate.
    if (recognizer->m_view && recognizer->m_view != this)
        recognizer->m_view->removeGestureRecognizer(recognizer.get());
    recognizer->m_view = this;
    if (std::find(m_gestureRecognizers.begin(), m_gestureRecognizers.end(), recognizer) ==
        m_gestureRecognizers.end())
        m_gestureRecognizers.push_back(std::move(recognizer));
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
    // The recognizer forgets its view; a recognizer not attached here is ignored.
    for (auto it = m_gestureRecognizers.begin(); it != m_gestureRecognizers.end(); ++it) {
        if (it->get() == recognizer) {
            (*it)->m_view = nullptr;
            m_gestureRecognizers.erase(it);
            return;
        }
    }
}

} // namespace platform
