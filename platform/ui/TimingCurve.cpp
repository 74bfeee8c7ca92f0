/*
 * Evaluates the timing curves: each ease kind finds, by bisection, the Bézier parameter whose x
 * equals the time fraction and returns that parameter's y, while the spring evaluates a
 * closed-form damped oscillator over the stored duration. spring() keeps damping and duration
 * positive, and the spring formula divides by both.
 */
#include "platform/ui/TimingCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The y of a cubic Bézier from (0,0) to (1,1) at the point whose x is `x`.
double cubicBezier(double x1, double y1, double x2, double y2, double x) {
    // One coordinate of the Bézier at parameter t, with the end points fixed at 0 and 1; the same
    // polynomial serves x and y.
    auto coordinate = [](double p1, double p2, double t) {
        const double u = 1 - t;
        return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
    };
    // Bisection starts at t = x. For EaseInOut at x = 0.5 the first value is already 0.5, so the
    // loop stops at once and the y is 0.5.
    double low = 0, high = 1, t = x;
    for (int i = 0; i < 60; ++i) {
        const double value = coordinate(x1, x2, t);
        if (std::fabs(value - x) < 1e-9)
            break;
        if (value < x)
            low = t;
        else
            high = t;
        t = (low + high) / 2;
    }
    return coordinate(y1, y2, t);
}

} // namespace

TimingCurve TimingCurve::spring(double dampingRatio, double initialVelocity, double duration) {
    TimingCurve curve(Kind::Spring);
    // Damping above 1 is treated as 1, and the lower bound keeps omega finite.
    curve.m_damping = std::clamp(dampingRatio, 0.01, 1.0);
    curve.m_velocity = initialVelocity;
    curve.m_duration = duration > 0 ? duration : 0.25;
    return curve;
}

double TimingCurve::operator()(double t) const {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    switch (m_kind) {
    case Kind::Linear:
        return t;
    case Kind::EaseIn:
        return cubicBezier(0.42, 0, 1, 1, t);
    case Kind::EaseOut:
        return cubicBezier(0, 0, 0.58, 1, t);
    case Kind::EaseInOut:
        return cubicBezier(0.42, 0, 0.58, 1, t);
    case Kind::Spring: {
        // A damped oscillator from 0 towards 1 whose envelope has shrunk to 1/1000 by the end.
        const double zeta = m_damping;
        // Solves exp(-zeta * omega * duration) = 1/1000 for omega.
        const double omega = std::log(1000.0) / (zeta * m_duration);
        const double time = t * m_duration;
        const double v = m_velocity;
        if (zeta >= 1.0) {
            // Critically damped case. Like the branch below, it starts at 0 with slope v in
            // progress per second and tends to 1.
            return 1 + std::exp(-omega * time) * (-1 + (v - omega) * time);
        }
        const double omegaD = omega * std::sqrt(1 - zeta * zeta);
        return 1 + std::exp(-zeta * omega * time) *
                       (-std::cos(omegaD * time) + ((v - zeta * omega) / omegaD) * std::sin(omegaD * time));
    }
    }
    // Reached only for a Kind value outside the enumerators, which is then treated as linear.
    return t;
}

} // namespace platform
