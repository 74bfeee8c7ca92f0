// The catalogue's four segments: the first load, the tag that drops an older segment's answer, the
// per-segment store that shows a loaded segment again without a request, the more-results row and
// its next page (asked for again after a failure or a dropped answer, never skipped), and the rows
// that open a reward.
#include "CatalogTestSupport.h"

#include "platform/render/ViewRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "rewards/HVRewardsItemCell.h"
#include "shell/widgets/HVSegmentedControl.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace catalogtest;

class CatalogSegmentsTest : public CatalogFixture {};

// The catalogue opens on COUPONS, asks for page 1 with size 20, and sets service tag 0.
TEST_F(CatalogSegmentsTest, TheFirstLoadAsksForPageOneOfTheCouponsWithTagZero) {
    answerNext(kCoupons, page(rewards("C", 1, 3), 3));
    auto shown = openCatalogue();
    ASSERT_TRUE(shown);
    auto list = catalogue();
    ASSERT_TRUE(list);
    EXPECT_EQ(ranges(kCoupons), std::vector<std::string>{"page=1,size=20"});
    EXPECT_EQ(list->serviceTag(), 0);
    // Counting every request under the catalogue path checks that no other segment was preloaded
    // alongside COUPONS.
    EXPECT_EQ(transport->requestsMatching("rewards/catalog").size(), 1u) << "one segment, one request";
    EXPECT_EQ(keysOf(list->rewardResults()), (std::vector<std::string>{"C1", "C2", "C3"}));
    EXPECT_EQ(list->segControl()->segmentTitles(),
              (std::vector<std::string>{"COUPONS", "MERCH", "DIGITAL", "SWEEPS"}));
    EXPECT_EQ(shown->title(), "REWARDS");
    // The tab bar is hidden while the catalogue is on screen.
    EXPECT_TRUE(tabBar->isTabBarHidden());
}

// The four titles in the brand face at 15 points, chosen or not, each whole within its segment: the
// segment draws its title 4 points in from each side, and "COUPONS" is the widest.
TEST_F(CatalogSegmentsTest, SegmentTitlesAreWholeWithinTheirSegments) {
    answerNext(kCoupons, page(rewards("C", 1, 3), 3));
    ASSERT_TRUE(openCatalogue());
    auto list = catalogue();
    ASSERT_TRUE(list);
    auto& control = *list->segControl();
    // Runs in both the normal and the selected state, since each state carries its own font.
    for (auto state : {platform::ControlState::Normal, platform::ControlState::Selected}) {
        const auto font = control.titleFontForState(state);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->pointSize(), 15);
        for (std::size_t segment = 0; segment < 4; ++segment) {
            platform::Label title;
            title.setFont(*font);
            title.setText(control.titleForSegmentAtIndex(segment));
            // The 8 points are the 4-point inset on each side of the segment. Each title's natural
            // width must fit what remains.
            EXPECT_LE(title.sizeThatFits({0, 0}).width, control.rectForSegment(segment).width() - 8)
                << title.text();
        }
    }
}

