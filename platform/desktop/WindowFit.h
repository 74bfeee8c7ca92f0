#pragma once
// Where the phone-sized window goes on the desktop. Without a scale from the user the window takes the
// largest scale (in steps of a twentieth) at which all of it, with the frame the window manager draws
// around it, fits the display's usable area (the screen less its panels), and it is placed centred and
// fully inside that area.
#include "platform/ui/Geometry.h"

namespace platform {

class WindowFit {
public:
    static constexpr double kMinScale = 0.5;
    static constexpr double kMaxScale = 4.0;
    static constexpr double kStep = 0.05;

    // `content`: the window's size in points; `usable`: the display's usable area in pixels;
    // `frame`: the window manager's frame around the window in pixels (zero when unknown).
    static double scaleToFit(Size content, const Rect& usable, const EdgeInsets& frame = {});
    // The window's size in whole pixels at `scale`.
    static Size pixelSize(Size content, double scale);
    // The top-left corner of the window's own area (inside its frame) that centres the framed window
    // in `usable`, never above or left of it.
    static Point origin(Size pixels, const Rect& usable, const EdgeInsets& frame = {});
};

} // namespace platform
