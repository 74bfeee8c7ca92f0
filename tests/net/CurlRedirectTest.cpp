// Redirects under each request's policy: a request that carries credentials or the device's identity
// never follows a redirect to another origin; a picture may, but without the headers it was given.
#include "NetTestSupport.h"

#include "platform/foundation/PercentEscaping.h"
#include "platform/net/CurlTransport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>

using nettest::makeRequest;
using nettest::sendAndWait;
using platform::HttpRequest;
using platform::NetError;

namespace {

// "/echo" answers with what it received; "/to?status=S&target=URL" redirects there with status S.
void addRoutes(httplib::Server& server, std::atomic<int>& echoes) {
    // Reports the method, the body and the three request headers. An absent header comes back as
    // an empty string, which is how the test tells whether a header crossed the redirect; the
    // counter shows whether any request reached an echo at all.
    auto echo = [&echoes](const httplib::Request& request, httplib::Response& response) {
        ++echoes;
        nlohmann::json answer;
        answer["method"] = request.method;
        answer["body"] = request.body;
        answer["authorization"] = request.get_header_value("Authorization");
        answer["x-device"] = request.get_header_value("x-device");
        answer["x-card-number"] = request.get_header_value("x-card-number");
        response.set_content(answer.dump(), "application/json");
    };
    server.Get("/echo", echo);
    server.Post("/echo", echo);
    // The status and Location come from the query, so one route can produce any redirect status
    // toward any URL. The caller must escape the target.
    auto redirect = [](const httplib::Request& request, httplib::Response& response) {
        response.status = std::stoi(request.get_param_value("status"));
        response.set_header("Location", request.get_param_value("target"));
    };
    server.Get("/to", redirect);
    server.Post("/to", redirect);
}

// Two servers give two origins that differ by port. A third origin is made by reaching the first
// server under another host name.
class CurlRedirectTest : public ::testing::Test {
protected:
    void SetUp() override {
        addRoutes(first.server(), firstEchoes);
        addRoutes(second.server(), secondEchoes);
        first.start();
        second.start();
    }
    void TearDown() override {
        transport.reset();
        first.stop();
        second.stop();
    }

