#pragma once
// The search screen on a navigation stack in a key window over the scripted transport, with the
// analytics queue, the shell's and the shop's scenes; catalogue answers of our own sample world made
// to order (a page of products, paging values, facets); for the end-to-end tests, the sample services
// in place of the scripted transport.
#include "analytics/AnalyticsTestSupport.h"
#include "shell/ShellTestSupport.h"

#include "shop/HVSearchProductCell.h"
#include "shop/HVSearchVC_iphone.h"
#include "shop/HVShopScenes.h"

#include "shell/HVNavigationController.h"
#include "shell/HVShellScenes.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVNoDataView.h"

#include "core/model/Filter.h"
#include "core/model/FilterItem.h"
#include "core/model/Product.h"
#include "core/service/TouchEventManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/FakeTransport.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Window.h"
#include "support/SampleServicesFacade.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace searchtest {

using platform::FakeTransport;
using platform::Json;

// One search hit: "Product <n>" with the bare id "<n>".
inline Json entity(int n, const std::string& platform = "Nova 5") {
    return {{"DisplayName", "Product " + std::to_string(n)},
            {"BaseCatalogProductId", std::to_string(n)},
            {"BaseCatalogSku", std::to_string(n) + "-1"},
            {"AverageOverallRating", 8},
            {"ImageLargeBox", "/images/box/" + std::to_string(n) + ".png"},
            {"PlatformShortNames", Json::array({platform})},
            {"Condition", "New"},
            {"Availability", "A"},
            {"Price", 10 + n}};
}

inline Json facets() {
    return {
        {"Filters",
         Json::array({{{"Name", "Platform"},
                       {"FilterValues", Json::array({{{"Name", "Nova 5"}, {"Id", "platform-nova5"}},
                                                     {{"Name", "Electronics"}, {"Id", "platform-elect"}}})}},
                      {{"Name", "Category"},
                       {"FilterValues",
                        Json::array({{{"Name", "Accessories"}, {"Id", "category-accessories"}}})}}})}};
}

// A page of `count` products numbered from `first`, with the paging values when given.
inline std::string page(int first, int count, std::optional<Json> pagination, bool navigation = true) {
    Json list = Json::array();
    for (int n = first; n < first + count; ++n)
        list.push_back(entity(n));
    Json result = {{"EntityList", list}};
    if (pagination)
        result["Pagination"] = *pagination;
    Json answer = {{"SearchResult", result}};
    if (navigation)
        answer["Navigation"] = facets();
    return answer.dump();
}

inline Json paging(int offset, int total, int perPage = 20) {
    return {{"offset", offset},
            {"PageNumber", offset / perPage + 1},
            {"ResultsPerPage", perPage},
            {"TotalResults", total}};
}

// The query value of a request ("" when absent), percent-decoded.
inline std::string queryValue(const platform::HttpRequest& request, const std::string& key);

