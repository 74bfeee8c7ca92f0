/*
 * Exercises the Store model: parsing a store search answer into stores, their availability per
 * condition and their addresses, the shared map centre and the home-store provider, distance and
 * check-in bounds, day and time texts, opening hours under a pinned virtual clock, background
 * parsing and keyed archiving. Parsing changes class-wide state: an answer with a usable centre
 * moves the point that getCurrentCenterPoint returns. The home-store provider in effect at parse
 * time decides isHomeStore for the stores built then. Open status comes from parseHours and
 * updateOpenStatus reading the virtual clock's wall time, so the clock must be set before those
 * calls.
 */
#include "core/model/Store.h"

#include "RecordFixtures.h"
#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>

using platform::Json;
using recordfixtures::json;

namespace {

// Wall time in New York (UTC-5 in January) on a day of January 2026. The 11th is a Sunday.
platform::Date newYorkTime(int dayOfJanuary, int hour, int minute) {
    // For day 15 at 12:00 the result is january1 + 14 * 86400 + 17 * 3600 seconds; the five added
    // hours turn New York wall time into UTC.
    constexpr double january1 = 1767225600.0;
    return platform::Date(january1 + (dayOfJanuary - 1) * 86400.0 + (hour + 5) * 3600.0 + minute * 60.0);
}

// Parses the fixture afresh on each call, so each test gets its own stores, and each call also
// sets the shared centre from this fixture again.
Store::StoreList fixtureStores() {
    return Store::parseStoresFromJSON(recordfixtures::load("store_search.json"));
}

TEST(Store, ListReadsEachStoreWithItsEntryFields) {
    auto stores = fixtureStores();
    ASSERT_EQ(stores.size(), 3u); // null and empty entries skipped
    // The centre is read only after parsing, because the list parser stores the answer's centre
    // class-wide.
    EXPECT_EQ(Store::getCurrentCenterPoint(), (GeoCoordinate{30.2672, -97.7431}));

    const Store& first = *stores[0];
    EXPECT_EQ(first.storeId(), "4012");
    EXPECT_EQ(first.getMall(), "RIVERSIDE COMMONS");
    EXPECT_EQ(first.getPhoneNumber(), "5125550142");
    EXPECT_EQ(first.getGeoCode(), (GeoCoordinate{30.25, -97.75}));
    EXPECT_EQ(first.getHoursStrings().size(), 3u);
    EXPECT_EQ(first.checkInURL(), "https://checkin.example.test/4012");
    EXPECT_TRUE(first.isAvailableForCheckin());
    // distanceInMiles keeps the answer's text as sent, while getDistanceInMiles gives the
    // formatted form checked in DistanceAndCheckInBounds.
    EXPECT_EQ(first.distanceInMiles(), "4.5");

    const Store& second = *stores[1];
    EXPECT_EQ(second.storeId(), "4077");
    EXPECT_EQ(second.getHoursStrings(), std::vector<std::string>{"Mon-Sun 9AM-10PM"});
    EXPECT_FALSE(second.isAvailableForCheckin());
    // This store has no check-in address and is not available for check-in.
    EXPECT_FALSE(second.checkInURL().has_value());
    EXPECT_TRUE(second.availability().empty());
}

TEST(Store, AvailabilityIsKeyedByConditionName) {
    auto stores = fixtureStores();
    const auto& availability = stores[0]->availability();
    ASSERT_EQ(availability.size(), 3u);
    EXPECT_EQ(availability.at("New")->variantCondition(), VariantCondition::New);
    // conditionName gives Download for both Digital and Download, so a digital variant is keyed
    // under Download.
    EXPECT_EQ(availability.at("Download")->variantCondition(), VariantCondition::Digital);
    // A later variant with the same name replaces the earlier one.
    EXPECT_EQ(availability.at("Pre-Owned")->variantSKU(), "second");
    EXPECT_EQ(availability.at("Pre-Owned")->variantPrice(), Money::fromCents(4299));
}

TEST(Store, ConditionNames) {
    struct Case {
        VariantCondition condition;
        const char* name;
    } cases[] = {
        {VariantCondition::Unknown, "Unknown"},         {VariantCondition::New, "New"},
        {VariantCondition::PreOwned, "Pre-Owned"},      {VariantCondition::Digital, "Download"},
        {VariantCondition::PreOrder, "Pre-Order"},      {VariantCondition::Download, "Download"},
        {VariantCondition::Refurbished, "Refurbished"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Store::conditionName(c.condition), c.name);
}

TEST(Store, ListWithoutCenterStillYieldsItsStoresAndKeepsTheCentre) {
    // This first parse sets the centre to (1.5, 2.5), and the later parses must keep it because
    // their answers carry no usable centre.
    Store::parseStoresFromJSON(json(R"({"Center": {"Latitude": 1.5, "Longitude": 2.5}})"));
    for (const char* answer : {"store_search_no_center.json"}) {
        SCOPED_TRACE(answer);
        auto stores = Store::parseStoresFromJSON(recordfixtures::load(answer));
        ASSERT_EQ(stores.size(), 2u);
        EXPECT_EQ(stores[0]->storeId(), "5001");
        EXPECT_EQ(stores[1]->getMall(), "HARBOR POINT");
    }
    // An empty Center object leaves the centre where it was, yet its stores are still read.
    auto emptyCenter =
        Store::parseStoresFromJSON(json(R"({"Center": {}, "Stores": [{"Store": {"StoreNumber": 1}}]})"));
    EXPECT_EQ(emptyCenter.size(), 1u);
    EXPECT_EQ(Store::getCurrentCenterPoint(), (GeoCoordinate{1.5, 2.5}));
}

TEST(Store, ListWithCenterButNoStoresMovesTheCentre) {
    // A centre with no Stores key gives no stores but still replaces the shared centre.
    auto stores = Store::parseStoresFromJSON(json(R"({"Center": {"Latitude": 40.0, "Longitude": -74.0}})"));
    EXPECT_TRUE(stores.empty());
    EXPECT_EQ(Store::getCurrentCenterPoint(), (GeoCoordinate{40.0, -74.0}));
}

TEST(Store, OddAnswersGiveNoStores) {
    // A top-level null, array or empty object gives nothing, and so does a Stores value that is
    // not an array or holds only non-object entries.
    for (const char* answer : {"null", "[]", "{}", R"({"Stores": "x"})", R"({"Stores": [1, "a", null]})"}) {
        SCOPED_TRACE(answer);
        EXPECT_TRUE(Store::parseStoresFromJSON(json(answer)).empty());
    }
}

TEST(Store, HomeStoreComesFromTheProvider) {
    // The provider is consulted while the stores are built, so it is cleared right after parsing;
    // stores parsed later, as on the last line, no longer treat 4077 as home.
    Store::setHomeStoreIdProvider([] { return std::optional<std::string>("4077"); });
    auto stores = fixtureStores();
    Store::setHomeStoreIdProvider(nullptr);
    EXPECT_FALSE(stores[0]->isHomeStore());
    EXPECT_TRUE(stores[1]->isHomeStore());
    EXPECT_FALSE(fixtureStores()[1]->isHomeStore());
}

TEST(Store, Addresses) {
    auto stores = fixtureStores();
    const Store& full = *stores[0];
    // The formatted address keeps the answer's letter case and joins its parts with line breaks,
    // while the city-state-zip and single-line forms are upper-cased.
    EXPECT_EQ(full.getFormatedAddress(), "100 River St\nSuite 4\nAustin, TX 78701");
    EXPECT_EQ(full.getCityStateZip(), "AUSTIN, TX 78701");
    EXPECT_EQ(full.getSingleLineAddress(), "100 RIVER ST SUITE 4");

    // Texts that came from the answer as "" count as present.
    const Store& bare = *stores[1];
    // With empty city, state and zip texts the parts are still joined, which leaves a comma and
    // two blanks.
    EXPECT_EQ(bare.getCityStateZip(), ",  ");
    EXPECT_EQ(bare.getFormatedAddress(), "");
    EXPECT_EQ(bare.getSingleLineAddress(), "");

    Store unset;
    unset.setCity("Austin");
    unset.setPostalCode("78701");
    // With the state unset, both the city-state-zip form and the single-line address are empty,
    // while the formatted address still joins city and postal code after an empty first line.
    EXPECT_EQ(unset.getCityStateZip(), "");
    EXPECT_EQ(unset.getSingleLineAddress(), "");
    EXPECT_EQ(unset.getFormatedAddress(), "\nAustin 78701");
}

TEST(Store, DistanceAndCheckInBounds) {
    struct Case {
        const char* distance;
        const char* text;
        bool inBounds;
    } cases[] = {
        {"4.5", "4.5 Mi", true},      {"4.51", "4.5 Mi", false}, {"0", "0.0 Mi", true},
        {"12.25", "12.2 Mi", false},  {"", "0.0 Mi", false},     {"far", "0.0 Mi", false},
        {" 3.96 mi", "4.0 Mi", true},
    };
    // After leading blanks the distance text is read as a number, the trailing text is ignored,
    // and the value is shown with one decimal, so 3.96 shows as 4.0 and 12.25 as 12.2. A text that
    // gives no number shows 0.0 and is out of bounds. Bounds run up to 4.5 miles inclusive and are
    // checked on the value itself, so 4.51 is out even though it shows as 4.5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        Store store;
        store.setDistanceInMiles(c.distance);
        EXPECT_EQ(store.getDistanceInMiles(), c.text);
        EXPECT_EQ(store.isInCheckInBounds(), c.inBounds);
    }
}

TEST(Store, DayNames) {
    struct Case {
        const char* name;
        int day;
    } cases[] = {
        {"Sun", 0},    {"monday", 1},   {"TUES", 2}, {"Wed", 3}, {"thu", 4},
        {"Friday", 5}, {"Saturday", 6}, {"xyz", -1}, {"", -1},
    };
    // Short and full day names are read in any letter case, with Sunday as 0 and Saturday as 6;
    // any other text gives -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Store::dayIntFromDayName(c.name), c.day);
    }
}

