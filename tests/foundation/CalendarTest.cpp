/*
 * Tests Calendar's time-zone-aware date arithmetic: counting local date changes between instants,
 * start of day, converting an instant to components and back, range checks, and adding days.
 * Instants are seconds since the Unix epoch. The cases use New York's daylight saving changes,
 * Tokyo and UTC to show that results follow local wall-clock dates rather than 24-hour spans.
 */
#include "platform/foundation/Calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Calendar;
using platform::Date;
using platform::DateComponents;
using platform::TimeZone;

namespace {

TimeZone zone(const std::string& id) {
    // Dereferences without a check, so every zone id used here must be known to the zone database.
    return *TimeZone::named(id);
}

// Seconds in an hour, used to offset the fixed instants.
const double kHour = 3600.0;
const Date kSpringForwardMidnightUtc(1583625600.0); // 2020-03-08 00:00 UTC
const Date kFallBackMidnightUtc(1604188800.0);      // 2020-11-01 00:00 UTC
const Date kNewYearsEve(1640993400.0);              // 2021-12-31 23:30 UTC

struct DaysCase {
    const char* what;
    const char* zone;
    Date from;
    Date to;
    int days;
};

TEST(Calendar, WholeDaysBetweenCountsLocalDateChanges) {
    const Date newYorkNoonBeforeSpring(1583600400.0); // 2020-03-07 12:00 EST
    const Date newYorkNoonSpringDay(1583683200.0);    // 2020-03-08 12:00 EDT, 23 hours later
    const Date newYorkNoonBeforeFall(1604160000.0);   // 2020-10-31 12:00 EDT
    const Date newYorkNoonFallDay(1604250000.0);      // 2020-11-01 12:00 EST, 25 hours later
    // Days count changes of local date, not elapsed 24-hour periods. Noon to noon across a 23- or
    // 25-hour day counts as one, and two minutes across local midnight also count as one. The same
    // pair of instants can give different counts in different zones.
    const std::vector<DaysCase> cases = {
        {"23-hour day", "America/New_York", newYorkNoonBeforeSpring, newYorkNoonSpringDay, 1},
        {"25-hour day", "America/New_York", newYorkNoonBeforeFall, newYorkNoonFallDay, 1},
        {"backwards", "America/New_York", newYorkNoonFallDay, newYorkNoonBeforeFall, -1},
        {"within the short day", "America/New_York",
         kSpringForwardMidnightUtc.dateByAddingTimeInterval(5.5 * kHour),
         kSpringForwardMidnightUtc.dateByAddingTimeInterval(27.5 * kHour), 0}, // 00:30 EST to 23:30 EDT
        {"two minutes over midnight", "America/New_York", Date(1583643540.0), Date(1583643660.0), 1},
        {"same instants, no change in New York", "America/New_York", kNewYearsEve,
         kNewYearsEve.dateByAddingTimeInterval(kHour), 0},
        {"same instants, a change in UTC", "UTC", kNewYearsEve, kNewYearsEve.dateByAddingTimeInterval(kHour),
         1},
        {"Tokyo crosses midnight while New York does not", "Asia/Tokyo",
         kNewYearsEve.dateByAddingTimeInterval(-9.5 * kHour),
         kNewYearsEve.dateByAddingTimeInterval(-7.5 * kHour), 1},
        {"...and the same pair in New York", "America/New_York",
         kNewYearsEve.dateByAddingTimeInterval(-9.5 * kHour),
         kNewYearsEve.dateByAddingTimeInterval(-7.5 * kHour), 0},
        {"a leap year", "America/New_York", Date(1577854800.0), Date(1609390800.0),
         365}, // 1 Jan to 31 Dec 2020
        {"same moment", "Asia/Tokyo", kNewYearsEve, kNewYearsEve, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every zone id in the cases must resolve, since zone dereferences its lookup unchecked.
        EXPECT_EQ(Calendar::wholeDaysBetween(c.from, c.to, zone(c.zone)), c.days);
    }
}

TEST(Calendar, StartOfDay) {
    struct Case {
        const char* zone;
        Date date;
        Date start;
    };
    const std::vector<Case> cases = {
        {"America/New_York", Date(1593875109.123), Date(1593835200.0)}, // 2020-07-04 11:05 EDT -> 00:00 EDT
        {"Asia/Tokyo", Date(1593875109.123), Date(1593874800.0)},       // 2020-07-05 00:05 JST -> 00:00 JST
        {"America/New_York", kSpringForwardMidnightUtc.dateByAddingTimeInterval(20 * kHour),
         kSpringForwardMidnightUtc.dateByAddingTimeInterval(5 * kHour)}, // 16:00 EDT -> 00:00 EST
        // São Paulo skipped midnight on 4 November 2018: the day began at 01:00 -02.
        {"America/Sao_Paulo", Date(1541340000.0), Date(1541300400.0)},
        {"UTC", kNewYearsEve, Date(1640908800.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        EXPECT_EQ(Calendar::startOfDay(c.date, zone(c.zone)), c.start);
    }
}

TEST(Calendar, ComponentsAndBack) {
    struct Case {
        const char* zone;
        Date date;
        DateComponents components;
    };
    const std::vector<Case> cases = {
        {"America/New_York", kNewYearsEve, {2021, 12, 31, 18, 30, 0, 6}},
        {"Asia/Tokyo", kNewYearsEve, {2022, 1, 1, 8, 30, 0, 7}},
        {"America/New_York", Date(1583650799.0), {2020, 3, 8, 1, 59, 59, 1}},
        {"America/New_York", Date(1583650800.0), {2020, 3, 8, 3, 0, 0, 1}},
        {"UTC", Date(951782400.0), {2000, 2, 29, 0, 0, 0, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        EXPECT_EQ(Calendar::components(c.date, zone(c.zone)), c.components);
        EXPECT_EQ(Calendar::dateFromComponents(c.components, zone(c.zone)), c.date);
    }
}

TEST(Calendar, DateFromComponentsRejectsFieldsOutOfRange) {
    // Month 13 or 0, 29 February in a non-leap year, 31 April, day 0, hour 24, minute or second 60
    // and a negative hour are all refused; weekday 0 is accepted, as the last check shows.
    const std::vector<DateComponents> cases = {
        {2020, 13, 1, 0, 0, 0, 0}, {2020, 0, 1, 0, 0, 0, 0},  {2021, 2, 29, 0, 0, 0, 0},
        {2020, 4, 31, 0, 0, 0, 0}, {2020, 1, 0, 0, 0, 0, 0},  {2020, 1, 1, 24, 0, 0, 0},
        {2020, 1, 1, 0, 60, 0, 0}, {2020, 1, 1, 0, 0, 60, 0}, {2020, 1, 1, -1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day) +
                     " " + std::to_string(c.hour) + ":" + std::to_string(c.minute) + ":" +
                     std::to_string(c.second));
        EXPECT_FALSE(Calendar::dateFromComponents(c, TimeZone::utc()).has_value());
    }
    EXPECT_TRUE(Calendar::dateFromComponents({2020, 2, 29, 23, 59, 59, 0}, TimeZone::utc()).has_value());
}

TEST(Calendar, DateFromComponentsAcrossDaylightSavingChanges) {
    const TimeZone newYork = zone("America/New_York");
    // Skipped: 02:30 reads on the old offset, which is 03:30 EDT.
    EXPECT_EQ(Calendar::dateFromComponents({2020, 3, 8, 2, 30, 0, 0}, newYork),
              kSpringForwardMidnightUtc.dateByAddingTimeInterval(7.5 * kHour));
    // Repeated: the first 01:30, still EDT.
    EXPECT_EQ(Calendar::dateFromComponents({2020, 11, 1, 1, 30, 0, 0}, newYork),
              kFallBackMidnightUtc.dateByAddingTimeInterval(5.5 * kHour));
}

TEST(Calendar, AddingDaysKeepsTheWallClockTime) {
    struct Case {
        const char* zone;
        Date date;
        int days;
        double hoursLater;
    };
    const Date newYorkNoonBeforeSpring(1583600400.0); // 2020-03-07 12:00 EST
    const std::vector<Case> cases = {
        {"America/New_York", newYorkNoonBeforeSpring, 1, 23},
        {"America/New_York", newYorkNoonBeforeSpring.dateByAddingTimeInterval(23 * kHour), -1, -23},
        {"America/New_York", Date(1604160000.0), 1, 25}, // over the fall-back night
        {"America/New_York", newYorkNoonBeforeSpring, 7, 7 * 24 - 1},
        {"Asia/Tokyo", newYorkNoonBeforeSpring, 1, 24},
        {"UTC", Date(1612094400.5), 1, 24}, // 31 January 12:00:00.5 -> 1 February, fraction kept
        {"UTC", kNewYearsEve, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.days));
        // Adding days keeps local clock time, so elapsed hours differ from 24 per day across a
        // daylight saving change. One day over spring forward is 23 hours, one over fall back is
        // 25, and seven days over spring forward is 167.
        EXPECT_EQ(Calendar::addingDays(c.date, c.days, zone(c.zone)),
                  c.date.dateByAddingTimeInterval(c.hoursLater * kHour));
    }
    // Adding one day rolls over the month boundary to 12:00:00 on day 1 of month 2, weekday 2.
    EXPECT_EQ(
        Calendar::components(Calendar::addingDays(Date(1612094400.5), 1, TimeZone::utc()), TimeZone::utc()),
        (DateComponents{2021, 2, 1, 12, 0, 0, 2}));
}

} // namespace
