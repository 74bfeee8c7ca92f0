// The pick-up store list: the expanded heights by what each store can hold, one card expanded at a
// time, paging through the more row (one request however often the row is built, no store twice),
// the ZIP search that replaces the list, and the ZIP field's rules.
#include "PickUpTestSupport.h"

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale.h>
#include <optional>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#include <sanitizer/lsan_interface.h>
// Defined only in builds with the address or leak sanitizer, so that ThreadCommaLocale can load
// its locale under a leak-check disabler there and nowhere else.
#define HV_HAS_LEAK_CHECK 1
#endif
#endif

namespace {

using namespace pickuptest;
using platform::FakeTransport;
using platform::IndexPath;

// Every helper works on the list's own table view and asks the controller the way the table would.
// A test can therefore read heights and row counts without waiting for a layout pass.
class StoreListTest : public PickUpFixture {
protected:
    // Reads the height the controller reports for a row of section 0, not a laid-out frame. A
    // closed row reads 110 whatever its store, while an expanded one reads that store's own
    // height.
    static double heightOf(HVStoreListVC_iphone& list, int row) {
        return list.tableViewHeightForRowAtIndexPath(*list.tableView(), IndexPath{0, row});
    }
    // Counts the more row along with the stores. Twenty stores out of 35 therefore give 21 rows,
    // and a list holding every store gives exactly its store count.
    static int rows(HVStoreListVC_iphone& list) {
        return list.tableViewNumberOfRowsInSection(*list.tableView(), 0);
    }
    // Taps the card of a row on screen, as the card's tap does.
    static void tapCard(HVStoreListVC_iphone& list, int row) {
        // The row is scrolled to the top without animation and laid out first, so the cell fetched
        // next is one the table has built for the screen.
        list.tableView()->scrollToRowAtIndexPath(IndexPath{0, row}, platform::TableViewScrollPosition::Top,
                                                 false);
        list.tableView()->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<StoreListCell>(
            list.tableView()->cellForRowAtIndexPath(IndexPath{0, row}));
        // A failed assertion here ends only this helper, because ASSERT_* returns from the
        // enclosing function. The calling test goes on and fails on its own later checks.
        ASSERT_TRUE(cell && cell->storeView());
        // The card's own tap handler is called, so the list learns of the tap through the card, as
        // it would from a real tap.
        cell->storeView()->handleSelected();
    }
    // The rows on screen whose card shows the expanded (minus) state.
    static std::vector<int> expandedCards(HVStoreListVC_iphone& list) {
        std::vector<int> expanded;
        // Only rows the table reports as visible are read. A test must bring the rows it cares
        // about on screen first, as the offset reset back to 0 does before each check.
        for (const auto& path : list.tableView()->indexPathsForVisibleRows())
            if (auto cell =
                    std::dynamic_pointer_cast<StoreListCell>(list.tableView()->cellForRowAtIndexPath(path)))
                if (cell->storeView()->isSelected())
                    expanded.push_back(path.row);
        return expanded;
    }
    // Scrolls to the last screenful and lays out again so the cells there, including any more row,
    // are built. For example, a content height of 2000 in bounds 568 tall gives an offset of 1432,
    // and a list shorter than the screen gives 0.
    static void scrollToBottom(HVStoreListVC_iphone& list) {
        auto& table = *list.tableView();
        // The first layout makes contentSize current before it is used in the offset sum.
        table.layoutIfNeeded();
        table.setContentOffset({0, std::max(0.0, table.contentSize().height - table.bounds().height())});
        table.layoutIfNeeded();
    }
};

TEST_F(StoreListTest, ExpandedHeightsFollowWhatEachStoreCanHoldAndOneCardExpandsAtATime) {
    // Four stores, one per kind of stock, with 4 given as the count, so every store is already
    // listed.
    auto list = openList({storeEntry(1001, kBoth), storeEntry(1002, kPreOwnedOnly),
                          storeEntry(1003, kNeither), storeEntry(1004, kInStockNotHoldable)},
                         4);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->navigationItem().title(), HVStoreListVC_iphone::kTitle);
    // The expanded heights, one per store: the two stores with something to hold get 250 and the
    // two without get 190.
    EXPECT_EQ(list->cellHeights(), (std::vector<double>{250, 250, 190, 190}));
    EXPECT_EQ(rows(*list), 4) << "every store is listed: no more row";
    for (int row = 0; row < 4; ++row)
        EXPECT_DOUBLE_EQ(heightOf(*list, row), 110) << "closed row " << row;
    // -1 means no card is expanded.
    EXPECT_EQ(list->selectedIdx(), -1);

