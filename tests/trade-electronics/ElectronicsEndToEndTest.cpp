// End to end against the local sample services: the hub's categories, a category's families, a
// family's devices, a device of several variants on the picker, a chosen variant on the estimate;
// and a device of one variant straight on the estimate.
#include "ElectronicsTestSupport.h"
#include "shell/LaunchedProgramTest.h"

#include "core/service/ServiceFacade.h"
#include "support/AwaitedAnswer.h"

namespace {

using platform::RunLoop;

class ElectronicsEndToEndTest : public shelltest::LaunchedProgramTest {
protected:
    ElectronicsEndToEndTest() : LaunchedProgramTest("hvtradeelectronics") {}
};

template <class T>
std::shared_ptr<T> topOf(const std::shared_ptr<platform::NavigationController>& navigation) {
    return std::dynamic_pointer_cast<T>(navigation->topViewController());
}

TEST_F(ElectronicsEndToEndTest, ACategoryAFamilyADeviceAndItsVariantReachTheEstimate) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.open({registerStoreViewsScenes, registerTradeScenes}));

    // The categories as the hub fetches them: a bare list of names.
    testsupport::AwaitedAnswer<platform::Json> answer;
    ServiceFacade::sharedInstance()->getTCDeviceCatergoriesOnSuccess(answer.onSuccess(), answer.onFailure());
    ASSERT_TRUE(answer.waitForAnswer(60.0));
    std::vector<std::string> categories;
    for (const auto& name : answer.value().value_or(platform::Json::array()))
        categories.push_back(name.get<std::string>());
    ASSERT_FALSE(categories.empty());
    EXPECT_NE(std::find(categories.begin(), categories.end(), "other"), categories.end());

    auto trade = program.selectTab(2);
    ASSERT_TRUE(trade);
    auto devices = std::dynamic_pointer_cast<HVTradeCenterDeviceSearchVC_iphone>(
        platform::Storyboard::named("TradeCenter~iphone")
            .instantiateViewControllerWithIdentifier("TradeCenterDeviceSearch_ID"));
    ASSERT_TRUE(devices);
    devices->loadCategoryArray(categories);
    trade->pushViewController(devices, false);
    RunLoop::main().advance(1);

    auto categoryPage = devices->deviceTableView();
    const auto phones = std::find(categories.begin(), categories.end(), "Phones") - categories.begin();
    categoryPage->tableViewDidSelectRowAtIndexPath(*categoryPage->tableView(), {0, static_cast<int>(phones)});
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return categoryPage->deviceFamilyTableViewController() != nullptr; }, 60.0));
    auto families = categoryPage->deviceFamilyTableViewController();
    ASSERT_FALSE(families->names().empty());
    EXPECT_EQ(families->names().front(), "iPrism") << "the iP line leads";

    families->tableViewDidSelectRowAtIndexPath(*families->tableView(), {0, 0});
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !devices->searchResults().empty(); }, 60.0));
    EXPECT_EQ(devices->searchResultsValueLabel()->text(), "iPrism");
    for (const auto& hit : devices->searchResults()) {
        EXPECT_EQ(hit->productType(), "devices");
        EXPECT_EQ(hit->productName().rfind("iPrism", 0), 0u) << hit->productName();
    }

    // A device of three variants, two with one title: the picker lists all three.
    devices->tableViewDidSelectRowAtIndexPath(*devices->searchTable(), {0, 0});
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return topOf<HVTradeCenterDetailsVC_iphone>(trade) != nullptr; }, 60.0));
    auto picker = topOf<HVTradeCenterDetailsVC_iphone>(trade);
    RunLoop::main().advance(1);
    ASSERT_EQ(picker->productTitleArray().size(), 3u);
    EXPECT_EQ(picker->productTitleArray()[0], picker->productTitleArray()[1]);

    // The second row prices the second variant, not the first of the same title.
    picker->tableViewDidSelectRowAtIndexPath(*picker->deviceModelTable(), {0, 1});
    ASSERT_TRUE(
        RunLoop::main().runUntil([&] { return topOf<HVTradeCenterOfferVC_iphone>(trade) != nullptr; }, 60.0));
    auto estimate = topOf<HVTradeCenterOfferVC_iphone>(trade);
    RunLoop::main().advance(1);
    ASSERT_TRUE(estimate->product());
    EXPECT_EQ(estimate->product()->selectedVariant(), estimate->product()->deviceVariants().at(1));

    // The last variant has one condition: the alert, and the picker stays.
    trade->popViewControllerAnimated(false);
    RunLoop::main().advance(1);
    picker->tableViewDidSelectRowAtIndexPath(*picker->deviceModelTable(), {0, 2});
    RunLoop::main().advance(1);
    ASSERT_TRUE(platform::AlertView::visibleAlert());
    EXPECT_EQ(platform::AlertView::visibleAlert()->message(), "Item cannot be saved at this time.");
    platform::AlertView::dismissAll();
    EXPECT_EQ(trade->topViewController(), picker);

    // Back on the search, a keyword finds a device of one variant, which goes to the estimate.
    trade->popViewControllerAnimated(false);
    RunLoop::main().advance(1);
    devices->performSearchWithSearchTerm(std::string("Corvid One Mini"));
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            return devices->searchResults().size() == 1 &&
                   devices->searchResultsValueLabel()->text() == "Corvid One Mini";
        },
        60.0));
    devices->tableViewDidSelectRowAtIndexPath(*devices->searchTable(), {0, 0});
    ASSERT_TRUE(
        RunLoop::main().runUntil([&] { return topOf<HVTradeCenterOfferVC_iphone>(trade) != nullptr; }, 60.0));
    estimate = topOf<HVTradeCenterOfferVC_iphone>(trade);
    RunLoop::main().advance(1);
    ASSERT_TRUE(estimate->product());
    EXPECT_EQ(estimate->product()->productName(), "Corvid One Mini");
    EXPECT_EQ(estimate->product()->selectedVariant(), estimate->product()->deviceVariants().front());
}

} // namespace
