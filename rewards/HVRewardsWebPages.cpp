/*
 * Each URL joins HVWebSite's host with the header's path through HVWebSite::pageURL. open passes
 * on the URL opener's answer unchanged.
 */
#include "rewards/HVRewardsWebPages.h"

#include "shell/HVWebSite.h"

#include "platform/services/URLOpener.h"

std::string HVRewardsWebPages::activationURL() {
    return HVWebSite::pageURL(HVWebSite::signInHost(), kActivationPath);
}

std::string HVRewardsWebPages::profileURL() {
    return HVWebSite::pageURL(HVWebSite::signInHost(), kProfilePath);
}

std::string HVRewardsWebPages::renewalURL() {
    return HVWebSite::pageURL(HVWebSite::mobileWebHost(), kRenewalPath);
}

bool HVRewardsWebPages::open(const std::string& url) {
    return platform::URLOpener::shared().openURL(url);
}
