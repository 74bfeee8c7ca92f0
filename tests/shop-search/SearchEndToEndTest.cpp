// End to end: the search screen against the local sample services over TLS, headless: a typed
// search, the next page, a sort, a facet value, and a product opened on the product page.
#include "SearchTestSupport.h"

#include "shop/HVProductDetailVC_iphone.h"

#include "platform/render/ViewRenderer.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace searchtest;

// Folder for the rendered pictures: HV_BINARY_DIR when it is set and not empty, else the working
// directory, with a shop-search subfolder that is created if it is missing.
std::filesystem::path pictureFolder() {
    const char* binary = std::getenv("HV_BINARY_DIR");
    auto folder = std::filesystem::path(binary && *binary ? binary : ".") / "shop-search";
    std::filesystem::create_directories(folder);
    return folder;
}

class SearchEndToEndTest : public SearchFixture {
protected:
    // Waits on the base class's poll for up to the given seconds, then runs whatever is still
    // pending on the main run loop once, so work queued by the answer that met the condition has
    // run before the test checks more; the result says whether the condition was met in time.
    bool waitFor(const std::function<bool()>& condition, double seconds = 30.0) {
        const bool met = SearchFixture::waitFor(condition, seconds);
        platform::RunLoop::main().runPending();
        return met;
    }
};

TEST_F(SearchEndToEndTest, SearchPageSortFilterAndOpenAProduct) {
    ASSERT_TRUE(useSampleServices()) << failure();

    openSearch();
    auto field = screen->searchTextField();
    field->becomeFirstResponder();
    shell->window->insertText("Legends");
    shell->window->pressReturn();
    ASSERT_TRUE(waitFor([&] { return screen->showingProducts(); }));
    EXPECT_EQ(screen->productCellArray().size(), 20u);
    EXPECT_TRUE(screen->moreRowListed());
    // At least 60 results means the second page is full, so the list can reach the 40 rows waited
    // for below.
    EXPECT_GE(screen->totalNumberOfResults(), 60);
    shell->window->layoutIfNeeded();
    EXPECT_TRUE(
        platform::ViewRenderer::writePng(*shell->window, pictureFolder() / "search-results.png", 2.0));

    // Showing the more-results row brings the next page.
    auto table = screen->searchTableView();
    // The last row is the more-results row; scrolling it into view without animation and then
    // laying out is what asks for the next page.
    table->scrollToRowAtIndexPath({0, table->numberOfRowsInSection(0) - 1},
                                  platform::TableViewScrollPosition::Bottom, false);
    shell->window->layoutIfNeeded();
    ASSERT_TRUE(waitFor([&] { return screen->productCellArray().size() == 40u; }));
    EXPECT_EQ(screen->pageNumber(), 2);

    // Price ascending starts again at offset 0, sorted.
    screen->sortView()->onSortPriceAction();
    // The old list had 40 rows, so 20 rows shows it was replaced; waiting also for sortAction to
    // clear makes sure the sort has finished.
    ASSERT_TRUE(waitFor([&] { return screen->productCellArray().size() == 20u && !screen->sortAction(); }));
    EXPECT_EQ(screen->searchResultsOffset(), 0);
    EXPECT_EQ(screen->pageNumber(), 1);
    EXPECT_EQ(table->contentOffset().y, 0);
    std::vector<std::int64_t> prices;
    for (const auto& product : screen->productCellArray())
        prices.push_back(product->getLowestPrice().value_or(Money()).cents());
    EXPECT_TRUE(std::is_sorted(prices.begin(), prices.end()));

    // One Platform value leaves only that platform.
    std::shared_ptr<FilterItem> value;
    // The value tried is the front ordered value of a Platform facet that has values; the test
    // stops if there is none.
    for (const auto& facet : screen->filterArray())
        if (facet->filterName() == "Platform" && !facet->filterOrderedValues().empty())
            value = facet->filterOrderedValues().front();
    ASSERT_TRUE(value);
    const auto before = screen->totalNumberOfResults();
    screen->filterView()->filterSelected(value->filterid(), value->name());
    ASSERT_TRUE(waitFor([&] { return screen->totalNumberOfResults() != before && !screen->filterAction(); }));
    ASSERT_FALSE(screen->productCellArray().empty());
    for (const auto& product : screen->productCellArray()) {
        const auto platforms = product->platforms();
        // Products list Electronics under its short name ELECT; any other platform name is
        // compared as the facet gives it.
        const std::string shortName = value->name() == "Electronics" ? "ELECT" : value->name();
        EXPECT_NE(std::find(platforms.begin(), platforms.end(), shortName), platforms.end())
            << product->name();
    }

    // A tapped row is fetched under its "COM-" key and shown on the product page.
    const auto chosen = screen->productCellArray().front();
    table->userSelectRowAtIndexPath({0, 0});
    ASSERT_TRUE(waitFor([&] { return navigation->topViewController() != screen; }));
    auto page = std::dynamic_pointer_cast<HVProductDetailVC_iphone>(navigation->topViewController());
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->product());
    // The page's product id is the row's id with COM- in front, and its name matches the row's
    // name.
    EXPECT_EQ(page->product()->productID(), "COM-" + chosen->productID());
    EXPECT_EQ(page->product()->name(), chosen->name());
}

} // namespace
