// End to end against the local sample services: the demo member signed in, a sample store chosen as
// the home store, the product page of a sample product. The home-store panel shows what the services
// say that store has; the nearby row lists 20 stores and then, through the more row, all of them; a
// store card's "Buy Pre-owned" opens the hold screen for pre-owned.
#include "PickUpTestSupport.h"

#include "tools/sample-services/SampleAvailability.h"

#include "platform/render/ViewRenderer.h"
#include "support/SampleServicesFacade.h"

#include <algorithm>
#include <cstdlib>

namespace {

using namespace pickuptest;
using platform::RunLoop;

class PickUpEndToEndTest : public PickUpFixture {
protected:
    // A facade over the services, with the demo member signed in.
    std::shared_ptr<ServiceFacade> startOverServices() {
        auto live = sample.start(options());
        auto signIn = testsupport::signInDemoMember(*live);
        EXPECT_TRUE(signIn.wait(30.0)) << "the demo member could not sign in: " << signIn.failure();
        return live;
    }

    testsupport::SampleServicesFacade sample;
};

TEST_F(PickUpEndToEndTest, HomeStoreMarksNearbyPagesAndAPreOwnedHoldFromTheSampleServices) {
    ASSERT_TRUE(sample.started()) << sample.failure();
    auto live = startOverServices();
    ASSERT_TRUE(live->user() && live->user()->profile());

    // The home store: a sample store that holds pre-owned copies only.
    testsupport::AwaitedAnswer<std::vector<std::shared_ptr<Store>>> nearby;
    live->getStoresByLatitude("44.5", "-122.5", 1, nearby.onSuccess(), nearby.onFailure());
    ASSERT_TRUE(nearby.waitForAnswer(30.0));
    std::shared_ptr<Store> home;
    for (const auto& store : nearby.value().value_or(std::vector<std::shared_ptr<Store>>{}))
        if (samples::stockAtStore(std::stoll(store->storeId())) == samples::StoreStock::PreOwnedOnly)
            home = store;
    ASSERT_TRUE(home) << "a sample store near the device holds pre-owned copies only";
    live->user()->profile()->setHomeStore(home);

    const auto product = testsupport::fetchProduct(*live, "COM-10096");
    ASSERT_TRUE(product);

    auto page =
        std::dynamic_pointer_cast<HVProductDetailVC_iphone>(platform::SceneRegistry::shared().instantiate(
            HVProductDetailVC_iphone::kStoryboard, HVProductDetailVC_iphone::kIdentifier));
    ASSERT_TRUE(page);
    page->setProduct(product);
    nav = HVNavigationController::create(std::make_shared<platform::ViewController>());
    platform::ViewController::setRootViewController(*shell->window, nav);
    advance(1);
    nav->pushViewController(page, false);
    advance(1);
    deliverFix(44.5, -122.5);

    // The panel: the home store's answer, marks as the services keep that store's stock.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            advance(0.1);
            return page->homeStoreAvailabilityLoadingView()->superview() == nullptr &&
                   page->storeAvailability();
        },
        30.0));
    advance(1);
    EXPECT_FALSE(page->availabilityCheckmarkNew()->isHighlighted());
    EXPECT_TRUE(page->availabilityCheckmarkUsed()->isHighlighted());
    EXPECT_TRUE(page->homeStoreAvailabilityBtn()->isEnabled());
    shell->window->layoutIfNeeded();
    EXPECT_TRUE(platform::ViewRenderer::writePng(
        *shell->window, productpagetest::pictureFolder() / "pick-up-panel.png", 2.0));

    // Nearby: the first page of 20 of the 36 sample stores, then all of them through the more row.
    ASSERT_EQ(page->storeAvailability()->size(), 20u);
    EXPECT_EQ(page->totalAvailability(), 36);
    page->nearbyAvailabilityBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    advance(1);
    auto list = std::dynamic_pointer_cast<HVStoreListVC_iphone>(top());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->stores().size(), 20u);
    EXPECT_TRUE(list->hasMoreRow());
    auto& table = *list->tableView();
    table.layoutIfNeeded();
    table.setContentOffset({0, std::max(0.0, table.contentSize().height - table.bounds().height())});
    table.layoutIfNeeded();
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            advance(0.1);
            return list->stores().size() == 36u;
        },
        30.0));
    EXPECT_FALSE(list->hasMoreRow());
    for (const auto& store : list->stores()) {
        const auto stock = samples::stockAtStore(std::stoll(store->storeId()));
        const auto& availability = store->availability();
        const auto used = availability.find("Pre-Owned");
        ASSERT_NE(used, availability.end());
        EXPECT_EQ(used->second->isInStock() && used->second->variantHopsEnabled(),
                  stock == samples::StoreStock::Both || stock == samples::StoreStock::PreOwnedOnly)
            << store->storeId();
    }

    // A store that takes pre-owned holds: its card's Buy Pre-owned opens the hold screen.
    int row = -1;
    for (std::size_t i = 0; i < list->stores().size() && row < 0; ++i)
        if (samples::stockAtStore(std::stoll(list->stores()[i]->storeId())) == samples::StoreStock::Both)
            row = static_cast<int>(i);
    ASSERT_GE(row, 0);
    table.scrollToRowAtIndexPath(platform::IndexPath{0, row}, platform::TableViewScrollPosition::Top, false);
    table.layoutIfNeeded();
    auto cell =
        std::dynamic_pointer_cast<StoreListCell>(table.cellForRowAtIndexPath(platform::IndexPath{0, row}));
    ASSERT_TRUE(cell);
    cell->storeView()->handleSelected();
    advance(1);
    EXPECT_EQ(list->selectedIdx(), row);
    table.layoutIfNeeded();
    shell->window->layoutIfNeeded();
    EXPECT_TRUE(platform::ViewRenderer::writePng(*shell->window,
                                                 productpagetest::pictureFolder() / "pick-up-list.png", 2.0));
    auto buy = cell->storeView()->buyPreownedButton();
    ASSERT_FALSE(buy->isHidden());
    buy->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    advance(1);
    auto hold = std::dynamic_pointer_cast<HVHOPSVC_iphone>(top());
    ASSERT_TRUE(hold);
    ASSERT_TRUE(hold->productVariant());
    EXPECT_EQ(hold->productVariant()->variantCondition(), VariantCondition::PreOwned);
}

