/*
 * Byte-level string helpers that read text as UTF-8 but fold case only in ASCII, leaving all other
 * bytes unchanged. trim() strips only spaces and tabs, while trimWhitespaceAndNewlines() uses
 * whitespaceLengthAt() to strip ASCII control white space as well as the Unicode separators
 * encoded in two or three bytes. utf8SequenceLength() is the strict UTF-8 check, and validUtf8()
 * uses it to replace each bad byte with U+FFFD.
 */
#include "platform/foundation/Text.h"

#include <algorithm>

namespace platform::text {
namespace {

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

bool isAsciiWhitespaceOrNewline(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isUnicodeSeparator(char32_t c) {
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Length of the white space character starting at `pos`, or 0 when there is none.
std::size_t whitespaceLengthAt(std::string_view text, std::size_t pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    if (isAsciiWhitespaceOrNewline(lead))
        return 1;
    // The two-byte separators (U+0085, U+00A0) all start with 0xC2; the continuation byte is
    // checked before the character is accepted.
    if (lead == 0xC2 && pos + 1 < text.size()) {
        char32_t c = ((lead & 0x1Fu) << 6) | (byte(pos + 1) & 0x3Fu);
        return (byte(pos + 1) & 0xC0) == 0x80 && isUnicodeSeparator(c) ? 2 : 0;
    }
    // The three-byte separators all lie in U+1680-U+3000, whose lead bytes are 0xE1-0xE3; the pos
    // + 2 check keeps both continuation reads inside the text.
    if ((lead == 0xE1 || lead == 0xE2 || lead == 0xE3) && pos + 2 < text.size()) {
        if ((byte(pos + 1) & 0xC0) != 0x80 || (byte(pos + 2) & 0xC0) != 0x80)
            return 0;
        char32_t c = ((lead & 0x0Fu) << 12) | ((byte(pos + 1) & 0x3Fu) << 6) | (byte(pos + 2) & 0x3Fu);
        return isUnicodeSeparator(c) ? 3 : 0;
    }
    return 0;
}

// Length of the white space character ending just before `end`, or 0.
std::size_t whitespaceLengthBefore(std::string_view text, std::size_t end) {
    // Tries lengths 1 to 3 backwards, and a match needs the character starting there to end
    // exactly at end: for "a\xC2\xA0" with end 3, length 1 fails because 0xA0 alone is not white
    // space, and length 2 matches.
    for (std::size_t length = 1; length <= 3 && length <= end; ++length) {
        if (whitespaceLengthAt(text, end - length) == length)
            return length;
    }
    return 0;
}

} // namespace

std::string trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpaceOrTab(text[begin]))
        ++begin;
    while (end > begin && isSpaceOrTab(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

std::string trimWhitespaceAndNewlines(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end) {
        std::size_t length = whitespaceLengthAt(text.substr(0, end), begin);
        if (length == 0)
            break;
        begin += length;
    }
    while (end > begin) {
        std::size_t length = whitespaceLengthBefore(text.substr(0, end), end);
        // Stops instead of cutting into a character already stripped from the front.
        if (length == 0 || end - length < begin)
            break;
        end -= length;
    }
    return std::string(text.substr(begin, end - begin));
}

int caseInsensitiveCompare(std::string_view a, std::string_view b) {
    // Compares bytes as unsigned after ASCII lowering, and a text that is a prefix of the other
    // sorts first: ("ab", "ABc") gives -1.
    std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        auto ca = static_cast<unsigned char>(lowerAscii(a[i]));
        auto cb = static_cast<unsigned char>(lowerAscii(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && caseInsensitiveCompare(a, b) == 0;
}

bool containsIgnoringCase(std::string_view haystack, std::string_view needle) {
    // An empty needle counts as not found, unlike std::search, which would match it at the start.
    if (needle.empty() || needle.size() > haystack.size())
        return false;
    auto same = [](char x, char y) { return lowerAscii(x) == lowerAscii(y); };
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(), same) !=
           haystack.end();
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty from would match at every position, so the text is returned unchanged.
    if (from.empty())
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        std::size_t found = text.find(from, pos);
        if (found == std::string_view::npos)
            break;
        result.append(text.substr(pos, found - pos));
        result.append(to);
        // Searching resumes after the replaced text, so replacements are never rescanned:
        // replaceAll("aaa", "aa", "a") gives "aa".
        pos = found + from.size();
    }
    result.append(text.substr(pos));
    return result;
}

bool hasPrefix(std::string_view text, std::string_view prefix) {
    return !prefix.empty() && text.starts_with(prefix);
}

bool hasSuffix(std::string_view text, std::string_view suffix) {
    return !suffix.empty() && text.ends_with(suffix);
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    std::size_t pos = 0;
    while (true) {
        std::size_t found = text.find(separator, pos);
        if (found == std::string_view::npos)
            break;
        pieces.emplace_back(text.substr(pos, found - pos));
        pos = found + separator.size();
    }
    // The rest after the last separator is always added, so n separators give n + 1 pieces:
    // split("a,,b", ",") gives "a", "", "b", and an empty text gives one empty piece.
    pieces.emplace_back(text.substr(pos));
    return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string result;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            result.append(separator);
        result.append(pieces[i]);
    }
    return result;
}

std::string toLower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), lowerAscii);
    return result;
}

std::string toUpper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), upperAscii);
    return result;
}

bool isAllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::size_t utf8SequenceLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size())
        return 0;
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80)
        return 1;
    std::size_t length;
    // The allowed range of the second byte rules out overlong forms, surrogates and values past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        // Continuation bytes, the overlong two-byte leads 0xC0-0xC1 and 0xF5-0xFF never start a
        // sequence.
        return 0;
    }
    // This is checked before any continuation byte is read, so a sequence cut off by the end of
    // the text gives 0 instead of reading past it.
    if (text.size() - pos < length)
        return 0;
    if (byte(pos + 1) < low || byte(pos + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(pos + i) & 0xC0) != 0x80)
            return 0;
    return length;
}

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = utf8SequenceLength(text, pos);
        if (length == 0) {
            out += "\xEF\xBF\xBD"; // U+FFFD
            // Only the lead byte is replaced and skipped, and the following bytes are checked
            // anew, so "\xE2\x82" becomes two U+FFFD.
            ++pos;
        } else {
            out.append(text.substr(pos, length));
            pos += length;
        }
    }
    return out;
}

} // namespace platform::text
