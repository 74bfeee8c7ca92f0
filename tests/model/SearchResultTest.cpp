/*
 * Checks that a search entity from a fixture answer becomes a SearchResult whose fields come from
 * that entity. It also checks that inflating from something other than an entity object leaves an
 * existing result untouched.
 */
#include "core/model/SearchResult.h"

#include "RecordFixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(SearchResult, InflatesFromAnEntityKeepingTheServerTexts) {
    auto entities = recordfixtures::load("search_results.json")["SearchResult"]["EntityList"];
    auto result = SearchResult::fromSearchEntity(entities[0]);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->name(), "Starfall Odyssey");
    EXPECT_EQ(result->platforms(), std::vector<std::string>{"NV5"});
    EXPECT_EQ(result->productID(), "100234");
    EXPECT_EQ(result->availability(), "Prerelease");
    EXPECT_FLOAT_EQ(result->productRating(), 4.2f);
    EXPECT_EQ(result->condition(), "New");
    EXPECT_EQ(result->price(), Money::fromCents(5999));
    EXPECT_EQ(result->sku(), "100234-N");
    EXPECT_EQ(result->status(), "Active");
    // attributes() holds the whole entity as received, so it compares equal to the fixture JSON.
    EXPECT_EQ(result->attributes(), entities[0]);

    auto second = SearchResult::fromSearchEntity(entities[3]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->price(), Money::fromCents(1999));
    EXPECT_EQ(second->sku(), "");
    EXPECT_EQ(second->platforms(), std::vector<std::string>{"SWB"});
}

TEST(SearchResult, NotAnEntityChangesNothing) {
    SearchResult result;
    result.setName("kept");
    // For a null value or an array, inflateFromSearchResult returns nullptr, and the checks below
    // show that it sets no field.
    EXPECT_EQ(result.inflateFromSearchResult(platform::Json()), nullptr);
    EXPECT_EQ(result.inflateFromSearchResult(platform::Json::array()), nullptr);
    EXPECT_EQ(result.name(), "kept");
    EXPECT_TRUE(result.attributes().empty());
    EXPECT_FALSE(result.price().has_value());
}

} // namespace
