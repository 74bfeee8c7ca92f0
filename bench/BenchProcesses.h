#pragma once
// What the whole-process benchmarks share: starting a program with a chosen environment, and the local
// sample services on a free loopback port with their own certificates and overlay in a folder.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Seconds on the monotonic clock.
double monotonicSeconds();

// Starts `program` with `arguments`, the current environment plus `environment` (entries replaced);
// its standard input and errors go to /dev/null, its standard output to `stdoutFd` (or /dev/null).
// Returns the process id, or -1.
pid_t spawn(const std::string& program, std::vector<std::string> arguments,
            const std::map<std::string, std::string>& environment, int stdoutFd = -1);

// The local sample services, stopped with the object.
class SampleServicesProcess {
public:
    SampleServicesProcess(const std::string& program, const std::filesystem::path& folder);
    ~SampleServicesProcess();
    SampleServicesProcess(const SampleServicesProcess&) = delete;
    SampleServicesProcess& operator=(const SampleServicesProcess&) = delete;

    bool ready() const { return m_ready; }
    std::filesystem::path overlay() const { return m_folder / "overlay"; }
    std::filesystem::path caFile() const { return m_folder / "certs" / "ca.pem"; }

private:
    std::filesystem::path m_folder;
    pid_t m_pid = -1;
    bool m_ready = false;
};

} // namespace bench
