/*
 * Checks how rewards catalogue records are read from a JSON answer and how a catalogue category
 * text maps to a category type. The first test parses a fixture page of five entries and reads
 * each field back through its accessor, including the fallback to the no-image picture address.
 * The second drives categoryTypeForCategory through a table, once with exact comparison and once
 * ignoring case.
 */
#include "core/model/RewardsItem.h"
#include "core/model/NoImagePicture.h"

#include "model/RecordFixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(RewardsItemTest, ReadsACataloguePage) {
    // The records come back in the order of the answer's entries, so indexes 0 to 4 below each
    // refer to one fixed fixture entry.
    auto items = RewardsItem::parseRewardsFromJSON(recordfixtures::load("rewards_catalogue.json"));
    ASSERT_EQ(items.size(), 5u);

    const auto& tee = items[0];
    EXPECT_TRUE(tee->active());
    EXPECT_EQ(tee->categoryType(), "Merch");
    EXPECT_FALSE(tee->clearanceFlag());
    ASSERT_TRUE(tee->expirationDate());
    // The date is compared as seconds since 1970 with exact double equality, so the parser must
    // not lose whole-second precision.
    EXPECT_EQ(tee->expirationDate()->timeIntervalSince1970(), 1772323200.0);
    EXPECT_EQ(tee->largeImageURL(), "https://img.vantorra.test/rw/tee-large.jpg");
    EXPECT_EQ(tee->smallImageURL(), "https://img.vantorra.test/rw/tee-small.jpg");
    EXPECT_TRUE(tee->limitedEditionFlag());
    EXPECT_EQ(tee->pointCost(), 15000);
    EXPECT_EQ(tee->rewardKey(), "RW-TEE-01");
    EXPECT_EQ(tee->shortDescription(), "Lumora logo tee");
    EXPECT_EQ(tee->subCategory(), "Apparel");
    EXPECT_EQ(tee->title(), "Lumora Tee");

    const auto& sticker = items[1];
    EXPECT_TRUE(sticker->active());         // "1"
    EXPECT_EQ(sticker->categoryType(), ""); // "physical": the catalogue compares exactly
    EXPECT_EQ(sticker->pointCost(), 2500);
    // A missing expiration tests false here rather than reading as some default date.
    EXPECT_FALSE(sticker->expirationDate());
    // An empty image object, and empty or null addresses, give the no-image picture.
    EXPECT_EQ(sticker->largeImageURL(), noImagePictureURL());
    EXPECT_EQ(sticker->smallImageURL(), noImagePictureURL());
    EXPECT_EQ(items[2]->largeImageURL(), noImagePictureURL());
    EXPECT_EQ(items[2]->smallImageURL(), noImagePictureURL());

    // The remaining entries show the other three mapped category types.
    EXPECT_EQ(items[2]->categoryType(), "Coupons");
    EXPECT_EQ(items[3]->categoryType(), "Digital");
    EXPECT_EQ(items[4]->categoryType(), "Sweeps");
}

// Each row gives a category text and the type expected with exact comparison and with case
// ignored; an empty expected text means no mapping. Only whole texts match, so a plural, a joined
// or an empty text maps to nothing either way.
TEST(RewardsItemTest, MapsCategoriesExactlyOrIgnoringCase) {
    struct Row {
        const char* category;
        const char* exact;
        const char* ignoringCase;
    };
    const Row rows[] = {
        {"Physical", "Merch", "Merch"},
        {"physical", "", "Merch"},
        {"Coupon", "Coupons", "Coupons"},
        {"COUPON", "", "Coupons"},
        {"Digital Content", "Digital", "Digital"},
        {"digital content", "", "Digital"},
        {"Sweepstakes", "Sweeps", "Sweeps"},
        {"Coupons", "", ""},
        {"DigitalContent", "", ""},
        {"", "", ""},
    };
    for (const auto& row : rows) {
        // SCOPED_TRACE labels any failure with the row's category, since the loop runs the same
        // two expectations for every row.
        SCOPED_TRACE(row.category);
        EXPECT_EQ(RewardsItem::categoryTypeForCategory(row.category, false), row.exact);
        EXPECT_EQ(RewardsItem::categoryTypeForCategory(row.category, true), row.ignoringCase);
    }
}

} // namespace