    // Expanding row 2 gives it its own 190. Tapping row 1 next moves the expansion there, so row 1
    // reads 250 and row 2 falls back to 110: one card at a time.
    tapCard(*list, 2);
    EXPECT_EQ(list->selectedIdx(), 2);
    EXPECT_DOUBLE_EQ(heightOf(*list, 2), 190);
    tapCard(*list, 1);
    EXPECT_EQ(list->selectedIdx(), 1);
    EXPECT_DOUBLE_EQ(heightOf(*list, 1), 250);
    EXPECT_DOUBLE_EQ(heightOf(*list, 2), 110);
    list->tableView()->setContentOffset({0, 0});
    list->tableView()->layoutIfNeeded();
    EXPECT_EQ(expandedCards(*list), std::vector<int>{1}) << "only the expanded row's card shows minus";
    // Scrolled away and back, reused cards still show only one expanded card.
    scrollToBottom(*list);
    list->tableView()->setContentOffset({0, 0});
    list->tableView()->layoutIfNeeded();
    EXPECT_EQ(expandedCards(*list), std::vector<int>{1});
    // A second tap on the expanded card sets the selection back to -1.
    tapCard(*list, 1);
    EXPECT_EQ(list->selectedIdx(), -1) << "tapping the expanded card closes it";
    EXPECT_TRUE(expandedCards(*list).empty());
}

TEST_F(StoreListTest, AHoldButtonOpensTheHoldScreenForThatStoreAndCondition) {
    auto list = openList({storeEntry(1001, kBoth), storeEntry(1002, kPreOwnedOnly)}, 2);
    ASSERT_TRUE(list);
    // Row 1's store holds pre-owned copies only. Expanding it and laying out makes its buttons
    // current before they are read.
    tapCard(*list, 1);
    list->tableView()->layoutIfNeeded();
    auto cell =
        std::dynamic_pointer_cast<StoreListCell>(list->tableView()->cellForRowAtIndexPath(IndexPath{0, 1}));
    ASSERT_TRUE(cell);
    auto card = cell->storeView();
    EXPECT_TRUE(card->buyNewButton()->isHidden()) << "new cannot be held there";
    EXPECT_FALSE(card->buyPreownedButton()->isHidden());
    // The button's handler is called directly. One second of run loop then lets the hold screen be
    // pushed, so top() returns it.
    card->onPreownedBtn();
    advance(1);
    auto hold = std::dynamic_pointer_cast<HVHOPSVC_iphone>(top());
    ASSERT_TRUE(hold);
    EXPECT_EQ(hold->productVariant()->variantCondition(), VariantCondition::PreOwned);
    EXPECT_EQ(hold->product(), listProduct);
}

