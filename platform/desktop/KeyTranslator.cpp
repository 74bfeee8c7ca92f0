/*
 * Maps SDL key codes and modifiers to DesktopKey values, then turns each DesktopKey into a call on
 * the Window, or on the Device for rotation. The two stages let keyPressed be driven without SDL.
 * keyForSdlKeycode checks the Ctrl shortcuts first, then the Shift-only clipboard keys, then plain
 * keys. keyPressed reads the modifiers again for word moves, document moves and moves that extend
 * the selection, while textTyped passes composed text on unchanged.
 */
#include "platform/desktop/KeyTranslator.h"

#include "platform/ui/Device.h"
#include "platform/ui/Window.h"

#include <SDL.h>

namespace platform {

// KMOD_SHIFT and KMOD_CTRL cover both the left and the right key, so either side counts.
KeyModifiers KeyModifiers::fromSdl(unsigned sdlModifiers) {
    return {(sdlModifiers & KMOD_SHIFT) != 0, (sdlModifiers & KMOD_CTRL) != 0};
}

DesktopKey KeyTranslator::keyForSdlKeycode(int keycode, KeyModifiers modifiers) {
    // Ctrl with any other key falls through, so Ctrl+Left still comes out as Left and keyPressed
    // adds the word move.
    if (modifiers.control) {
        switch (keycode) {
        case SDLK_a:
            return DesktopKey::SelectAll;
        case SDLK_c:
        case SDLK_INSERT:
            return DesktopKey::Copy;
        case SDLK_x:
            return DesktopKey::Cut;
        case SDLK_v:
            return DesktopKey::Paste;
        default:
            break;
        }
    }
    // Shift without Ctrl only: Ctrl+Shift+Delete stays Delete, and Ctrl+Shift+Insert was already
    // taken as Copy above.
    if (modifiers.shift && !modifiers.control) {
        if (keycode == SDLK_DELETE)
            return DesktopKey::Cut;
        if (keycode == SDLK_INSERT)
            return DesktopKey::Paste;
    }
    switch (keycode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return DesktopKey::Return;
    case SDLK_BACKSPACE:
        return DesktopKey::Backspace;
    case SDLK_DELETE:
        return DesktopKey::Delete;
    case SDLK_TAB:
        return DesktopKey::Tab;
    case SDLK_ESCAPE:
        return DesktopKey::Escape;
    case SDLK_F5:
        return DesktopKey::RotateDevice;
    case SDLK_LEFT:
        return DesktopKey::Left;
    case SDLK_RIGHT:
        return DesktopKey::Right;
    case SDLK_UP:
        return DesktopKey::Up;
    case SDLK_DOWN:
        return DesktopKey::Down;
    case SDLK_HOME:
        return DesktopKey::Home;
    case SDLK_END:
        return DesktopKey::End;
    // Dedicated clipboard keys map to the same keys as their shortcuts.
    case SDLK_CUT:
        return DesktopKey::Cut;
    case SDLK_COPY:
        return DesktopKey::Copy;
    case SDLK_PASTE:
        return DesktopKey::Paste;
    default:
        return DesktopKey::Other;
    }
}

bool KeyTranslator::keyPressed(DesktopKey key, KeyModifiers modifiers) {
    // Shift extends the selection on every caret move; Ctrl changes only the step of Left, Right,
    // Home and End.
    const bool extend = modifiers.shift;
    switch (key) {
    case DesktopKey::Return:
        m_window.pressReturn();
        return true;
    case DesktopKey::Backspace:
        m_window.deleteBackward();
        return true;
    case DesktopKey::Delete:
        m_window.deleteForward();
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
    case DesktopKey::Left:
        m_window.moveCaret(modifiers.control ? TextMovement::WordLeft : TextMovement::Left, extend);
        return true;
    case DesktopKey::Right:
        m_window.moveCaret(modifiers.control ? TextMovement::WordRight : TextMovement::Right, extend);
        return true;
    case DesktopKey::Up:
        m_window.moveCaret(TextMovement::Up, extend);
        return true;
    case DesktopKey::Down:
        m_window.moveCaret(TextMovement::Down, extend);
        return true;
    case DesktopKey::Home:
        m_window.moveCaret(modifiers.control ? TextMovement::DocumentStart : TextMovement::LineStart, extend);
        return true;
    case DesktopKey::End:
        m_window.moveCaret(modifiers.control ? TextMovement::DocumentEnd : TextMovement::LineEnd, extend);
        return true;
    // Clipboard actions return the window's answer instead of true, so a shortcut the window
    // declines counts as unhandled.
    case DesktopKey::SelectAll:
        return m_window.performEditAction(EditAction::SelectAll);
    case DesktopKey::Copy:
        return m_window.performEditAction(EditAction::Copy);
    case DesktopKey::Cut:
        return m_window.performEditAction(EditAction::Cut);
    case DesktopKey::Paste:
        return m_window.performEditAction(EditAction::Paste);
    case DesktopKey::Other:
        return false;
    }
    // Reached only with a value outside the enum, as every enumerator returns above.
    return false;
}

void KeyTranslator::textTyped(const std::string& text) {
    // Empty text is dropped, so the window is never asked to insert nothing.
    if (!text.empty())
        m_window.insertText(text);
}

} // namespace platform
