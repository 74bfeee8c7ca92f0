/*
 * Builds colours: a pattern colour is opaque white that carries the image, withAlpha copies the
 * colour with only alpha replaced, and interpolate blends each component linearly.
 */
#include "platform/ui/Color.h"

namespace platform {

Color Color::patternImage(std::shared_ptr<const Image> image) {
    Color color(1, 1, 1, 1);
    color.m_pattern = std::move(image);
    return color;
}

Color Color::withAlpha(double a) const {
    Color color = *this;
    color.m_a = a;
    return color;
}

Color Color::interpolate(const Color& a, const Color& b, double t) {
    if (a.isPattern() || b.isPattern())
        return t < 0.5 ? a : b;
    // t is not clamped, so t = 2 extrapolates past b.
    return {a.m_r + (b.m_r - a.m_r) * t, a.m_g + (b.m_g - a.m_g) * t, a.m_b + (b.m_b - a.m_b) * t,
            a.m_a + (b.m_a - a.m_a) * t};
}

} // namespace platform
