// What the caller receives for each kind of answer, and on which queue.
#include "RestTestSupport.h"

#include "core/service/RESTDebugFaults.h"
#include "core/service/RESTProtocol.h"
#include "core/service/RESTRequest.h"
#include "platform/foundation/Base64.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using platform::FakeTransport;
using platform::Json;
using platform::NetError;
using resttest::requestEntry;

namespace {

// Base64 text, so the "vantorra" kind has a usable token to send.
const std::string kToken = platform::text::base64Encode("server-token");

// NoCallback means the caller hears nothing at all, neither success nor failure.
enum class Expect { Success, Failure, NoCallback };

struct OutcomeCase {
    std::string label;
    std::string request; // "SignIn" (path user/information), "Profile" (token request) or "Legal" (HTML)
    // Read by the 401 handling. A 401 for any request other than SignIn resets the session of a
    // signed-in customer with no callback, while a guest gets the failure.
    bool signedIn = false;
    // With this set, a transport error is reported to analytics as "offline" plus the URL instead
    // of as "http 0 no response".
    bool offline = false;
    // Default answer: a JSON body "{}" with status 200.
    FakeTransport::Reply reply = FakeTransport::Reply::json("{}");
    Expect expect = Expect::Success;
    std::string queue;       // "main", or "request" for the request's own queue
    std::string errorDomain; // failures
    int errorCode = 0;
    std::string result; // successes: the result's JSON text
    int status = 200;   // successes: the answer's status
    // Counts read from the session after the request. resets are sign-outs, and userUpdates are
    // the times the answer was offered to the current user. The table shows userUpdates only for
    // successful "Profile" answers.
    int resets = 0;
    int userUpdates = 0;
    // Events take the form "http <status> <reason in lower case> <url>". A 401 is reported even
    // when it then signs the customer out, but a transport error of SignIn is not reported.
    std::vector<std::string> analytics;
    // Tokens handed to the session: the Base64 of a non-empty X-Access-Token header, found in any
    // letter case and on failing statuses too.
    std::vector<std::string> tokens;
    // Lines of the touch log. Only the body's length and the status are written: "PIN 1234 <html>"
    // gives length 15, and the body text itself never appears.
    std::vector<std::string> touchLog;
};

// The full URLs named by the analytics lines, built from the base, the "v1/" segment and each
// entry's path.
const std::string kProfileUrl = "https://svc.example/api/v1/user/profile";
const std::string kSignInUrl = "https://svc.example/api/v1/user/information";

// Read together, the rows show that every failure reaches the caller on the main queue and every
// success on the request's own queue. A 204, an empty body or a whitespace-only body (" \r\n\t "
// is 5 characters) succeeds with "{}" after a touch log line. A text/html accept passes the body
// back as a JSON string.
std::vector<OutcomeCase> outcomeCases() {
    return {
        {.label = "TransportErrorFailsOnMainAndIsReported",
         .request = "Profile",
         .reply = FakeTransport::Reply::failure({.code = NetError::kCannotConnectToHost}),
         .expect = Expect::Failure,
         .queue = "main",
         .errorDomain = NetError::kURLErrorDomain,
         .errorCode = NetError::kCannotConnectToHost,
         .analytics = {"http 0 no response " + kProfileUrl}},
        {.label = "TransportErrorWhileOfflineIsReportedAsOffline",
         .request = "Profile",
         .offline = true,
         .reply = FakeTransport::Reply::failure({.code = NetError::kNotConnectedToInternet}),
         .expect = Expect::Failure,
         .queue = "main",
         .errorDomain = NetError::kURLErrorDomain,
         .errorCode = NetError::kNotConnectedToInternet,
         .analytics = {"offline " + kProfileUrl}},
        {.label = "TransportErrorOfSignInIsNotReported",
         .request = "SignIn",
         .reply = FakeTransport::Reply::failure({.code = NetError::kTimedOut}),
         .expect = Expect::Failure,
         .queue = "main",
         .errorDomain = NetError::kURLErrorDomain,
         .errorCode = NetError::kTimedOut},
        {.label = "RefusedChallengeSignsOutAndStillFails",
         .request = "Profile",
         .signedIn = true,
         .reply = FakeTransport::Reply::failure({.code = NetError::kUserCancelledAuthentication}),
         .expect = Expect::Failure,
         .queue = "main",
         .errorDomain = NetError::kURLErrorDomain,
         .errorCode = NetError::kUserCancelledAuthentication,
         .resets = 1,
         .analytics = {"http 401 unauthorized " + kProfileUrl}},
        {.label = "Status401OfSignInFailsWithoutReset",
         .request = "SignIn",
         .signedIn = true,
         .reply = FakeTransport::Reply::json("{}", 401),
         .expect = Expect::Failure,
         .queue = "main",
         .errorDomain = "request",
         .errorCode = 401,
         .analytics = {"http 401 unauthorized " + kSignInUrl}},
        {.label = "Status401OfSignInForAGuestFails",
         .request = "SignIn",
         .reply = FakeTransport::Reply::json("{}", 401),
         .expect = Expect::Failure,
         .queue = "main",
         .errorDomain = "request",
         .errorCode = 401,
         .analytics = {"http 401 unauthorized " + kSignInUrl}},
        {.label = "Status401OfOtherRequestSignsOutWithoutCallback",
         .request = "Profile",
         .signedIn = true,
         .reply = FakeTransport::Reply::json("{}", 401),
         .expect = Expect::NoCallback,
         .resets = 1,
         .analytics = {"http 401 unauthorized " + kProfileUrl}},
        {.label = "Status401OfOtherRequestForAGuestFails",
         .request = "Profile",
         .reply = FakeTransport::Reply::json("{}", 401),
         .expect = Expect::Failure,
         .queue = "main",
         .errorDomain = "request",
         .errorCode = 401,
         .analytics = {"http 401 unauthorized " + kProfileUrl}},
        {.label = "Status500FailsOnMain",
         .request = "Profile",
         .signedIn = true,
         .reply = FakeTransport::Reply::json(R"({"error":"x"})", 500),
         .expect = Expect::Failure,
         .queue = "main",
         .errorDomain = "request",
         .errorCode = 500,
         .analytics = {"http 500 internal server error " + kProfileUrl}},
        {.label = "DecodableJsonSucceedsOnTheRequestQueueAfterTheUserRefresh",
         .request = "Profile",
         .signedIn = true,
         .reply = FakeTransport::Reply::json(R"({"Points":{"Available":120},"List":[1,2]})"),
         .queue = "request",
         .result = R"({"Points":{"Available":120},"List":[1,2]})",
         .userUpdates = 1},
        {.label = "UndecodableJsonFailsAndLogsOnlyLengthAndStatus",
         .request = "Profile",
         .reply = FakeTransport::Reply::json("PIN 1234 <html>", 200),
         .expect = Expect::Failure,
         .queue = "main",
         .errorDomain = NetError::kURLErrorDomain,
         .errorCode = RESTRequest::kCannotParseResponse,
         .touchLog = {"JSON Hydration Failed with JSON DATA: length 15, status 200"}},
        {.label = "NoContentSucceedsWithAnEmptyDictionary",
         .request = "Profile",
         .reply = FakeTransport::Reply::status(204),
         .queue = "request",
         .result = "{}",
         .status = 204,
         .userUpdates = 1,
         .touchLog = {"JSON Hydration Failed with JSON DATA: length 0, status 204"}},
        {.label = "EmptyBodySucceedsWithAnEmptyDictionary",
         .request = "Profile",
         .reply = FakeTransport::Reply::json(""),
         .queue = "request",
         .result = "{}",
         .userUpdates = 1,
         .touchLog = {"JSON Hydration Failed with JSON DATA: length 0, status 200"}},
        {.label = "BlankBodySucceedsWithAnEmptyDictionary",
         .request = "Profile",
         .reply = FakeTransport::Reply::json(" \r\n\t "),
         .queue = "request",
         .result = "{}",
         .userUpdates = 1,
         .touchLog = {"JSON Hydration Failed with JSON DATA: length 5, status 200"}},
        {.label = "OtherAcceptGivesTheBodyText",
         .request = "Legal",
         .reply = FakeTransport::Reply::status(200, "<p>Terms</p>").header("Content-Type", "text/html"),
         .queue = "request",
         .result = R"("<p>Terms</p>")"},
        {.label = "TokenHeaderInLowerCaseRotatesTheToken",
         .request = "Profile",
         .reply = FakeTransport::Reply::json("{}").header("x-access-token", "abc"),
         .queue = "request",
         .result = "{}",
         .userUpdates = 1,
         .tokens = {platform::text::base64Encode("abc")}},
        {.label = "TokenRotatesOnAFailureStatusToo",
         .request = "Profile",
         .reply = FakeTransport::Reply::json("{}", 503).header("X-Access-Token", "next"),
         .expect = Expect::Failure,
         .queue = "main",
         .errorDomain = "request",
         .errorCode = 503,
         .analytics = {"http 503 service unavailable " + kProfileUrl},
         .tokens = {platform::text::base64Encode("next")}},
        {.label = "EmptyTokenHeaderLeavesTheToken",
         .request = "Profile",
         .reply = FakeTransport::Reply::json("{}").header("X-Access-Token", ""),
         .queue = "request",
         .result = "{}",
         .userUpdates = 1},
    };
}

// Three requests with different authentication kinds. "Legal" also names "text/html" as what it
// accepts, which makes its result the body text instead of parsed JSON.
Json outcomeRequests() {
    return Json::array({requestEntry("SignIn", "GET", "user/information", "basic"),
                        requestEntry("Profile", "GET", "user/profile", "vantorra"),
                        requestEntry("Legal", "GET", "content/terms", "userdefined", "text/html")});
}

void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.label;
}

class RESTRequestOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(RESTRequestOutcome, ReachesTheCallerAsExpected) {
    const OutcomeCase& c = GetParam();
    resttest::Fakes fakes;
    // The session state and the offline switch are set before the protocol is given the services.
    fakes.session->signedIn = c.signedIn;
    *fakes.offline = c.offline;
    // "*" matches any method, so every request to svc.example gets this case's reply.
    fakes.transport->on("*", "svc.example", c.reply);
    const std::string environment = "outcome";
    RESTProtocol protocol;
    protocol.setEnvironmentKey(environment);
    protocol.setServices(fakes.services());
    protocol.loadProtocolDefinition(resttest::protocolDefinition(outcomeRequests(), environment));
    fakes.markIdle();

    resttest::Outcome outcome;
    // Carries a user name, a password and a token at once, so each authentication kind can take
    // the credential it uses.
    RESTAuthentication authentication{.userName = "ana", .password = "secret", .accessToken = kToken};
    protocol.performRequest(c.request, authentication, {}, Json::object(), outcome.success(),
                            outcome.failure());
    ASSERT_TRUE(fakes.waitUntilRequestsFinish());

    switch (c.expect) {
    case Expect::Success:
        ASSERT_TRUE(outcome.succeeded());
        EXPECT_EQ(outcome.result().json().dump(), c.result);
        // The answer's status stays available alongside the result, e.g. 204 for the no-content
        // row.
        EXPECT_EQ(outcome.response()->statusCode, c.status);
        break;
    case Expect::Failure:
        ASSERT_TRUE(outcome.failed());
        ASSERT_TRUE(outcome.error());
        EXPECT_EQ(outcome.error()->domain, c.errorDomain);
        EXPECT_EQ(outcome.error()->code, c.errorCode);
        break;
    case Expect::NoCallback:
        // calls() counts both callbacks, so 0 shows that neither ran.
        EXPECT_EQ(outcome.calls(), 0);
        break;
    }
    // Only a callback records a queue. A "request" row is compared with
    // RESTRequest::queueLabelForRequest of the request name.
    if (c.expect != Expect::NoCallback)
        EXPECT_EQ(outcome.queue(),
                  c.queue == "request" ? RESTRequest::queueLabelForRequest(c.request) : c.queue);
    EXPECT_EQ(fakes.session->resets.load(), c.resets);
    EXPECT_EQ(fakes.session->userUpdates.load(), c.userUpdates);
    // Whole-vector equality also shows that nothing extra was reported, rotated or logged.
    EXPECT_EQ(fakes.analytics->events(), c.analytics);
    EXPECT_EQ(fakes.session->tokens(), c.tokens);
    EXPECT_EQ(fakes.touchLog->entries(), c.touchLog);
}

