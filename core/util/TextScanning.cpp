/*
 * Reads numbers and white space in UTF-8 text by byte offset: a small decoder feeds the
 * white-space tests, the skip and trim helpers loop over those tests, and both number scanners
 * skip leading white space with them before reading a sign and digits. A byte that is not valid
 * UTF-8 reads as U+FFFD of length 1, which is never white space, so every loop still advances. The
 * clamps and numberDescription turn doubles and JSON numbers into bounded integers and text.
 */
#include "core/util/TextScanning.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

namespace textscan {
namespace {

// The Unicode space separators (category Zs); tab is tested separately by the callers.
bool isSpaceSeparator(char32_t c) {
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool isLineBreak(char32_t c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// The lead byte picks one to three continuation bytes, each shifting in six bits: C3 A9 gives 0x03
// << 6 | 0x29 = U+00E9, length 2. Stray continuation bytes, leads from F8 up, a cut-off sequence,
// overlong forms (C0 80 gives 0, under the minimum 0x80), surrogates and values above U+10FFFF
// give U+FFFD, length 1. pos must be inside the text.
char32_t decodeUtf8(std::string_view text, std::size_t pos, std::size_t& length) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    length = 1;
    if (lead < 0x80)
        return lead;
    std::size_t count = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        count = 1, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        count = 2, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        count = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0xFFFD;
    }
    // The last continuation byte is at pos + count and must exist.
    if (pos + count >= text.size())
        return 0xFFFD;
    for (std::size_t i = 1; i <= count; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80)
            return 0xFFFD;
        value = (value << 6) | (byte(pos + i) & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0xFFFD;
    length = count + 1;
    return value;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::size_t whitespaceLengthAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size())
        return 0;
    // Blank and tab skip decoding; U+FFFD from an invalid byte is not a separator anyway.
    if (text[pos] == '\t' || text[pos] == ' ')
        return 1;
    std::size_t length = 0;
    char32_t c = decodeUtf8(text, pos, length);
    return (c != 0xFFFD && isSpaceSeparator(c)) ? length : 0;
}

std::size_t whitespaceOrNewlineLengthAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size())
        return 0;
    std::size_t length = 0;
    char32_t c = decodeUtf8(text, pos, length);
    if (c == 0xFFFD)
        return 0;
    return (c == '\t' || isSpaceSeparator(c) || isLineBreak(c)) ? length : 0;
}

std::size_t skipWhitespaceAndNewlines(std::string_view text, std::size_t pos) {
    while (std::size_t length = whitespaceOrNewlineLengthAt(text, pos))
        pos += length;
    return pos;
}

// Line breaks stay at both ends: " a\n " gives "a\n". Every other non-white byte or character,
// invalid ones included, moves the end past itself.
std::string trimWhitespace(std::string_view text) {
    std::size_t begin = 0;
    while (std::size_t length = whitespaceLengthAt(text, begin))
        begin += length;
    // Walk forward, remembering where the last non-white character ends.
    std::size_t end = begin;
    std::size_t pos = begin;
    while (pos < text.size()) {
        if (std::size_t length = whitespaceLengthAt(text, pos)) {
            pos += length;
            continue;
        }
        std::size_t length = 0;
        decodeUtf8(text, pos, length);
        pos += length;
        end = pos;
    }
    return std::string(text.substr(begin, end - begin));
}

// The prefix is measured first, so from_chars sees neither white space, sign nor trailing text: "
// -1.5e3kg" gives -1500. A point with no digit, as in "-.", gives nothing.
std::optional<double> scanDoublePrefix(std::string_view text) {
    std::size_t pos = skipWhitespaceAndNewlines(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    std::size_t numberStart = pos;
    std::size_t digits = 0;
    while (pos < text.size() && isDigit(text[pos]))
        ++pos, ++digits;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && isDigit(text[pos]))
            ++pos, ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    // An e counts only with digits after it, signed or not: "2e+" reads as 2.
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exponent = pos + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        if (exponent < text.size() && isDigit(text[exponent])) {
            while (exponent < text.size() && isDigit(text[exponent]))
                ++exponent;
            pos = exponent;
        }
    }
    double value = 0;
    auto [end, error] =
        std::from_chars(text.data() + numberStart, text.data() + pos, value, std::chars_format::general);
    (void)end;
    // from_chars leaves value untouched on overflow, so it is set here: "1e-400" gives 0, "1e400"
    // infinity; other failures give 0.
    if (error == std::errc::result_out_of_range) {
        // Either far too large or far too small: tell them apart by the exponent's sign.
        auto ePos = text.substr(numberStart, pos - numberStart).find_first_of("eE");
        bool tiny = ePos != std::string_view::npos && numberStart + ePos + 1 < pos &&
                    text[numberStart + ePos + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc()) {
        value = 0;
    }
    return negative ? -value : value;
}

// Digits only: no point or exponent, so "12.9" gives 12; digits after an overflow are still
// consumed.
std::optional<std::int64_t> scanIntegerPrefix(std::string_view text) {
    std::size_t pos = skipWhitespaceAndNewlines(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos >= text.size() || !isDigit(text[pos]))
        return std::nullopt;
    // Accumulate as a negative number so that INT64_MIN fits.
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    bool overflow = false;
    for (; pos < text.size() && isDigit(text[pos]); ++pos) {
        int digit = text[pos] - '0';
        if (overflow)
            continue;
        // Keeps value * 10 - digit >= lowest. Division rounds toward zero, the ceiling for these
        // negative bounds: at value -922337203685477580 digit 8 lands exactly on INT64_MIN, while
        // digit 9 raises the bound by one and overflows.
        if (value < (lowest + digit) / 10) {
            overflow = true;
            continue;
        }
        value = value * 10 - digit;
    }
    if (overflow)
        return negative ? lowest : std::numeric_limits<std::int64_t>::max();
    // Only a magnitude of exactly 2^63 ("9223372036854775808") reaches lowest without a minus; it
    // clamps to max.
    if (!negative)
        return value == lowest ? std::numeric_limits<std::int64_t>::max() : -value;
    return value;
}

std::int64_t clampToInt64(double value) {
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (value >= 9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

int clampToInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Unsigned is tested before signed because the JSON library reports unsigned values as integers
// too, and values above INT64_MAX must print whole.
std::string numberDescription(const platform::Json& number) {
    if (number.is_boolean())
        return number.get<bool>() ? "1" : "0";
    if (number.is_number_unsigned())
        return std::to_string(number.get<std::uint64_t>());
    if (number.is_number_integer())
        return std::to_string(number.get<std::int64_t>());
    if (!number.is_number_float())
        return {};
    double value = number.get<double>();
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    // Whole values under 1e15 in magnitude print without a point (7.0 gives "7", -0.0 gives "0");
    // others take to_chars' shortest round-trip form, 1.5 giving "1.5".
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<std::int64_t>(value));
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        return {};
    return std::string(buffer, end);
}

} // namespace textscan
