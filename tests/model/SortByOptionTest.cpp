/*
 * Covers sort options: reading one from a JSON object whose Key and Label names may be in any
 * letter case, parsing a list of them, and saving the list to a UserDefaults store and loading it
 * back after the store is reopened. The list parser keeps only object entries. The saved list is
 * found under PreorderSortBy as an array.
 */
#include "core/model/SortByOption.h"
#include "platform/foundation/UserDefaults.h"

#include "model/RecordFixtures.h"

#include <gtest/gtest.h>

using recordfixtures::json;

namespace {

TEST(SortByOptionTest, ReadsKeyAndLabelInAnyLetterCase) {
    struct Row {
        const char* option;
        const char* key;
        const char* label;
    };
    // A number key is turned into its text, the label loses its surrounding blanks, and names that
    // merely start with key or label are not read.
    const Row rows[] = {
        {R"({"Key": "releaseDate", "Label": "Release Date"})", "releaseDate", "Release Date"},
        {R"({"key": "title", "LABEL": "Title"})", "title", "Title"},
        {R"({"kEy": 5, "label": " Spaced "})", "5", "Spaced"},
        {R"({"Label": "Only a label"})", "", "Only a label"},
        {R"({"Keys": "x", "Labels": "y"})", "", ""},
        {"{}", "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.option);
        auto option = SortByOption::initWithOneOption(json(row.option));
        EXPECT_EQ(option->keyValue(), row.key);
        EXPECT_EQ(option->titleValue(), row.label);
    }
}

TEST(SortByOptionTest, ParsesTheConfigurationList) {
    auto options = SortByOption::parseSortByFromJson(json(
        R"([{"Key": "releaseDate", "Label": "Release Date"}, null, "x", {"KEY": "title", "label": "Title"}])"));
    // The null and text entries are skipped, which leaves the two objects in their order.
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0]->keyValue(), "releaseDate");
    EXPECT_EQ(options[1]->titleValue(), "Title");
    EXPECT_TRUE(SortByOption::parseSortByFromJson(json("null")).empty());
    // A single object rather than an array gives no options.
    EXPECT_TRUE(SortByOption::parseSortByFromJson(json(R"({"Key": "a"})")).empty());
}

TEST(SortByOptionTest, RoundTripsThroughAReopenedStore) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "defaults.sqlite3";
    {
        // The first store handle lives only inside this block, so the reopen below reads the file
        // after that handle is gone rather than sharing it.
        auto defaults = platform::UserDefaults::open(file);
        SortByOption::saveSortOptions(
            SortByOption::parseSortByFromJson(json(
                R"([{"Key": "releaseDate", "Label": "Release Date"}, {"Key": "title", "Label": "Title"}])")),
            *defaults);
    }
    auto reopened = platform::UserDefaults::open(file);
    auto options = SortByOption::loadSortOptions(*reopened);
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0]->keyValue(), "releaseDate");
    EXPECT_EQ(options[0]->titleValue(), "Release Date");
    EXPECT_EQ(options[1]->keyValue(), "title");
    EXPECT_EQ(options[1]->titleValue(), "Title");
    ASSERT_TRUE(reopened->arrayForKey("PreorderSortBy"));
    EXPECT_EQ(reopened->arrayForKey("PreorderSortBy")->size(), 2u);
}

} // namespace
