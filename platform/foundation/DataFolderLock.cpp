#include "platform/foundation/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

// A lock of `type` over the whole file.
struct flock wholeFile(short type) {
    struct flock region {};
    region.l_type = type;
    region.l_whence = SEEK_SET;
    region.l_start = 0;
    region.l_len = 0;
    return region;
}

bool heldElsewhere(int error) {
    return error == EAGAIN || error == EACCES;
}

} // namespace

DataFolderLock DataFolderLock::take(const std::filesystem::path& folder) {
    DataFolderLock lock(folder);
    std::error_code error;
    // A new folder is made private at once; an existing one is left as it is (its holder, if any, owns it).
    if (std::filesystem::create_directories(folder, error))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
    if (error) {
        lock.m_failure = "cannot create the data folder " + folder.string() + " (" + error.message() + ")";
        return lock;
    }
    const auto file = folder / kFileName;
    // Opening an existing file without truncating it changes nothing in the folder.
    lock.m_fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock.m_fd < 0) {
        lock.m_failure = "cannot open " + file.string() + " (" + std::strerror(errno) + ")";
        return lock;
    }
    // When the holder ends between the refusal and the question who it is, the lock is free: try again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct flock region = wholeFile(F_WRLCK);
        if (::fcntl(lock.m_fd, F_SETLK, &region) == 0) {
            lock.m_state = State::Held;
            return lock;
        }
        const int failure = errno;
        if (failure == EINTR)
            continue;
        if (!heldElsewhere(failure)) {
            lock.m_failure = "cannot lock " + file.string() + " (" + std::strerror(failure) + ")";
            lock.release();
            return lock;
        }
        struct flock holder = wholeFile(F_WRLCK);
        if (::fcntl(lock.m_fd, F_GETLK, &holder) == 0 && holder.l_type == F_UNLCK)
            continue;
        lock.m_state = State::InUse;
        lock.m_holder = holder.l_type != F_UNLCK && holder.l_pid > 0 ? holder.l_pid : 0;
        lock.release();
        return lock;
    }
    lock.m_state = State::InUse;
    lock.release();
    return lock;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : m_folder(std::move(other.m_folder)), m_state(other.m_state), m_fd(std::exchange(other.m_fd, -1)),
      m_holder(other.m_holder), m_failure(std::move(other.m_failure)), m_keep(other.m_keep) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        release();
        m_folder = std::move(other.m_folder);
        m_state = other.m_state;
        m_fd = std::exchange(other.m_fd, -1);
        m_holder = other.m_holder;
        m_failure = std::move(other.m_failure);
        m_keep = other.m_keep;
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (!m_keep)
        release();
}

void DataFolderLock::release() {
    // Closing the file drops the lock; the file stays for the next holder.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

} // namespace platform
