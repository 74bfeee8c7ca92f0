#pragma once
// What the window shows, read the way a screen reader reads it, for the automation channel (tests that
// drive the program from outside): every visible text, control, text field, segment, switch, map pin
// and link, with the part of it on screen in window points. A view counts as shown when it and its
// ancestors are not hidden and not transparent and some of it lies inside every clipping ancestor and
// the window; `covered` tells that something opaque drawn in front of it hides its centre, and
// `reachable` that a tap at its centre lands on it (or on what holds it).
#include "platform/foundation/Json.h"

namespace platform {

class Window;

namespace drawn {

// {"title": window title, "elements": [{"kind", "text", "x", "y", "w", "h", ...}, ...]} in drawing
// order (back to front). Kinds: label, button, field, textview, segment, switch, slider, pin, link,
// image, view.
Json describe(Window& window);

} // namespace drawn
} // namespace platform
