/*
 * Keeps one process-wide table that sends a host name and port to a loopback address and port.
 * configure() reads it from a bundle JSON resource, parse() checks each entry, and set() swaps the
 * whole table in under g_mutex. current() hands out a copy, so connectToEntries() and
 * reachableURL() work on a snapshot without holding the lock. Lookups compare lower-cased host
 * names and numeric ports.
 */
#include "platform/net/HostRoutes.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/URL.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <charconv>
#include <mutex>

namespace platform {
namespace {

std::mutex g_mutex;
std::vector<HostRoute> g_routes; // guarded by g_mutex

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Only the whole text as a decimal number from 1 to 65535 is accepted: "", "80x", "0" and "70000"
// all give nullopt.
std::optional<int> portNumber(std::string_view text) {
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

// Only letters, digits, dots and hyphens are allowed, not led by a dot or hyphen, at most 253
// characters; labels are not checked one by one.
bool isPlainHostName(std::string_view name) {
    if (name.empty() || name.size() > 253 || name.front() == '.' || name.front() == '-')
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; });
}

// IPv4 counts as loopback when its first octet is 127; IPv6 counts only in the exact text "::1".
bool isLoopback(const std::string& address) {
    in_addr v4{};
    if (::inet_pton(AF_INET, address.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    return address == "::1";
}

int defaultPort(const std::string& scheme) {
    return scheme == "http" ? 80 : scheme == "https" ? 443 : 0;
}

} // namespace

std::optional<HostRoute> HostRoutes::parse(std::string_view from, std::string_view to) {
    const auto fromColon = from.rfind(':');
    if (fromColon == std::string_view::npos)
        return std::nullopt;
    const auto host = from.substr(0, fromColon);
    const auto port = portNumber(from.substr(fromColon + 1));
    const auto toColon = to.rfind(':');
    if (!isPlainHostName(host) || !port || toColon == std::string_view::npos)
        return std::nullopt;
    std::string_view address = to.substr(0, toColon);
    if (address.size() > 2 && address.front() == '[' && address.back() == ']')
        address = address.substr(1, address.size() - 2);
    const auto addressPort = portNumber(to.substr(toColon + 1));
    if (!addressPort || !isLoopback(std::string(address)))
        return std::nullopt;
    return HostRoute{lowered(host), *port, std::string(address), *addressPort};
}

void HostRoutes::configure(const Bundle& bundle) {
    std::vector<HostRoute> routes;
    // The check gives a reason text when the resource lacks a "routes" array, and empty text
    // otherwise.
    const auto table = bundle.jsonResource(kResourceName, [](const Json& value) -> std::string {
        if (!value.is_object() || !value.contains("routes") || !value.at("routes").is_array())
            return "it holds no \"routes\" list";
        return {};
    });
    // Without a usable resource the loop is skipped and the table is replaced with an empty one,
    // dropping any routes set earlier.
    if (table) {
        for (const Json& entry : table->at("routes")) {
            std::optional<HostRoute> route;
            if (entry.is_object() && entry.value("from", Json()).is_string() &&
                entry.value("to", Json()).is_string())
                route = parse(entry["from"].get<std::string>(), entry["to"].get<std::string>());
            if (route)
                routes.push_back(std::move(*route));
            else
                log::warning(std::string(kResourceName) +
                             ": a route is not a host name with a port routed to " +
                             "a loopback address with a port; left out");
        }
    }
    set(std::move(routes));
}

void HostRoutes::set(std::vector<HostRoute> routes) {
    std::lock_guard lock(g_mutex);
    g_routes = std::move(routes);
}

std::vector<HostRoute> HostRoutes::current() {
    std::lock_guard lock(g_mutex);
    return g_routes;
}

std::vector<std::string> HostRoutes::connectToEntries() {
    std::vector<std::string> entries;
    for (const auto& route : current()) {
        // IPv6 addresses get brackets so their colons stay apart from the field separators:
        // {"shop.example", 443, "::1", 8443} becomes "shop.example:443:[::1]:8443".
        const std::string address =
            route.address.find(':') != std::string::npos ? "[" + route.address + "]" : route.address;
        entries.push_back(route.host + ":" + std::to_string(route.port) + ":" + address + ":" +
                          std::to_string(route.addressPort));
    }
    return entries;
}

std::string HostRoutes::reachableURL(std::string_view url) {
    const auto routes = current();
    if (routes.empty())
        return std::string(url);
    const auto parsed = URL::parse(url);
    if (!parsed || !parsed->scheme() || !parsed->host())
        return std::string(url);
    const std::string scheme = lowered(*parsed->scheme());
    // An explicit port that is not a valid number becomes 0 and leaves the URL unchanged, as does
    // a scheme other than http or https.
    const int port = parsed->port() ? portNumber(*parsed->port()).value_or(0) : defaultPort(scheme);
    if (port == 0 || defaultPort(scheme) == 0)
        return std::string(url);
    const std::string host = lowered(*parsed->host());
    for (const auto& route : routes) {
        if (route.host != host || route.port != port)
            continue;
        // The authority runs from after "//" to the path, query or fragment; what names the user stays.
        const auto start = url.find("//") + 2;
        const auto end = std::min(url.size(), url.find_first_of("/?#", start));
        const auto authority = url.substr(start, end - start);
        const auto at = authority.rfind('@');
        const std::string user = at == std::string_view::npos ? "" : std::string(authority.substr(0, at + 1));
        const std::string address =
            route.address.find(':') != std::string::npos ? "[" + route.address + "]" : route.address;
        return std::string(url.substr(0, start)) + user + address + ":" + std::to_string(route.addressPort) +
               std::string(url.substr(end));
    }
    return std::string(url);
}

} // namespace platform
