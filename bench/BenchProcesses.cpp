/*
 * Starts child processes for the benchmarks through posix_spawn, each with its own environment and
 * standard streams. It also runs the sample services as a child whose life is tied to a
 * SampleServicesProcess. The constructor waits up to 30 seconds for the child's start-up line, and
 * the destructor stops and reaps it.
 */
#include "BenchProcesses.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace bench {

namespace {

std::vector<std::string> environmentWith(const std::map<std::string, std::string>& extra) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        // A name given in `extra` drops the inherited entry so the new value appears once; names
        // are compared by the text before the first '='.
        if (!extra.count(name))
            entries.push_back(text);
    }
    for (const auto& [name, value] : extra)
        entries.push_back(name + "=" + value);
    return entries;
}

// The pointers point into `texts`, so those strings must outlive the list and must not be resized;
// the trailing null ends the array as exec expects.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (auto& text : texts)
        list.push_back(text.data());
    list.push_back(nullptr);
    return list;
}

} // namespace

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

pid_t spawn(const std::string& program, std::vector<std::string> arguments,
            const std::map<std::string, std::string>& environment, int stdoutFd) {
    arguments.insert(arguments.begin(), program);
    auto argv = pointers(arguments);
    auto envTexts = environmentWith(environment);
    auto envp = pointers(envTexts);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // A failed spawn gives -1 whatever posix_spawn left in pid, so callers need only check for a
    // positive id.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

SampleServicesProcess::SampleServicesProcess(const std::string& program, const std::filesystem::path& folder)
    : m_folder(folder) {
    int fds[2];
    if (program.empty() || pipe(fds) != 0)
        return;
    m_pid = spawn(program,
                  {"serve", "--port", "0", "--certs", (folder / "certs").string(), "--overlay-out",
                   overlay().string(), "--settings", (folder / "settings.json").string()},
                  {}, fds[1]);
    // The parent closes its write end so the read end carries only the child's output; the loop
    // polls without blocking, sleeping 10 ms when nothing arrived.
    close(fds[1]);
    // Ready once it prints the address it listens on.
    std::string buffer;
    char chunk[256];
    const double deadline = monotonicSeconds() + 30;
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    while (m_pid > 0 && monotonicSeconds() < deadline && buffer.find("listening on ") == std::string::npos) {
        const ssize_t got = read(fds[0], chunk, sizeof chunk);
        if (got > 0)
            buffer.append(chunk, static_cast<std::size_t>(got));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    close(fds[0]);
    // Reaching the deadline or a failed spawn leaves the object not ready, but a spawned child is
    // still stopped by the destructor.
    m_ready = buffer.find("listening on ") != std::string::npos;
}

SampleServicesProcess::~SampleServicesProcess() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

} // namespace bench
