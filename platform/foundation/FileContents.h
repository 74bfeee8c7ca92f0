#pragma once
// Whole files. Reading checks a size limit before anything is read: a huge file, a device or a pipe
// named by mistake (or on purpose) is refused with a reason instead of filling memory or blocking;
// the file is read with one allocation of its size. Writing replaces a file atomically with one
// that only its owner can read, as everything in the data folder.
#include "platform/foundation/Data.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::files {

// The bytes of a regular file of at most `maxBytes`; nullopt otherwise, with `reason` (when given)
// saying why: "no such file", "not a regular file", "larger than 64 MB", or the system's error.
std::optional<Data> readData(const std::filesystem::path& file, std::size_t maxBytes,
                             std::string* reason = nullptr);
std::optional<std::string> readText(const std::filesystem::path& file, std::size_t maxBytes,
                                    std::string* reason = nullptr);

// Writes `contents` to "<file>.partial" (created owner-only, 0600), syncs it and renames it over
// `file`: a reader sees the old file or the new one, never a part. False with `reason` on failure,
// leaving no partial file behind.
bool writeOwnerOnly(const std::filesystem::path& file, std::string_view contents,
                    std::string* reason = nullptr);

// "64 MB", "512 KB", "100 bytes": a limit as a person reads it.
std::string sizeText(std::size_t bytes);

} // namespace platform::files
