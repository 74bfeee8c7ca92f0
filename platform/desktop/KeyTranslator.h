#pragma once
// Turns desktop keys into what the phone understands: typed text goes to the focused field; Return,
// Backspace, Tab and Escape edit or move focus; F5 rotates the device.
#include <string>

namespace platform {

class Window;

enum class DesktopKey { Return, Backspace, Tab, Escape, RotateDevice, Other };

class KeyTranslator {
public:
    explicit KeyTranslator(Window& window) : m_window(window) {}

    // The key for an SDL key code (SDL_Keycode).
    static DesktopKey keyForSdlKeycode(int keycode);
    // Handles a key press; false when the key means nothing here.
    bool keyPressed(DesktopKey key);
    // Text from the desktop's text input (already composed, UTF-8).
    void textTyped(const std::string& text);

private:
    Window& m_window;
};

} // namespace platform
