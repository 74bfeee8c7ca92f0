// Member activity: the card activity's pages of 25 and the redemptions' under one segmented control,
// one page request per list at a time, and the rows' signed points.
#include "ListsTestSupport.h"

#include "rewards/HVTransactionsCell.h"
#include "shell/widgets/HVMoreSearchButtonCell.h"
#include "shell/widgets/HVSegmentedControl.h"

#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace {

using liststest::activityPage;
using liststest::kActivityPath;
using liststest::kOrdersPath;
using liststest::ordersPage;

// Fixture helpers: choose switches the segmented control the way a tap would, and rows counts the
// table's first section, which includes the more-results row whenever the screen shows one.
class MemberActivityTest : public liststest::ListsFixture {
protected:
    // valueChanged is called directly after the index is set, so the screen reacts as it would to
    // a tap; pump then runs whatever the switch queued.
    void choose(HVMemberActivityVC_iphone& screen, int segment) {
        screen.segControl()->setSelectedSegmentIndex(segment);
        screen.valueChanged();
        pump();
    }
    int rows(HVMemberActivityVC_iphone& screen) { return screen.tableView()->numberOfRowsInSection(0); }
};

// An answer with no entries and a total of 0 leaves the table empty and the no-data text in place,
// and only the first page of 25 is asked for.
TEST_F(MemberActivityTest, AnEmptyFirstAnswerShowsTheNoActivityText) {
    script(kActivityPath, {{activityPage(0), 0}});
    auto screen = openMemberActivity();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "MEMBER ACTIVITY");
    EXPECT_EQ(rows(*screen), 0);
    EXPECT_EQ(noDataText(), "You have no card activity.");
    EXPECT_EQ(ranges(kActivityPath), (std::vector<std::string>{"page=1,size=25"}));
}

