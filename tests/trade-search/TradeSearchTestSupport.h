/*
 * Builds canned trade search answers, reads query values out of recorded requests, and provides a
 * gtest fixture that drives the games search screen inside a shell window. SetUp registers the
 * shell, store views and trade scenes, sends link opening to a recording launcher, and installs
 * default transport replies: 404 for images and an empty search. openGames must succeed before
 * type, searchFor or scrollToEnd, because those dereference `screen`. The recorded trade/search
 * requests are split into the list's own and the suggestions' by whether a ServiceTag key is
 * present. TearDown clears shared UI singletons, then releases the screen, navigation and window
 * before the base teardown.
 */
#pragma once
// The games search over the scripted transport: a key window whose navigation controller holds a
// stand-in hub and the real screen from the registry, the Trade Center's scenes, a recording link
// launcher; trade search answers of our sample world made to order.
#include "analytics/AnalyticsTestSupport.h"
#include "shell/ShellTestSupport.h"

#include "trade/HVTCProductCell.h"
#include "trade/HVTradeCenterGameSearchVC_iphone.h"
#include "trade/HVTradeCenterOfferVC_iphone.h"
#include "trade/HVTradeScenes.h"

#include "stores/views/HVStoreViewsScenes.h"

#include "shell/HVNavigationController.h"
#include "shell/HVShellScenes.h"
#include "shell/widgets/HVActivityIndicator.h"

#include "core/model/TradeCenterProductNonDevice.h"
#include "core/service/TouchEventManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/FakeTransport.h"
#include "platform/services/RecordingLauncher.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tradesearchtest {

using platform::FakeTransport;
using platform::Json;

// One hit: "Harbor Quest <n>" on the Nova 5.
inline Json hit(int n) {
    // The SKU and image path come from 30000 + n, so hit(3) is "Harbor Quest 3" with SKU "T30003"
    // and ImageURL "/images/trade/T30003.png". Both prices are fixed strings, so every hit costs
    // the same.
    return {{"ProductName", "Harbor Quest " + std::to_string(n)},
            {"SKU", "T" + std::to_string(30000 + n)},
            {"Platform", "Nova 5"},
            {"ProductType", "games"},
            {"ImageURL", "/images/trade/T" + std::to_string(30000 + n) + ".png"},
            {"BestBaseCreditPrice", "10.00"},
            {"BestBaseCashPrice", "8.00"}};
}

// An answer of `count` hits numbered from `first` with the server's total.
inline std::string answer(int first, int count, int total) {
    // An empty array still serializes as "Results": [], so answer(0, 0, 0) is a valid empty page.
    Json list = Json::array();
    // Hits are numbered first..first+count-1, so answer(20, 5, 42) holds hits 20 to 24. The total
    // is sent as the string "42" and does not depend on count.
    for (int n = first; n < first + count; ++n)
        list.push_back(hit(n));
    return Json{{"Results", list}, {"TotalNumberOfResults", std::to_string(total)}}.dump();
}

// The query value of a request ("" when absent), percent-decoded; nullopt when the key is absent.
inline std::optional<std::string> queryValue(const platform::HttpRequest& request, const std::string& key) {
    // A URL without '?' has no query, so every key is absent.
    const auto question = request.url.find('?');
    if (question == std::string::npos)
        return std::nullopt;
    const std::string query = request.url.substr(question + 1);
    std::size_t start = 0;
    // Using <= lets an empty pair after a trailing '&' be checked. When no '&' is left, min clamps
    // `end` to the query's length. For "q=a&offset=20", the pairs are "q=a" and then "offset=20".
    while (start <= query.size()) {
        const auto end = std::min(query.find('&', start), query.size());
        const std::string pair = query.substr(start, end - start);
        const auto equals = pair.find('=');
        // With no '=', `equals` is npos and the whole pair is the key, so a bare "ServiceTag"
        // matches and yields "" rather than nullopt.
        if (pair.substr(0, equals) == key) {
            const std::string raw = equals == std::string::npos ? std::string() : pair.substr(equals + 1);
            std::string decoded;
            for (std::size_t i = 0; i < raw.size(); ++i) {
                // Only a '%' followed by two more characters is decoded as a hex byte, and the
                // loop then skips both digits. A '%' closer to the end is kept literally.
                if (raw[i] == '%' && i + 2 < raw.size()) {
                    decoded += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                } else {
                    // A '+' becomes a space, so "Harbor+Quest" decodes to "Harbor Quest".
                    decoded += raw[i] == '+' ? ' ' : raw[i];
                }
            }
            return decoded;
        }
        // Steps past the '&'. After the last pair, `start` becomes size + 1 and the loop ends.
        start = end + 1;
    }
    return std::nullopt;
}

