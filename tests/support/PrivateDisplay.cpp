#include "support/PrivateDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

namespace testsupport {
namespace {

std::string onPath(const std::string& name) {
    std::istringstream folders(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const auto candidate = std::filesystem::path(folder) / name;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

// Reads what the server writes on `fd` (its display number and a newline), up to `seconds`.
std::string readLine(int fd, double seconds) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return {};
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char chunk[64];
        const ssize_t n = read(fd, chunk, sizeof(chunk));
        if (n <= 0)
            return {};
        line.append(chunk, static_cast<std::size_t>(n));
    }
    return line.substr(0, line.find('\n'));
}

} // namespace

PrivateDisplay::PrivateDisplay() {
    const std::string server = onPath("Xvfb");
    if (server.empty()) {
        m_failure = "Xvfb is not installed (tools/setup installs it)";
        return;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        m_failure = "cannot make a pipe for Xvfb";
        return;
    }
    std::vector<std::string> words = {server,        "-displayfd", "3",   "-screen", "0",
                                      "640x1200x24", "-nolisten",  "tcp", "-noreset"};
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid == 0) {
        // Only calls that are safe after a fork of a threaded process, up to the exec. The server goes
        // with the test even when the test ends without its destructors (a crash, _Exit).
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        if (fds[1] == 3)
            fcntl(3, F_SETFD, 0);
        else
            dup2(fds[1], 3); // the copy is kept over the exec
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    if (m_pid < 0) {
        close(fds[0]);
        m_failure = "cannot start Xvfb";
        return;
    }
    // A loaded machine takes a while to start a server; a number always comes once it listens.
    const std::string number = readLine(fds[0], 60);
    close(fds[0]);
    if (number.empty()) {
        m_failure = "Xvfb did not report a display";
        end();
        return;
    }
    m_name = ":" + number;
}

PrivateDisplay::~PrivateDisplay() {
    end();
}

PrivateDisplay& PrivateDisplay::ofThisProcess() {
    // Never destroyed: SDL keeps its connection to the end of the process.
    static auto* display = new PrivateDisplay();
    return *display;
}

bool PrivateDisplay::end() {
    if (m_pid <= 0)
        return true;
    kill(m_pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 500; ++i) {
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(m_pid, SIGKILL);
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    return false;
}

} // namespace testsupport
