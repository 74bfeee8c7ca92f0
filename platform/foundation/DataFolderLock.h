#pragma once
// One program per data folder: the program's hold on its folder is an advisory lock (fcntl) on the
// folder's file `.lock`, taken at start before anything else reads or writes the folder, and kept for
// the program's life. The system drops the lock when its holder ends in any way (a SIGKILL or a crash
// included), so a hold never outlives its program; the file itself stays (deleting it at exit would
// race the next holder), and its presence alone means nothing. A second program on the folder is
// refused while the first runs, before it has changed anything there.
//
// The lock belongs to the process (POSIX record lock): a child does not inherit it, and the file is
// opened close-on-exec, so the programs the desktop's opener starts never hold the folder. Taking it
// twice in one process does not conflict.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>

namespace platform {

class DataFolderLock {
public:
    static constexpr const char* kFileName = ".lock";

    enum class State {
        Held,   // this process holds the folder
        InUse,  // another running process holds it: nothing in the folder was changed
        Failed, // the folder or its lock file cannot be made or locked
    };

    // Creates the folder when missing, opens its lock file (made when missing) and takes the lock
    // without waiting.
    static DataFolderLock take(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    // Releases the lock, unless keepUntilExit() was called.
    ~DataFolderLock();

    State state() const { return m_state; }
    const std::filesystem::path& folder() const { return m_folder; }
    // InUse: the holder's process id when the system names it, else 0.
    pid_t holder() const { return m_holder; }
    // Failed: what went wrong, in one line naming the folder or file.
    const std::string& failure() const { return m_failure; }
    // The lock then lasts until the process itself ends (its file stays open when this object goes),
    // past whatever still writes the folder on the way out.
    void keepUntilExit() { m_keep = true; }

private:
    explicit DataFolderLock(std::filesystem::path folder) : m_folder(std::move(folder)) {}
    void release();

    std::filesystem::path m_folder;
    State m_state = State::Failed;
    int m_fd = -1;
    pid_t m_holder = 0;
    std::string m_failure;
    bool m_keep = false;
};

} // namespace platform
