#pragma once
// Where the program keeps its data: `--data-dir`, else $VANTORRA_DATA_DIR, else
// $XDG_DATA_HOME/vantorra, else ~/.local/share/vantorra.
#include <filesystem>
#include <optional>

namespace platform {

class AppPaths {
public:
    static std::filesystem::path dataFolder();
    // Set from the command line (or by tests); takes precedence over the environment.
    static void setDataFolder(std::optional<std::filesystem::path> folder);
    // Creates the folder (mode 0700) when missing; returns false when it cannot.
    static bool ensureDataFolder();
};

} // namespace platform
