// End to end: the built tool, started on a free port, signs the demo customer in over TLS.
#include "NetTestSupport.h"

#include "platform/foundation/Base64.h"
#include "platform/net/CurlTransport.h"
#include "support/TestEnvironment.h"
#include "tools/sample-services/ProtocolRoutes.h"
#include "tools/sample-services/SampleCertificates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace {

// The protocol the spawned tool reads: two requests under one production base URI, sign-in marked
// for basic authentication and configuration with none. Each test writes it into its own temporary
// folder before starting the tool.
const char* kProtocol = R"({
  "environments": {"production": {"baseUri": "https://services.vantorra.example/mobile/"}},
  "requests": [
    {"requestName": "GetUserInformation", "uri": "user/information", "httpVerb": "GET",
     "serviceVersionMapping": {"production": "v1/"}, "authentication": "basic"},
    {"requestName": "GetConfigInformation", "uri": "config", "httpVerb": "GET",
     "serviceVersionMapping": {"production": "v1/"}}
  ]
})";

// The tool is started on port 0 so the system picks a free port, and the origin is read back from
// its "listening on " line. The test then checks that the overlay it wrote points the production
// base URI at that origin, and that a basic sign-in through that address answers a token and the
// customer record.
TEST(SampleServicesProcess, SignsInOverTlsWithTheGeneratedCA) {
    // Every path the tool reads or writes lives under this folder, so runs never share
    // certificates, overlays or settings.
    testsupport::TempDir folder("hvservices");
    {
        // The inner scope closes the stream, so the file is flushed before the child reads it.
        std::ofstream out(folder.path() / "protocol.json");
        out << kProtocol;
    }
    // The demo credentials come from the environment, so the test knows the password it must send
    // and can check that the start-up output never shows it.
    nettest::ChildProcess process(
        HV_SAMPLE_SERVICES_EXE,
        {"serve", "--port", "0", "--certs", (folder.path() / "certs").string(), "--fixtures",
         HV_SAMPLE_FIXTURES, "--protocol", (folder.path() / "protocol.json").string(), "--overlay-out",
         (folder.path() / "overlay").string(), "--settings", (folder.path() / "settings.json").string()},
        {{"VANTORRA_DEMO_EMAIL", "runner@vantorra.example"}, {"VANTORRA_DEMO_PASSWORD", "pass word 42"}});
    ASSERT_TRUE(process.started());
    std::vector<std::string> earlier;
    // waitForLine waits up to 30 seconds and collects every line printed before the match into
    // earlier; those are the lines the password check scans.
    auto line = process.waitForLine("listening on ", 30.0, &earlier);
    ASSERT_TRUE(line) << "the server did not start";
    const std::string origin = line->substr(std::string("listening on ").size());
    EXPECT_TRUE(origin.starts_with("https://127.0.0.1:")) << origin;
    for (const auto& text : earlier)
        EXPECT_EQ(text.find("pass word 42"), std::string::npos) << "a configured password is never printed";

    // The overlay is read only after the listening line, since the port it names is known only
    // once the server has bound.
    std::ifstream overlayFile(folder.path() / "overlay" / "HVRestProtocol.json");
    const auto overlay = nlohmann::ordered_json::parse(overlayFile);
    // The base URI keeps its original path "/mobile/"; only the scheme, host and port change.
    EXPECT_EQ(overlay["environments"]["production"]["baseUri"], origin + "/mobile/");

    platform::CurlTransport::Options options;
    // The CA is the one the tool generated in the certs folder at start, so TLS verification only
    // succeeds against that chain.
    options.extraCAFile = samples::SampleCertificates::inFolder(folder.path() / "certs").caCertificate;
    platform::CurlTransport transport(options);
    auto request = nettest::makeRequest(
        "GET", overlay["environments"]["production"]["baseUri"].get<std::string>() + "v1/user/information");
    // The password contains spaces; they are encoded unchanged in the base64 of "email:password".
    request.headers.set("Authorization", "Basic " + platform::text::base64Encode(
                                                        std::string("runner@vantorra.example:pass word 42")));
    auto outcome = nettest::sendAndWait(transport, request);
    // The message is streamed only when there is no response, which is when the transport has
    // filled in the error.
    ASSERT_TRUE(outcome.result.response) << outcome.result.error->message;
    EXPECT_EQ(outcome.result.response->statusCode, 200);
    EXPECT_FALSE(outcome.result.response->headers.get("X-Access-Token").value_or("").empty());
    EXPECT_EQ(nlohmann::json::parse(outcome.result.response->body)["Customer"]["EmailAddress"],
              "runner@vantorra.example");
}

