#pragma once
// The keys of the simulated keyboard: draws the plane in use and types what is tapped into the window's
// first responder, through the same calls as the desktop's keys. A key shows pressed while a finger is on
// it and acts when the finger lifts on it. The keys keep their touches: nothing under the keyboard, and no
// gesture of the window, sees them.
#include "platform/ui/KeyboardLayout.h"
#include "platform/ui/View.h"

#include <optional>

namespace platform {

class KeyboardKeysView : public View {
public:
    using View::View;
    std::string className() const override { return "KeyboardKeys"; }

    // A new input is edited: its first plane, shift off, its return key.
    void setInput(KeyboardType type, ReturnKeyType returnKey);
    KeyboardPlane plane() const { return m_plane; }
    bool isShifted() const { return m_shifted; }
    ReturnKeyType returnKeyType() const { return m_returnKey; }
    // The keys as laid out over the bounds now.
    std::vector<KeyboardKey> keys() const;

    void draw(GraphicsContext& context, const Rect& rect) override;
    bool keepsTouchesFromGestures(const Touch&) const override { return true; }
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

private:
    std::optional<std::size_t> keyAt(Point point) const;
    void setPressed(std::optional<std::size_t> index);
    void press(const KeyboardKey& key);

    KeyboardPlane m_plane = KeyboardPlane::Letters;
    bool m_shifted = false;
    ReturnKeyType m_returnKey = ReturnKeyType::Default;
    std::optional<std::size_t> m_pressed;
    std::optional<int> m_touch;
};

} // namespace platform
