/*
 * Keeps the process's data folder in a global guarded by a mutex, unset until setDataFolder is
 * called. customerDataFolder works a folder out from environment variables without setting it.
 * ensureDataFolder creates the folder that is set and limits it to its owner.
 */
#include "platform/foundation/AppPaths.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace platform {
namespace {
std::mutex g_mutex;
std::optional<std::filesystem::path> g_folder;

std::optional<std::filesystem::path> fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // Unset and empty variables both count as absent.
    if (!value || !*value)
        return std::nullopt;
    return std::filesystem::path(value);
}
} // namespace

std::optional<std::filesystem::path> AppPaths::dataFolder() {
    std::lock_guard lock(g_mutex);
    return g_folder;
}

void AppPaths::setDataFolder(std::optional<std::filesystem::path> folder) {
    std::lock_guard lock(g_mutex);
    g_folder = std::move(folder);
}

std::filesystem::path AppPaths::customerDataFolder() {
    if (auto dir = fromEnvironment("VANTORRA_DATA_DIR"))
        return *dir;
    return defaultDataFolder();
}

std::filesystem::path AppPaths::defaultDataFolder() {
    // A relative XDG_DATA_HOME is ignored, and HOME is tried next.
    if (auto xdg = fromEnvironment("XDG_DATA_HOME"); xdg && xdg->is_absolute())
        return *xdg / "vantorra";
    if (auto home = fromEnvironment("HOME"))
        return *home / ".local" / "share" / "vantorra";
    // With neither variable usable, a folder under the system's temporary directory is used;
    // temp_directory_path throws when it cannot find one.
    return std::filesystem::temp_directory_path() / "vantorra";
}

bool AppPaths::ensureDataFolder() {
    // Copied under the lock, so the steps below work on one value even if another thread sets a
    // new folder meanwhile.
    const auto folder = dataFolder();
    if (!folder)
        return false;
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    if (error)
        return false;
    // Permissions are replaced by owner read, write and execute (0700); the result then rests only
    // on the path being a directory.
    std::filesystem::permissions(*folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    return std::filesystem::is_directory(*folder);
}

} // namespace platform
