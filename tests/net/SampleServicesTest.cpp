/*
 * Tests the sample services both piece by piece and as a running server. The pieces are route
 * matching from a protocol definition, the overlay that points base URIs at the server, the fault
 * rule parser, demo account credential checks, access token signing and key keeping, and
 * certificate generation. The SampleServerTest fixture starts a SampleServer on its own thread in
 * a private folder. It then calls the server through CurlTransport, trusting the CA the server
 * generated, so every answer crosses real TLS. Tests that need the HV scheme first get a token
 * from signIn. HostRoutes is process-wide state, so each test that configures it sets it back to
 * empty right after use.
 */
#include "NetTestSupport.h"

#include "platform/foundation/Base64.h"
#include "platform/foundation/Bundle.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/HostRoutes.h"
#include "support/TestEnvironment.h"
#include "tools/sample-services/AccessTokens.h"
#include "tools/sample-services/DemoAccount.h"
#include "tools/sample-services/FaultPlan.h"
#include "tools/sample-services/ProtocolOverlay.h"
#include "tools/sample-services/ProtocolRoutes.h"
#include "tools/sample-services/SampleCertificates.h"
#include "tools/sample-services/SampleServer.h"

#include "platform/foundation/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

using platform::Json;

namespace {

// A protocol definition of our own, so these tests do not depend on the application's file.
Json testProtocol() {
    // The seven requests cover what the router must tell apart: two verbs on one path, a templated
    // segment, a literal path that shares that template's prefix, two templates in one path, and a
    // request with its own base URI. The beta environment has a base URI but no hostName and no
    // version mapping.
    return Json::parse(R"({
      "environments": {
        "production": {"baseUri": "https://services.vantorra.example/mobile/", "hostName": "services.vantorra.example"},
        "beta": {"baseUri": "https://beta.vantorra.example/mobile/"}
      },
      "requests": [
        {"requestName": "GetUserInformation", "uri": "user/information", "httpVerb": "GET",
         "serviceVersionMapping": {"production": "v1/"}, "authentication": "basic"},
        {"requestName": "UpdateUserInformation", "uri": "user/information", "httpVerb": "PUT",
         "serviceVersionMapping": {"production": "v1/"}, "authentication": "vantorra"},
        {"requestName": "GetConfigInformation", "uri": "config", "httpVerb": "GET",
         "serviceVersionMapping": {"production": "v1/"}, "authentication": "userdefined"},
        {"requestName": "GetProduct", "uri": "products/{{productId}}", "httpVerb": "GET",
         "serviceVersionMapping": {"production": "v2/"}},
        {"requestName": "EnhancedProductSearch", "uri": "products/search?format=json", "httpVerb": "GET",
         "serviceVersionMapping": {"production": "v2/"}},
        {"requestName": "GameLibraryDelete", "uri": "user/gamelibrary/{{List}}/{{PRODUCTKEY}}", "httpVerb": "DELETE",
         "serviceVersionMapping": {"production": "v1/"}, "authentication": "vantorra"},
        {"requestName": "AnalyticsEvent", "uri": "events", "httpVerb": "POST",
         "baseUri": "https://analytics.vantorra.example/collect/"}
      ]
    })");
}

// Written with two-space indents; the stream is flushed and closed when out leaves scope, before
// any caller reads the file.
void writeJson(const std::filesystem::path& file, const Json& value) {
    std::ofstream out(file);
    out << value.dump(2);
}

// Builds an Authorization value from "email:password"; the password may itself hold colons, e.g.
// ("a", "b:c") encodes "a:b:c".
std::string basic(const std::string& email, const std::string& password) {
    return "Basic " + platform::text::base64Encode(email + ":" + password);
}