// Both demo variables are set empty and no settings file exists. The tool must therefore make up a
// password and print it in exactly one "demo account: ... password: ..." line before it listens.
// No --port is given here.
TEST(SampleServicesProcess, PrintsAGeneratedPasswordOnceWhenNoneIsConfigured) {
    testsupport::TempDir folder("hvservices");
    {
        std::ofstream out(folder.path() / "protocol.json");
        out << kProtocol;
    }
    nettest::ChildProcess process(HV_SAMPLE_SERVICES_EXE,
                                  {"serve", "--certs", (folder.path() / "certs").string(), "--protocol",
                                   (folder.path() / "protocol.json").string(), "--overlay-out",
                                   (folder.path() / "overlay").string(), "--settings",
                                   (folder.path() / "settings.json").string()},
                                  {{"VANTORRA_DEMO_EMAIL", ""}, {"VANTORRA_DEMO_PASSWORD", ""}});
    std::vector<std::string> earlier;
    ASSERT_TRUE(process.waitForLine("listening on ", 30.0, &earlier));
    // A count rather than a flag also catches the account line being printed twice.
    int accountLines = 0;
    for (const auto& text : earlier)
        if (text.starts_with("demo account: ") && text.find(" password: ") != std::string::npos)
            ++accountLines;
    EXPECT_EQ(accountLines, 1);
}

