/*
 * Drives CurlTransport against local HTTP and HTTPS servers and a raw socket listener to pin down
 * its behaviour. The tests cover what a request carries and how its answer returns, connection
 * reuse, redirects, time-outs, refused and reset connections, requests rejected before sending,
 * cancellation on destruction, the background-work count, the idle transfer thread, and trust of
 * an extra CA file. sendAndWait sends a request and waits for its completion, whose result holds
 * either a response or an error; HTTP failure statuses arrive as responses. A Gate holds the
 * "/slow" handler so a test decides when it answers.
 */
#include "NetTestSupport.h"

#include "platform/foundation/BackgroundWork.h"
#include "platform/net/CurlTransport.h"
#include "support/TestEnvironment.h"
#include "tools/sample-services/SampleCertificates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <string_view>
#include <thread>

using nettest::makeRequest;
using nettest::sendAndWait;
using platform::CurlTransport;
using platform::NetError;

namespace {

// Holds the "/slow" handler until released (or 10 s), so time-outs and cancellation have
// something to wait on without slowing the test down.
class Gate {
public:
    // Waits at most 10 seconds and then returns even if the gate was never opened. The predicate
    // form ignores spurious wakeups.
    void wait() {
        std::unique_lock lock(m_mutex);
        m_wake.wait_for(lock, std::chrono::seconds(10), [this] { return m_open; });
    }
    // The flag is set under the lock and the waiters are woken after it is released. Once open, a
    // gate stays open, since nothing resets the flag.
    void open() {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_wake.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_open = false;
};

void addEchoRoutes(httplib::Server& server, std::atomic<int>& hits) {
    // Besides the request details, the echo reports the client's port, which lets the reuse test
    // compare connections. It also sends one header twice, to check how repeated values are
    // merged.
    auto echo = [&hits](const httplib::Request& request, httplib::Response& response) {
        ++hits;
        nlohmann::json answer;
        answer["method"] = request.method;
        answer["path"] = request.path;
        answer["body"] = request.body;
        answer["authorization"] = request.get_header_value("Authorization");
        answer["x-device"] = request.get_header_value("x-device");
        answer["content-type"] = request.get_header_value("Content-Type");
        answer["port"] = request.remote_port;
        response.set_header("X-Access-Token", "token-1");
        response.set_header("X-Repeated", "a");
        response.headers.emplace("X-Repeated", "b");
        response.set_content(answer.dump(), "application/json; charset=utf-8");
    };
    server.Get("/echo", echo);
    server.Post("/echo", echo);
    server.Put("/echo", echo);
    server.Delete("/echo", echo);
    // The status code comes from the digits in the path, and the answer carries a small JSON body.
    server.Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        response.status = std::stoi(request.matches[1]);
        response.set_content("{\"Message\":\"failed\"}", "application/json");
    });
    server.Get("/redirect/echo",
               [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/echo"); });
    // Redirects to a file URL, which the transport must refuse to follow.
    server.Get("/redirect/file", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("file:///etc/hostname");
    });
}

class CurlTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        addEchoRoutes(server.server(), hits);
        // slowStarted tells a test that the request has reached the server before the test acts.
        server.server().Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            ++slowStarted;
            gate.wait();
            response.set_content("late", "text/plain");
        });
        server.start();
    }
    void TearDown() override {
        // The gate is opened first so that a "/slow" handler still waiting returns at once,
        // instead of holding up the server's stop for up to 10 seconds.
        gate.open();
        transport.reset(); // closes kept connections before the server stops
        server.stop();
    }

    std::atomic<int> hits{0};
    std::atomic<int> slowStarted{0};
    Gate gate;
    nettest::LocalHttpServer server;
    // Built anew for each test; TearDown destroys it, unless a test has already done so.
    std::unique_ptr<CurlTransport> transport = std::make_unique<CurlTransport>();
};

