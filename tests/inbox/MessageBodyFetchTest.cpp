// Message bodies fetched by the push service: only https addresses are requested (a plain-http one
// fails as an unreachable body does), the inbox credential goes only to the service's own origin, and
// no body request may be redirected off its origin.
#include "platform/foundation/RunLoop.h"
#include "platform/net/FakeTransport.h"
#include "platform/services/HttpPushService.h"
#include "platform/services/PushCredentials.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace {

using platform::FakeTransport;

// Each case builds a fresh transport and service, so any request seen belongs to that case's URL
// alone; requested says whether any network call may happen, and withCredential says whether the
// Authorization header must carry the inbox credential.
TEST(MessageBodyFetch, OnlyHttpsIsFetchedAndTheCredentialGoesOnlyToTheServicesOwnOrigin) {
    struct Case {
        const char* url;
        bool requested;
        bool withCredential;
    };
    // Origin is scheme, host and port: host letters match ignoring case and :443 equals the https
    // default, so the first three cases, one outside the /v1 path, get the credential, while port
    // 8443, a longer host ending elsewhere and a host after a user-info part do not; every
    // non-https scheme, in any letter case, and the empty string are not requested.
    const Case cases[] = {
        {"https://push.vantorra.example/v1/channels/chan-1/messages/m1/body", true, true},
        {"https://PUSH.Vantorra.example:443/v1/channels/chan-1/messages/m1/body", true, true},
        {"https://push.vantorra.example/elsewhere/page.html", true, true},
        {"https://push.vantorra.example:8443/v1/channels/chan-1/messages/m1/body", true, false},
        {"http://push.vantorra.example/v1/channels/chan-1/messages/m1/body", false, false},
        {"http://push.vantorra.example:443/v1/channels/chan-1/messages/m1/body", false, false},
        {"http://bodies.vantorra.example/m1.html", false, false},
        {"HTTP://bodies.vantorra.example/m1.html", false, false},
        {"https://push.vantorra.example.bodies.example/v1/m1", true, false},
        {"https://bodies.vantorra.example/m1.html", true, false},
        {"https://push.vantorra.example@bodies.vantorra.example/v1/m1", true, false},
        {"javascript:alert(1)", false, false},
        {"file:///etc/passwd", false, false},
        {"vantorra://messages", false, false},
        {"", false, false},
    };
    const platform::PushCredentials credentials{"chan-1", "secret-pw"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto transport = std::make_shared<FakeTransport>();
        // Every request gets this 200 reply, so a returned body proves the fetch went through.
        transport->setFallback(FakeTransport::Reply::status(200, "<p>Points</p>"));
        platform::HttpPushService service("https://push.vantorra.example/v1", credentials, transport);
        std::atomic<bool> answered{false};
        std::optional<std::string> body;
        service.fetchMessageBody(c.url, [&](std::optional<std::string> html) {
            body = std::move(html);
            answered = true;
        });
        // Refused URLs must still answer the callback; runUntil turns the main run loop until the
        // flag is set or 60 seconds pass, and the assertion stops the test if no answer came.
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return answered.load(); }, 60.0));
        const auto requests = transport->requests();
        // A refused URL sends nothing and hands back no body at all, not an empty one.
        if (!c.requested) {
            EXPECT_TRUE(requests.empty());
            EXPECT_FALSE(body);
            continue;
        }
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(body, "<p>Points</p>");
        const auto& request = requests[0];
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.timeoutSeconds, 60);
        // Redirects stay limited to the request's own origin for each fetched body, whether or not
        // it carries the credential.
        EXPECT_EQ(request.redirects, platform::HttpRequest::Redirects::SameOrigin);
        if (c.withCredential)
            EXPECT_EQ(request.headers.get("Authorization"), credentials.authorizationValue());
        else
            EXPECT_FALSE(request.headers.get("Authorization"));
    }
}

// A 404 with a page, a bare 500 and a timed-out connection must all end as no body, so an error
// page is not shown as the message.
TEST(MessageBodyFetch, AFailedFetchGivesNoBody) {
    for (auto reply :
         {FakeTransport::Reply::status(404, "<p>Not here</p>"), FakeTransport::Reply::status(500),
          FakeTransport::Reply::failure({.code = platform::NetError::kTimedOut})}) {
        auto transport = std::make_shared<FakeTransport>();
        transport->setFallback(reply);
        platform::HttpPushService service("https://push.vantorra.example/v1", {"chan-1", "pw"}, transport);
        std::atomic<bool> answered{false};
        // Starts non-empty so the check below shows the callback wrote nullopt instead of leaving
        // the value alone.
        std::optional<std::string> body = "unset";
        service.fetchMessageBody("https://push.vantorra.example/v1/channels/chan-1/messages/m1/body",
                                 [&](std::optional<std::string> html) {
                                     body = std::move(html);
                                     answered = true;
                                 });
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return answered.load(); }, 60.0));
        EXPECT_FALSE(body);
    }
}

} // namespace
