/*
 * Supplies a single fixed location: the one given to the constructor, or else one parsed from the
 * location setting at each start. parse splits the text on commas and reads each piece with
 * from_chars, which must consume the whole trimmed piece. start stamps the result with the current
 * time and passes it to the sink's fix callback. When nothing usable is found, it reports the
 * network error instead.
 */
#include "platform/services/FixedLocationSource.h"

#include "platform/foundation/Text.h"
#include "platform/services/ServiceSettings.h"

#include <charconv>
#include <cmath>

namespace platform {
namespace {
constexpr double kDefaultAccuracy = 100.0;

std::optional<double> number(std::string_view text) {
    const std::string trimmed = text::trim(text);
    double value = 0;
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    auto [stop, error] = std::from_chars(begin, end, value);
    // The whole trimmed piece must be consumed: " 12.5 " passes, "12.5x" fails. isFinite rejects
    // "inf" and "nan", which from_chars accepts.
    if (trimmed.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}
} // namespace

std::optional<Location> FixedLocationSource::parse(std::string_view text) {
    const auto pieces = text::split(text, ",");
    if (pieces.size() != 2 && pieces.size() != 3)
        return std::nullopt;
    const auto latitude = number(pieces[0]);
    const auto longitude = number(pieces[1]);
    // "10,20" gets accuracy 100; "10,20,5" gets 5.
    const auto accuracy = pieces.size() == 3 ? number(pieces[2]) : std::optional(kDefaultAccuracy);
    if (!latitude || !longitude || !accuracy || *accuracy < 0)
        return std::nullopt;
    Location location;
    location.coordinate = {*latitude, *longitude};
    location.horizontalAccuracy = *accuracy;
    if (!location.coordinate.isValid())
        return std::nullopt;
    return location;
}

void FixedLocationSource::start(double, Sink sink) {
    // A location given to the constructor wins over the setting.
    std::optional<Location> location = m_location;
    if (!location)
        if (auto setting = ServiceSettings::value(ServiceSettings::kLocationKey))
            location = parse(*setting);
    if (!location) {
        if (sink.failure)
            sink.failure(LocationError::network());
        return;
    }
    // Stamped on each start, so repeated starts give increasing timestamps.
    location->timestamp = Date::now();
    if (sink.fix)
        sink.fix(*location);
}

} // namespace platform
