/*
 * Shared setup for the pre-order screen tests, built on the analytics fixture and its scripted
 * transport. PreordersFixture makes a shell window, registers the scenes, sends URL launches to a
 * recorder, stores three statuses and three sort choices in the standard user defaults, and
 * empties the analytics queue. A test scripts answers with answerPreorders, pushes a screen with
 * showList or showDetails, then reads results through helpers that look at the screen, the shared
 * no-data overlay and the requests the transport recorded. preorderJson and riversideStoreJson
 * build answers shaped like the server's, and queryValue reads one parameter back out of a
 * recorded URL.
 */
#pragma once
// The pre-order screens over the scripted transport: a key window, the shell's, store views', shop's
// and collection's scenes, the shared facade with the analytics queue, a recorder in place of the
// phone and Maps, the configured statuses and sort choices, and pre-orders of our sample world.
#include "analytics/AnalyticsTestSupport.h"
#include "shell/ShellTestSupport.h"

#include "collection/HVCollectionScenes.h"
#include "collection/HVPreOrders_iphone.h"
#include "collection/HVPreorderDetailsVC_iphone.h"
#include "collection/HVPreordersCell.h"
#include "shell/HVShellScenes.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVNoDataView.h"
#include "shop/HVShopScenes.h"
#include "stores/views/HVMessageFilterCell.h"
#include "stores/views/HVMessageFilterView.h"
#include "stores/views/HVStoreViewsScenes.h"

#include "core/model/Preorder.h"
#include "core/model/SortByOption.h"
#include "core/service/TouchEventManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/RecordingLauncher.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace preorderstest {

// This path text is used both to register pre-order answers on the transport and to pick the
// matching requests out of its log.
inline constexpr const char* kPreordersPath = "user/preorders";

// One pre-order as "GetNewPreorders" sends it; `overrides` replaces or adds fields.
inline platform::Json preorderJson(const std::string& title, const std::string& status, bool open,
                                   platform::Json overrides = platform::Json::object()) {
    // Every pre-order gets the same product id, dates, prices and address, so the tests differ
    // only by title, status and the IsOpen flag unless they pass overrides.
    platform::Json json = {{"ProductId", "P10042"},
                           {"Title", title},
                           {"Platforms", {"PX5"}},
                           {"Plaform", "PX5"},
                           {"BoxShotPath", ""},
                           {"Status", status},
                           {"ReleaseDate", "03/14/2031"},
                           {"PreOrderDate", "11/02/2026"},
                           {"BasePrice", 59.99},
                           {"TotalDeposits", 5.0},
                           {"Balance", 54.99},
                           {"BalanceDue", "$54.99"},
                           {"PaidInFull", false},
                           {"IsOpen", open},
                           {"DaysLeft", 7},
                           {"ShowCountdownTimer", true},
                           {"ShowReleaseDate", true},
                           {"StorePickup", false},
                           {"Store", platform::Json::object()},
                           {"UserAddress", "12 Lantern Way, Brightwater, OR 97001"}};
    // Overrides are applied last, so a key found in both keeps the override's value, and a key
    // found only in the overrides is added.
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        json[it.key()] = it.value();
    return json;
}

// Riverside Commons, store 1004, as a store answer sends it.
inline platform::Json riversideStoreJson(bool withPosition = true) {
    // The address is always present; GeoCode is added only when withPosition is true, so passing
    // false gives a store with no coordinates.
    platform::Json location = {{"Address",
                                {{"Line1", "1200 Lantern Way"},
                                 {"City", "Brightwater"},
                                 {"StateOrProvince", "OR"},
                                 {"PostalCode", "97001"}}}};
    if (withPosition)
        location["GeoCode"] = {{"Latitude", 44.05}, {"Longitude", -122.3}};
    return {{"StoreNumber", "1004"},
            {"Mall", "Riverside Commons"},
            {"PhoneNumber", "5035550147"},
            {"Location", location},
            {"Hours", {"Mon-Sat 10am-9pm", "Sun 11am-6pm"}}};
}

// Builds the model through Preorder::initWithNewJSON, so tests can make a model from the same JSON
// they hand to the transport.
inline std::shared_ptr<Preorder> preorder(const platform::Json& json) {
    return Preorder::initWithNewJSON(json);
}

