#pragma once
// A URL split into its parts, as the phone platform reads one:
//   scheme ":" [ "//" [userinfo "@"] host [":" port] ] path [ "?" query ] [ "#" fragment ]
// The parts are kept as written (still percent-escaped); pathComponents() decodes its pieces. A
// part that is absent is nullopt, one that is present but empty is "" ("a://h?" has the query "").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class URL {
public:
    // nullopt for text no URL can hold: white space, control characters, or a scheme that does not
    // start with a letter and go on with letters, digits, "+", "-" and ".". Text without any scheme
    // is read as a relative reference (no scheme, no host).
    static std::optional<URL> parse(std::string_view text);

    const std::string& absoluteString() const { return m_text; }
    const std::optional<std::string>& scheme() const { return m_scheme; }
    const std::optional<std::string>& host() const { return m_host; }
    const std::optional<std::string>& port() const { return m_port; }
    // "" when the URL has no path.
    const std::string& path() const { return m_path; }
    const std::optional<std::string>& query() const { return m_query; }
    const std::optional<std::string>& fragment() const { return m_fragment; }

    // The path's pieces, decoded: "/" first for a path that starts with one, then every piece
    // between slashes that is not empty ("/a//b/" -> {"/", "a", "b"}; "" -> {}). A piece that does
    // not decode to UTF-8 text stays as written.
    std::vector<std::string> pathComponents() const;

    // Every "%XX" turned back into its byte; nullopt when an escape is malformed or the result is
    // not valid UTF-8. "+" stays "+".
    static std::optional<std::string> removingPercentEncoding(std::string_view text);

private:
    std::string m_text;
    std::optional<std::string> m_scheme;
    std::optional<std::string> m_host;
    std::optional<std::string> m_port;
    std::string m_path;
    std::optional<std::string> m_query;
    std::optional<std::string> m_fragment;
};

} // namespace platform
