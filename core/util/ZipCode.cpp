/*
 * Counts characters by stepping over UTF-8 sequences, at least one byte per step, and checks an
 * edit's resulting length against the five-character limit.
 */
#include "core/util/ZipCode.h"

#include "platform/foundation/Text.h"

#include <algorithm>

namespace ZipCode {

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count)
        pos += std::max<std::size_t>(1, platform::text::utf8SequenceLength(text, pos));
    return count;
}

bool hasFiveCharacters(std::string_view text) {
    return characterCount(text) == kLength;
}

bool editAllowed(std::string_view current, std::size_t location, std::size_t length,
                 std::string_view replacement) {
    const std::size_t count = characterCount(current);
    if (location > count)
        return false;
    if (replacement.find('\n') != std::string_view::npos)
        return true;
    // A range running past the end is cut: "1234" with "5" put at 4 gives 5 characters and stands.
    length = std::min(length, count - location);
    return count - length + characterCount(replacement) <= kLength;
}

} // namespace ZipCode
