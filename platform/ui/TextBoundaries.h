#pragma once
// Where the caret may stop and where words begin and end in a text, in characters (see
// CharacterRange.h), by the Unicode rules pango applies: the caret steps over a letter and its
// combining accents together, and a word is a run of letters or digits, so "ZIP-code" holds two.
#include "platform/ui/CharacterRange.h"

#include <string_view>
#include <vector>

namespace platform {

class TextBoundaries {
public:
    explicit TextBoundaries(std::string_view text);

    std::size_t length() const { return m_length; }
    // The caret stop before / after `index` (0 and the length are always stops).
    std::size_t previousCaretStop(std::size_t index) const;
    std::size_t nextCaretStop(std::size_t index) const;
    // The start of the word at or before `index`, and the end of the word at or after it (skipping
    // the spaces and punctuation between), as Ctrl with an arrow moves.
    std::size_t previousWordStart(std::size_t index) const;
    std::size_t nextWordEnd(std::size_t index) const;
    // The word under `index` (a double click); between words, the run of other characters there.
    CharacterRange wordRangeAt(std::size_t index) const;

private:
    struct Stop {
        bool caret = false;
        bool wordStart = false;
        bool wordEnd = false;
        bool inWord = false; // the character that follows this position is part of a word
    };
    std::vector<Stop> m_stops; // one per position, 0 ... length
    std::size_t m_length = 0;
};

} // namespace platform
