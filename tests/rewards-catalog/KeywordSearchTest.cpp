// The keyword search of the catalogue screen: pages of 20 until the total, an empty term searched
// as such, an older term's answer dropped, the back button's two rules, and a promotion's preset
// term searched once with no catalogue request.
#include "CatalogTestSupport.h"

#include "platform/ui/LayoutConstraint.h"
#include "rewards/HVRewardsItemCell.h"
#include "shell/widgets/HVCountingLabel.h"

#include <gtest/gtest.h>

namespace {

using namespace catalogtest;

class KeywordSearchTest : public CatalogFixture {
protected:
    std::vector<std::string> searchQueries() const {
        std::vector<std::string> out;
        for (const auto& request : transport->requestsMatching(kSearch)) {
            const auto q = request.url.find("q=");
            out.push_back(q == std::string::npos ? "<none>"
                                                 : request.url.substr(q + 2) + " " + rangeOf(request));
        }
        return out;
    }
};

TEST_F(KeywordSearchTest, FortyFiveMatchesComeInThreePagesThenNoMoreRow) {
    // The catalogue's own coupon request is answered first so the screen opens before any search;
    // the preset-term test alone skips this, since it must send no such request.
    answerNext(kCoupons, page(rewards("C", 1, 2), 2));
    auto shown = openCatalogue();
    ASSERT_TRUE(shown);
    // A total of 45 with pages of 20 takes three requests, 20, 20, then the last 5, and the more
    // row must stay listed until all 45 are in hand.
    answerNext(kSearch, page(rewards("K", 1, 20), 45));
    typeSearch("Coupon");
    pump();
    EXPECT_TRUE(shown->showingSearchResults());
    EXPECT_EQ(shown->searchResults().size(), 20u);
    EXPECT_TRUE(shown->moreRowListed());
    EXPECT_EQ(shown->searchResultsCountLabel()->text(), "45");
    EXPECT_EQ(shown->searchKeywordLabel()->text(), "Coupon");
    // Zero in results, against kResultsHeaderHeight once back takes the screen out of results, as
    // the back test checks.
    EXPECT_EQ(shown->availablePointsViewTopConstraint()->constant(), 0) << "the results layout";

    answerNext(kSearch, page(rewards("K", 21, 20), 45));
    scrollToEnd(*shown->searchResultsTableView());
    pump();
    EXPECT_EQ(shown->searchResults().size(), 40u);
    EXPECT_TRUE(shown->moreRowListed());
    answerNext(kSearch, page(rewards("K", 41, 5), 45));
    scrollToEnd(*shown->searchResultsTableView());
    pump();
    EXPECT_EQ(shown->searchResults().size(), 45u);
    EXPECT_FALSE(shown->moreRowListed());
    EXPECT_EQ(searchQueries(), (std::vector<std::string>{"Coupon page=1,size=20", "Coupon page=2,size=20",
                                                         "Coupon page=3,size=20"}));
    // The results rows name the category.
    scrollToEnd(*shown->searchResultsTableView());
    // Row 44 is the 45th and last result; the table was scrolled to the end just before, so that
    // row has a cell to fetch.
    auto row = std::dynamic_pointer_cast<HVRewardsItemCell>(
        shown->searchResultsTableView()->cellForRowAtIndexPath({0, 44}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->rewardTypeLabel()->text(), "Coupons");
    EXPECT_GT(row->rewardTypeHeightConstraint()->constant(), 0);
}

TEST_F(KeywordSearchTest, AnEmptyTermIsSearchedAndAnOlderTermsAnswerIsDropped) {
    answerNext(kCoupons, page(rewards("C", 1, 2), 2));
    auto shown = openCatalogue();
    ASSERT_TRUE(shown);
    // The empty-term answer is held for 4 while the later Renew answer comes after 1, so the stale
    // answer lands last. pump(5) lets both arrive, and the results must still be Renew's.
    answerNext(kSearch, page(rewards("OLD", 1, 3), 3).after(4));
    typeSearch("");
    answerNext(kSearch, page(rewards("NEW", 1, 2), 2).after(1));
    typeSearch("Renew");
    pump(5);
    EXPECT_EQ(searchQueries(), (std::vector<std::string>{" page=1,size=20", "Renew page=1,size=20"}))
        << "an empty field still sends q";
    EXPECT_EQ(keysOf(shown->searchResults()), (std::vector<std::string>{"NEW1", "NEW2"}));
    EXPECT_EQ(shown->searchKeywordLabel()->text(), "Renew");
}

TEST_F(KeywordSearchTest, BackReturnsAKeywordSearchToTheCatalogueThenLeaves) {
    answerNext(kCoupons, page(rewards("C", 1, 2), 2));
    auto shown = openCatalogue();
    ASSERT_TRUE(shown);
    answerNext(kSearch, page(rewards("K", 1, 2), 2));
    typeSearch("Coupon");
    pump();
    ASSERT_TRUE(shown->showingSearchResults());
    // The first back leaves results mode but stays on the catalogue, clearing the field and
    // restoring the header gap; only the second back pops to the rewards home.
    shown->handleNavBarBack();
    pump();
    EXPECT_EQ(topClass(), "HVRewardsSearchVC_iphone");
    EXPECT_FALSE(shown->showingSearchResults());
    EXPECT_EQ(shown->searchTextField()->text(), "");
    EXPECT_EQ(shown->availablePointsViewTopConstraint()->constant(),
              HVRewardsSearchVC_iphone::kResultsHeaderHeight);
    shown->handleNavBarBack();
    pump();
    EXPECT_EQ(topClass(), "HVRewardsHomeVC_iphone");
}

TEST_F(KeywordSearchTest, AFailedFirstPageShowsItsMessageAndBackThenLeaves) {
    answerNext(kCoupons, page(rewards("C", 1, 2), 2));
    auto shown = openCatalogue();
    ASSERT_TRUE(shown);
    // A failed first page never enters results mode, so one back is enough to leave the catalogue.
    answerNext(kSearch, FakeTransport::Reply::status(500));
    typeSearch("Coupon");
    pump();
    EXPECT_TRUE(windowShows(HVRewardsSearchVC_iphone::kUnableToLoadResults));
    EXPECT_TRUE(shown->searchResultsView()->isHidden());
    EXPECT_FALSE(shown->showingSearchResults());
    shown->handleNavBarBack();
    pump();
    EXPECT_EQ(topClass(), "HVRewardsHomeVC_iphone");
}

TEST_F(KeywordSearchTest, APresetTermIsSearchedOnceWithoutTheCatalogueAndBackLeaves) {
    struct Case {
        const char* term;
    };
    // Each term opens a fresh screen from the home; the reset at the end of the pass lets the next
    // term's exact request list start empty.
    for (const Case& c : {Case{"Coupon"}, Case{"Renew"}}) {
        SCOPED_TRACE(c.term);
        answerNext(kSearch, page(rewards("P", 1, 3), 3));
        auto shown = openCatalogue(c.term);
        ASSERT_TRUE(shown);
        pump();
        EXPECT_TRUE(shown->searchFromPromo());
        EXPECT_EQ(searchQueries(), std::vector<std::string>{std::string(c.term) + " page=1,size=20"});
        EXPECT_TRUE(transport->requestsMatching(kCoupons).empty()) << "no catalogue request";
        EXPECT_EQ(shown->searchResults().size(), 3u);
        EXPECT_EQ(shown->availablePointsViewTopConstraint()->constant(), 0);
        // Coming back to the screen keeps the results and searches nothing more.
        rewardsTab()->pushViewController(std::make_shared<platform::ViewController>(), false);
        pump();
        rewardsTab()->popViewControllerAnimated(false);
        pump();
        EXPECT_EQ(transport->requestsMatching(kSearch).size(), 1u);
        shown->handleNavBarBack();
        pump();
        EXPECT_EQ(topClass(), "HVRewardsHomeVC_iphone");
        // Both resets are needed: without them the next pass would still see this pass's search
        // request and its queued rules.
        transport->removeAllRules();
        transport->clearRequests();
    }
}

TEST_F(KeywordSearchTest, ThePointsCountUpFromZeroInOneSecond) {
    answerNext(kCoupons, page(rewards("C", 1, 2), 2));
    showRewardsTab();
    tap("onRedeemRewardsAction");
    // At 0.4 s the label is still counting, so it must differ from the final value; at 1.6 s, past
    // the one-second count, it must read 12,740.
    RunLoop::main().advance(0.4);
    auto shown = screen();
    ASSERT_TRUE(shown);
    auto counting = std::dynamic_pointer_cast<HVCountingLabel>(shown->availablePointsValueLabel());
    ASSERT_TRUE(counting);
    EXPECT_NE(counting->text(), "12,740");
    RunLoop::main().advance(1.2);
    EXPECT_EQ(counting->text(), "12,740");
}

} // namespace