TEST_F(CurlTransportTest, SendsMethodBodyAndHeadersAndReadsTheAnswerOffTheMainThread) {
    struct Case {
        const char* method;
        const char* body;
    };
    const Case cases[] = {{"GET", ""}, {"POST", "{\"a\":1}"}, {"PUT", "{\"b\":[2]}"}, {"DELETE", ""}};
    for (const auto& c : cases) {
        auto request = makeRequest(c.method, server.url("/echo"), c.body);
        request.headers.set("x-device", "install-1");
        request.headers.set("Authorization", "HV abc");
        // The content type is set only for methods that carry a body.
        if (*c.body)
            request.headers.set("content-type", "application/json");
        auto outcome = sendAndWait(*transport, request);

        ASSERT_TRUE(outcome.completed) << c.method;
        // The completion must run on a thread other than the main one.
        EXPECT_FALSE(outcome.completedOnMainThread) << c.method;
        ASSERT_TRUE(outcome.result.response) << c.method << " " << outcome.result.error->message;
        const auto& response = *outcome.result.response;
        EXPECT_EQ(response.statusCode, 200);
        // mimeType drops the parameter: "application/json; charset=utf-8" gives
        // "application/json".
        EXPECT_EQ(response.mimeType(), "application/json");
        // Header lookup ignores case: the server sent "X-Access-Token".
        EXPECT_EQ(response.headers.get("x-access-token"), "token-1");
        // The two values sent under one name come back joined as "a, b".
        EXPECT_EQ(response.headers.get("X-Repeated"), "a, b");
        const auto echoed = nlohmann::json::parse(response.body);
        EXPECT_EQ(echoed["method"], c.method);
        EXPECT_EQ(echoed["body"], c.body);
        EXPECT_EQ(echoed["x-device"], "install-1");
        EXPECT_EQ(echoed["authorization"], "HV abc");
        if (*c.body)
            EXPECT_EQ(echoed["content-type"], "application/json");
    }
}

TEST_F(CurlTransportTest, HttpFailureStatusIsAnAnswerNotAnError) {
    for (int status : {401, 404, 500}) {
        auto outcome =
            sendAndWait(*transport, makeRequest("GET", server.url("/status/" + std::to_string(status))));
        // 401, 404 and 500 each give a response with the server's body and no error.
        ASSERT_TRUE(outcome.result.response) << status;
        EXPECT_FALSE(outcome.result.error);
        EXPECT_EQ(outcome.result.response->statusCode, status);
        EXPECT_EQ(outcome.result.response->body, "{\"Message\":\"failed\"}");
    }
}

TEST_F(CurlTransportTest, ReusesTheConnectionToTheSameHost) {
    auto first = sendAndWait(*transport, makeRequest("GET", server.url("/echo")));
    auto second = sendAndWait(*transport, makeRequest("GET", server.url("/echo")));
    ASSERT_TRUE(first.result.response && second.result.response);
    // The same client port on both echoes means the second request went over the first request's
    // connection.
    EXPECT_EQ(nlohmann::json::parse(first.result.response->body)["port"],
              nlohmann::json::parse(second.result.response->body)["port"]);
}

// The threads of this process with one name: how many times they have gone to sleep so far, how
// many there are, and whether every one of them is asleep now.
struct ThreadsSnapshot {
    // The sum of voluntary context switches over the matching threads, where each switch is a time
    // a thread gave up the CPU to wait.
    long sleeps = 0;
    int threads = 0;
    // Stays true when no thread matches, so callers must also check threads.
    bool allAsleep = true;
};

// Reads /proc/self/task, which is Linux only: each thread's comm line gives its name, and its
// status file gives the state and the switch count.
ThreadsSnapshot threadsNamed(const std::string& name) {
    ThreadsSnapshot snapshot;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string threadName;
        std::getline(comm, threadName);
        if (threadName != name)
            continue;
        ++snapshot.threads;
        std::ifstream status(task.path() / "status");
        constexpr std::string_view kSleeps = "voluntary_ctxt_switches:";
        constexpr std::string_view kState = "State:";
        for (std::string line; std::getline(status, line);) {
            // rfind(prefix, 0) == 0 is a starts-with test.
            if (line.rfind(kSleeps, 0) == 0)
                snapshot.sleeps += std::stol(line.substr(kSleeps.size()));
            else if (line.rfind(kState, 0) == 0) {
                // Skips the blanks after "State:" to reach the state letter; a missing letter also
                // counts as not asleep.
                const auto state = line.find_first_not_of(" \t", kState.size());
                if (state == std::string::npos || line[state] != 'S') // S: asleep in a wait
                    snapshot.allAsleep = false;
            }
        }
    }
    return snapshot;
}

// Waits until the threads of that name rest in a wait of their own: asleep at every look over half a
// second, and not woken meanwhile. On a busy machine the end of a transfer can take a while.
bool waitUntilThreadsNamedRest(const std::string& name, double limitSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    auto restingSince = threadsNamed(name);
    int restingLooks = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto now = threadsNamed(name);
        // Resting requires at least one thread, with all of them asleep now and at the start of
        // the stretch, and no sleeps added since. Any change restarts the stretch from this look.
        // Five looks 100 ms apart make the half second.
        if (now.threads > 0 && now.allAsleep && restingSince.allAsleep && now.sleeps == restingSince.sleeps) {
            if (++restingLooks == 5)
                return true;
        } else {
            restingSince = now;
            restingLooks = 0;
        }
    }
    return false;
}

