/*
 * Formats values for the generated sample records: prices as two-decimal text, amounts rounded to
 * cents, pairs of picture URLs under an origin's /images/ folder, and UTC dates from millisecond
 * timestamps in two text layouts.
 */
#include "tools/sample-services/SampleWords.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <ctime>

using platform::Json;

namespace samples {

std::string money(double value) {
    char buffer[32];
    // "%.2f" always writes two decimals, so 5 becomes "5.00"; snprintf cuts off rather than
    // overruns for huge values.
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

double round2(double value) {
    // Scales to cents, rounds and scales back: 3.14159 → 314.159 → 314 → 3.14.
    return std::round(value * 100.0) / 100.0;
}

Json image(const std::string& origin, const std::string& path) {
    return Json{{"LargeUrl", origin + "/images/" + path + ".png"},
                {"SmallUrl", origin + "/images/" + path + "-small.png"}};
}

std::string isoDate(long long milliseconds) {
    // Integer division drops the milliseconds; gmtime_r reads the time as UTC, so the text does
    // not depend on the machine's time zone.
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return buffer;
}

std::string dayText(long long milliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%m/%d/%Y", &parts);
    return buffer;
}

} // namespace samples
