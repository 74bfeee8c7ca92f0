// One program per data folder: the hold on a folder is a lock the system drops with its holder. While
// another process holds the folder, a take is refused with that process named and the folder left as
// it was; once the holder is killed, the next take holds at once. The lock file stays for the next
// holder, and no program started from the holder keeps it open.
#include "platform/foundation/DataFolderLock.h"
#include "support/ChildProcess.h"
#include "support/FolderState.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using platform::DataFolderLock;

TEST(DataFolderLockTest, ANewFolderIsMadePrivateWithItsLockFileWhichStaysAfterTheHold) {
    testsupport::TempDir root("hvlock");
    const auto folder = root.path() / "new" / "vantorra";
    {
        auto lock = DataFolderLock::take(folder);
        EXPECT_EQ(lock.state(), DataFolderLock::State::Held) << lock.failure();
        EXPECT_EQ(lock.folder(), folder);
        EXPECT_TRUE(lock.failure().empty());
        EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all);
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / DataFolderLock::kFileName));
    }
    // Deleting the file would race a new holder: it stays, and means nothing by its presence.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / DataFolderLock::kFileName));
    EXPECT_EQ(DataFolderLock::take(folder).state(), DataFolderLock::State::Held);
}

TEST(DataFolderLockTest, AnExistingFolderKeepsItsMode) {
    testsupport::TempDir folder("hvlock");
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all |
                                                    std::filesystem::perms::group_read |
                                                    std::filesystem::perms::group_exec);
    auto lock = DataFolderLock::take(folder.path());
    EXPECT_EQ(lock.state(), DataFolderLock::State::Held);
    EXPECT_EQ(std::filesystem::status(folder.path()).permissions(), std::filesystem::perms::owner_all |
                                                                        std::filesystem::perms::group_read |
                                                                        std::filesystem::perms::group_exec);
}

TEST(DataFolderLockTest, AFolderThatCannotBeMadeFailsWithItsName) {
    testsupport::TempDir root("hvlock");
    std::ofstream(root.path() / "file") << "not a folder";
    const auto folder = root.path() / "file" / "vantorra";
    auto lock = DataFolderLock::take(folder);
    EXPECT_EQ(lock.state(), DataFolderLock::State::Failed);
    EXPECT_NE(lock.failure().find("cannot create the data folder " + folder.string()), std::string::npos)
        << lock.failure();
}

#ifdef HV_FOLDER_LOCKER

TEST(DataFolderLockTest, AFolderHeldByAnotherProcessIsRefusedWithItsHolderNamedAndLeftAsItWas) {
    testsupport::TempDir folder("hvlock");
    testsupport::ChildProcess holder(HV_FOLDER_LOCKER, {folder.path().string()}, {});
    ASSERT_TRUE(holder.started());
    ASSERT_EQ(holder.waitForLine("", 30.0), "held");
    std::ofstream(folder.path() / "defaults.sqlite3") << "the holder's data";
    const auto before = testsupport::folderState(folder.path());

    auto refused = DataFolderLock::take(folder.path());
    EXPECT_EQ(refused.state(), DataFolderLock::State::InUse);
    EXPECT_EQ(refused.holder(), holder.pid());
    EXPECT_EQ(testsupport::folderState(folder.path()), before);
    // Asked again, the same answer: a refusal holds nothing that would keep the holder's lock alive.
    EXPECT_EQ(DataFolderLock::take(folder.path()).state(), DataFolderLock::State::InUse);
    EXPECT_FALSE(holder.waitForExit(0.0)) << "the holder ended";
}

TEST(DataFolderLockTest, TheNextTakeAfterTheHolderIsKilledHoldsAtOnce) {
    testsupport::TempDir folder("hvlock");
    testsupport::ChildProcess holder(HV_FOLDER_LOCKER, {folder.path().string()}, {});
    ASSERT_TRUE(holder.started());
    ASSERT_EQ(holder.waitForLine("", 30.0), "held");
    ASSERT_EQ(::kill(holder.pid(), SIGKILL), 0);
    ASSERT_EQ(holder.waitForExit(10.0), 128 + SIGKILL);

    auto lock = DataFolderLock::take(folder.path());
    EXPECT_EQ(lock.state(), DataFolderLock::State::Held) << lock.failure();
    // And now this process is the holder another one is refused by.
    testsupport::ChildProcess second(HV_FOLDER_LOCKER, {folder.path().string()}, {});
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.waitForLine("", 30.0), "in-use " + std::to_string(getpid()));
    EXPECT_EQ(second.waitForExit(10.0), 75);
}

TEST(DataFolderLockTest, TheLockFileIsClosedInEveryProgramTheHolderStarts) {
    testsupport::TempDir folder("hvlock");
    auto lock = DataFolderLock::take(folder.path());
    ASSERT_EQ(lock.state(), DataFolderLock::State::Held);
    // So the desktop's opener, or anything it starts, never keeps the folder held past the program.
    const auto lockFile = std::filesystem::canonical(folder.path() / DataFolderLock::kFileName);
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const auto target = std::filesystem::read_symlink(entry.path(), error);
        if (error || target != lockFile)
            continue;
        ++found;
        const int fd = std::stoi(entry.path().filename().string());
        EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
    }
    EXPECT_EQ(found, 1);
}

TEST(DataFolderLockTest, AHoldEndsWithItsObjectUnlessKeptUntilTheProcessEnds) {
    testsupport::TempDir released("hvlock");
    testsupport::TempDir kept("hvlock");
    {
        auto lock = DataFolderLock::take(released.path());
        ASSERT_EQ(lock.state(), DataFolderLock::State::Held);
    }
    {
        auto lock = DataFolderLock::take(kept.path());
        ASSERT_EQ(lock.state(), DataFolderLock::State::Held);
        lock.keepUntilExit();
    }
    testsupport::ChildProcess first(HV_FOLDER_LOCKER, {released.path().string()}, {});
    EXPECT_EQ(first.waitForLine("", 30.0), "held");
    testsupport::ChildProcess second(HV_FOLDER_LOCKER, {kept.path().string()}, {});
    EXPECT_EQ(second.waitForLine("", 30.0), "in-use " + std::to_string(getpid()));
}

#endif

} // namespace
