/*
 * Pure string functions. requestURL runs completedURL, foldedURL, secureURL and carriesPicture in
 * that order, and imageRequest builds the GET for the result. sitePrefix reads the web host from
 * Product at each call.
 */
#include "core/service/ImageURLRepair.h"

#include "core/model/Product.h"
#include "platform/foundation/Text.h"

namespace ImageURLRepair {
namespace {
constexpr const char* kDoubledRecommerce = "/common/GUI/recommerce/common/GUI/recommerce/";
constexpr const char* kRecommerce = "/common/GUI/recommerce/";
constexpr const char* kRecommerceBeforeImages = "/common/GUI/recommerce/common/images/";
constexpr const char* kRecommerceSegment = "/common/GUI/recommerce";

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
} // namespace

std::string sitePrefix() {
    return "https://" + Product::webHost() + "/";
}

std::string noImageURL() {
    return sitePrefix() + "common/images/lbox/no_image_b.jpg";
}

std::string completedURL(const std::string& url) {
    if (contains(url, "http"))
        return url;
    // For example, "common/images/a.jpg" becomes sitePrefix() + "common/images/a.jpg".
    return sitePrefix() + url;
}

std::string foldedURL(const std::string& url) {
    // At most one rule applies per call, and the doubled segment is checked first.
    if (contains(url, kDoubledRecommerce))
        return platform::text::replaceAll(url, kDoubledRecommerce, kRecommerce);
    // Every "/common/GUI/recommerce" in the text is dropped:
    // ".../common/GUI/recommerce/common/images/x.jpg" becomes ".../common/images/x.jpg".
    if (contains(url, kRecommerceBeforeImages))
        return platform::text::replaceAll(url, kRecommerceSegment, "");
    return url;
}

bool carriesPicture(const std::string& url) {
    if (url.empty() || url.back() == '.')
        return false;
    // Old answers still name the site with plain http; both forms name no picture.
    std::string rest = platform::text::replaceAll(url, sitePrefix(), "");
    rest = platform::text::replaceAll(rest, "http://" + Product::webHost() + "/", "");
    return !rest.empty();
}

std::string secureURL(const std::string& url) {
    if (url.starts_with("http://"))
        return "https://" + url.substr(7);
    return url;
}

std::optional<std::string> requestURL(const std::optional<std::string>& url, bool completeRelativePaths) {
    if (!url)
        return std::nullopt;
    std::string repaired = completeRelativePaths ? completedURL(*url) : *url;
    // Folding and securing come after completion, so a completed relative path is folded too, and
    // the check sees the final address.
    repaired = secureURL(foldedURL(repaired));
    if (!carriesPicture(repaired))
        return std::nullopt;
    return repaired;
}

platform::HttpRequest imageRequest(const std::string& url) {
    platform::HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.timeoutSeconds = kImageRequestTimeout;
    // Pictures are often served from elsewhere; they carry nothing that must stay with the origin.
    request.redirects = platform::HttpRequest::Redirects::AnyOriginWithoutHeaders;
    return request;
}

} // namespace ImageURLRepair