TEST(Store, TimeTexts) {
    struct Case {
        const char* text;
        std::optional<int> minutes;
    } cases[] = {
        {"10:00AM", 600},     {"10:00am", 600},      {"9:00PM", 1260},   {"09:30PM", 1290},
        {"12PM", 720},        {"12AM", 0},           {"9PM", 1260},      {"25:00AM", std::nullopt},
        {"10", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
    };
    // Times become minutes after midnight: 9:30PM is (9 + 12) * 60 + 30 = 1290, 12PM is 720 and
    // 12AM is 0. The minutes may be left out but the AM or PM suffix may not, and an hour of 25
    // gives no value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Store::parseHoursFromString(c.text), c.minutes);
    }
}

TEST(Store, OpeningHoursUnderThePinnedClock) {
    // Each hours text is a day or a day range, one blank, then the opening and closing times
    // joined by a dash.
    const std::vector<std::string> fixtureHours{"Mon-Fri 10:00AM-9:00PM", "Sat 10AM-8PM", "Sun 12PM-6PM"};
    // At 9:00PM sharp the store is already closed, so closing is exclusive and the next opening is
    // named; after Saturday's close that is Sunday's 12PM. Hours such as 6PM-2AM keep the store
    // open past midnight into the next day. Closed-Closed marks a closed day, and a closed next
    // day makes the status after hours read Closed.
    struct Case {
        const char* name;
        std::vector<std::string> hours;
        platform::Date now;
        const char* status;
        bool open;
    } cases[] = {
        {"Thursday noon", fixtureHours, newYorkTime(15, 12, 0), "Open Until 9PM", true},
        {"before opening", fixtureHours, newYorkTime(15, 9, 59), "Opens at 10AM", false},
        {"last minute", fixtureHours, newYorkTime(15, 20, 59), "Open Until 9PM", true},
        {"at closing names Friday's opening", fixtureHours, newYorkTime(15, 21, 0), "Opens at 10AM", false},
        {"Saturday evening names Sunday's opening", fixtureHours, newYorkTime(17, 20, 30), "Opens at 12PM",
         false},
        {"Sunday morning", fixtureHours, newYorkTime(11, 11, 30), "Opens at 12PM", false},
        {"minutes count at opening",
         {"Sun-Sat 9:30AM-9:30PM"},
         newYorkTime(15, 9, 15),
         "Opens at 9:30AM",
         false},
        {"minutes count at closing",
         {"Sun-Sat 9:30AM-9:30PM"},
         newYorkTime(15, 21, 15),
         "Open Until 9:30PM",
         true},
        {"closed day", {"Thu Closed-Closed"}, newYorkTime(15, 12, 0), "Closed", false},
        {"closed tomorrow", {"Thu 10AM-9PM", "Fri Closed-Closed"}, newYorkTime(15, 22, 0), "Closed", false},
        {"day nobody named",
         {"Mon-Wed 10AM-9PM", "Fri-Sat 10AM-9PM"},
         newYorkTime(15, 12, 0),
         "Hours unknown.",
         false},
        {"overnight hours", {"Thu 6PM-2AM"}, newYorkTime(15, 23, 0), "Open Until 2AM", true},
        {"overnight hours after midnight", {"Thu 6PM-2AM"}, newYorkTime(16, 1, 0), "Open Until 2AM", true},
        {"range past Saturday names nothing",
         {"Fri-Mon 10AM-6PM"},
         newYorkTime(12, 12, 0),
         "Hours unknown.",
         false},
        {"Sunday counts first", {"Mon-Sun 10AM-6PM"}, newYorkTime(15, 12, 0), "Hours unknown.", false},
        {"no hours", {}, newYorkTime(15, 12, 0), "Hours unknown.", false},
        {"no blank", {"Mon-Fri10AM-9PM"}, newYorkTime(15, 12, 0), "Hours unknown.", false},
        {"unknown day",
         {"Mon-Fri 10AM-9PM", "Xyz 10AM-9PM"},
         newYorkTime(15, 12, 0),
         "Hours unknown.",
         false},
        {"unreadable time", {"Mon-Fri 25:00AM-9PM"}, newYorkTime(15, 12, 0), "Hours unknown.", false},
        {"three times", {"Mon-Fri 10AM-9PM-10PM"}, newYorkTime(15, 12, 0), "Hours unknown.", false},
        {"three days", {"Mon-Wed-Fri 10AM-9PM"}, newYorkTime(15, 12, 0), "Hours unknown.", false},
        {"closed alone", {"Thu Closed"}, newYorkTime(15, 12, 0), "Hours unknown.", false},
    };
    // A range whose end day comes before its start day names no day at all; Mon-Sun is such a
    // range, since Sunday is 0. Any unreadable line makes every day's hours unknown, even when
    // another line covers today: a missing blank, a third time or day, an unknown day name, or
    // Closed without a dash.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::virtualClock()->setWallNow(c.now);
        Store store;
        store.setHours(c.hours);
        store.parseHours();
        EXPECT_EQ(store.getOpenUntilOrOpensAtString(), c.status);
        EXPECT_EQ(store.isOpen(), c.open);
    }
}