INSTANTIATE_TEST_SUITE_P(Cases, RESTRequestOutcome, ::testing::ValuesIn(outcomeCases()),
                         [](const auto& info) { return info.param.label; });

// The switches that spoil answers on purpose, per perform operation.
struct SpoiledCase {
    std::string label;
    int status = 200;
    std::string operation; // "plain", "json", "encoded"
    int errorCode = 0;     // of the failure; 0: no callback (the 401 test signed the customer out)
    int resets = 0;
};

void PrintTo(const SpoiledCase& c, std::ostream* os) {
    *os << c.label;
}

class RESTRequestSpoiled : public ::testing::TestWithParam<SpoiledCase> {};

TEST_P(RESTRequestSpoiled, TurnsTheAnswerIntoAFailure) {
    const SpoiledCase& c = GetParam();
    resttest::Fakes fakes;
    fakes.session->signedIn = true;
    // Every request gets a "{}" body with the row's status.
    fakes.transport->on("*", "svc.example", FakeTransport::Reply::json("{}", c.status));
    // Switched on at 50 percent with the draw fixed at 49; since 49 is below 50, every answer in
    // this test is spoiled.
    auto faults = std::make_shared<RESTDebugFaults>();
    faults->setBadWebservicesEnabled(true);
    faults->setBadWebserviceModifier(50.0f);
    faults->setDrawSource([] { return 49; });
    auto services = fakes.services();
    services.debugFaults = faults;
    RESTProtocol protocol;
    protocol.setEnvironmentKey("spoiled");
    protocol.setServices(services);
    protocol.loadProtocolDefinition(
        resttest::protocolDefinition(Json::array({requestEntry("Get", "GET", "items", "vantorra"),
                                                  requestEntry("Post", "POST", "items", "vantorra")}),
                                     "spoiled"));
    fakes.markIdle();

    resttest::Outcome outcome;
    const RESTAuthentication authentication{.accessToken = kToken};
    // GET for the plain and encoded operations, POST for the JSON one, which takes its body as
    // text.
    if (c.operation == "plain")
        protocol.performRequest("Get", authentication, {}, Json::object(), outcome.success(),
                                outcome.failure());
    else if (c.operation == "json")
        protocol.performRequestWithJson("Post", authentication, {}, "[]", outcome.success(),
                                        outcome.failure());
    else
        protocol.performRequestEncoded("Get", authentication, {}, Json::object(), outcome.success(),
                                       outcome.failure());
    ASSERT_TRUE(fakes.waitUntilRequestsFinish());

    if (c.errorCode == 0) {
        EXPECT_EQ(outcome.calls(), 0);
    } else {
        ASSERT_TRUE(outcome.failed());
        EXPECT_EQ(outcome.error()->domain, "request");
        EXPECT_EQ(outcome.error()->code, c.errorCode);
        // A spoiled answer always fails on the main queue.
        EXPECT_EQ(outcome.queue(), "main");
    }
    EXPECT_EQ(fakes.session->resets.load(), c.resets);
    // One toast per spoiled answer, with exactly this text.
    EXPECT_EQ(*fakes.toasts, std::vector<std::string>{"BAD WEBSERVICE INCOMING!"});
}

