#include "platform/desktop/KeyTranslator.h"

#include "platform/ui/Device.h"
#include "platform/ui/Window.h"

#include <SDL.h>

namespace platform {

DesktopKey KeyTranslator::keyForSdlKeycode(int keycode) {
    switch (keycode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return DesktopKey::Return;
    case SDLK_BACKSPACE:
        return DesktopKey::Backspace;
    case SDLK_TAB:
        return DesktopKey::Tab;
    case SDLK_ESCAPE:
        return DesktopKey::Escape;
    case SDLK_F5:
        return DesktopKey::RotateDevice;
    default:
        return DesktopKey::Other;
    }
}

bool KeyTranslator::keyPressed(DesktopKey key) {
    switch (key) {
    case DesktopKey::Return:
        m_window.pressReturn();
        return true;
    case DesktopKey::Backspace:
        m_window.deleteBackward();
        return true;
    case DesktopKey::Tab:
        m_window.pressTab();
        return true;
    case DesktopKey::Escape:
        m_window.pressEscape();
        return true;
    case DesktopKey::RotateDevice:
        Device::current().rotate();
        return true;
    case DesktopKey::Other:
        return false;
    }
    return false;
}

void KeyTranslator::textTyped(const std::string& text) {
    if (!text.empty())
        m_window.insertText(text);
}

} // namespace platform
