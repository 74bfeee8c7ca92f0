/*
 * Watches whether a host's TCP port accepts connections. Shared holds the state that callers read
 * and a detached probing thread writes, and it posts kNetworkReachabilityChangedNotification on
 * the main queue only when the value flips. Each startNotifier() run gets its own Watch, which
 * stopNotifier() flags and wakes without waiting for the thread. Loopback hosts are marked
 * reachable without probing, and setStatusForTesting() takes over the status from then on.
 */
#include "platform/net/Reachability.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

struct Reachability::Shared {
    std::string host;
    std::atomic<bool> reachable{true};
    std::atomic<bool> testing{false};

    void update(bool value) {
        // exchange returns the old value, so nothing is posted when the value is unchanged; the
        // state starts reachable, so a first successful probe posts nothing.
        if (reachable.exchange(value) == value)
            return;
        DispatchQueue::main().async([host = host] {
            NotificationCenter::defaultCenter().post(kNetworkReachabilityChangedNotification,
                                                     {{"host", host}});
        });
    }
};

// One run of the probing thread; the thread owns it with the monitor, so either may go first.
struct Reachability::Watch {
    std::mutex mutex;
    std::condition_variable wake;
    bool stopped = false;
};

Reachability::Reachability(std::string host, int port) : m_shared(std::make_shared<Shared>()), m_port(port) {
    m_shared->host = std::move(host);
}

Reachability::~Reachability() {
    stopNotifier();
}

const std::string& Reachability::host() const {
    return m_shared->host;
}

bool Reachability::isReachable() const {
    return m_shared->reachable.load();
}

NetworkStatus Reachability::currentReachabilityStatus() const {
    // Any reachable state is reported as WiFi; no other kind of connection is told apart.
    return isReachable() ? NetworkStatus::ReachableViaWiFi : NetworkStatus::NotReachable;
}

void Reachability::setStatusForTesting(bool reachable) {
    m_shared->testing = true;
    m_shared->update(reachable);
}

bool Reachability::startNotifier() {
    // Already running, or in testing mode, counts as started and starts no second thread.
    if (m_watch || m_shared->testing)
        return true;
    if (isLoopbackHost(m_shared->host)) {
        m_shared->update(true);
        return true;
    }
    auto watch = std::make_shared<Watch>();
    m_watch = watch;
    // Detached: name resolution cannot be interrupted, and stopping must not wait for it.
    std::thread([shared = m_shared, watch, port = m_port] {
        int failures = 0;
        for (;;) {
            const bool reachable = probe(shared->host, port);
            std::unique_lock lock(watch->mutex);
            // Checked under the mutex after the probe, so a result that arrives after
            // stopNotifier() is discarded.
            if (watch->stopped)
                return;
            if (!shared->testing)
                shared->update(reachable);
            failures = reachable ? 0 : failures + 1;
            // Backoff: failures 1 to 5 wait 5, 10, 20, 40 and 60 seconds (80 capped at 60), and
            // every later failure waits 60; while reachable the wait is 10.
            const double wait = reachable ? 10.0 : std::min(5.0 * (1 << std::min(failures - 1, 4)), 60.0);
            if (watch->wake.wait_for(lock, std::chrono::duration<double>(wait),
                                     [&] { return watch->stopped; }))
                return;
        }
    }).detach();
    return true;
}

void Reachability::stopNotifier() {
    if (!m_watch)
        return;
    {
        std::lock_guard lock(m_watch->mutex);
        m_watch->stopped = true;
    }
    m_watch->wake.notify_all();
    // Dropping the Watch lets a later startNotifier() start a fresh thread, while the old one
    // finishes its probe and exits.
    m_watch.reset();
}

bool Reachability::isLoopbackHost(std::string_view host) {
    std::string name(host);
    // The name is normalised first, so "[::1]" and "LocalHost." both count as loopback.
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
        name = name.substr(1, name.size() - 2);
    while (!name.empty() && name.back() == '.')
        name.pop_back();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name == "localhost" || name.ends_with(".localhost"))
        return true;
    in_addr v4{};
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, name.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

bool Reachability::probe(const std::string& host, int port, double timeoutSeconds) {
    if (host.empty() || port <= 0 || port > 65535)
        return false;
    // The deadline starts before name resolution, so time spent in getaddrinfo comes out of the
    // connect budget; resolution itself is not cut short.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &addresses) != 0)
        return false;
    bool connected = false;
    for (addrinfo* address = addresses; address && !connected; address = address->ai_next) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        if (left <= 0)
            break;
        // Non-blocking, so connect() returns at once and poll() waits at most the time left.
        const int fd = socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                              address->ai_protocol);
        if (fd < 0)
            continue;
        if (connect(fd, address->ai_addr, address->ai_addrlen) == 0) {
            connected = true;
        } else if (errno == EINPROGRESS) {
            pollfd waiting{fd, POLLOUT, 0};
            if (poll(&waiting, 1, static_cast<int>(left)) == 1) {
                int error = 0;
                socklen_t length = sizeof error;
                // A socket that poll reports writable may still have failed to connect; SO_ERROR
                // tells whether the connection succeeded.
                connected = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
            }
        }
        close(fd);
    }
    freeaddrinfo(addresses);
    return connected;
}

} // namespace platform
