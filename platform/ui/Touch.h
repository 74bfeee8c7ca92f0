#pragma once
// Touches and the events that carry them. The window makes them from the pointer (or tests make them);
// views and gesture recognizers receive them.
#include "platform/ui/Geometry.h"

#include <memory>
#include <vector>

namespace platform {

class View;
class Window;
class GestureRecognizer;

class Touch {
public:
    enum class Phase { Began, Moved, Stationary, Ended, Cancelled };

    Touch(int identifier, Point windowLocation, double timestamp);

    int identifier() const { return m_identifier; }
    Phase phase() const { return m_phase; }
    double timestamp() const { return m_timestamp; }
    int tapCount() const { return m_tapCount; }
    // The view the touch began in (the hit-tested view); null when it has been removed.
    std::shared_ptr<View> view() const { return m_view.lock(); }
    Window* window() const { return m_window; }
    // Location in `view`'s bounds coordinates; null means the window's.
    Point locationInView(const View* view) const;
    Point previousLocationInView(const View* view) const;
    Point windowLocation() const { return m_location; }
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const {
        return m_recognizers;
    }

private:
    friend class Window;
    int m_identifier;
    Phase m_phase = Phase::Began;
    Point m_location;
    Point m_previousLocation;
    double m_timestamp;
    int m_tapCount = 1;
    std::weak_ptr<View> m_view;
    Window* m_window = nullptr;
    std::vector<std::shared_ptr<GestureRecognizer>> m_recognizers;
};

using TouchSet = std::vector<std::shared_ptr<Touch>>;

class Event {
public:
    explicit Event(double timestamp = 0) : m_timestamp(timestamp) {}
    double timestamp() const { return m_timestamp; }
    const TouchSet& allTouches() const { return m_touches; }
    TouchSet touchesForView(const View* view) const;

private:
    friend class Window;
    double m_timestamp;
    TouchSet m_touches;
};

} // namespace platform