TEST(ProtocolRoutes, MatchesVerbAndPathTemplateToTheRequestName) {
    const auto routes = samples::ProtocolRoutes::fromDefinition(testProtocol());
    // Every request becomes a route, including the one that has its own base URI.
    ASSERT_EQ(routes.size(), 7u);
    struct Case {
        const char* verb;
        const char* path;
        const char* expected; // "" for no match
    };
    // A path is the base URI's path, then the version prefix, then the uri, e.g. "/mobile/" +
    // "v2/" + "products/search". The query string in the definition plays no part in matching, and
    // the verb matches in any letter case.
    const Case cases[] = {
        {"GET", "/mobile/v1/user/information", "GetUserInformation"},
        {"PUT", "/mobile/v1/user/information", "UpdateUserInformation"},
        {"POST", "/mobile/v1/user/information", ""},
        {"get", "/mobile/v1/config", "GetConfigInformation"},
        {"GET", "/mobile/v2/products/search", "EnhancedProductSearch"}, // literal beats template
        {"GET", "/mobile/v2/products/12345", "GetProduct"},
        {"GET", "/mobile/v2/products/", ""},    // an empty value fills no template
        {"GET", "/mobile/v2/products/1/2", ""}, // nor two segments
        {"DELETE", "/mobile/v1/user/gamelibrary/wishtoown/p%2F1", "GameLibraryDelete"},
        {"POST", "/collect/events", "AnalyticsEvent"}, // the request's own base URI
        {"GET", "/v1/config", ""},
    };
    for (const auto& c : cases) {
        auto match = routes.match(c.verb, c.path);
        // A missing match maps to "", which is how the cases spell no match.
        EXPECT_EQ(match ? match->requestName : "", c.expected) << c.verb << " " << c.path;
    }
    // The percent-encoded slash stays inside one segment while routing and is decoded only in the
    // captured value, so "p%2F1" gives "p/1".
    auto product = routes.match("DELETE", "/mobile/v1/user/gamelibrary/wishtoown/p%2F1");
    ASSERT_TRUE(product);
    EXPECT_EQ(product->pathValues.at("List"), "wishtoown");
    EXPECT_EQ(product->pathValues.at("PRODUCTKEY"), "p/1");
    // The match also carries the authentication kind taken from the definition.
    EXPECT_EQ(product->authentication, "vantorra");
}

TEST(ProtocolOverlay, PointsEveryBaseUriAtTheServerKeepingPaths) {
    const Json overlay = samples::pointProtocolAt(testProtocol(), "https://127.0.0.1:4443");
    EXPECT_EQ(overlay["environments"]["production"]["baseUri"], "https://127.0.0.1:4443/mobile/");
    EXPECT_EQ(overlay["environments"]["beta"]["baseUri"], "https://127.0.0.1:4443/mobile/");
    // hostName becomes the server's bare host, with no scheme or port.
    EXPECT_EQ(overlay["environments"]["production"]["hostName"], "127.0.0.1")
        << "nothing names the real host";
    // requests[6] is AnalyticsEvent, whose own base URI is rewritten the same way; a request
    // without a base URI gains none.
    EXPECT_EQ(overlay["requests"][6]["baseUri"], "https://127.0.0.1:4443/collect/");
    EXPECT_FALSE(overlay["requests"][0].contains("baseUri"));
    // The routes read from the overlay are those of the original.
    EXPECT_EQ(samples::ProtocolRoutes::fromDefinition(overlay).match("GET", "/mobile/v1/config")->requestName,
              "GetConfigInformation");
}

