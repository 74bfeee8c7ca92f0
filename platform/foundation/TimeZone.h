#pragma once
// A geopolitical time zone ("America/New_York", "Asia/Tokyo", "UTC") backed by ICU's zone data.
// Copies share one immutable ICU zone, so a TimeZone is cheap to copy and safe to read from any thread.
#include "platform/foundation/Date.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

namespace detail {
struct TimeZoneData;
struct IcuAccess;
} // namespace detail

class TimeZone {
public:
    // Nothing for an identifier ICU does not know. Fixed offsets such as "GMT+05:30" are accepted.
    static std::optional<TimeZone> named(const std::string& identifier);
    static TimeZone utc();

    // The program's zone. It starts from the system (TZ, else /etc/localtime), falling back to UTC;
    // tests pin it. Both are safe to call from any thread.
    static TimeZone current();
    static void setCurrent(TimeZone zone);

    const std::string& identifier() const;
    // The zone's offset from UTC at that moment, daylight saving included.
    int secondsFromGMT(Date date) const;
    bool isDaylightSavingTime(Date date) const;

    bool operator==(const TimeZone& other) const { return identifier() == other.identifier(); }

private:
    friend struct detail::IcuAccess;
    explicit TimeZone(std::shared_ptr<const detail::TimeZoneData> data) : m_data(std::move(data)) {}
    std::shared_ptr<const detail::TimeZoneData> m_data;
};

} // namespace platform
