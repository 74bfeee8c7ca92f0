#pragma once
// The base of gesture recognizers. The window hands each recognizer of the touched view and its ancestors
// the touches before the view gets them; a recognizer that begins or recognizes cancels the view's touches
// (unless told not to) and makes the others fail unless its delegate lets them recognize together.
// Concrete recognizers (tap, pan, pinch, ...) override the touch methods and move the state.
#include "platform/ui/Geometry.h"
#include "platform/ui/Touch.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class GestureRecognizer;
class View;

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
    virtual bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) {
        return false;
    }
    virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch&) { return true; }
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };
    static constexpr State Recognized = State::Ended;
    using Action = std::function<void(GestureRecognizer&)>;

    virtual ~GestureRecognizer() = default;

    // `target` identifies the action for removal (usually the screen's `this`).
    void addTarget(const void* target, Action action);
    void removeTarget(const void* target);

    View* view() const { return m_view; }
    State state() const { return m_state; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return m_cancelsTouchesInView; }
    void setCancelsTouchesInView(bool value) { m_cancelsTouchesInView = value; }
    void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return m_delegate.lock(); }

    // The centroid of the touches being tracked, in `view`'s coordinates (null: the window's).
    Point locationInView(const View* view) const;
    std::size_t numberOfTouches() const { return m_touches.size(); }
    const TouchSet& touches() const { return m_touches; }

    virtual void touchesBegan(const TouchSet& touches, const Event& event) {}
    virtual void touchesMoved(const TouchSet& touches, const Event& event) {}
    virtual void touchesEnded(const TouchSet& touches, const Event& event) {}
    virtual void touchesCancelled(const TouchSet& touches, const Event& event) {}
    // Back to Possible after a gesture: clear per-gesture state here.
    virtual void reset() {}

protected:
    // Moves the state. Leaving Possible asks the delegate first (a refusal fails the recognizer);
    // Began, Changed, Ended and Cancelled run the actions.
    void setState(State state);

private:
    friend class View;
    friend class Window;
    std::vector<std::pair<const void*, Action>> m_actions;
    View* m_view = nullptr;
    State m_state = State::Possible;
    bool m_enabled = true;
    bool m_cancelsTouchesInView = true;
    std::weak_ptr<GestureRecognizerDelegate> m_delegate;
    TouchSet m_touches;
    Point m_lastLocation;
};

} // namespace platform