// A rule is name=spec. The spec is a status, delay:seconds, or malformed, and a delay or malformed
// may be joined with "+" to a status.
TEST(FaultPlan, ReadsFaultSpecs) {
    struct Case {
        const char* rule;
        bool valid;
        int status;
        double delay;
        bool malformed;
    };
    // In the expected values, a status of 0 means none was given. The rejected rules cover a
    // missing name or spec, 99 as a status, a delay that is not a number, an unknown word, and a
    // rule with no "=".
    const Case cases[] = {
        {"A=500", true, 500, 0, false},
        {"A=delay:2", true, 0, 2, false},
        {"A=delay:0.5+503", true, 503, 0.5, false},
        {"A=malformed", true, 0, 0, true},
        {"A=malformed+201", true, 201, 0, true},
        {"A=", false, 0, 0, false},
        {"=500", false, 0, 0, false},
        {"A=99", false, 0, 0, false},
        {"A=delay:x", false, 0, 0, false},
        {"A=slow", false, 0, 0, false},
        {"A", false, 0, 0, false},
    };
    for (const auto& c : cases) {
        samples::FaultPlan plan;
        // add returns a value only for a bad rule, so an empty optional means the rule was taken.
        const bool added = !plan.add(c.rule).has_value();
        EXPECT_EQ(added, c.valid) << c.rule;
        if (!added)
            continue;
        auto fault = plan.faultFor("A");
        ASSERT_TRUE(fault) << c.rule;
        EXPECT_EQ(fault->status, c.status) << c.rule;
        EXPECT_DOUBLE_EQ(fault->delaySeconds, c.delay) << c.rule;
        EXPECT_EQ(fault->malformed, c.malformed) << c.rule;
        // A rule for one name leaves every other name without a fault.
        EXPECT_FALSE(plan.faultFor("B")) << c.rule;
    }
    // "*" covers every name, and the rule for "B" added after it wins for that name.
    samples::FaultPlan everything;
    ASSERT_FALSE(everything.add("*=502"));
    ASSERT_FALSE(everything.add("B=404"));
    EXPECT_EQ(everything.faultFor("A")->status, 502);
    EXPECT_EQ(everything.faultFor("B")->status, 404);
}

