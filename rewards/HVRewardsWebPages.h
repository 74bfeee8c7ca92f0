#pragma once
// The retailer's web pages that the Rewards tab hands to the browser: membership activation (behind
// the web sign-in), profile editing and the Pro renewal. Their hosts are HVWebSite's sign-in host and
// mobile web host; the pages are always https.
#include <string>

class HVRewardsWebPages {
public:
    static constexpr const char* kActivationPath = "/Account/Login?ReturnUrl=%2fprofile%2factivation";
    static constexpr const char* kProfilePath = "/profile#personal";
    static constexpr const char* kRenewalPath =
        "/LumoraRewards/Dashboard/OnlineRenewalTypeSelect#/LumoraRewards/Dashboard/OnlineRenewalTypeSelect";
    // Shown in the join-now text, never opened.
    static constexpr const char* kProgrammeAddress = "www.vantorra.com/rewards";

    static std::string activationURL();
    static std::string profileURL();
    static std::string renewalURL();

    // Hands the page to the browser through the URL opener; false when it was not handed on.
    static bool open(const std::string& url);
};
