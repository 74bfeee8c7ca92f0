#include "rewards/HVRewardsWebPages.h"

#include "platform/foundation/Bundle.h"
#include "platform/services/URLOpener.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <optional>

namespace {

constexpr const char* kResource = "HVWebSite";
constexpr const char* kDefaultLoginHost = "login.vantorra.com";
constexpr const char* kDefaultMobileWebHost = "m.vantorra.com";

std::optional<std::string> hostIn(const std::optional<platform::Json>& site, const char* key) {
    if (!site || !site->is_object())
        return std::nullopt;
    auto found = site->find(key);
    if (found == site->end() || !found->is_string())
        return std::nullopt;
    std::string host = found->get<std::string>();
    if (!HVRewardsWebPages::isUsableHost(host))
        return std::nullopt;
    return host;
}

// The overlay's value, else the resources folder's, else the retailer's own host.
std::string host(const char* key, const char* fallback) {
    const auto& bundle = platform::Bundle::main();
    if (auto found = hostIn(bundle.jsonResource(kResource), key))
        return *found;
    if (bundle.overlayPath()) {
        const platform::Bundle resourcesOnly(bundle.resourcesPath(), std::nullopt);
        if (auto found = hostIn(resourcesOnly.jsonResource(kResource), key))
            return *found;
    }
    return fallback;
}

} // namespace

std::string HVRewardsWebPages::loginHost() {
    return host("loginHost", kDefaultLoginHost);
}

std::string HVRewardsWebPages::mobileWebHost() {
    return host("mobileWebHost", kDefaultMobileWebHost);
}

bool HVRewardsWebPages::open(const std::string& url) {
    return platform::URLOpener::shared().openURL(url);
}

bool HVRewardsWebPages::isUsableHost(const std::string& host) {
    if (host.empty() || host.size() > 253)
        return false;
    const auto colon = host.find(':');
    const std::string name = host.substr(0, colon);
    if (name.empty() || name.front() == '.' || name.front() == '-')
        return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '.' && c != '-')
            return false;
    if (colon == std::string::npos)
        return true;
    const std::string port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5)
        return false;
    for (unsigned char c : port)
        if (!std::isdigit(c))
            return false;
    return true;
}
