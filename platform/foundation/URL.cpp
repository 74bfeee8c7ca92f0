/*
 * Splits URL text into scheme, authority, query, fragment and path by peeling each part off a
 * string_view in turn, and decodes path pieces on request. parse() goes left to right: the scheme
 * first, then the fragment and query cut from the end of what is left, then a "//" authority,
 * leaving the path. Nothing is decoded while parsing. pathComponents() decodes each piece through
 * removingPercentEncoding(), which only accepts a result that passes isValidUtf8().
 */
#include "platform/foundation/URL.h"

#include "platform/foundation/PercentEscaping.h"

namespace platform {
namespace {

bool isAsciiLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSchemeCharacter(unsigned char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Reads each lead byte's length class and folds the continuation bits into value. Bytes 0x80-0xC1
// and 0xF5-0xFF cannot start a sequence, which rules out stray continuation bytes and two-byte
// overlong forms up front. For example, E2 82 AC: the lead gives 2, then (2<<6|2)<<6|0x2C = 0x20AC
// with length 3, which is accepted.
bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is rejected.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        if ((length == 3 && value < 0x800) || (length == 4 && (value < 0x10000 || value > 0x10FFFF)) ||
            (value >= 0xD800 && value <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

} // namespace

std::optional<URL> URL::parse(std::string_view text) {
    // Any byte at or below space, or DEL, rejects the whole text, so spaces, tabs and line breaks
    // never reach the parts below.
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7F)
            return std::nullopt;

    URL url;
    url.m_text = std::string(text);
    std::string_view rest = text;

    // A colon before any "/", "?" or "#" ends the scheme, which must then be a valid one.
    const auto colon = rest.find(':');
    // find_first_of gives npos when none of "/?#" appears, so "mailto:x" still has a scheme. In
    // "a/b:c" the colon comes after a slash, so the text is read as a path, not a scheme.
    if (colon != std::string_view::npos && colon < rest.find_first_of("/?#")) {
        const auto scheme = rest.substr(0, colon);
        if (scheme.empty() || !isAsciiLetter(static_cast<unsigned char>(scheme.front())))
            return std::nullopt;
        for (unsigned char c : scheme)
            if (!isSchemeCharacter(c))
                return std::nullopt;
        url.m_scheme = std::string(scheme);
        rest.remove_prefix(colon + 1);
    }

    // The fragment is cut first, so a "?" after "#" belongs to it: "a:b#c?d" has the fragment
    // "c?d" and no query.
    if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
        url.m_fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (const auto question = rest.find('?'); question != std::string_view::npos) {
        url.m_query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }

    // Only text that starts with "//" after the scheme has an authority; "a:/p" and "a:p" keep
    // everything as the path and leave the host nullopt.
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const auto slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        // The path keeps its leading "/". Without a slash, the path is empty.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        // rfind takes the last "@", so userinfo that itself holds "@" is dropped whole and never
        // read as the host.
        if (const auto at = authority.rfind('@'); at != std::string_view::npos)
            authority.remove_prefix(at + 1);
        std::string_view host = authority;
        std::string_view afterHost;
        if (authority.starts_with('[')) {
            // An IPv6 literal: the host is what the brackets hold.
            const auto close = authority.find(']');
            if (close == std::string_view::npos)
                return std::nullopt;
            // For "[::1]:80", close is 4, the host is "::1" and afterHost is ":80".
            host = authority.substr(1, close - 1);
            afterHost = authority.substr(close + 1);
        } else if (const auto portColon = authority.find(':'); portColon != std::string_view::npos) {
            host = authority.substr(0, portColon);
            afterHost = authority.substr(portColon);
        }
        // Anything after the host other than a ":" port, such as "[::1]x", makes the text
        // unparseable. The port is not checked for digits and may be empty.
        if (afterHost.starts_with(':'))
            url.m_port = std::string(afterHost.substr(1));
        else if (!afterHost.empty())
            return std::nullopt;
        url.m_host = std::string(host);
    }
    url.m_path = std::string(rest);
    return url;
}

std::vector<std::string> URL::pathComponents() const {
    std::vector<std::string> components;
    std::string_view path = m_path;
    // A leading slash gets its own "/" component. Empty pieces from "//" or a trailing slash are
    // skipped below.
    if (path.starts_with('/'))
        components.emplace_back("/");
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto piece = path.substr(0, slash);
        if (!piece.empty())
            components.push_back(removingPercentEncoding(piece).value_or(std::string(piece)));
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return components;
}

std::optional<std::string> URL::removingPercentEncoding(std::string_view text) {
    auto decoded = text::percentDecode(text);
    // Both a malformed escape, as percentDecode reports it, and decoded bytes that are not UTF-8
    // give nullopt.
    if (!decoded || !isValidUtf8(*decoded))
        return std::nullopt;
    return decoded;
}

} // namespace platform
