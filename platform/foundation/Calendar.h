#pragma once
// Gregorian calendar arithmetic in a given time zone.
#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"

#include <optional>

namespace platform {

struct DateComponents {
    int year = 0;
    int month = 0; // 1 = January
    int day = 0;   // of the month, from 1
    int hour = 0;  // 0-23
    int minute = 0;
    int second = 0;
    int weekday = 0; // 1 = Sunday ... 7 = Saturday; ignored by Calendar::dateFromComponents

    bool operator==(const DateComponents&) const = default;
};

class Calendar {
public:
    // The difference between the local calendar dates of `to` and `from` in the zone, in days:
    // the time of day is ignored, so 23:59 to 00:01 the next day is 1 and 00:01 to 23:59 the
    // same day is 0. Negative when `to` falls on an earlier date. Days shortened or lengthened by
    // daylight saving still count as one.
    static int wholeDaysBetween(Date from, Date to, const TimeZone& zone);

    // The first moment of the date's local day: midnight, or the end of the gap when a
    // daylight-saving change skips midnight.
    static Date startOfDay(Date date, const TimeZone& zone);

    static DateComponents components(Date date, const TimeZone& zone);

    // Nothing when a field is out of range (month 13, 31 April, hour 24, minute 60...).
    // A wall time skipped by a daylight-saving change is read on the offset before the change
    // (02:30 on the spring-forward day in New York is 03:30 daylight time); a repeated wall time
    // is its first occurrence.
    static std::optional<Date> dateFromComponents(const DateComponents& components, const TimeZone& zone);

    // Moves by calendar days, keeping the wall-clock time across daylight-saving changes
    // (so a day can be 23 or 25 hours long).
    static Date addingDays(Date date, int days, const TimeZone& zone);
};

} // namespace platform
