#pragma once
// The word lists the made-up sample world is generated from (same input, same data), and small
// helpers for writing its records. Every name here is invented.
#include "platform/foundation/Json.h"

#include <array>
#include <string>

namespace samples {

inline constexpr long long kDay = 86400000LL;

inline constexpr std::array kFirstWords = {"Starfall", "Ember", "Quiet", "Hollow", "Iron",  "Velvet",
                                           "Crimson",  "Lunar", "Drift", "Echo",   "Paper", "Neon"};
inline constexpr std::array kSecondWords = {"Drift", "Circuit", "Harbor", "Kingdom",
                                            "Rally", "Garden",  "Signal", "Frontier"};
inline constexpr std::array kPlatforms = {"Nova 5", "Nova 4", "Pulse X", "Pulse One", "Switchback", "PC"};
inline constexpr std::array kPlatformIds = {"nova5", "nova4", "pulsex", "pulseone", "switchback", "pc"};
inline constexpr std::array kGenres = {"Action", "Racing", "Puzzle", "Role-Playing", "Sports", "Strategy"};
inline constexpr std::array kConditions = {"New", "Used", "Digital", "Refurbished"};
inline constexpr std::array kAvailabilities = {"A", "A", "PR", "BO"};
inline constexpr std::array kRatings = {"E", "E10", "T", "M"};
inline constexpr std::array kDescriptors = {"Mild Fantasy Violence", "Comic Mischief", "Mild Language",
                                            "Cartoon Violence", "Blood"};
inline constexpr std::array kCities = {"Brightwater", "Cedar Hollow", "Marrow Bay",     "Fennick",
                                       "Oakhaven",    "Pelling",      "Quillford",      "Rosemoor",
                                       "Saltmarsh",   "Tamberly",     "Umbridge Falls", "Westerly"};
inline constexpr std::array kStates = {"OR", "WA", "ID", "NV", "CA", "UT"};
inline constexpr std::array kStreets = {"Lantern Way", "Copperfield Rd", "Mossgate Ave",
                                        "Juniper Ln",  "Harrow St",      "Kestrel Blvd"};

std::string money(double value);
double round2(double value);
// {"LargeUrl", "SmallUrl"} of a picture the sample services serve under /images/.
platform::Json image(const std::string& origin, const std::string& path);
// "yyyy-MM-ddTHH:mm:ssZ" in UTC.
std::string isoDate(long long milliseconds);
// "MM/dd/yyyy", as the pre-order service writes dates.
std::string dayText(long long milliseconds);

} // namespace samples
