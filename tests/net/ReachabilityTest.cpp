/*
 * Tests Reachability. Status changes are posted as kNetworkReachabilityChangedNotification on the
 * main run loop, once per change, with the host in userInfo. A test status is not overwritten by
 * probes, and loopback hosts are reachable without a probe. Also covers how hosts are classed as
 * loopback and how a probe needs a TCP connection.
 */
#include "NetTestSupport.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using platform::NetworkStatus;
using platform::Reachability;

namespace {

// Registers an observer on construction that counts notifications and collects each "host" entry.
// Because the closure captures this, the Recorder must stay in place while the token keeps the
// observer registered.
struct Recorder {
    int count = 0;
    std::vector<std::string> hosts;
    platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kNetworkReachabilityChangedNotification, [this](const platform::Notification& note) {
            ++count;
            if (auto it = note.userInfo.find("host"); it != note.userInfo.end())
                hosts.push_back(std::any_cast<std::string>(it->second));
        });
};

TEST(Reachability, TestStatusPostsOnTheMainQueueOncePerChange) {
    Recorder recorder;
    Reachability monitor("services.vantorra.example");
    // A new monitor starts out reachable.
    EXPECT_TRUE(monitor.isReachable());

    monitor.setStatusForTesting(false);
    EXPECT_FALSE(monitor.isReachable());
    EXPECT_EQ(monitor.currentReachabilityStatus(), NetworkStatus::NotReachable);
    EXPECT_EQ(recorder.count, 0) << "delivered on the main queue, not inline";
    // Draining the main run loop delivers the queued notification.
    platform::RunLoop::main().runPending();
    EXPECT_EQ(recorder.count, 1);

    monitor.setStatusForTesting(false); // no change, no notification
    platform::RunLoop::main().runPending();
    EXPECT_EQ(recorder.count, 1);

    monitor.setStatusForTesting(true);
    platform::RunLoop::main().runPending();
    EXPECT_EQ(recorder.count, 2);
    // A reachable test status is reported as ReachableViaWiFi.
    EXPECT_EQ(monitor.currentReachabilityStatus(), NetworkStatus::ReachableViaWiFi);
    // Both notifications carry the monitor's host under "host".
    EXPECT_EQ(recorder.hosts,
              (std::vector<std::string>{"services.vantorra.example", "services.vantorra.example"}));
}

TEST(Reachability, ProbesDoNotOverrideATestStatus) {
    Recorder recorder;
    Reachability monitor("127.0.0.1");
    monitor.setStatusForTesting(false);
    // Starting the notifier after a test status keeps that status; the one notification is from
    // setStatusForTesting.
    EXPECT_TRUE(monitor.startNotifier());
    platform::RunLoop::main().runPending();
    EXPECT_FALSE(monitor.isReachable());
    EXPECT_EQ(recorder.count, 1);
}

TEST(Reachability, LoopbackHostIsReachableWithoutAProbe) {
    Recorder recorder;
    for (const char* host : {"localhost", "127.0.0.1", "::1"}) {
        // The port has nothing listening, so a probe would fail; staying reachable shows that no
        // probe decides the status.
        Reachability monitor(host, nettest::closedLoopbackPort());
        EXPECT_TRUE(monitor.startNotifier());
        EXPECT_TRUE(monitor.isReachable()) << host;
        monitor.stopNotifier();
    }
    platform::RunLoop::main().runPending();
    // The status never changed from its reachable start, so nothing was posted.
    EXPECT_EQ(recorder.count, 0);
}

TEST(Reachability, RecognisesLoopbackHosts) {
    struct Case {
        const char* host;
        bool loopback;
    };
    const Case cases[] = {
        {"localhost", true},      {"LOCALHOST.", true},  {"api.localhost", true},
        {"127.0.0.1", true},      {"127.200.3.4", true}, {"::1", true},
        {"[::1]", true},          {"128.0.0.1", false},  {"10.0.0.1", false},
        {"localhost.com", false}, {"", false},           {"example.com", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Reachability::isLoopbackHost(c.host), c.loopback) << c.host;
}

TEST(Reachability, ProbeNeedsAConnectionToThePort) {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    // The listener on a kernel-chosen loopback port accepts connections, so a probe to it
    // succeeds.
    const int open = ntohs(address.sin_port);

    EXPECT_TRUE(Reachability::probe("127.0.0.1", open, 2.0));
    close(listener);
    // Once the listener is closed, a port with nothing listening, and port 0, both fail the probe.
    EXPECT_FALSE(Reachability::probe("127.0.0.1", nettest::closedLoopbackPort(), 2.0));
    EXPECT_FALSE(Reachability::probe("127.0.0.1", 0, 2.0));
}

} // namespace
