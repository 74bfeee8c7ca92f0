// Requests over libcurl to loopback servers that answer with redirects: a request of the protocol
// carries the customer's token and the device's identity, so a redirect to another host is not
// followed and reaches the caller as a failure; a picture follows it, without those headers.
#include "RestTestSupport.h"

#include "core/service/ImageURLRepair.h"
#include "core/service/RESTProtocol.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlTransport.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <future>
#include <thread>

namespace {

using platform::Json;

// A plain-HTTP server on 127.0.0.1 that records the headers of what reaches "/landing".
class RecordingServer {
public:
    RecordingServer() {
        // Runs on the server's thread for each hit on "/landing". Only these three names are
        // recorded, in this order, which is why the within-origin case can compare against an
        // exact three-element vector.
        m_server.Get("/landing", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(m_mutex);
            for (const char* name : {"Authorization", "x-device", "x-card-number"})
                if (request.has_header(name))
                    m_headersSeen.push_back(name);
            ++m_hits;
            response.set_content("{\"Landed\":true}", "application/json");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    // stop() makes listen_after_bind return; without it, join() would wait on a listener that
    // never ends.
    ~RecordingServer() {
        m_server.stop();
        m_thread.join();
    }
    // Every other path redirects to `target`.
    void redirectEverythingTo(const std::string& target) {
        // httplib calls the error handler for answers with a status of 400 or more, such as the
        // 404 of any path without a handler. Every such path therefore becomes a 302 to target,
        // while "/landing" keeps its 200.
        m_server.set_error_handler([target](const httplib::Request&, httplib::Response& response) {
            response.status = 302;
            response.set_header("Location", target);
        });
    }
    std::string origin(const std::string& host = "127.0.0.1") const {
        return "http://" + host + ":" + std::to_string(m_port);
    }
    int hits() const {
        std::lock_guard lock(m_mutex);
        return m_hits;
    }
    // Returns a copy taken under the lock, because the handler thread may still append.
    std::vector<std::string> headersSeen() const {
        std::lock_guard lock(m_mutex);
        return m_headersSeen;
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    int m_hits = 0;
    std::vector<std::string> m_headersSeen;
};

TEST(RESTRedirect, AnAPIRequestFollowsARedirectOnlyWithinItsOrigin) {
    struct Case {
        const char* label;
        bool toAnotherHost;
        bool succeeds;
    };
    for (const Case& c : {Case{"to another host", true, false}, Case{"within the origin", false, true}}) {
        SCOPED_TRACE(c.label);
        RecordingServer service;
        RecordingServer elsewhere;
        // "localhost" names the same machine but another host: the origin is what counts.
        service.redirectEverythingTo(c.toAnotherHost ? elsewhere.origin("localhost") + "/landing"
                                                     : service.origin() + "/landing");
        resttest::Fakes fakes;
        fakes.session->signedIn = true;
        auto services = fakes.services();
        // A CurlTransport replaces the transport from fakes.services(), so the request really
        // crosses the loopback socket and the redirect reaches a real HTTP client.
        services.transport = std::make_shared<platform::CurlTransport>();
        Json definition = resttest::protocolDefinition(
            Json::array({resttest::requestEntry("Profile", "GET", "user/profile", "vantorra")}), "loopback");
        // Points the protocol's base at the service, so "user/profile" resolves to a path with no
        // handler there and is answered with the 302.
        definition["environments"]["loopback"]["baseUri"] = service.origin() + "/api/";
        RESTProtocol protocol;
        protocol.setEnvironmentKey("loopback");
        protocol.setServices(services);
        protocol.loadProtocolDefinition(definition);

        platform::HttpHeaders headers;
        headers.set("x-device", "install-1");
        // These are the three headers the server records. In the followed case all three must
        // arrive at "/landing"; in the other, none may reach elsewhere.
        headers.set("x-card-number", "LR0099887766");
        resttest::Outcome outcome;
        protocol.performRequest("Profile", RESTAuthentication{.accessToken = "c2PcofB6RUVzr9Nn"}, headers,
                                Json::object(), outcome.success(), outcome.failure());
        // Pumps the main run loop for up to 60 seconds until either callback has been called.
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return outcome.calls() > 0; }, 60.0));

        if (c.succeeds) {
            ASSERT_TRUE(outcome.succeeded());
            EXPECT_EQ(outcome.result().json().dump(), R"({"Landed":true})");
            EXPECT_EQ(service.headersSeen(),
                      (std::vector<std::string>{"Authorization", "x-device", "x-card-number"}));
        } else {
            ASSERT_TRUE(outcome.failed());
            ASSERT_TRUE(outcome.error());
            EXPECT_EQ(outcome.error()->domain, "request");
            // The 302 itself comes back as the failure, in the "request" domain with the status as
            // its code.
            EXPECT_EQ(outcome.error()->code, 302);
            EXPECT_EQ(elsewhere.hits(), 0) << "nothing of the request reached the other host";
        }
        // Neither case resets the session: a refused redirect is not taken for an unauthorised
        // answer.
        EXPECT_EQ(fakes.session->resets.load(), 0);
    }
}

TEST(RESTRedirect, APictureFollowsARedirectToAnotherHostWithoutTheCallersHeaders) {
    RecordingServer site;
    RecordingServer pictures;
    site.redirectEverythingTo(pictures.origin("localhost") + "/landing");
    auto request = ImageURLRepair::imageRequest(site.origin() + "/images/box-art.png");
    request.headers.set("Authorization", "HV c2PcofB6RUVzr9Nn");
    request.headers.set("x-device", "install-1");

    platform::CurlTransport transport;
    std::promise<platform::HttpResult> promise;
    auto arrived = promise.get_future();
    // The callback fills the promise, so the test thread waits on the future instead of a run
    // loop.
    transport.send(request,
                   [&promise](platform::HttpResult result) { promise.set_value(std::move(result)); });
    ASSERT_EQ(arrived.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    const auto result = arrived.get();
    ASSERT_TRUE(result.response);
    EXPECT_EQ(result.response->statusCode, 200);
    // One hit on the other host shows the redirect was followed. An empty record shows that
    // neither Authorization nor x-device went with it.
    EXPECT_EQ(pictures.hits(), 1);
    EXPECT_TRUE(pictures.headersSeen().empty());
}

} // namespace
