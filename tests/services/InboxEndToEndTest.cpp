// The push client and its inbox against the sample services, over TLS on loopback.
#ifdef HV_WITH_SAMPLE_SERVICES

#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/HostRoutes.h"
#include "platform/services/HttpPushService.h"
#include "platform/services/PushClient.h"
#include "support/TestEnvironment.h"
#include "tools/sample-services/DemoAccount.h"
#include "tools/sample-services/SampleCertificates.h"
#include "tools/sample-services/SampleServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <fstream>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace platform;

namespace {

// Starts the sample services over TLS on a thread of their own and points a curl transport at
// their CA. It then builds a PushClient over an HttpPushService whose inbox address the server
// publishes in its overlay.
class InboxEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A protocol file with one production base URI and no requests, enough for the sample
        // server to start.
        std::ofstream(folder.path() / "protocol.json")
            << R"({"environments": {"production": {"baseUri": "https://services.vantorra.example/mobile/"}},
                  "requests": []})";
        samples::SampleServerOptions options;
        options.certificatesFolder = folder.path() / "certs";
        options.fixturesFolder = HV_SAMPLE_FIXTURES;
        options.protocolFile = folder.path() / "protocol.json";
        options.overlayFolder = folder.path() / "overlay";
        options.logRequests = false;
        server = std::make_unique<samples::SampleServer>(
            options, samples::DemoAccount("demo@vantorra.example", "pw", false));
        // start yields an empty optional on success and an error otherwise; the server then serves
        // on its own thread until stop.
        ASSERT_EQ(server->start(), std::nullopt);
        serving = std::thread([this] { server->run(); });

        CurlTransport::Options transportOptions;
        // Lets the transport accept the sample server's certificates by adding the CA that the
        // server keeps in that folder.
        transportOptions.extraCAFile =
            samples::SampleCertificates::inFolder(folder.path() / "certs").caCertificate;
        transport = std::make_shared<CurlTransport>(transportOptions);
        // The addresses in the answers name the services' fixed host, which their overlay routes.
        HostRoutes::configure(platform::Bundle(folder.path() / "resources", folder.path() / "overlay"));

        // The client finds the inbox through the overlay the server wrote.
        std::ifstream config(folder.path() / "overlay" / "PushConfig.json");
        // at() throws if the overlay lacks inboxURL, which fails SetUp.
        inboxURL = nlohmann::json::parse(config).at("inboxURL").get<std::string>();
        service = std::make_shared<HttpPushService>(inboxURL, credentials, transport);
        // The client keeps its state in in-memory defaults, so no test sees data stored by
        // another.
        client = std::make_unique<PushClient>(*defaults, service);
    }
    // Clears the process-wide host routes and releases client, service and transport before
    // stopping the server, then joins the serving thread.
    void TearDown() override {
        HostRoutes::set({});
        client.reset();
        service.reset();
        transport.reset();
        server->stop();
        if (serving.joinable())
            serving.join();
    }

    // Sends one raw request through the transport and runs the main run loop for up to 20 s for
    // the answer. The callback may run on another thread, hence the mutex. With no answer it
    // returns a timed-out NetError rather than blocking.
    HttpResult call(std::string method, std::string url, std::string body = {},
                    std::string authorization = {}) {
        HttpRequest request;
        request.method = std::move(method);
        request.url = std::move(url);
        request.body = std::move(body);
        if (!authorization.empty())
            request.headers.set("Authorization", authorization);
        std::mutex mutex;
        std::optional<HttpResult> result;
        transport->send(request, [&](HttpResult answer) {
            std::lock_guard lock(mutex);
            result = std::move(answer);
        });
        RunLoop::main().runUntil(
            [&] {
                std::lock_guard lock(mutex);
                return result.has_value();
            },
            20.0);
        std::lock_guard lock(mutex);
        return result.value_or(
            HttpResult{std::nullopt, NetError{NetError::kURLErrorDomain, NetError::kTimedOut, "no answer"}});
    }

    // Refreshes the client's message list and waits up to 60 s for either callback; the result is
    // true only if the success callback ran.
    bool refresh() {
        int answers = 0;
        bool ok = false;
        client->messageList().retrieveMessageList(
            [&] {
                ++answers;
                ok = true;
            },
            [&] { ++answers; });
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return answers > 0; }, 60.0));
        return ok;
    }

    // Starts an operation with a completion and waits up to 60 s for that completion to run.
    void waitFor(const std::function<void(InboxMessageList::Callback)>& start) {
        bool done = false;
        start([&] { done = true; });
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return done; }, 60.0));
    }

    std::vector<std::string> ids() {
        std::vector<std::string> list;
        for (const auto& message : client->messageList().messages())
            list.push_back(message->messageID);
        return list;
    }

    testsupport::TempDir folder{"hvinbox"};
    std::unique_ptr<samples::SampleServer> server;
    std::thread serving;
    std::shared_ptr<CurlTransport> transport;
    std::string inboxURL;
    PushCredentials credentials{"e2e-channel", "channel-password"};
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory();
    std::shared_ptr<HttpPushService> service;
    std::unique_ptr<PushClient> client;
};

