#pragma once
// Turns desktop keys into what the phone understands: typed text goes to the focused field; Return,
// Backspace, Delete, Tab and Escape edit or move focus; the arrows, Home and End move the caret (Shift
// extends the selection, Ctrl moves by words, Ctrl with Home or End to the ends of the text); Ctrl+A,
// Ctrl+C, Ctrl+X and Ctrl+V select all, copy, cut and paste (also Ctrl+Insert, Shift+Delete and
// Shift+Insert); F5 rotates the device.
#include <string>

namespace platform {

class Window;

enum class DesktopKey {
    Return,
    Backspace,
    Delete,
    Tab,
    Escape,
    RotateDevice,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    SelectAll,
    Copy,
    Cut,
    Paste,
    Other
};

struct KeyModifiers {
    bool shift = false;
    bool control = false;
    // From SDL's modifier state (SDL_Keymod).
    static KeyModifiers fromSdl(unsigned sdlModifiers);
};

class KeyTranslator {
public:
    explicit KeyTranslator(Window& window) : m_window(window) {}

    // The key for an SDL key code (SDL_Keycode) with the modifiers held; the clipboard shortcuts are
    // keys of their own.
    static DesktopKey keyForSdlKeycode(int keycode, KeyModifiers modifiers = {});
    // Handles a key press; false when the key means nothing here.
    bool keyPressed(DesktopKey key, KeyModifiers modifiers = {});
    // Text from the desktop's text input (already composed, UTF-8).
    void textTyped(const std::string& text);

private:
    Window& m_window;
};

} // namespace platform
