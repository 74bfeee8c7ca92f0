// End to end: the program against the local sample services, signed in as the demo member. Member
// activity loads its first 25 entries and then the rest; the coupons page through to every coupon and
// a coupon's barcode, as drawn on its page, reads back as its OfferID; a locker item's QR code reads
// back as its content code.
#include "ListsTestSupport.h"
#include "rewards-home/RewardsTabLaunch.h"
#include "shell/LaunchedProgramTest.h"

#include "core/model/ActiveOffer.h"
#include "core/model/DigitalProduct.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/Device.h"
#include "rewards/HVActiveOfferCell.h"
#include "rewards/HVActiveOffersDetailVC_iphone.h"
#include "rewards/HVDigitalLockertDetailVC_iphone.h"
#include "support/SampleServices.h"
#include "tools/sample-services/SampleRewards.h"

#include <gtest/gtest.h>

namespace {

using platform::RunLoop;

// Runs the launched program against the local sample services. The tab bar is stored for the tests
// that open screens from the dashboard.
class ListsEndToEndTest : public shelltest::LaunchedProgramTest {
protected:
    ListsEndToEndTest() : LaunchedProgramTest("hvlists") {}
    // The device state is reset before each test and again on teardown.
    void SetUp() override { platform::Device::current().reset(); }
    void TearDown() override {
        HVNoDataView::sharedInstance()->removeNoDataView();
        platform::Device::current().reset();
        LaunchedProgramTest::TearDown();
    }

    // On the Rewards tab.
    std::shared_ptr<platform::NavigationController> showRewardsTab() {
        // The root tab bar is kept so that later steps can reach its dashboard.
        m_tabBar = HVUtilsUI::getRootTabBarController();
        return rewardstest::showRewardsTab();
    }

    // Shows the table's last row until the rows stop growing; the row count at each step.
    std::vector<int> scrollThrough(platform::TableView& table, const std::function<bool()>& loading) {
        // The first count is the row count before any scroll. Each step that adds rows appends the
        // new count, and a step that adds none ends the loop without appending. There are at most
        // 10 steps.
        std::vector<int> counts{table.numberOfRowsInSection(0)};
        for (int step = 0; step < 10; ++step) {
            const int rows = table.numberOfRowsInSection(0);
            table.scrollToRowAtIndexPath({0, rows - 1}, platform::TableViewScrollPosition::Bottom, false);
            platform::Window::keyWindow()->layoutIfNeeded();
            RunLoop::main().advance(0.1);
            // Waits up to 30 seconds for the screen's load to finish before comparing row counts.
            RunLoop::main().runUntil([&] { return !loading(); }, 30.0);
            RunLoop::main().advance(0.5);
            if (table.numberOfRowsInSection(0) == rows)
                break;
            counts.push_back(table.numberOfRowsInSection(0));
        }
        return counts;
    }

    // The picture in the image view as the screen draws it.
    static std::optional<std::string> readDrawn(platform::ImageView& imageView) {
        // Decodes a snapshot of the view at scale 2, so the test reads the picture as drawn on
        // screen.
        return cardtest::decodeImage(platform::ViewRenderer::snapshot(imageView, 2));
    }

    std::shared_ptr<HVTabBarController_iphone> m_tabBar;
};

TEST_F(ListsEndToEndTest, MemberActivityLoadsItsFirstPageThenTheRest) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.openSignedIn({registerRewardsScenes}, 30.0));
    auto tab = showRewardsTab();
    ASSERT_TRUE(tab);
    auto home = std::dynamic_pointer_cast<HVRewardsHomeVC_iphone>(tab->viewControllers().front());
    ASSERT_TRUE(home);
    home->buttonForAction("onMemberActivityAction")
        ->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    RunLoop::main().advance(1);
    auto screen = std::dynamic_pointer_cast<HVMemberActivityVC_iphone>(tab->topViewController());
    ASSERT_TRUE(screen);
    // The first load must deliver exactly 25 entries.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->transactions().size() == 25; }, 30.0));
    RunLoop::main().advance(0.5);
    const auto counts = scrollThrough(
        *screen->tableView(), [&] { return screen->isLoading(HVMemberActivityVC_iphone::kTransactions); });
    // 26 is the first 25 entries plus the more-results row; 30 is every entry, with no such row.
    EXPECT_EQ(counts, (std::vector<int>{26, 30}));
    EXPECT_EQ(screen->transactions().size(), 30u);
}

