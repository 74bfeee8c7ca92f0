// End to end: the program against the local sample services, signed in as the demo member. Redeem
// Rewards shows the first 20 coupons and a more row, then all of them; a digital reward opens its
// page; a T-shirt offers the sizes in stock.
#include "CatalogTestSupport.h"
#include "rewards-home/RewardsTabLaunch.h"
#include "shell/LaunchedProgramTest.h"

#include "core/model/RewardProduct.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVRadioOpitionView.h"
#include "support/SampleServices.h"
#include "tools/sample-services/SampleRewards.h"

#include <gtest/gtest.h>

namespace {

using platform::RunLoop;
using rewardstest::waitFor;

// Runs against the local sample services instead of a scripted transport. Each wait therefore has
// real work to wait on.
class CatalogEndToEndTest : public shelltest::LaunchedProgramTest {
protected:
    CatalogEndToEndTest() : LaunchedProgramTest("hvcatalog") {}

    // The catalogue pushed from the rewards home.
    std::shared_ptr<HVRewardsSearchVC_iphone> openCatalogue() {
        // Keeps the tab in m_tab, which openRow later uses to find the top controller. Returns
        // null if the tab could not be shown.
        m_tab = rewardstest::showRewardsTab();
        return m_tab ? rewardstest::pushCatalogue(*m_tab) : nullptr;
    }
    // Scrolling to the last row makes the table build it. When a more row is listed, building it
    // asks for the next page.
    void scrollToEnd(platform::TableView& table) {
        table.layoutIfNeeded();
        const int rows = table.numberOfRowsInSection(0);
        if (rows > 0)
            table.scrollToRowAtIndexPath({0, rows - 1}, platform::TableViewScrollPosition::Bottom, false);
        table.layoutIfNeeded();
    }
    std::shared_ptr<HVRewardsPDPVC_iphone> openRow(HVRewardsCatalogVC_iphone& catalogue, int row) {
        catalogue.tableViewDidSelectRowAtIndexPath(*catalogue.rewardsTableView(), {0, row});
        // The wait's result is not checked. On a timeout, the cast below yields null and the
        // caller's assertion fails.
        waitFor([&] { return m_tab->topViewController()->className() == "HVRewardsPDPVC_iphone"; });
        RunLoop::main().advance(1);
        return std::dynamic_pointer_cast<HVRewardsPDPVC_iphone>(m_tab->topViewController());
    }

    std::shared_ptr<platform::NavigationController> m_tab;
};

TEST_F(CatalogEndToEndTest, RedeemRewardsShowsTwentyCouponsThenAllOfThem) {
    shelltest::SampleServicesLaunch program;
    // Allows 30 seconds for the launch and the demo sign-in.
    ASSERT_TRUE(program.openSignedIn({registerRewardsScenes}, 30.0));
    auto screen = openCatalogue();
    ASSERT_TRUE(screen);
    auto catalogue = screen->rewardCatalogVC();
    ASSERT_TRUE(catalogue);
    // The first answer fills the list with 20 coupons and leaves the more row listed.
    ASSERT_TRUE(waitFor([&] { return catalogue->rewardResults().size() == 20; }));
    EXPECT_TRUE(catalogue->moreRowListed());
    // After the first 20, two more pages are needed (to 40, then to 45). The cap of five stops a
    // more row that never goes away from looping forever.
    for (int i = 0; i < 5 && catalogue->moreRowListed(); ++i) {
        const auto before = catalogue->rewardResults().size();
        scrollToEnd(*catalogue->rewardsTableView());
        // The wait's result is ignored; the final count check catches a page that never arrived.
        waitFor([&] { return catalogue->rewardResults().size() > before; });
    }
    EXPECT_EQ(catalogue->rewardResults().size(), 45u);
    EXPECT_FALSE(catalogue->moreRowListed());
}

TEST_F(CatalogEndToEndTest, ADigitalRowOpensItsPageAndATShirtOffersTheSizesInStock) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.openSignedIn({registerRewardsScenes}, 30.0));
    auto screen = openCatalogue();
    ASSERT_TRUE(screen);
    auto catalogue = screen->rewardCatalogVC();
    ASSERT_TRUE(catalogue && waitFor([&] { return !catalogue->rewardResults().empty(); }));

    // Index 2 is the DIGITAL segment. Setting it and then sending ValueChanged reproduces a tap on
    // the control.
    catalogue->segControl()->setSelectedSegmentIndex(2);
    catalogue->segControl()->sendActionsForControlEvents(platform::ControlEvents::ValueChanged);
    // The segment's load has finished once the "Digital" store entry holds items.
    ASSERT_TRUE(waitFor([&] { return catalogue->cacheEntry("Digital").items.has_value(); }));
    ASSERT_FALSE(catalogue->rewardResults().empty());
    EXPECT_EQ(catalogue->rewardResults().front()->categoryType(), "Digital");
    auto page = openRow(*catalogue, 0);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->rewardProd()->title(), catalogue->rewardResults().front()->title());
    // The list entry's category reads "Digital", but the product page's reward category is
    // "DigitalContent".
    EXPECT_EQ(page->rewardProd()->rewardCategoryType(), "DigitalContent");

    // Pops back to the catalogue without animation and gives it a second before switching to
    // MERCH.
    m_tab->popViewControllerAnimated(false);
    RunLoop::main().advance(1);
    catalogue->segControl()->setSelectedSegmentIndex(1);
    catalogue->segControl()->sendActionsForControlEvents(platform::ControlEvents::ValueChanged);
    ASSERT_TRUE(waitFor([&] { return catalogue->cacheEntry("Physical").items.has_value(); }));
    // Row 1 of MERCH is taken to be the T-shirt whose in-stock sizes are S, M and L.
    page = openRow(*catalogue, 1);
    ASSERT_TRUE(page);
    std::vector<std::string> sizes;
    for (const auto& option : page->optionViews())
        sizes.push_back(option->optionName());
    EXPECT_EQ(sizes, (std::vector<std::string>{"S", "M", "L"}));
    EXPECT_TRUE(page->getItNowButton()->isHidden()) << "a size is still to be chosen";
    // Choosing M (index 1) is what makes Get It Now appear.
    page->optionViews()[1]->onSelectionAction();
    EXPECT_FALSE(page->getItNowButton()->isHidden());
}

} // namespace
