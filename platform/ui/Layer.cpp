/*
 * Keeps a layer tree's model properties, sublayers and keyed animations, and works out what is
 * shown at the current clock time. Setters go through changeValue. Inside an AnimationRecorder's
 * scope the change is handed to the recorder with the shown, previous and new values; otherwise
 * the value is stored and any animation on that property's key path is removed. Every visible
 * change bumps a global display generation, which readers compare to tell whether anything
 * changed. Running animations are counted globally, and layers that have any are kept in a
 * mutex-guarded set. Animations end through run-loop timers: a finish reports at once, while a
 * removal reports unfinished on the next pass.
 */
#include "platform/ui/Layer.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AnimationRecorder.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_set>

namespace platform {
namespace {

// Bumped on every change that can alter what is drawn; a reader compares it with the value it saw
// at its last draw.
std::atomic<std::uint64_t> g_displayGeneration{1};
// Goes up once when an animation is added and down once when it finishes, is removed or its layer
// is destroyed.
std::atomic<std::size_t> g_runningAnimations{0};

// The layers with at least one running animation, so that a window finds whether it has any to draw
// without walking its whole tree.
std::mutex g_animatingMutex;
std::unordered_set<const Layer*>& animatingLayers() {
    static std::unordered_set<const Layer*> layers;
    return layers;
}

// The properties that presentation() overlays with animated values; anchor point, hidden and
// contents are always shown as stored.
constexpr LayerProperty kPresentedProperties[] = {
    LayerProperty::Position,      LayerProperty::Bounds,          LayerProperty::Opacity,
    LayerProperty::Transform,     LayerProperty::BackgroundColor, LayerProperty::CornerRadius,
    LayerProperty::BorderWidth,   LayerProperty::BorderColor,     LayerProperty::ShadowColor,
    LayerProperty::ShadowOpacity, LayerProperty::ShadowOffset,    LayerProperty::ShadowRadius,
};

template <typename T> const T* valueAs(const AnimationValue& value) {
    // Gives null when the value holds another type, so storeModelValue ignores a value of the
    // wrong type.
    return std::get_if<T>(&value);
}

} // namespace

Layer::~Layer() {
    for (auto& [key, animation] : m_animations) {
        // The end timer's task holds the animation: drop it, or the two keep each other alive.
        if (animation->m_endTimer) {
            animation->m_endTimer->invalidate();
            animation->m_endTimer.reset();
        }
        if (animation->m_startTimer) {
            animation->m_startTimer->invalidate();
            animation->m_startTimer.reset();
        }
        // Only animations still counted as running are taken off, matching the +1 from
        // addAnimation.
        if (animation->m_added && !animation->m_stopped) {
            noteRunning(-1);
            // A layer that goes away ends its animations unfinished, told on the next pass as a removal
            // is, so that whatever waits for them (a block's completion, a transaction) is not left
            // waiting for good.
            RunLoop::main().post([animation = animation] { animation->stop(false); });
        }
    }
    // Sublayers can outlive this layer through other owners, so their raw back pointers are
    // cleared.
    for (auto& sublayer : m_sublayers)
        sublayer->m_superlayer = nullptr;
    noteDisplayChange();
}

std::uint64_t Layer::displayGeneration() {
    return g_displayGeneration.load();
}
void Layer::noteDisplayChange() {
    ++g_displayGeneration;
}
std::size_t Layer::runningAnimationCount() {
    return g_runningAnimations.load();
}

// m_running counts this layer's running animations; every shown caller passes +1 or −1.
void Layer::noteRunning(int change) {
    m_running += change;
    if (change > 0)
        ++g_runningAnimations;
    else
        --g_runningAnimations;
    // The layer joins the set when its count goes from 0 to 1 and leaves it at 0.
    if (change > 0 && m_running == 1) {
        std::lock_guard lock(g_animatingMutex);
        animatingLayers().insert(this);
    } else if (m_running == 0) {
        std::lock_guard lock(g_animatingMutex);
        animatingLayers().erase(this);
    }
}

bool Layer::isDrawnUnder(const Layer& root) const {
    const Layer* at = this;
    // The walk stops at root, at a hidden layer or at a layer with no parent. A hidden ancestor or
    // a detached tree therefore fails, and root's own hidden flag is checked separately.
    while (at && at != &root && !at->m_hidden)
        at = at->m_superlayer;
    return at == &root && !root.m_hidden;
}

bool Layer::hasShownRunningAnimation(const Layer& root) {
    const double now = Clock::shared().monotonicNow();
    std::lock_guard lock(g_animatingMutex);
    // Each layer's animations are read while the global mutex is held.
    for (const Layer* layer : animatingLayers()) {
        // One still waiting out its delay shows nothing new yet; its start wakes the window.
        const bool started =
            std::any_of(layer->m_animations.begin(), layer->m_animations.end(), [now](const auto& entry) {
                const auto& animation = *entry.second;
                return animation.m_added && !animation.m_stopped && animation.m_startTime <= now;
            });
        if (started && layer->isDrawnUnder(root))
            return true;
    }
    return false;
}

std::vector<std::string> Layer::shownAnimations(const Layer& root) {
    std::lock_guard lock(g_animatingMutex);
    std::vector<std::string> shown;
    for (const Layer* layer : animatingLayers()) {
        if (!layer->isDrawnUnder(root))
            continue;
        // Each entry reads "class key", or "layer name key" for a layer without a view, and the
        // list is sorted so the output has a fixed order.
        const std::string owner = layer->m_view ? layer->m_view->className() : "layer " + layer->m_name;
        for (const auto& [key, animation] : layer->m_animations)
            if (animation->m_added && !animation->m_stopped)
                shown.push_back(owner + " " + key);
    }
    std::sort(shown.begin(), shown.end());
    return shown;
}

// Moves the anchor point within bounds to the origin, applies the transform, then moves to
// position. With bounds (0,0,100,50), anchor (0.5,0.5), position (200,100) and identity, corner
// (0,0) maps to (150,75).
AffineTransform Layer::transformToSuperlayer(const Properties& p) {
    const double ax = p.bounds.x() + p.anchorPoint.x * p.bounds.width();
    const double ay = p.bounds.y() + p.anchorPoint.y * p.bounds.height();
    return AffineTransform::makeTranslation(-ax, -ay)
        .concat(p.transform)
        .concat(AffineTransform::makeTranslation(p.position.x, p.position.y));
}

Rect Layer::frame() const {
    // Without a transform this is the same mapping done directly: position minus anchor times
    // size.
    if (m_properties.transform.isIdentity()) {
        const auto& p = m_properties;
        return {p.position.x - p.anchorPoint.x * p.bounds.width(),
                p.position.y - p.anchorPoint.y * p.bounds.height(), p.bounds.width(), p.bounds.height()};
    }
    return transformToSuperlayer().apply(m_properties.bounds);
}

void Layer::setFrame(const Rect& frame) {
    // Negative sizes become 0 and the bounds origin is kept. Bounds are set first so position uses
    // the new size: frame (10,20,100,50) with anchor (0.5,0.5) gives position (60,45).
    const Size size(std::max(0.0, frame.width()), std::max(0.0, frame.height()));
    changeValue(LayerProperty::Bounds, Rect(m_properties.bounds.origin, size));
    changeValue(LayerProperty::Position, Point(frame.x() + m_properties.anchorPoint.x * size.width,
                                               frame.y() + m_properties.anchorPoint.y * size.height));
}

void Layer::setBounds(const Rect& bounds) {
    changeValue(LayerProperty::Bounds, bounds);
}
void Layer::moveBoundsOrigin(Point origin) {
    const Rect moved(origin, m_properties.bounds.size);
    auto running =
        std::dynamic_pointer_cast<BasicAnimation>(animationForKey(keyPathForProperty(LayerProperty::Bounds)));
    // Inside a recorder, or with no basic animation on bounds, this is an ordinary bounds change.
    if (AnimationRecorder::current() || !running) {
        setBounds(moved);
        return;
    }
    // With a bounds animation running, its from and to values are shifted by the same delta
    // instead of the animation being removed, so an animated size carries on while the origin
    // moves: moving (0,0) to (0,30) shifts both ends down 30. Writing m_properties directly
    // bypasses changeValue, which would remove the animation.
    const Point delta = origin - m_properties.bounds.origin;
    const auto shifted = [delta](const AnimationValue& value) -> AnimationValue {
        if (const Rect* rect = std::get_if<Rect>(&value))
            return Rect(rect->origin + delta, rect->size);
        return value;
    };
    m_properties.bounds = moved;
    if (running->fromValue())
        running->setFromValue(shifted(*running->fromValue()));
    if (running->toValue())
        running->setToValue(shifted(*running->toValue()));
    noteDisplayChange();
}

void Layer::setPosition(Point position) {
    changeValue(LayerProperty::Position, position);
}
// The anchor point is never animated: it is stored directly.
void Layer::setAnchorPoint(Point anchor) {
    m_properties.anchorPoint = anchor;
    noteDisplayChange();
}
void Layer::setAffineTransform(const AffineTransform& transform) {
    changeValue(LayerProperty::Transform, transform);
}
void Layer::setOpacity(double opacity) {
    changeValue(LayerProperty::Opacity, opacity);
}
void Layer::setHidden(bool hidden) {
    // An unchanged flag does not bump the generation.
    if (m_hidden == hidden)
        return;
    m_hidden = hidden;
    noteDisplayChange();
}
void Layer::setBackgroundColor(const Color& color) {
    changeValue(LayerProperty::BackgroundColor, color);
}
void Layer::setMasksToBounds(bool value) {
    m_masksToBounds = value;
    noteDisplayChange();
}
void Layer::setCornerRadius(double radius) {
    changeValue(LayerProperty::CornerRadius, radius);
}
void Layer::setBorderWidth(double width) {
    changeValue(LayerProperty::BorderWidth, width);
}
void Layer::setBorderColor(const Color& color) {
    changeValue(LayerProperty::BorderColor, color);
}
void Layer::setShadowColor(const Color& color) {
    changeValue(LayerProperty::ShadowColor, color);
}
void Layer::setShadowOpacity(double opacity) {
    changeValue(LayerProperty::ShadowOpacity, opacity);
}
void Layer::setShadowOffset(Size offset) {
    changeValue(LayerProperty::ShadowOffset, offset);
}
void Layer::setShadowRadius(double radius) {
    changeValue(LayerProperty::ShadowRadius, radius);
}
void Layer::setShadowPath(std::optional<BezierPath> path) {
    m_shadowPath = std::move(path);
    noteDisplayChange();
}
void Layer::setMask(std::shared_ptr<Layer> mask) {
    m_mask = std::move(mask);
    noteDisplayChange();
}
void Layer::setContents(ImagePtr image) {
    m_contents = std::move(image);
    noteDisplayChange();
}
void Layer::setNeedsDisplay() {
    noteDisplayChange();
}

void Layer::attachSublayer(std::shared_ptr<Layer> layer, std::size_t index) {
    // An index past the end is clamped, so the layer is appended.
    index = std::min(index, m_sublayers.size());
    m_sublayers.insert(m_sublayers.begin() + static_cast<std::ptrdiff_t>(index), std::move(layer));
    m_sublayers[index]->m_superlayer = this;
    noteDisplayChange();
}

void Layer::addSublayer(std::shared_ptr<Layer> layer) {
    // Null, and adding a layer to itself, are ignored.
    if (!layer || layer.get() == this)
        return;
    // Detaching comes first, so an index into this same layer counts positions without the moved
    // layer.
    layer->removeFromSuperlayer();
    attachSublayer(std::move(layer), m_sublayers.size());
}

void Layer::insertSublayer(std::shared_ptr<Layer> layer, std::size_t index) {
    if (!layer || layer.get() == this)
        return;
    layer->removeFromSuperlayer();
    attachSublayer(std::move(layer), index);
}

void Layer::insertSublayerBelow(std::shared_ptr<Layer> layer, const Layer* sibling) {
    if (!layer || layer.get() == this)
        return;
    layer->removeFromSuperlayer();
    // An unknown sibling puts the layer at the bottom here, and at the top in insertSublayerAbove.
    auto it = std::find_if(m_sublayers.begin(), m_sublayers.end(),
                           [&](const auto& l) { return l.get() == sibling; });
    attachSublayer(std::move(layer),
                   it == m_sublayers.end() ? 0 : static_cast<std::size_t>(it - m_sublayers.begin()));
}

void Layer::insertSublayerAbove(std::shared_ptr<Layer> layer, const Layer* sibling) {
    if (!layer || layer.get() == this)
        return;
    layer->removeFromSuperlayer();
    auto it = std::find_if(m_sublayers.begin(), m_sublayers.end(),
                           [&](const auto& l) { return l.get() == sibling; });
    attachSublayer(std::move(layer), it == m_sublayers.end()
                                         ? m_sublayers.size()
                                         : static_cast<std::size_t>(it - m_sublayers.begin()) + 1);
}

void Layer::removeFromSuperlayer() {
    Layer* parent = m_superlayer;
    if (!parent)
        return;
    // The parent owns its sublayers, while m_superlayer is a plain pointer.
    auto self = shared_from_this(); // keeps this alive while the parent lets go
    auto& siblings = parent->m_sublayers;
    siblings.erase(
        std::remove_if(siblings.begin(), siblings.end(), [this](const auto& l) { return l.get() == this; }),
        siblings.end());
    m_superlayer = nullptr;
    noteDisplayChange();
}

void Layer::addAnimation(std::shared_ptr<LayerAnimation> animation, const std::string& key) {
    // A null animation is ignored.
    if (!animation)
        return;
    // The start value comes from what is shown now, the replaced animation included.
    animation->prepare(*this);
    // An animation under the same key is replaced; it reports unfinished on the next pass. Keys
    // therefore stay unique.
    removeAnimationForKey(key);
    const double now = Clock::shared().monotonicNow();
    // A negative delay counts as none.
    animation->m_startTime = now + std::max(0.0, animation->delay());
    animation->m_added = true;
    animation->m_stopped = false;
    m_animations.emplace_back(key, animation);
    noteRunning(+1);
    if (animation->delay() > 0)
        animation->m_startTimer =
            RunLoop::main().after(animation->m_startTime - now, [] { noteDisplayChange(); });
    // An animation that is not finite gets no end timer and runs until it is removed.
    if (animation->isFinite()) {
        // The timer holds the layer only weakly; if the layer has gone, the animation is stopped
        // as finished.
        std::weak_ptr<Layer> weakSelf = weak_from_this();
        animation->m_endTimer = RunLoop::main().after(
            std::max(0.0, animation->delay()) + animation->totalDuration(), [weakSelf, animation] {
                if (auto layer = weakSelf.lock())
                    layer->finishAnimation(animation);
                else
                    animation->stop(true);
            });
    }
    noteAnimationAdded(animation, *this, key);
    noteDisplayChange();
}

std::shared_ptr<LayerAnimation> Layer::animationForKey(const std::string& key) const {
    // The first match is returned.
    for (const auto& [k, animation] : m_animations) {
        if (k == key)
            return animation;
    }
    return nullptr;
}

void Layer::detachAnimation(std::size_t index, bool finished) {
    // The shared pointer is copied before the erase so that the animation outlives its entry.
    auto animation = m_animations[index].second;
    m_animations.erase(m_animations.begin() + static_cast<std::ptrdiff_t>(index));
    // An animation that already finished and was kept is not counted or reported again.
    if (!animation->m_stopped) {
        noteRunning(-1);
        if (animation->m_endTimer) {
            animation->m_endTimer->invalidate();
            animation->m_endTimer.reset();
        }
        if (animation->m_startTimer) {
            animation->m_startTimer->invalidate();
            animation->m_startTimer.reset();
        }
        if (finished) {
            // A finish is reported at once, from the end timer's own pass.
            animation->stop(true);
        } else {
            // Reported on the next pass of the run loop, never from inside the change that replaced it.
            RunLoop::main().post([animation] { animation->stop(false); });
        }
    }
    noteDisplayChange();
}

void Layer::removeAnimationForKey(const std::string& key) {
    for (std::size_t i = 0; i < m_animations.size(); ++i) {
        if (m_animations[i].first == key) {
            detachAnimation(i, false);
            return;
        }
    }
}

void Layer::removeAllAnimations() {
    // Removes from the front until the list is empty; each animation reports unfinished on the
    // next pass.
    while (!m_animations.empty())
        detachAnimation(0, false);
}

std::vector<std::string> Layer::animationKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, animation] : m_animations)
        keys.push_back(key);
    return keys;
}

