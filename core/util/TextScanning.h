#pragma once
// The platform's number scanning and white-space rules on UTF-8 text, shared by the JSON readers,
// Money and the text helpers.
#include "platform/foundation/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace textscan {

// Length of the white space character at `pos` (blank, tab or another Unicode space separator;
// not a line break), or 0.
std::size_t whitespaceLengthAt(std::string_view text, std::size_t pos);
// The same for white space and line breaks (LF, VT, FF, CR, U+0085, U+2028, U+2029).
std::size_t whitespaceOrNewlineLengthAt(std::string_view text, std::size_t pos);
// The first position at or after `pos` that is not white space or a line break.
std::size_t skipWhitespaceAndNewlines(std::string_view text, std::size_t pos);
// White space (not line breaks) removed at both ends.
std::string trimWhitespace(std::string_view text);

// Leading white space skipped, an optional sign, then the longest decimal prefix (a point and an
// exponent accepted). Nothing when no digit is found. Overflow gives an infinity.
std::optional<double> scanDoublePrefix(std::string_view text);
// Leading white space skipped, an optional sign, then digits; clamped to the int64 range.
// Nothing when no digit is found.
std::optional<std::int64_t> scanIntegerPrefix(std::string_view text);

// Truncates toward zero and clamps to the int64 range; NaN gives 0.
std::int64_t clampToInt64(double value);
// Clamps to the int range after truncating toward zero; NaN gives 0.
int clampToInt(double value);

// The decimal text of a JSON number as the platform prints it: 7 -> "7", 1.5 -> "1.5",
// 7.0 -> "7", true -> "1". "" for anything that is not a number or a boolean.
std::string numberDescription(const platform::Json& number);

// One code point from UTF-8 at `pos`; an invalid sequence reads as U+FFFD of length 1.
char32_t decodeUtf8(std::string_view text, std::size_t pos, std::size_t& length);
// Appends the code point as UTF-8; surrogates and values above U+10FFFF become U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace textscan
