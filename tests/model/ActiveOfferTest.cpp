/*
 * Checks that active offers parse from a recorded server reply into the fields the offer screen
 * reads, with dates formatted in the current zone and locale. It also checks that null JSON yields
 * no record and that the placeholder offer fills every shown field.
 */
#include "core/model/ActiveOffer.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"

#include "model/RecordFixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(ActiveOfferTest, ReadsCoupons) {
    // Zone and locale are set before parsing because formattedDate renders the date in the current
    // zone; under another zone the 05:00 UTC stamp could fall on a different day.
    platform::TimeZone::setCurrent(*platform::TimeZone::named("America/New_York"));
    platform::Locale::setCurrent(platform::Locale("en_US"));
    auto offers = ActiveOffer::parseActiveOffersWithJSON(recordfixtures::load("active_offers.json"));
    ASSERT_EQ(offers.size(), 2u);

    const auto& coupon = offers[0];
    EXPECT_EQ(coupon->title(), "$5 Off Pre-Owned");
    EXPECT_EQ(coupon->displayCode(), "4071226590183"); // a number, written out in full
    EXPECT_EQ(coupon->barcodeValue(), "4071226590183");
    EXPECT_EQ(coupon->restrictionsText(), "One per customer.");
    EXPECT_EQ(coupon->redemptionText(), "Scan at the register.");
    EXPECT_EQ(coupon->formattedDate(), "01/31/2026"); // 05:00 UTC is midnight in New York

    EXPECT_EQ(offers[1]->displayCode(), "DP-2026");
    EXPECT_FALSE(offers[1]->unformattedDate()); // 0 is no date
    EXPECT_EQ(offers[1]->formattedDate(), "");
}

TEST(ActiveOfferTest, NullGivesNoRecord) {
    EXPECT_EQ(ActiveOffer::initWithJSON(platform::Json()), nullptr);
}

TEST(ActiveOfferTest, JunkOfferIsComplete) {
    // The placeholder offer is expected to fill every field the screen shows, with a barcode equal
    // to its display code.
    auto offer = ActiveOffer::initWithJunk();
    EXPECT_FALSE(offer->title().empty());
    EXPECT_FALSE(offer->displayCode().empty());
    EXPECT_EQ(offer->barcodeValue(), offer->displayCode());
    EXPECT_FALSE(offer->restrictionsText().empty());
    EXPECT_FALSE(offer->redemptionText().empty());
    EXPECT_FALSE(offer->formattedDate().empty());
}

} // namespace
