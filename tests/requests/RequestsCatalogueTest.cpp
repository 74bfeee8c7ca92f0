/*
 * Tests the catalogue and store requests of ServiceFacade against the fixture's fake transport,
 * checking for each call the method, path, headers and payload it sends and how the answer reaches
 * the caller. SetUp starts a facade for every test. Table-driven tests clear the transport's rules
 * and recorded requests for each row, so requestCount and lastRequest describe that row alone.
 * Outcome records success or failure, and wait() returns once either arrives. The tests cover the
 * paging and device headers, the card number sent only after sign-in, the time zone offset, how
 * search defaults merge with caller values, product detail fallbacks and how HTTP errors are
 * passed on.
 */
#include "RequestsTestSupport.h"

#include "core/model/Filter.h"
#include "core/model/Product.h"
#include "core/model/Store.h"
#include "core/service/TouchEventManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/TimeZone.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using facadetest::FacadeFixture;
using platform::FakeTransport;
using requeststest::Outcome;
using requeststest::payloadOf;
using requeststest::unordered;
using Json = nlohmann::ordered_json;

// Three entries, two stores and a null; the store tests expect two records, so the null does not
// become a store.
const char* kStoresAnswer = R"({"Center":{"Latitude":40.1,"Longitude":-75.2},"Stores":[
    {"Store":{"StoreNumber":101},"DistanceInMiles":"1.2"},{"Store":{"StoreNumber":102}},null]})";

class CatalogueRequestsTest : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        facade = startFacade();
    }
    // Expects exactly one recorded request on the path and reports the path if not. It returns the
    // last match, or an empty request when there is none, so the caller can keep checking without
    // indexing an empty list.
    platform::HttpRequest onlyRequest(const std::string& path) {
        auto sent = transport->requestsMatching(path);
        EXPECT_EQ(sent.size(), 1u) << path;
        return sent.empty() ? platform::HttpRequest{} : sent.back();
    }
    std::shared_ptr<ServiceFacade> facade;
};

// Every request of the family: what it sends and that its records reach the caller on the main queue.
struct StoreListCase {
    const char* name;
    const char* path;
    // Adapts each facade overload to one signature, so a single loop can drive every row.
    std::function<void(ServiceFacade&, ServiceFacade::StoresSuccess, RESTFailure)> call;
    // Keys expected in the sent payload; only these keys are checked.
    Json payload;
};