void Layer::finishAnimation(const std::shared_ptr<LayerAnimation>& animation) {
    auto it = std::find_if(m_animations.begin(), m_animations.end(),
                           [&](const auto& entry) { return entry.second == animation; });
    // A finish arriving after removal, or after a stop, does nothing.
    if (it == m_animations.end() || animation->m_stopped)
        return;
    // The timer has fired, so its reference is dropped.
    animation->m_endTimer.reset();
    if (animation->isRemovedOnCompletion()) {
        detachAnimation(static_cast<std::size_t>(it - m_animations.begin()), true);
        return;
    }
    // Kept showing its final value: no longer running, still attached.
    noteRunning(-1);
    animation->stop(true);
    noteDisplayChange();
}

AnimationValue Layer::modelValue(LayerProperty property) const {
    const auto& p = m_properties;
    switch (property) {
    case LayerProperty::Position:
        return p.position;
    case LayerProperty::Bounds:
        return p.bounds;
    case LayerProperty::Opacity:
        return p.opacity;
    case LayerProperty::Transform:
        return p.transform;
    case LayerProperty::BackgroundColor:
        return p.backgroundColor;
    case LayerProperty::CornerRadius:
        return p.cornerRadius;
    case LayerProperty::BorderWidth:
        return p.borderWidth;
    case LayerProperty::BorderColor:
        return p.borderColor;
    case LayerProperty::ShadowColor:
        return p.shadowColor;
    case LayerProperty::ShadowOpacity:
        return p.shadowOpacity;
    case LayerProperty::ShadowOffset:
        return p.shadowOffset;
    case LayerProperty::ShadowRadius:
        return p.shadowRadius;
    default:
        break;
    }
    // A property that is part of another is read from its whole through baseProperty and readPart;
    // anything else reads 0.
    if (baseProperty(property) != property)
        return readPart(property, modelValue(baseProperty(property)));
    return 0.0;
}

