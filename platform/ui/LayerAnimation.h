#pragma once
// Animations attached to a layer under a key. They change what is shown (the presentation), never the
// layer's own values. Time is the shared clock's monotonic reading, so tests step them with the virtual
// clock.
#include "platform/ui/LayerProperty.h"
#include "platform/ui/TimingCurve.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Layer;
class Timer;

class LayerAnimation : public std::enable_shared_from_this<LayerAnimation> {
public:
    static constexpr double kRepeatForever = std::numeric_limits<double>::infinity();

    virtual ~LayerAnimation() = default;

    double duration() const { return m_duration; }
    void setDuration(double seconds) { m_duration = seconds; }
    // Seconds after being added before the animation starts.
    double delay() const { return m_delay; }
    void setDelay(double seconds) { m_delay = seconds; }
    double repeatCount() const { return m_repeatCount; }
    void setRepeatCount(double count) { m_repeatCount = count; }
    bool autoreverses() const { return m_autoreverses; }
    void setAutoreverses(bool value) { m_autoreverses = value; }
    const TimingCurve& timingCurve() const { return m_curve; }
    void setTimingCurve(const TimingCurve& curve) { m_curve = curve; }
    // When false, the final value stays shown after the end (until removed).
    bool isRemovedOnCompletion() const { return m_removedOnCompletion; }
    void setRemovedOnCompletion(bool value) { m_removedOnCompletion = value; }
    // When true, the start value is shown during the delay.
    bool fillsBackwards() const { return m_fillsBackwards; }
    void setFillsBackwards(bool value) { m_fillsBackwards = value; }

    // Called once when the animation ends (true) or is removed or replaced before its end (false).
    void setDidStop(std::function<void(bool finished)> callback) { m_didStop = std::move(callback); }
    // Further callbacks at the stop, after didStop (animation blocks and transactions wait with these).
    void addStopObserver(std::function<void(bool finished)> observer) {
        m_observers.push_back(std::move(observer));
    }
    bool isStopped() const { return m_stopped; }

    // The absolute start (after the delay) on the monotonic clock; set when the animation is added.
    double startTime() const { return m_startTime; }
    double totalDuration() const;
    bool isFinite() const { return totalDuration() < std::numeric_limits<double>::infinity(); }
    bool hasStarted() const { return m_added; }

    // The eased progress at `now`, or nullopt when the animation shows nothing then.
    std::optional<double> progressAt(double now) const;

    virtual bool affects(LayerProperty property) const = 0;
    // Changes `value` of `property` as this animation shows it at `now`.
    virtual void apply(const Layer& layer, LayerProperty property, AnimationValue& value,
                       double now) const = 0;

protected:
    // Fills unspecified values from the layer when the animation is added.
    virtual void prepare(const Layer& layer) {}

private:
    friend class Layer;
    void stop(bool finished);

    double m_duration = 0.25;
    double m_delay = 0;
    double m_repeatCount = 1;
    bool m_autoreverses = false;
    TimingCurve m_curve = TimingCurve::linear();
    bool m_removedOnCompletion = true;
    bool m_fillsBackwards = false;
    std::function<void(bool)> m_didStop;
    std::vector<std::function<void(bool)>> m_observers;
    double m_startTime = 0;
    bool m_added = false;
    bool m_stopped = false;
    std::shared_ptr<Timer> m_endTimer;
    std::shared_ptr<Timer> m_startTimer; // wakes the window when a delayed animation starts
};

// One property from a value to a value. A missing from-value starts at what is shown when added; a missing
// to-value ends at the layer's own value.
class BasicAnimation : public LayerAnimation {
public:
    static std::shared_ptr<BasicAnimation> withKeyPath(const std::string& keyPath);
    explicit BasicAnimation(LayerProperty property) : m_property(property) {}

    LayerProperty property() const { return m_property; }
    void setFromValue(AnimationValue value) { m_from = std::move(value); }
    void setToValue(AnimationValue value) { m_to = std::move(value); }
    const std::optional<AnimationValue>& fromValue() const { return m_from; }
    const std::optional<AnimationValue>& toValue() const { return m_to; }

    bool affects(LayerProperty property) const override;
    void apply(const Layer& layer, LayerProperty property, AnimationValue& value, double now) const override;

protected:
    void prepare(const Layer& layer) override;

private:
    LayerProperty m_property;
    std::optional<AnimationValue> m_from;
    std::optional<AnimationValue> m_to;
};

// One property through segments placed at fractions of the whole duration; before the first segment the
// initial value shows, between segments the last reached value holds.
class KeyframeAnimation : public LayerAnimation {
public:
    struct Segment {
        double start = 0;  // fraction of the duration
        double length = 1; // fraction of the duration
        AnimationValue from;
        AnimationValue to;
    };
    KeyframeAnimation(LayerProperty property, AnimationValue initial, std::vector<Segment> segments);

    bool affects(LayerProperty property) const override { return property == m_property; }
    void apply(const Layer& layer, LayerProperty property, AnimationValue& value, double now) const override;

private:
    LayerProperty m_property;
    AnimationValue m_initial;
    std::vector<Segment> m_segments;
};

// A whole-layer transition: a fade in, or a flip (the layer turns edge-on at the midpoint).
class TransitionAnimation : public LayerAnimation {
public:
    enum class Type { Fade, FlipFromLeft, FlipFromRight, FlipFromTop, FlipFromBottom };
    explicit TransitionAnimation(Type type) : m_type(type) {}
    Type type() const { return m_type; }

    bool affects(LayerProperty property) const override;
    void apply(const Layer& layer, LayerProperty property, AnimationValue& value, double now) const override;

private:
    Type m_type;
};

} // namespace platform
