#pragma once
// Small string helpers on UTF-8 text.
// Case folding is ASCII only: "É" and "é" are different letters here. Every name, key and search
// term the program compares this way is ASCII, and full Unicode folding would need ICU in this header.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

// Removes spaces and tabs at both ends.
std::string trim(std::string_view text);

// Removes white space and line breaks at both ends, as the phone platform's
// "white space and newline" set: ASCII space, \t \n \v \f \r, and the Unicode separators
// U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
std::string trimWhitespaceAndNewlines(std::string_view text);

// <0, 0 or >0, comparing bytes after ASCII lower-casing.
int caseInsensitiveCompare(std::string_view a, std::string_view b);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
// An empty needle is never found, as on the phone platform.
bool containsIgnoringCase(std::string_view haystack, std::string_view needle);

// Replaces every occurrence, left to right, without rescanning replaced text. An empty `from`
// leaves the text unchanged.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

// As on the phone platform, an empty prefix or suffix never matches.
bool hasPrefix(std::string_view text, std::string_view prefix);
bool hasSuffix(std::string_view text, std::string_view suffix);

// Pieces between separators, empty ones included: split("a,,b", ",") is {"a", "", "b"} and
// split("", ",") is {""}. An empty separator gives the whole text as one piece.
std::vector<std::string> split(std::string_view text, std::string_view separator);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);

std::string toLower(std::string_view text); // ASCII letters only
std::string toUpper(std::string_view text); // ASCII letters only

// True when the text is not empty and holds only the ASCII digits 0-9.
bool isAllDigits(std::string_view text);

// The length of the UTF-8 sequence starting at `text[pos]`: 1 to 4, or 0 when the bytes there are
// not a valid sequence (a stray continuation byte, a cut or overlong sequence, a surrogate, a code
// point past U+10FFFF).
std::size_t utf8SequenceLength(std::string_view text, std::size_t pos);
// The text with every byte that does not begin a valid UTF-8 sequence replaced by U+FFFD.
std::string validUtf8(std::string_view text);

} // namespace platform::text