TEST_F(CatalogueRequestsTest, StoreListsSendTheirPayloadAndPageAndGiveStores) {
    const StoreListCase cases[] = {
        {"availability by ZIP",
         "catalog/products/P-77/availability",
         [](ServiceFacade& f, auto ok, auto ko) {
             f.getProductAvailabilityWithProductID("P-77", "19103", 3, ok, ko);
         },
         {{"PRODUCTKEY", "P-77"}, {"q", "19103"}}},
        {"availability by point",
         "catalog/products/P-77/availability",
         [](ServiceFacade& f, auto ok, auto ko) {
             f.getProductAvailabilityWithProductID("P-77", "40.100000", "-75.200000", 3, ok, ko);
         },
         {{"PRODUCTKEY", "P-77"}, {"lat", "40.100000"}, {"lon", "-75.200000"}}},
        {"stores by point",
         "stores",
         [](ServiceFacade& f, auto ok, auto ko) {
             f.getStoresByLatitude("40.100000", "-75.200000", 3, ok, ko);
         },
         {{"lat", "40.100000"}, {"lon", "-75.200000"}}},
        {"stores by ZIP",
         "stores",
         [](ServiceFacade& f, auto ok, auto ko) { f.getStoresByZip("19103", 3, ok, ko); },
         {{"q", "19103"}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Clearing both rules and recorded requests makes the count of 1 and lastRequest belong to
        // this row alone.
        transport->removeAllRules();
        transport->clearRequests();
        transport->on("GET", test.path, FakeTransport::Reply::json(kStoresAnswer));
        Outcome<std::vector<std::shared_ptr<Store>>> outcome;
        bool onMain = false;
        test.call(
            *facade,
            [&](const auto& stores, const auto& response) {
                onMain = platform::isMainThread();
                outcome.success()(stores, response);
            },
            outcome.failure());
        ASSERT_TRUE(outcome.wait());
        ASSERT_TRUE(outcome.succeeded);
        EXPECT_TRUE(onMain);
        EXPECT_EQ(outcome.result->size(), 2u);
        ASSERT_EQ(transport->requestCount(), 1u);
        auto request = *transport->lastRequest();
        // The page argument of 3 gives "page=3,size=20": these calls always ask for pages of 20.
        EXPECT_EQ(request.headers.get("x-range"), "page=3,size=20");
        EXPECT_EQ(request.headers.get("x-device"), "DEVICE-UUID-1");
        auto payload = payloadOf(request);
        // value(key, Json()) gives null for a missing key, so a key that was never sent fails the
        // check.
        for (const auto& [key, value] : test.payload.items())
            EXPECT_EQ(payload.value(key, Json()), value) << key;
    }
}

struct PassThroughCase {
    const char* name;
    const char* method;
    const char* path;
    std::function<void(ServiceFacade&, ServiceFacade::JsonSuccess, RESTFailure)> call;
    Json payload;
};

// These calls hand back the answer JSON unchanged, send no x-range header, and use the method
// given in each row; the hold payload is sent exactly as built.
TEST_F(CatalogueRequestsTest, PassThroughRequestsSendTheirPayloadAndGiveTheAnswerUnchanged) {
    const Json hold = {{"SKU", "SKU-9"},       {"EmailAddress", "robin@example.com"}, {"FirstName", "Robin"},
                       {"LastName", "Okafor"}, {"PhoneNumber", "5415550142"},         {"Quantity", 1},
                       {"StoreNumbers", {101}}};
    const PassThroughCase cases[] = {
        {"type-ahead",
         "GET",
         "catalog/typeahead",
         [](ServiceFacade& f, auto ok, auto ko) { f.getTypeAhead("zel", ok, ko); },
         {{"search", "zel"}, {"catalogName", "VantorraBase"}, {"format", "json"}}},
        {"hold", "POST", "stores/holds",
         [hold](ServiceFacade& f, auto ok, auto ko) { f.holdProduct(hold, ok, ko); }, hold},
        {"store credit", "GET", "user/storecredit",
         [](ServiceFacade& f, auto ok, auto ko) { f.getStoreCreditonSuccess(ok, ko); }, Json::object()},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        transport->removeAllRules();
        transport->clearRequests();
        transport->on(test.method, test.path, FakeTransport::Reply::json(R"([{"Title":"Starfall Drift"}])"));
        Outcome<Json> outcome;
        test.call(*facade, outcome.success(), outcome.failure());
        ASSERT_TRUE(outcome.wait());
        ASSERT_TRUE(outcome.succeeded);
        EXPECT_EQ(*outcome.result, Json::parse(R"([{"Title":"Starfall Drift"}])"));
        ASSERT_EQ(transport->requestCount(), 1u);
        auto request = *transport->lastRequest();
        EXPECT_EQ(request.method, test.method);
        EXPECT_FALSE(request.headers.contains("x-range"));
        auto payload = payloadOf(request);
        // An empty expected payload means nothing may be sent at all, not merely that nothing is
        // checked.
        if (test.payload.empty())
            EXPECT_TRUE(payload.empty()) << payload.dump();
        for (const auto& [key, value] : test.payload.items())
            EXPECT_EQ(payload.value(key, Json()), value) << key;
    }
}

// As a guest the request carries no x-card-number and has a 60-second timeout. After sign-in the
// header equals the user's account number.
TEST_F(CatalogueRequestsTest, StoreCreditSendsTheCardNumberOnlyWithAnAccountAndWaitsAMinute) {
    transport->on("GET", "user/storecredit", FakeTransport::Reply::json("{}"));
    Outcome<Json> guest;
    facade->getStoreCreditonSuccess(guest.success(), guest.failure());
    ASSERT_TRUE(guest.wait());
    auto request = onlyRequest("user/storecredit");
    EXPECT_FALSE(request.headers.contains("x-card-number"));
    EXPECT_DOUBLE_EQ(request.timeoutSeconds, 60.0);

    ASSERT_TRUE(signIn(*facade));
    settle();
    // Cleared after sign-in so that onlyRequest sees only the member's store credit call.
    transport->clearRequests();
    Outcome<Json> member;
    facade->getStoreCreditonSuccess(member.success(), member.failure());
    ASSERT_TRUE(member.wait());
    EXPECT_EQ(onlyRequest("user/storecredit").headers.get("x-card-number"), facade->user()->accountNumber());
    // A non-empty account number keeps the header check from passing on two empty values.
    EXPECT_FALSE(facade->user()->accountNumber().empty());
}

// Offsets are whole minutes: GMT-08:00 gives -8×60 = -480, GMT+05:30 gives 5×60+30 = 330, and UTC
// gives 0. The current zone is saved first and put back afterwards for later tests.
TEST_F(CatalogueRequestsTest, CheckInSendsTheTimeZoneOffsetInWholeMinutes) {
    struct Case {
        const char* zone;
        int minutes;
    };
    const Case cases[] = {{"GMT-08:00", -480}, {"GMT+05:30", 330}, {"UTC", 0}};
    const auto original = platform::TimeZone::current();
    transport->on("POST", "stores/checkins", FakeTransport::Reply::json(R"({"Points":10})"));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.zone);
        // Dereferences the looked-up zone, so each row must name a zone the platform knows.
        platform::TimeZone::setCurrent(*platform::TimeZone::named(test.zone));
        transport->clearRequests();
        Outcome<Json> outcome;
        facade->storeCheckinWithLatitude("40.100000", "-75.200000", "https://www.vantorra.com/checkin/101",
                                         outcome.success(), outcome.failure());
        ASSERT_TRUE(outcome.wait());
        auto payload = payloadOf(onlyRequest("stores/checkins"));
        EXPECT_EQ(payload["TimezoneOffsetInMinutes"], test.minutes);
        EXPECT_EQ(payload["STOREURL"], "https://www.vantorra.com/checkin/101");
        EXPECT_EQ(payload["Latitude"], "40.100000");
        EXPECT_EQ(payload["Longitude"], "-75.200000");
    }
    platform::TimeZone::setCurrent(original);
}