// As drawn, chosen or not, each title stands in the middle of its segment, well clear of both edges.
// Draws the segments with each chosen in turn.
TEST_F(CatalogSegmentsTest, EachTitleIsDrawnInTheMiddleOfItsSegment) {
    answerNext(kCoupons, page(rewards("C", 1, 3), 3));
    ASSERT_TRUE(openCatalogue());
    auto list = catalogue();
    ASSERT_TRUE(list);
    auto& control = *list->segControl();
    shell.window->layoutIfNeeded();
    // At scale 2, each point covers two pixel columns. Pixel coordinates are therefore point
    // values times 2.
    const double scale = 2;
    // Only segments 0 and 1 are chosen in turn. Each snapshot still checks every segment, so both
    // chosen and unchosen titles are measured.
    for (int chosen : {0, 1}) {
        control.setSelectedSegmentIndex(chosen);
        const auto shot = platform::ViewRenderer::snapshot(control, scale);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(
            shot->writePng(pictureFolder() / ("catalogue-segments-" + std::to_string(chosen) + ".png")));
        for (std::size_t segment = 0; segment < control.numberOfSegments(); ++segment) {
            SCOPED_TRACE(control.titleForSegmentAtIndex(segment));
            const platform::Rect area = control.rectForSegment(segment);
            // The title's ink: columns of the segment with a pixel far from the segment's background.
            const int top = static_cast<int>(area.minY() * scale) + 2;
            const auto paper = shot->pixelColor(static_cast<int>(area.midX() * scale), top);
            auto inked = [&](int x) {
                // The scan stops 8 pixels, or 4 points, above the segment's bottom edge.
                for (int y = top; y < static_cast<int>(area.maxY() * scale) - 8; ++y) {
                    const auto c = shot->pixelColor(x, y);
                    // A column counts as ink when some pixel's summed absolute channel difference
                    // from the background exceeds 0.3.
                    if (std::abs(c.red() - paper.red()) + std::abs(c.green() - paper.green()) +
                            std::abs(c.blue() - paper.blue()) >
                        0.3)
                        return true;
                }
                return false;
            };
            int first = -1;
            int last = -1;
            for (int x = static_cast<int>(area.minX() * scale); x < static_cast<int>(area.maxX() * scale);
                 ++x)
                if (inked(x)) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            ASSERT_GE(first, 0) << "a title is drawn";
            // Pixel columns are turned back into points. For example, ink starting at column 60 at
            // scale 2, in a segment at minX 20, gives a left margin of 10.
            const double left = first / scale - area.minX();
            // last + 1 is the first column after the ink, so the right margin is measured from the
            // ink's far edge.
            const double right = area.maxX() - (last + 1) / scale;
            EXPECT_GE(std::min(left, right), 6) << "left " << left << ", right " << right;
            // Both margins must be at least 6 points and within 1.5 points of each other.
            EXPECT_NEAR(left, right, 1.5);
        }
    }
}

TEST_F(CatalogSegmentsTest, SwitchingDropsTheOlderSegmentsAnswerAndALoadedSegmentNeedsNoRequest) {
    answerNext(kCoupons, page(rewards("C", 1, 2), 2));
    openCatalogue();
    auto list = catalogue();
    ASSERT_TRUE(list);
    // MERCH answers late; DIGITAL is chosen before it does.
    answerNext(kPhysical, page(rewards("M", 1, 2, "Physical"), 2).after(5));
    selectSegment(1);
    // Each switch raises the tag: 0 at the first load, 1 for MERCH, 2 for DIGITAL.
    EXPECT_EQ(list->serviceTag(), 1);
    answerNext(kDigital, page(rewards("D", 1, 2, "Digital Content"), 2).after(1));
    selectSegment(2);
    EXPECT_EQ(list->serviceTag(), 2);
    // Six seconds outlast both delays. MERCH's answer arrives while the tag is 2 and is discarded,
    // so nothing is stored for it.
    pump(6);
    EXPECT_EQ(keysOf(list->rewardResults()), (std::vector<std::string>{"D1", "D2"}));
    EXPECT_FALSE(list->cacheEntry("Physical").items) << "the dropped answer is not kept";

    // MERCH again: its first page is asked for once more, with a new tag.
    answerNext(kPhysical, page(rewards("M", 1, 2, "Physical"), 2));
    selectSegment(1);
    // The third switch raises the tag to 3. Because MERCH has nothing stored, page 1 is requested
    // again.
    EXPECT_EQ(list->serviceTag(), 3);
    pump();
    // Two page-1 requests for MERCH: the dropped one and the retry.
    EXPECT_EQ(ranges(kPhysical), (std::vector<std::string>{"page=1,size=20", "page=1,size=20"}));
    EXPECT_EQ(keysOf(list->rewardResults()), (std::vector<std::string>{"M1", "M2"}));

    // Back to COUPONS and DIGITAL: shown from the store, no request.
    const auto sent = transport->requestCount();
    selectSegment(0);
    EXPECT_EQ(keysOf(list->rewardResults()), (std::vector<std::string>{"C1", "C2"}));
    selectSegment(2);
    EXPECT_EQ(keysOf(list->rewardResults()), (std::vector<std::string>{"D1", "D2"}));
    pump();
    EXPECT_EQ(transport->requestCount(), sent);
    // A segment shown from the store starts scrolled to the top.
    EXPECT_EQ(list->rewardsTableView()->contentOffset().y, 0);
}

