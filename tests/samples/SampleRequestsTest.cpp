/*
 * Runs a sample server on its own thread for the whole suite, with certificates in a temporary
 * folder and a curl transport that trusts their authority. `call` builds each request by name from
 * the protocol definition and adds the cached access token where the route needs one. `send`
 * blocks until the transport answers. The tests check that answers are read by the application's
 * parsers and that paging, search, state changes, fault settings, images, legal texts and access
 * tokens behave. `SetUpTestSuite` runs before any test, and `TearDown` clears fault settings after
 * each one.
 */
#include "core/model/ActiveOffer.h"
#include "core/model/DigitalProduct.h"
#include "core/model/Filter.h"
#include "core/model/GameLibraryItem.h"
#include "core/model/OrderItem.h"
#include "core/model/Preorder.h"
#include "core/model/Product.h"
#include "core/model/RewardProduct.h"
#include "core/model/RewardsEvent.h"
#include "core/model/RewardsItem.h"
#include "core/model/Store.h"
#include "core/model/TradeCenterProduct.h"
#include "core/model/TradeCenterProductNonDevice.h"
#include "core/model/TradeCenterSearchPage.h"
#include "core/model/TradeOffer.h"
#include "core/model/Video.h"
#include "core/util/HVUtils.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/PercentEscaping.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/HostRoutes.h"
#include "support/TestEnvironment.h"
#include "tools/sample-services/DemoAccount.h"
#include "tools/sample-services/ProtocolRoutes.h"
#include "tools/sample-services/SampleCertificates.h"
#include "tools/sample-services/SampleImages.h"
#include "tools/sample-services/SampleServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <set>
#include <thread>

using platform::Json;

namespace {

// The same account is given to the sample server and used for the Basic credentials in
// `accessToken`, so both constants must match what the server was started with.
constexpr const char* kEmail = "demo@vantorra.example";
constexpr const char* kPassword = "correct horse";

using Values = std::map<std::string, std::string>;

// One server for the whole suite: the state changes of one test are visible to the next only
// where a test makes them itself, on records no other test reads.
class SampleRequestsTest : public ::testing::Test {
protected:
    // The members are raw static pointers, so they live from the first test to the last. The
    // folder is made first because the server writes its certificates into it and the transport
    // reads the authority from there. `start` yields an empty optional on success.
    static void SetUpTestSuite() {
        folder = new testsupport::TempDir("hvsamples");
        std::ifstream in(HV_PROTOCOL_FILE);
        // The parsed definition serves two purposes: `call` looks routes up by name, and one test
        // walks every route.
        routes = new samples::ProtocolRoutes(samples::ProtocolRoutes::fromDefinition(Json::parse(in)));
        samples::SampleServerOptions options;
        options.certificatesFolder = folder->path() / "certs";
        options.fixturesFolder = HV_SAMPLE_FIXTURES;
        options.protocolFile = HV_PROTOCOL_FILE;
        options.enableControl = true;
        options.logRequests = false;
        server = new samples::SampleServer(options, samples::DemoAccount(kEmail, kPassword, false));
        ASSERT_EQ(server->start(), std::nullopt);
        // `run` blocks while serving, so it has a thread of its own. `TearDownTestSuite` calls
        // `stop` before `join` so that the thread can finish.
        serving = new std::thread([] { server->run(); });
        platform::CurlTransport::Options transportOptions;
        // Trusting this run's authority lets the HTTPS requests to the server's certificate
        // succeed.
        transportOptions.extraCAFile =
            samples::SampleCertificates::inFolder(folder->path() / "certs").caCertificate;
        transport = new platform::CurlTransport(transportOptions);
    }
    static void TearDownTestSuite() {
        delete transport;
        server->stop();
        serving->join();
        delete serving;
        delete server;
        delete routes;
        delete folder;
    }
    // A fault set in one test would otherwise keep changing answers in every later test.
    void TearDown() override { server->faults().clear(); }

