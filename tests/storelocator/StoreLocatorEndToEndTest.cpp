// End to end: the program launched headless against the local sample services with the device where
// the run command puts it. The Stores tab lists the 20 nearest of the sample world's 36 stores with
// their pins, the more row brings the other 16, ZIP 97012 replaces them with that area's stores, and
// a row opens its store's details.
#include "shell/SampleServicesLaunch.h"

#include "stores/HVChooseHomeStoreVC_iphone.h"
#include "stores/HVStoreDetailVC_iphone.h"
#include "stores/HVStoreScenes.h"
#include "stores/HVStoreVC_iphone.h"
#include "stores/views/HVStoreViewsScenes.h"

#include "StoreLocatorTestSupport.h"

#include "core/model/Store.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::RunLoop;

// The distances of a list, in the order listed; a store without one reads as -1.
std::vector<double> milesOf(const std::vector<std::shared_ptr<Store>>& stores) {
    std::vector<double> miles;
    for (const auto& store : stores)
        miles.push_back(store->distanceInMiles().empty() ? -1 : std::atof(store->distanceInMiles().c_str()));
    return miles;
}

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

// A store's own ZIP code finds that store first, the others of its area after it, nearest first, in the
// locator and in the home-store chooser; a code of no known place ends in the locator's alert with an
// empty list and no pins.
TEST(StoreLocatorEndToEndTest, AStoresOwnZipFindsThatStoreFirstAndAnUnknownOneSaysSo) {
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
    ASSERT_TRUE(locator);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !locator->stores().empty(); }, 60.0));
    RunLoop::main().advance(1.0);

    struct Case {
        std::string zip;
        std::string first; // the store listed first; empty when the code names no known place
    };
    const std::vector<Case> cases = {{"97067", "1007"}, {"97078", "1008"}, {"97012", "1002"},
                                     {"97221", "1021"}, {"zzz99", ""},     {"99999", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zip);
        platform::AlertView::dismissAll();
        locator->searchField()->setText(c.zip);
        locator->onSearch();
        ASSERT_TRUE(RunLoop::main().runUntil(
            [&] { return !locator->isParsingStores() && (c.first.empty() || !locator->stores().empty()); },
            60.0));
        RunLoop::main().advance(1.0);
        auto alert = platform::AlertView::visibleAlert();
        if (c.first.empty()) {
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->title(), HVStoreVC_iphone::kUnknownLocationTitle);
            EXPECT_TRUE(locator->stores().empty());
            EXPECT_TRUE(locator->storeAnnotations().empty());
            continue;
        }
        EXPECT_FALSE(alert);
        ASSERT_FALSE(locator->stores().empty());
        EXPECT_EQ(locator->stores().front()->storeId(), c.first);
        EXPECT_EQ(locator->stores().front()->getDistanceInMiles(), "0.0 Mi");
        const auto miles = milesOf(locator->stores());
        EXPECT_TRUE(std::is_sorted(miles.begin(), miles.end())) << "nearest first";
        for (const auto& store : locator->stores())
            EXPECT_EQ(store->postalCode().value_or("").substr(0, 3), c.zip.substr(0, 3)) << store->storeId();
        EXPECT_EQ(locator->storeAnnotations().size(), locator->stores().size());
    }
    platform::AlertView::dismissAll();

    // The home-store chooser asks the same search.
    auto chooser =
        std::dynamic_pointer_cast<HVChooseHomeStoreVC_iphone>(platform::SceneRegistry::shared().instantiate(
            HVChooseHomeStoreVC_iphone::kStoryboard, HVChooseHomeStoreVC_iphone::kIdentifier));
    ASSERT_TRUE(chooser);
    stack->pushViewController(chooser, false);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !chooser->stores().empty(); }, 60.0));
    RunLoop::main().advance(1.0);
    chooser->searchTextField()->setText("97067");
    chooser->onSearch();
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return !chooser->stores().empty() && chooser->stores().front()->storeId() == "1007"; }, 30.0))
        << "first listed: " << (chooser->stores().empty() ? "none" : chooser->stores().front()->storeId());
    const auto miles = milesOf(chooser->stores());
    EXPECT_TRUE(std::is_sorted(miles.begin(), miles.end())) << "nearest first";
}

} // namespace
