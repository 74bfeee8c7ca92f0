#pragma once
// The on-screen keyboard, simulated: a 216-point panel (plus the input accessory view on top of it) that
// slides up from the bottom of the window when a text input becomes first responder and down when none is.
// It posts the will-show/did-show and will-hide/did-hide notifications with its begin and end frames
// (Rect values in the user info), the did-notifications after its 0.25 s slide. Its keys follow the
// input's keyboard type (a number pad for the number and phone types), as a hint of what to type, and
// its return key the input's return key type. A tap on a key types into the input being edited.
#include "platform/ui/Geometry.h"
#include "platform/ui/KeyboardLayout.h"
#include "platform/ui/TextInput.h"

#include <memory>
#include <vector>

namespace platform {

class KeyboardKeysView;
class View;
class Window;

class Keyboard {
public:
    static constexpr const char* WillShowNotification = "KeyboardWillShowNotification";
    static constexpr const char* DidShowNotification = "KeyboardDidShowNotification";
    static constexpr const char* WillHideNotification = "KeyboardWillHideNotification";
    static constexpr const char* DidHideNotification = "KeyboardDidHideNotification";
    // User-info keys: Rect, Rect, double (seconds), int (the curve: 0 ease-in-out).
    static constexpr const char* FrameBeginUserInfoKey = "KeyboardFrameBeginUserInfoKey";
    static constexpr const char* FrameEndUserInfoKey = "KeyboardFrameEndUserInfoKey";
    static constexpr const char* AnimationDurationUserInfoKey = "KeyboardAnimationDurationUserInfoKey";
    static constexpr const char* AnimationCurveUserInfoKey = "KeyboardAnimationCurveUserInfoKey";
    static constexpr double kHeight = 216;
    static constexpr double kAnimationDuration = 0.25;

    static Keyboard& shared();

    bool isVisible() const { return m_state == State::Showing || m_state == State::Shown; }
    Window* window() const { return m_window; }
    // The frame in window coordinates while visible (the shown position), else below the window.
    Rect frame() const;

    KeyboardType keyboardType() const { return m_type; }
    // Whether the keys shown are a number pad.
    bool showsNumberPad() const;
    ReturnKeyType returnKeyType() const { return m_returnKey; }
    // The keys shown now, their frames in window coordinates (as placed once the slide ends); none while
    // hidden.
    std::vector<KeyboardKey> keys() const;

    // Used by the window.
    void show(Window& window, std::shared_ptr<View> accessory, KeyboardType type = KeyboardType::Default,
              ReturnKeyType returnKey = ReturnKeyType::Default);
    // Another input took focus while the keyboard was up: posts will-show and did-show again.
    void reannounce(std::shared_ptr<View> accessory, KeyboardType type = KeyboardType::Default,
                    ReturnKeyType returnKey = ReturnKeyType::Default);
    // The window changed size (the interface turned): the keyboard takes its new width and place.
    void windowDidResize(Window& window);
    void hide();
    void windowWillClose(Window* window);
    // Drops all state without notifications (between tests).
    void reset();

private:
    enum class State { Hidden, Showing, Shown, Hiding };
    Keyboard() = default;
    Rect frameFor(bool shown) const;
    double totalHeight() const;
    void placeAccessory(std::shared_ptr<View> accessory);
    void setInput(KeyboardType type, ReturnKeyType returnKey);
    void post(const char* name, const Rect& begin, const Rect& end);

    State m_state = State::Hidden;
    Window* m_window = nullptr;
    std::shared_ptr<View> m_panel;
    std::shared_ptr<KeyboardKeysView> m_keys;
    std::shared_ptr<View> m_accessory;
    unsigned m_generation = 0;
    KeyboardType m_type = KeyboardType::Default;
    ReturnKeyType m_returnKey = ReturnKeyType::Default;
};

} // namespace platform