TEST_F(CatalogSegmentsTest, TheMoreRowFollowsTheTotalAndBuildingItAsksForTheNextPage) {
    struct Case {
        long long total;
        bool moreRow;
    };
    // A total of 20 fits on one page, so no more row appears. A total of 21 needs a second page of
    // one item.
    for (const Case& c : {Case{20, false}, Case{21, true}}) {
        SCOPED_TRACE(c.total);
        answerNext(kCoupons, page(rewards("C", 1, 20), c.total));
        openCatalogue();
        auto list = catalogue();
        ASSERT_TRUE(list);
        // Page 2 is queued before the scroll. When no more row is listed, it is never asked for,
        // and the ranges show only page 1.
        answerNext(kCoupons, page(rewards("C", 21, 1), c.total));
        EXPECT_EQ(list->moreRowListed(), c.moreRow);
        scrollToEnd(*list->rewardsTableView());
        pump();
        if (c.moreRow) {
            EXPECT_EQ(ranges(kCoupons), (std::vector<std::string>{"page=1,size=20", "page=2,size=20"}));
            EXPECT_EQ(list->rewardResults().size(), 21u);
            EXPECT_FALSE(list->moreRowListed()) << "21 of 21";
        } else {
            EXPECT_EQ(ranges(kCoupons), std::vector<std::string>{"page=1,size=20"});
            // Exactly 20 rows means the list added no extra more row.
            EXPECT_EQ(list->tableViewNumberOfRowsInSection(*list->rewardsTableView(), 0), 20);
        }
        // Each case returns home and clears rules and requests, so that the next one reopens the
        // catalogue fresh.
        popToHome();
        transport->removeAllRules();
        transport->clearRequests();
    }
}

TEST_F(CatalogSegmentsTest, AFailedOrDroppedNextPageIsAskedForAgainAndNoPageIsSkipped) {
    answerNext(kCoupons, page(rewards("C", 1, 20), 60));
    openCatalogue();
    auto list = catalogue();
    ASSERT_TRUE(list);

    // Page 2 fails: the rows stay, a toast says so, and the more row asks for page 2 again.
    answerNext(kCoupons, FakeTransport::Reply::status(500));
    scrollToEnd(*list->rewardsTableView());
    settle();
    EXPECT_TRUE(windowShows("Unable to retrieve data."));
    EXPECT_EQ(list->rewardResults().size(), 20u);
    ASSERT_TRUE(list->moreRowListed());
    // The failure clears the in-flight state, which lets the more row ask again.
    EXPECT_FALSE(list->pageInFlight());
    // The retry is held for 3 seconds, so it is still under way when the second tap comes.
    answerNext(kCoupons, page(rewards("C", 21, 20), 60).after(3));
    list->moreSearchResults();
    // While page 2 is under way, further taps on the row send nothing.
    list->moreSearchResults();
    // Three coupon requests: page 1, the failed page 2, and the retried page 2. The second tap
    // added none.
    EXPECT_EQ(ranges(kCoupons),
              (std::vector<std::string>{"page=1,size=20", "page=2,size=20", "page=2,size=20"}));

    // MERCH is chosen before page 2 answers: that answer is dropped, and page 2 is asked again.
    answerNext(kPhysical, page(rewards("M", 1, 2, "Physical"), 2));
    selectSegment(1);
    // Four seconds outlast the 3-second hold. The coupon answer arrives while MERCH is current and
    // is dropped, leaving 20 stored coupons.
    pump(4);
    EXPECT_EQ(list->cacheEntry("Coupions").items->size(), 20u);
    answerNext(kCoupons, page(rewards("C", 21, 20), 60));
    selectSegment(0);
    scrollToEnd(*list->rewardsTableView());
    pump();
    // The fourth coupon request is page 2 again, not page 3, because the dropped answer did not
    // advance the page number.
    const auto sent = ranges(kCoupons);
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent[3], "page=2,size=20");
    // The retried page 2 lands this time: 40 stored items and page number 2.
    EXPECT_EQ(list->cacheEntry("Coupions").items->size(), 40u);
    EXPECT_EQ(list->cacheEntry("Coupions").pageNumber, 2);
}

