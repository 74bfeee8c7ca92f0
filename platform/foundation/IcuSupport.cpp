/*
 * Converts between UTF-8 strings, the program's Locale and TimeZone values, and their ICU
 * counterparts; gregorianLocale adds a calendar keyword to the converted locale.
 */
#include "platform/foundation/IcuSupport.h"

namespace platform::detail {

icu::UnicodeString toUnicode(std::string_view utf8) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

icu::Locale toIcu(const Locale& locale) {
    return icu::Locale(locale.identifier().c_str());
}

icu::Locale gregorianLocale(const Locale& locale) {
    icu::Locale result = toIcu(locale);
    UErrorCode status = U_ZERO_ERROR;
    result.setKeywordValue("calendar", "gregorian", status);
    return result;
}

// Takes ownership of the ICU zone and stores its identifier as UTF-8 in the shared data that the
// returned TimeZone holds.
TimeZone IcuAccess::make(std::unique_ptr<icu::TimeZone> zone) {
    auto data = std::make_shared<TimeZoneData>();
    icu::UnicodeString id;
    zone->getID(id);
    data->identifier = toUtf8(id);
    data->zone = std::move(zone);
    return TimeZone(std::move(data));
}

} // namespace platform::detail