    // Turns the transport's callback into a blocking call. The callback holds `done` by reference,
    // so `send` waits for the future before returning. When the transport reports no response, the
    // test is marked failed with the error message and an empty response is returned.
    static platform::HttpResponse send(platform::HttpRequest request) {
        std::promise<platform::HttpResult> done;
        auto future = done.get_future();
        transport->send(std::move(request),
                        [&done](platform::HttpResult result) { done.set_value(std::move(result)); });
        EXPECT_EQ(future.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        auto result = future.get();
        EXPECT_TRUE(result.response) << (result.error ? result.error->message : "");
        return result.response.value_or(platform::HttpResponse{});
    }

    // The token is fetched once per suite by signing in with Basic credentials on the user
    // information route, then read from the `X-Access-Token` header. If the header is missing, the
    // cached value stays empty and the next call asks again.
    static std::string accessToken() {
        static std::string token;
        if (token.empty()) {
            platform::HttpRequest request;
            request.url = server->origin() + routes->find("GetUserInformation")->pathTemplate;
            request.headers.set("Authorization", "Basic " + platform::text::base64Encode(std::string(kEmail) +
                                                                                         ":" + kPassword));
            token = send(request).headers.get("X-Access-Token").value_or("");
        }
        return token;
    }

    // Sends a request by name: `values` fill path templates and the query (or the JSON body of a
    // POST or PUT), as the application's client does.
    static platform::HttpResponse call(const std::string& name, const Values& values = {},
                                       const Values& headers = {}) {
        // An unknown request name fails the test and returns an empty response instead of sending
        // anything.
        const auto* route = routes->find(name);
        EXPECT_NE(route, nullptr) << name;
        if (!route)
            return {};
        platform::HttpRequest request;
        request.method = route->verb;
        std::string path;
        // Literal pieces are copied as they are, and key pieces are filled from `values`, strictly
        // percent-escaped. `values.at` throws when a key is missing, which is why one test sends
        // only routes without keys.
        for (const auto& piece : route->pieces)
            path += piece.isKey ? platform::text::percentEscapeStrict(values.at(piece.text)) : piece.text;
        Json body = Json::object();
        std::string query;
        // Every value is also sent again in the query or the body, including one that filled the
        // path. `values` is a sorted map, so for a GET, {search "", resultsPerPage "20"} gives
        // "?resultsPerPage=20&search=".
        for (const auto& [key, value] : values) {
            if (request.method == "POST" || request.method == "PUT") {
                body[key] = value;
            } else {
                query += (query.empty() ? "?" : "&") + platform::text::percentEscapeStrict(key) + "=" +
                         platform::text::percentEscapeStrict(value);
            }
        }
        request.url = server->origin() + path + query;
        if (request.method == "POST" || request.method == "PUT") {
            // The body is an object of strings, so numbers go out as text; for example,
            // resultsPerPage becomes "20".
            request.body = body.dump();
            request.headers.set("Content-Type", "application/json");
        }
        // Caller headers are set last, so they replace any header of the same name set above.
        for (const auto& [key, value] : headers)
            request.headers.set(key, value);
        // Only these authentication kinds get the token, base64-encoded after "HV". On first use,
        // this triggers the sign-in request before the request itself is sent.
        if (route->authentication == "vantorra" || route->authentication == "userdefined")
            request.headers.set("Authorization", "HV " + platform::text::base64Encode(accessToken()));
        return send(request);
    }

    // Parses without exceptions, so a malformed body comes back as a discarded value that tests
    // check with `is_discarded`, rather than aborting the test.
    static Json answerOf(const platform::HttpResponse& response) {
        EXPECT_EQ(response.statusCode, 200) << response.body;
        return Json::parse(response.body, nullptr, false);
    }

    static inline testsupport::TempDir* folder = nullptr;
    static inline samples::ProtocolRoutes* routes = nullptr;
    static inline samples::SampleServer* server = nullptr;
    static inline std::thread* serving = nullptr;
    static inline platform::CurlTransport* transport = nullptr;
};

// One request and the parser check for its answer. A name may appear more than once with different
// values, as the product search does.
struct FamilyCase {
    const char* name;
    Values values;
    Values headers;
    std::size_t minimum;                             // records the parser must build at least
    std::function<std::size_t(const Json&)> records; // the application's parser over the answer
};

std::vector<FamilyCase> families() {
    // The range header asks for the first page of 20 records, and several `minimum` values equal
    // that page size.
    const Values page = {{"x-range", "page=1,size=20"}};
    return {
        {"EnhancedProductSearch",
         {{"search", ""}, {"resultsPerPage", "20"}},
         {},
         20,
         [](const Json& a) {
             // The minimum of 20 matches the `resultsPerPage` sent with this case.
             return Product::parseProductsFromSearchResultsJSON(a["SearchResult"]["EntityList"]).size();
         }},
        {"EnhancedProductSearch",
         {{"includeNavigation", "True"}},
         {},
         3,
         [](const Json& a) { return Filter::parseFiltersFromJSON(a["Navigation"]).size(); }},
        {"GetProduct",
         {{"productID", "COM-10000"}},
         {},
         1,
         [](const Json& a) {
             auto product = Product::initWithSingleProductJSON(a["Product"]);
             // Besides counting the product's variants, this case requires that the product has
             // videos.
             EXPECT_FALSE(Video::parseVideosFromJSON(a["Product"]["Videos"]).empty());
             return product->productsVariant().size();
         }},
        {"TypeAhead",
         {{"search", "drift"}, {"catalogName", "VantorraBase"}, {"format", "json"}},
         {},
         2,
         [](const Json& a) { return a.size(); }},
        {"StoreSearch",
         {{"lat", "44.2"}, {"lon", "-122.3"}},
         page,
         20,
         [](const Json& a) {
             auto stores = Store::parseStoresFromJSON(a);
             for (const auto& store : stores) {
                 // Every store found must have known hours and a check-in link, not just parse.
                 EXPECT_NE(store->getOpenUntilOrOpensAtString(), "Hours unknown.") << store->storeNumber();
                 EXPECT_TRUE(store->checkInURL());
             }
             return stores.size();
         }},
        {"CheckProductAvailability",
         {{"PRODUCTKEY", "COM-10004"}, {"q", "97001"}},
         page,
         1,
         [](const Json& a) { return Store::parseStoresFromJSON(a).size(); }},
        {"GetDigitalLocker",
         {},
         page,
         5,
         [](const Json& a) { return DigitalProduct::parseDigitalProductsWithJSON(a).size(); }},
        {"GetCardActivity",
         {},
         page,
         20,
         [](const Json& a) { return RewardsEvent::parseRewardEventsWithJSON(a).size(); }},
        {"GetRewardsHistory",
         {},
         page,
         5,
         [](const Json& a) { return OrderItem::parseOrderItemsWithJSON(a).size(); }},
        {"GetInStoreOffers",
         {},
         page,
         5,
         [](const Json& a) { return ActiveOffer::parseActiveOffersWithJSON(a).size(); }},
        {"GetPhysicalRewards",
         {},
         page,
         20,
         [](const Json& a) { return RewardsItem::parseRewardsFromJSON(a).size(); }},
        {"GetCouponRewards",
         {},
         page,
         20,
         [](const Json& a) { return RewardsItem::parseRewardsFromJSON(a).size(); }},
        {"GetDigitalRewards",
         {},
         page,
         20,
         [](const Json& a) { return RewardsItem::parseRewardsFromJSON(a).size(); }},
        {"GetSweepsRewards",
         {},
         page,
         20,
         [](const Json& a) { return RewardsItem::parseRewardsFromJSON(a).size(); }},
        {"GetSearchRewards",
         {{"q", "coupon"}},
         page,
         1,
         [](const Json& a) { return RewardsItem::parseRewardsFromJSON(a).size(); }},
        {"GetRewardProduct",
         {{"REWARDKEY", "R5000"}},
         {},
         2,
         [](const Json& a) { return RewardProduct::initWithJSON(a)->variants().size(); }},
        {"GetTCSearch",
         {{"productType", "games"}, {"offset", "0"}, {"numRecords", "10"}},
         {},
         10,
         [](const Json& a) {
             // Counts the trade products built from one page of 10 records.
             return TradeCenterProductNonDevice::createPayload(a).tradeCenterProduct.size();
         }},
        {"GetTCDeviceDetail",
         {{"productName", "Lumen Phone"}},
         {},
         2,
         [](const Json& a) { return TradeCenterProduct::createPayload(a)->deviceVariants().size(); }},
        {"GetSavedOffers", {}, {}, 4, [](const Json& a) { return TradeOffer::parsePayload(a).size(); }},
        {"GetNewPreorders",
         {},
         {},
         10,
         [](const Json& a) { return Preorder::parseNewPreordersWithJSON(a).size(); }},
        {"GetGameLibraryWant",
         {},
         page,
         10,
         [](const Json& a) { return GameLibraryItem::parseItemsWithJSON(a).size(); }},
        {"GetGameLibraryAlerts",
         {},
         {},
         3,
         [](const Json& a) { return GameLibraryItem::parseItemsWithJSON(a).size(); }},
        {"GetTCPlatforms", {{"productType", "accessories"}}, {}, 3, [](const Json& a) { return a.size(); }},
        {"GetTCDeviceFamilies",
         {{"deviceCategory", "Phones"}},
         {},
         2,
         [](const Json& a) { return a.is_array() ? a.size() : 0; }},
    };
}

// `ASSERT_FALSE` stops the whole test at the first answer that does not parse, leaving the later
// families unchecked.
TEST_F(SampleRequestsTest, EveryFamilyIsReadByItsParser) {
    for (const auto& family : families()) {
        SCOPED_TRACE(family.name);
        const Json answer = answerOf(call(family.name, family.values, family.headers));
        ASSERT_FALSE(answer.is_discarded());
        EXPECT_GE(family.records(answer), family.minimum);
    }
}

// Only GET routes without path keys are sent, since `call` with no values would throw on a keyed
// route. Any status other than 404 and 5xx passes, 400 and 401 included.
TEST_F(SampleRequestsTest, EveryRequestOfTheDefinitionIsAnswered) {
    for (const auto& route : routes->routes()) {
        if (route.keyCount > 0 || route.verb != "GET")
            continue;
        SCOPED_TRACE(route.requestName);
        const auto response = call(route.requestName);
        EXPECT_NE(response.statusCode, 404) << response.body;
        EXPECT_LT(response.statusCode, 500) << response.body;
    }
}

TEST_F(SampleRequestsTest, PagedListsCarryTheTotalAndTheAskedPage) {
    // With a total of 30 in `X-Content-Range`, the first page of 20 is full and the second holds
    // 30 - 20 = 10.
    const auto first = call("GetCardActivity", {}, {{"x-range", "page=1,size=20"}});
    const auto second = call("GetCardActivity", {}, {{"x-range", "page=2,size=20"}});
    EXPECT_EQ(HVUtils::getTotalCountFromHeaderStr(first.headers.get("X-Content-Range").value_or("")), 30);
    EXPECT_EQ(RewardsEvent::parseRewardEventsWithJSON(answerOf(first)).size(), 20u);
    EXPECT_EQ(RewardsEvent::parseRewardEventsWithJSON(answerOf(second)).size(), 10u);
    const auto stores =
        call("StoreSearch", {{"lat", "44"}, {"lon", "-122"}}, {{"x-range", "page=1,size=20"}});
    EXPECT_GE(HVUtils::getTotalCountFromHeaderStr(stores.headers.get("X-Content-Range").value_or("")), 30);
}

TEST_F(SampleRequestsTest, SearchTermAndFacetNarrowTheCatalogue) {
    auto total = [](const Json& answer) {
        return answer["SearchResult"]["Pagination"]["TotalResults"].get<int>();
    };
    // `total` reads the count from the pagination block, and `get<int>` throws if it is absent.
    const Json all = answerOf(call("EnhancedProductSearch", {{"includeNavigation", "True"}}));
    EXPECT_GE(total(all), 80);
    const Json term =
        answerOf(call("EnhancedProductSearch", {{"search", "Harbor"}, {"includeNavigation", "True"}}));
    EXPECT_GT(total(term), 0);
    EXPECT_LT(total(term), total(all));
    // The name check is a case-sensitive `find`, so each parsed product must contain "Harbor"
    // exactly as written.
    for (const auto& product :
         Product::parseProductsFromSearchResultsJSON(term["SearchResult"]["EntityList"]))
        EXPECT_NE(product->name().find("Harbor"), std::string::npos) << product->name();

    // Takes the id of the first value of the first filter group from the unfiltered navigation,
    // and sends it as `filters`.
    const std::string facet = all["Navigation"]["Filters"][0]["FilterValues"][0]["Id"];
    const Json narrowed = answerOf(call("EnhancedProductSearch", {{"filters", facet}}));
    EXPECT_GT(total(narrowed), 0);
    EXPECT_LT(total(narrowed), total(all));

    const Json sorted =
        answerOf(call("EnhancedProductSearch", {{"sortBy", "Price"}, {"sortDirection", "Descending"}}));
    const auto& list = sorted["SearchResult"]["EntityList"];
    ASSERT_GE(list.size(), 2u);
    // Only the first and last prices are compared, so this checks the direction of the sort, not
    // every step.
    EXPECT_GE(list[0]["Price"].get<double>(), list[list.size() - 1]["Price"].get<double>());
}

TEST_F(SampleRequestsTest, StateChangesShowOnTheNextRequest) {
    auto countIn = [](const std::string& name) {
        // Each count is taken from one page of up to 100 records.
        return GameLibraryItem::parseItemsWithJSON(answerOf(call(name, {}, {{"x-range", "page=1,size=100"}})))
            .size();
    };
    const auto wantBefore = countIn("GetGameLibraryWant");
    // The item is added and then deleted again, so the wishlist ends at its starting count, as the
    // fixture's rule on shared state requires.
    answerOf(call("GameLibraryAdd", {{"List", "wishtoown"}, {"PRODUCTKEY", "COM-10090"}, {"Action", "add"}}));
    EXPECT_EQ(countIn("GetGameLibraryWant"), wantBefore + 1);
    answerOf(call("GameLibraryDelete",
                  {{"List", "wishtoown"}, {"PRODUCTKEY", "COM-10090"}, {"Action", "delete"}}));
    EXPECT_EQ(countIn("GetGameLibraryWant"), wantBefore);

    const auto quotesBefore = TradeOffer::parsePayload(answerOf(call("GetSavedOffers"))).size();
    // The trade item is described only through headers, so `call` adds no values to the request.
    answerOf(call("SaveTradeItem", {},
                  {{"X-SKU", "T20001"}, {"X-Credit-Amount", "12.00"}, {"X-Cash-Amount", "9.60"}}));
    const auto quotes = TradeOffer::parsePayload(answerOf(call("GetSavedOffers")));
    ASSERT_EQ(quotes.size(), quotesBefore + 1);
    EXPECT_FALSE(quotes.front()->isExpired());
    // One request deletes two quotes by comma-separated ids, the first and the last. After one was
    // saved, the count becomes quotesBefore + 1 - 2 = quotesBefore - 1.
    answerOf(call("DeleteTradeOffer",
                  {{"ids", quotes.front()->tradeQuoteID() + "," + quotes.back()->tradeQuoteID()}}));
    EXPECT_EQ(TradeOffer::parsePayload(answerOf(call("GetSavedOffers"))).size(), quotesBefore - 1);

    // A digital reward is ordered so that name and e-mail are enough.
    const auto ordersBefore = OrderItem::parseOrderItemsWithJSON(answerOf(call("GetRewardsHistory"))).size();
    // A digital reward: one that is shipped needs the address too (the rewards-home tests send one).
    answerOf(call("PlaceOrderRewardsItem", {{"SKU", "R5096-1"},
                                            {"CATEGORY", "Digital Content"},
                                            {"FirstName", "Robin"},
                                            {"LastName", "Okafor"},
                                            {"Email", "robin@example.com"}}));
    EXPECT_EQ(OrderItem::parseOrderItemsWithJSON(answerOf(call("GetRewardsHistory"))).size(),
              ordersBefore + 1);
}

// The saved offers must include at least one expired and one unexpired quote.
TEST_F(SampleRequestsTest, ExpiredAndActiveQuotesBothExist) {
    const auto quotes = TradeOffer::parsePayload(answerOf(call("GetSavedOffers")));
    EXPECT_TRUE(std::any_of(quotes.begin(), quotes.end(), [](const auto& q) { return q->isExpired(); }));
    EXPECT_TRUE(std::any_of(quotes.begin(), quotes.end(), [](const auto& q) { return !q->isExpired(); }));
}

TEST_F(SampleRequestsTest, FaultSettingsApplyToTheChosenRequest) {
    // Faults are keyed by request name. Setting the same name again replaces its fault, so the
    // second setting keeps status 200 but sends a body that is not JSON.
    server->faults().set("GetCardActivity", {.status = 503});
    EXPECT_EQ(call("GetCardActivity").statusCode, 503);
    EXPECT_EQ(call("GetInStoreOffers").statusCode, 200) << "other requests are unaffected";
    server->faults().set("GetCardActivity", {.malformed = true});
    const auto malformed = call("GetCardActivity");
    EXPECT_EQ(malformed.statusCode, 200);
    EXPECT_TRUE(Json::parse(malformed.body, nullptr, false).is_discarded());
}

TEST_F(SampleRequestsTest, ImagesAreServedAsPng) {
    const Json answer = answerOf(call("GetProduct", {{"productID", "COM-10001"}}));
    const std::string url = answer["Product"]["BoxArt"]["LargeUrl"];
    // Image links use the fixed public origin, not this run's port.
    ASSERT_TRUE(url.starts_with(std::string(samples::SampleServer::kPublicOrigin) + "/images/")) << url;
    // The fixed host is routed to this run's port, as the overlay does in the program.
    platform::HostRoutes::set({{samples::SampleServer::kPublicHost, 443, "127.0.0.1", server->port()}});
    platform::HttpRequest request;
    request.url = url;
    const auto response = send(request);
    platform::HostRoutes::set({});
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.mimeType(), "image/png");
    // Checks the standard PNG signature at the start of the body.
    EXPECT_TRUE(response.body.starts_with("\x89PNG"));
    // A path that climbs out of the images folder must not be served with status 200.
    request.url = server->origin() + "/images/../secret.png";
    EXPECT_NE(send(request).statusCode, 200);
}

// Both legal texts must come back as HTML with an `<html>` tag.
TEST_F(SampleRequestsTest, LegalTextsAreHtml) {
    for (const char* name : {"GetPrivacyPolicy", "GetTermsAndConditions"}) {
        const auto response = call(name);
        EXPECT_EQ(response.statusCode, 200);
        EXPECT_EQ(response.mimeType(), "text/html");
        EXPECT_NE(response.body.find("<html>"), std::string::npos);
    }
}

} // namespace

