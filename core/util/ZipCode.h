#pragma once
// The ZIP code fields of the store screens (the store locator, the pick-up list, the home-store
// chooser). They share one edit rule: an edit stands when it leaves at most five characters, or when
// what it puts in holds a line feed (a pasted line is taken whole). What a search takes differs by
// screen: the locator and the chooser search only a text of exactly five characters (each with its
// own alert otherwise), the pick-up list whatever the field holds. Any character may reach a request:
// the value is percent-escaped there as one query value. Lengths and ranges count characters
// (Unicode scalar values; a byte that is not UTF-8 counts as one).
#include <cstddef>
#include <string_view>

namespace ZipCode {

inline constexpr std::size_t kLength = 5;

// The number of characters of the text.
std::size_t characterCount(std::string_view text);
// Exactly five characters: what the store locator and the home-store chooser search with.
bool hasFiveCharacters(std::string_view text);
// Whether an edit of a ZIP field may stand: `length` characters at `location` replaced by
// `replacement`. False for a range that starts past the text's end.
bool editAllowed(std::string_view current, std::size_t location, std::size_t length,
                 std::string_view replacement);

} // namespace ZipCode
