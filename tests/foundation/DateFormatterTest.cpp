/*
 * Tests a formatter that turns dates into text by a pattern and reads text back into dates, using
 * a time zone and locale that are set on it or taken from the current ones when it is made. The
 * formatter helper builds one formatter per pattern, zone and locale. The fixture resets the
 * current locale and zone before each test, so defaults start from known values. Cases cover
 * formatting and round trips in two zones, offsets written in the text, rejection of bad text, the
 * fixed day used when a pattern has no date, the two-digit year window, daylight-saving gaps and
 * overlaps, locale names, setters, copies, an empty pattern and use from several threads.
 */
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using platform::Calendar;
using platform::Date;
using platform::DateFormatter;
using platform::Locale;
using platform::TimeZone;

namespace {

// Moments chosen to straddle a daylight-saving change and midnight in one zone but not the other.
const Date kBeforeSpringForward(1583650799.0); // 2020-03-08 06:59:59 UTC: 01:59:59 EST, 15:59:59 JST
const Date kAfterSpringForward(1583650800.0);  // 2020-03-08 07:00:00 UTC: 03:00:00 EDT, 16:00:00 JST
const Date kNewYearsEve(1640993400.0);         // 2021-12-31 23:30 UTC: Fri 18:30 EST, Sat 1 Jan 08:30 JST
const Date kIndependenceDay(1593875109.123);   // 2020-07-04 15:05:09.123 UTC: 11:05 EDT, 5 July 00:05 JST

// Unwraps the named zone directly, so callers pass only identifiers that exist.
TimeZone zone(const std::string& id) {
    return *TimeZone::named(id);
}

// Pattern, zone and locale are applied after default construction, replacing whatever current zone
// and locale the constructor picked up. The locale falls back to en_US.
DateFormatter formatter(const std::string& pattern, const std::string& zoneId,
                        const std::string& locale = "en_US") {
    DateFormatter f;
    f.setDateFormat(pattern);
    f.setTimeZone(zone(zoneId));
    f.setLocale(Locale(locale));
    return f;
}

class DateFormatterTest : public ::testing::Test {
protected:
    // DefaultsComeFromTheCurrentZoneAndLocaleAtConstruction changes the current locale and zone.
    // Resetting them here keeps every test independent of run order.
    void SetUp() override {
        Locale::setCurrent(Locale("en_US"));
        TimeZone::setCurrent(zone("America/New_York"));
    }
};

// One pattern and one instant, with the text expected in New York and the text expected in Tokyo.
struct FormatCase {
    std::string pattern;
    Date date;
    std::string newYork;
    std::string tokyo;
};

TEST_F(DateFormatterTest, FormatsEachPatternInBothZonesAndParsesItBack) {
    // Tokyo runs 14 hours ahead of EST and 13 ahead of EDT. For example, kIndependenceDay is 11:05
    // EDT in New York but 00:05 the next day in Tokyo, which hh renders as 12:05AM and MM/dd/yy as
    // 07/05/20.
    const std::vector<FormatCase> cases = {
        {"MM/dd/yyyy", kNewYearsEve, "12/31/2021", "01/01/2022"},
        {"MMM dd, yyyy", kNewYearsEve, "Dec 31, 2021", "Jan 01, 2022"},
        {"MM/dd/yy", kIndependenceDay, "07/04/20", "07/05/20"},
        {"hh:mma", kBeforeSpringForward, "01:59AM", "03:59PM"},
        {"hh:mma", kIndependenceDay, "11:05AM", "12:05AM"},
        {"h:mm a", kAfterSpringForward, "3:00 AM", "4:00 PM"},
        {"EEEE", kNewYearsEve, "Friday", "Saturday"},
        {"MMM d", kIndependenceDay, "Jul 4", "Jul 5"},
        {"yyyy-MM-dd'T'HH:mm:ss.SSSZ", kBeforeSpringForward, "2020-03-08T01:59:59.000-0500",
         "2020-03-08T15:59:59.000+0900"},
        {"yyyy-MM-dd'T'HH:mm:ss.SSSZ", kAfterSpringForward, "2020-03-08T03:00:00.000-0400",
         "2020-03-08T16:00:00.000+0900"},
        {"yyyy-MM-dd'T'HH:mm:ss.SSSZ", kIndependenceDay, "2020-07-04T11:05:09.123-0400",
         "2020-07-05T00:05:09.123+0900"},
    };
    for (const auto& c : cases) {
        for (const auto& [zoneId, expected] :
             {std::pair{"America/New_York", c.newYork}, std::pair{"Asia/Tokyo", c.tokyo}}) {
            SCOPED_TRACE(c.pattern + " in " + zoneId);
            const DateFormatter f = formatter(c.pattern, zoneId);
            EXPECT_EQ(f.stringFromDate(c.date), expected);
            // The expected text is parsed and then formatted again, and it must come out
            // unchanged.
            const auto parsed = f.dateFromString(expected);
            ASSERT_TRUE(parsed.has_value());
            EXPECT_EQ(f.stringFromDate(*parsed), expected);
            // The other patterns drop seconds, the year or the date, so parsing them lands on a
            // different instant that still formats to the same text. Only full timestamps must
            // match to the millisecond.
            if (c.pattern.find("SSS") != std::string::npos)
                EXPECT_EQ(parsed->millisecondsSince1970(), c.date.millisecondsSince1970());
        }
    }
}

TEST_F(DateFormatterTest, IsoWithoutZoneInUtc) {
    const DateFormatter f = formatter("yyyy-MM-dd'T'HH:mm:ss", "UTC", "en_US_POSIX");
    EXPECT_EQ(f.stringFromDate(kIndependenceDay), "2020-07-04T15:05:09");
    // The pattern has no fraction, so the .123 of kIndependenceDay is dropped and parsing gives
    // the whole second.
    EXPECT_EQ(f.dateFromString("2020-07-04T15:05:09"), Date(1593875109.0));
    // 07:00 UTC on that day is 1583650800; subtracting 4.5 hours (16200 s) gives 1583634600.
    EXPECT_EQ(f.dateFromString("2020-03-08T02:30:00"), Date(1583634600.0)); // no gap in UTC
}

TEST_F(DateFormatterTest, IsoOffsetsOverrideTheFormatterZone) {
    struct Case {
        std::string text;
        double seconds;
    };
    // Every text names the same wall time, 07:00:00.123, with a different offset, and that offset
    // decides the instant whatever zone the formatter has. Z, +0000 and +00:00 all mean UTC. -0500
    // adds 18000 seconds and +0530 subtracts 19800.
    const std::vector<Case> cases = {
        {"2020-03-08T07:00:00.123Z", 1583650800.123},      {"2020-03-08T07:00:00.123+0000", 1583650800.123},
        {"2020-03-08T07:00:00.123+00:00", 1583650800.123}, {"2020-03-08T07:00:00.123-0500", 1583668800.123},
        {"2020-03-08T07:00:00.123+0530", 1583631000.123},
    };
    for (const char* zoneId : {"America/New_York", "Asia/Tokyo"}) {
        const DateFormatter f = formatter("yyyy-MM-dd'T'HH:mm:ss.SSSZ", zoneId, "en_US_POSIX");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text + " in " + zoneId);
            const auto parsed = f.dateFromString(c.text);
            ASSERT_TRUE(parsed.has_value());
            EXPECT_EQ(parsed->millisecondsSince1970(), Date(c.seconds).millisecondsSince1970());
        }
    }
}

