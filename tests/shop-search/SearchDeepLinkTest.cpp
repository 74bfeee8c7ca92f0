// The deep-link router's search routes once more, against the real search screen: the links open
// it on the selected tab and the screen sends the link's term, sort and facet values.
#include "SearchTestSupport.h"
#include "deeplink/DeepLinkTestSupport.h"

namespace {

using namespace searchtest;

// Each search made with this fixture gets one reply unless a test adds its own rule: twenty rows
// whose paging gives offset 0 and a total of 20, so one page holds the whole result.
class SearchDeepLinkTest : public deeplinktest::DeepLinkFixture {
protected:
    void SetUp() override {
        DeepLinkFixture::SetUp();
        registerShopScenes();
        transport->on("GET", "catalog/search", FakeTransport::Reply::json(page(1, 20, paging(0, 20))));
    }
    // The activity indicator and the keyboard are shared instances, so they are reset here, before
    // the base teardown, and the next test starts without them.
    void TearDown() override {
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        platform::Keyboard::shared().reset();
        DeepLinkFixture::TearDown();
    }
    // Returns the top of the given tab's stack cast to the search screen; the cast gives null when
    // the top is another controller, and the ASSERT_TRUE checks rely on that.
    std::shared_ptr<HVSearchVC_iphone> topSearch(std::size_t index) const {
        return std::dynamic_pointer_cast<HVSearchVC_iphone>(tab(index)->viewControllers().back());
    }
    std::vector<platform::HttpRequest> searches() const {
        return transport->requestsMatching("catalog/search");
    }
};

TEST_F(SearchDeepLinkTest, SearchLinksOpenTheRealScreenWhichSendsTheLinksTermAndSort) {
    showTabs();
    dispatch("vantorra://search");
    EXPECT_EQ(stack(0), (std::vector<std::string>{"HVHomeVC_iphone", "HVSearchVC_iphone"}));
    ASSERT_TRUE(topSearch(0)) << "the real screen";
    settle();
    EXPECT_TRUE(searches().empty()) << "an empty link only opens the screen";

    pushOn(0, {"HVProductDetailVC_iphone"});
    // Index 1 is the search screen the first link opened, now under the pushed product page; it is
    // kept to show that the second link builds a new screen and does not reuse this one.
    const auto lowest = tab(0)->viewControllers()[1];
    dispatch("vantorra://search?q=drift&sortBy=priceDescending");
    settle();
    advance(1);
    EXPECT_EQ(stack(0), (std::vector<std::string>{"HVHomeVC_iphone", "HVSearchVC_iphone"}));
    auto screen = topSearch(0);
    ASSERT_TRUE(screen);
    EXPECT_NE(screen, lowest) << "a new screen for the link";
    ASSERT_EQ(searches().size(), 1u);
    EXPECT_EQ(queryValue(searches().back(), "search"), "drift");
    // The link's priceDescending becomes sortBy Price with sortDirection 1; releaseDate further
    // down maps to Release with the same direction.
    EXPECT_EQ(queryValue(searches().back(), "sortBy"), "Price");
    EXPECT_EQ(queryValue(searches().back(), "sortDirection"), "1");
    EXPECT_TRUE(screen->presetSearch());
    EXPECT_TRUE(screen->showingProducts());
    EXPECT_EQ(screen->productCellArray().size(), 20u);
    EXPECT_TRUE(screen->sortView()->priceSortSelected());

    // From another tab, the search stays on that tab.
    tabs->setSelectedIndex(1);
    // On tab 0 the stack went back to Home before the search was pushed; here the product page
    // pushed on tab 1 stays under the new search screen.
    pushOn(1, {"HVProductDetailVC_iphone"});
    dispatch("vantorra://search?q=harbor&sortBy=releaseDate");
    settle();
    EXPECT_EQ(stack(1), (std::vector<std::string>{"HVShopTVC_iphone", "HVProductDetailVC_iphone",
                                                  "HVSearchVC_iphone"}));
    EXPECT_EQ(queryValue(searches().back(), "search"), "harbor");
    EXPECT_EQ(queryValue(searches().back(), "sortBy"), "Release");
    EXPECT_EQ(queryValue(searches().back(), "sortDirection"), "1");
}

TEST_F(SearchDeepLinkTest, ALinksFacetValuesAreLookedUpAndSentAsIds) {
    showTabs();
    dispatch("vantorra://search?q=drift&filters=platform:electronics,Category:Accessories,Genre:Nothing");
    settle();
    advance(1);
    settle();
    const auto sent = searches();
    ASSERT_EQ(sent.size(), 2u) << "the facet fetch, then the search";
    EXPECT_EQ(queryValue(sent[0], "includeNavigation"), "True");
    // The first request has no term and an empty ResultsTag and asks for navigation, so the link's
    // facet names can be matched to ids before the real search is sent.
    EXPECT_EQ(queryValue(sent[0], "search"), "");
    EXPECT_EQ(queryValue(sent[0], "ResultsTag"), "");
    EXPECT_EQ(queryValue(sent[1], "search"), "drift");
    // platform:electronics becomes platform-elect and Category:Accessories becomes
    // category-accessories; Genre:Nothing matches no facet value and is left out, and the rest are
    // joined with a plus.
    EXPECT_EQ(queryValue(sent[1], "filter"), "platform-elect+category-accessories");
    auto screen = topSearch(0);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->shopFilterItem(), "platform-elect+category-accessories");
    ASSERT_TRUE(screen->filterView());
    EXPECT_FALSE(screen->filterView()->defaultFilter().empty()) << "the panel has its facets";
}

} // namespace
