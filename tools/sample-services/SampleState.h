#pragma once
// What the sample services know and remember: the generated world (SampleData.h) and the counters
// of what was asked of them. State changes last for the life of the process. Guarded by the
// SampleWorld that owns it; every area's answer runs under that lock.
#include "platform/foundation/Json.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace samples {

struct SampleState {
    platform::Json data; // generateSampleData()
    std::string origin;  // the services' own address, for pictures and links
    long long now = 0;   // milliseconds since 1970 when the services started
    std::size_t holds = 0;
    platform::Json lastHold; // the body of the last accepted hold (null before)
    long long nextOrderNumber = 990000;
    long long nextQuoteNumber = 5000;
};

} // namespace samples
