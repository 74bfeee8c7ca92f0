#pragma once
// The easing curves of the counting label: each maps the elapsed fraction t of a count (0 to 1) to
// the progress of its value, with `rate` as the curve's exponent. Powers are single precision.
#include <cmath>

class UILabelCounter {
public:
    virtual ~UILabelCounter() = default;
    float rate() const { return m_rate; }
    void setRate(float rate) { m_rate = rate; }
    // The base curve does not move.
    virtual float update(float t) const { return 0; }

private:
    float m_rate = 0;
};

class UILabelCounterLinear : public UILabelCounter {
public:
    float update(float t) const override { return t; }
};

class UILabelCounterEaseIn : public UILabelCounter {
public:
    float update(float t) const override { return powf(t, rate()); }
};

class UILabelCounterEaseOut : public UILabelCounter {
public:
    float update(float t) const override { return 1.0f - powf(1.0f - t, rate()); }
};

class UILabelCounterEaseInOut : public UILabelCounter {
public:
    float update(float t) const override {
        const float u = t * 2;
        if (u < 1)
            return 0.5f * powf(u, rate());
        // +1 for an odd whole-number part of the rate, -1 for an even one.
        const float sign = static_cast<long>(rate()) % 2 == 0 ? -1.0f : 1.0f;
        return sign * 0.5f * (powf(u - 2, rate()) + sign * 2);
    }
};
