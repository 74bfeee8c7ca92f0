// Paging of the games search: pages of twenty behind the more-results row, a one-page answer that
// counted more than it sent, a new search from offset 0, one request however often the row is built,
// a failed page asked again at the same offset, and an answer of an older search dropped.
#include "TradeSearchTestSupport.h"

namespace {

using namespace tradesearchtest;

class GameSearchPagingTest : public TradeSearchFixture {};

// Three pages of one 45-game total, answered at offsets 0, 20 and 40 with 20, 20 and 5 games; each
// rule matches only its own offset, so the recorded offsets show exactly which pages were asked.
TEST_F(GameSearchPagingTest, AFortyFiveTotalPagesAtTwentyAndFortyAndEndsWithoutTheRow) {
    transport->onRegex("GET", "trade/search.*[?&]offset=0(&|$)",
                       FakeTransport::Reply::json(answer(0, 20, 45)));
    transport->onRegex("GET", "trade/search.*[?&]offset=20(&|$)",
                       FakeTransport::Reply::json(answer(20, 20, 45)));
    transport->onRegex("GET", "trade/search.*[?&]offset=40(&|$)",
                       FakeTransport::Reply::json(answer(40, 5, 45)));
    openGames();
    searchFor("quest");
    auto table = screen->searchTable();
    EXPECT_EQ(screen->searchResults().size(), 20u);
    EXPECT_TRUE(screen->moreRowListed());
    // Twenty games plus the more-results row make 21 rows while the answer's total is still above
    // what is listed.
    EXPECT_EQ(table->numberOfRowsInSection(0), 21);

    scrollToEnd();
    EXPECT_EQ(screen->searchResults().size(), 40u);
    EXPECT_EQ(table->numberOfRowsInSection(0), 41);
    scrollToEnd();
    EXPECT_EQ(screen->searchResults().size(), 45u);
    EXPECT_FALSE(screen->moreRowListed());
    // After the third page 45 games are listed against a total of 45, so the row is gone and the
    // row count equals the game count.
    EXPECT_EQ(table->numberOfRowsInSection(0), 45);
    // Games are named by their index in the whole answer, so the 45th game is number 44.
    EXPECT_EQ(screen->searchResults().back()->productName(), "Harbor Quest 44");
    // A scroll with nothing left to fetch must send no request, which the offset list below checks
    // as exactly three entries.
    scrollToEnd();

    EXPECT_EQ(offsets(), (std::vector<std::string>{"0", "20", "40"}));
    // Every page of one search carries its tag, its term and twenty as the page size.
    const auto requests = searches();
    for (const auto& request : requests) {
        // Each page repeats the tag of the first request, so all three requests count as one
        // search.
        EXPECT_EQ(queryValue(request, "ServiceTag"), queryValue(requests.front(), "ServiceTag"));
        EXPECT_EQ(queryValue(request, "keyword"), "quest");
        EXPECT_EQ(queryValue(request, "numRecords"), "20");
        EXPECT_EQ(queryValue(request, "productType"), "games");
    }
    EXPECT_EQ(screen->searchResultsCountLabel()->text(), "45");
}

// The answer claims 15 but sends 12 in one page; the screen is expected to take 12 as the total
// and show no more-results row.
TEST_F(GameSearchPagingTest, AOnePageAnswerCountingMoreThanItSentEndsThereAndANewSearchStartsAtZero) {
    transport->on("GET", "trade/search", FakeTransport::Reply::json(answer(0, 12, 15)));
    openGames();
    searchFor("quest");
    EXPECT_EQ(screen->searchResults().size(), 12u);
    EXPECT_FALSE(screen->moreRowListed());
    EXPECT_EQ(screen->searchTable()->numberOfRowsInSection(0), 12);
    EXPECT_EQ(screen->getTotalNumberOfResults(), 12);
    EXPECT_EQ(screen->searchResultsCountLabel()->text(), "12");
    scrollToEnd();
    // Scrolling past that short page sends no second request.
    ASSERT_EQ(searches().size(), 1u);

    // Back to the search face and another term: the list starts again from the top.
    screen->handleNavBarBack();
    screen->searchTextField()->setText("");
    searchFor("ember");
    ASSERT_EQ(searches().size(), 2u);
    EXPECT_EQ(queryValue(searches().back(), "offset"), "0");
    EXPECT_EQ(queryValue(searches().back(), "keyword"), "ember");
    // A new search carries a tag of its own, unlike the pages of one search.
    EXPECT_NE(queryValue(searches().back(), "ServiceTag"), queryValue(searches().front(), "ServiceTag"));
    EXPECT_EQ(screen->searchResults().size(), 12u);
}

// The second page is held back 5 seconds, so building its row twice and scrolling all happen while
// it is still pending.
TEST_F(GameSearchPagingTest, BuildingTheRowTwiceWhileItsPageIsOnTheWaySendsOneRequest) {
    transport->onRegex("GET", "trade/search.*[?&]offset=0(&|$)",
                       FakeTransport::Reply::json(answer(0, 20, 45)));
    transport->onRegex("GET", "trade/search.*[?&]offset=20(&|$)",
                       FakeTransport::Reply::json(answer(20, 20, 45)).after(5));
    openGames();
    searchFor("quest");
    auto table = screen->searchTable();
    // Row 20 is the more-results row that follows the first twenty games.
    screen->tableViewCellForRowAtIndexPath(*table, {0, 20});
    screen->tableViewCellForRowAtIndexPath(*table, {0, 20});
    scrollToEnd();
    // Three triggers while the page is pending still record a single request at offset 20.
    EXPECT_EQ(offsets(), (std::vector<std::string>{"0", "20"}));
    advance(5);
    settleAll();
    EXPECT_EQ(screen->searchResults().size(), 40u);
    // Names 0 to 39 in order show that the page was appended once, with nothing repeated or
    // skipped.
    for (std::size_t i = 0; i < 40; ++i)
        EXPECT_EQ(screen->searchResults()[i]->productName(), "Harbor Quest " + std::to_string(i));
}

TEST_F(GameSearchPagingTest, AFailedPageKeepsTheListAndIsAskedAgainAtTheSameOffset) {
    transport->onRegex("GET", "trade/search.*[?&]offset=0(&|$)",
                       FakeTransport::Reply::json(answer(0, 20, 25)));
    transport->onRegex("GET", "trade/search.*[?&]offset=20(&|$)",
                       FakeTransport::Reply::json(answer(20, 5, 25)));
    // This one-use failure is registered after the success rule, and the test expects it to answer
    // the first offset-20 request and leave the success rule for the retry.
    transport->onRegex("GET", "trade/search.*[?&]offset=20(&|$)", FakeTransport::Reply::status(500).times(1));
    openGames();
    searchFor("quest");
    scrollToEnd();
    // The failure shows the error text but keeps the 20 games and the row, so the same page can be
    // asked for again.
    EXPECT_TRUE(showing("Unable to retrieve data."));
    EXPECT_EQ(screen->searchResults().size(), 20u);
    EXPECT_TRUE(screen->moreRowListed());

    // Reloading rebuilds the more-results row, which requests offset 20 a second time.
    screen->searchTable()->reloadData();
    scrollToEnd();
    EXPECT_EQ(offsets(), (std::vector<std::string>{"0", "20", "20"}));
    EXPECT_EQ(screen->searchResults().size(), 25u);
    EXPECT_FALSE(screen->moreRowListed());
}

TEST_F(GameSearchPagingTest, TheAnswerOfAnOlderSearchIsDropped) {
    // The quest answer is held back 5 seconds; the saga answer comes at once and its games are
    // numbered from 100, so its rows can be told apart.
    transport->onRegex("GET", "trade/search.*keyword=quest",
                       FakeTransport::Reply::json(answer(0, 20, 45)).after(5));
    transport->onRegex("GET", "trade/search.*keyword=saga", FakeTransport::Reply::json(answer(100, 3, 3)));
    openGames();
    type("quest");
    shell->window->pressReturn();
    settle();
    // A second search replaces the first while its answer is still on the way.
    screen->performSearchWithSearchTerm(std::string("saga"));
    settleAll();
    ASSERT_EQ(screen->searchResults().size(), 3u);
    // Once the held quest answer arrives it must neither replace nor extend the saga list, which
    // stays at 3.
    advance(5);
    settleAll();
    ASSERT_EQ(screen->searchResults().size(), 3u);
    EXPECT_EQ(screen->searchResults().front()->productName(), "Harbor Quest 100");
    EXPECT_FALSE(screen->moreRowListed());
    EXPECT_EQ(screen->searchValueLabel()->text(), "saga");
    EXPECT_EQ(screen->searchResultsCountLabel()->text(), "3");
}

} // namespace
