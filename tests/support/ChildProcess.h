#pragma once
// A child process started by a test (a tool under test, or a helper that crashes on purpose),
// with its standard output on a pipe. It is always stopped and reaped with the object.
#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class ChildProcess {
public:
    enum class Output { Stdout, StdoutAndStderr };

    // Starts `program` with `arguments`, its stdout (and, when asked, its stderr) on a pipe;
    // `environment` entries are added. With `stderrFile` (and Output::Stdout), stderr is appended
    // to that file instead.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::map<std::string, std::string>& environment, Output output = Output::Stdout,
                 const std::string& stderrFile = {});
    // Stops the process (SIGTERM, then SIGKILL) and reaps it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    // Its process id while it runs (and is not reaped yet).
    pid_t pid() const { return m_pid; }
    // Sends SIGTERM and waits up to `timeoutSeconds` for the end: the exit status, or 128 + the
    // signal that ended it; nullopt when it did not end in time (it is then killed).
    std::optional<int> terminate(double timeoutSeconds);
    // Waits up to `timeoutSeconds` for the process to end by itself: its status as terminate()
    // gives it; nullopt while it still runs.
    std::optional<int> waitForExit(double timeoutSeconds);
    // Lines of stdout up to and including the first that starts with `prefix`; nullopt on time-out
    // or end of output.
    std::optional<std::string> waitForLine(const std::string& prefix, double timeoutSeconds,
                                           std::vector<std::string>* earlierLines = nullptr);

private:
    pid_t m_pid = -1;
    int m_stdout = -1;
    std::string m_buffer;
};

} // namespace testsupport
