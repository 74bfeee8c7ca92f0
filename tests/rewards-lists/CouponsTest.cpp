// Coupons: pages of 20 with the more-results row, the member's coupon count and its notification,
// failures and refreshes under the one-request rule, the coupon page with its barcode, and the back
// button of a screen the drawer opened.
#include "ListsTestSupport.h"

#include "rewards/HVActiveOfferCell.h"
#include "rewards/HVActiveOffersDetailVC_iphone.h"
#include "shell/HVNavigationController.h"
#include "shell/widgets/HVMoreSearchButtonCell.h"

#include "core/model/ActiveOffer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace {

using liststest::kOffersPath;
using liststest::offersPage;

// Fixture helpers that read the coupon screen. Each helper goes through the screen's own table or
// its item list, so the counts include the more-results row whenever the screen shows one.
class CouponsTest : public liststest::ListsFixture {
protected:
    // Counts section 0 of the coupon table. This includes the trailing more-results row, so a
    // first page of 20 out of 45 coupons reads as 21.
    int rows(HVActiveOfferVC_iphone& screen) { return screen.activeOffersTable()->numberOfRowsInSection(0); }
    // True only when the list is non-empty and its last item is a more-results cell. An empty list
    // returns false before back() is reached.
    bool endsWithMoreRow(const HVActiveOfferVC_iphone& screen) const {
        return !screen.offerItems().empty() &&
               std::dynamic_pointer_cast<HVMoreSearchButtonCell>(screen.offerItems().back()) != nullptr;
    }
    // Collects the barcode value of each coupon row in order and skips the more-results row. With
    // offersPage the values run "C1000", "C1001" and so on.
    std::vector<std::string> couponIds(const HVActiveOfferVC_iphone& screen) const {
        std::vector<std::string> ids;
        for (const auto& cell : screen.offerItems())
            if (auto row = std::dynamic_pointer_cast<HVActiveOfferCell>(cell))
                ids.push_back(row->activeOffer()->barcodeValue());
        return ids;
    }
};

// Worked case for a total of 45: pages of 20, 20 and 5 are scripted. The first load shows 20
// coupons plus the more-results row. The scrolls then ask for pages 2 and 3, and no more.
TEST_F(CouponsTest, PagesOfTwentyUntilTheTotal) {
    struct Case {
        int total;
        std::vector<std::string> ranges;
    };
    const Case cases[] = {
        {20, {"page=1,size=20"}},
        {21, {"page=1,size=20", "page=2,size=20"}},
        {45, {"page=1,size=20", "page=2,size=20", "page=3,size=20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        // From the second case on, the tab is popped back to home and the request log is cleared.
        // This way each case opens a fresh coupon screen and ranges() sees only that case's
        // requests.
        if (tabBar)
            popToHome();
        transport->clearRequests();
        std::vector<Page> pages;
        // Steps `first` by 20 and sizes each page as the smaller of 20 and what remains. A total
        // of 21 gives a page of 20 from 0 and a page of 1 from 20.
        for (int first = 0; first < c.total; first += 20)
            pages.push_back({offersPage(std::min(20, c.total - first), first), c.total});
        script(kOffersPath, pages);
        auto screen = openCoupons();
        ASSERT_TRUE(screen);
        // The first page shows at most 20 coupons, plus the more-results row only when the total
        // exceeds 20. A total of 20 gives 20 rows, and a total of 21 gives 21.
        EXPECT_EQ(rows(*screen), std::min(c.total, 20) + (c.total > 20 ? 1 : 0));
        // Three scrolls are more than the largest case needs, because 45 takes only two further
        // pages. The expected ranges therefore also show that no page beyond the total is
        // requested.
        for (int i = 0; i < 3; ++i)
            scrollToEnd(*screen->activeOffersTable());
        EXPECT_EQ(ranges(kOffersPath), c.ranges);
        EXPECT_EQ(rows(*screen), c.total) << "every coupon, no more-results row";
        EXPECT_FALSE(endsWithMoreRow(*screen));
        // The server's total is stored on the signed-in user as the coupon count.
        EXPECT_EQ(user()->activeOffersCount(), c.total);
    }
}

// The count is set to 7 first, so reading 0 afterwards proves the empty page overwrote it.
TEST_F(CouponsTest, NoCouponsStoresTheCountZeroAndPostsTheUpdate) {
    user()->setActiveOffersCount(7);
    int posted = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "InStoreOffersUpdated", std::function<void()>([&posted] { ++posted; }));
    script(kOffersPath, {{offersPage(0), 0}});
    auto screen = openCoupons();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "MY COUPONS");
    EXPECT_EQ(rows(*screen), 0);
    EXPECT_EQ(noDataText(), "You do not have any coupons.");
    EXPECT_EQ(user()->activeOffersCount(), 0);
    // One load of an empty list posts the update exactly once.
    EXPECT_EQ(posted, 1);
}