// Plain keeps the real status as the failure code: a spoiled 200 fails with code 200, and a
// spoiled 401 fails with 401 and no sign-out. The JSON and encoded operations report -9999
// instead, except that a JSON 401 still signs the customer out with no callback.
INSTANTIATE_TEST_SUITE_P(
    Cases, RESTRequestSpoiled,
    ::testing::Values(SpoiledCase{"PlainKeepsTheRealStatus", 200, "plain", 200, 0},
                      SpoiledCase{"JsonReportsTheBadStatus", 200, "json", -9999, 0},
                      SpoiledCase{"EncodedReportsTheBadStatus", 200, "encoded", -9999, 0},
                      SpoiledCase{"Plain401IsNotTakenForUnauthorised", 401, "plain", 401, 0},
                      SpoiledCase{"Json401StillSignsOut", 401, "json", 0, 1},
                      SpoiledCase{"Encoded401IsNotTakenForUnauthorised", 401, "encoded", -9999, 0}),
    [](const auto& info) { return info.param.label; });

// The four settings trace the rule. Switched off, nothing is spoiled, even at 100 percent. A draw
// of 50 against 50 percent does not spoil, so the draw must be strictly below. 0 percent spoils
// nothing, even with a draw of 0. A draw of 49 against 50 spoils.
TEST(RESTRequestSpoiledOff, AnswersAreLeftAloneUnlessTheSwitchIsOnAndTheDrawIsUnderThePercentage) {
    struct Setting {
        bool enabled;
        float percent;
        int draw;
        bool spoiled;
    };
    for (const auto& setting : {Setting{false, 100.0f, 0, false}, Setting{true, 50.0f, 50, false},
                                Setting{true, 0.0f, 0, false}, Setting{true, 50.0f, 49, true}}) {
        resttest::Fakes fakes;
        auto faults = std::make_shared<RESTDebugFaults>();
        faults->setBadWebservicesEnabled(setting.enabled);
        faults->setBadWebserviceModifier(setting.percent);
        faults->setDrawSource([draw = setting.draw] { return draw; });
        auto services = fakes.services();
        services.debugFaults = faults;
        RESTProtocol protocol;
        protocol.setEnvironmentKey("spoiled-off");
        protocol.setServices(services);
        protocol.loadProtocolDefinition(
            resttest::protocolDefinition(Json::array({requestEntry("Get", "GET", "items")}), "spoiled-off"));
        fakes.markIdle();
        resttest::Outcome outcome;
        protocol.performRequest("Get", {}, {}, Json::object(), outcome.success(), outcome.failure());
        ASSERT_TRUE(fakes.waitUntilRequestsFinish());
        // Streams the setting into the message so a failing iteration can be told apart.
        EXPECT_EQ(outcome.failed(), setting.spoiled) << setting.percent << " " << setting.draw;
        EXPECT_EQ(outcome.succeeded(), !setting.spoiled);
    }
    // A freshly constructed RESTDebugFaults has both switches off.
    EXPECT_FALSE(RESTDebugFaults().badWebservicesEnabled());
    EXPECT_FALSE(RESTDebugFaults().nullDataEnabled());
}

