// Whole-file reads held to a limit before reading, and owner-only atomic writes.
#include "platform/foundation/FileContents.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace files = platform::files;

namespace {

// Permission bits of a path, or 0 when stat fails.
unsigned modeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST(FileContents, ReadsRegularFilesUpToTheLimitAndSaysWhyNot) {
    testsupport::TempDir folder("hvfiles");
    std::ofstream(folder.path() / "small") << std::string("a\0b", 3);
    std::ofstream(folder.path() / "exact") << std::string(1024, 'x');
    // With a limit of 1024, the 1024-byte file is read and the 1025-byte one refused, so the limit
    // is inclusive. The small file holds a zero byte to show that reads are not cut short at it.
    std::ofstream(folder.path() / "over") << std::string(1025, 'x');
    std::ofstream(folder.path() / "empty");
    std::filesystem::create_directory(folder.path() / "folder");
    ASSERT_EQ(::mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
    // The link points to small and is followed, so reading it gives small's contents.
    std::filesystem::create_symlink(folder.path() / "small", folder.path() / "link");
    struct Case {
        const char* file;
        std::optional<std::string> contents;
        const char* reason;
    };
    const Case cases[] = {
        {"small", std::string("a\0b", 3), ""},
        {"exact", std::string(1024, 'x'), ""},
        {"empty", std::string(), ""},
        {"link", std::string("a\0b", 3), ""},
        {"over", std::nullopt, "larger than 1 KB"},
        {"folder", std::nullopt, "not a regular file"},
        {"fifo", std::nullopt, "not a regular file"},
        {"missing", std::nullopt, "no such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string reason;
        const auto text = files::readText(folder.path() / c.file, 1024, &reason);
        EXPECT_EQ(text, c.contents);
        EXPECT_EQ(reason, c.reason);
        // readData follows the same rules, so only whether it returned anything is compared.
        const auto data = files::readData(folder.path() / c.file, 1024);
        EXPECT_EQ(data.has_value(), c.contents.has_value());
    }
    // 16 << 20 is 16777216 bytes, shown as 16 MB, while 1000 stays in bytes.
    EXPECT_EQ(files::sizeText(16u << 20), "16 MB");
    EXPECT_EQ(files::sizeText(1000), "1000 bytes");
}

TEST(FileContents, WritesReplaceTheFileOwnerOnly) {
    testsupport::TempDir folder("hvfiles");
    const auto file = folder.path() / "event.ics";
    std::ofstream(file) << "old";
    std::filesystem::permissions(file, std::filesystem::perms(0644));
    // With umask 0, the resulting 0600 mode must come from the writer itself, and the file's
    // earlier 0644 mode is not kept.
    const mode_t previous = ::umask(0);
    const bool written = files::writeOwnerOnly(file, "new contents");
    ::umask(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(files::readText(file, 100), "new contents");
    EXPECT_EQ(modeOf(file), 0600u);
    // No .partial file may be left in the folder after the write.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "event.ics.partial"));

    std::string reason;
    EXPECT_FALSE(files::writeOwnerOnly(folder.path() / "missing-folder" / "x", "y", &reason));
    EXPECT_FALSE(reason.empty());
}

} // namespace
