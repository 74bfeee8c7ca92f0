#pragma once
// What a folder holds, down to the last change: one line per entry (the folder itself included) with
// its kind, mode, size, modification and status-change times, and for files a hash of their bytes.
// Two states compare equal only when nothing in the folder was created, removed, written, or had its
// mode changed in between; the text shows what differs when they do not.
#include <filesystem>
#include <string>

namespace testsupport {

std::string folderState(const std::filesystem::path& folder);

} // namespace testsupport
