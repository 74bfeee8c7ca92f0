#pragma once
// The product page's availability and the pick-up store list over the scripted transport: a key
// window, the shop's, the store views' and the store screens' scenes, a location service over a
// scripted source, the shared facade with the analytics queue, and availability answers of our
// sample world (stores with what they have of a product as new and as pre-owned).
#include "analytics/AnalyticsTestSupport.h"
#include "shell/ShellTestSupport.h"
#include "shop-product/ProductPageTestSupport.h"
#include "support/TestEnvironment.h"

#include "stores/HVStoreListVC_iphone.h"
#include "stores/HVStoreScenes.h"
#include "stores/StoreListCell.h"
#include "stores/views/HVStoreView.h"
#include "stores/views/HVStoreViewsScenes.h"

#include "shop/HVHOPSVC_iphone.h"
#include "shop/HVProductDetailVC_iphone.h"
#include "shop/HVShopScenes.h"

#include "shell/HVNavigationController.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVNoDataView.h"

#include "core/model/Product.h"
#include "core/model/ProductVariant.h"
#include "core/model/Store.h"
#include "core/service/LocationService.h"
#include "core/service/Profile.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/PermissionStore.h"
#include "platform/services/ScriptedLocationSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pickuptest {

// What a store has of the product: in stock and holdable, per condition.
struct Stock {
    bool newInStock = false;
    bool newHolds = false;
    bool usedInStock = false;
    bool usedHolds = false;
};
inline constexpr Stock kBoth{true, true, true, true};
inline constexpr Stock kNewOnly{true, true, false, false};
inline constexpr Stock kPreOwnedOnly{true, false, true, true};
inline constexpr Stock kNeither{false, false, false, false};
inline constexpr Stock kInStockNotHoldable{true, false, true, false};

// Where the product page's home store, Riverside Commons (store 1004), stands.
inline constexpr double kHomeLatitude = 44.05;
inline constexpr double kHomeLongitude = -122.3;

// One "Stores" entry of an availability answer.
inline platform::Json storeEntry(int number, const Stock& stock, double latitude = kHomeLatitude,
                                 double longitude = kHomeLongitude) {
    const std::string name = std::to_string(number);
    return {{"Store",
             {{"StoreNumber", number},
              {"Mall", "Riverside Commons " + name},
              {"PhoneNumber", "5035550147"},
              {"Hours", platform::Json::array({"Sun-Sat 10:00AM-9:00PM"})},
              {"Location",
               {{"GeoCode", {{"Latitude", latitude}, {"Longitude", longitude}}},
                {"Address",
                 {{"Line1", "1200 Lantern Way"},
                  {"City", "Brightwater"},
                  {"StateOrProvince", "OR"},
                  {"PostalCode", "97001"}}}}}}},
            {"DistanceInMiles", "3.2"},
            {"Variants", platform::Json::array({{{"Sku", "P10096-N"},
                                                 {"Condition", "New"},
                                                 {"Availability", "A"},
                                                 {"Price", 59.99},
                                                 {"IsInStock", stock.newInStock},
                                                 {"IsHopsEnabled", stock.newHolds}},
                                                {{"Sku", "P10096-U"},
                                                 {"Condition", "Used"},
                                                 {"Availability", "A"},
                                                 {"Price", 39.99},
                                                 {"IsInStock", stock.usedInStock},
                                                 {"IsHopsEnabled", stock.usedHolds}}})}};
}

// An availability answer of `entries` with the total the server reports.
inline platform::FakeTransport::Reply availabilityReply(const std::vector<platform::Json>& entries,
                                                        std::size_t first, std::size_t total) {
    platform::Json answer = {{"Stores", entries}};
    const std::size_t last = entries.empty() ? first : first + entries.size() - 1;
    return platform::FakeTransport::Reply::json(answer.dump())
        .header("X-Content-Range", "items " + std::to_string(first) + "-" + std::to_string(last) + " count " +
                                       std::to_string(total));
}

// `count` stores numbered from `firstNumber`, each holding both conditions.
inline std::vector<platform::Json> storeEntries(int firstNumber, int count, const Stock& stock = kBoth) {
    std::vector<platform::Json> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(storeEntry(firstNumber + i, stock));
    return entries;
}

inline std::vector<std::shared_ptr<Store>> parsedStores(const std::vector<platform::Json>& entries) {
    return Store::parseStoresFromJSON({{"Stores", entries}});
}

// The product page's product: new and pre-owned copies, P10096 of our sample catalogue.
inline platform::Json productAnswer() {
    return productpagetest::answer(
        {productpagetest::variant("Used", "A", 39.99, 35.99), productpagetest::variant("New", "A", 59.99)});
}

inline std::shared_ptr<Store> homeStore() {
    auto store = Store::initWithJSON(storeEntry(1004, kBoth)["Store"]);
    return store;
}

