/*
 * Builds a text snapshot of a folder for before-and-after comparison. Each entry, and the folder
 * itself under ".", becomes one line built from lstat. The lines go into a sorted set, so the
 * order in which the directory is listed never changes the result.
 */
#include "support/FolderState.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>

namespace testsupport {
namespace {

// lstat describes a symbolic link itself, not its target. An entry that vanished between listing
// and reading becomes "name: gone" instead of an error.
std::string entryState(const std::filesystem::path& path, const std::string& name) {
    struct stat info {};
    std::ostringstream line;
    line << name << ":";
    if (::lstat(path.c_str(), &info) != 0)
        return line.str() + " gone";
    line << " mode " << std::oct << info.st_mode << std::dec << " size " << info.st_size << " modified "
         << info.st_mtim.tv_sec << "." << info.st_mtim.tv_nsec << " changed " << info.st_ctim.tv_sec << "."
         << info.st_ctim.tv_nsec;
    // Only regular files are read and hashed, so a write that keeps size and times still shows up
    // as different bytes.
    if (S_ISREG(info.st_mode)) {
        std::ifstream file(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        line << " bytes " << std::hash<std::string>{}(bytes);
    }
    return line.str();
}

} // namespace

std::string folderState(const std::filesystem::path& folder) {
    std::set<std::string> lines{entryState(folder, ".")};
    std::error_code error;
    // Iteration stops at the first error, which is then recorded as a line rather than thrown.
    // Names are relative to the folder, such as "sub/a.txt".
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
        lines.insert(entryState(it->path(), it->path().lexically_relative(folder).string()));
    if (error)
        lines.insert("(cannot list the folder: " + error.message() + ")");
    std::string state;
    for (const auto& line : lines)
        state += line + "\n";
    return state;
}

} // namespace testsupport
