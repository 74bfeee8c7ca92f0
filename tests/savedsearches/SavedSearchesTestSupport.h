#pragma once
// The saved-search list and editor over the scripted transport: the shop's and the collection's
// scenes, saved searches put straight into the store, and the facets of our sample world.
#include "shop-search/SearchTestSupport.h"

#include "collection/HVCollectionScenes.h"
#include "collection/HVCreateWatchlistItemVC_iphone.h"
#include "collection/HVEditWatchlistVC_iphone.h"
#include "collection/HVWatchlistFilterHeaderView.h"
#include "collection/HVWatchlistItemCell.h"
#include "collection/HVWatchlistNewItemSearchTermCell.h"
#include "collection/HVWatchlistNewItemTitleCell.h"

#include "core/model/WatchListItem.h"
#include "platform/foundation/UserDefaults.h"

namespace savedsearchtest {

using namespace searchtest;

// Builds a WatchListItem as the store would hold it. The ids and names are parallel lists, moved
// in and empty by default.
inline std::shared_ptr<WatchListItem> savedSearch(const std::string& title, const std::string& term = "",
                                                  std::vector<std::string> ids = {},
                                                  std::vector<std::string> names = {}) {
    auto item = std::make_shared<WatchListItem>();
    item->setTitle(title);
    item->setSearchTerm(term);
    item->setFilterList(std::move(ids));
    item->setFilterNameList(std::move(names));
    return item;
}

// Each pair is (value name, id), so facet("Condition", {{"New", "condition-new"}}) gives
// {"Name":"Condition","FilterValues":[{"Name":"New","Id":"condition-new"}]}.
inline Json facet(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values) {
    Json list = Json::array();
    for (const auto& [valueName, id] : values)
        list.push_back({{"Name", valueName}, {"Id", id}});
    return {{"Name", name}, {"FilterValues", list}};
}

// A search answer without products whose navigation holds these facets.
inline std::string facetAnswer(const Json& facets) {
    // EntityList is empty, so only Navigation.Filters carries data for the editor.
    return Json{{"SearchResult", {{"EntityList", Json::array()}}}, {"Navigation", {{"Filters", facets}}}}
        .dump();
}

class SavedSearchesFixture : public SearchFixture {
public:
    void SetUp() override {
        SearchFixture::SetUp();
        // Scenes are registered here, before any openList or openEditor asks the registry to
        // instantiate them.
        registerCollectionScenes();
        transport->on("GET", "catalog/search", FakeTransport::Reply::json(facetAnswer(sampleFacets())));
    }

    static Json sampleFacets() {
        return Json::array(
            {facet("Platform", {{"Nova 5", "platform-nova5"}, {"Pulse X", "platform-pulsex"}}),
             facet("Products", {{"Games", "products-games"}, {"Consoles", "products-consoles"}}),
             facet("Condition", {{"New", "condition-new"}, {"Used", "condition-used"}})});
    }

    static std::vector<std::shared_ptr<WatchListItem>> stored() {
        // Reads the same standard defaults that store writes, so store followed by stored returns
        // the same items.
        return WatchListItem::loadWatchList(platform::UserDefaults::standard());
    }
    static void store(const std::vector<std::shared_ptr<WatchListItem>>& items) {
        WatchListItem::saveWatchList(items, platform::UserDefaults::standard());
    }
    static std::vector<std::string> storedTitles() {
        std::vector<std::string> titles;
        for (const auto& item : stored())
            titles.push_back(item->title());
        return titles;
    }

    // The list pushed over a stand-in Shop menu.
    std::shared_ptr<HVEditWatchlistVC_iphone> openList() {
        auto root = std::make_shared<shelltest::StandIn>("HVShopTVC_iphone");
        navigation = HVNavigationController::create(root);
        platform::ViewController::setRootViewController(*shell->window, navigation);
        advance(1);
        list =
            std::dynamic_pointer_cast<HVEditWatchlistVC_iphone>(platform::SceneRegistry::shared().instantiate(
                HVEditWatchlistVC_iphone::kStoryboard, HVEditWatchlistVC_iphone::kIdentifier));
        EXPECT_TRUE(list);
        // A failed cast fails the test through EXPECT_TRUE, and the helper returns null without
        // pushing anything.
        if (!list)
            return nullptr;
        navigation->pushViewController(list, false);
        advance(1);
        shell->window->layoutIfNeeded();
        return list;
    }

    // The editor pushed on the list's stack, new or on a saved search.
    std::shared_ptr<HVCreateWatchlistItemVC_iphone>
    openEditor(const std::shared_ptr<WatchListItem>& item = nullptr) {
        auto root = std::make_shared<shelltest::StandIn>("HVEditWatchlistVC_iphone");
        navigation = HVNavigationController::create(root);
        platform::ViewController::setRootViewController(*shell->window, navigation);
        advance(1);
        editor = std::dynamic_pointer_cast<HVCreateWatchlistItemVC_iphone>(
            platform::SceneRegistry::shared().instantiate(HVCreateWatchlistItemVC_iphone::kStoryboard,
                                                          HVCreateWatchlistItemVC_iphone::kIdentifier));
        EXPECT_TRUE(editor);
        if (!editor)
            return nullptr;
        // Touching view loads it first, so loadItemToEdit fills a loaded editor from the saved
        // search.
        editor->view();
        if (item)
            editor->loadItemToEdit(item);
        navigation->pushViewController(editor, false);
        // The push is settled before layout, so the returned editor has taken effect on the
        // window.
        settleAll(1);
        shell->window->layoutIfNeeded();
        return editor;
    }

    std::shared_ptr<HVWatchlistItemCell> row(int index) {
        // Reads section 0 of the list's table, so openList must have set list before row is
        // called.
        return std::dynamic_pointer_cast<HVWatchlistItemCell>(
            list->tableView()->cellForRowAtIndexPath({0, index}));
    }

    static void tap(const std::shared_ptr<platform::Control>& control) {
        control->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    }

    std::vector<Json> savedSearchEvents() {
        std::vector<Json> events;
        // Keeps only the data of Shop_Section events whose data holds a status.
        for (const auto& event : queued())
            if (event.value("event", "") == "Shop_Section" && event["data"].contains("status"))
                events.push_back(event["data"]);
        return events;
    }

    // Both stay null until openList or openEditor sets them.
    std::shared_ptr<HVEditWatchlistVC_iphone> list;
    std::shared_ptr<HVCreateWatchlistItemVC_iphone> editor;
};

} // namespace savedsearchtest
