// Loading the protocol definition, the definition table, and the application's own definition file.
#include "RestTestSupport.h"
#include "support/TestEnvironment.h"

#include "core/service/RESTException.h"
#include "core/service/RESTProtocol.h"
#include "core/service/RESTRequestDefinition.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

using platform::Json;
using resttest::requestEntry;

namespace {

// The requests the application's protocol file must define. The first test checks there are 45 of
// them and that the file's "requests" array has the same size.
const std::vector<std::string> kRequestNames = {"GetUserInformation",
                                                "UpdateUserInformation",
                                                "GetConfigInformation",
                                                "GetDigitalLocker",
                                                "GetCardActivity",
                                                "GetRewardsHistory",
                                                "GetPreorders",
                                                "GetNewPreorders",
                                                "GetInStoreOffers",
                                                "GetProduct",
                                                "EnhancedProductSearch",
                                                "CheckProductAvailability",
                                                "TypeAhead",
                                                "GetPrivacyPolicy",
                                                "GetTermsAndConditions",
                                                "SetHoldProduct",
                                                "StoreSearch",
                                                "StoreCheckIn",
                                                "GetStoreCredit",
                                                "GetTCPlatforms",
                                                "GetTCPlatformsRollups",
                                                "GetTCDeviceCategories",
                                                "GetTCDeviceFamilies",
                                                "GetTCDeviceDetail",
                                                "GetTCSearch",
                                                "GetSavedOffers",
                                                "DeleteTradeOffer",
                                                "RefreshTradeOffer",
                                                "SaveTradeItem",
                                                "AnalyticsEvent",
                                                "GetGameLibraryHave",
                                                "GetGameLibraryWant",
                                                "GetGameLibraryHad",
                                                "GetGameLibraryAlerts",
                                                "GameLibraryDelete",
                                                "GameLibraryAdd",
                                                "GetPhysicalRewards",
                                                "GetCouponRewards",
                                                "GetDigitalRewards",
                                                "GetSweepsRewards",
                                                "GetSearchRewards",
                                                "GetRewardProduct",
                                                "PlaceOrderRewardsItem",
                                                "GetLoyaltyCard",
                                                "GetLoyaltyCardBalance"};

platform::Bundle applicationResources() {
    return platform::Bundle(testsupport::sourceDir() / "resources", std::nullopt);
}

// For each environment, every name must resolve. Each definition must have no base URI of its own,
// so it uses the protocol's, plus a production version mapping, a non-empty accept and a standard
// verb. Verb plus versioned path must be unique across requests.
TEST(RESTProtocolFile, ParsesAndDefinesEveryRequestForProductionAndBeta) {
    auto file = applicationResources().jsonResource("HVRestProtocol");
    ASSERT_TRUE(file) << "resources/HVRestProtocol.json is missing or not JSON";
    // Pins the length of the list itself, so dropping a name from it cannot quietly weaken the
    // checks below.
    ASSERT_EQ(kRequestNames.size(), 45u);
    EXPECT_EQ((*file)["requests"].size(), kRequestNames.size());

    for (const std::string environment : {"production", "beta"}) {
        auto protocol =
            RESTProtocol::initFromProtocolDefinition("HVRestProtocol", environment, applicationResources());
        EXPECT_EQ(protocol->environmentKey(), environment);
        EXPECT_TRUE(protocol->baseUri().starts_with("https://")) << environment;
        // Collected per environment, so the same route may appear in both production and beta.
        std::set<std::pair<std::string, std::string>> routes;
        for (const auto& name : kRequestNames) {
            SCOPED_TRACE(environment + " " + name);
            std::shared_ptr<const RESTRequestDefinition> definition;
            // getRequestDefinition throws RESTException for a name it does not know.
            ASSERT_NO_THROW(definition = protocol->getRequestDefinition(name));
            EXPECT_EQ(definition->requestName(), name);
            EXPECT_TRUE(definition->baseUri().empty());
            EXPECT_TRUE(definition->versionMappings().contains("production"));
            EXPECT_FALSE(definition->accept().empty());
            EXPECT_TRUE(
                std::set<std::string>({"GET", "POST", "PUT", "DELETE"}).contains(definition->httpVerb()));
            // The sample services tell requests apart by verb and path.
            EXPECT_TRUE(routes
                            .emplace(definition->httpVerb(),
                                     definition->versionMappings().at("production") + definition->uri())
                            .second);
        }
    }
    // The production base URI is pinned exactly, beyond the https prefix checked above.
    auto production =
        RESTProtocol::initFromProtocolDefinition("HVRestProtocol", "production", applicationResources());
    EXPECT_EQ(production->baseUri(), "https://api.vantorra.example/mobile/");
}

TEST(RESTProtocolFile, RequestsFitTheOperationsThatSendThemAndKeepSecretsOutOfTheUrl) {
    auto protocol =
        RESTProtocol::initFromProtocolDefinition("HVRestProtocol", "production", applicationResources());
    // Sign-in uses basic authentication on user/information, and the update request must use a
    // different path.
    auto signIn = protocol->getRequestDefinition("GetUserInformation");
    EXPECT_EQ(signIn->uri(), "user/information");
    EXPECT_EQ(signIn->authentication(), "basic");
    EXPECT_EQ(signIn->accept(), "application/json");
    EXPECT_NE(protocol->getRequestDefinition("UpdateUserInformation")->uri(), "user/information");

    // Searches and reward listings are read with GET.
    for (const std::string name :
         {"GetTCSearch", "GetPhysicalRewards", "GetCouponRewards", "GetDigitalRewards", "GetSweepsRewards",
          "GetSearchRewards", "GetRewardProduct"})
        EXPECT_EQ(protocol->getRequestDefinition(name)->httpVerb(), "GET") << name;
    EXPECT_EQ(protocol->getRequestDefinition("AnalyticsEvent")->httpVerb(), "POST");

    // Personal data and secrets travel in bodies: POST or PUT, and never as a path template.
    for (const std::string name :
         {"GetLoyaltyCard", "SetHoldProduct", "PlaceOrderRewardsItem", "StoreCheckIn"}) {
        auto definition = protocol->getRequestDefinition(name);
        EXPECT_TRUE(definition->httpVerb() == "POST" || definition->httpVerb() == "PUT") << name;
        // "{{" starts a path template, as in "a/{{b}}" below. These requests must have none, so
        // their data cannot be placed into the URL.
        EXPECT_EQ(definition->uri().find("{{"), std::string::npos) << name;
        EXPECT_EQ(definition->contentType(), "application/json") << name;
    }
    // These two documents are requested as HTML rather than JSON.
    for (const std::string name : {"GetPrivacyPolicy", "GetTermsAndConditions"})
        EXPECT_EQ(protocol->getRequestDefinition(name)->accept(), "text/html") << name;
}

// An unknown request name throws from every performRequest variant before anything is queued. The
// transport sees no request, and neither callback runs.
TEST(RESTProtocol, MissingNameRaisesBeforeAnythingIsSent) {
    resttest::Fakes fakes;
    RESTProtocol protocol;
    protocol.setEnvironmentKey("missing");
    protocol.setServices(fakes.services());
    protocol.loadProtocolDefinition(
        resttest::protocolDefinition(Json::array({requestEntry("Known", "GET", "k")}), "missing"));
    fakes.markIdle();

    resttest::Outcome outcome;
    try {
        protocol.performRequest("GetNothing", {}, {}, Json::object(), outcome.success(), outcome.failure());
        FAIL() << "no exception";
    } catch (const RESTException& exception) {
        EXPECT_EQ(exception.name(), "Missing REST Request Definition");
        // The reason text is compared exactly, so any change to its wording fails this check.
        EXPECT_EQ(exception.reason(), "No REST Request Defintion was found for 'GetNothing'");
        // what() carries the exception's name, so a catch that only logs what() still shows which
        // failure it was.
        EXPECT_NE(std::string(exception.what()).find("Missing REST Request Definition"), std::string::npos);
    }
    EXPECT_THROW(
        protocol.performRequestWithJson("GetNothing", {}, {}, "{}", outcome.success(), outcome.failure()),
        RESTException);
    EXPECT_THROW(
        protocol.performRequestEncoded("GetNothing", {}, {}, {}, outcome.success(), outcome.failure()),
        RESTException);
    // This is the overload with an explicit timeout; it refuses the unknown name the same way.
    EXPECT_THROW(
        protocol.performRequest("GetNothing", {}, {}, {}, 60.0f, outcome.success(), outcome.failure()),
        RESTException);
    // Waiting for outstanding work first proves that nothing was sent later on another thread
    // either.
    ASSERT_TRUE(fakes.waitUntilRequestsFinish());
    EXPECT_EQ(fakes.transport->requestCount(), 0u);
    EXPECT_EQ(outcome.calls(), 0);
}

// Two protocols load the same JSON, but each takes only its own environment's base URI and
// headers. A request registered later on one does not appear in the other.
TEST(RESTProtocol, EnvironmentsLoadedFromOneFileKeepSeparateDefinitions) {
    Json definition =
        resttest::protocolDefinition(Json::array({requestEntry("Shared", "GET", "shared")}), "envA");
    // The helper already defines envA with its base URI and an x-client header (checked below).
    // envB is added with its own base URI and header.
    definition["environments"]["envB"] = {{"baseUri", "https://b.example/"}, {"headers", {{"x-env", "b"}}}};
    RESTProtocol a, b;
    a.setEnvironmentKey("envA");
    a.loadProtocolDefinition(definition);
    b.setEnvironmentKey("envB");
    b.loadProtocolDefinition(definition);
    a.registerRequest(requestEntry("OnlyA", "GET", "a"));

    EXPECT_EQ(a.baseUri(), "https://svc.example/api/");
    EXPECT_EQ(b.baseUri(), "https://b.example/");
    EXPECT_EQ(a.getRequestDefinition("Shared")->additionalHeaders().get("x-client"), "environment");
    EXPECT_EQ(b.getRequestDefinition("Shared")->additionalHeaders().get("x-env"), "b");
    // Headers are per environment, not merged, so envB lacks envA's x-client.
    EXPECT_FALSE(b.getRequestDefinition("Shared")->additionalHeaders().contains("x-client"));
    EXPECT_NO_THROW(a.getRequestDefinition("OnlyA"));
    EXPECT_THROW(b.getRequestDefinition("OnlyA"), RESTException);

    // An environment the file does not name still gets every entry, without base URI or headers.
    RESTProtocol c;
    c.setEnvironmentKey("envUnknown");
    c.loadProtocolDefinition(definition);
    // No environment entry means an empty base URI, while the request entries still load.
    EXPECT_EQ(c.baseUri(), "");
    EXPECT_NO_THROW(c.getRequestDefinition("Shared"));
}

// A missing file and a truncated file both give a protocol with the requested environment key, an
// empty base URI and no definitions, instead of an exception from initFromProtocolDefinition.
TEST(RESTProtocol, AMissingOrBrokenFileRegistersNothing) {
    testsupport::TempDir folder("restproto");
    // The object is cut off after "prod":, so the file cannot be parsed.
    std::ofstream(folder.path() / "Broken.json") << R"({"environments": {"prod": )";
    platform::Bundle bundle(folder.path(), std::nullopt);
    for (const std::string name : {"Absent", "Broken"}) {
        auto protocol = RESTProtocol::initFromProtocolDefinition(name, "file-" + name, bundle);
        EXPECT_EQ(protocol->environmentKey(), "file-" + name);
        EXPECT_EQ(protocol->baseUri(), "");
        EXPECT_THROW(protocol->getRequestDefinition("GetUserInformation"), RESTException);
    }
}

TEST(RESTRequestDefinitionTest, ReadsEveryMemberOfAnEntry) {
    // The helper's arguments set the name, verb, path, authentication and accept, as the checks
    // below confirm.
    Json entry = requestEntry("Name", "PUT", "a/{{b}}", "vantorra", "text/plain");
    entry["baseUri"] = "https://own.example/";
    entry["responseClassMappings"] = {{"", "Root"}, {"Items", "Item"}, {"Bad", 3}};
    entry["storeResponse"] = "yes";
    auto definition = RESTRequestDefinition::createFromDictionary(entry);
    EXPECT_EQ(definition->requestName(), "Name");
    // With no class given, requestClassName defaults to "RESTRequest", and contentType defaults to
    // application/json.
    EXPECT_EQ(definition->requestClassName(), "RESTRequest");
    EXPECT_EQ(definition->httpVerb(), "PUT");
    EXPECT_EQ(definition->uri(), "a/{{b}}");
    EXPECT_EQ(definition->baseUri(), "https://own.example/");
    EXPECT_EQ(definition->accept(), "text/plain");
    EXPECT_EQ(definition->contentType(), "application/json");
    EXPECT_EQ(definition->versionMappings(),
              (std::map<std::string, std::string>{{"beta", "v9/"}, {"production", "v1/"}}));
    EXPECT_EQ(definition->classMappings(),
              (std::map<std::string, std::string>{{"", "Root"}, {"Items", "Item"}}));
    EXPECT_EQ(definition->authentication(), "vantorra");
    EXPECT_TRUE(definition->additionalHeaders().empty());
    EXPECT_TRUE(definition->shouldStoreResponse());

    // Only the exact string "yes" enables storing. "YES", "Yes", "no", boolean true and null all
    // give false.
    for (const Json& store : {Json("YES"), Json("Yes"), Json("no"), Json(true), Json()}) {
        entry["storeResponse"] = store;
        EXPECT_FALSE(RESTRequestDefinition::createFromDictionary(entry)->shouldStoreResponse())
            << store.dump();
    }
    // A non-object entry still yields a definition, with empty strings instead of an exception.
    auto empty = RESTRequestDefinition::createFromDictionary(Json::array());
    EXPECT_EQ(empty->requestName(), "");
    EXPECT_EQ(empty->httpVerb(), "");
}

} // namespace
