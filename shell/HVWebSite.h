#pragma once
// The retailer's web pages that the shell hands to the browser: the sign-in service's host (the
// account-creation page) beside the retailer's web host (kept by Product for pictures), both read
// from the resource "HVWebSite" so that an overlay can point them at the sample services. Pages are
// always opened over https.
#include <string>
#include <string_view>

namespace platform {
class Bundle;
}

class HVWebSite {
public:
    static constexpr const char* kResourceName = "HVWebSite";
    static constexpr const char* kWebHostKey = "webHost";
    static constexpr const char* kSignInHostKey = "signInHost";
    static constexpr const char* kDefaultSignInHost = "login.vantorra.com";
    static constexpr const char* kMobileWebHostKey = "mobileWebHost";
    static constexpr const char* kDefaultMobileWebHost = "m.vantorra.com";

    HVWebSite() = delete;

    // Reads both hosts from the bundle's resource; a host that is missing or not a plain host name
    // (letters, digits, dots and hyphens, with an optional port) leaves the one in use.
    static void configure(const platform::Bundle& bundle);

    static std::string signInHost();
    static void setSignInHost(std::string host);
    // The retailer's mobile web site, where the cart's check-out lands.
    static std::string mobileWebHost();
    static void setMobileWebHost(std::string host);
    static bool isPlainHost(std::string_view host);
    // "https://" + host + path.
    static std::string pageURL(const std::string& host, const std::string& path);
};