void Layer::storeModelValue(LayerProperty property, const AnimationValue& value) {
    auto& p = m_properties;
    // Values of the wrong type, and part properties, are left unstored without any error.
    switch (property) {
    case LayerProperty::Position:
        if (auto v = valueAs<Point>(value))
            p.position = *v;
        break;
    case LayerProperty::Bounds:
        if (auto v = valueAs<Rect>(value))
            p.bounds = *v;
        break;
    case LayerProperty::Opacity:
        if (auto v = valueAs<double>(value))
            p.opacity = *v;
        break;
    case LayerProperty::Transform:
        if (auto v = valueAs<AffineTransform>(value))
            p.transform = *v;
        break;
    case LayerProperty::BackgroundColor:
        if (auto v = valueAs<Color>(value))
            p.backgroundColor = *v;
        break;
    case LayerProperty::CornerRadius:
        if (auto v = valueAs<double>(value))
            p.cornerRadius = *v;
        break;
    case LayerProperty::BorderWidth:
        if (auto v = valueAs<double>(value))
            p.borderWidth = *v;
        break;
    case LayerProperty::BorderColor:
        if (auto v = valueAs<Color>(value))
            p.borderColor = *v;
        break;
    case LayerProperty::ShadowColor:
        if (auto v = valueAs<Color>(value))
            p.shadowColor = *v;
        break;
    case LayerProperty::ShadowOpacity:
        if (auto v = valueAs<double>(value))
            p.shadowOpacity = *v;
        break;
    case LayerProperty::ShadowOffset:
        if (auto v = valueAs<Size>(value))
            p.shadowOffset = *v;
        break;
    case LayerProperty::ShadowRadius:
        if (auto v = valueAs<double>(value))
            p.shadowRadius = *v;
        break;
    default:
        break;
    }
}