// Search always sends six default keys. Caller values replace defaults with the same key and add
// new keys; ResultsTag, given as the number 7, is sent as the string "7". unordered() makes the
// comparison ignore key order.
TEST_F(CatalogueRequestsTest, SearchSendsTheSixDefaultsUnderTheCallersValues) {
    struct Case {
        const char* name;
        Json values;
        Json expected;
    };
    const Json defaults = {{"search", ""},
                           {"returnType", "Product"},
                           {"includeEntitySearch", "True"},
                           {"includeNavigation", "False"},
                           {"recordFilter", "VantorraDotCom"},
                           {"format", "json"}};
    Json overridden = defaults;
    overridden["includeNavigation"] = "True";
    overridden["search"] = "lunar";
    overridden["ResultsTag"] = "7";
    const Case cases[] = {
        {"no values", Json::object(), defaults},
        {"caller values win",
         {{"includeNavigation", "True"}, {"search", "lunar"}, {"ResultsTag", 7}},
         overridden},
    };
    transport->on("GET", "catalog/search", FakeTransport::Reply::json("{}"));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        transport->clearRequests();
        Outcome<ServiceFacade::ProductSearchResult> outcome;
        facade->productSearch(test.values, outcome.success(), outcome.failure());
        ASSERT_TRUE(outcome.wait());
        EXPECT_EQ(unordered(payloadOf(onlyRequest("catalog/search"))), unordered(test.expected));
    }
    // The search also writes the keyword, quoted, to the touch log.
    EXPECT_NE(TouchEventManager::touchLog().find("Product Search Keyword = \"lunar\" "), std::string::npos);
}

