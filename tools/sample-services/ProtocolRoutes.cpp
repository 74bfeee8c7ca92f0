/*
 * Builds a route table from the protocol definition JSON and matches incoming requests against it.
 * fromDefinition reads the chosen environment's base URI. For each named request it joins that
 * base URI's path, the production version prefix and the request's uri, cuts off any query, and
 * splits the result into literal and key pieces, counting them for ranking. match tries every
 * route with the same upper-cased verb through the backtracking piece matcher and keeps the route
 * with the fewest keys, then the most literal text. percentDecode turns the captured segment text
 * into path values.
 */
#include "tools/sample-services/ProtocolRoutes.h"

#include "tools/sample-services/BaseUri.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace samples {
namespace {

// Returns an empty string when the value is not an object, the key is missing or its value is not
// a string, so absent fields read as empty text throughout fromDefinition.
std::string textAt(const platform::Json& object, const char* key) {
    if (!object.is_object())
        return {};
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Each char is cast to unsigned char before std::toupper, because a negative value other than EOF
// is undefined for it; characters without an upper-case form pass through unchanged.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Splits a path into alternating literal and key pieces; for example "/a/{{id}}/b" yields literal
// "/a/", key "id" and literal "/b". A "{{" with no later "}}" is kept as literal text together
// with the rest of the path, and an empty path gives no pieces.
std::vector<ProtocolRoutes::Piece> splitTemplate(std::string_view path) {
    std::vector<ProtocolRoutes::Piece> pieces;
    std::size_t position = 0;
    while (position < path.size()) {
        const auto open = path.find("{{", position);
        const auto close = open == std::string_view::npos ? open : path.find("}}", open + 2);
        if (open == std::string_view::npos || close == std::string_view::npos) {
            pieces.push_back({false, std::string(path.substr(position))});
            break;
        }
        // No empty literal is pushed when a key starts the path or follows another key directly.
        if (open > position)
            pieces.push_back({false, std::string(path.substr(position, open - position))});
        pieces.push_back({true, std::string(path.substr(open + 2, close - open - 2))});
        position = close + 2;
    }
    return pieces;
}

// Backtracking match; a template value is at least one character and never holds a '/'.
bool matchPieces(const std::vector<ProtocolRoutes::Piece>& pieces, std::size_t index, std::string_view path,
                 std::map<std::string, std::string>& values) {
    // Success needs every piece used and the whole path consumed; an empty piece list therefore
    // matches only an empty path.
    if (index == pieces.size())
        return path.empty();
    const auto& piece = pieces[index];
    if (!piece.isKey) {
        if (!path.starts_with(piece.text))
            return false;
        return matchPieces(pieces, index + 1, path.substr(piece.text.size()), values);
    }
    // The key may take from one character up to the next '/' or the end; find's npos is cut down
    // to the path size by min.
    const auto segmentEnd = std::min(path.find('/'), path.size());
    // Tries the shortest value first. For a key followed by ".json" and the path "12.json", length
    // 1 leaves "2.json" and fails, and length 2 yields "12". Values are written only after the
    // rest has matched, so failed tries leave no entries behind.
    for (std::size_t length = 1; length <= segmentEnd; ++length) {
        if (matchPieces(pieces, index + 1, path.substr(length), values)) {
            values[piece.text] = percentDecode(path.substr(0, length));
            return true;
        }
    }
    return false;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// Turns each "%" followed by two hex digits into that byte. A "%" with fewer than two characters
// after it, or followed by a non-hex digit, is kept as it stands: "a%2Fb" becomes "a/b", while
// "100%" stays "100%".
std::string percentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        decoded.push_back(text[i]);
    }
    return decoded;
}

ProtocolRoutes ProtocolRoutes::fromDefinition(const platform::Json& protocol,
                                              const std::string& environment) {
    ProtocolRoutes routes;
    if (!protocol.is_object())
        return routes;
    std::string environmentBase;
    // A missing environments object or a missing environment leaves environmentBase empty, so only
    // requests with their own baseUri get a base path.
    if (auto envs = protocol.find("environments"); envs != protocol.end() && envs->is_object())
        if (auto env = envs->find(environment); env != envs->end())
            environmentBase = textAt(*env, "baseUri");
    auto requests = protocol.find("requests");
    if (requests == protocol.end() || !requests->is_array())
        return routes;
    for (const auto& entry : *requests) {
        Route route;
        route.requestName = textAt(entry, "requestName");
        // Entries without a requestName get no route.
        if (route.requestName.empty())
            continue;
        // Upper-cased here and again in match, so verbs compare regardless of letter case.
        route.verb = upper(textAt(entry, "httpVerb"));
        route.authentication = textAt(entry, "authentication");
        // A request's own baseUri replaces the environment's.
        std::string base = textAt(entry, "baseUri");
        if (base.empty())
            base = environmentBase;
        std::string prefix;
        if (auto versions = entry.find("serviceVersionMapping"); versions != entry.end())
            prefix = textAt(*versions, "production");
        // The three parts are joined as plain text, so any slash between them has to come from the
        // definition itself.
        std::string path = BaseUri::parse(base).path + prefix + textAt(entry, "uri");
        path = path.substr(0, path.find('?')); // fixed query parameters are not part of the route
        route.pathTemplate = path;
        route.pieces = splitTemplate(path);
        // keyCount and literalLength are the figures match ranks routes by.
        for (const auto& piece : route.pieces) {
            if (piece.isKey)
                ++route.keyCount;
            else
                route.literalLength += piece.text.size();
        }
        routes.m_routes.push_back(std::move(route));
    }
    return routes;
}

std::optional<RouteMatch> ProtocolRoutes::match(std::string_view verb, std::string_view rawPath) const {
    const std::string wantedVerb = upper(std::string(verb));
    const Route* best = nullptr;
    std::map<std::string, std::string> bestValues;
    for (const auto& route : m_routes) {
        if (route.verb != wantedVerb)
            continue;
        std::map<std::string, std::string> values;
        if (!matchPieces(route.pieces, 0, rawPath, values))
            continue;
        // A route replaces the current best only when it is strictly better, so on a full tie the
        // earlier route in definition order wins. Example: for "/products/search", the route
        // "/products/search" (0 keys) beats "/products/{{id}}" (1 key).
        const bool better = !best || route.keyCount < best->keyCount ||
                            (route.keyCount == best->keyCount && route.literalLength > best->literalLength);
        if (better) {
            best = &route;
            bestValues = std::move(values);
        }
    }
    if (!best)
        return std::nullopt;
    return RouteMatch{best->requestName, best->authentication, std::move(bestValues)};
}

// Linear scan that returns the first route with that name, or null; the pointer stays valid only
// while m_routes is unchanged.
const ProtocolRoutes::Route* ProtocolRoutes::find(const std::string& requestName) const {
    for (const auto& route : m_routes)
        if (route.requestName == requestName)
            return &route;
    return nullptr;
}

} // namespace samples
