/*
 * Checks how GameLibraryItem reads library entries from JSON. parseItemsWithJSON turns the
 * GameLibrary list, or a lone object under that key, into items, and initWithJSON builds one item
 * from a single entry. Each item gives plain fields, platforms joined into one text, a key taken
 * from its links, and a list type and action code worked out from the entry's Suggestion object.
 * Two static helpers convert between list names and GameLibraryListType: reading ignores letter
 * case and writing gives lowercase.
 */
#include "core/model/GameLibraryItem.h"

#include "model/RecordFixtures.h"

#include <gtest/gtest.h>

using recordfixtures::json;

namespace {

// The fixture holds three entries in a fixed order, and each block below reads one of them by
// index.
TEST(GameLibraryItemTest, ReadsLibraryEntries) {
    auto items = GameLibraryItem::parseItemsWithJSON(recordfixtures::load("game_library.json"));
    ASSERT_EQ(items.size(), 3u);

    const auto& owned = items[0];
    EXPECT_EQ(owned->productKey(), "PK-100231");
    EXPECT_EQ(owned->title(), "Starfall Saga"); // markup stripped
    EXPECT_EQ(owned->listType(), "CurrentlyOwn");
    EXPECT_EQ(owned->platforms(), (std::vector<std::string>{"Nova 4", "Nova 3", "Handheld"}));
    // Platforms are joined in their stored order with a comma and a space between them, and
    // nothing is added after the last one.
    EXPECT_EQ(owned->platformsString(), "Nova 4, Nova 3, Handheld");
    EXPECT_EQ(owned->boxArtURL(), "https://img.vantorra.test/box/starfall-large.jpg");
    // The first link with the library marker, marker removed; the third is not looked at.
    EXPECT_EQ(owned->webProductKey(), "https://api.vantorra.test/com-100231");
    // Not a suggestion: the code 0.
    EXPECT_EQ(owned->suggestedListType(), GameLibraryListType::IHave);
    EXPECT_EQ(owned->actionType(), 0);
    // An entry with no purchase date gives an empty optional, not a date at the epoch.
    EXPECT_FALSE(owned->purchaseDate());

    const auto& suggested = items[1];
    EXPECT_EQ(suggested->webProductKey(), ""); // no library link
    EXPECT_EQ(suggested->platformsString(), "");
    // Here the entry's suggestion names the wish list, so the type is IWant, and its trigger gives
    // the action code 1.
    EXPECT_EQ(suggested->suggestedListType(), GameLibraryListType::IWant);
    EXPECT_EQ(suggested->actionType(), 1);
    ASSERT_TRUE(suggested->purchaseDate());
    // Dates compare as whole seconds since 1970.
    EXPECT_EQ(suggested->purchaseDate()->timeIntervalSince1970(), 1768496400.0);

    const auto& handheld = items[2];
    EXPECT_EQ(handheld->platforms(), (std::vector<std::string>{"Handheld"}));
    // The key is still found when the links field is a single object rather than a list.
    EXPECT_EQ(handheld->webProductKey(), "com-77"); // a lone link object
    EXPECT_EQ(handheld->suggestedListType(), GameLibraryListType::IHave);
    EXPECT_EQ(handheld->actionType(), 0);
}

// Each row fills both Suggestion fields on a minimal entry. The list word sets the type and the
// trigger word sets the action code: Purchase gives 1, Trade 2 and Return 3.
TEST(GameLibraryItemTest, ReadsSuggestions) {
    struct Row {
        const char* suggestedList;
        const char* trigger;
        GameLibraryListType type;
        std::int64_t action;
    };
    const Row rows[] = {
        {"CurrentlyOwn", "Purchase", GameLibraryListType::IHave, 1},
        {"WishToOwn", "Trade", GameLibraryListType::IWant, 2},
        {"PreviouslyOwned", "Return", GameLibraryListType::IHad, 3},
        // Exact words only; any other word, or none, gives the code 0 for both.
        {"wishtoown", "purchase", GameLibraryListType::IHave, 0},
        {"", "", GameLibraryListType::IHave, 0},
        {"Archived", "Gift", GameLibraryListType::IHave, 0},
    };
    for (const auto& row : rows) {
        // This labels a failure with the row's two words, because the loop otherwise gives no hint
        // of which row failed.
        SCOPED_TRACE(std::string(row.suggestedList) + " / " + row.trigger);
        // Suggestion starts as an empty object so the two assignments below can add its keys.
        platform::Json entry = json(R"({"Title": "Game", "Suggestion": {}})");
        entry["Suggestion"]["SuggestedList"] = row.suggestedList;
        entry["Suggestion"]["Trigger"] = row.trigger;
        auto item = GameLibraryItem::initWithJSON(entry);
        EXPECT_EQ(item->suggestedListType(), row.type);
        EXPECT_EQ(item->actionType(), row.action);
    }
}

// Unlike the suggestion reading above, getTypeFromString ignores case. Any other word, including
// empty text, gives Unknown.
TEST(GameLibraryItemTest, ListTexts) {
    struct Row {
        const char* text;
        GameLibraryListType type;
    };
    const Row rows[] = {
        {"currentlyown", GameLibraryListType::IHave}, {"CurrentlyOwn", GameLibraryListType::IHave},
        {"WishToOwn", GameLibraryListType::IWant},    {"PREVIOUSLYOWNED", GameLibraryListType::IHad},
        {"wishlist", GameLibraryListType::Unknown},   {"", GameLibraryListType::Unknown},
    };
    for (const auto& row : rows)
        EXPECT_EQ(GameLibraryItem::getTypeFromString(row.text), row.type) << row.text;

    EXPECT_EQ(GameLibraryItem::getListTypeString(GameLibraryListType::IHave), "currentlyown");
    EXPECT_EQ(GameLibraryItem::getListTypeString(GameLibraryListType::IWant), "wishtoown");
    EXPECT_EQ(GameLibraryItem::getListTypeString(GameLibraryListType::IHad), "previouslyowned");
    EXPECT_EQ(GameLibraryItem::getListTypeString(GameLibraryListType::Unknown), "");
    // A value outside the named enumerators must also give empty text.
    EXPECT_EQ(GameLibraryItem::getListTypeString(static_cast<GameLibraryListType>(5)), "");
    // This fixes Unknown's integer value at 3, so reordering the enum fails this test.
    EXPECT_EQ(static_cast<int>(GameLibraryListType::Unknown), 3);
}

// The first four answers give no items: null, a bare list, an object without GameLibrary, and a
// list whose elements are null, empty or not objects. A single object under GameLibrary counts as
// one item.
TEST(GameLibraryItemTest, OddAnswersGiveNoItems) {
    for (const char* answer : {"null", "[]", "{}", R"({"GameLibrary": [null, {}, "x"]})"})
        EXPECT_TRUE(GameLibraryItem::parseItemsWithJSON(json(answer)).empty()) << answer;
    EXPECT_EQ(GameLibraryItem::parseItemsWithJSON(json(R"({"GameLibrary": {"Title": "One"}})")).size(), 1u);
}

} // namespace
