/*
 * Loads whole regular files under a byte cap, and replaces files by writing a private ".partial"
 * sibling and renaming it into place. Both readers share readInto: it opens without blocking, uses
 * fstat to confirm a regular file no bigger than the cap, then reads until the size taken at that
 * moment is filled. Failures report through an optional reason string, and FileDescriptor closes
 * each descriptor on every return path.
 */
#include "platform/foundation/FileContents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::files {
namespace {

// A null `reason` means the caller wants no explanation, so the text is dropped.
void say(std::string* reason, std::string text) {
    if (reason)
        *reason = std::move(text);
}

// Owns one descriptor and closes it when the scope ends; copying is deleted so no two owners close
// the same descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads into `out` (a byte container); false with the reason set when the file is refused.
template <typename Bytes>
bool readInto(const std::filesystem::path& file, std::size_t maxBytes, Bytes& out, std::string* reason) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; a regular file ignores it.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        say(reason, errno == ENOENT ? std::string("no such file") : std::string(std::strerror(errno)));
        return false;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        say(reason, std::strerror(errno));
        return false;
    }
    // Checked on the open descriptor rather than the path, so the test applies to the very file
    // that will be read; directories, devices and FIFOs stop here.
    if (!S_ISREG(info.st_mode)) {
        say(reason, "not a regular file");
        return false;
    }
    // Example: with a 64 MB cap (67108864 bytes), a 67108865-byte file is refused with "larger
    // than 64 MB", while a file of exactly the cap is read.
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        say(reason, "larger than " + sizeText(maxBytes));
        return false;
    }
    // One allocation of the reported size; a reported size of 0 gives an empty result without any
    // read call.
    out.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    while (filled < out.size()) {
        const ssize_t got = ::read(fd.get(), out.data() + filled, out.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            say(reason, std::strerror(errno));
            return false;
        }
        if (got == 0)
            break; // shrank while being read: what is there
        filled += static_cast<std::size_t>(got);
    }
    // Bytes appended after the size was taken are not read: the limit holds whatever happens.
    out.resize(filled);
    return true;
}

} // namespace

std::optional<Data> readData(const std::filesystem::path& file, std::size_t maxBytes, std::string* reason) {
    Data bytes;
    if (!readInto(file, maxBytes, bytes, reason))
        return std::nullopt;
    return bytes;
}

std::optional<std::string> readText(const std::filesystem::path& file, std::size_t maxBytes,
                                    std::string* reason) {
    std::string text;
    if (!readInto(file, maxBytes, text, reason))
        return std::nullopt;
    return text;
}

bool writeOwnerOnly(const std::filesystem::path& file, std::string_view contents, std::string* reason) {
    const std::filesystem::path partial = file.string() + ".partial";
    // O_NOFOLLOW refuses a ".partial" path that is a symbolic link instead of writing through it;
    // the 0600 mode applies only when the file is created.
    FileDescriptor fd(::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd.get() < 0) {
        say(reason, std::strerror(errno));
        return false;
    }
    const auto fail = [&](int error) {
        say(reason, std::strerror(error));
        ::unlink(partial.c_str());
        return false;
    };
    // A partial file left by an earlier run keeps its old mode through O_CREAT: set it.
    if (::fchmod(fd.get(), 0600) != 0)
        return fail(errno);
    for (std::size_t written = 0; written < contents.size();) {
        const ssize_t put = ::write(fd.get(), contents.data() + written, contents.size() - written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return fail(errno);
        written += static_cast<std::size_t>(put);
    }
    // Flushes the contents to storage before the rename, so the data is written before the new
    // name can refer to it.
    if (::fsync(fd.get()) != 0)
        return fail(errno);
    if (::rename(partial.c_str(), file.c_str()) != 0)
        return fail(errno);
    return true;
}

// Picks the largest of MB, KB or bytes that divides the value evenly: 1536 is neither a whole MB
// nor a whole KB, so it reads "1536 bytes", and 0 reads "0 bytes".
std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kKilo = 1024;
    if (bytes >= kKilo * kKilo && bytes % (kKilo * kKilo) == 0)
        return std::to_string(bytes / (kKilo * kKilo)) + " MB";
    if (bytes >= kKilo && bytes % kKilo == 0)
        return std::to_string(bytes / kKilo) + " KB";
    return std::to_string(bytes) + " bytes";
}

} // namespace platform::files