TEST_F(ListsEndToEndTest, CouponsPageThroughToAllAndABarcodeReadsAsItsOfferID) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.openSignedIn({registerRewardsScenes}, 30.0));
    auto tab = showRewardsTab();
    ASSERT_TRUE(tab);
    // Calling view() on the dashboard before its button handler runs.
    m_tabBar->getDashboard()->view();
    m_tabBar->getDashboard()->handleActiveOffersBtn();
    RunLoop::main().advance(2);
    auto screen = std::dynamic_pointer_cast<HVActiveOfferVC_iphone>(tab->topViewController());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->hasLoadedData(); }, 30.0));
    RunLoop::main().advance(0.5);
    const auto counts =
        scrollThrough(*screen->activeOffersTable(), [&] { return screen->gettingMoreResults(); });
    // 20 coupons plus the more-results row, then every sample coupon.
    EXPECT_EQ(counts, (std::vector<int>{21, samples::kOfferCount}));
    EXPECT_EQ(ServiceFacade::sharedInstance()->user()->activeOffersCount(), samples::kOfferCount);

    auto first = std::dynamic_pointer_cast<HVActiveOfferCell>(screen->offerItems().front());
    ASSERT_TRUE(first);
    // The barcode value the list holds for the first coupon. The detail page must show it and draw
    // it.
    const std::string offerId = first->activeOffer()->barcodeValue();
    ASSERT_FALSE(offerId.empty());
    screen->tableViewDidSelectRowAtIndexPath(*screen->activeOffersTable(), {0, 0});
    RunLoop::main().advance(1);
    auto page = std::dynamic_pointer_cast<HVActiveOffersDetailVC_iphone>(tab->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->detailCodeLabel()->text(), offerId);
    EXPECT_EQ(readDrawn(*page->detailBarCodeImageView()), offerId);
}

TEST_F(ListsEndToEndTest, ALockerItemsQRCodeReadsAsItsCode) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.openSignedIn({registerRewardsScenes}, 30.0));
    auto tab = showRewardsTab();
    ASSERT_TRUE(tab);
    m_tabBar->getDashboard()->view();
    m_tabBar->getDashboard()->handleDigitalLockerBtn();
    RunLoop::main().advance(2);
    auto screen = std::dynamic_pointer_cast<HVDigitalLockerVC_iphone>(tab->topViewController());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->lockerItems().empty(); }, 30.0));
    RunLoop::main().advance(0.5);
    const auto counts =
        scrollThrough(*screen->lockerItemTable(), [&] { return screen->gettingMoreResults(); });
    // 20 items plus the more-results row, then every sample locker item.
    EXPECT_EQ(counts, (std::vector<int>{21, samples::kLockerCount}));

    // The first item is taken before row 0 is selected, so its content code can be compared with
    // the detail page.
    const auto& item = screen->lockerItems().front().item;
    ASSERT_TRUE(item);
    screen->tableViewDidSelectRowAtIndexPath(*screen->lockerItemTable(), {0, 0});
    RunLoop::main().advance(1);
    auto page = std::dynamic_pointer_cast<HVDigitalLockertDetailVC_iphone>(tab->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->detailCodeLabel()->text(), item->contentCode());
    EXPECT_EQ(readDrawn(*page->detailQRCodeImageView()), item->contentCode());
}

} // namespace
