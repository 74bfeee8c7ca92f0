/*
 * Computes the window's scale, its size in pixels and its place on the desktop from its size in
 * points, the display's usable area and the window frame. The result of scaleToFit feeds
 * pixelSize, and the result of pixelSize feeds origin.
 */
#include "platform/desktop/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace platform {

double WindowFit::scaleToFit(Size content, const Rect& usable, const EdgeInsets& frame) {
    if (content.isEmpty())
        return 1.0;
    const double width = usable.width() - frame.left - frame.right;
    const double height = usable.height() - frame.top - frame.bottom;
    // The smaller of the two ratios, so that both the width and the height fit.
    const double largest = std::min(width / content.width, height / content.height);
    // No room at all, as when the frame is larger than the area, or a NaN ratio gives the smallest
    // scale.
    if (!(largest > 0))
        return kMinScale;
    // A hair of tolerance so that an exact fit (1136 pixels for 568 points at 2) is not lost to rounding.
    const double stepped = std::floor(largest / kStep + 1e-6) * kStep;
    // For 320x568 points in a 1920x1050 area, min(6, 1.8486) steps down to floor(36.97) x 0.05 =
    // 1.80, which lies inside 0.5 to 4.
    return std::clamp(stepped, kMinScale, kMaxScale);
}

Size WindowFit::pixelSize(Size content, double scale) {
    return {std::round(content.width * scale), std::round(content.height * scale)};
}

Point WindowFit::origin(Size pixels, const Rect& usable, const EdgeInsets& frame) {
    const double outerWidth = pixels.width + frame.left + frame.right;
    const double outerHeight = pixels.height + frame.top + frame.bottom;
    // When the framed window is larger than the area, the max with 0 keeps it at the area's left
    // or top edge.
    const double left = usable.x() + std::max(0.0, std::floor((usable.width() - outerWidth) / 2));
    const double top = usable.y() + std::max(0.0, std::floor((usable.height() - outerHeight) / 2));
    return {left + frame.left, top + frame.top};
}

} // namespace platform