// The value of one query parameter of a request URL ("" when absent; nullopt-like "<absent>").
inline std::string queryValue(const std::string& url, const std::string& name) {
    // A URL that won't parse, or has no query, gives "<absent>", so callers can tell a missing
    // parameter from one sent empty.
    const auto parsed = platform::URL::parse(url);
    if (!parsed || !parsed->query())
        return "<absent>";
    const std::string& query = *parsed->query();
    // Splits on '&'. The end is clamped to the query's length so the last pair is read, and the
    // loop stops once start passes the end. For "a=1&filter=" the second pair is "filter=", '=' is
    // at index 6, and "" is returned.
    for (std::size_t start = 0; start <= query.size();) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string pair = query.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        // With no '=', substr(0, npos) is the whole pair, so a bare key still matches and yields
        // "". The key is compared still encoded; only the value is percent-decoded, and a value
        // that fails to decode gives "<bad>".
        if (pair.substr(0, equals) == name)
            return platform::URL::removingPercentEncoding(
                       equals == std::string::npos ? "" : pair.substr(equals + 1))
                .value_or("<bad>");
        start = end + 1;
    }
    return "<absent>";
}

// Gives each pre-order test a fresh window, scenes, stored statuses and sort choices, a launcher
// that records, and screen helpers; the fields at the end hold what TearDown must release.
class PreordersFixture : public analyticstest::AnalyticsFixture {
protected:
    void SetUp() override {
        // The base SetUp runs first because it provides the transport and the analytics queue used
        // below.
        AnalyticsFixture::SetUp();
        shell = std::make_unique<shelltest::ShellWindow>();
        registerShellScenes();
        registerStoreViewsScenes();
        registerShopScenes();
        registerCollectionScenes();
        // The touch log is reset so a touchLog() lookup sees only this test's taps.
        TouchEventManager::resetInMemoryLog();
        launcher = std::make_shared<platform::RecordingLauncher>();
        // URL opening goes to the recording launcher, so calls and map launches are recorded
        // instead of being carried out; TearDown puts nullptr back.
        platform::URLOpener::shared().setLauncher(launcher);
        storeStatuses();
        storeSortChoices({{"ReleaseDate", "Release Date"}, {"Title", "Title"}, {"OrderDate", "Order Date"}});
        // The queue is emptied last, so any events the setup steps logged are not counted by
        // eventNames().
        queue().removeAllEvents();
    }
    void TearDown() override {
        // The activity indicator and no-data overlay are shared instances that outlive a test, so
        // they are taken off screen before the next test begins.
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        HVNoDataView::sharedInstance()->removeNoDataView();
        platform::URLOpener::shared().setLauncher(nullptr);
        platform::AlertView::dismissAll();
        // A sheet still on screen is closed through its cancel button, without animation.
        if (auto sheet = platform::ActionSheet::visibleSheet())
            sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
        // The screens and window are released first; the run loop then advances one second so any
        // delayed work runs before the base fixture tears down.
        navigation.reset();
        shell.reset();
        advance(1);
        AnalyticsFixture::TearDown();
    }