// A ZIP search from the pick-up list: a store's own code lists that store first and the others of its
// area after it, nearest first (in another order and at other distances than around the device); a
// code of no known place says that no store matches.
TEST_F(PickUpEndToEndTest, AStoresOwnZipListsThatStoreFirstNearestFirst) {
    ASSERT_TRUE(sample.started()) << sample.failure();
    auto live = startOverServices();
    const auto product = testsupport::fetchProduct(*live, "COM-10096");
    ASSERT_TRUE(product);
    auto page =
        std::dynamic_pointer_cast<HVProductDetailVC_iphone>(platform::SceneRegistry::shared().instantiate(
            HVProductDetailVC_iphone::kStoryboard, HVProductDetailVC_iphone::kIdentifier));
    ASSERT_TRUE(page);
    page->setProduct(product);
    nav = HVNavigationController::create(std::make_shared<platform::ViewController>());
    platform::ViewController::setRootViewController(*shell->window, nav);
    advance(1);
    nav->pushViewController(page, false);
    advance(1);
    deliverFix(44.0145, -122.0);
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            advance(0.1);
            return page->storeAvailability() && !page->storeAvailability()->empty();
        },
        30.0));
    advance(1);
    page->nearbyAvailabilityBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    advance(1);
    auto list = std::dynamic_pointer_cast<HVStoreListVC_iphone>(top());
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->stores().empty());
    const std::string nearDevice = list->stores().front()->storeId();

    struct Case {
        std::string zip;
        std::string first; // the store listed first; empty when the code names no known place
    };
    for (const auto& c : std::vector<Case>{{"97078", "1008"}, {"97067", "1007"}, {"zzz99", ""}}) {
        SCOPED_TRACE(c.zip);
        list->searchTextField()->setText(c.zip);
        list->onSearch();
        ASSERT_TRUE(RunLoop::main().runUntil(
            [&] {
                advance(0.1);
                return !list->isRequestInFlight();
            },
            30.0));
        advance(1);
        if (c.first.empty()) {
            EXPECT_TRUE(list->stores().empty());
            EXPECT_EQ(noDataText(*list), HVStoreListVC_iphone::kNoStoresText);
            continue;
        }
        ASSERT_FALSE(list->stores().empty());
        EXPECT_NE(c.first, nearDevice);
        EXPECT_EQ(list->stores().front()->storeId(), c.first);
        EXPECT_EQ(list->stores().front()->getDistanceInMiles(), "0.0 Mi");
        std::vector<double> miles;
        for (const auto& store : list->stores()) {
            miles.push_back(std::atof(store->distanceInMiles().c_str()));
            EXPECT_EQ(store->postalCode().value_or("").substr(0, 3), c.zip.substr(0, 3)) << store->storeId();
        }
        EXPECT_TRUE(std::is_sorted(miles.begin(), miles.end())) << "nearest first";
        EXPECT_EQ(noDataText(*list), "");
    }
}

} // namespace
