#pragma once
// The retailer's web pages that the Rewards tab hands to the browser: membership activation (behind
// the web sign-in), profile editing and the Pro renewal. Their hosts are the resource "HVWebSite"'s
// "loginHost" and "mobileWebHost"; a resources overlay that leaves a key out keeps the resources
// folder's own value. The pages are always https.
#include <string>

class HVRewardsWebPages {
public:
    static constexpr const char* kActivationPath = "/Account/Login?ReturnUrl=%2fprofile%2factivation";
    static constexpr const char* kProfilePath = "/profile#personal";
    static constexpr const char* kRenewalPath =
        "/LumoraRewards/Dashboard/OnlineRenewalTypeSelect#/LumoraRewards/Dashboard/OnlineRenewalTypeSelect";
    // Shown in the join-now text, never opened.
    static constexpr const char* kProgrammeAddress = "www.vantorra.com/rewards";

    static std::string loginHost();
    static std::string mobileWebHost();
    static std::string activationURL() { return "https://" + loginHost() + kActivationPath; }
    static std::string profileURL() { return "https://" + loginHost() + kProfilePath; }
    static std::string renewalURL() { return "https://" + mobileWebHost() + kRenewalPath; }

    // Hands the page to the browser through the URL opener; false when it was not handed on.
    static bool open(const std::string& url);

    // A host name, with an optional port: letters, digits, dots, hyphens and one colon before digits.
    static bool isUsableHost(const std::string& host);
};
