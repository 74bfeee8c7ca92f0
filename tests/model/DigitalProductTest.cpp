/*
 * Parses a recorded digital-locker reply and checks the fields shown for each purchase, including
 * the purchase date formatted in the tests' zone.
 */
#include "core/model/DigitalProduct.h"

#include "model/RecordFixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(DigitalProductTest, ReadsTheLocker) {
    auto products = DigitalProduct::parseDigitalProductsWithJSON(recordfixtures::load("digital_locker.json"));
    ASSERT_EQ(products.size(), 2u);

    const auto& pass = products[0];
    EXPECT_EQ(pass->productKey(), "com-778812");
    EXPECT_EQ(pass->title(), "Starfall Saga Season Pass");
    EXPECT_EQ(pass->contentCode(), "XK4P-77QM-2RTA");
    EXPECT_EQ(pass->contentUID(), "c0ffee-01");
    EXPECT_EQ(pass->redemptionInstructions(), "Enter the code in the Nova Store.");
    // 02:00 UTC on the 16th is still the 15th in New York, the tests' zone.
    EXPECT_EQ(pass->purchasedDate(), "01/15/2026");

    // An entry without a usable date has no unformatted date and gives an empty purchasedDate
    // string.
    EXPECT_FALSE(products[1]->unformattedDate());
    EXPECT_EQ(products[1]->purchasedDate(), "");
}

} // namespace