TEST_F(StoreListTest, TheMoreRowLoadsTheNextPageOnceAndTheListEndsWithTheLastStore) {
    // The second page, stores 1021 to 1035, is held back one second so the more row can be built
    // again while the request is still in flight.
    transport->on("GET", "/availability", availabilityReply(storeEntries(1021, 15), 20, 35).after(1));
    // Twenty stores out of a count of 35 leave fifteen to fetch, so the list ends in a more row 40
    // tall.
    auto list = openList(storeEntries(1001, 20), 35);
    ASSERT_TRUE(list);
    ASSERT_EQ(rows(*list), 21) << "20 stores and the more row";
    EXPECT_DOUBLE_EQ(heightOf(*list, 20), 40);

    // The row is built when it comes into view, and built again before the page arrives.
    scrollToBottom(*list);
    list->tableView()->reloadData();
    list->tableView()->layoutIfNeeded();
    list->moreSearchResults();
    const auto requests = transport->requestsMatching("/availability");
    ASSERT_EQ(requests.size(), 1u) << "one page request in flight";
    // The second page of twenty, sent in the x-range header.
    EXPECT_EQ(requests[0].headers.get("x-range").value_or(""), "page=2,size=20");
    // The page request carries the coordinate the list was opened around, written with six
    // decimals.
    EXPECT_NE(requests[0].url.find("lat=44.500000"), std::string::npos)
        << "pages go on around the coordinate";

    // Running past the one-second delay lets the page land: 20 plus 15 reaches the count of 35, so
    // the more row goes.
    advance(1.5);
    land();
    EXPECT_EQ(list->stores().size(), 35u);
    EXPECT_EQ(rows(*list), 35) << "no more row";
    scrollToBottom(*list);
    // With every store listed, a further scroll to the bottom sends nothing.
    EXPECT_EQ(availabilityRequests(), 1u);
}

// A locale whose decimal mark is a comma, made current for the calling thread only (the screen builds
// its requests on it), so that nothing else in the process sees it, and the thread's own locale again
// when it goes, whatever way the test ends. Built from the system's locale sources in a folder of its
// own, gone again once loaded.
class ThreadCommaLocale {
public:
    // The folder carries the process id, so test processes running side by side do not share
    // locale files. If localedef fails, m_locale stays null and used() reports false.
    ThreadCommaLocale() {
        const auto folder =
            std::filesystem::temp_directory_path() / ("hv-locales-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) {
            ::setenv("LOCPATH", folder.c_str(), 1);
#ifdef HV_HAS_LEAK_CHECK
            // The C library drops the list of locale folders it makes from LOCPATH without freeing it.
            __lsan::ScopedDisabler unleaked;
#endif
            // LOCPATH points newlocale at the folder and is removed again at once. With
            // LC_NUMERIC_MASK and a null base, only the numeric category comes from the built
            // locale and the other categories come from the POSIX locale.
            m_locale = ::newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
            ::unsetenv("LOCPATH");
        }
        std::error_code ignored;
        // The folder goes whether or not the build worked. Errors are ignored, so a failed removal
        // does not end the test.
        std::filesystem::remove_all(folder, ignored);
        if (m_locale)
            m_previous = ::uselocale(m_locale);
    }
    // The thread's earlier locale is put back before the built one is freed, so the thread never
    // holds a freed locale.
    ~ThreadCommaLocale() {
        if (!m_locale)
            return;
        ::uselocale(m_previous);
        ::freelocale(m_locale);
    }
    // Copying is refused, since two copies would each restore and free the same locale.
    ThreadCommaLocale(const ThreadCommaLocale&) = delete;
    ThreadCommaLocale& operator=(const ThreadCommaLocale&) = delete;

    bool used() const {
        return m_locale != nullptr;
    }

private:
    // Null when the locale could not be built or loaded. The destructor then does nothing.
    locale_t m_locale = nullptr;
    // Whatever uselocale returned, which may be LC_GLOBAL_LOCALE.
    locale_t m_previous = nullptr;
};

TEST_F(StoreListTest, CoordinatesGoOutWithADecimalPointWhateverTheProgramsLocale) {
    // Kept outside the scope so the request's URL can be checked after the comma locale is gone.
    std::optional<platform::HttpRequest> request;
    {
        ThreadCommaLocale comma;
        ASSERT_TRUE(comma.used()) << "no locale with a decimal comma could be built";
        char sample[16];
        // Checks that the thread really writes a comma now: "%.1f" of 1.5 prints "1,5".
        std::snprintf(sample, sizeof sample, "%.1f", 1.5);
        EXPECT_STREQ(sample, "1,5") << "the locale writes a decimal comma";

        transport->on("GET", "/availability", availabilityReply(storeEntries(1021, 15), 20, 35));
        auto list = openList(storeEntries(1001, 20), 35);
        ASSERT_TRUE(list);
        // The page request is built while the comma locale is in force. The reply is not delayed.
        list->moreSearchResults();
        const auto requests = transport->requestsMatching("/availability");
        ASSERT_EQ(requests.size(), 1u);
        request = requests[0];
    }
    // After the scope the same call prints "1.5" again, showing the thread's locale was restored.
    char sample[16];
    std::snprintf(sample, sizeof sample, "%.1f", 1.5);
    EXPECT_STREQ(sample, "1.5") << "the thread's own locale is back";
    // Both coordinates, 44.5 and -122.5, go out with a point and six decimals even though they
    // were written under the comma locale.
    EXPECT_NE(request->url.find("lat=44.500000"), std::string::npos) << request->url;
    EXPECT_NE(request->url.find("lon=-122.500000"), std::string::npos) << request->url;
    // The reply lands only after the locale is gone, so the comma locale affects only how the
    // request was built.
    land();
}

