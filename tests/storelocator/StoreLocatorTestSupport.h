#pragma once
// The store locator over the scripted transport: "StoreSearch" pages of numbered stores, a device
// fixed a little north of them, and the locator as the root of its tab's navigation controller in
// the window.
#include "analytics/AnalyticsTestSupport.h"
#include "shell/ShellTestSupport.h"

#include "stores/HVStoreScenes.h"
#include "stores/HVStoreVC_iphone.h"
#include "stores/views/HVStoreViewsScenes.h"

#include "shell/widgets/HVActivityIndicator.h"

#include "core/model/Store.h"
#include "core/service/Profile.h"
#include "core/service/User.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace storelocatortest {

using platform::FakeTransport;

inline constexpr double kDeviceLatitude = 44.01;
inline constexpr double kDeviceLongitude = -122.0;

// One "Stores" entry numbered `number`, spread a little apart so that the pins do not sit on top of
// each other.
inline platform::Json storeEntry(int number) {
    const double latitude = 44.0 + (number % 7) * 0.01;
    const double longitude = -122.0 - (number % 5) * 0.01;
    return {{"Store",
             {{"StoreNumber", number},
              {"Mall", "Store " + std::to_string(number)},
              {"Location",
               {{"GeoCode", {{"Latitude", latitude}, {"Longitude", longitude}}},
                {"Address",
                 {{"Line1", std::to_string(number) + " Main St"},
                  {"City", "Brightwater"},
                  {"StateOrProvince", "OR"},
                  {"PostalCode", "97001"}}}}}}},
            {"DistanceInMiles", "3.4"}};
}

// A "StoreSearch" page of the stores numbered from `first`, with the total in its header; with a
// centre unless told otherwise.
inline FakeTransport::Reply page(int first, int count, int total, bool withCenter = true) {
    platform::Json stores = platform::Json::array();
    for (int n = first; n < first + count; ++n)
        stores.push_back(storeEntry(n));
    platform::Json answer = {{"Stores", stores}};
    if (withCenter)
        answer["Center"] = {{"Latitude", 44.0}, {"Longitude", -122.0}};
    return FakeTransport::Reply::json(answer.dump())
        .header("X-Content-Range", "count " + std::to_string(total));
}

// The location service over a scripted source that answers every start with a fix at (latitude,
// longitude); clearDeviceLocation puts the program's default back. (The location types and the map's
// cannot meet in one file, so these live in StoreLocatorSupport.cpp.)
void useDeviceLocation(double latitude, double longitude);
void clearDeviceLocation();

class StoreLocatorFixture : public analyticstest::AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        source->connected = false;
        registerStoreViewsScenes();
        registerStoreScenes();
        ASSERT_TRUE(signIn(*facade, "Basic"));
        facade->user()->setProfile(Profile::create());
        transport->clearRequests();
        useDeviceLocation(kDeviceLatitude, kDeviceLongitude);
    }
    void TearDown() override {
        advance(1);
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        platform::AlertView::dismissAll();
        if (navigation)
            platform::ViewController::setRootViewController(*shell.window, nullptr);
        navigation.reset();
        clearDeviceLocation();
        AnalyticsFixture::TearDown();
    }
    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            advance(0.5);
            drain();
        }
        advance(0.6);
    }

    // The Stores tab's root in the window, appeared and answered.
    std::shared_ptr<HVStoreVC_iphone> open() {
        navigation = std::dynamic_pointer_cast<platform::NavigationController>(
            platform::SceneRegistry::shared().instantiateInitial(HVStoreVC_iphone::kStoryboard));
        if (!navigation)
            return nullptr;
        platform::ViewController::setRootViewController(*shell.window, navigation);
        settle();
        auto screen = std::dynamic_pointer_cast<HVStoreVC_iphone>(navigation->viewControllers().front());
        if (screen) {
            screen->view()->layoutIfNeeded();
            screen->storeTableView()->layoutIfNeeded();
        }
        return screen;
    }

    // The "StoreSearch" requests sent, in order.
    std::vector<platform::HttpRequest> searches() const {
        std::vector<platform::HttpRequest> result;
        for (const auto& request : transport->requestsMatching("/stores"))
            if (request.method == "GET" && request.url.find("checkin") == std::string::npos)
                result.push_back(request);
        return result;
    }
    static std::string rangeOf(const platform::HttpRequest& request) {
        return request.headers.get("x-range").value_or("");
    }
    static std::vector<std::string> numbers(const HVStoreVC_iphone& screen) {
        std::vector<std::string> ids;
        for (const auto& store : screen.stores())
            ids.push_back(store->storeId());
        return ids;
    }
    static int rows(HVStoreVC_iphone& screen) {
        return screen.tableViewNumberOfRowsInSection(*screen.storeTableView(), 0);
    }

    shelltest::ShellWindow shell;
    std::shared_ptr<platform::NavigationController> navigation;
};

} // namespace storelocatortest