TEST(DemoAccount, ChecksBasicCredentials) {
    const samples::DemoAccount account("demo@vantorra.example", "s3cret:with:colons", false);
    struct Case {
        std::string header;
        bool accepted;
    };
    // The email compares without regard to letter case and the password exactly. The word Basic is
    // accepted in any case. Another scheme, text that is not base64 and an empty header are all
    // refused. Only the first colon splits email from password.
    const Case cases[] = {
        {basic("demo@vantorra.example", "s3cret:with:colons"), true},
        {basic("Demo@Vantorra.Example", "s3cret:with:colons"), true},
        {"basic " + platform::text::base64Encode("demo@vantorra.example:s3cret:with:colons"), true},
        {basic("demo@vantorra.example", "S3cret:with:colons"), false},
        {basic("demo@vantorra.example", "s3cret:with:colon"), false},
        {basic("other@vantorra.example", "s3cret:with:colons"), false},
        {"Basic not-base64!", false},
        {"HV " + platform::text::base64Encode("demo@vantorra.example:s3cret:with:colons"), false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(account.acceptsBasicAuthorization(c.header), c.accepted) << c.header;
}

TEST(DemoAccount, PasswordComesFromTheEnvironmentOrSettingsAndIsNeverBuiltIn) {
    testsupport::TempDir folder("hvdemo");
    const auto settings = folder.path() / "settings.json";
    writeJson(settings, Json{{"demoEmail", "file@vantorra.example"}, {"demoPassword", "from-file"}});

    // Both variables are cleared, so the settings file is the only source of credentials.
    unsetenv("VANTORRA_DEMO_EMAIL");
    unsetenv("VANTORRA_DEMO_PASSWORD");
    auto fromFile = samples::DemoAccount::fromSettings(settings);
    EXPECT_EQ(fromFile.email(), "file@vantorra.example");
    EXPECT_EQ(fromFile.password(), "from-file");
    EXPECT_FALSE(fromFile.passwordGenerated());

    // A password in the environment takes precedence over the one in the file.
    setenv("VANTORRA_DEMO_PASSWORD", "from-env", 1);
    EXPECT_EQ(samples::DemoAccount::fromSettings(settings).password(), "from-env");
    unsetenv("VANTORRA_DEMO_PASSWORD");

    // With neither settings nor environment, each call generates a fresh password of at least 16
    // characters, flagged as generated.
    auto first = samples::DemoAccount::fromSettings(std::nullopt);
    auto second = samples::DemoAccount::fromSettings(std::nullopt);
    EXPECT_TRUE(first.passwordGenerated());
    EXPECT_GE(first.password().size(), 16u);
    EXPECT_NE(first.password(), second.password());
}

TEST(AccessTokens, AcceptsOnlyIssuedTokensInTheHVScheme) {
    samples::AccessTokens tokens;
    // Two issues from the same instance differ.
    const std::string token = tokens.issue();
    EXPECT_NE(token, tokens.issue());
    EXPECT_TRUE(
        tokens.acceptsAuthorization("HV " + platform::text::base64Encode(token))); // what the program sends
    // The HV scheme accepts the token either base64-encoded or raw. A token that was never issued,
    // another scheme, or an empty value is refused.
    EXPECT_TRUE(tokens.acceptsAuthorization("HV " + token));
    EXPECT_FALSE(tokens.acceptsAuthorization("HV " + platform::text::base64Encode("forged")));
    EXPECT_FALSE(tokens.acceptsAuthorization("Bearer " + token));
    EXPECT_FALSE(tokens.acceptsAuthorization("HV "));
}

// A token is the services' own signature over a random part and the time it was issued: good with
// the key that signed it for 30 days, whatever run of the services sees it.
TEST(AccessTokens, ATokenIsGoodWithTheKeyThatSignedItOnly) {
    testsupport::TempDir folder("hvtokens");
    const auto keyFile = folder.path() / "token.key";
    // keptKey creates the key file when there is none, with mode 0600, and the next call reads
    // back the same key.
    const auto key = samples::AccessTokens::keptKey(keyFile);
    ASSERT_TRUE(key);
    struct stat info {};
    ASSERT_EQ(stat(keyFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(samples::AccessTokens::keptKey(keyFile), key) << "the kept key is read back";

    // other is never given the key through useKey, so it refuses tokens signed with it.
    samples::AccessTokens first, again, other;
    first.useKey(*key);
    again.useKey(*key);
    const std::string token = first.issue();
    EXPECT_TRUE(again.isValid(token));
    EXPECT_TRUE(again.acceptsAuthorization("HV " + platform::text::base64Encode(token)));
    EXPECT_FALSE(other.isValid(token)) << "another key's services refuse it";

    // Any other time or signature is refused.
    for (std::size_t at : {std::size_t{0}, std::size_t{40}, token.size() - 1}) {
        std::string changed = token;
        changed[at] = changed[at] == '0' ? '1' : '0';
        EXPECT_FALSE(again.isValid(changed)) << "changed at " << at;
    }
    // A token one character shorter or longer is refused too.
    EXPECT_FALSE(again.isValid(token.substr(1)));
    EXPECT_FALSE(again.isValid(token + "0"));

    // A damaged key file gives way to a new key.
    std::ofstream(keyFile) << "not a key\n";
    // After the file is overwritten with text that is no key, keptKey yields a new key rather than
    // failing.
    const auto replaced = samples::AccessTokens::keptKey(keyFile);
    ASSERT_TRUE(replaced);
    EXPECT_NE(replaced, key);
}

TEST(SampleCertificates, MakesPrivateKeysAndKeepsGoodCertificates) {
    testsupport::TempDir folder("hvcerts");
    // ensure returns nothing on success, and both private key files get mode 0600.
    ASSERT_EQ(samples::SampleCertificates::ensure(folder.path()), std::nullopt);
    const auto files = samples::SampleCertificates::inFolder(folder.path());
    for (const auto& key : {files.caKey, files.serverKey}) {
        struct stat info {};
        ASSERT_EQ(stat(key.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << key;
    }
    // Only the server key is removed. ensure must rebuild the server material while leaving the CA
    // file untouched, so a CA already trusted elsewhere stays valid.
    const auto caBefore = std::filesystem::last_write_time(files.caCertificate);
    std::filesystem::remove(files.serverKey);
    ASSERT_EQ(samples::SampleCertificates::ensure(folder.path()), std::nullopt);
    EXPECT_EQ(std::filesystem::last_write_time(files.caCertificate), caBefore) << "the trusted CA is kept";
    EXPECT_TRUE(std::filesystem::exists(files.serverKey));
}

// A server certificate of before named only localhost and the loopback addresses: it gives way to one
// that names the fixed host too, under the same CA.
TEST(SampleCertificates, ReplacesAServerCertificateThatDoesNotNameTheFixedHost) {
    testsupport::TempDir folder("hvcerts");
    const auto files = samples::SampleCertificates::inFolder(folder.path());
    ASSERT_EQ(samples::SampleCertificates::ensure(folder.path()), std::nullopt);
    const std::string caKey = files.caKey.string(), ca = files.caCertificate.string();
    const std::string key = (folder.path() / "old.key").string(),
                      request = (folder.path() / "old.csr").string();
    // Shell commands use openssl to make an older-style server certificate, signed by the
    // generated CA, that names only localhost and 127.0.0.1. The key is copied over the server key
    // so the pair matches.
    const std::string made =
        "openssl ecparam -name prime256v1 -genkey -noout -out '" + key + "' 2>/dev/null && " +
        "openssl req -new -key '" + key + "' -subj /CN=localhost -out '" + request + "' 2>/dev/null && " +
        "printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\\n' > '" + request + ".ext' && " +
        "openssl x509 -req -in '" + request + "' -CA '" + ca + "' -CAkey '" + caKey + "' -CAcreateserial " +
        "-days 30 -extfile '" + request + ".ext' -out '" + files.serverCertificate.string() +
        "' 2>/dev/null && cp '" + key + "' '" + files.serverKey.string() + "'";
    ASSERT_EQ(std::system(made.c_str()), 0);
    const auto caBefore = std::filesystem::last_write_time(files.caCertificate);
    // named loads the server certificate and asks X509_check_host whether it names the fixed host;
    // a missing or unreadable file gives false.
    const auto named = [&files] {
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_file(files.serverCertificate.c_str(), "r"),
                                                      BIO_free);
        std::unique_ptr<X509, decltype(&X509_free)> certificate(
            bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr, X509_free);
        return certificate && X509_check_host(certificate.get(), "sample.vantorra.test", 0, 0, nullptr) == 1;
    };
    ASSERT_FALSE(named());
    // ensure must notice that the fixed host is missing and issue a new server certificate under
    // the existing CA.
    ASSERT_EQ(samples::SampleCertificates::ensure(folder.path()), std::nullopt);
    EXPECT_TRUE(named());
    EXPECT_EQ(std::filesystem::last_write_time(files.caCertificate), caBefore) << "the trusted CA is kept";
}

// The server in-process, reached through the real transport over TLS.
class SampleServerTest : public ::testing::Test {
protected:
    // The protocol is written before start, because start reads it and writes the overlay. The
    // serving thread begins only after start succeeds. The transport trusts the CA that start
    // generated in the certs folder.
    void SetUp() override {
        writeJson(folder.path() / "protocol.json", testProtocol());
        samples::SampleServerOptions options;
        options.certificatesFolder = folder.path() / "certs";
        options.fixturesFolder = HV_SAMPLE_FIXTURES;
        options.protocolFile = folder.path() / "protocol.json";
        options.overlayFolder = folder.path() / "overlay";
        // enableControl exposes the /__sample-services endpoints that
        // ControlEndpointSetsAndClearsFaults uses.
        options.enableControl = true;
        options.logRequests = false;
        // The account's known password is what signIn and the sign-in tests send.
        server = std::make_unique<samples::SampleServer>(
            options, samples::DemoAccount("demo@vantorra.example", "correct horse", false));
        ASSERT_EQ(server->start(), std::nullopt);
        // run keeps serving until stop is called, so it needs its own thread.
        serving = std::thread([this] { server->run(); });

        platform::CurlTransport::Options transportOptions;
        transportOptions.extraCAFile =
            samples::SampleCertificates::inFolder(folder.path() / "certs").caCertificate;
        transport = std::make_unique<platform::CurlTransport>(transportOptions);
    }
    // The transport is released first; then stop makes run return, so the join below finishes.
    void TearDown() override {
        transport.reset();
        server->stop();
        if (serving.joinable())
            serving.join();
    }

    // The URL is built from the server's own origin, and Authorization is set only when one is
    // given.
    nettest::Outcome call(const std::string& method, const std::string& path,
                          const std::string& authorization = {}, const std::string& body = {}) {
        auto request = nettest::makeRequest(method, server->origin() + path, body);
        if (!authorization.empty())
            request.headers.set("Authorization", authorization);
        return nettest::sendAndWait(*transport, request);
    }

    // Returns "" when there is no response or no token header, so callers assert that the result
    // is not empty.
    std::string signIn() {
        auto outcome =
            call("GET", "/mobile/v1/user/information", basic("demo@vantorra.example", "correct horse"));
        if (!outcome.result.response)
            return {};
        return outcome.result.response->headers.get("X-Access-Token").value_or("");
    }

    // Each test gets its own folder, created before SetUp runs.
    testsupport::TempDir folder{"hvsample"};
    std::unique_ptr<samples::SampleServer> server;
    std::thread serving;
    std::unique_ptr<platform::CurlTransport> transport;
};

TEST_F(SampleServerTest, SignInAnswersTheCustomerRecordAndAToken) {
    auto outcome =
        call("GET", "/mobile/v1/user/information", basic("demo@vantorra.example", "correct horse"));
    ASSERT_TRUE(outcome.result.response) << outcome.result.error->message;
    const auto& response = *outcome.result.response;
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.mimeType(), "application/json");
    EXPECT_FALSE(response.headers.get("X-Access-Token").value_or("").empty());
    const auto record = nlohmann::json::parse(response.body);
    EXPECT_FALSE(record["OpenId"].get<std::string>().empty());
    EXPECT_EQ(record["Customer"]["EmailAddress"], "demo@vantorra.example");
    EXPECT_TRUE(record["Customer"]["LoyaltyMembership"]["Tier"].is_string());
    EXPECT_TRUE(record["Customer"]["LoyaltyMembership"]["TierExpirationDate"].is_number_integer());
    EXPECT_TRUE(record["Customer"]["Address"].is_object());
    EXPECT_TRUE(record["Points"]["Available"].is_number_integer());
    EXPECT_TRUE(record["Points"]["Lifetime"].is_number_integer());
}

TEST_F(SampleServerTest, AnswersByAuthenticationKind) {
    const std::string token = signIn();
    ASSERT_FALSE(token.empty());
    // The token is sent the way the program sends it: base64-encoded in the HV scheme.
    const std::string hv = "HV " + platform::text::base64Encode(token);
    struct Case {
        const char* name;
        const char* method;
        const char* path;
        std::string authorization;
        int status;
    };
    // The basic sign-in refuses wrong or missing credentials. The token-authenticated refresh
    // needs an issued token. The userdefined configuration answers guests and members alike. A
    // defined route with no fixture and an unknown path both answer 404. Every answer, errors
    // included, is JSON.
    const Case cases[] = {
        {"wrong password", "GET", "/mobile/v1/user/information", basic("demo@vantorra.example", "wrong"),
         401},
        {"no credentials", "GET", "/mobile/v1/user/information", "", 401},
        {"refresh with token", "PUT", "/mobile/v1/user/information", hv, 200},
        {"refresh without token", "PUT", "/mobile/v1/user/information", "", 401},
        {"refresh with a forged token", "PUT", "/mobile/v1/user/information", "HV Zm9yZ2Vk", 401},
        {"configuration as guest", "GET", "/mobile/v1/config", "", 200},
        {"configuration signed in", "GET", "/mobile/v1/config", hv, 200},
        {"not served yet", "GET", "/mobile/v2/products/42", "", 404},
        {"no such route", "GET", "/nowhere", "", 404},
    };
    for (const auto& c : cases) {
        auto outcome = call(c.method, c.path, c.authorization);
        ASSERT_TRUE(outcome.result.response) << c.name;
        EXPECT_EQ(outcome.result.response->statusCode, c.status) << c.name;
        EXPECT_EQ(outcome.result.response->mimeType(), "application/json") << c.name;
        EXPECT_NO_THROW((void)nlohmann::json::parse(outcome.result.response->body)) << c.name;
    }
}

TEST_F(SampleServerTest, ConfigurationHoldsTheListsTheProgramReads) {
    auto outcome = call("GET", "/mobile/v1/config");
    ASSERT_TRUE(outcome.result.response);
    const auto config = nlohmann::json::parse(outcome.result.response->body);
    for (const char* key : {"MessageCategories", "HomeBanners", "PreOrderStatuses", "PreOrderSortBy"}) {
        ASSERT_TRUE(config[key].is_array()) << key;
        EXPECT_FALSE(config[key].empty()) << key;
    }
    // Key names come in any letter case, and a category may go without a colour; every category has
    // a key and a label, and there is one of each kind.
    const auto member = [](const nlohmann::json& entry, const std::string& name) -> const nlohmann::json* {
        for (const auto& [key, value] : entry.items())
            if (platform::text::equalsIgnoringCase(key, name))
                return &value;
        return nullptr;
    };
    bool otherCase = false;
    bool colourless = false;
    for (const auto& category : config["MessageCategories"]) {
        for (const char* key : {"Key", "Label"}) {
            const auto* value = member(category, key);
            ASSERT_TRUE(value && value->is_string()) << key;
        }
        if (const auto* colour = member(category, "Color"))
            EXPECT_TRUE(colour->is_string());
        else
            colourless = true;
        // contains is case-sensitive, so a category whose key is spelled in another case sets
        // otherCase.
        if (!category.contains("Key"))
            otherCase = true;
    }
    EXPECT_TRUE(otherCase);
    EXPECT_TRUE(colourless);
    // Fixture addresses point back at this server.
    EXPECT_TRUE(config["HomeBanners"][0]["ImageUri"].get<std::string>().starts_with(
        samples::SampleServer::kPublicOrigin));
}

TEST_F(SampleServerTest, InjectedFaults) {
    // The fields run as status, delay seconds and malformed, as the FaultPlan cases show; a fault
    // takes effect on the running server at once.
    server->faults().set("GetConfigInformation", samples::Fault{503, 0, false});
    auto failed = call("GET", "/mobile/v1/config");
    ASSERT_TRUE(failed.result.response);
    EXPECT_EQ(failed.result.response->statusCode, 503);

    // A malformed fault keeps status 200 but sends a body that does not parse as JSON.
    server->faults().set("GetConfigInformation", samples::Fault{0, 0, true});
    auto malformed = call("GET", "/mobile/v1/config");
    ASSERT_TRUE(malformed.result.response);
    EXPECT_EQ(malformed.result.response->statusCode, 200);
    EXPECT_TRUE(nlohmann::json::parse(malformed.result.response->body, nullptr, false).is_discarded());

    // A 5-second delay against a 0.3-second request timeout makes the transport report kTimedOut
    // instead of a response.
    server->faults().set("GetConfigInformation", samples::Fault{0, 5, false});
    auto request = nettest::makeRequest("GET", server->origin() + "/mobile/v1/config");
    request.timeoutSeconds = 0.3;
    auto stalled = nettest::sendAndWait(*transport, request);
    ASSERT_TRUE(stalled.result.error);
    EXPECT_EQ(stalled.result.error->code, platform::NetError::kTimedOut);
}

TEST_F(SampleServerTest, ControlEndpointSetsAndClearsFaults) {
    // The PUT body is a spec in the FaultPlan form; the server answers 204 when it takes the rule
    // and 400 when the spec is unknown.
    auto set = call("PUT", "/__sample-services/faults/GetConfigInformation", "", "500");
    ASSERT_TRUE(set.result.response);
    EXPECT_EQ(set.result.response->statusCode, 204);
    EXPECT_EQ(call("GET", "/mobile/v1/config").result.response->statusCode, 500);

    EXPECT_EQ(
        call("PUT", "/__sample-services/faults/GetConfigInformation", "", "slow").result.response->statusCode,
        400);
    // DELETE on the faults collection clears every rule, so the configuration answers 200 again.
    EXPECT_EQ(call("DELETE", "/__sample-services/faults").result.response->statusCode, 204);
    EXPECT_EQ(call("GET", "/mobile/v1/config").result.response->statusCode, 200);
}

// The services started again from their folder, as each tools/run does, still know the member's
// sign-in: the program of the member who stayed signed in is not refused.
TEST_F(SampleServerTest, ATokenStaysGoodWhenTheServicesStartAgainFromTheirFolder) {
    const std::string token = signIn();
    ASSERT_FALSE(token.empty());
    // The second server uses the same certificates folder, which holds token.key, so it signs and
    // checks tokens with the same key; it gets no overlay folder and no control.
    samples::SampleServerOptions options;
    options.certificatesFolder = folder.path() / "certs";
    options.fixturesFolder = HV_SAMPLE_FIXTURES;
    options.protocolFile = folder.path() / "protocol.json";
    options.logRequests = false;
    samples::SampleServer again(options,
                                samples::DemoAccount("demo@vantorra.example", "correct horse", false));
    ASSERT_EQ(again.start(), std::nullopt);
    std::thread serving([&again] { again.run(); });
    auto request = nettest::makeRequest("PUT", again.origin() + "/mobile/v1/user/information", "{}");
    request.headers.set("Authorization", "HV " + platform::text::base64Encode(token));
    const auto outcome = nettest::sendAndWait(*transport, request);
    // The server is stopped and its thread joined before any assertion, because an early return
    // would destroy a joinable std::thread and terminate the process.
    again.stop();
    serving.join();
    ASSERT_TRUE(outcome.result.response) << outcome.result.error->message;
    EXPECT_EQ(outcome.result.response->statusCode, 200);
}

TEST_F(SampleServerTest, WritesTheOverlayNamingItsOwnAddress) {
    // The overlay was written by start in SetUp.
    std::ifstream in(folder.path() / "overlay" / "HVRestProtocol.json");
    const auto overlay = nlohmann::ordered_json::parse(in);
    EXPECT_EQ(overlay["environments"]["production"]["baseUri"], server->origin() + "/mobile/");
    EXPECT_EQ(overlay["requests"].size(), testProtocol()["requests"].size());

    // The web site and every address in the answers name the fixed host, routed to this run's port.
    const platform::Bundle bundle(folder.path() / "resources", folder.path() / "overlay");
    EXPECT_EQ(bundle.jsonResource("HVWebSite").value_or(Json())["webHost"], "sample.vantorra.test");
    // configure sets process-wide routes; they are read and then cleared at once, so later tests
    // resolve hosts normally.
    platform::HostRoutes::configure(bundle);
    const auto routes = platform::HostRoutes::current();
    platform::HostRoutes::set({});
    EXPECT_EQ(routes,
              (std::vector<platform::HostRoute>{{"sample.vantorra.test", 443, "127.0.0.1", server->port()}}));
}

// What a run hands out stays good at a later run on another port: the addresses name no port, and the
// overlay of each run routes the name to that run's. The certificate names the host, so TLS holds.
TEST_F(SampleServerTest, AddressesInTheAnswersReachTheServicesThroughTheRouteWhateverThePort) {
    auto config = call("GET", "/mobile/v1/config");
    ASSERT_TRUE(config.result.response) << config.result.error->message;
    const std::string picture =
        nlohmann::json::parse(config.result.response->body)["HomeBanners"][0]["ImageUri"].get<std::string>();
    // rfind with position 0 is a starts-with test; the address names the fixed host and no port.
    EXPECT_EQ(picture.rfind("https://sample.vantorra.test/images/", 0), 0u) << picture;

    // Without a route the fixed host cannot be reached, so no response arrives.
    EXPECT_FALSE(nettest::sendAndWait(*transport, nettest::makeRequest("GET", picture)).result.response)
        << "the fixed host answered without its route";
    // Once the route is set, TLS holds because the server certificate names the fixed host and the
    // transport trusts the generated CA. The routes are cleared before the assertions, so a
    // failure leaves no route behind.
    platform::HostRoutes::configure(platform::Bundle(folder.path() / "resources", folder.path() / "overlay"));
    auto fetched = nettest::sendAndWait(*transport, nettest::makeRequest("GET", picture));
    platform::HostRoutes::set({});
    ASSERT_TRUE(fetched.result.response) << fetched.result.error->message;
    EXPECT_EQ(fetched.result.response->statusCode, 200);
    EXPECT_EQ(fetched.result.response->mimeType(), "image/png");
}

} // namespace
