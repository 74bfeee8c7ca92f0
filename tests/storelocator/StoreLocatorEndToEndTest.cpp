// End to end: the program launched headless against the local sample services with the device where
// the run command puts it. The Stores tab lists the 20 nearest of the sample world's 36 stores with
// their pins, the more row brings the other 16, ZIP 97012 replaces them with that area's stores, and
// a row opens its store's details.
#include "shell/SampleServicesLaunch.h"

#include "stores/HVStoreDetailVC_iphone.h"
#include "stores/HVStoreScenes.h"
#include "stores/HVStoreVC_iphone.h"
#include "stores/views/HVStoreViewsScenes.h"

#include "StoreLocatorTestSupport.h"

#include "core/model/Store.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

namespace {

using platform::RunLoop;

TEST(StoreLocatorEndToEndTest, TheStoresTabListsPagesSearchesAZipAndOpensAStore) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.started()) << program.services.failure();
    program.configure();
    registerStoreViewsScenes();
    registerStoreScenes();

    storelocatortest::useDeviceLocation(44.0145, -122.0);
    struct Restore {
        ~Restore() { storelocatortest::clearDeviceLocation(); }
    } restore;

    ASSERT_TRUE(program.launch());
    auto tabs = HVUtilsUI::getRootTabBarController();
    ASSERT_TRUE(tabs);
    RunLoop::main().advance(2.0);
    platform::AlertView::dismissAll();

    tabs->setSelectedIndex(3);
    auto stack = std::dynamic_pointer_cast<platform::NavigationController>(tabs->selectedViewController());
    ASSERT_TRUE(stack);
    auto locator = std::dynamic_pointer_cast<HVStoreVC_iphone>(stack->viewControllers().front());
    ASSERT_TRUE(locator) << "the Stores tab shows the locator";
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !locator->stores().empty(); }, 60.0))
        << "no stores near the device";
    RunLoop::main().advance(1.0);
    EXPECT_EQ(locator->stores().size(), 20u);
    EXPECT_EQ(locator->totalStoreCount(), 36);
    EXPECT_EQ(locator->storeAnnotations().size(), 20u);
    EXPECT_TRUE(locator->hasMoreRow());

    // Scrolling to the end builds the more row, which brings the rest.
    auto& table = *locator->storeTableView();
    table.layoutIfNeeded();
    table.scrollToRowAtIndexPath({0, 20}, platform::TableViewScrollPosition::Bottom, false);
    table.layoutIfNeeded();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return locator->stores().size() == 36u; }, 60.0))
        << "the more row did not bring the rest";
    RunLoop::main().advance(1.0);
    EXPECT_FALSE(locator->hasMoreRow());

    // ZIP 97012: the stores of that area replace the list.
    locator->searchField()->setText("97012");
    locator->onSearch();
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return !locator->stores().empty() && locator->stores().size() < 36u; }, 60.0));
    RunLoop::main().advance(1.0);
    EXPECT_TRUE(locator->searchingWithZipCode());
    EXPECT_EQ(locator->stores().size(), 9u);
    for (const auto& store : locator->stores())
        EXPECT_EQ(store->postalCode().value_or("").substr(0, 3), "970") << store->storeId();
    EXPECT_EQ(platform::AlertView::visibleAlert(), nullptr);

    // A row opens its store's details.
    const std::string first = locator->stores().front()->storeId();
    locator->tableViewDidSelectRowAtIndexPath(table, {0, locator->firstStoreRow()});
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            return std::dynamic_pointer_cast<HVStoreDetailVC_iphone>(stack->topViewController()) != nullptr;
        },
        60.0))
        << "no details opened";
    auto details = std::dynamic_pointer_cast<HVStoreDetailVC_iphone>(stack->topViewController());
    EXPECT_EQ(details->store()->storeId(), first);
}

} // namespace
