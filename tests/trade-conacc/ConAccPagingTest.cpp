// Pages of a roll-up's results behind the more-results row, one request however often the row is
// built, and a failed page asked again at the same offset.
#include "ConAccTestSupport.h"

namespace {

using namespace conacctest;

class ConAccPagingTest : public ConAccFixture {
protected:
    // Pages of the total, each as long as what is left (at most twenty).
    void answerTotal(int total) {
        // For a total of 21, this gives offsets 0 and 20 with pages of 20 and 1. For 40 it gives
        // offsets 0, 20 and 40, the last page empty. The `(&|$)` anchor stops offset=2 from
        // matching offset=20.
        for (int offset = 0; offset <= total; offset += 20)
            transport->onRegex("GET", "trade/search.*[?&]offset=" + std::to_string(offset) + "(&|$)",
                               page(offset, std::min(20, total - offset), total));
    }
};

TEST_F(ConAccPagingTest, TheMoreResultsRowFollowsOnlyWhileTheTotalIsNotReached) {
    struct Case {
        int total;
        std::vector<bool> rowAfterPage;
    };
    // With 20 there is one page and no more row. With 21 or 40 the more row appears after page one
    // and is gone after page two, because the total is reached. Searches equal the number of pages
    // shown.
    for (const auto& test : std::vector<Case>{{20, {false}}, {21, {true, false}}, {40, {true, false}}}) {
        SCOPED_TRACE(test.total);
        transport->removeAllRules();
        // Rules are removed per case so one total's pages cannot answer another's. Image requests
        // are given a 404.
        transport->on("GET", "images/", FakeTransport::Reply::status(404));
        transport->clearRequests();
        answerTotal(test.total);
        open(true);
        tapRow(0);
        for (std::size_t i = 0; i < test.rowAfterPage.size(); ++i) {
            EXPECT_EQ(moreRow(), test.rowAfterPage[i]) << "after page " << i + 1;
            showLastRow();
        }
        EXPECT_EQ(products(), static_cast<std::size_t>(test.total));
        EXPECT_EQ(searches().size(), test.rowAfterPage.size());
        EXPECT_EQ(conacc->searchResultsCountLabel()->text(), std::to_string(test.total));
    }
}

TEST_F(ConAccPagingTest, TheRowBuiltTwiceSendsOneRequestAndAFailedPageIsAskedAgainAtItsOffset) {
    transport->onRegex("GET", "trade/search.*[?&]offset=0(&|$)", page(0, 20, 30));
    transport->onRegex("GET", "trade/search.*[?&]offset=20(&|$)", page(20, 10, 30));
    // This rule answers once, with a 500 after two seconds. The checks below show the first
    // request at offset 20 gets the failure and the retry gets the page of ten.
    transport->onRegex("GET", "trade/search.*[?&]offset=20(&|$)",
                       FakeTransport::Reply::status(500).after(2).times(1));
    open(true);
    tapRow(0);
    auto table = conacc->searchTable();
    // Row 20 is the more row. Building it twice must still send only one request for offset 20.
    conacc->tableViewCellForRowAtIndexPath(*table, {0, 20});
    conacc->tableViewCellForRowAtIndexPath(*table, {0, 20});
    settle();
    EXPECT_EQ(searches().size(), 2u);
    advance(2);
    settleAll();
    EXPECT_TRUE(showing("Unable to retrieve data."));
    EXPECT_EQ(products(), 20u);
    EXPECT_TRUE(moreRow());

    // Reloading and showing the last row builds the more row again, which asks once more at offset
    // 20.
    table->reloadData();
    showLastRow();
    ASSERT_EQ(searches().size(), 3u);
    EXPECT_EQ(queryValue(searches()[1], "offset"), "20");
    EXPECT_EQ(queryValue(searches()[2], "offset"), "20");
    EXPECT_EQ(products(), 30u);
    EXPECT_FALSE(moreRow());
    EXPECT_EQ(conacc->searchCellsArray()[29].product->productName(), "Harbor Quest 29");
}

} // namespace
