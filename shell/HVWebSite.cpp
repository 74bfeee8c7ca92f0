/*
 * Keeps the sign-in and mobile web host names in process-wide slots that start from the header's
 * defaults and are guarded by one mutex. configure replaces them, together with Product's web
 * host, from the bundle's JSON resource. Each value read passes isPlainHost first; a rejected one
 * logs a warning and leaves the current host. Getters return copies under the lock, so another
 * thread reads either the old host or the new one in full.
 */
#include "shell/HVWebSite.h"

#include "core/model/Product.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"

#include <nlohmann/json.hpp>

#include <mutex>

namespace {

// Function-local statics are built on first use, which avoids initialisation-order problems
// between translation units.
std::mutex& hostMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& signInHostSlot() {
    static std::string host = HVWebSite::kDefaultSignInHost;
    return host;
}

std::string& mobileWebHostSlot() {
    static std::string host = HVWebSite::kDefaultMobileWebHost;
    return host;
}

// ASCII letters, digits, dots and hyphens only; an underscore or any non-ASCII byte fails.
bool isHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// The host named under `key`, when it is a plain one.
std::string hostFrom(const platform::Json& site, const char* key) {
    auto it = site.find(key);
    // A missing key or a non-string value gives an empty result, which configure treats as "keep
    // the current host".
    if (it == site.end() || !it->is_string())
        return {};
    const auto host = it->get<std::string>();
    if (HVWebSite::isPlainHost(host))
        return host;
    platform::log::warning(std::string("HVWebSite: ") + key + " is not a plain host name; the default stays");
    return {};
}

} // namespace

void HVWebSite::configure(const platform::Bundle& bundle) {
    auto site = bundle.jsonResource(kResourceName);
    if (!site || !site->is_object())
        return;
    if (auto host = hostFrom(*site, kWebHostKey); !host.empty())
        Product::setWebHost(host);
    if (auto host = hostFrom(*site, kSignInHostKey); !host.empty())
        setSignInHost(host);
    if (auto host = hostFrom(*site, kMobileWebHostKey); !host.empty())
        setMobileWebHost(host);
}

std::string HVWebSite::mobileWebHost() {
    std::lock_guard lock(hostMutex());
    return mobileWebHostSlot();
}

void HVWebSite::setMobileWebHost(std::string host) {
    std::lock_guard lock(hostMutex());
    mobileWebHostSlot() = std::move(host);
}

std::string HVWebSite::signInHost() {
    std::lock_guard lock(hostMutex());
    return signInHostSlot();
}

void HVWebSite::setSignInHost(std::string host) {
    std::lock_guard lock(hostMutex());
    signInHostSlot() = std::move(host);
}

bool HVWebSite::isPlainHost(std::string_view host) {
    const auto colon = host.find(':');
    // With no colon, substr(0, npos) takes the whole string as the name.
    const std::string_view name = host.substr(0, colon);
    // Examples: "shop.example.com:8080" passes; ".example.com" fails; "host:" fails on its empty
    // port; "host:123456" fails on six digits; "a:b:c" fails because its port "b:c" has
    // non-digits.
    if (name.empty() || name.front() == '.' || name.front() == '-')
        return false;
    for (char c : name)
        if (!isHostCharacter(c))
            return false;
    if (colon == std::string_view::npos)
        return true;
    const std::string_view port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5)
        return false;
    for (char c : port)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::string HVWebSite::pageURL(const std::string& host, const std::string& path) {
    return "https://" + host + path;
}
