/*
 * Checks the facade's trade-in requests against a scripted fake transport. Each case sets a JSON
 * reply for a method and path and starts a facade call. It then runs the main run loop through
 * `Outcome::wait` until success or failure. Finally it checks what the caller got and what the
 * transport recorded: method, payload (query for a GET or an empty body, decoded body otherwise)
 * and headers. Some cases also wrap the success callback to check that it runs on the main thread.
 */
#include "RequestsTestSupport.h"

#include "core/model/TradeCenterProduct.h"
#include "core/model/TradeCenterProductNonDevice.h"
#include "core/model/TradeCenterSearchPage.h"
#include "platform/foundation/DispatchQueue.h"

#include <string>

namespace {

using facadetest::FacadeFixture;
using platform::FakeTransport;
using requeststest::Outcome;
using requeststest::payloadOf;
using requeststest::unordered;
using Json = nlohmann::ordered_json;

class TradeRequestsTest : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        facade = startFacade();
    }
    std::shared_ptr<ServiceFacade> facade;
};

// Every call here passes the reply through unchanged. Each expected payload key must be present
// with its value, and an expected empty payload means nothing may be sent.
TEST_F(TradeRequestsTest, DrillDownListsAndQuoteChangesSendTheirPayloadAndGiveTheAnswer) {
    struct Case {
        const char* name;
        const char* method;
        const char* path;
        std::function<void(ServiceFacade&, ServiceFacade::JsonSuccess, RESTFailure)> call;
        Json payload;
    };
    // Delete joins the quote ids with commas into one "ids" value; refresh puts the id in the path
    // and also sends it as "TRADEQUOTEID".
    const Case cases[] = {
        {"platforms",
         "GET",
         "trade/platforms",
         [](ServiceFacade& f, auto ok, auto ko) {
             f.getTCPlatformForProductType({{"productType", "accessories"}}, ok, ko);
         },
         {{"productType", "accessories"}}},
        {"roll-ups", "GET", "trade/platformrollups",
         [](ServiceFacade& f, auto ok, auto ko) { f.getTCPlatformRollupsOnSuccess(ok, ko); }, Json::object()},
        {"categories", "GET", "trade/devicecategories",
         [](ServiceFacade& f, auto ok, auto ko) { f.getTCDeviceCatergoriesOnSuccess(ok, ko); }, Json::object()},
        {"families",
         "GET",
         "trade/devicefamilies",
         [](ServiceFacade& f, auto ok, auto ko) {
             f.getTCDeviceFamilies({{"deviceCategory", "Phones"}}, ok, ko);
         },
         {{"deviceCategory", "Phones"}}},
        {"delete two",
         "DELETE",
         "trade/quotes",
         [](ServiceFacade& f, auto ok, auto ko) {
             f.deleteTradeOffers({"Q-1", "Q-2"}, ok, ko);
         },
         {{"ids", "Q-1,Q-2"}}},
        {"refresh",
         "PUT",
         "trade/quotes/Q-7/refresh",
         [](ServiceFacade& f, auto ok, auto ko) { f.refreashTradeOffer("Q-7", ok, ko); },
         {{"TRADEQUOTEID", "Q-7"}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        transport->removeAllRules();
        transport->clearRequests();
        transport->on(test.method, test.path, FakeTransport::Reply::json(R"(["A","B"])"));
        Outcome<Json> outcome;
        bool onMain = false;
        // The success callback is taken before the call and wrapped, so the test can record which
        // thread delivered the answer and then still fill the outcome.
        auto success = outcome.success();
        test.call(
            *facade,
            [&](const Json& answer, const platform::HttpResponse& response) {
                onMain = platform::isMainThread();
                success(answer, response);
            },
            outcome.failure());
        ASSERT_TRUE(outcome.wait());
        ASSERT_TRUE(outcome.succeeded);
        EXPECT_TRUE(onMain);
        EXPECT_EQ(*outcome.result, Json::parse(R"(["A","B"])"));
        ASSERT_EQ(transport->requestCount(), 1u);
        auto request = *transport->lastRequest();
        EXPECT_EQ(request.method, test.method);
        auto payload = payloadOf(request);
        // `value(key, Json())` yields null for a missing key, so a missing key fails unless null
        // is expected.
        for (const auto& [key, value] : test.payload.items())
            EXPECT_EQ(payload.value(key, Json()), value) << key;
        if (test.payload.empty())
            EXPECT_TRUE(payload.empty()) << payload.dump();
    }
}

// The product name selects the path, and the device is built from the reply body and delivered on
// the main thread.
TEST_F(TradeRequestsTest, DeviceDetailIsBuiltAndDeliveredOnTheMainQueue) {
    transport->on("GET", "trade/devices/Galaxy",
                  FakeTransport::Reply::json(R"({"DeviceFamily":"Galaxy S"})"));
    Outcome<std::shared_ptr<TradeCenterProduct>> outcome;
    bool onMain = false;
    auto success = outcome.success();
    facade->getTCDeviceDetails(
        {{"productName", "Galaxy"}},
        [&](const std::shared_ptr<TradeCenterProduct>& device, const platform::HttpResponse& response) {
            onMain = platform::isMainThread();
            success(device, response);
        },
        outcome.failure());
    ASSERT_TRUE(outcome.wait());
    ASSERT_TRUE(outcome.succeeded);
    EXPECT_TRUE(onMain);
    ASSERT_TRUE(*outcome.result);
    EXPECT_EQ((*outcome.result)->deviceFamily(), "Galaxy S");
}

// The reply rule is set once for both cases and only the recorded requests are cleared. The reply
// lists two results, one an empty object, so one product is expected. "ServiceTag" comes back as
// `serviceTag` only when it was sent; otherwise it is empty. Every value, the tag included, goes
// out in the query.
TEST_F(TradeRequestsTest, SearchEchoesTheServiceTagOnlyWhenGiven) {
    struct Case {
        const char* name;
        Json values;
        std::optional<std::string> tag;
    };
    const Case cases[] = {
        {"tagged", {{"q", "lunar"}, {"ServiceTag", "12"}}, "12"},
        {"untagged", {{"q", "lunar"}}, std::nullopt},
    };
    transport->on(
        "GET", "trade/search",
        FakeTransport::Reply::json(R"({"Results":[{"Title":"Ember Circuit"},{}],"TotalNumberOfResults":"31"})"));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        transport->clearRequests();
        Outcome<TradeCenterSearchPage> outcome;
        facade->getTCSearch(test.values, outcome.success(), outcome.failure());
        ASSERT_TRUE(outcome.wait());
        ASSERT_TRUE(outcome.succeeded);
        EXPECT_EQ(outcome.result->serviceTag, test.tag);
        EXPECT_EQ(outcome.result->tradeCenterProduct.size(), 1u);
        EXPECT_EQ(outcome.result->totalNumberOfResults, "31");
        EXPECT_EQ(unordered(payloadOf(*transport->lastRequest())), unordered(test.values))
            << "every search value is sent";
    }
}

// Most entries of the saved device become request headers, for example "Credit Amout" becomes
// X-Credit-Amount and "Pro Cash Amount" becomes X-Lmr-Cash-Amount. Only "Questions" stays in the
// body, sent even when null and left out when absent, and without "Pro Cash Amount" that header is
// omitted.
TEST_F(TradeRequestsTest, SavingAQuoteSendsSixHeadersFromTheirKeysAndTheQuestions) {
    const Json device = {{"SKU", "SKU-55"},
                         {"Credit Amout", "120.00"},
                         {"Cash Amount", "96.50"},
                         {"Pro Credit Amout", "132.00"},
                         {"Pro Cash Amount", "105.10"},
                         {"Store Number", "4410"},
                         {"Questions", {{{"QuestionId", "Q1"}, {"Answer", "Yes"}}}}};
    Json game = device;
    // The game variant keeps every key but sets Questions to null, which must still be sent as
    // null.
    game["Questions"] = nullptr;
    // The partial variant has no Questions and no Pro Cash Amount, so its body is empty and it
    // gets one header fewer.
    Json partial = device;
    partial.erase("Questions");
    partial.erase("Pro Cash Amount");
    struct Case {
        const char* name;
        Json values;
        Json payload;
        const char* proCash; // nullptr: header left out
    };
    const Case cases[] = {
        {"device", device, {{"Questions", device["Questions"]}}, "105.10"},
        {"game", game, {{"Questions", nullptr}}, "105.10"},
        {"without questions or pro cash", partial, Json::object(), nullptr},
    };
    transport->on("POST", "trade/quotes", FakeTransport::Reply::json(R"({"TradeQuoteId":"Q-9"})"));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        transport->clearRequests();
        Outcome<Json> outcome;
        facade->saveTradeOffer(test.values, outcome.success(), outcome.failure());
        ASSERT_TRUE(outcome.wait());
        ASSERT_TRUE(outcome.succeeded);
        EXPECT_EQ((*outcome.result)["TradeQuoteId"], "Q-9");
        auto request = *transport->lastRequest();
        EXPECT_EQ(request.headers.get("X-SKU"), "SKU-55");
        EXPECT_EQ(request.headers.get("X-Associated-Store-Number"), "0");
        EXPECT_EQ(request.headers.get("X-Credit-Amount"), "120.00");
        EXPECT_EQ(request.headers.get("X-Cash-Amount"), "96.50");
        EXPECT_EQ(request.headers.get("X-Lmr-Credit-Amount"), "132.00");
        EXPECT_EQ(request.headers.get("X-Lmr-Cash-Amount"),
                  test.proCash ? std::optional<std::string>(test.proCash) : std::nullopt);
        EXPECT_EQ(unordered(payloadOf(request)), unordered(test.payload));
    }
}

} // namespace
