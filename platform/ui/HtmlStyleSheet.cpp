/*
 * Parses a small subset of CSS into rules per element. Comments are stripped, each top-level block
 * is matched to its closing brace, and any block that holds nested blocks is skipped. Only the
 * font-family, font-size and color declarations are read. Only selectors that are bare
 * alphanumeric element names, lowercased, receive them. A later rule overwrites only the
 * properties it sets on an element's existing rule, and ruleFor looks rules up by exact name.
 */
#include "platform/ui/HtmlStyleSheet.h"

#include "platform/ui/Font.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace platform {
namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::vector<std::string_view> split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs up to i == size so the tail after the last separator is kept; empty parts are kept too,
    // so "a,,b" gives "a", "", "b".
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == separator) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Comments go; they may hold braces.
std::string withoutComments(std::string_view css) {
    std::string out;
    out.reserve(css.size());
    for (std::size_t i = 0; i < css.size();) {
        if (css.compare(i, 2, "/*") == 0) {
            const std::size_t end = css.find("*/", i + 2);
            // An unclosed comment drops everything after it.
            if (end == std::string_view::npos)
                break;
            i = end + 2;
            continue;
        }
        out += css[i++];
    }
    return out;
}

bool isElementName(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c); });
}

std::optional<Color> hexColor(std::string_view value) {
    // Only the #rgb and #rrggbb forms are accepted.
    if (value.size() != 4 && value.size() != 7)
        return std::nullopt;
    if (value.front() != '#')
        return std::nullopt;
    value.remove_prefix(1);
    if (!std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return std::nullopt;
    auto component = [&](std::size_t index) {
        int v = 0;
        if (value.size() == 3) {
            std::from_chars(value.data() + index, value.data() + index + 1, v, 16);
            // A short digit is repeated: 'a' (10) becomes 170, the same as "aa".
            return v * 17;
        }
        std::from_chars(value.data() + 2 * index, value.data() + 2 * index + 2, v, 16);
        return v;
    };
    return Color::fromRGB255(component(0), component(1), component(2));
}

std::optional<double> fontSize(std::string_view value) {
    // Strips at most one px or pt suffix, so "12px" reads as 12; any other unit fails the
    // full-string check below.
    for (std::string_view unit : {"px", "pt"})
        if (value.size() > unit.size() && value.substr(value.size() - unit.size()) == unit) {
            value.remove_suffix(unit.size());
            break;
        }
    double size = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // Rejects trailing text, zero, negative values and NaN; any other size is clamped into the
    // sheet's allowed range.
    if (error != std::errc() || end != value.data() + value.size() || !(size > 0))
        return std::nullopt;
    return std::clamp(size, HtmlStyleSheet::kMinimumFontSize, HtmlStyleSheet::kMaximumFontSize);
}

// The first family of the list that the font table knows.
std::optional<std::string> fontName(std::string_view value) {
    for (std::string_view family : split(value, ',')) {
        family = trimmed(family);
        // Strips quotes only when both ends carry the same quote mark.
        if (family.size() >= 2 && (family.front() == '"' || family.front() == '\'') &&
            family.back() == family.front())
            family = family.substr(1, family.size() - 2);
        if (!family.empty() && Font::isKnownName(std::string(family)))
            return std::string(family);
    }
    return std::nullopt;
}

void addDeclarations(HtmlStyleRule& rule, std::string_view declarations) {
    for (std::string_view declaration : split(declarations, ';')) {
        const std::size_t colon = declaration.find(':');
        // A declaration with no colon is skipped.
        if (colon == std::string_view::npos)
            continue;
        // Property names are case-insensitive, while the value keeps its case for font-family
        // lookup.
        const std::string property = lowered(trimmed(declaration.substr(0, colon)));
        const std::string_view value = trimmed(declaration.substr(colon + 1));
        if (property == "font-family") {
            if (auto name = fontName(value))
                rule.fontName = std::move(name);
        } else if (property == "font-size") {
            if (auto size = fontSize(lowered(value)))
                rule.fontSize = size;
        } else if (property == "color") {
            // The hex check accepts digits in either case, so the value is not lowercased here.
            if (auto color = hexColor(value))
                rule.color = color;
        }
    }
}

} // namespace

void HtmlStyleSheet::addRules(std::string_view text) {
    const std::string css = withoutComments(text);
    std::size_t position = 0;
    while (position < css.size()) {
        const std::size_t open = css.find('{', position);
        // Text after the last block that has no opening brace is ignored.
        if (open == std::string::npos)
            return;
        // The block runs to its matching brace; one that holds blocks of its own (an at-rule's
        // body) is skipped whole.
        std::size_t close = open + 1;
        int depth = 1;
        bool nested = false;
        for (; close < css.size(); ++close) {
            if (css[close] == '{') {
                ++depth;
                nested = true;
            } else if (css[close] == '}' && --depth == 0) {
                break;
            }
        }
        // An unbalanced block ends parsing; rules that were added before it remain.
        if (close >= css.size())
            return;
        const std::string_view selectors = std::string_view(css).substr(position, open - position);
        const std::string_view block = std::string_view(css).substr(open + 1, close - open - 1);
        // Position moves past the block before the nested check, so a skipped at-rule is consumed
        // whole.
        position = close + 1;
        if (nested)
            continue;
        HtmlStyleRule parsed;
        addDeclarations(parsed, block);
        // Example: "H1, p.note { ... }" applies only to h1, because "p.note" contains a dot and is
        // skipped.
        for (std::string_view selector : split(selectors, ',')) {
            const std::string name = lowered(trimmed(selector));
            if (!isElementName(name))
                continue;
            // Creates an empty rule for the element if it has none yet.
            HtmlStyleRule& rule = m_rules[name];
            if (parsed.fontName)
                rule.fontName = parsed.fontName;
            if (parsed.fontSize)
                rule.fontSize = parsed.fontSize;
            if (parsed.color)
                rule.color = parsed.color;
        }
    }
}

const HtmlStyleRule* HtmlStyleSheet::ruleFor(const std::string& element) const {
    const auto found = m_rules.find(element);
    return found == m_rules.end() ? nullptr : &found->second;
}

} // namespace platform
