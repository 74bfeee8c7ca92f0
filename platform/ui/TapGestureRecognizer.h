#pragma once
// Tap recognition: a number of taps (told apart by the window's tap count) with a number of fingers.
// A tap that must wait for another recognizer to fail (a single tap beside a double tap) holds its
// recognition for the multi-tap interval on the run loop's clock and recognizes only if no further tap
// came.
#include "platform/ui/GestureRecognizer.h"

#include <memory>

namespace platform {

class Timer;

class TapGestureRecognizer : public GestureRecognizer {
public:
    // How long a recognized tap waits for a recognizer it requires to fail.
    static constexpr double kFailureWait = 0.35;
    // Moving further than this from where the touch began is not a tap.
    static constexpr double kAllowableMovement = 10;

    TapGestureRecognizer() = default;
    explicit TapGestureRecognizer(Action action) { addTarget(nullptr, std::move(action)); }
    ~TapGestureRecognizer() override;

    int numberOfTapsRequired() const { return m_tapsRequired; }
    void setNumberOfTapsRequired(int taps) { m_tapsRequired = taps; }
    int numberOfTouchesRequired() const { return m_touchesRequired; }
    void setNumberOfTouchesRequired(int touches) { m_touchesRequired = touches; }
    // This tap recognizes only once `other` has failed (or did not see the taps).
    void requireGestureRecognizerToFail(std::weak_ptr<GestureRecognizer> other) { m_requiredToFail = other; }
    bool isWaitingForFailure() const { return m_pending != nullptr; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    void cancelPending();
    int m_tapsRequired = 1;
    int m_touchesRequired = 1;
    std::weak_ptr<GestureRecognizer> m_requiredToFail;
    std::shared_ptr<Timer> m_pending;
    Point m_start;
    std::size_t m_maxTouches = 0;
    bool m_moved = false;
};

} // namespace platform
