#pragma once
// The few style rules the inert HTML reader honours: rules on plain element names ("body", "h1",
// "a, p") that set the font (a name of the font table), its size (px or pt) and the text colour
// (#rgb or #rrggbb). Everything else a style sheet may say (classes, ids, nesting, other properties,
// imports, urls) is ignored: nothing is fetched and nothing can hide, move or add text.
#include "platform/ui/Color.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct HtmlStyleRule {
    std::optional<std::string> fontName;
    std::optional<double> fontSize;
    std::optional<Color> color;
};

class HtmlStyleSheet {
public:
    // Sizes outside this range are kept at its bounds.
    static constexpr double kMinimumFontSize = 6;
    static constexpr double kMaximumFontSize = 72;

    // Adds the rules of one style element's text; a later rule wins over an earlier one.
    void addRules(std::string_view css);
    // The rule for an element name (lower case), or null.
    const HtmlStyleRule* ruleFor(const std::string& element) const;
    bool empty() const { return m_rules.empty(); }

private:
    std::map<std::string, HtmlStyleRule> m_rules;
};

} // namespace platform
