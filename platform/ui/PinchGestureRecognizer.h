#pragma once
// Pinch recognition: two touches; the scale is their distance over the distance when they went down
// (times the scale set meanwhile).
#include "platform/ui/GestureRecognizer.h"

namespace platform {

class PinchGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kHysteresis = 5;

    PinchGestureRecognizer() = default;
    explicit PinchGestureRecognizer(Action action) { addTarget(nullptr, std::move(action)); }

    double scale() const { return m_scale; }
    void setScale(double scale);

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    double spread() const;
    double m_startSpread = 0;
    double m_base = 1;
    double m_scale = 1;
};

} // namespace platform
