// The search button closes a search: what was still on its way for it is dropped when it lands, so
// the customer typing the next term keeps the search bar, the empty list and the keyboard.
#include "SearchTestSupport.h"

namespace {

using namespace searchtest;

// Adds a way to send the request for the next page of results.
class SearchCloseTest : public SearchFixture {
public:
    // Shows the more-results row, which asks for the next page.
    void buildMoreRow() {
        auto table = screen->searchTableView();
        // Scrolls to the last row of section 0, which is the more-results row; layout then land
        // lets that row be built and its request go out.
        table->scrollToRowAtIndexPath({0, table->numberOfRowsInSection(0) - 1},
                                      platform::TableViewScrollPosition::Bottom, false);
        shell->window->layoutIfNeeded();
        land();
    }
};

TEST_F(SearchCloseTest, AnswersStillOnTheirWayForAClosedSearchAreDropped) {
    struct Case {
        const char* name;
        // The late reply, for the request the case starts.
        const char* request;
        FakeTransport::Reply reply;
        // Results are listed before the late request is sent.
        bool listed;
        // Starts the one late request the case checks, after results are listed when listed is
        // true.
        std::function<void(SearchCloseTest&)> start;
    };
    const Case cases[] = {
        {"the next page", "catalog/search.*[?&]offset=20(&|$)",
         FakeTransport::Reply::json(page(21, 20, paging(20, 90))), true,
         [](SearchCloseTest& t) { t.buildMoreRow(); }},
        {"the next page failing", "catalog/search.*[?&]offset=20(&|$)", FakeTransport::Reply::status(500),
         true, [](SearchCloseTest& t) { t.buildMoreRow(); }},
        {"a sort", "catalog/search.*sortBy=Price", FakeTransport::Reply::json(page(500, 20, paging(0, 90))),
         true, [](SearchCloseTest& t) { t.screen->sortView()->onSortPriceAction(); }},
        {"a sort failing", "catalog/search.*sortBy=Price", FakeTransport::Reply::status(500), true,
         [](SearchCloseTest& t) { t.screen->sortView()->onSortPriceAction(); }},
        {"a facet change",
         "catalog/search.*[?&]filter=", FakeTransport::Reply::json(page(300, 3, paging(0, 3))), true,
         [](SearchCloseTest& t) { t.screen->filtersUpdated({"platform-nova5"}); }},
        {"the first page of a preset search", "catalog/search.*[?&]search=harbor",
         FakeTransport::Reply::json(page(1, 20, paging(0, 90))), false,
         [](SearchCloseTest& t) { t.screen->performSearchWithSearchTerm("harbor", "", {}, false); }},
        {"the facets a preset search fetches first", "catalog/search(?!.*ResultsTag)",
         FakeTransport::Reply::json(page(1, 20, paging(0, 90))), false,
         [](SearchCloseTest& t) {
             // The facet filter makes the preset search fetch facets first, which the lookahead
             // pattern above matches as a search request without "ResultsTag".
             t.screen->performSearchWithSearchTerm("harbor", "", {"Platform:Nova 5"}, false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rules and the request log are cleared for each case so the request count below starts
        // fresh.
        transport->removeAllRules();
        transport->clearRequests();
        // The rule added last is tried first.
        transport->on("GET", "catalog/search", FakeTransport::Reply::json(page(1, 20, paging(0, 90))));
        // Held back by after(2), this reply is still on its way when the search closes half a
        // second later and the new term is typed, and only advance(3) lets it land.
        transport->onRegex("GET", c.request, FakeTransport::Reply(c.reply).after(2));
        openSearch();
        if (c.listed) {
            searchFor("drift");
            ASSERT_TRUE(screen->showingProducts());
        }
        // Counting before the start lets the assertion prove that exactly one new request was
        // sent.
        const auto sentBefore = searches().size();
        c.start(*this);
        land();
        ASSERT_EQ(searches().size(), sentBefore + 1) << "the late request is on its way";

        // Half a second gives the field time to take the keyboard after the close.
        screen->onSearchCloseAction();
        advance(0.5);
        auto field = screen->searchTextField();
        ASSERT_TRUE(field->isFirstResponder());
        // A new term begins (two letters ask for no suggestions).
        field->clear();
        shell->window->insertText("ga");
        land();
        EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive()) << "nothing covers the search bar";

        // Three seconds is past the two-second delay, so the late reply or failure lands before
        // the checks.
        advance(3);
        settleAll();
        EXPECT_FALSE(screen->showingProducts()) << "the search bar stays";
        EXPECT_EQ(screen->searchBarVerticalConstraint()->constant(), 0);
        EXPECT_FALSE(screen->filterView());
        EXPECT_TRUE(screen->productCellArray().empty());
        EXPECT_EQ(screen->searchTableView()->numberOfRowsInSection(0), 0);
        EXPECT_TRUE(field->isFirstResponder()) << "the keyboard stays with the customer";
        EXPECT_EQ(field->text(), "ga");
        EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
        for (const char* text : {"UNABLE TO FETCH MORE SEARCH RESULTS", "Unable to retrieve data.",
                                 "Unable to load Filters.", "No search data to display at this time."})
            EXPECT_FALSE(showing(text)) << text;

        // The shared no-data view and keyboard are reset, and pending work runs out before the
        // screen is released, so the next case begins clean.
        HVNoDataView::sharedInstance()->removeNoDataView();
        platform::Keyboard::shared().reset();
        advance(3);
        navigation.reset();
        screen.reset();
    }
}

} // namespace