class TradeSearchFixture : public analyticstest::AnalyticsFixture {
public:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        shell = std::make_unique<shelltest::ShellWindow>();
        registerShellScenes();
        registerStoreViewsScenes();
        registerTradeScenes();
        // Clears the in-memory touch log so each test sees only its own events.
        TouchEventManager::resetInMemoryLog();
        launcher = std::make_shared<platform::RecordingLauncher>();
        // Links the screen opens are recorded by `launcher` instead of being launched. TearDown
        // detaches it again.
        platform::URLOpener::shared().setLauncher(launcher);
        transport->on("GET", "images/", FakeTransport::Reply::status(404));
        // Any trade/search the test does not script gets no hits and a total of 0.
        transport->on("GET", "trade/search", FakeTransport::Reply::json(answer(0, 0, 0)));
    }
    void TearDown() override {
        // These are process-wide singletons, so state left on them would carry into the next test.
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        platform::Keyboard::shared().reset();
        platform::AlertView::dismissAll();
        platform::URLOpener::shared().setLauncher(nullptr);
        // The screen is released before its navigation controller and the window that hold it.
        screen.reset();
        navigation.reset();
        shell.reset();
        AnalyticsFixture::TearDown();
    }

    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }
    // Settles both before and after advancing the main run loop, so work queued by timers that
    // fire during `seconds` (0.5 by default) is also settled.
    void settleAll(double seconds = 0.5) {
        settle();
        advance(seconds);
        settle();
    }

    // The real screen from the registry over a stand-in hub; `term` is handed over before the push
    // as the hub's deep link does.
    std::shared_ptr<HVTradeCenterGameSearchVC_iphone>
    openGames(std::optional<std::string> term = std::nullopt) {
        navigation = HVNavigationController::create(
            std::make_shared<shelltest::StandIn>("HVTradeCenterMainVC_iphone"));
        platform::ViewController::setRootViewController(*shell->window, navigation);
        // Lets the root controller appear before anything is pushed on it.
        advance(1);
        screen = std::dynamic_pointer_cast<HVTradeCenterGameSearchVC_iphone>(
            platform::Storyboard::named(HVTradeCenterGameSearchVC_iphone::kStoryboard)
                .instantiateViewControllerWithIdentifier(HVTradeCenterGameSearchVC_iphone::kIdentifier));
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(screen) << "the scene is the real games search";
        if (!screen)
            return nullptr;
        if (term)
            screen->performSearchWithSearchTerm(term);
        // Pushed without animation, so the one-second advance is enough to finish the transition.
        navigation->pushViewController(screen, false);
        advance(1);
        // Forces layout so the field and table have frames before tests type or scroll.
        screen->view()->layoutIfNeeded();
        return screen;
    }

    void type(const std::string& text) {
        auto field = screen->searchTextField();
        // Focuses the field only when it is not already focused, so repeated calls append to the
        // same text.
        if (!field->isFirstResponder())
            field->becomeFirstResponder();
        for (char c : text)
            shell->window->insertText(std::string(1, c));
    }

    // Types the term and presses return.
    void searchFor(const std::string& term) {
        type(term);
        shell->window->pressReturn();
        settleAll();
    }

    // The list's own requests (they carry the result tag) and the suggestion list's.
    std::vector<platform::HttpRequest> searches() const { return tradeRequests(true); }
    std::vector<platform::HttpRequest> suggestions() const { return tradeRequests(false); }
    // With `tagged` true, this keeps requests that carry a ServiceTag key, even an empty one. With
    // false, it keeps those without the key.
    std::vector<platform::HttpRequest> tradeRequests(bool tagged) const {
        std::vector<platform::HttpRequest> list;
        for (const auto& request : transport->requestsMatching("trade/search"))
            if (queryValue(request, "ServiceTag").has_value() == tagged)
                list.push_back(request);
        return list;
    }
    std::vector<std::string> offsets() const {
        std::vector<std::string> list;
        for (const auto& request : searches())
            list.push_back(queryValue(request, "offset").value_or("-"));
        return list;
    }

    // Shows the list's last row, which builds it.
    void scrollToEnd() {
        auto table = screen->searchTable();
        // With no rows there is nothing to scroll to, but layout and settling still run.
        const int rows = table->numberOfRowsInSection(0);
        if (rows > 0)
            table->scrollToRowAtIndexPath({0, rows - 1}, platform::TableViewScrollPosition::Bottom, false);
        shell->window->layoutIfNeeded();
        settleAll();
    }

    bool showing(const std::string& text) const {
        // Searches the whole window, not just the screen's view.
        return shelltest::findLabel(*shell->window, text) != nullptr;
    }

    std::unique_ptr<shelltest::ShellWindow> shell;
    std::shared_ptr<HVNavigationController> navigation;
    std::shared_ptr<HVTradeCenterGameSearchVC_iphone> screen;
    std::shared_ptr<platform::RecordingLauncher> launcher;
};

} // namespace tradesearchtest