TEST_F(CatalogSegmentsTest, ASegmentWithNothingShowsItsMessageAndAFirstPageFailureAnother) {
    // A 503 on the first page shows the unable-to-update message instead of rows.
    answerNext(kCoupons, FakeTransport::Reply::status(503));
    openCatalogue();
    auto list = catalogue();
    ASSERT_TRUE(list);
    EXPECT_TRUE(windowShows(HVRewardsCatalogVC_iphone::kUnableToUpdate));
    // An empty SWEEPS page with a total of 0 shows the no-data view with its own message.
    answerNext(kSweeps, page(Json::array(), 0));
    selectSegment(3);
    pump();
    EXPECT_FALSE(list->noDataView()->isHidden());
    EXPECT_TRUE(windowShows(HVRewardsCatalogVC_iphone::kNoRewards));
}

TEST_F(CatalogSegmentsTest, OnlyAnEntryOfTheSegmentsOwnCategoryOpensAndRowsHideTheCategoryLine) {
    // The coupon segment's answer holds one coupon followed by one Sweepstakes entry.
    Json list = rewards("C", 1, 1);
    list.push_back(rewards("S", 1, 1, "Sweepstakes")[0]);
    answerNext(kCoupons, page(list, 2));
    openCatalogue();
    auto catalog = catalogue();
    ASSERT_TRUE(catalog);
    auto table = catalog->rewardsTableView();
    table->layoutIfNeeded();
    auto row = std::dynamic_pointer_cast<HVRewardsItemCell>(table->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    // Rows in a segment list collapse the category line to height 0.
    EXPECT_EQ(row->rewardTypeHeightConstraint()->constant(), 0);
    // A point cost of 1000 + 1 is shown with a grouping separator.
    EXPECT_EQ(row->rewardPriceLabel()->text(), "1,001");

    // Selecting the Sweepstakes row sends no product request and leaves the search screen on top.
    catalog->tableViewDidSelectRowAtIndexPath(*table, {0, 1});
    pump();
    EXPECT_TRUE(transport->requestsMatching("rewards/catalog/products").empty())
        << "a Sweeps entry among the coupons opens nothing";
    EXPECT_EQ(topClass(), "HVRewardsSearchVC_iphone");

    // The product answer for C1 is registered before row 0 is selected, so the page can open.
    transport->on("GET", "rewards/catalog/products/C1",
                  FakeTransport::Reply::json(R"({"Reward":{"RewardKey":"C1","Title":"C reward 1",
                      "Category":"Coupon","PointCost":1001,"Variants":[{"Sku":"C1-1","Description":"C reward 1","IsInStock":true}]}})"));
    catalog->tableViewDidSelectRowAtIndexPath(*table, {0, 0});
    pump();
    EXPECT_EQ(topClass(), "HVRewardsPDPVC_iphone");
    auto pdp = screen()->rewardPDP();
    ASSERT_TRUE(pdp);
    EXPECT_EQ(pdp->rewardProd()->rewardKey(), "C1");
}

TEST_F(CatalogSegmentsTest, AFailedProductLoadShowsAToastAndStays) {
    answerNext(kCoupons, page(rewards("C", 1, 1), 1));
    openCatalogue();
    // The rule on the products path answers the product request with a 500.
    transport->on("GET", "rewards/catalog/products/", FakeTransport::Reply::status(500));
    // Opens a product by key through the screen, the same way a row selection would, without
    // touching a row.
    screen()->selectedProductKey("C1");
    pump();
    EXPECT_TRUE(windowShows("Unable to retrieve data."));
    EXPECT_EQ(topClass(), "HVRewardsSearchVC_iphone");
}

TEST_F(CatalogSegmentsTest, BackFromARewardTheCatalogueShowsCouponsAgain) {
    answerNext(kCoupons, page(rewards("C", 1, 2), 2));
    openCatalogue();
    answerNext(kPhysical, page(rewards("M", 1, 2, "Physical"), 2));
    selectSegment(1);
    pump();
    transport->on(
        "GET", "rewards/catalog/products/M1",
        FakeTransport::Reply::json(R"({"Reward":{"RewardKey":"M1","Title":"Mug","Category":"Physical"}})"));
    screen()->selectedProductKey("M1");
    pump();
    ASSERT_EQ(topClass(), "HVRewardsPDPVC_iphone");
    // Coming back from the product page, the catalogue is on section 0 and shows the stored
    // coupons, not MERCH.
    rewardsTab()->popViewControllerAnimated(false);
    pump();
    EXPECT_EQ(catalogue()->currentSection(), 0);
    EXPECT_EQ(keysOf(catalogue()->rewardResults()), (std::vector<std::string>{"C1", "C2"}));
}

} // namespace
