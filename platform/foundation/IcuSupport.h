#pragma once
// Bridges between our value types and ICU, for the ICU-backed sources of this folder only:
// no public header includes this file, so ICU stays out of the rest of the program.
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>
#include <string_view>

namespace platform::detail {

struct TimeZoneData {
    std::string identifier;
    std::unique_ptr<const icu::TimeZone> zone;
};

struct IcuAccess {
    static const icu::TimeZone& zone(const TimeZone& zone) { return *zone.m_data->zone; }
    static TimeZone make(std::unique_ptr<icu::TimeZone> zone);
};

icu::UnicodeString toUnicode(std::string_view utf8);
std::string toUtf8(const icu::UnicodeString& text);

// The locale with the Gregorian calendar forced: the patterns the application uses are Gregorian
// whatever calendar the person's locale prefers.
icu::Locale gregorianLocale(const Locale& locale);
icu::Locale toIcu(const Locale& locale);

// ICU counts milliseconds; our dates count seconds.
inline double toUDate(Date date) {
    return date.timeIntervalSince1970() * 1000.0;
}
inline Date fromUDate(double udate) {
    return Date(udate / 1000.0);
}

} // namespace platform::detail
