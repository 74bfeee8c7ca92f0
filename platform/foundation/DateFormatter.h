#pragma once
// Formats and parses dates with ICU date patterns ("MM/dd/yyyy", "hh:mma", "yyyy-MM-dd'T'HH:mm:ss.SSSZ").
// The calendar is always Gregorian. A new formatter takes the current time zone and locale; its
// pattern starts empty (empty text, and nothing parses).
//
// Parsing is strict: every field must be in range ("13/45/2020" fails for "MM/dd/yyyy"), literal
// text must match (letter case aside), and the whole text must be read (ICU still lets white space
// at the start and between fields stretch). Fields the pattern lacks come from 1 January 2000,
// 00:00 in the formatter's zone, as on the phone: "09:30PM" with "hh:mma" is 21:30 that day, and a
// weekday alone ("EEEE") is that weekday in 1-7 January 2000. A wall time skipped by a
// daylight-saving change (02:30 on the spring-forward day) reads as the same wall time on the old
// offset, i.e. just after the change, rather than failing;
// a wall time that happens twice (01:30 on the fall-back day) reads as its first occurrence.
//
// Threads: use one formatter from one thread at a time, as on the phone. ICU formatters keep working
// state even in their const calls, so the const methods here take an internal lock; a formatter
// shared read-only between threads is therefore safe, the threads just take turns.
#include "platform/foundation/Date.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DateFormatter {
public:
    DateFormatter();
    explicit DateFormatter(std::string pattern);
    DateFormatter(const DateFormatter& other);
    DateFormatter& operator=(const DateFormatter& other);
    ~DateFormatter();

    void setDateFormat(std::string pattern);
    std::string dateFormat() const;
    void setTimeZone(TimeZone zone);
    TimeZone timeZone() const;
    void setLocale(Locale locale);
    Locale locale() const;
    // Two-digit years ("yy") are read into the hundred years that start here; by default
    // 1 January 1950 UTC, fixed so that parsing does not depend on today's date.
    void setTwoDigitStartDate(Date date);
    Date twoDigitStartDate() const;

    std::string stringFromDate(Date date) const;
    std::optional<Date> dateFromString(std::string_view text) const;

private:
    struct Engine;
    Engine* engineLocked() const;

    mutable std::mutex m_mutex;
    std::string m_pattern;
    TimeZone m_zone;
    Locale m_locale;
    Date m_twoDigitStart;
    // Built on first use from the settings above; a setter drops it.
    mutable std::unique_ptr<Engine> m_engine;
};

} // namespace platform
