/*
 * Does Gregorian date arithmetic through ICU: each call clones a lenient en_US_POSIX prototype
 * calendar, sets the given zone, loads the date as whole milliseconds and reads or sets calendar
 * fields. Sub-millisecond parts are split off before ICU sees the date and added back only where a
 * moved date is returned.
 */
#include "platform/foundation/Calendar.h"

#include "platform/foundation/IcuSupport.h"

#include <unicode/gregocal.h>

#include <cmath>

namespace platform {
namespace {

// Building a calendar reads locale data; cloning a prototype does not.
std::unique_ptr<icu::Calendar> calendarIn(const TimeZone& zone) {
    // Built once; lenient so out-of-range fields roll over rather than fail, and a repeated wall
    // time resolves to its first occurrence.
    static const std::unique_ptr<const icu::GregorianCalendar> prototype = [] {
        UErrorCode status = U_ZERO_ERROR;
        auto calendar = std::make_unique<icu::GregorianCalendar>(icu::Locale("en_US_POSIX"), status);
        calendar->setLenient(true);
        calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
        return calendar;
    }();
    // The clone keeps both options; only the zone is set per call.
    std::unique_ptr<icu::Calendar> calendar(prototype->clone());
    calendar->setTimeZone(detail::IcuAccess::zone(zone));
    return calendar;
}

int field(const icu::Calendar& calendar, UCalendarDateFields which) {
    UErrorCode status = U_ZERO_ERROR;
    return calendar.get(which, status);
}

// ICU works in whole milliseconds; keep any finer part of the date as it is.
struct Split {
    double milliseconds;
    double remainder;
};

// Floor, not truncation: -1.5 ms splits into -2 ms and 0.5 ms, so the remainder lies in [0, 1).
Split split(Date date) {
    const double ms = detail::toUDate(date);
    const double whole = std::floor(ms);
    return {whole, ms - whole};
}

Date joined(double milliseconds, double remainder) {
    return detail::fromUDate(milliseconds + remainder);
}

// Julian day numbers run on without break across month and year ends, so wholeDaysBetween needs
// only one subtraction.
int32_t julianDay(Date date, const TimeZone& zone) {
    auto calendar = calendarIn(zone);
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(split(date).milliseconds, status);
    return field(*calendar, UCAL_JULIAN_DAY);
}

} // namespace

int Calendar::wholeDaysBetween(Date from, Date to, const TimeZone& zone) {
    return julianDay(to, zone) - julianDay(from, zone);
}

Date Calendar::startOfDay(Date date, const TimeZone& zone) {
    auto calendar = calendarIn(zone);
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(split(date).milliseconds, status);
    const int year = field(*calendar, UCAL_EXTENDED_YEAR);
    const int month = field(*calendar, UCAL_MONTH);
    const int day = field(*calendar, UCAL_DATE);
    // clear() drops the time fields, so getTime resolves the three date fields at 00:00 local
    // time.
    calendar->clear();
    calendar->set(UCAL_EXTENDED_YEAR, year);
    calendar->set(UCAL_MONTH, month);
    calendar->set(UCAL_DATE, day);
    // A midnight skipped by a change becomes the first moment after the gap.
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    return detail::fromUDate(calendar->getTime(status));
}

DateComponents Calendar::components(Date date, const TimeZone& zone) {
    auto calendar = calendarIn(zone);
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(split(date).milliseconds, status);
    DateComponents result;
    result.year = field(*calendar, UCAL_EXTENDED_YEAR);
    // ICU months start at 0, hence the +1; DAY_OF_WEEK already follows the 1 = Sunday numbering.
    result.month = field(*calendar, UCAL_MONTH) + 1;
    result.day = field(*calendar, UCAL_DATE);
    result.hour = field(*calendar, UCAL_HOUR_OF_DAY);
    result.minute = field(*calendar, UCAL_MINUTE);
    result.second = field(*calendar, UCAL_SECOND);
    result.weekday = field(*calendar, UCAL_DAY_OF_WEEK);
    return result;
}

std::optional<Date> Calendar::dateFromComponents(const DateComponents& c, const TimeZone& zone) {
    // Ranges are checked first because the lenient calendar would otherwise accept hour 24 or
    // minute 60 by rolling over.
    if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > 31 || c.hour < 0 || c.hour > 23 || c.minute < 0 ||
        c.minute > 59 || c.second < 0 || c.second > 59)
        return std::nullopt;
    auto calendar = calendarIn(zone);
    calendar->clear();
    calendar->set(UCAL_EXTENDED_YEAR, c.year);
    calendar->set(UCAL_MONTH, c.month - 1);
    calendar->set(UCAL_DATE, c.day);
    calendar->set(UCAL_HOUR_OF_DAY, c.hour);
    calendar->set(UCAL_MINUTE, c.minute);
    calendar->set(UCAL_SECOND, c.second);
    UErrorCode status = U_ZERO_ERROR;
    const double udate = calendar->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    // The lenient calendar rolls 31 April over to 1 May; such a date does not exist.
    if (field(*calendar, UCAL_EXTENDED_YEAR) != c.year || field(*calendar, UCAL_MONTH) != c.month - 1 ||
        field(*calendar, UCAL_DATE) != c.day)
        return std::nullopt;
    return detail::fromUDate(udate);
}

Date Calendar::addingDays(Date date, int days, const TimeZone& zone) {
    auto calendar = calendarIn(zone);
    const Split parts = split(date);
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(parts.milliseconds, status);
    // On failure the input date comes back unchanged; on success the split-off sub-millisecond
    // remainder is added back to the moved time.
    calendar->add(UCAL_DATE, days, status);
    if (U_FAILURE(status))
        return date;
    return joined(calendar->getTime(status), parts.remainder);
}

} // namespace platform
