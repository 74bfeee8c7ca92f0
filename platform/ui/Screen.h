#pragma once
// The phone's screen: 320 x 568 points, drawn at a chosen scale (pixels per point). Its bounds follow
// the interface's orientation, as the phone's do: 568 x 320 while the interface is in landscape.
#include "platform/ui/Geometry.h"

namespace platform {

class Screen {
public:
    static Screen& main();
    Rect bounds() const;
    // Another phone's screen, given upright (tests of the 3.5-inch layouts use 320 x 480).
    void setBounds(const Rect& bounds) { m_bounds = bounds; }
    double scale() const { return m_scale; }
    void setScale(double scale) { m_scale = scale > 0 ? scale : 1.0; }
    // Set by the interface rotation.
    bool isLandscape() const { return m_landscape; }
    void setLandscape(bool landscape) { m_landscape = landscape; }

private:
    Rect m_bounds{0, 0, 320, 568};
    double m_scale = 2.0;
    bool m_landscape = false;
};

} // namespace platform