TEST(Store, OpenStatusFollowsTheClock) {
    testsupport::virtualClock()->setWallNow(newYorkTime(15, 9, 0));
    Store store;
    store.setHours({"Sun-Sat 10AM-9PM"});
    store.parseHours();
    EXPECT_FALSE(store.isOpen());
    // hoursByDay is indexed by day number, so [4] is Thursday, open here from 600 to 1260 minutes,
    // that is 10AM to 9PM.
    EXPECT_EQ(store.hoursByDay()[4], (StoreHours{StoreHours::Kind::Open, 600, 1260}));
    testsupport::virtualClock()->setWallNow(newYorkTime(15, 10, 0));
    // updateOpenStatus recomputes the status from the clock's new time without parsing the hours
    // again.
    store.updateOpenStatus();
    EXPECT_TRUE(store.isOpen());
    EXPECT_EQ(store.getOpenUntilOrOpensAtString(), "Open Until 9PM");
}

TEST(Store, ParsingOnTheBackgroundAnswersOnTheMainThread) {
    std::optional<Store::StoreList> received;
    bool onMain = false;
    Store::parseStoresFromJSONWithCompletionBlock(recordfixtures::load("store_search.json"),
                                                  [&](Store::StoreList stores) {
                                                      onMain = platform::isMainThread();
                                                      received = std::move(stores);
                                                  });
    // runUntil spins the main run loop until the completion has stored the list, and ASSERT_TRUE
    // stops the test if runUntil gives up before that.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return received.has_value(); }));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(received->size(), 3u);
}

