#pragma once
// The keys of the simulated keyboard: draws the plane in use and types what is tapped into the window's
// first responder, through the same calls as the desktop's keys.
#include "platform/ui/KeyboardLayout.h"
#include "platform/ui/View.h"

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

private:
    KeyboardPlane m_plane = KeyboardPlane::Letters;
    bool m_shifted = false;
    ReturnKeyType m_returnKey = ReturnKeyType::Default;
};

} // namespace platform