TEST_F(StoreListTest, APageRepeatingListedStoresAddsNothingAndEndsThePaging) {
    // A server that answers the first page again for the second.
    transport->on("GET", "/availability", availabilityReply(storeEntries(1001, 20), 0, 35));
    auto list = openList(storeEntries(1001, 20), 35);
    ASSERT_TRUE(list);
    // Asking for page 2 gets stores 1001 to 1020 again. Every one is already listed, so the list
    // stays at 20.
    list->callWebservices();
    land();
    EXPECT_EQ(list->stores().size(), 20u) << "no store twice";
    // A page that adds nothing ends the paging even though the count of 35 is not reached, so a
    // later call sends no request.
    EXPECT_FALSE(list->hasMoreRow());
    list->callWebservices();
    land();
    EXPECT_EQ(availabilityRequests(), 1u);
}

TEST_F(StoreListTest, AFailedPageLeavesTheListAndIsAskedForAgain) {
    // A 503 for one request only. The next rule set afterwards answers the retry.
    transport->on("GET", "/availability", FakeTransport::Reply::status(503).times(1));
    auto list = openList(storeEntries(1001, 20), 35);
    ASSERT_TRUE(list);
    list->callWebservices();
    land();
    EXPECT_EQ(list->stores().size(), 20u);
    // The failed page leaves the twenty stores and the more row as they were, so paging can be
    // tried again.
    EXPECT_TRUE(list->hasMoreRow());
    transport->on("GET", "/availability", availabilityReply(storeEntries(1021, 15), 20, 35));
    list->callWebservices();
    land();
    const auto requests = transport->requestsMatching("/availability");
    ASSERT_EQ(requests.size(), 2u);
    // The retry asks for page 2 again, because the failed page never moved the paging on.
    EXPECT_EQ(requests[1].headers.get("x-range").value_or(""), "page=2,size=20") << "the same page again";
    EXPECT_EQ(list->stores().size(), 35u);
}

TEST_F(StoreListTest, AZipSearchReplacesTheListAndStartsItsPagingAfresh) {
    auto list = openList(storeEntries(1001, 20), 35);
    ASSERT_TRUE(list);
    // A card is expanded first so the check after the search shows that the new list starts
    // closed.
    tapCard(*list, 3);
    ASSERT_EQ(list->selectedIdx(), 3);
    transport->on("GET", "/availability",
                  availabilityReply(storeEntries(1030, 3, kPreOwnedOnly), 0, 3).after(1));
    list->searchTextField()->setText("97001");
    list->onSearch();
    // The activity indicator runs while the search is out and stops once it lands.
    EXPECT_TRUE(HVActivityIndicator::sharedInstance()->isActive());
    // The more row shown meanwhile asks nothing: the search is the one request.
    scrollToBottom(*list);
    list->callWebservices();
    // Advancing past the one-second delay lets the search land.
    advance(1.5);
    land();
    const auto requests = transport->requestsMatching("/availability");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].url.find("q=97001"), std::string::npos) << requests[0].url;
    // The search starts at page 1 rather than going on from page 2 of the old list.
    EXPECT_EQ(requests[0].headers.get("x-range").value_or(""), "page=1,size=20");
    ASSERT_EQ(list->stores().size(), 3u);
    EXPECT_EQ(list->stores()[0]->storeId(), "1030");
    EXPECT_EQ(list->totalNumResults(), 3);
    EXPECT_EQ(list->selectedIdx(), -1) << "the new list starts closed";
    // Each of the three stores can hold pre-owned copies, so each expanded height is 250.
    EXPECT_EQ(list->cellHeights(), (std::vector<double>{250, 250, 250}));
    EXPECT_FALSE(list->hasMoreRow());
    EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
    // An empty no-data text means the list shows its stores and no message.
    EXPECT_EQ(noDataText(*list), "");
}

