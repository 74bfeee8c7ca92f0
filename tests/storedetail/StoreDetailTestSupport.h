#pragma once
// The store details over the scripted transport: a key window, the store screens' scenes, the shared
// facade with the analytics queue (events stay queued), a signed-in customer, a recorder in place of
// the phone and Maps, and stores of our sample world. The location service is set up by
// LocationSupport.cpp (its types cannot meet the map's in one file).
#include "analytics/AnalyticsTestSupport.h"
#include "shell/ShellTestSupport.h"

#include "stores/HVStoreDetailDelegate.h"
#include "stores/HVStoreDetailVC_iphone.h"
#include "stores/HVStoreScenes.h"
#include "stores/views/HVStoreViewsScenes.h"

#include "shell/widgets/HVActivityIndicator.h"

#include "core/model/Store.h"
#include "core/service/Profile.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/RecordingLauncher.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/SceneRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace storedetailtest {

// Store 1001 of the sample world stands here.
inline constexpr double kStoreLatitude = 44.0;
inline constexpr double kStoreLongitude = -122.0;
// Degrees of latitude in a mile.
inline constexpr double kMileOfLatitude = 1.0 / 69.05;

// The location service over a scripted source (LocationSupport.cpp). With a fix, every start of
// locating answers it at once; without one, locating fails.
void useLocation(std::optional<GeoCoordinate> fix);
// Puts the program's own service back.
void clearLocation();
// How often locating started since useLocation.
int locationStarts();

inline std::shared_ptr<Store> sampleStore(const std::string& number = "1001", bool withLink = true) {
    auto store = std::make_shared<Store>();
    store->setStoreId(number);
    store->setStoreNumber(std::stoi(number));
    store->setMall("Brightwater Marketplace");
    store->setPhoneNumber("5035550110");
    store->setAddressLine1("100 Lantern Way");
    store->setCity("Brightwater");
    store->setStateOrProvince("OR");
    store->setPostalCode("97001");
    store->setDistanceInMiles("0.4");
    store->setGeoCode({kStoreLatitude, kStoreLongitude});
    store->setHours({"Mon-Sat 10AM-9PM", "Sun 11AM-6PM"});
    if (withLink)
        store->setCheckInURL("https://services.example/v1/stores/checkins?store=" + number);
    return store;
}

// A "StoreSearch" answer with one entry per (number, miles).
inline std::string storesAnswer(const std::vector<std::pair<std::string, double>>& entries) {
    platform::Json stores = platform::Json::array();
    for (const auto& [number, miles] : entries) {
        char distance[16];
        std::snprintf(distance, sizeof distance, "%.1f", miles);
        stores.push_back(
            {{"Store",
              {{"StoreNumber", std::stoi(number)},
               {"Mall", "Store " + number},
               {"Location", {{"GeoCode", {{"Latitude", kStoreLatitude}, {"Longitude", kStoreLongitude}}}}}}},
             {"DistanceInMiles", distance},
             {"isAvailableForCheckin", miles <= 4.5}});
    }
    return platform::Json{{"Stores", stores}}.dump();
}

class RecordingDelegate : public HVStoreDetailDelegate {
public:
    void didFinish() override { ++finished; }
    void homestoreDidUpdate() override { ++homeStoreUpdates; }
    int finished = 0;
    int homeStoreUpdates = 0;
};

class StoreDetailFixture : public analyticstest::AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        source->connected = false; // events stay queued
        shell = std::make_unique<shelltest::ShellWindow>();
        registerStoreViewsScenes();
        registerStoreScenes();
        TouchEventManager::resetInMemoryLog();
        launcher = std::make_shared<platform::RecordingLauncher>();
        platform::URLOpener::shared().setLauncher(launcher);
        ASSERT_TRUE(signIn(*facade, "Basic"));
        facade->user()->setProfile(Profile::create());
        transport->clearRequests();
        queue().removeAllEvents();
        useLocation(std::nullopt);
    }
    void TearDown() override {
        advance(1);
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        platform::URLOpener::shared().setLauncher(nullptr);
        platform::AlertView::dismissAll();
        if (navigation)
            platform::ViewController::setRootViewController(*shell->window, nullptr);
        navigation.reset();
        clearLocation();
        shell.reset();
        AnalyticsFixture::TearDown();
    }

    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }

    void setMember(bool member) { facade->user()->setUserType(member ? User::kBasic : User::kSignedIn); }

    // The screen from the scene registry, given what its opener gives, pushed over a stand-in for
    // the locator, its answers landed.
    std::shared_ptr<HVStoreDetailVC_iphone> open(const std::shared_ptr<Store>& store, bool isCheckIn = false,
                                                 std::optional<GeoCoordinate> coord = std::nullopt) {
        auto screen =
            std::dynamic_pointer_cast<HVStoreDetailVC_iphone>(platform::SceneRegistry::shared().instantiate(
                HVStoreDetailVC_iphone::kStoryboard, HVStoreDetailVC_iphone::kIdentifier));
        if (!screen)
            return nullptr;
        screen->setStore(store);
        screen->setIsCheckIn(isCheckIn);
        if (coord)
            screen->setCoord(*coord);
        screen->setDelegate(delegate);
        navigation = std::make_shared<platform::NavigationController>(
            std::make_shared<shelltest::StandIn>("HVStoreVC_iphone"));
        platform::ViewController::setRootViewController(*shell->window, navigation);
        navigation->pushViewController(screen, false);
        settleAnswers();
        return screen;
    }

    void settleAnswers() {
        advance(0.5);
        drain();
        advance(0.5);
    }

    // Taps a control as a finger would.
    void tap(const std::shared_ptr<platform::Button>& button) {
        button->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
        advance(0.3);
    }

    static std::string alertText() {
        auto alert = platform::AlertView::visibleAlert();
        return alert ? alert->title() + "|" + alert->message() : std::string();
    }

    std::size_t checkIns() const { return transport->requestsMatching("stores/checkins").size(); }
    std::size_t storeSearches() const {
        std::size_t count = 0;
        for (const auto& request : transport->requestsMatching("/stores"))
            count += request.method == "GET";
        return count;
    }

    std::vector<std::string> eventNames() {
        queue().waitUntilIdle();
        std::vector<std::string> names;
        for (const auto& event : queued())
            names.push_back(event.value("event", ""));
        return names;
    }

    std::unique_ptr<shelltest::ShellWindow> shell;
    std::shared_ptr<platform::RecordingLauncher> launcher;
    std::shared_ptr<platform::NavigationController> navigation;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

} // namespace storedetailtest
