/*
 * Turns brand face names into fonts and measures one-line phrases in them. When the font table
 * does not know a name, it falls back to the system font at the same point size.
 */
#include "shell/widgets/HVBrandFont.h"

#include "platform/foundation/Log.h"
#include "platform/ui/TextLayout.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace HVBrandFont {

platform::Font fontWithName(const std::string& name, double pointSize, const std::string& logAs) {
    if (platform::Font::isKnownName(name))
        return platform::Font::fontWithName(name, pointSize);
    if (!logAs.empty())
        platform::log::debug("-[" + logAs + " assignFontPointSize:]: " + name + " font label not loaded");
    return platform::Font::systemFontOfSize(pointSize);
}

platform::Rect frameForPhrase(const std::string& fontName, platform::Point point,
                              const std::optional<std::string>& phrase, double pointSize, double maxWidth) {
    if (!phrase || phrase->empty())
        return {point, platform::Size(0, 0)};
    const platform::Size size =
        platform::TextLayout::measure(*phrase, fontWithName(fontName, pointSize), {0, 0});
    // For example, a measured 101.3 x 17.2 with a maxWidth of 80 gives an 80 x 18 frame.
    return {point, platform::Size(std::min(maxWidth, std::ceil(size.width)), std::ceil(size.height))};
}

std::string textOrEmpty(const platform::Json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

} // namespace HVBrandFont
