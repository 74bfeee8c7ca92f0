/*
 * Keeps a gesture recognizer's target actions and its state. setState asks the delegate before the
 * recognizer leaves Possible for Began or Ended, records the touch centroid, and then runs the
 * actions for every state except Possible and Failed. Disabling a recognizer in the middle of a
 * gesture moves it to Cancelled. locationInView falls back to the last recorded centroid once no
 * touches are tracked.
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/View.h"

#include <algorithm>

namespace platform {

void GestureRecognizer::addTarget(const void* target, Action action) {
    m_actions.emplace_back(target, std::move(action));
}

void GestureRecognizer::removeTarget(const void* target) {
    // A null target removes every action, not just one.
    m_actions.erase(
        std::remove_if(m_actions.begin(), m_actions.end(),
                       [&](const auto& entry) { return target == nullptr || entry.first == target; }),
        m_actions.end());
}

void GestureRecognizer::setEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (!enabled && (m_state == State::Began || m_state == State::Changed))
        setState(State::Cancelled);
}

Point GestureRecognizer::locationInView(const View* view) const {
    Point sum;
    if (m_touches.empty()) {
        sum = m_lastLocation;
    } else {
        for (const auto& touch : m_touches)
            sum = sum + touch->windowLocation();
        // Averages the window locations: touches at (0,0) and (10,20) give (5,10).
        sum = sum * (1.0 / static_cast<double>(m_touches.size()));
    }
    return view ? view->convertPointFromView(sum, nullptr) : sum;
}

void GestureRecognizer::setState(State state) {
    if (m_state == State::Possible && (state == State::Began || state == State::Ended)) {
        if (auto d = delegate(); d && !d->gestureRecognizerShouldBegin(*this)) {
            m_state = State::Failed;
            return;
        }
    }
    m_state = state;
    // Stored in window coordinates so that locationInView can still convert it to any view after
    // the touches are gone.
    if (!m_touches.empty())
        m_lastLocation = locationInView(nullptr);
    if (state == State::Possible || state == State::Failed)
        return;
    // Holds a reference to the recognizer while the actions run, so it outlives an action that
    // releases its other owners.
    auto self = shared_from_this();
    const auto actions = m_actions; // an action may remove targets
    for (const auto& [target, action] : actions) {
        if (action)
            action(*this);
    }
}

} // namespace platform
