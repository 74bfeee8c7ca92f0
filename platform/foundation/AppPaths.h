#pragma once
// Where this process keeps its data. Only the program itself uses the customer's folder, and it sets
// it at start-up; tests, benchmarks and tools set a folder of their own or keep nothing on disk.
#include <filesystem>
#include <optional>

namespace platform {

class AppPaths {
public:
    // The folder set for this process; nullopt until one is set, and then nothing is kept on disk
    // (the user defaults stay in memory, crash reports and calendar files are not written).
    static std::optional<std::filesystem::path> dataFolder();
    // Set by the program at start-up (or by tests); nullopt unsets it.
    static void setDataFolder(std::optional<std::filesystem::path> folder);
    // The customer's folder: $VANTORRA_DATA_DIR, else the default folder. Nothing is set by asking.
    static std::filesystem::path customerDataFolder();
    // The folder the program uses when nothing names one: $XDG_DATA_HOME/vantorra, else
    // ~/.local/share/vantorra.
    static std::filesystem::path defaultDataFolder();
    // Creates the folder set (mode 0700) when missing; false when none is set or it cannot be made.
    static bool ensureDataFolder();
};

} // namespace platform
