#pragma once
// How an animation's progress runs over its time: linear, the three ease curves (cubic Béziers) and a
// damped spring that ends exactly at 1.
namespace platform {

class TimingCurve {
public:
    enum class Kind { Linear, EaseIn, EaseOut, EaseInOut, Spring };

    static TimingCurve linear() { return TimingCurve(Kind::Linear); }
    static TimingCurve easeIn() { return TimingCurve(Kind::EaseIn); }
    static TimingCurve easeOut() { return TimingCurve(Kind::EaseOut); }
    static TimingCurve easeInOut() { return TimingCurve(Kind::EaseInOut); }
    // dampingRatio 1 settles without overshoot, lower values oscillate; initialVelocity 1 covers the whole
    // distance in one second at the start. `duration` is the animation's, so the spring settles within it.
    static TimingCurve spring(double dampingRatio, double initialVelocity, double duration);

    TimingCurve() = default;
    Kind kind() const { return m_kind; }
    // Maps a time fraction (0..1) to a progress fraction; 0 gives 0 and 1 gives exactly 1.
    double operator()(double t) const;

private:
    explicit TimingCurve(Kind kind) : m_kind(kind) {}
    Kind m_kind = Kind::EaseInOut;
    double m_damping = 1;
    double m_velocity = 0;
    double m_duration = 0.25;
};

} // namespace platform
