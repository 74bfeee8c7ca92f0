#pragma once
// A window for the shop's facet panel and sort bars, with the shop's nibs registered, the stored
// selections and the touch log emptied, and the platform singletons put back between tests; sample
// facets of our own world, and a folder in the build tree for the pictures the tests draw.
#include "shop/HVFilterView.h"
#include "shop/HVShopScenes.h"

#include "core/model/Filter.h"
#include "core/model/FilterItem.h"
#include "core/model/WatchListItem.h"
#include "core/service/TouchEventManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Device.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace shopfilterstest {

// A value: its name and id.
using Value = std::pair<std::string, std::string>;

// A facet as a search answer's "Navigation" gives it.
inline std::shared_ptr<Filter> facet(const std::string& name, const std::vector<Value>& values) {
    platform::Json list = platform::Json::array();
    for (const auto& [valueName, id] : values)
        list.push_back({{"Name", valueName}, {"Id", id}});
    return Filter::initWithJSON(platform::Json{{"Name", name}, {"FilterValues", list}});
}

// The facets of a search in the sample world, in the server's order (not the panel's).
inline std::vector<std::shared_ptr<Filter>> sampleFacets() {
    return {
        facet("ESRB", {{"Everyone", "esrb-e"}, {"Teen", "esrb-t"}, {"Mature", "esrb-m"}}),
        facet("Genre", {{"Racing", "genre-racing"}}),
        facet("Platform", {{"Nova 5", "platform-nova5"},
                           {"Nova 4", "platform-nova4"},
                           {"Pulse X", "platform-pulsex"},
                           {"Switchback", "platform-switchback"},
                           {"PC", "platform-pc"}}),
        facet("Condition",
              {{"New", "condition-new"}, {"Used", "condition-used"}, {"Digital", "condition-digital"}}),
        facet("Category", {{"Games", "category-games"},
                           {"Consoles", "category-consoles"},
                           {"Accessories", "category-accessories"},
                           {"Electronics", "category-electronics"}}),
        facet("Price", {{"Under $20", "price-0-20"}, {"$20 - $50", "price-20-50"}, {"Over $50", "price-50"}}),
    };
}

inline std::vector<std::string> tileNames(const HVFilterOptionsContainerCell& row) {
    std::vector<std::string> names;
    for (const auto& tile : row.filterItemViews())
        names.push_back(tile->sortTitleLabel()->text());
    return names;
}

inline std::vector<std::string> rowTitles(const HVFilterView& panel) {
    std::vector<std::string> titles;
    for (const auto& row : panel.filterViewCells())
        titles.push_back(row->containerTitleLabel()->text());
    return titles;
}

inline bool storedSelection(const std::string& id) {
    FilterItem item;
    item.setFilterid(id);
    return item.selected();
}

inline void storeSelection(const std::string& id) {
    FilterItem item;
    item.setFilterid(id);
    item.setSelected(true);
}

// The folder for the pictures of this label, in the build tree.
inline std::filesystem::path pictureFolder() {
    const char* binary = std::getenv("HV_BINARY_DIR");
    auto folder = std::filesystem::path(binary && *binary ? binary : ".") / "shop-filters";
    std::filesystem::create_directories(folder);
    return folder;
}

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::UserDefaults::standard().removeAll();
        TouchEventManager::resetInMemoryLog();
        platform::Keyboard::shared().reset();
        window = std::make_shared<platform::Window>();
        window->makeKeyAndVisible();
        registerShopScenes();
        HVFilterView::setFadeDelay(0);
    }
    void TearDown() override {
        window.reset();
        platform::SceneRegistry::shared().reset();
        platform::Keyboard::shared().reset();
        platform::StatusBar::shared().reset();
        platform::Device::current().reset();
        platform::UserDefaults::standard().removeAll();
    }
    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }
    // A tap in the middle of the view, through the window.
    void tap(const platform::View& view) {
        window->layoutIfNeeded();
        window->tap(view.convertPointToView(view.bounds().center(), nullptr));
    }

    std::shared_ptr<platform::Window> window;
};

} // namespace shopfilterstest