TEST_F(StoreListTest, AZipSearchFindingNothingSaysSoAndAFailedOneKeepsTheList) {
    auto list = openList(storeEntries(1001, 2), 2);
    ASSERT_TRUE(list);
    // A rule matched on the query itself: an empty answer with a count of 0 for this ZIP only.
    transport->on("GET", "q=97999", availabilityReply({}, 0, 0));
    // Only a search that reaches no service blames the connection; a service's own failure gets the
    // general text.
    struct Failure {
        const char* zip;
        FakeTransport::Reply reply;
        const char* toast;
        const char* notShown;
    };
    // Two service answers, 500 and 404, and two connection failures. Each entry names the toast it
    // must show and the one it must not.
    const Failure failures[] = {
        {"97002", FakeTransport::Reply::status(500), "Unable to retrieve data.",
         HVStoreListVC_iphone::kNoConnectivityToast},
        {"97003", FakeTransport::Reply::status(404), "Unable to retrieve data.",
         HVStoreListVC_iphone::kNoConnectivityToast},
        {"97004", FakeTransport::Reply::failure({.code = platform::NetError::kNotConnectedToInternet}),
         HVStoreListVC_iphone::kNoConnectivityToast, "Unable to retrieve data."},
        {"97005", FakeTransport::Reply::failure({.code = platform::NetError::kCannotConnectToHost}),
         HVStoreListVC_iphone::kNoConnectivityToast, "Unable to retrieve data."},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.zip);
        // A rule for this ZIP's query alone, so each case gets only its own reply.
        transport->on("GET", std::string("q=") + f.zip, f.reply);
        list->searchTextField()->setText(f.zip);
        list->onSearch();
        land();
        // A failed search keeps the two stores already listed and does not mark the list to be
        // cleared.
        EXPECT_EQ(list->stores().size(), 2u);
        EXPECT_TRUE(toastShowing(f.toast));
        EXPECT_FALSE(toastShowing(f.notShown));
        EXPECT_FALSE(list->shouldClearData());
        // Lets this case's toast go, so the next case's checks see only its own toast.
        advance(3);
    }
    list->searchTextField()->setText("97999");
    list->onSearch();
    land();
    // A search answered with no stores empties the list and shows the no-stores text instead of
    // keeping the old list.
    EXPECT_TRUE(list->stores().empty());
    EXPECT_EQ(noDataText(*list), HVStoreListVC_iphone::kNoStoresText);
}