// Only the plain operations offer the answer to the current user; every operation rotates the token.
TEST(RESTRequestOperations, OnlyPlainAnswersRefreshTheUser) {
    resttest::Fakes fakes;
    // Every answer carries X-Access-Token "t", so each of the four calls rotates the token.
    fakes.transport->on("*", "svc.example",
                        FakeTransport::Reply::json(R"({"ok":true})").header("X-Access-Token", "t"));
    RESTProtocol protocol;
    protocol.setEnvironmentKey("operations");
    protocol.setServices(fakes.services());
    protocol.loadProtocolDefinition(resttest::protocolDefinition(
        Json::array({requestEntry("Get", "GET", "items"), requestEntry("Post", "POST", "items")}),
        "operations"));
    fakes.markIdle();

    resttest::Outcome plain, timed, json, encoded;
    protocol.performRequest("Get", {}, {}, Json::object(), plain.success(), plain.failure());
    protocol.performRequest("Get", {}, {}, Json::object(), 5.0f, timed.success(), timed.failure());
    protocol.performRequestWithJson("Post", {}, {}, "{}", json.success(), json.failure());
    protocol.performRequestEncoded("Get", {}, {}, Json::object(), encoded.success(), encoded.failure());
    ASSERT_TRUE(fakes.waitUntilRequestsFinish());

    for (const auto* outcome : {&plain, &timed, &json, &encoded}) {
        ASSERT_TRUE(outcome->succeeded());
        EXPECT_EQ(outcome->result().json(), Json::parse(R"({"ok":true})"));
    }
    // Only performRequest and its timeout overload offer the answer to the user, giving 2; the
    // JSON and encoded operations do not.
    EXPECT_EQ(fakes.session->userUpdates.load(), 2);
    // One token per call, 4 in all.
    EXPECT_EQ(fakes.session->tokens().size(), 4u);
}