// With nothing to send the transfer thread sleeps until a request comes, a kept connection or not:
// an idle program costs nothing here. A request then still goes out at once.
TEST_F(CurlTransportTest, WithNothingToSendItsThreadSleepsUntilARequestComes) {
    // The first request makes sure the thread exists and leaves a connection that may be kept.
    auto first = sendAndWait(*transport, makeRequest("GET", server.url("/echo")));
    ASSERT_TRUE(first.result.response);
    ASSERT_TRUE(waitUntilThreadsNamedRest(CurlTransport::kWorkerThreadName, 60.0))
        << "the transfer thread never came to rest";
    const auto before = threadsNamed(CurlTransport::kWorkerThreadName);
    ASSERT_GE(before.threads, 1) << "a thread runs the transfers, under its name";
    // Over three idle seconds at most one more sleep is allowed. A thread waking on a one-second
    // timer would add about three, and the test would fail.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const auto after = threadsNamed(CurlTransport::kWorkerThreadName);
    EXPECT_LE(after.sleeps - before.sleeps, 1) << "woken over three idle seconds";
    // Asleep without a time limit, it answers only because the request woke it.
    auto second = sendAndWait(*transport, makeRequest("GET", server.url("/echo")));
    ASSERT_TRUE(second.result.response) << "a request wakes it";
}

