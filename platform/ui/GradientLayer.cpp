/*
 * Stores a linear gradient's colours, stops and end points, and marks the layer for redisplay on
 * each change. It can sample the gradient at a point and paint it with cairo. Both colorAtPoint
 * and drawInContext map the start and end points, given as fractions, onto the bounds. Stops come
 * from the locations only when there is exactly one per colour; otherwise the colours are spread
 * evenly.
 */
#include "platform/ui/GradientLayer.h"

#include "platform/ui/GraphicsContext.h"

#include <cairo.h>

namespace platform {

void GradientLayer::setColors(std::vector<Color> colors) {
    m_colors = std::move(colors);
    setNeedsDisplay();
}
void GradientLayer::setLocations(std::vector<double> locations) {
    m_locations = std::move(locations);
    setNeedsDisplay();
}
void GradientLayer::setStartPoint(Point point) {
    m_start = point;
    setNeedsDisplay();
}
void GradientLayer::setEndPoint(Point point) {
    m_end = point;
    setNeedsDisplay();
}

Color GradientLayer::colorAtPoint(Point point) const {
    if (m_colors.empty())
        return Color::clearColor();
    if (m_colors.size() == 1)
        return m_colors.front();
    const Rect area = bounds();
    const Point a(area.x() + m_start.x * area.width(), area.y() + m_start.y * area.height());
    const Point b(area.x() + m_end.x * area.width(), area.y() + m_end.y * area.height());
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    // Projects the point onto the start-to-end line to get the fraction along it, clamped to 0..1;
    // when the two ends coincide, t is 0. Example: with the ends at (0,0) and (0,100), the point
    // (30,25) gives t = 0.25.
    const double t =
        length > 0 ? std::clamp(((point.x - a.x) * dx + (point.y - a.y) * dy) / length, 0.0, 1.0) : 0;
    const std::size_t n = m_colors.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double s0 = m_locations.size() == n ? m_locations[i] : double(i) / (n - 1);
        const double s1 = m_locations.size() == n ? m_locations[i + 1] : double(i + 1) / (n - 1);
        // The last pair of colours also takes any t that lies beyond the final stop.
        if (t <= s1 || i + 2 == n) {
            // When two stops sit at the same place, the segment has no width and gives the later
            // colour.
            const double local = s1 > s0 ? std::clamp((t - s0) / (s1 - s0), 0.0, 1.0) : 1.0;
            return Color::interpolate(m_colors[i], m_colors[i + 1], local);
        }
    }
    return m_colors.back();
}

void GradientLayer::drawInContext(GraphicsContext& context) const {
    if (m_colors.empty())
        return;
    const Rect area = bounds();
    cairo_t* cr = context.cairo();
    cairo_pattern_t* pattern =
        cairo_pattern_create_linear(area.x() + m_start.x * area.width(), area.y() + m_start.y * area.height(),
                                    area.x() + m_end.x * area.width(), area.y() + m_end.y * area.height());
    const std::size_t n = m_colors.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A single colour gets a single stop at 0.
        const double offset = m_locations.size() == n ? m_locations[i] : (n == 1 ? 0.0 : double(i) / (n - 1));
        const Color& c = m_colors[i];
        // The context's alpha is folded into each stop, because the plain cairo_fill below does
        // not apply it.
        cairo_pattern_add_color_stop_rgba(pattern, offset, c.red(), c.green(), c.blue(),
                                          c.alpha() * context.alpha());
    }
    cairo_save(cr);
    cairo_rectangle(cr, area.x(), area.y(), area.width(), area.height());
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}

} // namespace platform
