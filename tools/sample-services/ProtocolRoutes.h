#pragma once
// Maps an incoming request (verb and path) to the request name of the protocol definition, so the
// sample services follow whatever paths the application's definition names. A path is the base
// URI's path, the "production" version prefix and the request's "uri", joined as text; "{{key}}"
// templates match one path segment (or part of one).
#include "platform/foundation/Json.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace samples {

struct RouteMatch {
    std::string requestName;
    std::string authentication; // "basic", "vantorra", "userdefined" or anything else (none)
    std::map<std::string, std::string> pathValues; // template key -> percent-decoded segment text
};

class ProtocolRoutes {
public:
    // The routes of every request entry of `protocol`, with the base URIs of `environment`.
    static ProtocolRoutes fromDefinition(const platform::Json& protocol,
                                         const std::string& environment = "production");

    // The most specific route (fewest templates, then most literal text) for the verb and the raw
    // path (percent-escapes still in place, no query).
    std::optional<RouteMatch> match(std::string_view verb, std::string_view rawPath) const;

    std::size_t size() const { return m_routes.size(); }

    struct Piece {
        bool isKey = false;
        std::string text; // literal text, or the template key
    };
    struct Route {
        std::string requestName;
        std::string verb;
        std::string authentication;
        std::string pathTemplate;
        std::vector<Piece> pieces;
        std::size_t keyCount = 0;
        std::size_t literalLength = 0;
    };
    const std::vector<Route>& routes() const { return m_routes; }
    const Route* find(const std::string& requestName) const;

private:
    std::vector<Route> m_routes;
};

std::string percentDecode(std::string_view text);

} // namespace samples