// Each call pairs an operation with a verb it refuses: JSON with GET, encoded with POST, plain
// with PATCH.
TEST(RESTRequestOperations, AVerbTheOperationCannotSendFailsOnMainAndSendsNothing) {
    resttest::Fakes fakes;
    RESTProtocol protocol;
    protocol.setEnvironmentKey("verbs");
    protocol.setServices(fakes.services());
    protocol.loadProtocolDefinition(resttest::protocolDefinition(
        Json::array({requestEntry("Get", "GET", "items"), requestEntry("Post", "POST", "items"),
                     requestEntry("Patch", "PATCH", "items")}),
        "verbs"));
    fakes.markIdle();

    resttest::Outcome getAsJson, postEncoded, patchPlain;
    protocol.performRequestWithJson("Get", {}, {}, "{}", getAsJson.success(), getAsJson.failure());
    protocol.performRequestEncoded("Post", {}, {}, Json::object(), postEncoded.success(),
                                   postEncoded.failure());
    protocol.performRequest("Patch", {}, {}, Json::object(), patchPlain.success(), patchPlain.failure());
    ASSERT_TRUE(fakes.waitUntilRequestsFinish());

    for (const auto* outcome : {&getAsJson, &postEncoded, &patchPlain}) {
        ASSERT_TRUE(outcome->failed());
        EXPECT_EQ(outcome->error()->code, RESTRequest::kUnsupportedVerb);
        EXPECT_EQ(outcome->queue(), "main");
    }
    // The refusal happens before sending, so the transport saw no request.
    EXPECT_EQ(fakes.transport->requestCount(), 0u);
}

TEST(RESTRequestOperations, AMappedClassThatIsMissingIsAFailureForTheCaller) {
    resttest::Fakes fakes;
    // Registered under GET and "items", where the other tests use "*" and the host.
    fakes.transport->on("GET", "items", FakeTransport::Reply::json(R"({"Title":"x"})"));
    auto entry = requestEntry("Get", "GET", "items");
    // Maps the empty key to a class name that was never registered, so turning the answer into
    // that class fails.
    entry["responseClassMappings"] = {{"", "ClassNobodyRegistered"}};
    RESTProtocol protocol;
    protocol.setEnvironmentKey("missing-class");
    protocol.setServices(fakes.services());
    protocol.loadProtocolDefinition(resttest::protocolDefinition(Json::array({entry}), "missing-class"));
    fakes.markIdle();

    resttest::Outcome outcome;
    protocol.performRequest("Get", {}, {}, Json::object(), outcome.success(), outcome.failure());
    ASSERT_TRUE(fakes.waitUntilRequestsFinish());

    ASSERT_TRUE(outcome.failed());
    // Reported as kCannotParseResponse, with the missing class name in the message, so the failure
    // can be traced to the mapping.
    EXPECT_EQ(outcome.error()->code, RESTRequest::kCannotParseResponse);
    EXPECT_NE(outcome.error()->message.find("ClassNobodyRegistered"), std::string::npos);
    EXPECT_EQ(outcome.queue(), "main");
    // The failed mapping stops the answer before it is offered to the current user.
    EXPECT_EQ(fakes.session->userUpdates.load(), 0);
}

} // namespace