TEST(Store, ArchiveKeepsTheHomeStoreFieldsOnly) {
    // The type must be registered under its archive class name before unarchiving, so that the
    // archived class can be read back as Store.
    platform::ArchiveRegistry::registerType<Store>(Store::kArchiveClassName);
    auto store = fixtureStores()[0];
    store->setCountry("US");
    store->setStoreNumber(4012);
    store->setIsHopsEnabled(true);
    store->setStoreDescription("By the river");
    auto restored = platform::KeyedUnarchiver::unarchiveObjectWithData<Store>(
        platform::KeyedArchiver::archivedDataWithRootObject(*store));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->storeId(), "4012");
    EXPECT_EQ(restored->storeDescription(), "By the river");
    EXPECT_EQ(restored->getGeoCode(), store->getGeoCode());
    EXPECT_EQ(restored->getMall(), "RIVERSIDE COMMONS");
    EXPECT_EQ(restored->getPhoneNumber(), "5125550142");
    EXPECT_EQ(restored->getHoursStrings(), store->getHoursStrings());
    EXPECT_EQ(restored->getFormatedAddress(), store->getFormatedAddress());
    EXPECT_EQ(restored->getCityStateZip(), "AUSTIN, TX 78701");
    EXPECT_EQ(restored->country(), "US");
    EXPECT_EQ(restored->storeNumber(), 4012);
    EXPECT_EQ(restored->checkInURL(), store->checkInURL());
    EXPECT_TRUE(restored->isAvailableForCheckin());
    EXPECT_TRUE(restored->isHopsEnabled());
    // Not archived: the distance reads as 0.0 miles, but an unknown distance is not in bounds.
    EXPECT_EQ(restored->getDistanceInMiles(), "0.0 Mi");
    EXPECT_FALSE(restored->isInCheckInBounds());
    EXPECT_TRUE(restored->availability().empty());

    // A store with nothing set still survives the round trip; the unset city stays unset rather
    // than becoming empty text, so the city-state-zip form stays empty.
    Store unset;
    auto restoredUnset = platform::KeyedUnarchiver::unarchiveObjectWithData<Store>(
        platform::KeyedArchiver::archivedDataWithRootObject(unset));
    ASSERT_NE(restoredUnset, nullptr);
    EXPECT_FALSE(restoredUnset->city().has_value());
    EXPECT_EQ(restoredUnset->getCityStateZip(), "");
}

} // namespace
