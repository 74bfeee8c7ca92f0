/*
 * Both escapers run the same byte loop, escape(), and differ only in the predicate that picks the
 * bytes to escape; percentDecode() reverses either one. Reserving the input size is only a start,
 * since each escaped byte adds two characters.
 */
#include "platform/foundation/PercentEscaping.h"

#include <string>

namespace platform::text {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool isIllegalInUrl(unsigned char c) {
    if (c <= 0x20 || c >= 0x7F)
        return true;
    // Space and 0x7F are already caught above, so this list holds only the printable characters
    // that must also be escaped.
    return std::string_view("\"%<>\\^`{|}").find(static_cast<char>(c)) != std::string_view::npos;
}

template <class NeedsEscape> std::string escape(std::string_view text, NeedsEscape needsEscape) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (needsEscape(c)) {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::string percentEscapeLegacy(std::string_view text) {
    return escape(text, isIllegalInUrl);
}

std::string percentEscapeStrict(std::string_view text) {
    return escape(text, [](unsigned char c) { return !isUnreserved(c); });
}

std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // Two hex digits must follow the '%': for "%4", i + 2 = 2 is not below the size 2, so
        // decoding fails instead of reading past the end.
        if (i + 2 >= text.size())
            return std::nullopt;
        int high = hexValue(text[i + 1]);
        int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return out;
}

} // namespace platform::text