// A kept token key that is empty, damaged or unreadable is replaced, and the services say so in one
// line, since every member signed in before is refused from then on. A first run (no key yet) and a
// run on a good key say nothing of it.
TEST(SampleServicesProcess, SaysInOneLineWhenItReplacesAKeptTokenKeyThatWasWrong) {
    testsupport::TempDir folder("hvservices");
    {
        std::ofstream out(folder.path() / "protocol.json");
        out << kProtocol;
    }
    // The key sits beside the certificates, so each case in the loop sees the file that the
    // previous run left behind.
    const auto keyFile = folder.path() / "certs" / "token.key";
    // Each case prepares the key file, starts a fresh child, and names the phrase its single
    // warning must contain, or null when no warning may appear.
    struct Case {
        const char* name;
        std::function<void()> before;
        const char* said; // what the line says was wrong; null for no line
    };
    // The order matters. The first run makes the key, and the second finds it good. Each damaging
    // case overwrites the key the run before left, and the last case checks that the key made
    // after the pipe is accepted quietly.
    const std::vector<Case> cases = {
        {"the first run", [] {}, nullptr},
        {"a good key", [] {}, nullptr},
        {"an empty file", [&] { std::ofstream(keyFile, std::ios::trunc) << "\n"; }, "was empty"},
        {"a damaged key", [&] { std::ofstream(keyFile, std::ios::trunc) << "not a key\n"; }, "was damaged"},
        {"a file too large to be a key",
         [&] { std::ofstream(keyFile, std::ios::trunc) << std::string(8192, 'a'); },
         "was unreadable: larger than"},
        {"a pipe in its place",
         [&] {
             // The file is removed first, because mkfifo fails when the path already exists.
             std::filesystem::remove(keyFile);
             // An assertion inside the lambda returns only from the lambda, so the case still runs
             // the child against whatever is at the path.
             ASSERT_EQ(::mkfifo(keyFile.c_str(), 0600), 0);
         },
         "was unreadable: not a regular file"},
        {"the key made then", [] {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        // StdoutAndStderr merges both streams, so a warning written to standard error still
        // reaches waitForLine.
        nettest::ChildProcess process(
            HV_SAMPLE_SERVICES_EXE,
            {"serve", "--port", "0", "--certs", (folder.path() / "certs").string(), "--protocol",
             (folder.path() / "protocol.json").string(), "--overlay-out",
             (folder.path() / "overlay").string(), "--settings", (folder.path() / "settings.json").string()},
            {{"VANTORRA_DEMO_EMAIL", "runner@vantorra.example"}, {"VANTORRA_DEMO_PASSWORD", "pass word 42"}},
            nettest::ChildProcess::Output::StdoutAndStderr);
        std::vector<std::string> earlier;
        ASSERT_TRUE(process.waitForLine("listening on ", 60.0, &earlier));
        std::vector<std::string> said;
        // Only lines that name token.key count, so other start-up output cannot change the result
        // of a case.
        for (const auto& text : earlier)
            if (text.find("token.key") != std::string::npos)
                said.push_back(text);
        if (!c.said) {
            // The streamed said.front() is evaluated only when the expectation fails, that is,
            // only when said is not empty.
            EXPECT_TRUE(said.empty()) << said.front();
            continue;
        }
        ASSERT_EQ(said.size(), 1u);
        // The line names the full key path followed by the reason, e.g. ".../certs/token.key was
        // empty".
        EXPECT_NE(said[0].find(keyFile.string() + " " + c.said), std::string::npos) << said[0];
        EXPECT_NE(said[0].find("members signed in before must sign in again"), std::string::npos) << said[0];
        // Even where a pipe stood, the replaced key is a regular file again after the run.
        EXPECT_TRUE(std::filesystem::is_regular_file(keyFile)) << "a good key is kept in its place";
    }
}

// The application's own protocol definition, once it exists: the requests served here are defined,
// sign-in sits at its fixed path, and every request without templates routes back to its own name
// (no two definitions share a verb and path).
TEST(SampleServicesProcess, ApplicationProtocolRoutesEveryRequestToItsName) {
    // Reads the application's resource file from the source tree; the test is skipped rather than
    // failed when that file does not exist.
    const auto file = testsupport::sourceDir() / "resources" / "HVRestProtocol.json";
    std::ifstream in(file);
    if (!in)
        GTEST_SKIP() << "no " << file;
    // With exceptions turned off, bad JSON parses to a discarded value, which is_object rejects,
    // so a broken file fails the assertion instead of throwing.
    const auto protocol = nlohmann::ordered_json::parse(in, nullptr, false);
    ASSERT_TRUE(protocol.is_object());
    const auto routes = samples::ProtocolRoutes::fromDefinition(protocol);
    for (const char* name : {"GetUserInformation", "UpdateUserInformation", "GetConfigInformation"})
        EXPECT_TRUE(routes.find(name)) << name;
    // Asserted separately so that the dereference on the next line never reaches an empty result.
    ASSERT_TRUE(routes.find("GetUserInformation"));
    EXPECT_TRUE(routes.find("GetUserInformation")->pathTemplate.ends_with("user/information"));
    // Templated routes are skipped, because their template matched as a literal path would hold
    // placeholders rather than values.
    for (const auto& route : routes.routes()) {
        if (route.keyCount > 0)
            continue;
        // Matching a route's own template as a path shows that no other definition with the same
        // verb claims that path first.
        auto match = routes.match(route.verb, route.pathTemplate);
        ASSERT_TRUE(match) << route.requestName;
        EXPECT_EQ(match->requestName, route.requestName) << route.verb << " " << route.pathTemplate;
    }
}

} // namespace
