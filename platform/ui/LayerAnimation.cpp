/*
 * Computes how far a layer animation has got at a given clock reading and turns that into shown
 * values. progressAt maps time to an eased fraction through the timing curve, using the start
 * time, repeat count and autoreverse flag. Each subclass's apply then writes the shown value into
 * the value passed in. stop ends an animation once and runs its callbacks.
 */
#include "platform/ui/LayerAnimation.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Layer.h"

#include <cmath>

namespace platform {

// A repeat count of zero or below counts as one, and a negative duration counts as zero. For
// example, a 0.5 s duration repeated twice with autoreverse lasts 0.5 × 2 × 2 = 2 s.
double LayerAnimation::totalDuration() const {
    if (std::isinf(m_repeatCount))
        return std::numeric_limits<double>::infinity();
    const double count = m_repeatCount > 0 ? m_repeatCount : 1;
    return std::max(0.0, m_duration) * count * (m_autoreverses ? 2 : 1);
}

std::optional<double> LayerAnimation::progressAt(double now) const {
    if (!m_added)
        return std::nullopt;
    // A stopped animation holds its end: the start of the curve when it autoreverses, the end of
    // the curve otherwise.
    if (m_stopped)
        return m_curve(m_autoreverses ? 0.0 : 1.0);
    // The start time already includes the delay, so a negative local time means the animation is
    // still waiting out its delay.
    const double local = now - m_startTime;
    if (local < 0)
        return m_fillsBackwards ? std::optional<double>(m_curve(0)) : std::nullopt;
    if (local >= totalDuration() || m_duration <= 0)
        return m_curve(m_autoreverses ? 0.0 : 1.0);
    // With autoreverse one period is there and back. For example, duration 1 and local 1.5 give
    // fmod 1.5, so t = 2 − 1.5 = 0.5 on the way back.
    const double period = m_duration * (m_autoreverses ? 2 : 1);
    double t = std::fmod(local, period) / m_duration;
    if (t > 1)
        t = 2 - t;
    return m_curve(t);
}

void LayerAnimation::stop(bool finished) {
    if (m_stopped)
        return;
    // The flag is set before any callback runs, so a stop reached again from inside a callback
    // returns at once. Each callback therefore fires at most once.
    m_stopped = true;
    if (m_endTimer) {
        m_endTimer->invalidate();
        m_endTimer.reset();
    }
    auto callback = std::move(m_didStop);
    m_didStop = nullptr;
    auto observers = std::move(m_observers);
    m_observers.clear();
    if (callback)
        callback(finished);
    for (auto& observer : observers)
        observer(finished);
}

std::shared_ptr<BasicAnimation> BasicAnimation::withKeyPath(const std::string& keyPath) {
    auto property = layerPropertyForKeyPath(keyPath);
    // A key path that names no property falls back to opacity.
    return std::make_shared<BasicAnimation>(property.value_or(LayerProperty::Opacity));
}

bool BasicAnimation::affects(LayerProperty property) const {
    return baseProperty(m_property) == property;
}

void BasicAnimation::prepare(const Layer& layer) {
    if (!m_from) {
        // The start is read from what is shown when the animation is added, so it begins where the
        // layer appears. A part property takes its piece out of the whole value.
        const AnimationValue shown = layer.presentationValue(baseProperty(m_property));
        if (baseProperty(m_property) == m_property)
            m_from = shown;
        else
            m_from = readPart(m_property, shown);
    }
}

void BasicAnimation::apply(const Layer& layer, LayerProperty property, AnimationValue& value,
                           double now) const {
    const auto progress = progressAt(now);
    if (!progress || !m_from)
        return;
    AnimationValue to;
    // Without a to-value, the end is read from the model value on every frame, so later model
    // changes redirect the animation.
    if (m_to) {
        to = *m_to;
    } else if (baseProperty(m_property) == m_property) {
        to = layer.modelValue(m_property);
    } else {
        to = readPart(m_property, layer.modelValue(baseProperty(m_property)));
    }
    const AnimationValue shown = interpolate(*m_from, to, *progress);
    if (baseProperty(m_property) == m_property) {
        value = shown;
    } else if (const double* part = std::get_if<double>(&shown)) {
        applyPart(m_property, *part, value);
    }
}

KeyframeAnimation::KeyframeAnimation(LayerProperty property, AnimationValue initial,
                                     std::vector<Segment> segments)
    : m_property(property), m_initial(std::move(initial)), m_segments(std::move(segments)) {}

void KeyframeAnimation::apply(const Layer&, LayerProperty, AnimationValue& value, double now) const {
    const auto progress = progressAt(now);
    if (!progress)
        return;
    const double t = *progress;
    AnimationValue shown = m_initial;
    // The segment with the latest start at or before t wins. For segments starting at 0 and 0.5,
    // each of length 0.5, t = 0.75 shows the second one halfway. A zero-length segment jumps
    // straight to its to-value.
    double latestStart = -1;
    for (const auto& segment : m_segments) {
        if (t < segment.start || segment.start < latestStart)
            continue;
        latestStart = segment.start;
        const double local = segment.length > 0 ? (t - segment.start) / segment.length : 1.0;
        shown = local >= 1 ? segment.to : interpolate(segment.from, segment.to, local);
    }
    value = shown;
}

bool TransitionAnimation::affects(LayerProperty property) const {
    if (m_type == Type::Fade)
        return property == LayerProperty::Opacity;
    return property == LayerProperty::Transform;
}

void TransitionAnimation::apply(const Layer&, LayerProperty property, AnimationValue& value,
                                double now) const {
    const auto progress = progressAt(now);
    if (!progress)
        return;
    const double t = *progress;
    if (property == LayerProperty::Opacity) {
        // The fade multiplies opacity by progress, rising from 0 to the layer's own opacity.
        if (auto* opacity = std::get_if<double>(&value))
            *opacity *= t;
        return;
    }
    auto* transform = std::get_if<AffineTransform>(&value);
    if (!transform)
        return;
    // Seen edge-on at the midpoint: the turn shrinks the layer across its axis and grows it back.
    const double squeeze = std::max(0.001, std::fabs(std::cos(M_PI * t)));
    const bool horizontal = m_type == Type::FlipFromLeft || m_type == Type::FlipFromRight;
    *transform = horizontal ? AffineTransform::makeScale(squeeze, 1).concat(*transform)
                            : AffineTransform::makeScale(1, squeeze).concat(*transform);
}

} // namespace platform