TEST_F(StoreListTest, ASearchRunsWithWhatTheFieldHoldsAndTheFieldTakesFiveCharacters) {
    auto list = openList(storeEntries(1001, 2), 2);
    ASSERT_TRUE(list);
    transport->on("GET", "/availability", availabilityReply(storeEntries(1030, 3), 0, 3));
    // No ZIP check of its own: whatever the field holds is searched, and no toast asks for five digits.
    for (const char* text : {"9700", "97a01", "970012"}) {
        SCOPED_TRACE(text);
        // Counting requests before and after shows that each search adds exactly one.
        const auto before = availabilityRequests();
        list->searchTextField()->setText(text);
        list->onSearch();
        land(0.2);
        EXPECT_FALSE(toastShowing("Please enter a five-digit ZIP code."));
        const auto requests = transport->requestsMatching("/availability");
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_NE(requests.back().url.find(std::string("q=") + text), std::string::npos)
            << requests.back().url;
        EXPECT_EQ(list->stores().size(), 3u);
        // Lets the run loop move on three seconds before the next text is searched.
        advance(3);
    }
    // Any character goes out escaped, as one query value.
    list->searchTextField()->setText("9 &=1");
    list->onSearch();
    land(0.2);
    const auto escaped = transport->requestsMatching("/availability");
    ASSERT_FALSE(escaped.empty());
    EXPECT_NE(escaped.back().url.find("q=9%20%26%3D1"), std::string::npos) << escaped.back().url;
    // No "=1&" in the URL shows that "=1" was not split off into a parameter of its own.
    EXPECT_EQ(escaped.back().url.find("=1&"), std::string::npos) << escaped.back().url;
    advance(3);

    // An empty field has nothing to search.
    const auto before = availabilityRequests();
    list->searchTextField()->setText("");
    // An empty field sends nothing and shows no toast.
    list->onSearch();
    land(0.2);
    EXPECT_EQ(availabilityRequests(), before);
    EXPECT_FALSE(toastShowing("Please enter a five-digit ZIP code."));

    auto& field = *list->searchTextField();
    field.setText("9700");
    // The range is {location, length}. Inserting one character into four gives five and is
    // allowed, adding a sixth to five is refused, and replacing one of five keeps five and is
    // allowed.
    EXPECT_TRUE(list->textFieldShouldChangeCharactersInRange(field, {4, 0}, "1"));
    field.setText("97001");
    EXPECT_FALSE(list->textFieldShouldChangeCharactersInRange(field, {5, 0}, "2"));
    EXPECT_TRUE(list->textFieldShouldChangeCharactersInRange(field, {4, 1}, "2")) << "replacing keeps five";
    // A newline is let through at five characters, even though it would make a sixth.
    EXPECT_TRUE(list->textFieldShouldChangeCharactersInRange(field, {5, 0}, "\n"));
}

TEST_F(StoreListTest, ACardRefilledWithAStoreWithoutAvailabilityShowsNoneOfTheEarlierStores) {
    // A store with both conditions in stock, so productAvailability lights both icons.
    auto card = HVStoreView::initWithStore(parsedStores({storeEntry(1001, kBoth)}).front());
    card->productAvailability();
    ASSERT_TRUE(card->availabilityNewIcon()->isHighlighted());
    ASSERT_TRUE(card->availabilityPreownedIcon()->isHighlighted());

    auto bare = storeEntry(1002, kBoth);
    // Removing Variants leaves the next store with no availability at all, the case where icons
    // from the earlier store could linger.
    bare.erase("Variants");
    card->setStore(parsedStores({bare}).front());
    ASSERT_TRUE(card->store()->availability().empty());
    EXPECT_FALSE(card->availabilityNewIcon()->isHighlighted()) << "the earlier store's new copy";
    EXPECT_FALSE(card->availabilityPreownedIcon()->isHighlighted()) << "the earlier store's pre-owned copy";

    // And back to a store with only a pre-owned copy: its own highlight alone.
    card->setStore(parsedStores({storeEntry(1003, kPreOwnedOnly)}).front());
    EXPECT_TRUE(card->availabilityNewIcon()->isHighlighted()) << "in stock, though not holdable";
    EXPECT_TRUE(card->availabilityPreownedIcon()->isHighlighted());
    card->setStore(parsedStores({storeEntry(1004, kNeither)}).front());
    EXPECT_FALSE(card->availabilityNewIcon()->isHighlighted());
    EXPECT_FALSE(card->availabilityPreownedIcon()->isHighlighted());
}

TEST_F(StoreListTest, WithNoStoresHandedOverTheListAsksForAZipCode) {
    // No stores, a count of 0 and the third argument left empty.
    auto list = openList({}, 0, std::nullopt);
    ASSERT_TRUE(list);
    EXPECT_EQ(noDataText(*list), HVStoreListVC_iphone::kNoLocationText);
    EXPECT_EQ(rows(*list), 0);
    // With nothing handed over there is nothing to page from, so callWebservices sends no request.
    list->callWebservices();
    land();
    EXPECT_EQ(availabilityRequests(), 0u);
}

} // namespace