void Layer::changeValue(LayerProperty property, const AnimationValue& value) {
    const AnimationValue previous = modelValue(property);
    // An equal value is a no-op and leaves any running animation in place.
    if (previous == value)
        return;
    if (AnimationRecorder* recorder = AnimationRecorder::current()) {
        // The shown value is read before storing, so the recorder sees what was on screen,
        // mid-animation included.
        const AnimationValue shown = presentationValue(property);
        storeModelValue(property, value);
        recorder->record(*this, property, shown, previous, value);
    } else {
        storeModelValue(property, value);
        // Outside a recorder the new value takes effect at once, and any animation on the same key
        // path is removed and reports unfinished.
        removeAnimationForKey(keyPathForProperty(property));
    }
    noteDisplayChange();
}

AnimationValue Layer::presentationValue(LayerProperty property) const {
    AnimationValue value = modelValue(property);
    if (m_animations.empty())
        return value;
    const double now = Clock::shared().monotonicNow();
    // Animations are applied in the order they were added, each working on the value the earlier
    // ones left.
    for (const auto& [key, animation] : m_animations) {
        if (animation->affects(property))
            animation->apply(*this, property, value, now);
    }
    return value;
}

Layer::Properties Layer::presentation() const {
    Properties shown = m_properties;
    if (m_animations.empty())
        return shown;
    // Only properties that some animation affects are recomputed; the rest keep their model
    // values.
    for (LayerProperty property : kPresentedProperties) {
        bool animated = false;
        for (const auto& [key, animation] : m_animations)
            animated = animated || animation->affects(property);
        if (!animated)
            continue;
        const AnimationValue value = presentationValue(property);
        switch (property) {
        case LayerProperty::Position:
            shown.position = std::get<Point>(value);
            break;
        case LayerProperty::Bounds:
            shown.bounds = std::get<Rect>(value);
            break;
        case LayerProperty::Opacity:
            shown.opacity = std::get<double>(value);
            break;
        case LayerProperty::Transform:
            shown.transform = std::get<AffineTransform>(value);
            break;
        case LayerProperty::BackgroundColor:
            shown.backgroundColor = std::get<Color>(value);
            break;
        case LayerProperty::CornerRadius:
            shown.cornerRadius = std::get<double>(value);
            break;
        case LayerProperty::BorderWidth:
            shown.borderWidth = std::get<double>(value);
            break;
        case LayerProperty::BorderColor:
            shown.borderColor = std::get<Color>(value);
            break;
        case LayerProperty::ShadowColor:
            shown.shadowColor = std::get<Color>(value);
            break;
        case LayerProperty::ShadowOpacity:
            shown.shadowOpacity = std::get<double>(value);
            break;
        case LayerProperty::ShadowOffset:
            shown.shadowOffset = std::get<Size>(value);
            break;
        case LayerProperty::ShadowRadius:
            shown.shadowRadius = std::get<double>(value);
            break;
        default:
            break;
        }
    }
    return shown;
}

} // namespace platform