TEST_F(InboxEndToEndTest, RefreshMarkReadAndMarkDeletedAgainstTheSampleServices) {
    // The published inbox address is the server's public origin followed by /push/v1/.
    EXPECT_EQ(inboxURL, std::string(samples::SampleServer::kPublicOrigin) + "/push/v1/");
    ASSERT_TRUE(refresh());
    // Newest first; the expired holiday message is left out.
    EXPECT_EQ(ids(), (std::vector<std::string>{"preorder-ready", "trade-night", "double-points",
                                               "arcade-club", "welcome"}));
    EXPECT_FALSE(client->messageList().messageForID("trade-night")->unread) << "read from the start";
    const auto doublePoints = client->messageList().messageForID("double-points");
    ASSERT_TRUE(doublePoints);
    EXPECT_EQ(doublePoints->extras.at("type"), "rewards");
    EXPECT_EQ(doublePoints->extras.at("background"),
              std::string(samples::SampleServer::kPublicOrigin) + "/images/banners/double-points.png");
    EXPECT_TRUE(doublePoints->expirationDate);

    // A message added to the service reaches the channels holding its tag at the next refresh.
    client->addTags(std::vector<std::string>{"rewards", "orders"});
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            auto channel = call("GET", inboxURL + "channels/e2e-channel", {}, service->authorizationValue());
            return channel.response && channel.response->body.find("orders") != std::string::npos;
        },
        20.0));
    // Posts one message for a tag this channel holds and one for a tag it lacks; each POST must
    // answer 201.
    for (const char* tag : {"rewards", "nobody"}) {
        auto added = call("POST", inboxURL + "messages",
                          nlohmann::json{{"title", std::string("For ") + tag},
                                         {"body", "<p>Hello</p>"},
                                         {"tags", {tag}},
                                         {"extra", {{"type", tag}}}}
                              .dump());
        ASSERT_TRUE(added.response);
        EXPECT_EQ(added.response->statusCode, 201);
    }
    ASSERT_TRUE(refresh());
    // Only the rewards message reaches this channel, so 5 + 1 = 6 messages. Unread goes from 4
    // (trade-night starts read) to 5.
    ASSERT_EQ(client->messageList().messageCount(), 6u);
    EXPECT_EQ(client->messageList().messages().front()->title, "For rewards") << "the newest first";
    EXPECT_EQ(client->messageList().unreadCount(), 5u);

    const auto welcome = client->messageList().messageForID("welcome");
    waitFor([&](auto done) { client->messageList().markMessagesRead({welcome}, [done](bool) { done(); }); });
    ASSERT_TRUE(refresh());
    // The refresh updates held objects in place, so the pointer is identical and the read mark now
    // comes from the service.
    EXPECT_EQ(client->messageList().messageForID("welcome"), welcome) << "the same object";
    EXPECT_FALSE(welcome->unread) << "the service kept the mark";
    EXPECT_EQ(client->messageList().unreadCount(), 4u);

    // Once the deletion is confirmed, a refresh must not bring preorder-ready back, leaving 6 - 1
    // = 5 messages.
    waitFor([&](auto done) {
        client->messageList().markMessagesDeleted({client->messageList().messageForID("preorder-ready")},
                                                  [done](bool) { done(); });
    });
    ASSERT_TRUE(refresh());
    EXPECT_FALSE(client->messageList().messageForID("preorder-ready"));
    EXPECT_EQ(client->messageList().messageCount(), 5u);

    // Message bodies open with the client's authorization, and only with it.
    auto body = call("GET", doublePoints->bodyURL, {}, client->inboxAuthorization());
    ASSERT_TRUE(body.response);
    EXPECT_EQ(body.response->statusCode, 200);
    EXPECT_NE(body.response->body.find("Double points"), std::string::npos);
    const PushCredentials impostor{"e2e-channel", "guessed"};
    EXPECT_EQ(call("GET", doublePoints->bodyURL, {}, impostor.authorizationValue()).response->statusCode,
              401);
    EXPECT_EQ(call("GET", doublePoints->bodyURL).response->statusCode, 401);
}

// A port on 127.0.0.1 where nothing listens (bound, then released).
int closedLoopbackPort() {
    // The zero-initialised address asks for port 0, so the kernel picks a free port, which
    // getsockname reads back. Closing the socket then leaves nothing listening there.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

TEST_F(InboxEndToEndTest, AnUnreachableInboxFailsTheRefresh) {
    ASSERT_TRUE(refresh());
    const auto unreachable = std::make_shared<HttpPushService>(
        "https://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/push/v1/", credentials, transport);
    // Replaces the client with one whose inbox points at that closed port.
    client = std::make_unique<PushClient>(*defaults, unreachable);
    // The connection cannot be made, so the refresh fails and the new client's list stays empty.
    ASSERT_FALSE(refresh());
    EXPECT_EQ(client->messageList().messageCount(), 0u);
}

} // namespace

#endif
