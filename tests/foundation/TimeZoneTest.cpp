/*
 * Checks time zones and locales. Lookup by identifier accepts real zone names and fixed GMT
 * offsets and rejects unknown names. Offsets and daylight saving across a transition follow each
 * zone's rules. The current zone and the current locale are process-wide values that can be set
 * from any thread. Locale::fromPosixLocaleName keeps the language and region of a POSIX locale
 * name, drops its encoding and modifier, and maps C, POSIX and empty names to en_US.
 */
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/Locale.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using platform::Date;
using platform::Locale;
using platform::TimeZone;

namespace {

TEST(TimeZone, NamedKnowsRealZonesOnly) {
    for (const char* id : {"America/New_York", "Asia/Tokyo", "UTC", "Europe/Paris", "GMT+05:30"}) {
        SCOPED_TRACE(id);
        const auto zone = TimeZone::named(id);
        ASSERT_TRUE(zone.has_value());
        EXPECT_EQ(zone->identifier(), id);
    }
    // A name with the wrong case or with spaces is rejected, as is the empty name.
    for (const char* id : {"", "Mars/Olympus_Mons", "America/new york", "Etc/Unknown"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(TimeZone::named(id).has_value());
    }
    EXPECT_EQ(TimeZone::utc().identifier(), "UTC");
}

TEST(TimeZone, SecondsFromGmtFollowsDaylightSaving) {
    struct Case {
        const char* zone;
        Date date;
        int seconds;
        bool dst;
    };
    // Kolkata's 19800 seconds at the epoch is 5.5 hours, an offset that is not a whole number of
    // hours.
    const std::vector<Case> cases = {
        {"America/New_York", Date(1583650799.0), -5 * 3600, false}, // a second before spring forward
        {"America/New_York", Date(1583650800.0), -4 * 3600, true},
        {"Asia/Tokyo", Date(1583650800.0), 9 * 3600, false},
        {"UTC", Date(1583650800.0), 0, false},
        {"Asia/Kolkata", Date(0.0), 19800, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        const auto zone = TimeZone::named(c.zone);
        EXPECT_EQ(zone->secondsFromGMT(c.date), c.seconds);
        EXPECT_EQ(zone->isDaylightSavingTime(c.date), c.dst);
    }
}

TEST(TimeZone, CurrentIsSettableFromAnyThread) {
    const TimeZone tokyo = *TimeZone::named("Asia/Tokyo");
    // Setting the zone on a joined thread and reading it on this one shows that the value is
    // shared, not per-thread.
    std::thread([&] { TimeZone::setCurrent(tokyo); }).join();
    EXPECT_EQ(TimeZone::current(), tokyo);
    TimeZone::setCurrent(*TimeZone::named("America/New_York"));
    EXPECT_EQ(TimeZone::current().identifier(), "America/New_York");
}

TEST(Locale, FromPosixLocaleName) {
    struct Case {
        const char* name;
        const char* identifier;
    };
    // Text after '.' (the encoding) and after '@' (the modifier) is dropped.
    for (const auto& c : std::vector<Case>{{"en_US.UTF-8", "en_US"},
                                           {"fr_FR.UTF-8@euro", "fr_FR"},
                                           {"de_DE", "de_DE"},
                                           {"sr_RS@latin", "sr_RS"},
                                           {"C", "en_US"},
                                           {"C.UTF-8", "en_US"},
                                           {"POSIX", "en_US"},
                                           {"", "en_US"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Locale::fromPosixLocaleName(c.name).identifier(), c.identifier);
    }
}

TEST(Locale, CurrentAndPosix) {
    Locale::setCurrent(Locale("fr_FR"));
    EXPECT_EQ(Locale::current(), Locale("fr_FR"));
    Locale::setCurrent(Locale("en_US"));
    EXPECT_EQ(Locale::current().identifier(), "en_US");
    // posix() gives its own fixed identifier, which differs from en_US.
    EXPECT_EQ(Locale::posix().identifier(), "en_US_POSIX");
}

} // namespace
