#pragma once
// Where fixes come from: a fixed coordinate on the desktop, a script in tests. A source may report
// on any thread; the LocationManager moves every report to the main thread.
#include "platform/services/Location.h"

#include <functional>

namespace platform {

class LocationSource {
public:
    struct Sink {
        std::function<void(const Location&)> fix;
        std::function<void(const LocationError&)> failure;
    };
    virtual ~LocationSource() = default;

    // Begins locating; reports go to `sink` until stop(). `desiredAccuracy` is in metres (negative:
    // the best available).
    virtual void start(double desiredAccuracy, Sink sink) = 0;
    virtual void stop() = 0;
};

} // namespace platform