TEST_F(DateFormatterTest, RejectsMalformedOrOutOfRangeText) {
    struct Case {
        std::string pattern;
        std::string text;
    };
    // Each text breaks the pattern by range (month 13, minute 60, hour 13 in a 12-hour field,
    // 24:00), by calendar (30 February, or 29 February in 2021, which is not a leap year), by
    // extra, missing or differently separated text, or by an unknown name. Each must parse to
    // nothing rather than to a rolled-over date.
    const std::vector<Case> cases = {
        {"MM/dd/yyyy", "13/45/2020"},
        {"MM/dd/yyyy", "02/30/2020"},
        {"MM/dd/yyyy", "02/29/2021"},
        {"MM/dd/yyyy", "00/10/2020"},
        {"MM/dd/yyyy", "02/29/2020x"},
        {"MM/dd/yyyy", "02-29-2020"},
        {"MM/dd/yyyy", ""},
        {"MMM dd, yyyy", "Jan 05 2020"},
        {"MMM dd, yyyy", "Foo 05, 2020"},
        {"hh:mma", "09:60PM"},
        {"hh:mma", "13:30PM"},
        {"hh:mma", "09:30"},
        {"EEEE", "Someday"},
        {"yyyy-MM-dd'T'HH:mm:ss", "2020-03-08T24:00:00"},
        {"yyyy-MM-dd'T'HH:mm:ss", "2020-03-08T07:00:00.5"},
        {"yyyy-MM-dd'T'HH:mm:ss", "2020-03-08"},
        {"yyyy-MM-dd'T'HH:mm:ss.SSSZ", "2020-03-08T07:00:00.123"},
        {"yyyy-MM-dd'T'HH:mm:ss.SSSZ", "2020-03-08T07:00:00Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern + " / " + c.text);
        EXPECT_FALSE(
            formatter(c.pattern, "America/New_York", "en_US_POSIX").dateFromString(c.text).has_value());
    }
}

TEST_F(DateFormatterTest, PosixLocaleParsesServerTimesOnTheFirstOfJanuary2000) {
    const DateFormatter utc = formatter("hh:mma", "UTC", "en_US_POSIX");
    EXPECT_EQ(utc.dateFromString("09:30PM"), Date(946762200.0)); // 2000-01-01 21:30 UTC
    // With no date in the pattern, the day is 2000-01-01 in the formatter's zone. 09:30AM UTC is
    // 946684800 + 34200 = 946719000, and 12:00AM is that midnight itself.
    EXPECT_EQ(utc.dateFromString("09:30AM"), Date(946719000.0));
    EXPECT_EQ(utc.dateFromString("12:00AM"), Date(946684800.0));
    // MMM d carries no year, so 2000 is used. 59 days after 1 January gives 946684800 + 59 × 86400
    // = 951782400.
    EXPECT_EQ(formatter("MMM d", "UTC").dateFromString("Feb 29"), Date(951782400.0)); // 2000 was a leap year
    const DateFormatter newYork = formatter("hh:mma", "America/New_York", "en_US_POSIX");
    EXPECT_EQ(newYork.dateFromString("09:30PM"), Date(946762200.0 + 5 * 3600)); // EST
    EXPECT_EQ(newYork.stringFromDate(Date(946762200.0 + 5 * 3600)), "09:30PM");
}

TEST_F(DateFormatterTest, TwoDigitYearsFallInTheHundredYearsFromTheStartDate) {
    struct Case {
        std::string text;
        int year;
    };
    DateFormatter f = formatter("MM/dd/yy", "UTC");
    // With the default window, 49 reads as 2049 and 50 as 1950, so the hundred years begin in
    // 1950. A four-digit year is taken as written even under yy.
    for (const auto& c : std::vector<Case>{{"01/02/49", 2049},
                                           {"01/02/50", 1950},
                                           {"12/31/99", 1999},
                                           {"01/02/00", 2000},
                                           {"01/02/2020", 2020}}) {
        SCOPED_TRACE(c.text);
        const auto parsed = f.dateFromString(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(Calendar::components(*parsed, TimeZone::utc()).year, c.year);
    }
    // Moving the window's start to 2000 places 99 in 2099 instead of 1999.
    f.setTwoDigitStartDate(Date(946684800.0)); // 2000-01-01
    EXPECT_EQ(Calendar::components(*f.dateFromString("01/02/99"), TimeZone::utc()).year, 2099);
}

TEST_F(DateFormatterTest, WallTimesAroundDaylightSavingChanges) {
    const DateFormatter f = formatter("yyyy-MM-dd'T'HH:mm:ss", "America/New_York", "en_US_POSIX");
    // 02:30 does not exist on the spring-forward day: it reads as 03:30 EDT.
    EXPECT_EQ(f.dateFromString("2020-03-08T02:30:00"), Date(1583652600.0));
    // 03:30 EDT is the same instant as the skipped 02:30: 07:30 UTC, which is 1583650800 + 1800.
    EXPECT_EQ(f.dateFromString("2020-03-08T03:30:00"), Date(1583652600.0));
    // 01:30 happens twice on the fall-back day: the first one (EDT) is meant.
    EXPECT_EQ(f.dateFromString("2020-11-01T01:30:00"), Date(1604208600.0));
    // A skipped time is still checked field by field.
    EXPECT_FALSE(f.dateFromString("2020-03-08T02:61:00").has_value());
}

TEST_F(DateFormatterTest, HonoursTheLocale) {
    struct Case {
        std::string locale;
        std::string expected;
    };
    // en_US and en_US_POSIX give the same English names. The parse-back check shows that day and
    // month names are also read in the formatter's locale.
    for (const auto& c : std::vector<Case>{{"en_US", "Friday 31 December"},
                                           {"en_US_POSIX", "Friday 31 December"},
                                           {"fr_FR", "vendredi 31 décembre"},
                                           {"de_DE", "Freitag 31 Dezember"}}) {
        SCOPED_TRACE(c.locale);
        const DateFormatter f = formatter("EEEE d MMMM", "America/New_York", c.locale);
        EXPECT_EQ(f.stringFromDate(kNewYearsEve), c.expected);
        EXPECT_TRUE(f.dateFromString(c.expected).has_value());
    }
}

// Zone and locale are captured when the formatter is made, and later changes to the current ones
// do not reach it. kNewYearsEve falls on Saturday at 08:30 in Tokyo, so the result is the French
// day name and that time.
TEST_F(DateFormatterTest, DefaultsComeFromTheCurrentZoneAndLocaleAtConstruction) {
    TimeZone::setCurrent(zone("Asia/Tokyo"));
    Locale::setCurrent(Locale("fr_FR"));
    DateFormatter f("EEEE HH:mm");
    TimeZone::setCurrent(zone("America/New_York"));
    Locale::setCurrent(Locale("en_US"));
    EXPECT_EQ(f.timeZone().identifier(), "Asia/Tokyo");
    EXPECT_EQ(f.locale().identifier(), "fr_FR");
    EXPECT_EQ(f.stringFromDate(kNewYearsEve), "samedi 08:30");
}

// Each setter shows up in the very next result of the same formatter, and a copy keeps the zone,
// pattern and locale it was copied with.
TEST_F(DateFormatterTest, SettersTakeEffectOnAFormatterAlreadyUsed) {
    DateFormatter f = formatter("HH:mm", "UTC");
    EXPECT_EQ(f.stringFromDate(kNewYearsEve), "23:30");
    f.setTimeZone(zone("Asia/Tokyo"));
    EXPECT_EQ(f.stringFromDate(kNewYearsEve), "08:30");
    f.setDateFormat("MMM d");
    EXPECT_EQ(f.stringFromDate(kNewYearsEve), "Jan 1");
    f.setLocale(Locale("fr_FR"));
    EXPECT_EQ(f.stringFromDate(kNewYearsEve), "janv. 1");
    const DateFormatter copy = f;
    EXPECT_EQ(copy.stringFromDate(kNewYearsEve), "janv. 1");
}

TEST_F(DateFormatterTest, EmptyPatternYieldsNothing) {
    // A default-made formatter has an empty pattern. Formatting yields an empty string, and no
    // text parses, not even an empty one.
    const DateFormatter f;
    EXPECT_EQ(f.stringFromDate(kNewYearsEve), "");
    EXPECT_FALSE(f.dateFromString("").has_value());
    EXPECT_FALSE(f.dateFromString("12/31/2021").has_value());
}

TEST_F(DateFormatterTest, SharedFormatterGivesRightAnswersFromSeveralThreads) {
    const DateFormatter f = formatter("yyyy-MM-dd'T'HH:mm:ss.SSSZ", "Asia/Tokyo", "en_US_POSIX");
    std::vector<std::thread> threads;
    // Each thread counts failures in its own slot, so no counter is written by two threads.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                // Stepping by 3607.125 seconds moves the hour on each step and cycles the
                // milliseconds through 0, 125, 250 and so on. Each date is formatted and parsed
                // back through the one shared const formatter.
                const Date date(1600000000.0 + t * 100000.0 + i * 3607.125);
                const auto back = f.dateFromString(f.stringFromDate(date));
                if (!back || back->millisecondsSince1970() != date.millisecondsSince1970())
                    ++failures[t];
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

} // namespace

namespace {

TEST(DateFormatterStrictness, ALiteralOfThePatternMustAppearWhole) {
    // The quoted 'Z' is literal text, not an offset: the date is read in UTC, and text without the
    // trailing Z fails.
    platform::DateFormatter formatter("yyyy-MM-dd'T'HH:mm:ss'Z'");
    formatter.setTimeZone(platform::TimeZone::utc());
    formatter.setLocale(platform::Locale::posix());
    EXPECT_TRUE(formatter.dateFromString("2026-01-20T05:00:00Z"));
    EXPECT_FALSE(formatter.dateFromString("2026-01-20T05:00:00"));
}

} // namespace