class SearchFixture : public analyticstest::AnalyticsFixture {
public:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        shell = std::make_unique<shelltest::ShellWindow>();
        registerShellScenes();
        registerShopScenes();
        TouchEventManager::resetInMemoryLog();
        transport->on("GET", "catalog/products/", FakeTransport::Reply::status(404));
    }
    void TearDown() override {
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        HVNoDataView::sharedInstance()->removeNoDataView();
        platform::Keyboard::shared().reset();
        platform::AlertView::dismissAll();
        screen.reset();
        navigation.reset();
        shell.reset();
        AnalyticsFixture::TearDown();
    }

    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }

    // Runs the main loop with the clock moving until `condition` holds or `seconds` pass, then lets
    // slides finish: for answers that come over the network.
    bool waitFor(const std::function<bool()>& condition, double seconds = 30.0) {
        const bool met = platform::RunLoop::main().runUntil(
            [&] {
                advance(0.02);
                return condition();
            },
            seconds);
        advance(0.5);
        return met;
    }

    // Starts the sample services (with these extra arguments) and points the facade at them.
    bool useSampleServices(std::vector<std::string> arguments = {}) {
        sample = std::make_unique<testsupport::SampleServicesFacade>(std::move(arguments));
        if (!sample->started())
            return false;
        sample->start(options());
        return true;
    }
    // Why the services did not start ("" when they did).
    std::string failure() const { return sample ? sample->failure() : std::string(); }

    // Lets the answers under way land, without waiting for the answers still held back.
    static void land() {
        EXPECT_TRUE(testsupport::landBackgroundWork()) << "background work still under way after a minute";
    }
    // Lets answers land and slides finish.
    void settleAll(double seconds = 0.5) {
        settle();
        advance(seconds);
        settle();
    }

    // The real screen from the registry, pushed over a stand-in root as the bar's search button does.
    std::shared_ptr<HVSearchVC_iphone> openSearch() {
        auto root = std::make_shared<shelltest::StandIn>("HVHomeVC_iphone");
        navigation = HVNavigationController::create(root);
        platform::ViewController::setRootViewController(*shell->window, navigation);
        advance(1);
        auto made = platform::SceneRegistry::shared().instantiate(HVSearchVC_iphone::kStoryboard,
                                                                  HVSearchVC_iphone::kIdentifier);
        screen = std::dynamic_pointer_cast<HVSearchVC_iphone>(made);
        EXPECT_TRUE(screen) << "the scene is the real search screen";
        if (!screen)
            return nullptr;
        navigation->pushViewController(screen, false);
        advance(1);
        screen->view()->layoutIfNeeded();
        return screen;
    }

    // Types the term into the field and presses return.
    void searchFor(const std::string& term) {
        auto field = screen->searchTextField();
        if (!field->isFirstResponder())
            field->becomeFirstResponder();
        shell->window->insertText(term);
        shell->window->pressReturn();
        settleAll();
    }

    std::vector<platform::HttpRequest> searches() const {
        return transport->requestsMatching("catalog/search");
    }

    std::string lastSearchValue(const std::string& key) const {
        auto list = searches();
        return list.empty() ? std::string() : queryValue(list.back(), key);
    }

    // Shows the list's last row, which builds it.
    void scrollToEnd() {
        auto table = screen->searchTableView();
        const int rows = table->numberOfRowsInSection(0);
        if (rows > 0)
            table->scrollToRowAtIndexPath({0, rows - 1}, platform::TableViewScrollPosition::Bottom, false);
        shell->window->layoutIfNeeded();
        settleAll();
    }

    std::vector<std::string> productNames() const {
        std::vector<std::string> names;
        for (const auto& product : screen->productCellArray())
            names.push_back(product->name());
        return names;
    }

    bool showing(const std::string& text) const {
        return shelltest::findLabel(*shell->window, text) != nullptr;
    }

    std::unique_ptr<shelltest::ShellWindow> shell;
    std::shared_ptr<HVNavigationController> navigation;
    std::shared_ptr<HVSearchVC_iphone> screen;
    // The sample services, for the end-to-end tests.
    std::unique_ptr<testsupport::SampleServicesFacade> sample;
};

inline std::string queryValue(const platform::HttpRequest& request, const std::string& key) {
    const auto question = request.url.find('?');
    if (question == std::string::npos)
        return {};
    const std::string query = request.url.substr(question + 1);
    std::size_t start = 0;
    while (start <= query.size()) {
        const auto end = std::min(query.find('&', start), query.size());
        const std::string pair = query.substr(start, end - start);
        const auto equals = pair.find('=');
        if (pair.substr(0, equals) == key) {
            std::string raw = equals == std::string::npos ? std::string() : pair.substr(equals + 1);
            std::string decoded;
            for (std::size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] == '%' && i + 2 < raw.size()) {
                    decoded.push_back(static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16)));
                    i += 2;
                } else {
                    decoded.push_back(raw[i]);
                }
            }
            return decoded;
        }
        start = end + 1;
    }
    return {};
}

} // namespace searchtest