// A request counts as background work from its sending until its completion has run, so that a
// program with nothing counted has every answer in hand: never zero while the answer is on its way or
// being handled.
TEST_F(CurlTransportTest, ARequestCountsAsBackgroundWorkUntilItsCompletionHasRun) {
    // The baseline absorbs any work already counted elsewhere in the process.
    const std::size_t before = platform::BackgroundWork::count();
    Gate handled;
    std::atomic<bool> done{false};
    // The completion blocks on its own gate, so the count can be observed while the completion is
    // still running.
    transport->send(makeRequest("GET", server.url("/slow")), [&](platform::HttpResult) {
        handled.wait();
        done = true;
    });
    // Polls for up to 10 seconds until the server handler has started.
    for (int i = 0; i < 1000 && slowStarted == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(slowStarted, 1);
    // Exactly one more unit while the server holds the answer.
    EXPECT_EQ(platform::BackgroundWork::count(), before + 1) << "waiting for the answer";
    gate.open();
    // The answer came; its completion waits to be let go: still counted all the while.
    for (int i = 0; i < 50; ++i) {
        EXPECT_GT(platform::BackgroundWork::count(), before);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(done);
    handled.open();
    // Waits for up to 10 seconds for the count to fall back once the completion returns.
    for (int i = 0; i < 1000 && platform::BackgroundWork::count() != before; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(done);
    EXPECT_EQ(platform::BackgroundWork::count(), before);
}

TEST_F(CurlTransportTest, FollowsHttpRedirectsButNeverToOtherSchemes) {
    // A relative redirect is followed, and the response reports the final URL.
    auto followed = sendAndWait(*transport, makeRequest("GET", server.url("/redirect/echo")));
    ASSERT_TRUE(followed.result.response);
    EXPECT_EQ(followed.result.response->statusCode, 200);
    EXPECT_EQ(followed.result.response->url, server.url("/echo"));

    auto refused = sendAndWait(*transport, makeRequest("GET", server.url("/redirect/file")));
    ASSERT_TRUE(refused.result.error);
    EXPECT_EQ(refused.result.error->code, NetError::kUnsupportedURL);
}

TEST_F(CurlTransportTest, TimesOut) {
    auto request = makeRequest("GET", server.url("/slow"));
    // The limit is 0.3 seconds, while "/slow" holds for up to 10 seconds until TearDown opens the
    // gate.
    request.timeoutSeconds = 0.3;
    auto outcome = sendAndWait(*transport, request);
    ASSERT_TRUE(outcome.result.error);
    EXPECT_EQ(outcome.result.error->code, NetError::kTimedOut);
}

TEST_F(CurlTransportTest, RefusedConnection) {
    // closedLoopbackPort gives a loopback port that the test expects to have no listener.
    auto outcome = sendAndWait(
        *transport,
        makeRequest("GET", "http://127.0.0.1:" + std::to_string(nettest::closedLoopbackPort()) + "/"));
    ASSERT_TRUE(outcome.result.error);
    EXPECT_EQ(outcome.result.error->code, NetError::kCannotConnectToHost);
    // A failure to connect is also delivered off the main thread.
    EXPECT_FALSE(outcome.completedOnMainThread);
}

TEST_F(CurlTransportTest, RejectsWhatItMustNotSendWithoutContactingTheServer) {
    struct Case {
        const char* name;
        std::string url;
        std::pair<std::string, std::string> header;
        int expected;
    };
    // A malformed URL gives kBadURL, and the file and ftp schemes give kUnsupportedURL. A CR LF
    // inside a header value, or a space in a header name, gives kUnknown.
    const Case cases[] = {
        {"not a URL", "not a url", {"Accept", "x"}, NetError::kBadURL},
        {"file scheme", "file:///etc/hostname", {"Accept", "x"}, NetError::kUnsupportedURL},
        {"ftp scheme", "ftp://127.0.0.1/x", {"Accept", "x"}, NetError::kUnsupportedURL},
        {"line break in a value",
         server.url("/echo"),
         {"x-device", "a\r\nX-Injected: 1"},
         NetError::kUnknown},
        {"bad header name", server.url("/echo"), {"Bad Name", "x"}, NetError::kUnknown},
    };
    for (const auto& c : cases) {
        auto request = makeRequest("GET", c.url);
        request.headers.set(c.header.first, c.header.second);
        auto outcome = sendAndWait(*transport, request);
        ASSERT_TRUE(outcome.result.error) << c.name;
        EXPECT_EQ(outcome.result.error->code, c.expected) << c.name;
    }
    // Zero hits on the echo route shows that no row reached the server.
    EXPECT_EQ(hits.load(), 0);
}

TEST_F(CurlTransportTest, DestroyingCompletesPendingRequestsAsCancelled) {
    // The promise is shared, so it outlives any copy of the completion. A second call of set_value
    // would throw std::future_error.
    auto promise = std::make_shared<std::promise<platform::HttpResult>>();
    auto future = promise->get_future();
    transport->send(makeRequest("GET", server.url("/slow")),
                    [promise](platform::HttpResult result) { promise->set_value(std::move(result)); });
    // Wait until the request is really in flight on the server.
    while (slowStarted.load() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Destroying the transport must complete the pending request as kCancelled within 10 seconds,
    // while the server is still holding its answer.
    transport.reset();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    auto result = future.get();
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code, NetError::kCancelled);
}

// HTTPS against a server whose certificate comes from a CA of our own.
class CurlTransportTlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ensure returns nullopt on success, and inFolder then gives the paths to the CA, the
        // server certificate and the key; with these the server speaks HTTPS.
        ASSERT_EQ(samples::SampleCertificates::ensure(certificates.path()), std::nullopt);
        files = samples::SampleCertificates::inFolder(certificates.path());
        server = std::make_unique<nettest::LocalHttpServer>(files.serverCertificate, files.serverKey);
        // Counts hits and Authorization headers, so a test can show that nothing reached the
        // handler.
        server->server().Get("/secure", [this](const httplib::Request& request, httplib::Response& response) {
            ++hits;
            if (request.has_header("Authorization"))
                ++authorizationsSeen;
            response.set_content("{\"ok\":true}", "application/json");
        });
        server->start();
    }
    void TearDown() override { server->stop(); }

    // A request that carries an Authorization header, so the tests can see whether the header was
    // ever delivered.
    platform::HttpRequest signedRequest() {
        auto request = makeRequest("GET", server->url("/secure"));
        request.headers.set("Authorization", "Basic ZGVtbzpzZWNyZXQ=");
        return request;
    }

    testsupport::TempDir certificates{"hvcerts"};
    samples::SampleCertificates files;
    std::unique_ptr<nettest::LocalHttpServer> server;
    std::atomic<int> hits{0};
    std::atomic<int> authorizationsSeen{0};
};

TEST_F(CurlTransportTlsTest, TrustsTheExtraCA) {
    CurlTransport::Options options;
    options.extraCAFile = files.caCertificate;
    CurlTransport transport(options);
    // The extra CA file yields exactly one certificate, and with it the handshake and the request
    // succeed.
    EXPECT_EQ(transport.extraCACertificateCount(), 1u);

    auto outcome = sendAndWait(transport, signedRequest());
    ASSERT_TRUE(outcome.result.response) << outcome.result.error->message;
    EXPECT_EQ(outcome.result.response->statusCode, 200);
    EXPECT_EQ(authorizationsSeen.load(), 1);
}

TEST_F(CurlTransportTlsTest, UntrustedCertificateFailsBeforeAnythingIsSent) {
    // This path is never created, so it cannot be read, and no extra certificate is loaded.
    const std::filesystem::path unreadable = certificates.path() / "missing.pem";
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> extraCA;
    };
    const Case cases[] = {{"system store only", std::nullopt}, {"unreadable extra CA", unreadable}};
    for (const auto& c : cases) {
        CurlTransport::Options options;
        options.extraCAFile = c.extraCA;
        CurlTransport transport(options);
        EXPECT_EQ(transport.extraCACertificateCount(), 0u) << c.name;
        auto outcome = sendAndWait(transport, signedRequest());
        ASSERT_TRUE(outcome.result.error) << c.name;
        // Either of the two TLS failure codes is accepted.
        EXPECT_TRUE(outcome.result.error->code == NetError::kServerCertificateUntrusted ||
                    outcome.result.error->code == NetError::kSecureConnectionFailed)
            << c.name << ": " << outcome.result.error->code;
    }
    // Neither case reached the handler, so no header was delivered.
    EXPECT_EQ(hits.load(), 0);
    EXPECT_EQ(authorizationsSeen.load(), 0);
}

