#pragma once
// The made-up data the sample services answer with: JSON files in the fixtures folder, read on each
// use (so they can be edited while the server runs). "${origin}" in any text becomes the server's
// origin, so links and image addresses point back at it. A text that is a date relative to the
// start of the services, "${now}", "${now+15d}" or "${now-20d}", becomes that moment as a number of
// milliseconds since 1970, so that fixture dates stay as near or as far as they were written.
#include "platform/foundation/Json.h"

#include <filesystem>
#include <optional>
#include <string>

namespace samples {

class FixtureStore {
public:
    // `nowMilliseconds` 0: the moment the store is made.
    FixtureStore(std::filesystem::path folder, std::string origin, long long nowMilliseconds = 0);

    // The milliseconds a relative date text stands for; nullopt when the text is not one.
    static std::optional<long long> relativeDate(const std::string& text, long long nowMilliseconds);
    long long now() const { return m_now; }

    // "<folder>/<name>.json"; nullopt when missing or not valid JSON.
    std::optional<platform::Json> load(const std::string& name) const;
    const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
    std::string m_origin;
    long long m_now;
};

} // namespace samples