// products come from SearchResult.EntityList and pagination is kept as raw JSON. The answer
// carries no ResultsTag, so the tag of 7 is the one taken from the request. An answer with no
// SearchResult still succeeds, with empty lists, pagination as an empty object and no tag.
TEST_F(CatalogueRequestsTest, SearchResultHoldsProductsFiltersPaginationAndTheEchoedTag) {
    transport->on("GET", "catalog/search", FakeTransport::Reply::json(R"({
        "SearchResult":{"EntityList":[{"ProductKey":"P-1","Title":"One"},{"ProductKey":"P-2","Title":"Two"}],
                        "Pagination":{"PageNumber":1,"ResultsPerPage":20,"TotalResults":2}}})"));
    Outcome<ServiceFacade::ProductSearchResult> tagged;
    facade->productSearch({{"search", "one"}, {"ResultsTag", 7}}, tagged.success(), tagged.failure());
    ASSERT_TRUE(tagged.wait());
    ASSERT_TRUE(tagged.succeeded);
    EXPECT_EQ(tagged.result->products.size(), 2u);
    ASSERT_TRUE(tagged.result->pagination);
    EXPECT_EQ((*tagged.result->pagination)["TotalResults"], 2);
    ASSERT_TRUE(tagged.result->resultsTag);
    EXPECT_EQ(*tagged.result->resultsTag, 7);

    transport->removeAllRules();
    transport->on("GET", "catalog/search", FakeTransport::Reply::json(R"({"Other":1})"));
    Outcome<ServiceFacade::ProductSearchResult> bare;
    facade->productSearch(Json::object(), bare.success(), bare.failure());
    ASSERT_TRUE(bare.wait());
    ASSERT_TRUE(bare.succeeded) << "an answer without a search result is still a success";
    EXPECT_TRUE(bare.result->products.empty());
    EXPECT_TRUE(bare.result->filters.empty());
    ASSERT_TRUE(bare.result->pagination);
    EXPECT_EQ(*bare.result->pagination, Json::object());
    EXPECT_FALSE(bare.result->resultsTag);
}

TEST_F(CatalogueRequestsTest, ProductDetailsNeedAnIdAndAlwaysGiveAProduct) {
    Outcome<std::shared_ptr<Product>> missing;
    facade->getProduct("", missing.success(), missing.failure());
    // Checked without waiting, so the failure for an empty id is reported before getProduct
    // returns, and no request is made.
    EXPECT_TRUE(missing.failed) << "failure before returning";
    EXPECT_TRUE(missing.failedWithNothing);
    EXPECT_EQ(transport->requestCount(), 0u);

    transport->on("GET", "catalog/products/P-42",
                  FakeTransport::Reply::json(R"({"Product":{"ProductKey":"P-42","Title":"Ember Circuit"}})"));
    Outcome<std::shared_ptr<Product>> found;
    facade->getProduct("P-42", found.success(), found.failure());
    ASSERT_TRUE(found.wait());
    ASSERT_TRUE(found.succeeded);
    EXPECT_EQ((*found.result)->name(), "Ember Circuit");

    transport->removeAllRules();
    transport->on("GET", "catalog/products/P-43", FakeTransport::Reply::json(R"({"Product":null})"));
    Outcome<std::shared_ptr<Product>> empty;
    facade->getProduct("P-43", empty.success(), empty.failure());
    ASSERT_TRUE(empty.wait());
    ASSERT_TRUE(empty.succeeded);
    // Even with "Product": null the caller gets a non-null Product.
    EXPECT_TRUE(*empty.result);
}

// A 503 reaches the caller as a "request" error with code 503.
TEST_F(CatalogueRequestsTest, HttpFailuresReachTheCallerUnchanged) {
    transport->on("GET", "stores", FakeTransport::Reply::json("{}", 503));
    Outcome<std::vector<std::shared_ptr<Store>>> outcome;
    std::optional<platform::NetError> error;
    facade->getStoresByZip(
        "19103", 1, outcome.success(),
        [&](const std::optional<platform::NetError>& e, const std::optional<platform::HttpResponse>&) {
            error = e;
            // This handler replaces outcome.failure() so the error can be kept, and it marks the
            // outcome failed itself.
            outcome.failed = true;
        });
    ASSERT_TRUE(outcome.wait());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, "request");
    EXPECT_EQ(error->code, 503);
}

} // namespace