namespace {

// The request is built by hand so the header can be controlled. Without a header the answer is
// 401, a token the server never issued also gets 401, and only the issued token gets 200.
TEST_F(SampleRequestsTest, MemberRequestsNeedAValidAccessToken) {
    const auto* route = routes->find("GetCardActivity");
    ASSERT_NE(route, nullptr);
    platform::HttpRequest request;
    request.url = server->origin() + route->pathTemplate;
    EXPECT_EQ(send(request).statusCode, 401);
    request.headers.set("Authorization", "HV " + platform::text::base64Encode("made-up-token"));
    EXPECT_EQ(send(request).statusCode, 401);
    request.headers.set("Authorization", "HV " + platform::text::base64Encode(accessToken()));
    EXPECT_EQ(send(request).statusCode, 200);
}

TEST_F(SampleRequestsTest, CataloguesAreLargeAndVaried) {
    // Pages of 200 are asked for so that one answer holds the whole catalogue.
    const Json all =
        answerOf(call("EnhancedProductSearch", {{"resultsPerPage", "200"}, {"includeNavigation", "True"}}));
    const auto products = Product::parseProductsFromSearchResultsJSON(all["SearchResult"]["EntityList"]);
    EXPECT_GE(products.size(), 80u);
    // The set keeps distinct platform names only, so repeats in the filter values do not count
    // twice.
    std::set<std::string> platforms;
    for (const auto& filter : all["Navigation"]["Filters"])
        if (filter["Name"] == "Platform")
            for (const auto& value : filter["FilterValues"])
                platforms.insert(value["Name"].get<std::string>());
    EXPECT_GE(platforms.size(), 4u);
    const auto stores = Store::parseStoresFromJSON(
        answerOf(call("StoreSearch", {{"lat", "44"}, {"lon", "-122"}}, {{"x-range", "page=1,size=100"}})));
    EXPECT_GE(stores.size(), 30u);
    // Each of the four reward segments must return at least 25 records on one page of 100.
    for (const char* segment :
         {"GetPhysicalRewards", "GetCouponRewards", "GetDigitalRewards", "GetSweepsRewards"})
        EXPECT_GE(
            RewardsItem::parseRewardsFromJSON(answerOf(call(segment, {}, {{"x-range", "page=1,size=100"}})))
                .size(),
            25u)
            << segment;
}

} // namespace
