#pragma once
// The brand colours of HVUtils as the view layer draws them, and the pressed ("darker") look of a
// colour, for the shared widgets.
#include "core/util/Color.h"
#include "core/util/HVUtils.h"
#include "platform/ui/Color.h"

namespace HVWidgetColor {

inline platform::Color ui(const Color& color) {
    return {color.r, color.g, color.b, color.a};
}

// HVUtils' darker colour; a pattern colour, which has no components to lower, stays as it is.
inline platform::Color darker(const platform::Color& color) {
    if (color.isPattern())
        return color;
    return ui(HVUtils::darkerColorForColor({color.red(), color.green(), color.blue(), color.alpha()}));
}

} // namespace HVWidgetColor
