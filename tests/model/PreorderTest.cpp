/*
 * Tests Preorder, read from two shapes of answer. parseNewPreordersWithJSON takes a top-level list
 * whose entries carry store, address, money and status fields. parsePreordersWithJSON takes the
 * GameLibrary shape, which has a release date but no store. Both skip null entries and keep empty
 * objects. productID is stored as given and read with a catalogue prefix added when needed. Money
 * fields are whole cents, so paid plus due equals the price exactly.
 */
#include "core/model/Preorder.h"
#include "core/model/Store.h"

#include "model/RecordFixtures.h"

#include <gtest/gtest.h>

using platform::Date;
using recordfixtures::json;

namespace {

TEST(PreorderTest, ReadsNewPreorders) {
    auto preorders = Preorder::parseNewPreordersWithJSON(recordfixtures::load("new_preorders.json"));
    ASSERT_EQ(preorders.size(), 3u); // the null entry is skipped; {} is a pre-order of nothing

    const auto& sequel = preorders[0];
    EXPECT_EQ(sequel->productID(), "com-778812");
    EXPECT_EQ(sequel->title(), "Starfall Saga II");
    EXPECT_EQ(sequel->platforms(), (std::vector<std::string>{"Nova 4", "Nova 5"}));
    EXPECT_EQ(sequel->platform(), "Nova 5");
    EXPECT_EQ(sequel->boxArtURL(), "https://img.vantorra.test/box/starfall-2.jpg");
    EXPECT_EQ(sequel->status(), "DEPOSIT");
    EXPECT_EQ(sequel->daysLeft(), 42);
    EXPECT_TRUE(sequel->showComingSoon());
    // In the newer answer the release date is only text, so releaseDate stays empty. The older
    // answer fills releaseDate instead.
    EXPECT_EQ(sequel->releaseDateString(), "02/26/2026");
    EXPECT_FALSE(sequel->releaseDate());
    EXPECT_EQ(sequel->reservedDateString(), "01/02/2026");
    EXPECT_EQ(sequel->balanceDueString(), "$49.99");
    EXPECT_FALSE(sequel->paidInFull());
    EXPECT_TRUE(sequel->storePickup());
    ASSERT_NE(sequel->store(), nullptr);
    // This entry gives its address as text, leaving the address object empty. The next entry gives
    // the object and no text.
    EXPECT_EQ(sequel->userAddressString(), "12 Elm St, Springfield");
    EXPECT_TRUE(sequel->userAddress().is_object());
    EXPECT_TRUE(sequel->userAddress().empty());
    EXPECT_TRUE(sequel->isOpen());
    EXPECT_EQ(sequel->orginalPriceNumber(), Money::fromCents(6999));
    EXPECT_EQ(sequel->balancePaidNumber(), Money::fromCents(2000));
    EXPECT_EQ(sequel->balanceDueNumber(), Money::fromCents(4999));
    // Deposits and balance add up to the price, to the cent.
    EXPECT_EQ(sequel->balancePaidNumber() + sequel->balanceDueNumber(), sequel->orginalPriceNumber());
    EXPECT_TRUE(sequel->showReleaseDate());
    EXPECT_FALSE(sequel->showCountDownTimer());
    EXPECT_EQ(sequel->product(), nullptr);

    const auto& box = preorders[1];
    EXPECT_EQ(box->productID(), "LOY-5521");
    EXPECT_EQ(box->platforms(), (std::vector<std::string>{"Nova 4"}));
    EXPECT_TRUE(box->paidInFull());
    EXPECT_EQ(box->userAddressString(), "");
    EXPECT_EQ(box->userAddress()["City"], "Springfield");
    EXPECT_FALSE(box->isOpen());
    EXPECT_EQ(box->orginalPriceNumber(), Money::fromCents(12995));
    // A default Money equals zero, so a fully paid order has nothing due.
    EXPECT_EQ(box->balanceDueNumber(), Money());
    ASSERT_NE(box->store(), nullptr); // built from an empty object too

    // An entry with no product still reads as the bare prefix.
    EXPECT_EQ(preorders[2]->productID(), "com-");
}

TEST(PreorderTest, ReadsOlderPreorders) {
    auto preorders = Preorder::parsePreordersWithJSON(recordfixtures::load("preorders.json"));
    ASSERT_EQ(preorders.size(), 2u);
    EXPECT_EQ(preorders[0]->productID(), "com-778812");
    EXPECT_EQ(preorders[0]->title(), "Starfall Saga II");
    EXPECT_EQ(preorders[0]->boxArtURL(), "https://img.vantorra.test/box/starfall-2-large.jpg");
    ASSERT_TRUE(preorders[0]->releaseDate());
    EXPECT_EQ(preorders[0]->releaseDate()->timeIntervalSince1970(), 1772064000.0);
    EXPECT_EQ(preorders[0]->store(), nullptr);
    EXPECT_EQ(preorders[1]->productID(), "com-665100");
    EXPECT_FALSE(preorders[1]->releaseDate());
}

TEST(PreorderTest, OddAnswersGiveNoPreorders) {
    // The newer reader needs a top-level list and counts only object entries, so objects, text and
    // lists of non-objects all give nothing.
    for (const char* answer : {"null", "{}", R"({"ProductId": "1"})", R"("text")", "[null, 1, \"x\"]"})
        EXPECT_TRUE(Preorder::parseNewPreordersWithJSON(json(answer)).empty()) << answer;
    for (const char* answer : {"null", "[]", R"({"GameLibrary": null})", R"({"GameLibrary": [null, "x"]})"})
        EXPECT_TRUE(Preorder::parsePreordersWithJSON(json(answer)).empty()) << answer;
    // Only null entries are skipped: an empty object is a pre-order of nothing, as in the newer answer.
    EXPECT_EQ(Preorder::parsePreordersWithJSON(json(R"({"GameLibrary": [{}]})")).size(), 1u);
}

// No prefix is added when the stored value contains com- or loy- anywhere, in any case, as
// sku-com-9 and xloy-1 show. A value without the hyphen, such as com5 or loy_1, still gets com- in
// front.
TEST(PreorderTest, ProductIdGetsTheCataloguePrefixUnlessItHasOne) {
    struct Row {
        const char* stored;
        const char* read;
    };
    const Row rows[] = {
        {"778812", "com-778812"},     {"com-778812", "com-778812"},
        {"COM-778812", "COM-778812"}, {"loy-5521", "loy-5521"},
        {"Loy-5521", "Loy-5521"},     {"sku-com-9", "sku-com-9"},
        {"xloy-1", "xloy-1"},         {"", "com-"},
        {"com5", "com-com5"},         {"loy_1", "com-loy_1"},
    };
    for (const auto& row : rows) {
        Preorder preorder;
        preorder.setProductID(row.stored);
        EXPECT_EQ(preorder.productID(), row.read) << row.stored;
    }
}

// isReleased is false with no date and while the release is still ahead. It turns true at the
// release instant itself, because the call reads the clock slightly after now was taken.
TEST(PreorderTest, IsReleasedFromTheReleaseInstantOn) {
    const Date now = Date::now();
    Preorder preorder;
    EXPECT_FALSE(preorder.isReleased());
    preorder.setReleaseDate(now.dateByAddingTimeInterval(1));
    EXPECT_FALSE(preorder.isReleased());
    preorder.setReleaseDate(now);
    EXPECT_TRUE(preorder.isReleased());
    preorder.setReleaseDate(now.dateByAddingTimeInterval(-86400));
    EXPECT_TRUE(preorder.isReleased());
}

} // namespace
