/*
 * Builds one table of boundary flags per character position from pango's log attributes, once, at
 * construction. Bytes pango would reject are first replaced with one replacement character each,
 * so that counts and positions stay in characters. Each query then scans that table forward or
 * backward from an index and clamps at the ends.
 */
#include "platform/ui/TextBoundaries.h"

#include <pango/pango.h>

#include <algorithm>
#include <string>

namespace platform {

TextBoundaries::TextBoundaries(std::string_view text) {
    // pango reads valid UTF-8 only: invalid bytes become U+FFFD, one character each, as counted here.
    std::string valid;
    valid.reserve(text.size());
    // A one-byte unit with its high bit set is not valid on its own and is replaced; anything else
    // is copied as it stands.
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t length = characterLengthAt(text, offset);
        const auto lead = static_cast<unsigned char>(text[offset]);
        if (length == 1 && lead >= 0x80)
            valid += "\xEF\xBF\xBD";
        else
            valid.append(text.substr(offset, length));
        offset += length;
    }
    m_length = characterCount(valid);
    // pango fills one attribute per position, including the position after the last character,
    // hence length + 1.
    std::vector<PangoLogAttr> attrs(m_length + 1);
    pango_get_log_attrs(valid.c_str(), static_cast<int>(valid.size()), -1, pango_language_get_default(),
                        attrs.data(), static_cast<int>(attrs.size()));
    m_stops.resize(m_length + 1);
    bool inWord = false;
    for (std::size_t i = 0; i <= m_length; ++i) {
        Stop& stop = m_stops[i];
        // The first and last positions are forced to be caret stops whatever pango reports.
        stop.caret = attrs[i].is_cursor_position || i == 0 || i == m_length;
        stop.wordStart = attrs[i].is_word_start;
        stop.wordEnd = attrs[i].is_word_end;
        if (stop.wordStart)
            inWord = true;
        else if (stop.wordEnd)
            inWord = false;
        // The final position has no character after it, so it is never inside a word.
        stop.inWord = inWord && i < m_length;
    }
}

// An index past the end is clamped first. The result is strictly before `index`, or 0 when there
// is none.
std::size_t TextBoundaries::previousCaretStop(std::size_t index) const {
    index = std::min(index, m_length);
    while (index > 0) {
        --index;
        if (m_stops[index].caret)
            return index;
    }
    return 0;
}

// An index at or past the length returns the length straight away.
std::size_t TextBoundaries::nextCaretStop(std::size_t index) const {
    while (index < m_length) {
        ++index;
        if (m_stops[index].caret)
            return index;
    }
    return m_length;
}

std::size_t TextBoundaries::previousWordStart(std::size_t index) const {
    index = std::min(index, m_length);
    while (index > 0) {
        --index;
        if (m_stops[index].wordStart)
            return index;
    }
    return 0;
}

std::size_t TextBoundaries::nextWordEnd(std::size_t index) const {
    while (index < m_length) {
        ++index;
        if (m_stops[index].wordEnd)
            return index;
    }
    return m_length;
}

// Empty text gives an empty range. Otherwise the index is clamped to the last character, and the
// range spreads over neighbours with the same inWord value, stopping at a word start so that two
// touching words aren't joined. For "ab cd", index 3 gives {3, 2} and index 2 gives the space {2,
// 1}.
CharacterRange TextBoundaries::wordRangeAt(std::size_t index) const {
    if (m_length == 0)
        return {};
    index = std::min(index, m_length - 1);
    const bool word = m_stops[index].inWord;
    std::size_t start = index;
    while (start > 0 && m_stops[start - 1].inWord == word && !(word && m_stops[start].wordStart))
        --start;
    std::size_t end = index + 1;
    while (end < m_length && m_stops[end].inWord == word && !(word && m_stops[end].wordStart))
        ++end;
    return {start, end - start};
}

} // namespace platform
