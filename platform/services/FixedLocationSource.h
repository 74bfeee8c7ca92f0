#pragma once
// The desktop's location: a fixed coordinate, given by the setting DesktopLocation (or its
// command-line override) as "latitude,longitude" or "latitude,longitude,accuracy". Each start
// reports one fix stamped now; with no coordinate set, locating fails with the network error.
#include "platform/services/LocationSource.h"

#include <optional>
#include <string_view>

namespace platform {

class FixedLocationSource : public LocationSource {
public:
    // Reads the setting at every start.
    FixedLocationSource() = default;
    // Always this coordinate, whatever the setting says.
    explicit FixedLocationSource(Location location) : m_location(location) {}

    void start(double desiredAccuracy, Sink sink) override;
    void stop() override {}

    // nullopt unless the text is two or three numbers separated by commas, the coordinate is
    // valid and the accuracy (100 m when absent) is not negative.
    static std::optional<Location> parse(std::string_view text);

private:
    std::optional<Location> m_location;
};

} // namespace platform
