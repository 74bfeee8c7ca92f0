/*
 * Builds TimeZone values from ICU zones and keeps the program-wide current zone. named() and
 * current() both reject ICU's unknown-zone result, so the values they build wrap a zone ICU
 * recognised. current() detects the host zone once under g_mutex and caches it until setCurrent()
 * replaces it. The offset queries ask ICU for the raw and daylight parts at the given moment.
 */
#include "platform/foundation/TimeZone.h"

#include "platform/foundation/IcuSupport.h"

#include <mutex>

namespace platform {
namespace {

std::mutex g_mutex;
std::optional<TimeZone> g_current;

// ICU's createTimeZone hands back its unknown zone instead of null for an identifier it does not
// know, so comparing IDs is how a failed lookup shows.
bool isUnknown(const icu::TimeZone& zone) {
    icu::UnicodeString id;
    zone.getID(id);
    return id == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID, -1, US_INV);
}

} // namespace

std::optional<TimeZone> TimeZone::named(const std::string& identifier) {
    if (identifier.empty())
        return std::nullopt;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(detail::toUnicode(identifier)));
    if (!zone || isUnknown(*zone))
        return std::nullopt;
    return detail::IcuAccess::make(std::move(zone));
}

TimeZone TimeZone::utc() {
    // Built once on first use; the dereference relies on named("UTC") succeeding.
    static const TimeZone zone = *named("UTC");
    return zone;
}

TimeZone TimeZone::current() {
    std::lock_guard lock(g_mutex);
    // Host detection runs only on the first call; after that, g_current answers, whether it was
    // detected here or set by setCurrent().
    if (!g_current) {
        std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
        if (host && !isUnknown(*host))
            g_current = detail::IcuAccess::make(std::move(host));
        else
            g_current = utc();
    }
    return *g_current;
}

void TimeZone::setCurrent(TimeZone zone) {
    std::lock_guard lock(g_mutex);
    g_current = std::move(zone);
}

const std::string& TimeZone::identifier() const {
    return m_data->identifier;
}

int TimeZone::secondsFromGMT(Date date) const {
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // false means the date is read as UTC, not local wall time. Both parts come back in
    // milliseconds: New York in summer gives raw -18000000 and dst 3600000, so -14400 seconds.
    m_data->zone->getOffset(detail::toUDate(date), false, raw, dst, status);
    // A failed lookup reports a zero offset, the same as UTC.
    if (U_FAILURE(status))
        return 0;
    return (raw + dst) / 1000;
}

bool TimeZone::isDaylightSavingTime(Date date) const {
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    m_data->zone->getOffset(detail::toUDate(date), false, raw, dst, status);
    return U_SUCCESS(status) && dst != 0;
}

} // namespace platform
