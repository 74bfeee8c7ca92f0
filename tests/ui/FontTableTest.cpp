// The font table read from its resource: members of the wrong kind read as absent, never throw.
#include "platform/ui/FontTable.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using platform::FontTable;

namespace {

class FontTableTest : public ::testing::Test {
protected:
    // Loading replaces the process-wide shared table, so it is reloaded from its resource after
    // each test to keep this JSON from reaching other tests.
    void TearDown() override { FontTable::shared().reload(); }
};

TEST_F(FontTableTest, MembersOfTheWrongKindReadAsAbsent) {
    auto& table = FontTable::shared();
    ASSERT_TRUE(table.loadFromJsonText(R"({
        "system": {"regular": 3, "bold": "Brand-Bold", "italic": null},
        "fonts": {
            "Brand-Bold": {"family": "Liberation Sans", "weight": "bold"},
            "NumberWeight": {"family": "Liberation Sans", "weight": 700, "style": true, "stretch": []},
            "NumberFamily": {"family": 5},
            "NotAnEntry": "Liberation Sans"
        }})"));
    const auto bold = table.faceForName("Brand-Bold");
    ASSERT_TRUE(bold);
    // A weight given as the string "bold" reads as 700.
    EXPECT_EQ(bold->weight, 700);
    const auto numbers = table.faceForName("NumberWeight");
    ASSERT_TRUE(numbers);
    EXPECT_EQ(numbers->family, "Liberation Sans");
    // Here 700 is a number where a string is read, so the weight falls back to 400; the boolean
    // style and the array stretch also fall back, to not italic and 4.
    EXPECT_EQ(numbers->weight, 400);
    EXPECT_FALSE(numbers->italic);
    EXPECT_EQ(numbers->stretch, 4);
    // An entry whose family is not a string, or which is not an object at all, is dropped as a
    // whole.
    EXPECT_FALSE(table.faceForName("NumberFamily"));
    EXPECT_FALSE(table.faceForName("NotAnEntry"));
    // A regular name of 3 and an italic name of null both read as absent, so the built-in names
    // are used.
    EXPECT_EQ(table.systemFontName(), "Helvetica");
    EXPECT_EQ(table.boldSystemFontName(), "Brand-Bold");
    EXPECT_EQ(table.italicSystemFontName(), "Helvetica-Oblique");

    for (const char* text :
         {R"({"fonts": ["Helvetica"]})", R"([{"fonts": {}}])", R"({"system": {}})", "{", ""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(table.loadFromJsonText(text));
        EXPECT_FALSE(FontTable::problemIn(platform::Json::parse(text, nullptr, false)).empty());
    }
}

} // namespace
