/*
 * Shared ground for the game library tests: a fixture plus helpers that script the transport's
 * replies and read back what the screen asked for and shows. SetUp builds a fresh shell window,
 * registers the scenes, clears the touch event log and scripts an empty alerts list. A test then
 * scripts list replies with answer and page, opens the screen through showLibrary, and checks
 * results with ranges, keys and noDataText. Simulated time moves only through advance on the main
 * run loop, and waitForAnswers mixes settle with short advances so that delayed replies land.
 * TearDown removes the shared overlays and alerts and drops the navigation and window before the
 * base fixture's own teardown.
 */
#pragma once
// The game library screens over the scripted transport: a key window with the shell's, shop's and
// collection's scenes, the shared facade, and library entries and suggestions of our sample world.
#include "analytics/AnalyticsTestSupport.h"
#include "shell/ShellTestSupport.h"

#include "collection/HVCollectionScenes.h"
#include "collection/HVGameLibraryCellTableViewCell.h"
#include "collection/HVGameLibraryDetailVC_iphone.h"
#include "collection/HVGameLibrary_iphoneViewController.h"
#include "core/model/GameLibraryItem.h"
#include "core/service/TouchEventManager.h"
#include "shell/HVShellScenes.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVNoDataView.h"
#include "shop/HVShopScenes.h"
#include "stores/views/HVStoreViewsScenes.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace gamelibrarytest {

// The list paths; tests find requests by these as parts of the URL, as requestsMatching and
// url.find use them.
inline constexpr const char* kHavePath = "library/currentlyown";
inline constexpr const char* kWantPath = "library/wishtoown";
inline constexpr const char* kHadPath = "library/previouslyowned";
inline constexpr const char* kAlertsPath = "library/suggestions";

// One library entry as the lists answer it; its key is "G<number>".
inline platform::Json entry(int number, const std::string& list = "CurrentlyOwn") {
    const std::string key = "G" + std::to_string(number);
    return {{"ProductKey", key},
            {"Title", "Lantern Game " + std::to_string(number)},
            {"Platforms", {"PX5"}},
            {"List", list},
            {"BoxArt", {{"LargeUrl", ""}}},
            {"Links", {{{"LinkKey", "gamelibrary"}, {"Url", "user/gamelibrary/" + key}}}}};
}

// Entries `from` to `to` (inclusive) as one page with the list's total.
inline platform::FakeTransport::Reply page(int from, int to, int total) {
    // page(21, 40, 45) gives G21 to G40 with "items 20-39 count 45": zero-based and inclusive.
    platform::Json list = platform::Json::array();
    for (int n = from; n <= to; ++n)
        list.push_back(entry(n));
    return platform::FakeTransport::Reply::json(platform::Json{{"GameLibrary", list}}.dump())
        .header("X-Content-Range", "items " + std::to_string(from - 1) + "-" + std::to_string(to - 1) +
                                       " count " + std::to_string(total));
}

// A suggestion after `trigger` on `when` (milliseconds; none when negative) for `list`.
inline platform::Json suggestion(int number, const std::string& list, const std::string& trigger,
                                 long long when) {
    // A suggestion starts as an entry with an empty list name and carries its data under
    // "Suggestion".
    platform::Json json = entry(number, "");
    json["Suggestion"] = {{"SuggestedList", list}, {"Trigger", trigger}};
    // A negative time leaves TriggerDate out entirely.
    if (when >= 0)
        json["Suggestion"]["TriggerDate"] = when;
    return json;
}

class GameLibraryFixture : public analyticstest::AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        shell = std::make_unique<shelltest::ShellWindow>();
        registerShellScenes();
        registerStoreViewsScenes();
        registerShopScenes();
        registerCollectionScenes();
        TouchEventManager::resetInMemoryLog();
        // Every test starts with an empty alerts list unless it scripts its own.
        answer(kAlertsPath, platform::FakeTransport::Reply::json(R"({"GameLibrary":[]})"));
    }
    void TearDown() override {
        // The activity indicator and no-data overlay are shared instances that outlive a test, so
        // they are removed here.
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        HVNoDataView::sharedInstance()->removeNoDataView();
        platform::AlertView::dismissAll();
        // The navigation controller is released before the window that shows it.
        navigation.reset();
        shell.reset();
        // One more second lets pending timers run before the base teardown.
        advance(1);
        AnalyticsFixture::TearDown();
    }

    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }
    void answer(const std::string& path, platform::FakeTransport::Reply reply,
                const std::string& method = "GET") {
        transport->on(method, path, std::move(reply));
    }
    void waitForAnswers() {
        // Five rounds of settle and 0.3 seconds cover 1.5 seconds; replies delayed longer need an
        // explicit advance, as several tests do.
        for (int i = 0; i < 5; ++i) {
            settle();
            advance(0.3);
        }
    }

    std::shared_ptr<HVGameLibrary_iphoneViewController> showLibrary() {
        auto screen = std::dynamic_pointer_cast<HVGameLibrary_iphoneViewController>(
            platform::SceneRegistry::shared().instantiateInitial("GameLibrary~iphone"));
        EXPECT_TRUE(screen);
        navigation = std::make_shared<platform::NavigationController>(
            std::make_shared<shelltest::StandIn>("HVHomeVC_iphone"));
        platform::ViewController::setRootViewController(*shell->window, navigation);
        navigation->pushViewController(screen, false);
        advance(0.5);
        waitForAnswers();
        return screen;
    }

    // The "x-range" values of the requests for a list, in order.
    std::vector<std::string> ranges(const std::string& path) const {
        // Only GETs count; a GET without the header adds an empty string.
        std::vector<std::string> values;
        for (const auto& request : transport->requestsMatching(path))
            if (request.method == "GET")
                values.push_back(request.headers.get("x-range").value_or(""));
        return values;
    }
    static std::vector<std::string> keys(const HVGameLibrary_iphoneViewController::Items& items) {
        std::vector<std::string> result;
        for (const auto& item : items)
            result.push_back(item->webProductKey());
        return result;
    }
    static std::string noDataText() {
        auto overlay = HVNoDataView::sharedInstance();
        // The overlay counts only when it is both active and in the view tree; otherwise there is
        // no text.
        if (!overlay->isActive() || !overlay->superview())
            return "";
        auto label = overlay->dataTextLabel();
        return label ? label->text() : "";
    }

    std::unique_ptr<shelltest::ShellWindow> shell;
    std::shared_ptr<platform::NavigationController> navigation;
};

} // namespace gamelibrarytest
