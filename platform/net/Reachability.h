#pragma once
// Whether a host can be reached. The desktop has no route-change events to listen to, so a
// background thread probes the host now and then: it is reachable when its name resolves and a TCP
// connection to its port opens within 2 seconds. A loopback host is always reachable and never
// probed. Probes run every 10 seconds while reachable, and back off (5 s doubling to 60 s) while not.
// Nothing but the configured host is ever contacted.
//
// A change of status posts kNetworkReachabilityChangedNotification on the main queue, with the host
// name under "host" in its user info; observers read the monitor's current status. The status is
// reachable until a probe says otherwise.
#include <memory>
#include <string>
#include <string_view>

namespace platform {

inline constexpr const char* kNetworkReachabilityChangedNotification =
    "kNetworkReachabilityChangedNotification";

// There is no cellular network on the desktop: a reachable host is reported as through Wi-Fi.
enum class NetworkStatus { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };

class Reachability {
public:
    explicit Reachability(std::string host, int port = 443);
    // Stops the notifier. A probe under way finishes on its own thread and is then dropped.
    ~Reachability();
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    const std::string& host() const;
    int port() const { return m_port; }

    // Starts watching (again safe when already watching). Returns true when the watch runs.
    bool startNotifier();
    void stopNotifier();

    // Safe from any thread.
    bool isReachable() const;
    NetworkStatus currentReachabilityStatus() const;

    // Sets the status as a probe would (posting on a change), and keeps probes from changing it
    // afterwards, so tests can drive the monitor without a network.
    void setStatusForTesting(bool reachable);

    static bool isLoopbackHost(std::string_view host);
    // One blocking probe: the host resolves and a TCP connection to `port` opens in time.
    static bool probe(const std::string& host, int port, double timeoutSeconds = 2.0);

private:
    struct Shared;
    struct Watch;
    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<Watch> m_watch;
    int m_port;
};

} // namespace platform