    // Moves the main run loop forward by the given time, letting delayed replies and timers fire.
    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }

    // Three statuses keyed Open, ReadyForPickup and Completed, each with a label and a hex colour,
    // saved under "PreorderStatuses"; the panel's rows are found by these keys.
    static void storeStatuses() {
        platform::UserDefaults::standard().setObject(
            platform::Json::array(
                {{{"Key", "Open"}, {"Label", "Open"}, {"Color", "2680cd"}},
                 {{"Key", "ReadyForPickup"}, {"Label", "Ready for Pick-up"}, {"Color", "3aa657"}},
                 {{"Key", "Completed"}, {"Label", "Completed"}, {"Color", "8c8c8c"}}}),
            "PreorderStatuses");
    }
    // Each (key, title) pair becomes a SortByOption, saved in the given order. With SetUp's list,
    // the list's first request carries sortBy=ReleaseDate.
    static void storeSortChoices(const std::vector<std::pair<std::string, std::string>>& choices) {
        std::vector<std::shared_ptr<SortByOption>> options;
        for (const auto& [key, title] : choices) {
            auto option = std::make_shared<SortByOption>();
            option->setKeyValue(key);
            option->setTitleValue(title);
            options.push_back(option);
        }
        SortByOption::saveSortOptions(options, platform::UserDefaults::standard());
    }

    // Every later "GetNewPreorders" gets these pre-orders.
    void answerPreorders(const platform::Json& list) {
        // Adds a GET rule for the pre-orders path that replies with the list as JSON text.
        transport->on("GET", kPreordersPath, platform::FakeTransport::Reply::json(list.dump()));
    }

    std::vector<platform::HttpRequest> preorderRequests() const {
        // Recorded requests whose URL matches the pre-orders path; lastQuery treats the last one
        // as the newest.
        return transport->requestsMatching(kPreordersPath);
    }
    std::string lastQuery(const std::string& name) const {
        const auto requests = preorderRequests();
        return requests.empty() ? "<none>" : queryValue(requests.back().url, name);
    }

    // The list pushed over a stand-in root, its first answer arrived.
    std::shared_ptr<HVPreOrders_iphone> showList() {
        // Uses EXPECT rather than ASSERT, so a failed cast is reported and null is returned, and
        // the caller's first use of the screen fails.
        auto screen = std::dynamic_pointer_cast<HVPreOrders_iphone>(
            platform::SceneRegistry::shared().instantiate("Preorders~iphone", "sPreOrders"));
        EXPECT_TRUE(screen);
        // A root controller named HVHomeVC_iphone sits under the list, so a back action has
        // something to pop to.
        navigation = std::make_shared<platform::NavigationController>(
            std::make_shared<shelltest::StandIn>("HVHomeVC_iphone"));
        platform::ViewController::setRootViewController(*shell->window, navigation);
        navigation->pushViewController(screen, false);
        // The advance, settle, advance sequence gives the first request time to be answered and
        // handled before the screen is returned.
        advance(0.5);
        settle();
        advance(0.5);
        return screen;
    }

    // The details of a pre-order, pushed over a stand-in list.
    std::shared_ptr<HVPreorderDetailsVC_iphone> showDetails(const std::shared_ptr<Preorder>& shown) {
        auto screen = std::dynamic_pointer_cast<HVPreorderDetailsVC_iphone>(
            platform::SceneRegistry::shared().instantiate("Preorders~iphone", "HVPreorderDetailsVC_iphone"));
        EXPECT_TRUE(screen);
        // The pre-order is loaded before the push, so the screen holds it before it appears.
        screen->loadPreorder(shown);
        navigation = std::make_shared<platform::NavigationController>(
            std::make_shared<shelltest::StandIn>("HVPreOrders_iphone"));
        platform::ViewController::setRootViewController(*shell->window, navigation);
        navigation->pushViewController(screen, false);
        advance(0.5);
        return screen;
    }

    // The texts of the section headers.
    static std::vector<std::string> headers(HVPreOrders_iphone& screen) {
        std::vector<std::string> texts;
        auto& table = *screen.tableView();
        // Collects the text of every label in each header, in section order; a header with two
        // labels would add two entries.
        for (int section = 0; section < screen.numberOfSectionsInTableView(table); ++section) {
            auto header = screen.tableViewViewForHeaderInSection(table, section);
            for (const auto& subview : header->subviews())
                if (auto label = std::dynamic_pointer_cast<platform::Label>(subview))
                    texts.push_back(label->text());
        }
        return texts;
    }
    static std::vector<std::string> titles(HVPreOrders_iphone& screen) {
        std::vector<std::string> result;
        // The active entries come first and the inactive ones after, the same order as the table's
        // sections.
        for (const auto& list : {screen.activePreorders(), screen.unactivePreorders()})
            for (const auto& entry : list)
                result.push_back(entry->title());
        return result;
    }
    // The no-data text on screen ("" when the overlay is not shown).
    static std::string noDataText() {
        auto overlay = HVNoDataView::sharedInstance();
        // The overlay is one shared instance; it counts as shown only when it is both active and
        // inside a view, and otherwise "" is returned.
        if (!overlay->isActive() || !overlay->superview())
            return "";
        auto label = overlay->dataTextLabel();
        return label ? label->text() : "";
    }

    // The panel's row of a status key.
    static std::shared_ptr<HVMessageFilterCell> statusRow(HVPreOrders_iphone& screen,
                                                          const std::string& key) {
        // Returns null when the screen has no status view yet.
        if (!screen.preorderStatusView())
            return nullptr;
        for (const auto& cell : screen.preorderStatusView()->filterViewCells())
            if (auto row = std::dynamic_pointer_cast<HVMessageFilterCell>(cell); row && row->type() == key)
                return row;
        return nullptr;
    }

    std::vector<std::string> eventNames() {
        // Waits until the analytics queue is idle, so events posted asynchronously are queued
        // before names are read; an event without an "event" field gives "".
        queue().waitUntilIdle();
        std::vector<std::string> names;
        for (const auto& event : queued())
            names.push_back(event.value("event", ""));
        return names;
    }

    // Owns the key window; showList and showDetails set their navigation controller as its root.
    std::unique_ptr<shelltest::ShellWindow> shell;
    // Kept so tests can check which URLs were launched; SetUp installs it on the shared URL
    // opener.
    std::shared_ptr<platform::RecordingLauncher> launcher;
    // The controller built by the last showList or showDetails; tests read topViewController()
    // from it to see what was pushed or popped.
    std::shared_ptr<platform::NavigationController> navigation;
};

} // namespace preorderstest