    std::atomic<int> firstEchoes{0};
    std::atomic<int> secondEchoes{0};
    nettest::LocalHttpServer first;
    nettest::LocalHttpServer second;
    // One transport serves every case of a test, so the counters are reset per case instead.
    std::unique_ptr<platform::CurlTransport> transport = std::make_unique<platform::CurlTransport>();
};

TEST_F(CurlRedirectTest, EachHopIsFollowedOnlyAsTheRequestsPolicyAllows) {
    enum class Target { SameOrigin, OtherPort, OtherHost };
    struct Case {
        const char* label;
        HttpRequest::Redirects policy;
        const char* method;
        int status;
        Target target;
        bool followed;
        bool headersArrive;      // when followed
        const char* methodThere; // when followed
        bool bodyArrives;        // when followed
    };
    const auto api = HttpRequest::Redirects::SameOrigin;
    const auto picture = HttpRequest::Redirects::AnyOriginWithoutHeaders;
    // API requests follow a redirect only to the same origin and keep their headers there.
    // Pictures follow to any origin, but their three headers arrive only while the hop stays on
    // the same origin. A 303 turns POST into GET without the body, while a 307 keeps both.
    const Case cases[] = {
        {"API, same origin", api, "GET", 302, Target::SameOrigin, true, true, "GET", false},
        {"API, another port", api, "GET", 302, Target::OtherPort, false, false, "", false},
        {"API, another host", api, "GET", 307, Target::OtherHost, false, false, "", false},
        {"API, POST then 303", api, "POST", 303, Target::SameOrigin, true, true, "GET", false},
        {"API, POST then 307", api, "POST", 307, Target::SameOrigin, true, true, "POST", true},
        {"picture, same origin", picture, "GET", 301, Target::SameOrigin, true, true, "GET", false},
        {"picture, another port", picture, "GET", 302, Target::OtherPort, true, false, "GET", false},
        {"picture, another host", picture, "GET", 308, Target::OtherHost, true, false, "GET", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The servers and transport are shared across cases, so the counts start again at zero
        // each time.
        firstEchoes = 0;
        secondEchoes = 0;
        std::string target;
        switch (c.target) {
        case Target::SameOrigin:
            target = first.url("/echo");
            break;
        case Target::OtherPort:
            target = second.url("/echo");
            break;
        case Target::OtherHost:
            // This is the first server's port under the name localhost: a different host by
            // origin, even though it reaches the same server.
            target = "http://localhost:" + std::to_string(first.port()) + "/echo";
            break;
        }
        // The target is escaped strictly so that its own ":", "/" and "?" stay inside the one
        // query value.
        auto request = makeRequest(c.method,
                                   first.url("/to?status=" + std::to_string(c.status) +
                                             "&target=" + platform::text::percentEscapeStrict(target)),
                                   std::string(c.method) == "POST" ? "{\"a\":1}" : "");
        request.redirects = c.policy;
        request.headers.set("Authorization", "HV c2VjcmV0");
        request.headers.set("x-device", "install-1");
        request.headers.set("x-card-number", "LR0099887766");
        auto outcome = sendAndWait(*transport, request);
        // Even a redirect that is not followed must yield a response, not an error.
        ASSERT_TRUE(outcome.result.response) << (outcome.result.error ? outcome.result.error->message : "");
        const auto& response = *outcome.result.response;
        // A refused hop returns the 3xx answer itself with its Location intact, and no echo
        // endpoint was contacted.
        if (!c.followed) {
            EXPECT_EQ(response.statusCode, c.status);
            EXPECT_EQ(response.headers.get("Location"), target);
            EXPECT_EQ(firstEchoes + secondEchoes, 0) << "nothing reached the other origin";
            continue;
        }
        // A followed hop ends on status 200, reports the final URL, and reached exactly one echo
        // endpoint.
        ASSERT_EQ(response.statusCode, 200);
        EXPECT_EQ(response.url, target);
        EXPECT_EQ(firstEchoes + secondEchoes, 1);
        const auto echoed = nlohmann::json::parse(response.body);
        EXPECT_EQ(echoed["method"], c.methodThere);
        EXPECT_EQ(echoed["body"], c.bodyArrives ? "{\"a\":1}" : "");
        // A header arrived exactly when the echo gives back a non-empty value for it.
        for (const char* header : {"authorization", "x-device", "x-card-number"})
            EXPECT_EQ(echoed[header] != "", c.headersArrive) << header;
    }
}

TEST_F(CurlRedirectTest, EndlessRedirectsAndRedirectsToOtherSchemesFail) {
    // A relative redirect to itself that never ends.
    first.server().Get("/loop", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/loop");
    });
    // Under both policies the loop must end in an error (only a non-zero code is asserted), and a
    // hop to a file URL must fail as unsupported.
    for (const auto policy :
         {HttpRequest::Redirects::SameOrigin, HttpRequest::Redirects::AnyOriginWithoutHeaders}) {
        auto loop = makeRequest("GET", first.url("/loop"));
        loop.redirects = policy;
        auto looped = sendAndWait(*transport, loop);
        ASSERT_TRUE(looped.result.error);
        EXPECT_NE(looped.result.error->code, 0);

        auto file =
            makeRequest("GET", first.url("/to?status=302&target=" +
                                         platform::text::percentEscapeStrict("file:///etc/hostname")));
        file.redirects = policy;
        auto refused = sendAndWait(*transport, file);
        ASSERT_TRUE(refused.result.error);
        EXPECT_EQ(refused.result.error->code, NetError::kUnsupportedURL);
    }
}

} // namespace
