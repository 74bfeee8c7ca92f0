#pragma once
// Pan recognition: begins once the touches have moved past a small distance, then reports translation
// (from where the touches went down, or from the last setTranslation) and velocity. Another recognizer
// of the same touches that has already begun wins unless a delegate lets both recognize together, so a
// descendant's pan (a scroll view) takes precedence over an ancestor's.
#include "platform/ui/GestureRecognizer.h"

namespace platform {

class PanGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kHysteresis = 10;

    PanGestureRecognizer() = default;
    explicit PanGestureRecognizer(Action action) { addTarget(nullptr, std::move(action)); }

    std::size_t minimumNumberOfTouches() const { return m_minTouches; }
    void setMinimumNumberOfTouches(std::size_t n) { m_minTouches = n; }
    std::size_t maximumNumberOfTouches() const { return m_maxTouches; }
    void setMaximumNumberOfTouches(std::size_t n) { m_maxTouches = n; }

    // In `view`'s coordinate axes (null: the window's).
    Point translationInView(const View* view) const;
    void setTranslation(Point translation, const View* view);
    // Points per second.
    Point velocityInView(const View* view) const;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void reset() override;

protected:
    // Whether a movement of `translation` (window axes) may start this pan; subclasses restrict axes.
    virtual bool canBeginWithTranslation(Point translation) const { return true; }
    // True when another recognizer of these touches is already recognizing and may not share them.
    bool isPreemptedByOther() const;

private:
    Point windowDelta() const;
    Point m_origin; // centroid where the pan started (window coordinates)
    Point m_offset; // from setTranslation
    Point m_velocity;
    Point m_lastPoint;
    double m_lastTime = 0;
    std::size_t m_minTouches = 1;
    std::size_t m_maxTouches = 100;
    bool m_tracking = false;
};

} // namespace platform
