#pragma once
// The made-up data the sample services answer with: JSON files in the fixtures folder, read on each
// use (so they can be edited while the server runs). "${origin}" in any text becomes the server's
// origin, so links and image addresses point back at it.
#include "platform/foundation/Json.h"

#include <filesystem>
#include <optional>
#include <string>

namespace samples {

class FixtureStore {
public:
    FixtureStore(std::filesystem::path folder, std::string origin);

    // "<folder>/<name>.json"; nullopt when missing or not valid JSON.
    std::optional<platform::Json> load(const std::string& name) const;
    const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
    std::string m_origin;
};

} // namespace samples