class PickUpFixture : public analyticstest::AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        shell = std::make_unique<shelltest::ShellWindow>();
        registerStoreViewsScenes();
        registerShopScenes();
        registerStoreScenes();
        TouchEventManager::resetInMemoryLog();
        permissions.setStatus(platform::PermissionKind::Location,
                              platform::AuthorizationStatus::AuthorizedWhenInUse);
        location = LocationService::create(locationSource, &permissions);
        LocationService::setSharedInstance(location);
        facade->user()->setProfile(Profile::create());
        queue().removeAllEvents();
    }
    void TearDown() override {
        advance(1);
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        HVNoDataView::sharedInstance()->removeNoDataView();
        platform::Keyboard::shared().reset();
        platform::StatusBar::shared().reset();
        if (shell)
            platform::ViewController::setRootViewController(*shell->window, nullptr);
        nav.reset();
        shell.reset();
        LocationService::setSharedInstance(nullptr);
        location.reset();
        AnalyticsFixture::TearDown();
    }

    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }
    // Lets the scripted answers land and the page's animations run.
    void land(double seconds = 1.0) {
        settle();
        advance(seconds);
        settle();
    }

    void setHomeStore(std::shared_ptr<Store> store) {
        facade->user()->profile()->setHomeStore(std::move(store));
    }

    // A fix from the scripted source: the service answers every waiting target.
    void deliverFix(double latitude = kHomeLatitude, double longitude = kHomeLongitude) {
        platform::Location fix;
        fix.coordinate = {latitude, longitude};
        fix.horizontalAccuracy = 10;
        fix.timestamp = platform::Date::now();
        locationSource->deliver(fix);
        // The fix reaches the main thread; answers the transport holds back stay held.
        EXPECT_TRUE(testsupport::landBackgroundWork()) << "background work still under way after a minute";
    }

    // The page as the search screen opens it: from the registry, with the product, pushed.
    std::shared_ptr<HVProductDetailVC_iphone> openPage(const platform::Json& product = productAnswer()) {
        auto page =
            std::dynamic_pointer_cast<HVProductDetailVC_iphone>(platform::SceneRegistry::shared().instantiate(
                HVProductDetailVC_iphone::kStoryboard, HVProductDetailVC_iphone::kIdentifier));
        EXPECT_TRUE(page);
        if (!page)
            return nullptr;
        page->setProduct(Product::initWithSingleProductJSON(product));
        nav = HVNavigationController::create(std::make_shared<platform::ViewController>());
        platform::ViewController::setRootViewController(*shell->window, nav);
        advance(1);
        nav->pushViewController(page, false);
        advance(1);
        shell->window->layoutIfNeeded();
        return page;
    }

    // The store list as the product page hands it over, pushed on its own stack.
    std::shared_ptr<HVStoreListVC_iphone>
    openList(const std::vector<platform::Json>& entries, std::int64_t total,
             std::optional<GeoCoordinate> coord = GeoCoordinate{44.5, -122.5}) {
        auto list =
            std::dynamic_pointer_cast<HVStoreListVC_iphone>(platform::SceneRegistry::shared().instantiate(
                HVStoreListVC_iphone::kStoryboard, HVStoreListVC_iphone::kIdentifier));
        EXPECT_TRUE(list);
        if (!list)
            return nullptr;
        if (!listProduct)
            listProduct = Product::initWithSingleProductJSON(productAnswer());
        list->setType(1);
        list->setStores(parsedStores(entries), total, coord);
        list->setProduct(listProduct);
        nav = HVNavigationController::create(std::make_shared<platform::ViewController>());
        platform::ViewController::setRootViewController(*shell->window, nav);
        advance(1);
        nav->pushViewController(list, false);
        advance(1);
        shell->window->layoutIfNeeded();
        return list;
    }

    std::size_t availabilityRequests() const { return transport->requestsMatching("/availability").size(); }

    std::shared_ptr<platform::ViewController> top() const { return nav ? nav->topViewController() : nullptr; }

    bool toastShowing(const std::string& text) {
        return shelltest::findLabel(*shell->window, text) != nullptr;
    }

    // The no-data text over the list, or "" when none shows.
    static std::string noDataText(HVStoreListVC_iphone& list) {
        auto shared = HVNoDataView::sharedInstance();
        if (!shared->isActive() || !shared->superview() ||
            shared->superview() != list.tableViewContainer().get())
            return "";
        return shared->dataTextLabel() ? shared->dataTextLabel()->text() : "";
    }

    std::unique_ptr<shelltest::ShellWindow> shell;
    std::unique_ptr<platform::UserDefaults> permissionDefaults = platform::UserDefaults::inMemory();
    platform::PermissionStore permissions{*permissionDefaults};
    std::shared_ptr<platform::ScriptedLocationSource> locationSource =
        std::make_shared<platform::ScriptedLocationSource>();
    std::shared_ptr<LocationService> location;
    std::shared_ptr<HVNavigationController> nav;
    std::shared_ptr<Product> listProduct;
};

} // namespace pickuptest
