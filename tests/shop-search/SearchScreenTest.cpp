// The search screen over the scripted transport: the request it sends, paging, sorts and facet
// searches that replace the list, typing and suggestions, failures, and leaving.
#include "SearchTestSupport.h"

#include "shop/HVProductDetailVC_iphone.h"

#include "platform/ui/CharacterRange.h"
#include "platform/ui/NavigationBarAppearance.h"

namespace {

using namespace searchtest;

// Uses SearchFixture unchanged; each test sets its transport rules before it opens the screen.
class SearchScreenTest : public SearchFixture {};

TEST_F(SearchScreenTest, ATypedSearchSendsTheTermWithTheFirstPageAndShowsTheResults) {
    // One page of 20 out of a total of 45, so the more-results row must follow.
    transport->on("GET", "catalog/search", FakeTransport::Reply::json(page(1, 20, paging(0, 45))));
    openSearch();
    EXPECT_FALSE(screen->searchBtn()->isEnabled()) << "no results yet: nothing to go back to";
    searchFor("drift");
    ASSERT_EQ(searches().size(), 1u);
    const auto sent = searches().front();
    // The first request asks for page one: offset 0, 20 per page, navigation included, and the
    // default Popularity sort with direction 1.
    for (const auto& [key, value] :
         std::vector<std::pair<std::string, std::string>>{{"search", "drift"},
                                                          {"searchMode", "TitleKeyword"},
                                                          {"sortBy", "Popularity"},
                                                          {"sortDirection", "1"},
                                                          {"includeNavigation", "True"},
                                                          {"resultsPerPage", "20"},
                                                          {"offset", "0"},
                                                          {"ResultsTag", "1"},
                                                          {"recordFilter", "VantorraDotCom"}})
        EXPECT_EQ(queryValue(sent, key), value) << key;
    EXPECT_TRUE(screen->showingProducts());
    EXPECT_EQ(screen->productCellArray().size(), 20u);
    EXPECT_TRUE(screen->moreRowListed());
    // After a search the search bar moves up by its full height (a negative constant) and the sort
    // bar opens to its open height.
    EXPECT_EQ(screen->searchBarVerticalConstraint()->constant(), -HVSearchVC_iphone::kSearchBarHeight);
    EXPECT_EQ(screen->sortViewHeightConstraint()->constant(), screen->sortViewOpenHeightValue());
    EXPECT_TRUE(screen->filterView());
    EXPECT_TRUE(screen->searchBtn()->isEnabled());
    // Best Sellers is the sort the bar shows for sortBy Popularity.
    EXPECT_TRUE(screen->sortView()->bestSellersSortSelected());
}

// Pages by offset; the more-results row follows a page while the total reaches the end of the pages
// listed, so a total that is an exact multiple of the page asks for one more page, which comes back
// empty and ends the paging.
TEST_F(SearchScreenTest, PagingGoesOnWhileTheTotalReachesThePagesListedAndEndsAtAnEmptyOrUnpagedPage) {
    // rowsAfterEachPage and moreRowAfterEachPage hold one entry per page fetched, so their length
    // is also the number of requests expected.
    struct Case {
        const char* name;
        int total;
        bool paged;
        std::vector<std::size_t> rowsAfterEachPage;
        std::vector<bool> moreRowAfterEachPage;
    };
    const Case cases[] = {
        {"45 results", 45, true, {20, 40, 45}, {true, true, false}},
        {"40 results", 40, true, {20, 40, 40}, {true, true, false}},
        {"no paging values", 45, false, {20}, {false}},
        {"none", 0, true, {0}, {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        transport->removeAllRules();
        transport->clearRequests();
        // Rules for offsets 0 to 80, each page holding min(20, total - offset) rows and never
        // fewer than 0: with 45 results the pages hold 20, 20, 5 and then 0 rows; with 40 the page
        // at offset 40 is the empty one. A page starts at number offset + 1, so the names run on
        // from page to page.
        for (int offset = 0; offset < 100; offset += 20) {
            const int count = std::max(0, std::min(20, c.total - offset));
            transport->onRegex("GET", "catalog/search.*[?&]offset=" + std::to_string(offset) + "(&|$)",
                               FakeTransport::Reply::json(page(
                                   offset + 1, count,
                                   c.paged ? std::optional<Json>(paging(offset, c.total)) : std::nullopt)));
        }
        openSearch();
        searchFor("drift");
        for (std::size_t p = 0; p < c.rowsAfterEachPage.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            EXPECT_EQ(screen->productCellArray().size(), c.rowsAfterEachPage[p]);
            EXPECT_EQ(screen->moreRowListed(), c.moreRowAfterEachPage[p]);
            EXPECT_EQ(screen->searchTableView()->numberOfRowsInSection(0),
                      static_cast<int>(c.rowsAfterEachPage[p]) + (c.moreRowAfterEachPage[p] ? 1 : 0));
            // Scrolling to the end asks for the next page only while the more-results row is
            // listed, so after the last page checked it asks nothing.
            scrollToEnd();
        }
        EXPECT_EQ(searches().size(), c.rowsAfterEachPage.size()) << "no page is asked for past the last";
        for (std::size_t p = 1; p < searches().size(); ++p) {
            // Page p asks at offset 20 × p, and only page one asks for navigation.
            EXPECT_EQ(queryValue(searches()[p], "offset"), std::to_string(20 * p));
            EXPECT_EQ(queryValue(searches()[p], "includeNavigation"), "False");
        }
        // Resetting the navigation and the screen lets the next case's openSearch start with a
        // fresh screen.
        navigation.reset();
        screen.reset();
    }
}

// A page that comes back short (an empty entry dropped) still leaves the more-results row while the
// answer's paging says more remain, and the next page starts where the answer's page ends.
TEST_F(SearchScreenTest, AShortPageKeepsPagingWhileTheTotalSaysMoreRemain) {
    // Nineteen entries plus a null one make 20 entries; the null is dropped, leaving 19 rows, yet
    // the next request asks at offset 20, where the answer's page ends, not at 19.
    Json first = Json::parse(page(1, 19, paging(0, 45)));
    first["SearchResult"]["EntityList"].push_back(nullptr);
    transport->onRegex("GET", "catalog/search.*[?&]offset=0(&|$)", FakeTransport::Reply::json(first.dump()));
    transport->onRegex("GET", "catalog/search.*[?&]offset=20(&|$)",
                       FakeTransport::Reply::json(page(21, 20, paging(20, 45))));
    transport->onRegex("GET", "catalog/search.*[?&]offset=40(&|$)",
                       FakeTransport::Reply::json(page(41, 5, paging(40, 45))));
    openSearch();
    searchFor("drift");
    EXPECT_EQ(screen->productCellArray().size(), 19u);
    EXPECT_TRUE(screen->moreRowListed());
    // 19 product rows plus the more-results row make 20 table rows.
    EXPECT_EQ(screen->searchTableView()->numberOfRowsInSection(0), 20);
    scrollToEnd();
    EXPECT_EQ(lastSearchValue("offset"), "20");
    EXPECT_EQ(screen->productCellArray().size(), 39u);
    EXPECT_TRUE(screen->moreRowListed());
    scrollToEnd();
    EXPECT_EQ(lastSearchValue("offset"), "40");
    // 19 + 20 + 5 = 44 rows; the third page ends at 45, the total, so the row goes.
    EXPECT_EQ(screen->productCellArray().size(), 44u);
    EXPECT_FALSE(screen->moreRowListed());
    EXPECT_EQ(searches().size(), 3u);
}

// A row is a product in one condition: the same product in another condition is a row of its own,
// while the very same row sent again on a later page is listed once.
TEST_F(SearchScreenTest, AProductInAnotherConditionIsListedAndTheSameRowAgainIsNot) {
    // A copy of product 5 that differs in condition, SKU and price.
    Json preOwned = entity(5);
    preOwned["Condition"] = "Used";
    preOwned["BaseCatalogSku"] = "5-2";
    preOwned["Price"] = 9;
    struct Case {
        const char* name;
        Json repeated;
        std::size_t rows;
        std::size_t product5Rows;
    };
    const Case cases[] = {
        {"the same product, pre-owned", preOwned, 40, 2},
        {"the same new copy again", entity(5), 39, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        transport->removeAllRules();
        transport->clearRequests();
        // The second page holds 19 new entries with the repeated one put in front, 20 entries in
        // all: the pre-owned copy adds a row (20 + 20 = 40, with two Product 5 rows), while the
        // same new copy is dropped (20 + 19 = 39).
        Json second = Json::parse(page(22, 19, paging(20, 60)));
        second["SearchResult"]["EntityList"].insert(second["SearchResult"]["EntityList"].begin(), c.repeated);
        transport->onRegex("GET", "catalog/search.*[?&]offset=0(&|$)",
                           FakeTransport::Reply::json(page(1, 20, paging(0, 60))));
        transport->onRegex("GET", "catalog/search.*[?&]offset=20(&|$)",
                           FakeTransport::Reply::json(second.dump()));
        openSearch();
        searchFor("drift");
        scrollToEnd();
        EXPECT_EQ(screen->productCellArray().size(), c.rows);
        const auto names = productNames();
        EXPECT_EQ(static_cast<std::size_t>(std::count(names.begin(), names.end(), "Product 5")),
                  c.product5Rows);
        EXPECT_TRUE(screen->moreRowListed()) << "60 results: a third page remains";
        navigation.reset();
        screen.reset();
    }
}

TEST_F(SearchScreenTest, BackFromAProductAfterThreePagesTheNextPageAsksForOffsetSixty) {
    // Three full pages out of a total of 90 for offsets 0, 20 and 40; the fourth page, at offset
    // 60, is added next.
    for (int offset = 0; offset < 60; offset += 20)
        transport->onRegex("GET", "catalog/search.*[?&]offset=" + std::to_string(offset) + "(&|$)",
                           FakeTransport::Reply::json(page(offset + 1, 20, paging(offset, 90))));
    transport->onRegex("GET", "catalog/search.*[?&]offset=60(&|$)",
                       FakeTransport::Reply::json(page(61, 20, paging(60, 90))));
    // Row index 3 is Product 4 (pages number from 1), so tapping it fetches COM-4.
    transport->on("GET", "catalog/products/COM-4",
                  FakeTransport::Reply::json(R"({"Product":{"ProductKey":"COM-4","Title":"Product 4",)"
                                             R"("Variants":[{"Sku":"4-1","Condition":"New","Price":14}]}})"));
    openSearch();
    searchFor("drift");
    scrollToEnd();
    scrollToEnd();
    ASSERT_EQ(screen->productCellArray().size(), 60u);
    ASSERT_EQ(searches().size(), 3u);
    // Brings row 3 to the top of the view before it is tapped.
    screen->searchTableView()->scrollToRowAtIndexPath({0, 3}, platform::TableViewScrollPosition::Top, false);
    screen->searchTableView()->userSelectRowAtIndexPath({0, 3});
    settleAll(1);
    ASSERT_NE(navigation->topViewController(), screen) << "the product page is up";
    // Back from the product page, the 60 rows and the more-results row must still be there, and
    // the next page must continue at offset 60 rather than start over.
    navigation->popViewControllerAnimated(false);
    settleAll(1);
    ASSERT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(screen->productCellArray().size(), 60u);
    EXPECT_TRUE(screen->moreRowListed());
    scrollToEnd();
    ASSERT_EQ(searches().size(), 4u);
    EXPECT_EQ(lastSearchValue("offset"), "60");
    EXPECT_EQ(screen->productCellArray().size(), 80u);
}

TEST_F(SearchScreenTest, BuildingTheMoreRowAgainWhileItsPageIsUnderWayAsksOnce) {
    transport->onRegex("GET", "catalog/search.*offset=0(&|$)",
                       FakeTransport::Reply::json(page(1, 20, paging(0, 90))));
    // The second page answers only after 5, so it is still on its way while the row is built
    // again.
    transport->onRegex("GET", "catalog/search.*offset=20(&|$)",
                       FakeTransport::Reply::json(page(21, 20, paging(20, 90))).after(5));
    openSearch();
    searchFor("drift");
    scrollToEnd();
    // reloadData builds the more-results row again and onMoreAction taps it; neither may send a
    // second request for the page already asked for.
    screen->searchTableView()->reloadData();
    screen->moreCell()->onMoreAction();
    shell->window->layoutIfNeeded();
    settle();
    EXPECT_EQ(searches().size(), 2u);
    // The screen stays marked as getting more results while the single page-two request is open.
    EXPECT_TRUE(screen->gettingMoreResults());
    advance(5);
    settleAll();
    EXPECT_EQ(screen->productCellArray().size(), 40u);
    EXPECT_FALSE(screen->gettingMoreResults());
}

// Results near their end with the keyboard up; the keyboard goes away, so the list grows and pulls its
// offset in; the next page comes. When the keyboard comes back the rows shown stay where they are: the
// list does not jump back to where it was before the page came.
TEST_F(SearchScreenTest, RowsStayInPlaceWhenTheKeyboardComesBackAfterTheNextPage) {
    transport->onRegex("GET", "catalog/search.*offset=0(&|$)",
                       FakeTransport::Reply::json(page(1, 20, paging(0, 90))));
    // Page two answers after 2, which leaves time to move the keyboard while it is on its way.
    transport->onRegex("GET", "catalog/search.*offset=20(&|$)",
                       FakeTransport::Reply::json(page(21, 20, paging(20, 90))).after(2));
    openSearch();
    searchFor("drift");
    auto table = screen->searchTableView();
    auto field = screen->searchTextField();
    const double tall = table->frame().height();
    // Moves the keyboard up or down, then lets its animation finish and lays out, so frames and
    // offsets are read after the change.
    const auto keyboard = [&](bool up) {
        if (up)
            field->becomeFirstResponder();
        else
            field->resignFirstResponder();
        advance(platform::Keyboard::kAnimationDuration + 0.1);
        shell->window->layoutIfNeeded();
    };

    keyboard(true);
    ASSERT_EQ(table->frame().height(), tall - HVSearchVC_iphone::kKeyboardInset);
    // Scrolled to the end: the more-results row shows and asks for the next page.
    table->scrollToRowAtIndexPath({0, table->numberOfRowsInSection(0) - 1},
                                  platform::TableViewScrollPosition::Bottom, false);
    shell->window->layoutIfNeeded();
    land();
    ASSERT_TRUE(screen->gettingMoreResults());
    // The content offset with the list scrolled to its end under the keyboard.
    const double end = table->contentOffset().y;

    keyboard(false);
    ASSERT_EQ(table->frame().height(), tall);
    const double pulledIn = table->contentOffset().y;
    // The offset is pulled in by exactly kKeyboardInset, the amount the list grew.
    EXPECT_EQ(pulledIn, end - HVSearchVC_iphone::kKeyboardInset);

    advance(2);
    settleAll();
    ASSERT_EQ(screen->productCellArray().size(), 40u);
    // The new page adds rows below without moving the offset.
    EXPECT_EQ(table->contentOffset().y, pulledIn);
    const int firstRow = table->indexPathsForVisibleRows().front().row;

    keyboard(true);
    EXPECT_EQ(table->frame().height(), tall - HVSearchVC_iphone::kKeyboardInset);
    EXPECT_EQ(table->contentOffset().y, pulledIn);
    // With the keyboard back, the offset and the first visible row are the ones from before it
    // came back.
    EXPECT_EQ(table->indexPathsForVisibleRows().front().row, firstRow);
}

TEST_F(SearchScreenTest, ASortRestartsAtOffsetZeroAndOnlyTheLatestOfTwoQuickSortsIsShown) {
    // A catch-all reply for any search; the offset=20 rule added after it is tried first.
    transport->on("GET", "catalog/search", FakeTransport::Reply::json(page(1, 20, paging(0, 90))));
    transport->onRegex("GET", "catalog/search.*offset=20(&|$)",
                       FakeTransport::Reply::json(page(21, 20, paging(20, 90))));
    openSearch();
    searchFor("drift");
    scrollToEnd();
    ASSERT_EQ(screen->productCellArray().size(), 40u);
    // The older answer comes last.
    transport->onRegex("GET", "catalog/search(?=.*sortBy=Price)(?=.*sortDirection=0)",
                       FakeTransport::Reply::json(page(500, 20, paging(0, 90))).after(2));
    // Each pattern uses two lookaheads so sortBy=Price and the direction match in either order;
    // direction 0 answers after 2 and direction 1 after 1.
    transport->onRegex("GET", "catalog/search(?=.*sortBy=Price)(?=.*sortDirection=1)",
                       FakeTransport::Reply::json(page(700, 20, paging(0, 90))).after(1));
    screen->sortView()->onSortPriceAction();
    // The first price tap asks for direction 0, and the second, straight after it, for direction
    // 1.
    screen->sortView()->onSortPriceAction();
    const auto sent = searches();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(queryValue(sent[2], "sortDirection"), "0");
    EXPECT_EQ(queryValue(sent[3], "sortDirection"), "1");
    for (const auto& request : {sent[2], sent[3]}) {
        EXPECT_EQ(queryValue(request, "offset"), "0");
        EXPECT_EQ(queryValue(request, "includeNavigation"), "True");
    }
    // While the sorts are under way, building the more-results row asks for nothing.
    screen->moreSearchResults();
    // Page one, page two and the two sorts make four requests.
    EXPECT_EQ(searches().size(), 4u);
    // At 1.2 only the direction-1 answer (after 1) has come, and its 20 rows, starting with
    // Product 700, replace the 40.
    advance(1.2);
    settle();
    EXPECT_EQ(productNames().front(), "Product 700");
    EXPECT_EQ(productNames().size(), 20u) << "the sorted list starts again";
    // By 2.4 the direction-0 answer has come too, the list still starts with Product 700, and the
    // view is scrolled to the top.
    advance(1.2);
    settleAll();
    EXPECT_EQ(productNames().front(), "Product 700") << "the older sort's answer is dropped";
    EXPECT_EQ(screen->searchTableView()->contentOffset().y, 0);
}

TEST_F(SearchScreenTest, CheckedFacetValuesAreSentJoinedWithPlusAndReplaceTheList) {
    transport->on("GET", "catalog/search", FakeTransport::Reply::json(page(1, 20, paging(0, 90))));
    openSearch();
    searchFor("drift");
    // Only searches with a filter get the three-result page, and its total of 3 leaves no
    // more-results row.
    transport->onRegex("GET",
                       "catalog/search.*[?&]filter=", FakeTransport::Reply::json(page(300, 3, paging(0, 3))));
    // The two ids become platform-nova5+category-accessories and the search restarts at offset 0.
    screen->filtersUpdated({"platform-nova5", "category-accessories"});
    settleAll();
    EXPECT_EQ(lastSearchValue("filter"), "platform-nova5+category-accessories");
    EXPECT_EQ(lastSearchValue("offset"), "0");
    EXPECT_EQ(productNames(), (std::vector<std::string>{"Product 300", "Product 301", "Product 302"}));
    EXPECT_FALSE(screen->moreRowListed());
    // An empty selection sends an empty filter value.
    screen->filtersUpdated({});
    settleAll();
    EXPECT_EQ(lastSearchValue("filter"), "");
}

TEST_F(SearchScreenTest, TypingAsksForSuggestionsFromTheThirdCharacterAndAChosenOneIsSearched) {
    // The answer repeats Ember Circuit and has an entry with no Title; the screen shows each title
    // once, in order, and skips the untitled one.
    transport->on("GET", "catalog/typeahead",
                  FakeTransport::Reply::json(R"([{"Title":"Ember Circuit"},{"Title":"Ember Harbor"},)"
                                             R"({"Title":"Ember Circuit"},{"Name":"no title"}])"));
    transport->on("GET", "catalog/search", FakeTransport::Reply::json(page(1, 5, paging(0, 5))));
    openSearch();
    auto field = screen->searchTextField();
    ASSERT_TRUE(field->isFirstResponder()) << "the field takes the keyboard on appearance";
    advance(platform::Keyboard::kAnimationDuration + 0.1);
    struct Step {
        const char* typed;
        const char* fieldAfter;
        std::size_t requests;
    };
    // A leading space is dropped from the field, and suggestions are asked for only once the text
    // has three characters: E and Em ask nothing, Emb asks once.
    const Step steps[] = {{" ", "", 0}, {"E", "E", 0}, {"m", "Em", 0}, {"b", "Emb", 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        shell->window->insertText(step.typed);
        settle();
        EXPECT_EQ(field->text(), step.fieldAfter);
        EXPECT_EQ(transport->requestsMatching("catalog/typeahead").size(), step.requests);
    }
    EXPECT_EQ(queryValue(transport->requestsMatching("catalog/typeahead").back(), "search"), "Emb");
    EXPECT_TRUE(screen->typeAHeadActive());
    EXPECT_EQ(screen->typeAHeadArray(), (std::vector<std::string>{"Ember Circuit", "Ember Harbor"}));
    ASSERT_EQ(screen->searchTableView()->numberOfRowsInSection(0), 2);

    // Clears the queued analytics events, so only those from choosing the suggestion are looked
    // at.
    queue().removeAllEvents();
    screen->searchTableView()->userSelectRowAtIndexPath({0, 1});
    settleAll();
    EXPECT_EQ(lastSearchValue("search"), "Ember Harbor");
    EXPECT_EQ(field->text(), "Emb") << "the field keeps what was typed";
    drain();
    bool found = false;
    // After drain the search event may already be in a sent batch, which is either an array of
    // events or one event, or may still be queued, so both places are checked.
    for (const auto& batch : sentBatches())
        for (const auto& event : batch.is_array() ? batch : Json::array({batch}))
            if (event.value("event", "") == "Product_SearchCatalog") {
                // The event carries the typed Emb, not the chosen Ember Harbor.
                EXPECT_EQ(event["data"].value("term", ""), "Emb");
                found = true;
            }
    for (const auto& event : queued())
        if (event.value("event", "") == "Product_SearchCatalog") {
            EXPECT_EQ(event["data"].value("term", ""), "Emb");
            found = true;
        }
    EXPECT_TRUE(found) << "the search event carries the typed text";
}

// The suggestions are asked for the text the edit leaves: a deletion or an edit in the middle included.
TEST_F(SearchScreenTest, SuggestionsAreAskedForTheTextTheEditLeaves) {
    transport->on("GET", "catalog/typeahead", FakeTransport::Reply::json(R"([{"Title":"Ember Circuit"}])"));
    openSearch();
    auto field = screen->searchTextField();
    ASSERT_TRUE(field->isFirstResponder());
    advance(platform::Keyboard::kAnimationDuration + 0.1);
    for (const char* typed : {"E", "m", "b", "e", "r"})
        shell->window->insertText(typed);
    settle();
    struct Step {
        const char* name;
        std::function<void()> edit;
        const char* fieldAfter;
        const char* asked;
    };
    // From Ember: a backspace leaves Embe; a caret at 1 with nothing selected puts x after E,
    // giving Exmbe; selecting the two characters xm from 1 and typing Q gives EQbe. Each edit asks
    // once, for exactly that text.
    const Step steps[] = {
        {"a backspace", [&] { shell->window->deleteBackward(); }, "Embe", "Embe"},
        {"a letter in the middle",
         [&] {
             field->setSelectedRange({1, 0});
             shell->window->insertText("x");
         },
         "Exmbe", "Exmbe"},
        {"a selection replaced",
         [&] {
             field->setSelectedRange({1, 2});
             shell->window->insertText("Q");
         },
         "EQbe", "EQbe"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const auto before = transport->requestsMatching("catalog/typeahead").size();
        step.edit();
        settle();
        EXPECT_EQ(field->text(), step.fieldAfter);
        const auto asked = transport->requestsMatching("catalog/typeahead");
        ASSERT_EQ(asked.size(), before + 1);
        EXPECT_EQ(queryValue(asked.back(), "search"), step.asked);
    }
}

// A slow answer for older text neither replaces the suggestions for the latest text nor takes the
// loading overlay away from a search under way.
TEST_F(SearchScreenTest, ASlowSuggestionAnswerForOlderTextIsDropped) {
    // Emb answers after 2 and Embe after 0.5, so the answer for the older text comes last; the
    // search answers after 5.
    transport->onRegex("GET", "catalog/typeahead.*[?&]search=Emb(&|$)",
                       FakeTransport::Reply::json(R"([{"Title":"Ember Circuit"}])").after(2));
    transport->onRegex("GET", "catalog/typeahead.*[?&]search=Embe(&|$)",
                       FakeTransport::Reply::json(R"([{"Title":"Ember Harbor"}])").after(0.5));
    transport->on("GET", "catalog/search", FakeTransport::Reply::json(page(1, 5, paging(0, 5))).after(5));
    openSearch();
    advance(platform::Keyboard::kAnimationDuration + 0.1);
    for (const char* typed : {"E", "m", "b", "e"})
        shell->window->insertText(typed);
    land();
    ASSERT_EQ(transport->requestsMatching("catalog/typeahead").size(), 2u);
    // After 1 only the Embe answer has come.
    advance(1);
    land();
    EXPECT_EQ(screen->typeAHeadArray(), std::vector<std::string>{"Ember Harbor"});
    shell->window->pressReturn();
    land();
    ASSERT_NE(HVActivityIndicator::sharedInstance()->superview(), nullptr) << "the search is under way";
    // At 2.5 the Emb answer has come in; it must neither replace Ember Harbor nor remove the
    // overlay.
    advance(1.5);
    land();
    EXPECT_EQ(screen->typeAHeadArray(), std::vector<std::string>{"Ember Harbor"});
    EXPECT_NE(HVActivityIndicator::sharedInstance()->superview(), nullptr)
        << "the loading overlay stays until the search answers";
    // The search, asked at about 1, answers by 6, within the 7.5 that has passed.
    advance(5);
    settleAll();
    EXPECT_TRUE(screen->showingProducts());
    EXPECT_EQ(HVActivityIndicator::sharedInstance()->superview(), nullptr);
}

// A failed sort leaves the list in its old order: the bar shows that order again, every other sort
// can be chosen, a retry asks for the same sort, and the next page continues the list.
TEST_F(SearchScreenTest, AFailedSortPutsTheBarBackToTheOrderTheListShows) {
    transport->on("GET", "catalog/search", FakeTransport::Reply::json(page(1, 20, paging(0, 90))));
    transport->onRegex("GET", "catalog/search.*[?&]offset=20(&|$)",
                       FakeTransport::Reply::json(page(21, 20, paging(20, 90))));
    openSearch();
    searchFor("drift");
    auto bar = screen->sortView();
    ASSERT_TRUE(bar->bestSellersSortSelected());

    // times(1) makes only the first Price search fail; a later one falls to the other rules.
    transport->onRegex("GET", "catalog/search.*sortBy=Price", FakeTransport::Reply::status(500).times(1));
    bar->onSortPriceAction();
    settleAll(0.2);
    EXPECT_TRUE(showing("Unable to retrieve data."));
    EXPECT_TRUE(bar->bestSellersSortSelected());
    EXPECT_FALSE(bar->priceSortSelected());
    // The search values go back to Popularity with direction 1, so later requests carry the sort
    // the list shows.
    EXPECT_EQ(screen->searchValues().value("sortBy", ""), "Popularity");
    EXPECT_EQ(screen->searchValues().value("sortDirection", ""), "1");
    EXPECT_EQ(productNames().front(), "Product 1");
    advance(3);
    scrollToEnd();
    EXPECT_EQ(lastSearchValue("sortBy"), "Popularity");
    EXPECT_EQ(screen->productCellArray().size(), 40u) << "the next page continues the list";

    transport->onRegex("GET", "catalog/search(?=.*sortBy=Price)(?=.*sortDirection=0)",
                       FakeTransport::Reply::json(page(500, 20, paging(0, 90))));
    bar->onSortPriceAction();
    settleAll();
    EXPECT_EQ(lastSearchValue("sortDirection"), "0") << "the retry asks for the lowest price first again";
    EXPECT_EQ(productNames().front(), "Product 500");
    ASSERT_TRUE(bar->priceSortSelected());

    transport->onRegex("GET", "catalog/search.*sortBy=Popularity",
                       FakeTransport::Reply::status(500).times(1));
    bar->onSortBestSellersAction();
    settleAll(0.2);
    EXPECT_TRUE(bar->priceSortSelected());
    EXPECT_TRUE(bar->priceSortAscending());
    EXPECT_FALSE(bar->bestSellersSortSelected());
    EXPECT_TRUE(bar->sortBestSellersButton()->isUserInteractionEnabled())
        << "Best Sellers can be tried again";
    // With Best Sellers failed, the values stay at Price with direction 0, the sort the list
    // shows.
    EXPECT_EQ(screen->searchValues().value("sortBy", ""), "Price");
    EXPECT_EQ(screen->searchValues().value("sortDirection", ""), "0");
    advance(3);
    // Through the window, as a customer taps it.
    auto bestSellers = bar->sortBestSellersButton();
    shell->window->layoutIfNeeded();
    // The button's centre is converted to window coordinates (a null target view) and tapped
    // there; the Popularity failure is used up, so this search succeeds and the catch-all page
    // starts with Product 1.
    shell->window->tap(bestSellers->convertPointToView(bestSellers->bounds().center(), nullptr));
    settleAll();
    EXPECT_EQ(lastSearchValue("sortBy"), "Popularity");
    EXPECT_EQ(productNames().front(), "Product 1");
    EXPECT_TRUE(bar->bestSellersSortSelected());
}

// A sort tapped while the next page is on its way fails: the page's answer belongs to the old request
// and is dropped, and a tap on the more-results row still fetches that page.
TEST_F(SearchScreenTest, AFailedSortWhileAPageIsOnItsWayLeavesTheMoreRowWorking) {
    transport->on("GET", "catalog/search", FakeTransport::Reply::json(page(1, 20, paging(0, 90))));
    transport->onRegex("GET", "catalog/search.*[?&]offset=20(&|$)",
                       FakeTransport::Reply::json(page(21, 20, paging(20, 90))).after(2).times(1));
    openSearch();
    searchFor("drift");
    auto table = screen->searchTableView();
    table->scrollToRowAtIndexPath({0, table->numberOfRowsInSection(0) - 1},
                                  platform::TableViewScrollPosition::Bottom, false);
    shell->window->layoutIfNeeded();
    land();
    ASSERT_EQ(searches().size(), 2u) << "the next page is on its way";

    // The sort fails at once, while page two is still on its way.
    transport->onRegex("GET", "catalog/search.*sortBy=Price", FakeTransport::Reply::status(500).times(1));
    screen->sortView()->onSortPriceAction();
    land();
    ASSERT_TRUE(showing("Unable to retrieve data."));
    // By 3, page two's answer has come and been dropped, which leaves 20 rows.
    advance(3);
    settleAll();
    EXPECT_EQ(screen->productCellArray().size(), 20u) << "the page answering the old request is dropped";
    ASSERT_TRUE(screen->moreRowListed());

    // The first offset=20 rule is used up, so a fresh one answers the retry.
    transport->onRegex("GET", "catalog/search.*[?&]offset=20(&|$)",
                       FakeTransport::Reply::json(page(21, 20, paging(20, 90))));
    ASSERT_TRUE(screen->moreCell());
    screen->moreCell()->moreButton()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    settleAll();
    // The first search, the dropped page, the failed sort and this page make four requests, the
    // last at offset 20 with the list's own sort, Popularity.
    ASSERT_EQ(searches().size(), 4u);
    EXPECT_EQ(lastSearchValue("offset"), "20");
    EXPECT_EQ(lastSearchValue("sortBy"), "Popularity");
    EXPECT_EQ(screen->productCellArray().size(), 40u);
}

// A failed facet change leaves the list as it was: the panel shows the selection the list was
// searched with, and later searches do not carry the failed one.
TEST_F(SearchScreenTest, AFailedFacetChangePutsThePanelBackToTheSelectionTheListShows) {
    transport->on("GET", "catalog/search", FakeTransport::Reply::json(page(1, 20, paging(0, 90))));
    transport->onRegex("GET", "catalog/search.*[?&]filter=platform-nova5(&|$)",
                       FakeTransport::Reply::json(page(300, 3, paging(0, 3))));
    // The joining plus is percent-encoded as %2B in the request, so the failing rule matches that
    // form; the nova5 rule above ends at the value, so it does not match this request.
    transport->onRegex("GET", "catalog/search.*[?&]filter=platform-nova5%2Bplatform-elect",
                       FakeTransport::Reply::status(500));
    openSearch();
    searchFor("drift");
    auto panel = screen->filterView();
    panel->onOpenFilterAction();
    advance(0.5);
    // Finds a facet value's tile by its title among the panel's rows; gives null when none
    // matches.
    auto tile = [&](const std::string& name) -> std::shared_ptr<HVFilterOptionsView> {
        for (const auto& row : panel->filterViewCells())
            for (const auto& candidate : row->filterItemViews())
                if (candidate->sortTitleLabel()->text() == name)
                    return candidate;
        return nullptr;
    };
    ASSERT_TRUE(tile("Nova 5"));
    tile("Nova 5")->onSelectAction();
    settleAll();
    ASSERT_EQ(productNames().size(), 3u);
    ASSERT_TRUE(tile("Electronics"));
    tile("Electronics")->onSelectAction();
    settleAll(0.2);
    EXPECT_TRUE(showing("Unable to load Filters."));
    EXPECT_EQ(productNames().size(), 3u) << "the list stays filtered by Nova 5";
    EXPECT_TRUE(tile("Nova 5")->filterSelected());
    EXPECT_FALSE(tile("Electronics")->filterSelected());
    // The panel's list and the search values both hold only platform-nova5 again.
    EXPECT_EQ(panel->filterList(), std::vector<std::string>{"platform-nova5"});
    EXPECT_EQ(screen->searchValues().value("filter", ""), "platform-nova5");
    advance(3);
    transport->onRegex("GET", "catalog/search.*sortBy=Price",
                       FakeTransport::Reply::json(page(300, 3, paging(0, 3))));
    screen->sortView()->onSortPriceAction();
    settleAll();
    EXPECT_EQ(lastSearchValue("filter"), "platform-nova5") << "the sort keeps the list's selection";
}

TEST_F(SearchScreenTest, EachFailureShowsItsOwnText) {
    struct Case {
        const char* name;
        std::function<void(SearchScreenTest&)> act;
        const char* text;
    };
    const Case cases[] = {
        {"the first search", [](SearchScreenTest&) {}, "No search data to display at this time."},
        {"a sort", [](SearchScreenTest& t) { t.screen->sortView()->onSortPriceAction(); },
         "Unable to retrieve data."},
        {"a facet change with the panel open",
         [](SearchScreenTest& t) {
             t.screen->filterView()->onOpenFilterAction();
             t.advance(0.5);
             t.screen->filtersUpdated({"platform-nova5"});
         },
         "Unable to load Filters."},
        {"the next page", [](SearchScreenTest& t) { t.scrollToEnd(); },
         "UNABLE TO FETCH MORE SEARCH RESULTS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        transport->removeAllRules();
        const bool first = std::string(c.name) == "the first search";
        // Every search fails unless a rule added after this one matches first.
        transport->on("GET", "catalog/search", FakeTransport::Reply::status(500));
        // The rule added last is tried first: the first search succeeds once.
        if (!first)
            transport->onRegex("GET", "catalog/search.*offset=0(&|$)",
                               FakeTransport::Reply::json(page(1, 20, paging(0, 90))).times(1));
        // The offset=0 rule answers only once, so a later sort or facet search, which also asks at
        // offset 0, falls through to the failing rule.
        openSearch();
        searchFor("drift");
        c.act(*this);
        settleAll(0.2);
        EXPECT_TRUE(showing(c.text)) << c.text;
        EXPECT_EQ(HVActivityIndicator::sharedInstance()->superview(), nullptr)
            << "the loading overlay is gone";
        if (std::string(c.name) == "the next page") {
            EXPECT_TRUE(screen->moreRowListed()) << "the row stays for another try";
            // After a failed next page the row stops spinning and nothing is marked as being
            // fetched.
            EXPECT_FALSE(screen->moreCell()->isAnimating());
            EXPECT_FALSE(screen->gettingMoreResults());
        }
        // The failure view is a shared instance, so it is taken away before the next case.
        HVNoDataView::sharedInstance()->removeNoDataView();
        advance(3);
        navigation.reset();
        screen.reset();
    }
}

TEST_F(SearchScreenTest, LeavingPopsToTheRootOrOneLevel) {
    for (bool oneLevel : {false, true}) {
        SCOPED_TRACE(oneLevel ? "one level" : "to the root");
        auto root = std::make_shared<shelltest::StandIn>("HVShopTVC_iphone");
        navigation = HVNavigationController::create(root);
        platform::ViewController::setRootViewController(*shell->window, navigation);
        advance(1);
        // Qualified with platform::NavigationController, this calls the base push directly, so an
        // override in HVNavigationController is not used.
        navigation->platform::NavigationController::pushViewController(
            std::make_shared<shelltest::StandIn>("HVEditWatchlistVC_iphone"), false);
        screen = std::dynamic_pointer_cast<HVSearchVC_iphone>(platform::SceneRegistry::shared().instantiate(
            HVSearchVC_iphone::kStoryboard, HVSearchVC_iphone::kIdentifier));
        screen->setShouldPopToPreviousViewController(oneLevel);
        navigation->platform::NavigationController::pushViewController(screen, false);
        advance(1);
        navigation->handleNavBarBack();
        advance(1);
        std::vector<std::string> stack;
        for (const auto& controller : navigation->viewControllers())
            stack.push_back(controller->className());
        const std::vector<std::string> expected =
            oneLevel ? std::vector<std::string>{"HVShopTVC_iphone", "HVEditWatchlistVC_iphone"}
                     : std::vector<std::string>{"HVShopTVC_iphone"};
        EXPECT_EQ(stack, expected);
        EXPECT_TRUE(screen->productCellArray().empty());
        EXPECT_EQ(screen->searchBtn()->superview(), nullptr) << "the bar's buttons go with the screen";
    }
}

TEST_F(SearchScreenTest, TappingAResultFetchesItsProductAndPushesTheProductPage) {
    transport->on("GET", "catalog/search", FakeTransport::Reply::json(page(1, 20, paging(0, 20))));
    transport->on("GET", "catalog/products/COM-4",
                  FakeTransport::Reply::json(R"({"Product":{"ProductKey":"COM-4","Title":"Product 4",)"
                                             R"("Variants":[{"Sku":"4-1","Condition":"New","Price":14}]}})"));
    openSearch();
    searchFor("drift");
    // Two taps on row 3 (Product 4) before any answer: only one product request goes out.
    screen->searchTableView()->userSelectRowAtIndexPath({0, 3});
    screen->searchTableView()->userSelectRowAtIndexPath({0, 3});
    settleAll(1);
    EXPECT_EQ(transport->requestsMatching("catalog/products/").size(), 1u)
        << "a second tap waits for the first";
    auto page = std::dynamic_pointer_cast<HVProductDetailVC_iphone>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->product()->productID(), "COM-4");
    // The search button is hidden once the product page is on top.
    EXPECT_TRUE(screen->searchBtn()->isHidden());
}

TEST_F(SearchScreenTest, AProductThatCannotBeFetchedSaysSoAndTheScreenStays) {
    // No products rule is added here; the tap is expected to end in the product error, with the
    // screen still on top.
    transport->on("GET", "catalog/search", FakeTransport::Reply::json(page(1, 20, paging(0, 20))));
    openSearch();
    searchFor("drift");
    screen->searchTableView()->userSelectRowAtIndexPath({0, 0});
    settleAll(0.2);
    EXPECT_TRUE(showing("Unable to load product."));
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(SearchScreenTest, TheSearchButtonBringsTheSearchBarBackForANewSearch) {
    transport->on("GET", "catalog/search", FakeTransport::Reply::json(page(1, 20, paging(0, 90))));
    openSearch();
    searchFor("drift");
    // A facet value is set first, so the reset can be seen to drop it.
    screen->filtersUpdated({"platform-nova5"});
    settleAll();
    screen->onSearchCloseAction();
    settleAll();
    EXPECT_FALSE(screen->showingProducts());
    EXPECT_EQ(screen->searchTableView()->numberOfRowsInSection(0), 0);
    // The search bar and the sort bar both go back to 0.
    EXPECT_EQ(screen->searchBarVerticalConstraint()->constant(), 0);
    EXPECT_EQ(screen->sortViewHeightConstraint()->constant(), 0);
    EXPECT_FALSE(screen->searchValues().contains("filter"));
    EXPECT_FALSE(screen->filterView()) << "the panel leaves with the slide";
    EXPECT_TRUE(screen->searchTextField()->isFirstResponder());
}

// After a failed sort or facet change nothing is on its way for the more-results row unless it asked
// again: it spins only while its page is coming, else it stands still and waits for a tap.
TEST_F(SearchScreenTest, AfterAFailedChangeTheMoreRowSpinsOnlyWhileItsPageIsOnItsWay) {
    struct Case {
        const char* name;
        // The row is built (and asks) before the change; otherwise while the change is under way.
        bool builtBefore;
        std::function<void(SearchScreenTest&)> change;
    };
    const Case cases[] = {
        {"a sort fails while the next page is on its way", true,
         [](SearchScreenTest& t) { t.screen->sortView()->onSortPriceAction(); }},
        {"a facet change fails while the next page is on its way", true,
         [](SearchScreenTest& t) { t.screen->filtersUpdated({"platform-nova5"}); }},
        {"the row is built while a sort is under way, and the sort fails", false,
         [](SearchScreenTest& t) { t.screen->sortView()->onSortPriceAction(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        transport->removeAllRules();
        transport->clearRequests();
        // The rule added last is tried first.
        transport->onRegex("GET", "catalog/search.*(sortBy=Price|[?&]filter=)",
                           FakeTransport::Reply::status(500).after(1));
        transport->onRegex("GET", "catalog/search.*[?&]offset=20(&|$)",
                           FakeTransport::Reply::json(page(21, 20, paging(20, 90))).after(2));
        // This rule answers the first search once; the sort and facet searches also ask at offset
        // 0 but, with it used up, fall to the failure.
        transport->onRegex("GET", "catalog/search.*[?&]offset=0(&|$)",
                           FakeTransport::Reply::json(page(1, 20, paging(0, 90))).times(1));
        openSearch();
        searchFor("drift");
        ASSERT_TRUE(screen->moreRowListed());
        auto buildRow = [&] {
            auto table = screen->searchTableView();
            table->scrollToRowAtIndexPath({0, table->numberOfRowsInSection(0) - 1},
                                          platform::TableViewScrollPosition::Bottom, false);
            shell->window->layoutIfNeeded();
            land();
        };
        if (c.builtBefore) {
            // Built before: the first search and page two make two requests, and the change is a
            // third.
            buildRow();
            ASSERT_EQ(searches().size(), 2u) << "the next page is on its way";
            c.change(*this);
        } else {
            // Built after: the sort is under way, so the row asks nothing, and the count is the
            // first search plus the sort.
            c.change(*this);
            buildRow();
            ASSERT_EQ(searches().size(), 2u) << "the row asks nothing while the sort is under way";
        }
        ASSERT_TRUE(screen->moreCell());
        // At 1.2 the change's failure (after 1) has landed, and page two's answer (after 2) has
        // not.
        advance(1.2);
        land();
        EXPECT_TRUE(screen->moreRowListed()) << "the list stays as it was";
        EXPECT_EQ(screen->moreCell()->isAnimating(), screen->gettingMoreResults())
            << "right after the failure";
        advance(3);
        settleAll();
        // Page two's answer, landed by 4.2, is dropped, so the list keeps its 20 rows.
        EXPECT_EQ(screen->productCellArray().size(), 20u);
        EXPECT_EQ(screen->moreCell()->isAnimating(), screen->gettingMoreResults()) << "once all has landed";
        HVNoDataView::sharedInstance()->removeNoDataView();
        navigation.reset();
        screen.reset();
    }
}

// Suggestions read as the product rows do (entities decoded), while the search for a chosen one
// sends it as the answer gave it; the facet panel's title shows the term decoded.
TEST_F(SearchScreenTest, SuggestionsAreShownDecodedAndSearchedAsTheAnswerGaveThem) {
    transport->on("GET", "catalog/typeahead",
                  FakeTransport::Reply::json(R"([{"Title":"Tides &amp; Tempests"},{"Title":"Tidewater"}])"));
    transport->on("GET", "catalog/search", FakeTransport::Reply::json(page(1, 5, paging(0, 5))));
    openSearch();
    advance(platform::Keyboard::kAnimationDuration + 0.1);
    shell->window->insertText("Tid");
    settle();
    ASSERT_EQ(screen->searchTableView()->numberOfRowsInSection(0), 2);
    shell->window->layoutIfNeeded();
    std::vector<std::string> shown;
    // Each suggestion row's text is read from the label found by kTypeAheadLabelTag.
    for (int row = 0; row < 2; ++row) {
        auto cell = screen->searchTableView()->cellForRowAtIndexPath({0, row});
        ASSERT_TRUE(cell);
        auto label = std::dynamic_pointer_cast<platform::Label>(
            cell->viewWithTag(HVSearchVC_iphone::kTypeAheadLabelTag));
        ASSERT_TRUE(label);
        shown.push_back(label->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Tides & Tempests", "Tidewater"}));

    screen->searchTableView()->userSelectRowAtIndexPath({0, 0});
    settleAll();
    EXPECT_EQ(lastSearchValue("search"), "Tides &amp; Tempests") << "the term goes as the answer gave it";
    ASSERT_TRUE(screen->filterView());
    // The panel's title puts "for" before the decoded term, while searchTerm below keeps the raw
    // one.
    EXPECT_EQ(screen->filterView()->filterSearchTitle()->text(), "for Tides & Tempests");
    EXPECT_EQ(screen->filterView()->searchTerm(), "Tides &amp; Tempests") << "a saved search keeps the term";
}

// Under the search screen the navigation bar draws no divider line: from the screen's appearance on,
// and again when a preset search's bar comes back or a facet-value search starts.
TEST_F(SearchScreenTest, TheNavigationBarsDividerLineGoes) {
    struct Case {
        const char* name;
        std::function<void(SearchScreenTest&)> act;
    };
    const Case cases[] = {
        {"the screen appears", [](SearchScreenTest&) {}},
        {"the search button of a preset search that found nothing",
         [](SearchScreenTest& t) {
             // A preset search for drift with no filter; every search fails in this test, so it
             // ends showing no products.
             t.screen->performSearchWithSearchTerm("drift", "", {}, false);
             t.settleAll();
             ASSERT_FALSE(t.screen->showingProducts());
             // The appearance is cleared before the action, so a shadow image found afterwards was
             // set by that action.
             platform::NavigationBarAppearance::shared() = {};
             t.screen->onSearchCloseAction();
         }},
        {"a search by one facet value",
         [](SearchScreenTest& t) {
             platform::NavigationBarAppearance::shared() = {};
             t.screen->performSearchFilterCategoryName("Condition", "Pre-Owned", false);
         }},
    };
    // Every search fails, so each case ends without results.
    transport->on("GET", "catalog/search", FakeTransport::Reply::status(500));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::NavigationBarAppearance::shared() = {};
        openSearch();
        c.act(*this);
        const auto& shadow = platform::NavigationBarAppearance::shared().shadowImage;
        ASSERT_TRUE(shadow) << "a shadow image of its own in place of the line";
        bool empty = true;
        // Every pixel of the shadow image must have zero alpha.
        for (int x = 0; x < shadow->pixelWidth(); ++x)
            for (int y = 0; y < shadow->pixelHeight(); ++y)
                empty = empty && shadow->pixelColor(x, y).alpha() == 0;
        EXPECT_TRUE(empty) << "an empty one: nothing is drawn under the bar";
        HVNoDataView::sharedInstance()->removeNoDataView();
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        advance(3);
        navigation.reset();
        screen.reset();
    }
}

} // namespace
