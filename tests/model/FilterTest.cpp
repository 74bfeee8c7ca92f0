/*
 * Tests search facets (Filter) and their values (FilterItem). It covers parsing the search reply's
 * navigation, the "Used" rename, merging value lists and copying ticked values into a fresh facet.
 * Ticks are kept in the standard defaults store under "filterID" plus the value id, so two items
 * with the same id show the same tick, and a tick lasts across a reopen of the store. SetUp and
 * TearDown empty the store so that ticks never leak between tests.
 */
#include "core/model/Filter.h"

#include "RecordFixtures.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

using platform::Json;
using recordfixtures::json;

namespace {

// A facet whose values are named by the given letters, with ids "id-<name>".
Json facet(const std::string& name, const std::vector<std::string>& values) {
    Json list = Json::array();
    for (const auto& value : values)
        list.push_back({{"Name", value}, {"Id", "id-" + value}});
    return {{"Name", name}, {"FilterValues", list}};
}

// Value names in display order, as filterOrderedValues holds them; most checks compare these.
std::vector<std::string> names(const Filter& filter) {
    std::vector<std::string> result;
    for (const auto& item : filter.filterOrderedValues())
        result.push_back(item->name());
    return result;
}

class FilterTest : public ::testing::Test {
protected:
    void SetUp() override { platform::UserDefaults::standard().removeAll(); }
    void TearDown() override { platform::UserDefaults::standard().removeAll(); }
};

TEST_F(FilterTest, NavigationBecomesFacetsInOrder) {
    auto filters = Filter::parseFiltersFromJSON(recordfixtures::load("search_results.json")["Navigation"]);
    // The fourth facet, Genre, has no values, and its JSON then holds only its name.
    ASSERT_EQ(filters.size(), 4u);
    EXPECT_EQ(filters[0]->filterName(), "Platform");
    EXPECT_EQ(names(*filters[0]), (std::vector<std::string>{"NV5", "Switchback"}));
    EXPECT_EQ(filters[0]->filterOrderedValues()[1]->filterid(), "p-swb");
    EXPECT_EQ(names(*filters[1]), (std::vector<std::string>{"New", "Pre-Owned"}));
    // The active flags keep the server's names.
    EXPECT_EQ(filters[1]->filterActive(), (std::map<std::string, bool>{{"New", false}, {"used", false}}));
    EXPECT_EQ(names(*filters[2]), std::vector<std::string>{"Under $20"});
    EXPECT_TRUE(filters[3]->filterOrderedValues().empty());
    EXPECT_EQ(filters[3]->getJson(), json(R"({"Name": "Genre"})"));
    // Building facets writes nothing to the defaults store.
    EXPECT_TRUE(platform::UserDefaults::standard().allKeys().empty());
}

TEST_F(FilterTest, OddNavigationGivesNoFacets) {
    // A null reply, a missing or null Filters list, and a list holding only null, empty or
    // non-object entries each yield no facet.
    for (const char* navigation : {"null", "{}", R"({"Filters": null})", R"({"Filters": [null, {}, 3]})"}) {
        SCOPED_TRACE(navigation);
        EXPECT_TRUE(Filter::parseFiltersFromJSON(json(navigation)).empty());
    }
}

TEST_F(FilterTest, UsedIsShownAsPreOwned) {
    for (const char* name : {"Used", "used", "USED"}) {
        SCOPED_TRACE(name);
        // The rename ignores case but needs the whole name to be that word, so "Used Games" is
        // kept.
        EXPECT_EQ(FilterItem::initWithJSON({{"Name", name}, {"Id", "c"}})->name(), "Pre-Owned");
    }
    EXPECT_EQ(FilterItem::initWithJSON({{"Name", "Used Games"}})->name(), "Used Games");
}

TEST_F(FilterTest, SelectionIsSharedByIdAndStoredOnlyWhileTicked) {
    auto& defaults = platform::UserDefaults::standard();
    auto inPlatforms = FilterItem::initWithJSON({{"Name", "NV5"}, {"Id", "p-nv5"}});
    auto inSavedSearch = FilterItem::initWithJSON({{"Name", "Nova 5"}, {"Id", "p-nv5"}});
    EXPECT_FALSE(inPlatforms->selected());
    EXPECT_FALSE(defaults.hasKey("filterIDp-nv5"));

    // Ticking stores true under "filterIDp-nv5", and unticking removes the key rather than storing
    // false.
    inPlatforms->setSelected(true);
    EXPECT_TRUE(inSavedSearch->selected());
    EXPECT_TRUE(defaults.boolForKey("filterIDp-nv5"));

    inSavedSearch->setSelected(false);
    EXPECT_FALSE(inPlatforms->selected());
    EXPECT_FALSE(defaults.hasKey("filterIDp-nv5"));

    // Without an Id the key is the bare prefix, so every item lacking an id shares that one key.
    auto withoutId = FilterItem::initWithJSON({{"Name", "Odd"}});
    withoutId->setSelected(true);
    EXPECT_TRUE(defaults.boolForKey("filterID"));
}

TEST_F(FilterTest, SelectionSurvivesARestart) {
    auto file = platform::AppPaths::dataFolder().value() / "filter-restart-defaults.sqlite3";
    platform::UserDefaults::setStandardPath(file);
    platform::UserDefaults::standard().removeAll();
    FilterItem::initWithJSON({{"Name", "NV5"}, {"Id", "p-nv5"}})->setSelected(true);
    platform::UserDefaults::setStandardPath(file); // closes and reopens the file
    auto filters = Filter::parseFiltersFromJSON(recordfixtures::load("search_results.json")["Navigation"]);
    // The fixture's first Platform value carries the id p-nv5, so it reads as ticked from the
    // reopened file; the second, p-swb, does not.
    EXPECT_TRUE(filters[0]->filterOrderedValues()[0]->selected());
    EXPECT_FALSE(filters[0]->filterOrderedValues()[1]->selected());
}

TEST_F(FilterTest, UpdateFilterJsonAppendsOnlyNewValues) {
    auto mine = Filter::initWithJSON(facet("Platform", {"A", "B"}));
    // Values already present are not added again and keep their order; the later call appends C
    // and D in the other facet's order.
    mine->updateFilterJson(*Filter::initWithJSON(facet("Platform", {"B", "A"})));
    EXPECT_EQ(mine->getJson(), facet("Platform", {"A", "B"}));

    mine->updateFilterJson(*Filter::initWithJSON(facet("Platform", {"C", "A", "D"})));
    EXPECT_EQ(mine->getJson(), facet("Platform", {"A", "B", "C", "D"}));
    EXPECT_EQ(names(*mine), (std::vector<std::string>{"A", "B"})); // the items are not rebuilt

    // A facet without FilterValues gets the list from the other facet.
    auto empty = Filter::initWithJSON(json(R"({"Name": "Genre"})"));
    empty->updateFilterJson(*Filter::initWithJSON(facet("Genre", {"RPG"})));
    EXPECT_EQ(empty->getJson(), facet("Genre", {"RPG"}));
}

TEST_F(FilterTest, RemoveUnselectedKeepsTheTickedValues) {
    auto filter = Filter::initWithJSON(facet("Platform", {"A", "B", "C"}));
    filter->filterOrderedValues()[0]->setSelected(true);
    filter->filterOrderedValues()[2]->setSelected(true);
    // Returns a new facet with only the ticked values under the same name, while the original
    // keeps all three.
    auto selected = filter->removeUnselectedFilterItems();
    EXPECT_EQ(names(*selected), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(selected->filterName(), "Platform");
    EXPECT_EQ(names(*filter), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(FilterTest, CopySelectedItemsPlacesTickedValuesNextToTheirNeighbours) {
    struct Case {
        const char* name;
        std::vector<std::string> previous;
        std::vector<std::string> ticked;
        std::vector<std::string> next;
        std::vector<std::string> expected;
    } cases[] = {
        {"behind its left neighbour", {"A", "B", "C"}, {"B"}, {"A", "C"}, {"A", "B", "C"}},
        {"first value goes to the front", {"A", "B", "C"}, {"A"}, {"B", "C"}, {"A", "B", "C"}},
        {"one before the right neighbour", {"X", "A", "B"}, {"A"}, {"Q", "R", "B"}, {"Q", "A", "R", "B"}},
        {"a chain follows the left neighbour", {"A", "B", "C"}, {"B", "C"}, {"A"}, {"A", "B", "C"}},
        {"no neighbour goes to the front", {"A", "B", "C"}, {"A", "C"}, {"Z"}, {"C", "A", "Z"}},
        {"values already there stay put", {"A", "B"}, {"A", "B"}, {"B"}, {"A", "B"}},
        {"the left marker outlives its step",
         {"A", "B", "C", "D"},
         {"B", "D"},
         {"A", "X"},
         {"A", "D", "B", "X"}},
        {"nothing ticked", {"A", "B"}, {}, {"C"}, {"C"}},
    };
    // Each case ticks values in a fresh previous facet, copies them into next and checks the
    // order. A ticked value missing from next goes right after its left neighbour from previous
    // when that neighbour is in next. Otherwise it goes one place before its right neighbour
    // (X,A,B into Q,R,B gives Q,A,R,B), and otherwise to the front. The last left neighbour found
    // stays the marker, so ticking B and D into A,X puts D after A: A,D,B,X.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is emptied for each case because the cases reuse the same id-<name> keys.
        platform::UserDefaults::standard().removeAll();
        auto previous = Filter::initWithJSON(facet("F", c.previous));
        for (const auto& item : previous->filterOrderedValues()) {
            if (std::find(c.ticked.begin(), c.ticked.end(), item->name()) != c.ticked.end())
                item->setSelected(true);
        }
        auto next = Filter::initWithJSON(facet("F", c.next));
        // next is changed in place and returned, and previous keeps its own value list as
        // oldFilter.
        auto answer = previous->copySelectedItems(next);
        EXPECT_EQ(answer, next);
        EXPECT_EQ(names(*next), c.expected);
        ASSERT_NE(previous->oldFilter(), nullptr);
        EXPECT_EQ(names(*previous->oldFilter()), c.previous);
    }
}

TEST_F(FilterTest, CopySelectedItemsReadsMergedValues) {
    auto previous = Filter::initWithJSON(facet("F", {"A"}));
    previous->updateFilterJson(*Filter::initWithJSON(facet("F", {"B"})));
    // B is ticked through a separate item with the same id and exists only in the merged JSON,
    // since previous's ordered items still hold just A; it lands after A.
    FilterItem::initWithJSON({{"Name", "B"}, {"Id", "id-B"}})->setSelected(true);
    auto next = previous->copySelectedItems(Filter::initWithJSON(facet("F", {"A", "C"})));
    EXPECT_EQ(names(*next), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(FilterTest, ContainsAndRemoveByName) {
    auto filter = Filter::initWithJSON(json(R"({"Name": "F", "FilterValues": [
        {"Name": "A", "Id": "1"}, {"Name": "B", "Id": "2"}, {"Name": "A", "Id": "3"}]})"));
    FilterItem a;
    a.setName("A");
    FilterItem missing;
    missing.setName("Z");
    // Matching here is by name alone, since a and missing carry no ids.
    EXPECT_TRUE(filter->containsFilterItem(a));
    EXPECT_FALSE(filter->containsFilterItem(missing));
    // Of the two A values the later one, id 3, is removed; removing an absent name changes
    // nothing.
    filter->removeFilterItem(a);
    ASSERT_EQ(names(*filter), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(filter->filterOrderedValues()[0]->filterid(), "1");
    filter->removeFilterItem(missing);
    EXPECT_EQ(filter->filterOrderedValues().size(), 2u);
}

TEST_F(FilterTest, ResetClearsTheTicksOfEveryValue) {
    auto filter = Filter::initWithJSON(facet("F", {"A", "B"}));
    filter->updateFilterJson(*Filter::initWithJSON(facet("F", {"C"})));
    for (const char* id : {"id-A", "id-B", "id-C", "id-other"})
        platform::UserDefaults::standard().setBool(true, FilterItem::defaultsKeyForFilterId(id));
    // Clears the ticks of every value in the merged JSON, C included, and leaves keys for other
    // ids in place.
    filter->resetFilters();
    EXPECT_EQ(platform::UserDefaults::standard().allKeys(), std::vector<std::string>{"filterIDid-other"});
}

TEST_F(FilterTest, ActiveFlags) {
    auto filter = Filter::initWithJSON(facet("F", {"A"}));
    // Flags are set for any name, even New, which is not a value of the facet.
    filter->setActiveFilter(true, "A");
    filter->setActiveFilter(true, "New");
    EXPECT_EQ(filter->filterActive(), (std::map<std::string, bool>{{"A", true}, {"New", true}}));
}

} // namespace
