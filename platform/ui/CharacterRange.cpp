/*
 * Walks UTF-8 text one character at a time with characterLengthAt, which treats any malformed or
 * truncated sequence as a single one-byte character. Counts, offset conversions and range
 * conversions are all built on that walk. Each call rescans from the start of the text, so cost
 * grows with its length.
 */
#include "platform/ui/CharacterRange.h"

#include <algorithm>

namespace platform {
namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::size_t characterLengthAt(std::string_view text, std::size_t offset) {
    if (offset >= text.size())
        return 0;
    const auto lead = static_cast<unsigned char>(text[offset]);
    std::size_t expected = 1;
    // Lead bytes F0–F4 expect 4 bytes, E0–EF expect 3 and C2–DF expect 2. ASCII, stray
    // continuation bytes, C0, C1 and F5–FF count as one.
    if (lead >= 0xF0 && lead <= 0xF4)
        expected = 4;
    else if (lead >= 0xE0)
        expected = lead <= 0xEF ? 3 : 1;
    else if (lead >= 0xC2)
        expected = 2;
    // A lead byte without all its continuation bytes stands alone.
    if (offset + expected > text.size())
        return 1;
    // "é" (C3 A9) gives 2, while C3 followed by an ASCII letter gives 1 and the letter becomes its
    // own character.
    for (std::size_t i = 1; i < expected; ++i)
        if (!isContinuation(static_cast<unsigned char>(text[offset + i])))
            return 1;
    return expected;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); offset += characterLengthAt(text, offset))
        ++count;
    return count;
}

std::size_t byteOffsetOfCharacter(std::string_view text, std::size_t index) {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < index && offset < text.size(); ++i)
        offset += characterLengthAt(text, offset);
    return offset;
}

std::size_t characterIndexOfByte(std::string_view text, std::size_t offset) {
    std::size_t index = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t next = at + characterLengthAt(text, at);
        // A byte inside a multi-byte character maps to that character's index.
        if (offset < next)
            return index;
        at = next;
        ++index;
    }
    return index;
}

TextRange byteRange(std::string_view text, CharacterRange range) {
    const std::size_t start = byteOffsetOfCharacter(text, range.location);
    // The end is found by walking from start over the rest of the text, so the prefix is not
    // walked twice. Both ends stop at the text's size.
    const std::size_t end = start + byteOffsetOfCharacter(text.substr(start), range.length);
    return {start, end - start};
}

CharacterRange characterRange(std::string_view text, TextRange range) {
    const std::size_t start = characterIndexOfByte(text, std::min(range.location, text.size()));
    // An end that falls inside a character maps to that character's start, so a partly covered
    // last character is left out.
    const std::size_t end = characterIndexOfByte(text, std::min(range.end(), text.size()));
    return {start, end - start};
}

CharacterRange clampRange(std::string_view text, CharacterRange range) {
    const std::size_t count = characterCount(text);
    const std::size_t location = std::min(range.location, count);
    // location is at most count, so count − location cannot wrap.
    return {location, std::min(range.length, count - location)};
}

std::string substringWithRange(std::string_view text, CharacterRange range) {
    const TextRange bytes = byteRange(text, range);
    return std::string(text.substr(bytes.location, bytes.length));
}

std::string replacingCharactersInRange(std::string_view text, CharacterRange range,
                                       std::string_view replacement) {
    const TextRange bytes = byteRange(text, range);
    std::string result(text.substr(0, bytes.location));
    result += replacement;
    result += text.substr(bytes.end());
    return result;
}

} // namespace platform