// The first page holds 20 of 30 coupons, and the request for page 2 fails. The retry of page 2
// answers with the remaining 10, numbered from 20.
TEST_F(CouponsTest, AFailedNextPageShowsAToastOverTheListAndIsAskedForAgain) {
    script(kOffersPath, {{offersPage(20), 30}, failure(), {offersPage(10, 20), 30}});
    auto screen = openCoupons();
    ASSERT_TRUE(screen);
    scrollToEnd(*screen->activeOffersTable());
    pump();
    EXPECT_TRUE(shelltest::findLabel(*shell.window, "Unable to update coupons.")) << "the toast";
    EXPECT_EQ(noDataText(), "") << "the coupons listed stay in sight";
    // After the failure there are 20 coupons and the kept more-results row. The page counter stays
    // at 1, so the retry asks for page 2 again.
    EXPECT_EQ(rows(*screen), 21);
    EXPECT_EQ(screen->currentPage(), 1);
    EXPECT_TRUE(endsWithMoreRow(*screen)) << "the row stays for another try";
    EXPECT_FALSE(screen->gettingMoreResults());
    // Taps the more-results row's action directly. The ranges below show page 2 requested twice.
    std::static_pointer_cast<HVMoreSearchButtonCell>(screen->offerItems().back())->onMoreAction();
    settle();
    EXPECT_EQ(ranges(kOffersPath),
              (std::vector<std::string>{"page=1,size=20", "page=2,size=20", "page=2,size=20"}));
    // All 30 coupons are listed and the total is reached, so no more-results row remains.
    EXPECT_EQ(rows(*screen), 30);
    EXPECT_EQ(noDataText(), "");
}

// Page 2 is held for 5 seconds on the virtual clock. The refresh's request for page 1 is answered
// by the third scripted page.
TEST_F(CouponsTest, ARefreshDuringANextPageListsNoCouponTwice) {
    script(kOffersPath, {{offersPage(20), 40}, {offersPage(20, 20), 40, 5}, {offersPage(20), 40}});
    auto screen = openCoupons();
    ASSERT_TRUE(screen);
    auto table = screen->activeOffersTable();
    // The last row is the more-results row, and showing it starts the request for page 2.
    const int lastRow = table->numberOfRowsInSection(0) - 1;
    table->scrollToRowAtIndexPath({0, lastRow}, platform::TableViewScrollPosition::Bottom, false);
    pump();
    ASSERT_TRUE(screen->gettingMoreResults()) << "page 2 under way";
    // The member pulls the list down from its top.
    table->setContentOffset({0, 0}, false);
    pump();
    // The refresh is issued while page 2 is still held back.
    screen->refreshData();
    // The refreshed first page lands; the old page 2 is still held back, and comes late.
    pump();
    // Six seconds passes the 5-second hold, so the old page 2 lands after the refreshed first
    // page.
    advance(6);
    EXPECT_EQ(ranges(kOffersPath),
              (std::vector<std::string>{"page=1,size=20", "page=2,size=20", "page=1,size=20"}));
    const auto ids = couponIds(*screen);
    // Only the refreshed page's coupons, C1000 to C1019, remain. The total of 40 keeps the
    // more-results row.
    EXPECT_EQ(ids.size(), 20u) << "the late page 2 belongs to the list the refresh replaced";
    EXPECT_EQ(ids.front(), "C1000");
    EXPECT_EQ(ids.back(), "C1019");
    EXPECT_TRUE(endsWithMoreRow(*screen));
}

