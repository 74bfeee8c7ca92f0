/*
 * Checks how RewardsEvent reads card activity: points, texts and the raw date, then the short and
 * long date texts shown in the device's zone and locale, and an empty list for a null answer.
 */
#include "core/model/RewardsEvent.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"

#include "model/RecordFixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(RewardsEventTest, ReadsCardActivity) {
    auto events = RewardsEvent::parseRewardEventsWithJSON(recordfixtures::load("card_activity.json"));
    ASSERT_EQ(events.size(), 3u);

    const auto& purchase = events[0];
    EXPECT_EQ(purchase->basePoints(), 250);
    // Bonus points keep their fraction, and base points keep a negative sign, as the second event
    // shows.
    EXPECT_EQ(purchase->bonusPoints(), 12.5);
    EXPECT_EQ(purchase->eventDescription(), "Purchase at store 1042");
    EXPECT_EQ(purchase->iconImageURL(), "https://img.vantorra.test/icons/purchase.png");
    EXPECT_EQ(purchase->title(), "Purchase");
    ASSERT_TRUE(purchase->unformattedDate());
    EXPECT_EQ(purchase->unformattedDate()->timeIntervalSince1970(), 1768496400.0);

    EXPECT_EQ(events[1]->basePoints(), -1500);
    EXPECT_EQ(events[1]->bonusPoints(), 0);
    // The third event has no date, and below its date texts come out empty.
    EXPECT_FALSE(events[2]->unformattedDate());
}

// Dates show in the device's zone (the tests pin New York): 02:00 UTC on the 16th is the 15th there.
TEST(RewardsEventTest, DateTextsInTheDevicesZone) {
    // The zone and locale are set before parsing and left in place, since the date texts are
    // formed from them.
    platform::TimeZone::setCurrent(*platform::TimeZone::named("America/New_York"));
    platform::Locale::setCurrent(platform::Locale("en_US"));
    auto events = RewardsEvent::parseRewardEventsWithJSON(recordfixtures::load("card_activity.json"));
    const auto& late = events[1];
    // Alternating the two texts on one formatter must not mix their patterns.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(late->formattedDate(), "01/15/2026");
        EXPECT_EQ(late->longFormattedDate(), "Jan 15, 2026");
    }
    EXPECT_EQ(events[2]->formattedDate(), "");
    EXPECT_EQ(events[2]->longFormattedDate(), "");
}

TEST(RewardsEventTest, NullAnswerGivesNoEvents) {
    EXPECT_TRUE(RewardsEvent::parseRewardEventsWithJSON(platform::Json()).empty());
}

} // namespace
