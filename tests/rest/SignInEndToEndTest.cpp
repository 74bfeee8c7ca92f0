// End to end: the REST client signs the demo customer in at the local sample services over TLS.
#include "RestTestSupport.h"

#include "core/service/RESTProtocol.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlTransport.h"
#include "support/SampleServices.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Filled by whichever callback runs; done tells the run loop in signIn when to stop.
struct Outcome {
    bool done = false;
    std::optional<platform::Json> answer;
    std::optional<platform::NetError> error;
    std::optional<int> status;
};

Outcome signIn(const testsupport::SampleServices& services, std::optional<std::filesystem::path> trustedCA,
               std::shared_ptr<resttest::FakeSession> session) {
    platform::CurlTransport::Options options;
    // With nullopt, only the default trust applies, so the sample services' generated CA is not
    // trusted.
    options.extraCAFile = trustedCA;
    RESTClientServices clientServices;
    clientServices.transport = std::make_shared<platform::CurlTransport>(options);
    clientServices.session = session;
    platform::Bundle bundle(services.resourcesFolder(), services.overlayFolder());
    auto protocol =
        RESTProtocol::initFromProtocolDefinition("HVRestProtocol", "production", bundle, clientServices);

    Outcome outcome;
    platform::HttpHeaders headers;
    headers.set("x-device", "E2E-DEVICE");
    // Both callbacks capture outcome by reference and write into it on the main run loop that
    // signIn drives below.
    protocol->performRequest(
        "GetUserInformation",
        RESTAuthentication{testsupport::SampleServices::kDemoEmail,
                           testsupport::SampleServices::kDemoPassword, ""},
        headers, platform::Json::object(),
        [&](const HydratedValue& value, const platform::HttpResponse& response) {
            outcome.answer = value.json();
            outcome.status = response.statusCode;
            outcome.done = true;
        },
        [&](const std::optional<platform::NetError>& error,
            const std::optional<platform::HttpResponse>& response) {
            outcome.error = error;
            // A status is recorded only when a response came back; the untrusted-certificate test
            // relies on it staying empty.
            if (response)
                outcome.status = response->statusCode;
            outcome.done = true;
        });
    // Runs the main run loop until a callback sets done or 30 seconds pass; the tests assert done
    // afterwards.
    platform::RunLoop::main().runUntil([&] { return outcome.done; }, 30.0);
    return outcome;
}

TEST(SignInEndToEnd, SignsInThroughLibcurlWithTheGeneratedCATrusted) {
    testsupport::SampleServices services;
    ASSERT_TRUE(services.started());
    auto session = std::make_shared<resttest::FakeSession>();
    auto outcome = signIn(services, services.caCertificate(), session);
    ASSERT_TRUE(outcome.done);
    ASSERT_TRUE(outcome.answer) << (outcome.error ? outcome.error->message : "no answer");
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ((*outcome.answer)["Customer"]["EmailAddress"], testsupport::SampleServices::kDemoEmail);
    // The session is expected to receive exactly one token, taken from the answer.
    ASSERT_EQ(session->tokens().size(), 1u) << "the access token rotates from the answer";
    EXPECT_FALSE(session->tokens().front().empty());
}

TEST(SignInEndToEnd, UntrustedCertificateFailsBeforeAnyCredentialIsSent) {
    testsupport::SampleServices services;
    ASSERT_TRUE(services.started());
    auto session = std::make_shared<resttest::FakeSession>();
    auto outcome = signIn(services, std::nullopt, session);
    ASSERT_TRUE(outcome.done);
    EXPECT_FALSE(outcome.answer);
    ASSERT_TRUE(outcome.error);
    // Either error code is accepted, since a refused TLS handshake can be reported with either
    // one.
    EXPECT_TRUE(outcome.error->code == platform::NetError::kServerCertificateUntrusted ||
                outcome.error->code == platform::NetError::kSecureConnectionFailed)
        << outcome.error->code;
    EXPECT_FALSE(outcome.status) << "no HTTP exchange took place, so no Authorization header left";
    // No token may reach the session when no exchange took place.
    EXPECT_TRUE(session->tokens().empty());
}

} // namespace