TEST_F(CurlTransportTlsTest, ACertificateFromAnotherCAIsNotTrusted) {
    testsupport::TempDir other{"hvcerts-other"};
    // A second CA made in another folder did not sign the server's certificate, so trusting it
    // alone must fail as untrusted.
    ASSERT_EQ(samples::SampleCertificates::ensure(other.path()), std::nullopt);
    CurlTransport::Options options;
    options.extraCAFile = samples::SampleCertificates::inFolder(other.path()).caCertificate;
    CurlTransport transport(options);
    auto outcome = sendAndWait(transport, signedRequest());
    ASSERT_TRUE(outcome.result.error);
    EXPECT_EQ(outcome.result.error->code, NetError::kServerCertificateUntrusted);
    EXPECT_EQ(authorizationsSeen.load(), 0);
}

} // namespace

namespace {

// A loopback listener that resets its first `resets` connections and answers the others with "ok".
class FlakyListener {
public:
    explicit FlakyListener(int resets) : m_resets(resets) {
        // The address is zeroed, so the port is 0 and the system picks a free one; getsockname
        // reads back which.
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        ::listen(m_socket, 16);
        // The accept thread starts only after listen, so connections made from now on are queued.
        m_thread = std::thread([this] { serve(); });
    }
    // Shutting down and closing the socket makes the blocked accept fail, so serve returns and the
    // join can complete.
    ~FlakyListener() {
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        m_thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/ping"; }
    int connections() const { return m_connections.load(); }

private:
    void serve() {
        for (;;) {
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                return;
            // fetch_add returns the count before this connection. With resets of 1, connection 0
            // is reset and connection 1 is answered.
            if (m_connections.fetch_add(1) < m_resets) {
                linger reset{1, 0}; // close with a reset, as an overflowing server does
                ::setsockopt(client, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
                ::close(client);
                continue;
            }
            char buffer[4096];
            (void)::recv(client, buffer, sizeof buffer, 0);
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            (void)::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    int m_socket = -1;
    int m_port = 0;
    int m_resets = 0;
    std::atomic<int> m_connections{0};
    std::thread m_thread;
};

TEST_F(CurlTransportTest, ADroppedConnectionIsRetriedOnceForRequestsThatMayBeRepeated) {
    struct Case {
        const char* method;
        int resets;
        bool answered;
        int connections;
    } const cases[] = {
        {"GET", 1, true, 2},   // tried again on a fresh connection
        {"GET", 2, false, 2},  // but only once
        {"POST", 1, false, 1}, // a body that may have been acted on is never sent twice
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " after " + std::to_string(c.resets) + " resets");
        // Each case gets a new listener and a new transport, so no kept connection carries over
        // from one case to the next.
        FlakyListener listener(c.resets);
        platform::CurlTransport transport;
        // Every method is sent with the body "x", GET included.
        auto outcome = nettest::sendAndWait(transport, nettest::makeRequest(c.method, listener.url(), "x"));
        ASSERT_TRUE(outcome.completed);
        EXPECT_EQ(outcome.result.response.has_value(), c.answered);
        if (c.answered)
            EXPECT_EQ(outcome.result.response->body, "ok");
        // The connection count shows how many attempts the transport made: two when it retried,
        // one when it did not.
        EXPECT_EQ(listener.connections(), c.connections);
    }
}

} // namespace