// The same string is used as the display code and the barcode value. An empty string must leave
// the barcode image view without an image.
TEST_F(CouponsTest, TheCouponPageShowsItsCodeAndDrawsItsBarcodeOnlyForAValue) {
    struct Case {
        const char* code;
        bool barcode;
    };
    const Case cases[] = {{"LRC40713", true}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto offer = std::make_shared<ActiveOffer>();
        offer->setTitle("$10 off Racing games");
        offer->setDisplayCode(c.code);
        offer->setBarcodeValue(c.code);
        offer->setRedemptionText("Show this coupon at the register.");
        auto page = HVActiveOffersDetailVC_iphone::initWithActiveOffer(offer);
        EXPECT_EQ(page->title(), "MY COUPONS");
        EXPECT_EQ(page->detailCodeLabel()->text(), c.code);
        // A height above 1 shows that the redemption text is still laid out in both cases.
        EXPECT_GT(page->detailRedemtionLabelHeightConstraint()->constant(), 1);
        const auto read = cardtest::decodeImage(page->detailBarCodeImageView()->image());
        if (c.barcode) {
            ASSERT_TRUE(read);
            EXPECT_EQ(*read, c.code);
        } else {
            // For the empty code, only the absence of an image is checked; the decode result is
            // not examined.
            EXPECT_FALSE(page->detailBarCodeImageView()->image());
        }
    }
}

// Each text is as tall as it needs in the face it is drawn in, so a long title is never cut.
TEST_F(CouponsTest, TheCouponPagesTextsAreMeasuredInTheFacesTheyAreDrawnIn) {
    // Each title with the lines it takes in the bold face of the page's title, across the page.
    struct Case {
        const char* title;
        // The line count expected in the title label's bold face at the page's width.
        int lines;
    };
    const Case cases[] = {
        {"$10 off Racing games", 1},
        // One line in the book face, two in the bold one it is drawn in.
        {"$10 off every Adventure game", 2},
        {"$15 off any pre-owned Adventure or Puzzle game with a Lumora Rewards card", 3},
        {"Buy two pre-owned Strategy games and get a third one of equal or lesser value free", 3},
        {"WWWWWWWW WWWWWWWW WWWWWWWW WWWWWWWW WWWWWWWW WWWWWWWW WWWWWWWW", 7},
    };
    // A label is as many lines high as its text takes, one line being its face's line height, and
    // one point more.
    const auto expectLines = [](const platform::Label& label, int lines) {
        SCOPED_TRACE(label.text());
        // Expected height is lines times the face's line height, plus one point, within half a
        // point. For example, 2 lines at a line height of 20 give 41.
        EXPECT_NEAR(label.frame().height(), lines * label.font().lineHeight() + 1, 0.5);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto offer = std::make_shared<ActiveOffer>();
        offer->setTitle(c.title);
        // Four codes, so that the code label must wrap onto a second line.
        offer->setDisplayCode("LRC40713 LRC40714 LRC40715 LRC40716");
        offer->setBarcodeValue("LRC40713");
        offer->setRestrictionsText("Limit one per member.");
        offer->setRedemptionText("Show this coupon at the register.");
        auto page = HVActiveOffersDetailVC_iphone::initWithActiveOffer(offer);
        expectLines(*page->detailTitleLabel(), c.lines);
        // Four codes: two on a line in the condensed face of the code.
        expectLines(*page->detailCodeLabel(), 2);
        expectLines(*page->detailRestrictionLabel(), 1);
        expectLines(*page->detailRedemtionLabel(), 1);
    }
}

// A coupon screen opened from the drawer carries the dashboard tag and hides the drawer. Back pops
// it to the tab's root. Advancing two seconds lets the fade end before the drawer is checked
// again.
TEST_F(CouponsTest, BackFromTheDrawersScreenFadesToTheRootAndReopensTheDrawer) {
    script(kOffersPath, {{offersPage(3), 3}});
    auto screen = openCoupons();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->view()->tag(), HVNavigationController::kOpenedFromDashboardTag);
    EXPECT_FALSE(tabBar->isDashBoardShowing());
    auto navigation = std::dynamic_pointer_cast<HVNavigationController>(rewardsTab());
    ASSERT_TRUE(navigation);
    navigation->handleNavBarBack();
    platform::RunLoop::main().advance(2);
    pump();
    EXPECT_EQ(rewardsTab()->viewControllers().size(), 1u);
    EXPECT_TRUE(tabBar->isDashBoardShowing());
}

} // namespace
