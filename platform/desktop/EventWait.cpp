/*
 * Puts the main thread's event wait on one poll() over an eventfd that other threads and the quit
 * signals write to, plus a display descriptor when there is one. start() makes the eventfd once
 * and installs the SIGINT and SIGTERM handler, which sets a flag and writes the eventfd. sleep()
 * polls, drains the counter and turns a set flag into an SDL_QUIT event pushed into SDL's queue.
 * next() checks SDL's queue before and after a single sleep, so an event already queued comes back
 * without any wait.
 */
#include "platform/desktop/EventWait.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <mutex>

namespace platform {
namespace {

// Kept for the life of the process, as SDL's video is: a thread may still be waking the wait.
int g_wakeFd = -1;
volatile sig_atomic_t g_quitAsked = 0;

void onQuitSignal(int) {
    g_quitAsked = 1;
    EventWait::wake();
}

} // namespace

int EventWait::milliseconds(double seconds) {
    // Zero, negatives and NaN (every comparison with NaN is false) all mean no wait.
    if (!(seconds > 0))
        return 0;
    // Times too long for poll()'s int milliseconds also mean no limit: 3e6 seconds would be 3e9
    // ms, above INT_MAX, so -1.
    if (std::isinf(seconds) || seconds * 1000 >= INT_MAX)
        return -1;
    // Rounded up so a short wait never becomes 0: 0.0001 s gives ceil(0.1) = 1 ms.
    return static_cast<int>(std::ceil(seconds * 1000));
}

bool EventWait::start() {
    static std::once_flag started;
    std::call_once(started, [] {
        g_wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (g_wakeFd < 0)
            return;
        struct sigaction action {};
        action.sa_handler = onQuitSignal;
        sigemptyset(&action.sa_mask);
        // SA_RESTART lets system calls that the signal interrupts resume instead of failing with
        // EINTR.
        action.sa_flags = SA_RESTART;
        sigaction(SIGINT, &action, nullptr);
        sigaction(SIGTERM, &action, nullptr);
    });
    return g_wakeFd >= 0;
}

int EventWait::next(SDL_Event& event, double seconds) {
    if (SDL_PollEvent(&event))
        return 1;
    sleep(seconds, -1);
    return SDL_PollEvent(&event);
}

void EventWait::sleep(double seconds, int fd) {
    // A wake-up that came before the sleep (a signal while the program drew, say) ends it at once.
    const int timeout = milliseconds(seconds);
    if (timeout != 0 && g_wakeFd >= 0) {
        pollfd waiting[2] = {{g_wakeFd, POLLIN, 0}, {fd, POLLIN, 0}};
        poll(waiting, fd >= 0 ? 2 : 1, timeout);
    }
    if (g_wakeFd >= 0) {
        // Reading the eventfd resets its counter to zero, so wake-ups given before or during this
        // sleep do not end the next one; the descriptor is non-blocking, so the read returns at
        // once when nothing was written.
        std::uint64_t wakes = 0;
        [[maybe_unused]] const ssize_t drained = read(g_wakeFd, &wakes, sizeof wakes);
    }
    if (g_quitAsked) {
        g_quitAsked = 0;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        quit.quit.timestamp = SDL_GetTicks();
        SDL_PushEvent(&quit);
    }
}

void EventWait::wake() {
    if (g_wakeFd < 0)
        return;
    // write() may change errno, and wake() runs inside the signal handler, where the interrupted
    // code may be about to read errno.
    const int saved = errno;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(g_wakeFd, &one, sizeof one);
    errno = saved;
}

} // namespace platform
