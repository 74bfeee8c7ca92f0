#pragma once
// Turns a link of the application's own scheme into navigation: a tab switch, a search, a Trade
// Center category, a store search, or a screen opened from the drawer. It keeps no state; the
// application delegate reaches it through HVShellHooks (router()) half a second after the link came.
//
//   vantorra://home                              Home tab at its root (also any other host, or none)
//   vantorra://search                            the search screen, as the bar's search button opens it
//   vantorra://search?q=&sortBy=&filters=        a preset search; filters "Facet:Value,Facet:Value"
//   vantorra://trade                             Trade tab at its root
//   vantorra://trade/values                      the Trade Center hub alone
//   vantorra://trade/<category>[/search?q=]      games, electronics, consoles, accessories [with a term]
//   vantorra://messages                          the message inbox, from the drawer
//   vantorra://preorders, vantorra://offers      pre-orders, coupons, from the drawer (members only)
//   vantorra://stores?zip=&type=                 Stores tab; "list" shows the list, else the map
// Scheme and host go in any letter case; links of any other scheme are ignored.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class URL;
}
class HVDeepLinkRouter;

class DeepLinker {
public:
    static constexpr const char* kScheme = "vantorra";

    // Routes links with dispatchDeepLink.
    static std::shared_ptr<HVDeepLinkRouter> router();

    // Main thread. Parses and routes the link; text that is no URL, or no link of ours, does nothing.
    static void dispatchDeepLink(std::string_view url);

    // The text trimmed of white space at both ends; nullopt when nothing is left (or none was given).
    static std::optional<std::string> strOrNil(const std::optional<std::string>& text);
    // The value of the first parameter of the (still escaped) query whose name is `key` in any letter
    // case, trimmed; "" when there is none, when the parameter has no "=" or more than one, or when
    // its value does not decode. The query is split at "&" and "=" before each name and value is
    // decoded once, so an escaped "&" or "=" stays inside its value.
    static std::string strQueryParam(const std::optional<std::string>& query, std::string_view key);
    // The comma-separated pieces that are not blank, in order and untrimmed; nullopt for blank text.
    static std::optional<std::vector<std::string>> strArrayFromCSV(std::string_view text);
    // The decoded path piece at `index` ("/" first for an absolute path), trimmed; nullopt when the
    // path has no piece there.
    static std::optional<std::string> getPathComponentForURL(const platform::URL& url, long index);

    // The routes.
    static void onDeepLinkHome();
    // `isEmptySearch`: the link had no query at all, so the search screen opens empty.
    static void onDeepLinkSearch(const std::string& term, const std::string& sortBy,
                                 const std::vector<std::string>& filters, bool isEmptySearch);
    static void onDeepLinkStoreLocator(const std::string& zipCode, const std::string& type);
};
