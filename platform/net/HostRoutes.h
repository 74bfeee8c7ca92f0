#pragma once
// Host names the program reaches at another address than their own: the local sample services hand
// out every address under one fixed name with no port, and the resources overlay they write says
// where they listen this run, so that what the program stores with those addresses (the cart's
// pictures) stays good whatever port a later run gets. The table comes from the resource
// "HVHostRoutes" ({"routes": [{"from": "NAME:PORT", "to": "127.0.0.1:PORT"}]}); only loopback
// destinations are taken. Without the resource no name is routed.
//
// Every request of the program's transport honours the table (TLS is still checked against the
// name), and so do the links handed to the desktop, whose browser knows nothing of it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Bundle;

struct HostRoute {
    std::string host; // lower case
    int port = 0;
    std::string address; // a loopback address: "127.0.0.1" or "::1"
    int addressPort = 0;

    bool operator==(const HostRoute&) const = default;
};

class HostRoutes {
public:
    static constexpr const char* kResourceName = "HVHostRoutes";

    HostRoutes() = delete;

    // Replaces the table with the bundle's resource (none: an empty table). Entries that are not a
    // plain host name with a port routed to a loopback address with a port are left out, and said so.
    static void configure(const Bundle& bundle);
    static void set(std::vector<HostRoute> routes);
    static std::vector<HostRoute> current();

    // The route of "from" ("NAME:PORT") to "to" ("127.0.0.1:PORT", "[::1]:PORT"); nullopt when
    // either is not of that form.
    static std::optional<HostRoute> parse(std::string_view from, std::string_view to);

    // libcurl's CONNECT_TO entries for the table ("NAME:PORT:ADDRESS:PORT").
    static std::vector<std::string> connectToEntries();
    // An http or https `url` whose host and port are routed, with its authority replaced by the
    // address it is served at; any other text as it is.
    static std::string reachableURL(std::string_view url);
};

} // namespace platform
