/*
 * Keeps text plus an ordered list of attribute runs; lookups scan from the newest run backwards,
 * so later runs win where they overlap. Runs are never merged or split, so equality compares the
 * run lists in order, and two strings that look the same can still differ.
 */
#include "platform/ui/AttributedString.h"

namespace platform {

AttributedString::AttributedString(std::string text, std::optional<Font> font, std::optional<Color> color)
    : m_text(std::move(text)) {
    // Empty text adds no run, since location 0 is not below size 0.
    addAttributes({0, m_text.size()}, std::move(font), std::move(color));
}

void AttributedString::setFont(const Font& font, TextRange range) {
    addAttributes(range, font, std::nullopt);
}
void AttributedString::setColor(const Color& color, TextRange range) {
    addAttributes(range, std::nullopt, color);
}

void AttributedString::addAttributes(TextRange range, std::optional<Font> font, std::optional<Color> color) {
    // A run with neither attribute, or one starting at or past the end, is dropped.
    if (range.location >= m_text.size() || (!font && !color))
        return;
    // Clipping example: with 5 bytes of text, range {3, 10} becomes {3, 2}.
    range.length = std::min(range.length, m_text.size() - range.location);
    if (range.length == 0)
        return;
    m_runs.push_back({range, std::move(font), std::move(color)});
}

void AttributedString::append(const AttributedString& other) {
    const std::size_t offset = m_text.size();
    m_text += other.m_text;
    // Each run is shifted by the old length, so appending to "ab" moves a run at 0 to 2; appended
    // runs follow this string's runs and so win over them.
    for (auto run : other.m_runs) {
        run.range.location += offset;
        m_runs.push_back(std::move(run));
    }
}

std::optional<Font> AttributedString::fontAt(std::size_t index) const {
    for (auto it = m_runs.rbegin(); it != m_runs.rend(); ++it) {
        // A run without a font is skipped, so a colour-only run never hides an earlier font.
        if (it->font && index >= it->range.location && index < it->range.end())
            return it->font;
    }
    return std::nullopt;
}

std::optional<Color> AttributedString::colorAt(std::size_t index) const {
    for (auto it = m_runs.rbegin(); it != m_runs.rend(); ++it) {
        if (it->color && index >= it->range.location && index < it->range.end())
            return it->color;
    }
    return std::nullopt;
}

bool AttributedString::operator==(const AttributedString& other) const {
    if (m_text != other.m_text || m_runs.size() != other.m_runs.size())
        return false;
    for (std::size_t i = 0; i < m_runs.size(); ++i) {
        const auto& a = m_runs[i];
        const auto& b = other.m_runs[i];
        if (a.range != b.range || a.font != b.font || a.color != b.color)
            return false;
    }
    return true;
}

} // namespace platform
