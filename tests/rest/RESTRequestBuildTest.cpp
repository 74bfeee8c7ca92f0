// How each perform operation turns a definition, credentials, headers and payload into the HTTP
// request on the wire.
#include "RestTestSupport.h"

#include "core/service/RESTProtocol.h"
#include "platform/foundation/Base64.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using platform::Json;
using resttest::requestEntry;

namespace {

// Selects which perform call the test makes: performRequest, its overload with a timeout,
// performRequestWithJson or performRequestEncoded.
enum class Operation { Plain, TimeOut, WithJson, Encoded };

using Fields = std::vector<std::pair<std::string, std::string>>;

// One row of the table: the request entry and the inputs for the call, then what the transport
// must have been handed.
struct BuildCase {
    std::string label;
    Json entry;
    Operation operation = Operation::Plain;
    RESTAuthentication authentication;
    // Read by the "userdefined" kind, which sends the token only when the session reports a
    // signed-in customer and nothing for a guest.
    bool signedIn = false;
    // Set in this order on the request's headers. A name that matches an earlier header regardless
    // of case replaces that header's value but keeps its place and spelling, as the "Accept",
    // "authorization" and "X-Client" rows show.
    Fields callerHeaders;
    // Parsed with Json::parse for every operation except WithJson, which receives this text as it
    // is.
    std::string payload = "{}"; // JSON text (the body itself for the JSON operation)
    // Expected on the wire.
    std::string method;
    // For GET and DELETE every payload key is appended as a query parameter in the payload's own
    // order (ids, count, all, none). Values are escaped so that "&", "=", "+", ",", "/", ";" and
    // non-ASCII bytes cannot change the query, and null is sent as an empty value. "{{key}}" in
    // the path is replaced by the escaped value, with ".." becoming "%2E%2E" there. A key missing
    // from the payload leaves its placeholder as written.
    std::string url;
    // Compared as an ordered list of name and value pairs, so both order and the spelling of each
    // name matter. The order is content-type (bodies only), accept, Authorization, the caller's
    // headers, then x-client from the environment, which overrides a caller's value.
    Fields headers;
    // Empty unless the verb carries a body. POST and PUT send the payload as compact JSON with no
    // query, keeping keys that also filled the template. The JSON operation sends its text
    // unchanged.
    std::string body;
    // 20 seconds unless the case uses the timeout overload.
    double timeout = 20.0;
};

// Takes the entry by value, so only this copy of the entry from requestEntry is changed.
Json withMember(Json entry, const std::string& key, Json value) {
    entry[key] = std::move(value);
    return entry;
}

const std::string kBase = "https://svc.example/api/v1/";
// Base64 text, the form the "vantorra" kind sends after "HV ". A token that is not Base64, such as
// "not base64!", sends no credential at all.
const std::string kToken = platform::text::base64Encode("server-token");

std::vector<BuildCase> buildCases() {
    return {
        {.label = "GetWithEmptyPayloadHasNoQuery",
         .entry = requestEntry("Plain", "GET", "stores"),
         .callerHeaders = {{"x-device", "device-1"}},
         .method = "GET",
         .url = kBase + "stores",
         .headers = {{"accept", "application/json"}, {"x-device", "device-1"}, {"x-client", "environment"}}},
        {.label = "TemplateIsFilledAndEveryPayloadKeyStillGoesToTheQuery",
         .entry = requestEntry("Plain", "GET", "catalog/products/{{productID}}/availability"),
         .payload = R"({"productID":"A B/1?x=2","q":"red car"})",
         .method = "GET",
         .url = kBase +
                "catalog/products/A%20B%2F1%3Fx%3D2/availability?productID=A%20B%2F1%3Fx%3D2&q=red%20car",
         .headers = {{"accept", "application/json"}, {"x-client", "environment"}}},
        {.label = "DotSegmentsInATemplateStayOneSegment",
         .entry = requestEntry("Plain", "GET", "library/{{List}}/{{PRODUCTKEY}}"),
         .payload = R"({"List":"..","PRODUCTKEY":"."})",
         .method = "GET",
         .url = kBase + "library/%2E%2E/%2E?List=..&PRODUCTKEY=.",
         .headers = {{"accept", "application/json"}, {"x-client", "environment"}}},
        {.label = "TemplateWithoutPayloadKeyStays",
         .entry = requestEntry("Plain", "GET", "library/{{List}}/{{PRODUCTKEY}}"),
         .payload = R"({"List":"wishtoown"})",
         .method = "GET",
         .url = kBase + "library/wishtoown/{{PRODUCTKEY}}?List=wishtoown",
         .headers = {{"accept", "application/json"}, {"x-client", "environment"}}},
        {.label = "PlainQueryEscapesDelimitersSoAValueCannotAddAParameter",
         .entry = requestEntry("Plain", "GET", "catalog/search"),
         .payload = R"({"search":"starfall&recordFilter=all","term":"a+b=c,d/e;é"})",
         .method = "GET",
         .url = kBase + "catalog/search?search=starfall%26recordFilter%3Dall&term=a%2Bb%3Dc%2Cd%2Fe%3B%C3%A9",
         .headers = {{"accept", "application/json"}, {"x-client", "environment"}}},
        {.label = "NonTextValuesAreSentAsTheirJsonText",
         .entry = requestEntry("Plain", "DELETE", "trade/quotes"),
         .payload = R"({"ids":"q1,q2","count":2,"all":false,"none":null})",
         .method = "DELETE",
         .url = kBase + "trade/quotes?ids=q1%2Cq2&count=2&all=false&none=",
         .headers = {{"accept", "application/json"}, {"x-client", "environment"}}},
        {.label = "PostSendsContentTypeAndTheWholePayloadAsCompactJson",
         .entry = requestEntry("Plain", "POST", "rewards/card/unlock", "vantorra"),
         .authentication = {.accessToken = kToken},
         .callerHeaders = {{"x-device", "device-1"}},
         .payload = R"({"pin":"1234","StoreNumbers":[12]})",
         .method = "POST",
         .url = kBase + "rewards/card/unlock",
         .headers = {{"content-type", "application/json"},
                     {"accept", "application/json"},
                     {"Authorization", "HV " + kToken},
                     {"x-device", "device-1"},
                     {"x-client", "environment"}},
         .body = R"({"pin":"1234","StoreNumbers":[12]})"},
        {.label = "PutFillsTheTemplateAndKeepsTheKeyInTheBody",
         .entry = requestEntry("Plain", "PUT", "trade/quotes/{{TRADEQUOTEID}}/refresh", "vantorra"),
         .authentication = {.accessToken = kToken},
         .payload = R"({"TRADEQUOTEID":"Q 7"})",
         .method = "PUT",
         .url = kBase + "trade/quotes/Q%207/refresh",
         .headers = {{"content-type", "application/json"},
                     {"accept", "application/json"},
                     {"Authorization", "HV " + kToken},
                     {"x-client", "environment"}},
         .body = R"({"TRADEQUOTEID":"Q 7"})"},
        {.label = "BasicSendsTheBase64OfUserColonPassword",
         .entry = requestEntry("SignIn", "GET", "user/information", "basic"),
         .authentication = {.userName = "ana@example.com", .password = "pa:ss é"},
         .method = "GET",
         .url = kBase + "user/information",
         .headers = {{"accept", "application/json"},
                     {"Authorization", "Basic " + platform::text::base64Encode("ana@example.com:pa:ss é")},
                     {"x-client", "environment"}}},
        {.label = "UserDefinedSendsTheTokenForASignedInCustomer",
         .entry = requestEntry("Plain", "GET", "app/configuration", "userdefined"),
         .authentication = {.accessToken = kToken},
         .signedIn = true,
         .method = "GET",
         .url = kBase + "app/configuration",
         .headers = {{"accept", "application/json"},
                     {"Authorization", "HV " + kToken},
                     {"x-client", "environment"}}},
        {.label = "UserDefinedSendsNothingForAGuest",
         .entry = requestEntry("Plain", "GET", "app/configuration", "userdefined"),
         .authentication = {.accessToken = kToken},
         .method = "GET",
         .url = kBase + "app/configuration",
         .headers = {{"accept", "application/json"}, {"x-client", "environment"}}},
        {.label = "TokenKindWithoutAUsableTokenSendsNoCredential",
         .entry = requestEntry("Plain", "GET", "user/profile", "vantorra"),
         .authentication = {.accessToken = "not base64!"},
         .method = "GET",
         .url = kBase + "user/profile",
         .headers = {{"accept", "application/json"}, {"x-client", "environment"}}},
        {.label = "UnknownKindSendsNoCredential",
         .entry = requestEntry("Plain", "GET", "stores", "Vantorra"),
         .authentication = {.accessToken = kToken},
         .method = "GET",
         .url = kBase + "stores",
         .headers = {{"accept", "application/json"}, {"x-client", "environment"}}},
        {.label = "CallerHeadersReplaceAcceptAndAuthorizationInPlace",
         .entry = requestEntry("Plain", "GET", "user/profile", "vantorra"),
         .authentication = {.accessToken = kToken},
         .callerHeaders = {{"Accept", "text/plain"},
                           {"authorization", "Custom 1"},
                           {"x-range", "page=3,size=20"}},
         .method = "GET",
         .url = kBase + "user/profile",
         .headers = {{"accept", "text/plain"},
                     {"Authorization", "Custom 1"},
                     {"x-range", "page=3,size=20"},
                     {"x-client", "environment"}}},
        {.label = "EnvironmentHeaderWinsOverTheCallers",
         .entry = requestEntry("Plain", "GET", "stores"),
         .callerHeaders = {{"X-Client", "caller"}, {"x-device", "device-1"}},
         .method = "GET",
         .url = kBase + "stores",
         .headers = {{"accept", "application/json"}, {"X-Client", "environment"}, {"x-device", "device-1"}}},
        {.label = "OwnBaseUriIsKept",
         .entry = withMember(requestEntry("Plain", "GET", "banners"), "baseUri", "https://content.example/"),
         .method = "GET",
         .url = "https://content.example/v1/banners",
         .headers = {{"accept", "application/json"}, {"x-client", "environment"}}},
        {.label = "MissingVersionMappingMeansNoPrefix",
         .entry = withMember(requestEntry("Plain", "GET", "stores"), "serviceVersionMapping", Json::object()),
         .method = "GET",
         .url = "https://svc.example/api/stores",
         .headers = {{"accept", "application/json"}, {"x-client", "environment"}}},
        {.label = "TimeOutOperationWaitsTheGivenSeconds",
         .entry = requestEntry("Credit", "GET", "user/storecredit", "vantorra"),
         .operation = Operation::TimeOut,
         .authentication = {.accessToken = kToken},
         .callerHeaders = {{"x-card-number", "6000123"}},
         .method = "GET",
         .url = kBase + "user/storecredit",
         .headers = {{"accept", "application/json"},
                     {"Authorization", "HV " + kToken},
                     {"x-card-number", "6000123"},
                     {"x-client", "environment"}},
         .timeout = 60.0},
        {.label = "JsonOperationPostsTheTextUnchangedAndFillsNoTemplate",
         .entry = requestEntry("Events", "POST", "analytics/{{batch}}", "userdefined"),
         .operation = Operation::WithJson,
         .payload = R"([ {"batch": "b 1"} ])",
         .method = "POST",
         .url = kBase + "analytics/{{batch}}",
         .headers = {{"content-type", "application/json"},
                     {"accept", "application/json"},
                     {"x-client", "environment"}},
         .body = R"([ {"batch": "b 1"} ])"},
        {.label = "EncodedOperationEscapesStrictly",
         .entry = requestEntry("Rewards", "GET", "rewards/catalog/products/{{REWARDKEY}}"),
         .operation = Operation::Encoded,
         .payload = R"({"REWARDKEY":"k/1","q":"a&b=c #1"})",
         .method = "GET",
         .url = kBase + "rewards/catalog/products/k%2F1?REWARDKEY=k%2F1&q=a%26b%3Dc%20%231",
         .headers = {{"accept", "application/json"}, {"x-client", "environment"}}},
    };
}

// Found by gtest through argument-dependent lookup, so a failing case is printed by its label
// instead of as raw bytes.
void PrintTo(const BuildCase& c, std::ostream* os) {
    *os << c.label;
}

class RESTRequestBuild : public ::testing::TestWithParam<BuildCase> {};

TEST_P(RESTRequestBuild, SendsTheExpectedRequest) {
    const BuildCase& c = GetParam();
    resttest::Fakes fakes;
    fakes.session->signedIn = c.signedIn;
    // Each case loads its definition under its own environment key, built from the label, and that
    // same key is set on the protocol before loading.
    const std::string environment = "build-" + c.label;
    RESTProtocol protocol;
    protocol.setEnvironmentKey(environment);
    protocol.setServices(fakes.services());
    protocol.loadProtocolDefinition(resttest::protocolDefinition(Json::array({c.entry}), environment));
    // Called after loading and before the perform call, the order every test here follows before
    // it waits for requests to finish.
    fakes.markIdle();

    platform::HttpHeaders headers;
    for (const auto& [name, value] : c.callerHeaders)
        headers.set(name, value);
    // The entry's requestName is the name each perform call looks up.
    const std::string name = c.entry["requestName"];
    resttest::Outcome outcome;
    switch (c.operation) {
    case Operation::Plain:
        protocol.performRequest(name, c.authentication, headers, Json::parse(c.payload), outcome.success(),
                                outcome.failure());
        break;
    case Operation::TimeOut:
        // The 60.0f passed here is the timeout the TimeOut row expects; the other operations leave
        // the 20-second default.
        protocol.performRequest(name, c.authentication, headers, Json::parse(c.payload), 60.0f,
                                outcome.success(), outcome.failure());
        break;
    case Operation::WithJson:
        // The payload goes in as text, which is why the JSON row keeps its spaces and its
        // "{{batch}}" placeholder stays unfilled.
        protocol.performRequestWithJson(name, c.authentication, headers, c.payload, outcome.success(),
                                        outcome.failure());
        break;
    case Operation::Encoded:
        protocol.performRequestEncoded(name, c.authentication, headers, Json::parse(c.payload),
                                       outcome.success(), outcome.failure());
        break;
    }
    // No reply is registered on the transport in these tests, yet every case expects a success, so
    // only the request's shape is under test.
    ASSERT_TRUE(fakes.waitUntilRequestsFinish());
    EXPECT_TRUE(outcome.succeeded());

    // Exactly one request must have been sent; lastRequest() is dereferenced on the next line
    // without a further check.
    ASSERT_EQ(fakes.transport->requestCount(), 1u);
    const auto sent = *fakes.transport->lastRequest();
    EXPECT_EQ(sent.method, c.method);
    EXPECT_EQ(sent.url, c.url);
    EXPECT_EQ(sent.headers.fields(), c.headers);
    EXPECT_EQ(sent.body, c.body);
    // Exact comparison works because 60.0f and 20.0 are both exactly representable.
    EXPECT_DOUBLE_EQ(sent.timeoutSeconds, c.timeout);
}

// The label becomes the test name, so labels must stay unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RESTRequestBuild, ::testing::ValuesIn(buildCases()),
                         [](const auto& info) { return info.param.label; });

} // namespace
