#pragma once
// The resources overlay that points the program at the sample services: a copy of the protocol
// definition whose base URIs (every environment's, and any request's own) name the local server's
// origin instead, each keeping its path. No request of the program can then leave loopback.
#include "platform/foundation/Json.h"

#include <filesystem>
#include <optional>
#include <string>

namespace samples {

platform::Json pointProtocolAt(const platform::Json& protocol, const std::string& origin);

// Writes `protocol` as <folder>/HVRestProtocol.json (creating the folder). Returns an error text.
std::optional<std::string> writeOverlay(const std::filesystem::path& folder, const platform::Json& protocol);

// Writes <folder>/HVWebSite.json naming `host` as the retailer's web site, where relative picture
// paths and the placeholder picture are fetched from, as the sign-in service, whose account pages the
// sign-in screen opens, and as the mobile web site the check-out lands on.
std::optional<std::string> writeWebSiteOverlay(const std::filesystem::path& folder, const std::string& host);

// Writes <folder>/HVHostRoutes.json routing `host` (https, port 443) to `address` ("127.0.0.1:PORT").
std::optional<std::string> writeRoutesOverlay(const std::filesystem::path& folder, const std::string& host,
                                              const std::string& address);

} // namespace samples
