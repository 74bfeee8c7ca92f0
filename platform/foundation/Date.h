#pragma once
// A point in time: seconds since 1 January 1970 UTC, as a double (the platform's date object).
// Date::now() reads the wall time of the shared clock, so tests that pin the clock pin "now" too.
#include <compare>
#include <cstdint>

namespace platform {

class Date {
public:
    constexpr Date() = default;
    constexpr explicit Date(double secondsSince1970) : m_seconds(secondsSince1970) {}

    static Date now();
    static constexpr Date fromMilliseconds(std::int64_t ms) { return Date(static_cast<double>(ms) / 1000.0); }

    constexpr double timeIntervalSince1970() const { return m_seconds; }
    constexpr std::int64_t millisecondsSince1970() const {
        return static_cast<std::int64_t>(m_seconds * 1000.0 + (m_seconds >= 0 ? 0.5 : -0.5));
    }
    constexpr double timeIntervalSinceDate(Date other) const { return m_seconds - other.m_seconds; }
    double timeIntervalSinceNow() const { return m_seconds - now().m_seconds; }
    constexpr Date dateByAddingTimeInterval(double seconds) const { return Date(m_seconds + seconds); }

    constexpr auto operator<=>(const Date&) const = default;

private:
    double m_seconds = 0;
};

} // namespace platform
