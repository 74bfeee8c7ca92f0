#pragma once
// Positions and ranges in editable text, and the unit they count.
//
// Text is kept as UTF-8, but everything an editing API gives or takes (a text field's or text view's
// selection, the range its delegate is asked to change, a length to compare with a limit) counts
// characters: Unicode scalar values. "é" is one character whatever its two bytes, and so is "😀"
// (four bytes, two UTF-16 units on the phone). Inputs handled by the screens (digits, letters, ZIP
// codes, PINs, e-mail addresses) count the same in both. Invalid UTF-8 bytes count one character each,
// so every byte belongs to exactly one character.
//
// Ranges of styled text (AttributedString, TextLayout) stay in bytes; convert at the edge with
// byteRange() and characterRange().
#include "platform/ui/AttributedString.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

struct CharacterRange {
    std::size_t location = 0;
    std::size_t length = 0;
    constexpr std::size_t end() const { return location + length; }
    constexpr bool contains(std::size_t index) const { return index >= location && index < end(); }
    constexpr bool operator==(const CharacterRange&) const = default;
};

// The number of characters of the text.
std::size_t characterCount(std::string_view text);
// The byte where character `index` starts (the text's size at or past its end).
std::size_t byteOffsetOfCharacter(std::string_view text, std::size_t index);
// The character that holds byte `offset` (the character count at or past the end).
std::size_t characterIndexOfByte(std::string_view text, std::size_t offset);
// The byte length of the character that starts at `offset` (0 at the end).
std::size_t characterLengthAt(std::string_view text, std::size_t offset);

// Range conversions; ranges reaching past the text are cut to it.
TextRange byteRange(std::string_view text, CharacterRange range);
CharacterRange characterRange(std::string_view text, TextRange range);
// The range cut to the text.
CharacterRange clampRange(std::string_view text, CharacterRange range);

// The characters in `range`.
std::string substringWithRange(std::string_view text, CharacterRange range);
// The text with the characters in `range` replaced, as a delegate works out the text an edit would leave.
std::string replacingCharactersInRange(std::string_view text, CharacterRange range,
                                       std::string_view replacement);

} // namespace platform
