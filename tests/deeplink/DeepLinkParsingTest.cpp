// Reading a link: the URL's parts, which links are ours and where their host leads, and the search
// link's query (term, sort, facet filters) as it reaches the search screen.
#include "DeepLinkTestSupport.h"

#include "platform/foundation/URL.h"

#include <gtest/gtest.h>

namespace {

using namespace deeplinktest;
using platform::URL;

// The cases pin down these rules. Scheme and host keep their letter case. The query is absent
// without "?" and empty with a bare "?". The fragment, user info and port are dropped. Path
// components begin with "/" for absolute paths, skip empty and trailing segments, and are decoded.
// A segment that cannot be decoded is kept raw.
TEST(DeepLinkURLTest, SplitsALinkIntoItsParts) {
    struct Case {
        const char* text;
        // std::optional separates a part that is absent from one that is present but empty.
        std::optional<std::string> scheme, host, query;
        std::string path;
        std::vector<std::string> components;
    };
    const auto none = std::nullopt;
    const Case cases[] = {
        {"vantorra://trade/games/search?q=starfall",
         "vantorra",
         "trade",
         "q=starfall",
         "/games/search",
         {"/", "games", "search"}},
        {"VANTORRA://HOME", "VANTORRA", "HOME", none, "", {}},
        {"vantorra://search?", "vantorra", "search", "", "", {}},
        {"vantorra://trade//games/?q=a#top", "vantorra", "trade", "q=a", "//games/", {"/", "games"}},
        {"vantorra://me@stores:8080/list%20view?zip=1",
         "vantorra",
         "stores",
         "zip=1",
         "/list%20view",
         {"/", "list view"}},
        {"vantorra:home", "vantorra", none, none, "home", {"home"}},
        {"vantorra://", "vantorra", "", none, "", {}},
        {"home/search?q=x", none, none, "q=x", "home/search", {"home", "search"}},
        {"vantorra://trade/%FF", "vantorra", "trade", none, "/%FF", {"/", "%FF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto url = URL::parse(c.text);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->scheme(), c.scheme);
        EXPECT_EQ(url->host(), c.host);
        EXPECT_EQ(url->query(), c.query);
        EXPECT_EQ(url->path(), c.path);
        EXPECT_EQ(url->pathComponents(), c.components);
    }
    // Rejected inputs: an unescaped space, a control character, a scheme starting with a digit, an
    // empty scheme, and an unclosed bracket in the host.
    for (const char* bad : {"vantorra://search?q=lunar drift", "vantorra://home\n", "1up://home", ":home",
                            "vantorra://[::1/home"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(URL::parse(bad));
    }
}

// "+" stays literal while "%20" becomes a space. Each rejected input is a truncated escape, a
// non-hex escape, or a byte sequence that is not valid UTF-8.
TEST(DeepLinkURLTest, DecodingRefusesMalformedEscapesAndTextThatIsNotUtf8) {
    EXPECT_EQ(URL::removingPercentEncoding("caf%C3%A9+bar%20"), "café+bar ");
    for (const char* bad : {"100%", "%zz", "%C3", "%FF", "%ED%A0%80", "%C0%AF"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(URL::removingPercentEncoding(bad));
    }
}

// Each test in this fixture starts with the tab bar already shown.
class DeepLinkParsingTest : public DeepLinkFixture {
protected:
    void SetUp() override {
        DeepLinkFixture::SetUp();
        showTabs();
    }
};

TEST_F(DeepLinkParsingTest, OnlyOurSchemeIsRoutedAndItsHostPicksTheRoute) {
    struct Case {
        const char* url;
        // The tab selected afterwards, and what its stack holds above the root.
        std::size_t tab;
        std::vector<std::string> pushed;
        std::vector<std::string> log;
    };
    // What the Stores tab holds above its root when a link is not routed at all.
    const std::vector<std::string> untouched = {"HVStoreDetailVC_iphone"};
    // The host is matched without regard to letter case and after percent-decoding: "sea%72ch"
    // reaches search. An unparseable link such as one with a raw space is not routed, while an
    // unknown or missing host falls back to home.
    const Case cases[] = {
        // Not ours: the Stores tab stays as it was.
        {"", 3, untouched, {}},
        {"https://home", 3, untouched, {}},
        {"vantorrax://search?q=x", 3, untouched, {}},
        {"home", 3, untouched, {}},
        {"vantorra://search?q=lunar drift", 3, untouched, {}},
        // Ours, in any letter case.
        {"VANTORRA://HOME", 0, {}, {}},
        // (A search opens on the selected tab's own navigation controller.)
        {"Vantorra://Search?q=drift", 3, {"HVStoreDetailVC_iphone", "HVSearchVC_iphone"}, {"search:drift||"}},
        {"vantorra://sea%72ch?q=drift",
         3,
         {"HVStoreDetailVC_iphone", "HVSearchVC_iphone"},
         {"search:drift||"}},
        {"vantorra://STORES?zip=30301", 3, {}, {"stores:30301|"}},
        // No host, or one we do not know: home.
        {"vantorra://", 0, {}, {}},
        {"vantorra:search?q=x", 0, {}, {}},
        {"vantorra://catalogue/item?id=7", 0, {}, {}},
        {"vantorra://%FF", 0, {}, {}},
    };
    // Every case starts from the same state: Stores selected with one detail screen pushed, and
    // Home at its root. A link that routes nowhere therefore leaves exactly `untouched`.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        routeLog().clear();
        tabs->setSelectedIndex(3);
        tab(3)->popToRootViewControllerAnimated(false);
        tab(0)->popToRootViewControllerAnimated(false);
        pushOn(3, {"HVStoreDetailVC_iphone"});

        dispatch(c.url);

        EXPECT_EQ(tabs->selectedIndex(), c.tab);
        // The root is dropped so only the screens pushed above it are compared.
        auto classes = stack(c.tab);
        classes.erase(classes.begin());
        EXPECT_EQ(classes, c.pushed);
        EXPECT_EQ(routeLog(), c.log);
    }
}

TEST_F(DeepLinkParsingTest, TheSearchQueryReachesTheSearchScreenAsTermSortAndFilters) {
    struct Case {
        const char* query;
        const char* expected; // term|sort|filters
    };
    // Keys match in any case, the term is trimmed of whitespace including tabs, and the first
    // repeated key wins. Splitting on "&" and "=" happens before decoding. A value that holds a
    // raw "=" or cannot be decoded becomes an empty term. Filters split on commas and are logged
    // joined by ";".
    const Case cases[] = {
        {"q=starfall%20drift&sortBy=priceAscending", "starfall drift|priceAscending|"},
        {"Q=drift&SORTBY=releaseDate", "drift|releaseDate|"},
        {"q=%20%20drift%09", "drift||"},
        {"q=first&q=second", "first||"},
        {"q=+drift+", "+drift+||"},
        {"q=caf%C3%A9", "café||"},
        // A missing or malformed term searches for the empty one.
        {"sortBy=priceAscending", "|priceAscending|"},
        {"q", "||"},
        {"q=", "||"},
        {"q=a=b", "||"},
        {"q=100%", "||"},
        {"q=%FF%FE", "||"},
        {"&&q=drift&", "drift||"},
        // Escaped "&" and "=" stay inside their value and never add or change a parameter.
        {"q=tom%26jerry", "tom&jerry||"},
        {"q=a%3Db&sortBy=priceDescending", "a=b|priceDescending|"},
        {"q=drift%26sortBy%3DpriceDescending", "drift&sortBy=priceDescending||"},
        {"q=drift&filters=Platform:Nova%205%26sortBy%3Dx", "drift||Platform:Nova 5&sortBy=x"},
        // Facet filters: blank and empty entries dropped, the others kept as they are.
        {"q=drift&filters=Platform:Nova%205,%20,Genre:Action", "drift||Platform:Nova 5;Genre:Action"},
        {"q=drift&filters=,,Genre:Racing,", "drift||Genre:Racing"},
        {"q=drift&filters=Genre:Racing,%20Genre:Puzzle", "drift||Genre:Racing; Genre:Puzzle"},
        {"q=drift&filters=%20,%20", "drift||"},
        {"q=drift&filters=", "drift||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        routeLog().clear();
        // Each link is opened from Home, and the expected stack shows exactly one search screen
        // above its root.
        dispatch(std::string("vantorra://search?") + c.query);
        // The route log records each search as "search:term|sort|filters".
        EXPECT_EQ(routeLog(), std::vector<std::string>{std::string("search:") + c.expected});
        EXPECT_EQ(stack(0), (std::vector<std::string>{"HVHomeVC_iphone", "HVSearchVC_iphone"}));
    }
}

} // namespace
