/*
 * Tests how saved searches persist through UserDefaults. saveWatchList stores the list under
 * "WatchListArray" with one binary entry per item, and loadWatchList rebuilds the items while
 * skipping entries that do not unarchive. A file-backed store is closed and reopened to check the
 * round trip, and in-memory stores cover the stored shape and malformed contents. savedSearch sets
 * the fields that are expected to survive.
 */
#include "core/model/WatchListItem.h"
#include "platform/foundation/UserDefaults.h"

#include "support/TestEnvironment.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

// Builds an item through its setters; the arguments are taken by value and moved in.
std::shared_ptr<WatchListItem> savedSearch(std::string title, std::string term, std::vector<std::string> ids,
                                           std::vector<std::string> names, bool notify) {
    auto item = std::make_shared<WatchListItem>();
    item->setTitle(std::move(title));
    item->setSearchTerm(std::move(term));
    item->setFilterList(std::move(ids));
    item->setFilterNameList(std::move(names));
    item->setNotificationActive(notify);
    return item;
}

TEST(WatchListItemTest, RoundTripsThroughAReopenedStore) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "defaults.sqlite3";
    {
        auto first = savedSearch("Nova 4 RPGs", "starfall", {"f-101", "f-202"}, {"Nova 4", "RPG"}, true);
        // The selection flag and the search filter list are set here but are expected to be absent
        // after reload: they are not persisted.
        first->setCellSelected(true);
        first->setSearchFilterList({"kept only in memory"});
        // A non-ASCII title and empty fields check that such text and empty lists survive the
        // archive.
        auto second = savedSearch("Ünïcode ✓", "", {}, {}, false);
        auto defaults = platform::UserDefaults::open(file);
        WatchListItem::saveWatchList({first, second}, *defaults);
    }
    auto reopened = platform::UserDefaults::open(file);
    auto items = WatchListItem::loadWatchList(*reopened);
    ASSERT_EQ(items.size(), 2u);

    EXPECT_EQ(items[0]->title(), "Nova 4 RPGs");
    EXPECT_EQ(items[0]->searchTerm(), "starfall");
    EXPECT_EQ(items[0]->filterList(), (std::vector<std::string>{"f-101", "f-202"}));
    EXPECT_EQ(items[0]->filterNameList(), (std::vector<std::string>{"Nova 4", "RPG"}));
    EXPECT_TRUE(items[0]->notificationActive());
    EXPECT_FALSE(items[0]->cellSelected());
    EXPECT_TRUE(items[0]->searchFilterList().empty());

    EXPECT_EQ(items[1]->title(), "Ünïcode ✓");
    EXPECT_TRUE(items[1]->filterList().empty());
    EXPECT_FALSE(items[1]->notificationActive());
}

TEST(WatchListItemTest, StoredAsAListOfArchives) {
    auto defaults = platform::UserDefaults::inMemory();
    WatchListItem::saveWatchList({savedSearch("A", "a", {}, {}, false)}, *defaults);
    auto stored = defaults->arrayForKey("WatchListArray");
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1u);
    EXPECT_TRUE((*stored)[0].is_binary());

    // Saving an empty list replaces the stored one, so loading gives nothing.
    WatchListItem::saveWatchList({}, *defaults);
    EXPECT_TRUE(WatchListItem::loadWatchList(*defaults).empty());
}

TEST(WatchListItemTest, SkipsWhatDoesNotUnarchive) {
    auto defaults = platform::UserDefaults::inMemory();
    WatchListItem::saveWatchList({savedSearch("Keep", "k", {}, {}, false)}, *defaults);
    platform::Json stored = *defaults->arrayForKey("WatchListArray");
    // Appends a string, a binary that is not a whole archive, and a null; loading must keep only
    // the one valid item.
    stored.push_back("not data");
    stored.push_back(platform::Json::binary({'{', 'x'}));
    stored.push_back(nullptr);
    defaults->setObject(stored, "WatchListArray");

    auto items = WatchListItem::loadWatchList(*defaults);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->title(), "Keep");

    // A non-array value under the key, and a store that lacks the key, both load as an empty list.
    defaults->setString("garbage", "WatchListArray");
    EXPECT_TRUE(WatchListItem::loadWatchList(*defaults).empty());
    EXPECT_TRUE(WatchListItem::loadWatchList(*platform::UserDefaults::inMemory()).empty());
}

TEST(WatchListItemTest, FilterNamesString) {
    struct Row {
        std::vector<std::string> names;
        const char* expected;
    };
    // Names are joined with ", ", and an empty list gives an empty string.
    const Row rows[] = {{{}, ""}, {{"Nova 4"}, "Nova 4"}, {{"Nova 4", "RPG", "Used"}, "Nova 4, RPG, Used"}};
    for (const auto& row : rows) {
        WatchListItem item;
        item.setFilterNameList(row.names);
        EXPECT_EQ(item.getFilterNamesString(), row.expected);
    }
}

} // namespace
