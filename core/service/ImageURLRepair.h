#pragma once
// Repairs the picture addresses found in server answers before they are requested: relative paths
// become addresses on the retailer's web site, doubled "recommerce" segments are folded, and
// addresses that name no picture (the bare site, or a trailing ".") are recognised so that the
// placeholder is shown without a request.
#include "platform/net/HttpMessage.h"

#include <optional>
#include <string>

namespace ImageURLRepair {

// Image requests wait much longer than service requests.
inline constexpr double kImageRequestTimeout = 180.0;

// "https://" + the retailer's web host + "/".
std::string sitePrefix();
// The placeholder picture on the retailer's web site.
std::string noImageURL();

// A text in which "http" does not occur is a path on the retailer's site.
std::string completedURL(const std::string& url);
// Folds "/common/GUI/recommerce/common/GUI/recommerce/" into one segment, or drops
// "/common/GUI/recommerce" in front of "/common/images/".
std::string foldedURL(const std::string& url);
// False for an address ending in "." or naming the retailer's site and nothing else.
bool carriesPicture(const std::string& url);

// Pictures are always loaded over TLS: "http://" becomes "https://".
std::string secureURL(const std::string& url);

// The address to request for `url`, or nullopt when the placeholder should be shown instead.
// `completeRelativePaths` is what the image-view operation does; the callback operations take
// the text as it is.
std::optional<std::string> requestURL(const std::optional<std::string>& url, bool completeRelativePaths);

// A GET for a picture, with the image time-out.
platform::HttpRequest imageRequest(const std::string& url);

} // namespace ImageURLRepair
