/*
 * Gives one shared screen whose bounds swap width and height while the interface is in landscape.
 */
#include "platform/ui/Screen.h"

namespace platform {

Screen& Screen::main() {
    static Screen screen;
    return screen;
}

Rect Screen::bounds() const {
    if (!m_landscape)
        return m_bounds;
    return {m_bounds.x(), m_bounds.y(), m_bounds.height(), m_bounds.width()};
}

} // namespace platform