// With a total of 25 the first page holds every entry, so the table has 25 rows, no more-results
// row, and scrolling asks for nothing. With 26 the table has 25 entries plus the more-results row
// (26 rows); scrolling to that row asks for page 2, whose single entry then takes its place.
TEST_F(MemberActivityTest, TheMoreRowShowsWhileTheTotalIsAboveTheEntriesAndAsksForTheNextPage) {
    struct Case {
        int total;
        int rowsAfterFirstPage;
        std::vector<std::string> ranges;
    };
    const Case cases[] = {
        {25, 25, {"page=1,size=25"}},
        {26, 26, {"page=1,size=25", "page=2,size=25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        // Each case after the first starts from home with the request log cleared, so ranges holds
        // only this case's requests.
        if (tabBar)
            popToHome();
        transport->clearRequests();
        script(kActivityPath, {{activityPage(25), c.total}, {activityPage(c.total - 25, 25), c.total}});
        auto screen = openMemberActivity();
        ASSERT_TRUE(screen);
        EXPECT_EQ(rows(*screen), c.rowsAfterFirstPage);
        scrollToEnd(*screen->tableView());
        EXPECT_EQ(ranges(kActivityPath), c.ranges);
        EXPECT_EQ(screen->transactions().size(), static_cast<std::size_t>(c.total));
        EXPECT_EQ(rows(*screen), c.total) << "no more-results row once every entry is held";
        // removeAllRules drops the sign-in rule along with the others, so sign-in is scripted
        // again before the next case opens the screen.
        transport->removeAllRules();
        scriptSignIn("Pro");
    }
}

// The first activity page (25 of 30) is held back. The switch to redemptions shows their 3 rows at
// once. After advance(6) the late page is stored in transactions but not drawn over the
// redemptions.
TEST_F(MemberActivityTest, ASwitchWhileTheActivityLoadsStoresItsAnswerWithoutShowingIt) {
    script(kActivityPath, {{activityPage(25), 30, 5}});
    script(kOrdersPath, {{ordersPage(3), 3}});
    auto screen = openMemberActivity();
    ASSERT_TRUE(screen);
    choose(*screen, 1);
    EXPECT_EQ(rows(*screen), 3);
    advance(6);
    EXPECT_EQ(screen->transactions().size(), 25u) << "the answer is kept";
    EXPECT_EQ(rows(*screen), 3) << "the redemptions stay on screen";
    auto cell = std::dynamic_pointer_cast<HVTransactionsCell>(cellAt(*screen->tableView(), 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->activityTitleLabel()->text(), "Reward 0");
    // Back on card activity the kept page shows at once; its next page is asked for once.
    choose(*screen, 0);
    // The table shows the 25 kept entries plus the more-results row, since the total of 30 is
    // above them; that row asks for page 2 only once.
    EXPECT_EQ(rows(*screen), 26);
    EXPECT_EQ(ranges(kActivityPath), (std::vector<std::string>{"page=1,size=25", "page=2,size=25"}));
}

// Six switches while both first pages are still held back send no repeats, because each list keeps
// its one outstanding page 1 request. The last choice is segment 0, so card activity is on screen
// when the answers land.
TEST_F(MemberActivityTest, QuickSwitchesSendOneRequestPerPage) {
    script(kActivityPath, {{activityPage(25), 30, 5}});
    script(kOrdersPath, {{ordersPage(8), 8, 5}});
    auto screen = openMemberActivity();
    ASSERT_TRUE(screen);
    for (int segment : {1, 0, 1, 0, 1, 0})
        choose(*screen, segment);
    EXPECT_EQ(ranges(kActivityPath), (std::vector<std::string>{"page=1,size=25"}));
    EXPECT_EQ(ranges(kOrdersPath), (std::vector<std::string>{"page=1,size=25"}));
    advance(6);
    EXPECT_EQ(screen->transactions().size(), 25u);
    EXPECT_EQ(screen->redemptions().size(), 8u);
    EXPECT_EQ(rows(*screen), 26) << "card activity on screen, with its more-results row";
}

// An earned row shows its points without a sign. A redemption of 2000 points shows as -2,000, with
// a minus sign and a thousands separator.
TEST_F(MemberActivityTest, ARedemptionShowsItsPointsSignedAndItsDate) {
    script(kActivityPath, {{activityPage(1), 1}});
    script(kOrdersPath, {{ordersPage(1, 0, 2000), 1}});
    auto screen = openMemberActivity();
    ASSERT_TRUE(screen);
    auto earned = std::dynamic_pointer_cast<HVTransactionsCell>(cellAt(*screen->tableView(), 0));
    ASSERT_TRUE(earned);
    EXPECT_EQ(earned->activityPointsValueLabel()->text(), "100 points");
    choose(*screen, 1);
    auto spent = std::dynamic_pointer_cast<HVTransactionsCell>(cellAt(*screen->tableView(), 0));
    ASSERT_TRUE(spent);
    EXPECT_EQ(spent->activityPointsValueLabel()->text(), "-2,000 points") << "not multiplied by the quantity";
    EXPECT_EQ(spent->dateLabel()->text(), "03/02/2015");
    EXPECT_EQ(spent->activityTitleLabel()->text(), "Reward 0");
}

// The first activity request fails, so the no-data text shows and the table holds only the hidden
// more-results row, which sends nothing. Choosing segment 0 again repeats page 1. That request now
// gets the second scripted answer (2 entries of 2), which gives 2 rows, no more-results row, and
// cleared no-data text.
TEST_F(MemberActivityTest, AFailedFirstPageIsAskedForAgainWhenItsSegmentIsChosenAgain) {
    script(kActivityPath, {failure(), {activityPage(2), 2}});
    script(kOrdersPath, {{ordersPage(1), 1}});
    auto screen = openMemberActivity();
    ASSERT_TRUE(screen);
    EXPECT_EQ(noDataText(), "You have no card activity.");
    EXPECT_EQ(rows(*screen), 1) << "only the hidden more-results row";
    auto more = cellAt(*screen->tableView(), 0);
    ASSERT_TRUE(more);
    EXPECT_TRUE(more->isHidden());
    EXPECT_EQ(ranges(kActivityPath).size(), 1u) << "the hidden row asks for nothing";
    choose(*screen, 1);
    choose(*screen, 0);
    EXPECT_EQ(ranges(kActivityPath), (std::vector<std::string>{"page=1,size=25", "page=1,size=25"}));
    EXPECT_EQ(rows(*screen), 2);
    EXPECT_EQ(noDataText(), "");
}

} // namespace
