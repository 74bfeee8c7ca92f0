#pragma once
// The program's data in a folder of the test's own for the object's lifetime: the data folder and
// the user defaults in a fresh temporary folder, secrets in memory. What was set before comes back
// when the object goes.
#include "support/TestEnvironment.h"

#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

class IsolatedDataFolder {
public:
    explicit IsolatedDataFolder(const std::string& prefix);
    ~IsolatedDataFolder();
    IsolatedDataFolder(const IsolatedDataFolder&) = delete;
    IsolatedDataFolder& operator=(const IsolatedDataFolder&) = delete;
    const std::filesystem::path& path() const { return m_folder.path(); }

private:
    TempDir m_folder;
    std::optional<std::filesystem::path> m_previousFolder;
};

} // namespace testsupport
