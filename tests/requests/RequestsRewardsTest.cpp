/*
 * Checks the facade's rewards requests against a scripted fake transport. Each case clears the
 * transport's rules and recorded requests, sets one JSON reply for a method and path, and starts a
 * facade call. The main run loop is then run until a callback fires, with a 5 second limit. The
 * tests check how many records reached the caller and whether they arrived on the main thread.
 * They also check the one request the transport recorded: its x-range header, and its payload as
 * read by `payloadOf` (query for a GET, body otherwise).
 */
#include "RequestsTestSupport.h"

#include "core/model/DigitalProduct.h"
#include "core/model/OrderItem.h"
#include "core/model/RewardProduct.h"
#include "core/model/RewardsEvent.h"
#include "core/model/RewardsItem.h"
#include "platform/foundation/DispatchQueue.h"

#include <functional>
#include <string>

namespace {

using facadetest::FacadeFixture;
using platform::FakeTransport;
using requeststest::payloadOf;
using requeststest::unordered;
using Json = nlohmann::ordered_json;

// Waits for one call and gives the number of records that reached the caller on the main queue,
// or -1 on failure.
class RewardsRequestsTest : public FacadeFixture {
protected:
    // Each test gets a fresh facade from the base fixture, wired to that fixture's `transport`.
    void SetUp() override {
        FacadeFixture::SetUp();
        facade = startFacade();
    }
    std::shared_ptr<ServiceFacade> facade;
};

// One paged member list: `path` is the GET path the reply is set for, `answer` is its JSON body,
// and `expected` is how many records the caller must get.
struct ListCase {
    const char* name;
    const char* path;
    const char* answer;
    // Starts the call for page 2, size 15; `done` gets the record count (-1 on failure) and whether
    // it arrived on the main queue.
    std::function<void(ServiceFacade&, std::function<void(int, bool)> done)> call;
    std::size_t expected;
};

// Builds a success callback for a list of type `List` that reports the list's size and whether it
// ran on the main thread.
template <typename List> auto counting(std::function<void(int, bool)> done) {
    return [done](const List& list, const platform::HttpResponse&) {
        done(static_cast<int>(list.size()), platform::isMainThread());
    };
}

// Builds a failure callback that reports -1, so a failure can never pass for any expected count.
RESTFailure failing(std::function<void(int, bool)> done) {
    return [done](const auto&, const auto&) { done(-1, platform::isMainThread()); };
}

TEST_F(RewardsRequestsTest, PagedMemberListsSendTheirRangeAndGiveRecords) {
    // The locker answer holds three entries but one is an empty object, so only 2 records are
    // expected. The history answer has one order with two items, so 2 OrderItems come out. A body
    // without the list member gives 0 records through success, not -1.
    const ListCase cases[] = {
        {"digital locker", "rewards/locker",
         R"({"DigitalProducts":[{"ProductKey":"D1"},{"ProductKey":"D2"},{}]})",
         [](ServiceFacade& f, auto done) {
             f.getDigitalLockerPageNumber(2, 15, counting<std::vector<std::shared_ptr<DigitalProduct>>>(done),
                                          failing(done));
         },
         2},
        {"card activity", "rewards/activity", R"({"Entries":[{"BasePoints":10}]})",
         [](ServiceFacade& f, auto done) {
             f.getCardActivityPageNumber(2, 15, counting<std::vector<std::shared_ptr<RewardsEvent>>>(done),
                                         failing(done));
         },
         1},
        {"rewards history", "rewards/orders",
         R"({"Orders":[{"OrderNumber":9,"OrderItems":[{"Title":"A"},{"Title":"B"}]}]})",
         [](ServiceFacade& f, auto done) {
             f.getRewardsHistoryPageNumber(2, 15, counting<std::vector<std::shared_ptr<OrderItem>>>(done),
                                           failing(done));
         },
         2},
        {"reward search", "rewards/catalog/search", R"({"Rewards":[{"Title":"Mug"},{"Title":"Cap"}]})",
         [](ServiceFacade& f, auto done) {
             f.getSearchRewardsWithParameters({{"q", "mug"}}, 2, 15,
                                              counting<std::vector<std::shared_ptr<RewardsItem>>>(done),
                                              failing(done));
         },
         2},
        {"missing member", "rewards/locker", R"({"Other":[]})",
         [](ServiceFacade& f, auto done) {
             f.getDigitalLockerPageNumber(2, 15, counting<std::vector<std::shared_ptr<DigitalProduct>>>(done),
                                          failing(done));
         },
         0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Rules and recorded requests are cleared per case, so the request count and last request
        // refer only to this case.
        transport->removeAllRules();
        transport->clearRequests();
        transport->on("GET", test.path, FakeTransport::Reply::json(test.answer));
        // -2 means no callback has run yet; it differs from -1 (failure) and from any record
        // count.
        int count = -2;
        bool onMain = false;
        test.call(*facade, [&](int n, bool main) {
            count = n;
            onMain = main;
        });
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return count != -2; }, 5.0));
        EXPECT_EQ(count, static_cast<int>(test.expected));
        EXPECT_TRUE(onMain);
        ASSERT_EQ(transport->requestCount(), 1u);
        // Page 2 and size 15 from the call must appear only as this header.
        EXPECT_EQ(transport->lastRequest()->headers.get("x-range"), "page=2,size=15");
    }
}

// Each of the four catalogue sections is tried with a one-reward answer and with "{}". The third
// argument, 5, must come back as `resultsTag` both times, and "{}" must give zero rewards through
// success rather than failure.
TEST_F(RewardsRequestsTest, CatalogueSectionsEchoTheServiceNumber) {
    struct Case {
        const char* path;
        // All four section calls share this signature: page, size, tag, success, failure.
        void (ServiceFacade::*call)(int, int, int, ServiceFacade::RewardCatalogueSuccess, RESTFailure);
    };
    const Case cases[] = {
        {"rewards/catalog/physical", &ServiceFacade::getPhysicalRewardsWithPageNumber},
        {"rewards/catalog/coupons", &ServiceFacade::getCouponRewardsWithPageNumber},
        {"rewards/catalog/digital", &ServiceFacade::getDigitalRewardsWithPageNumber},
        {"rewards/catalog/sweepstakes", &ServiceFacade::getSweepsRewardsWithPageNumber},
    };
    for (const auto& test : cases) {
        for (const char* answer : {R"({"Rewards":[{"Title":"Mug"}]})", "{}"}) {
            SCOPED_TRACE(std::string(test.path) + " " + answer);
            transport->removeAllRules();
            transport->clearRequests();
            transport->on("GET", test.path, FakeTransport::Reply::json(answer));
            requeststest::Outcome<ServiceFacade::RewardCataloguePage> outcome;
            ((*facade).*test.call)(2, 20, 5, outcome.success(), outcome.failure());
            ASSERT_TRUE(outcome.wait());
            ASSERT_TRUE(outcome.succeeded);
            EXPECT_EQ(outcome.result->resultsTag, 5);
            EXPECT_EQ(outcome.result->rewardResults.size(), std::string(answer) == "{}" ? 0u : 1u);
            ASSERT_EQ(transport->requestCount(), 1u);
            EXPECT_EQ(transport->lastRequest()->headers.get("x-range"), "page=2,size=20");
            // The page and size travel only in the header, so the request carries no query values
            // and no body.
            EXPECT_TRUE(payloadOf(*transport->lastRequest()).empty());
        }
    }
}

// The raw term, with its spaces and ampersand, must not appear in the URL, yet decoding the query
// must give it back whole, so it is escaped as a value.
TEST_F(RewardsRequestsTest, SearchTermIsEscapedInTheQuery) {
    transport->on("GET", "rewards/catalog/search", FakeTransport::Reply::json("{}"));
    requeststest::Outcome<std::vector<std::shared_ptr<RewardsItem>>> outcome;
    facade->getSearchRewardsWithParameters({{"q", "mugs & caps"}}, 1, 20, outcome.success(),
                                           outcome.failure());
    ASSERT_TRUE(outcome.wait());
    auto request = *transport->lastRequest();
    EXPECT_EQ(request.url.find("mugs & caps"), std::string::npos) << request.url;
    EXPECT_EQ(payloadOf(request)["q"], "mugs & caps");
}

// The key is in the path that was set up and also travels as the "REWARDKEY" query value; the
// reward product built from the reply must be non-null.
TEST_F(RewardsRequestsTest, RewardProductSendsItsKeyAndIsBuiltFromTheWholeAnswer) {
    transport->on("GET", "rewards/catalog/products/RK-5",
                  FakeTransport::Reply::json(R"({"Title":"Poster"})"));
    requeststest::Outcome<std::shared_ptr<RewardProduct>> outcome;
    facade->getRewardProductWithKey("RK-5", outcome.success(), outcome.failure());
    ASSERT_TRUE(outcome.wait());
    ASSERT_TRUE(outcome.succeeded);
    EXPECT_TRUE(*outcome.result);
    EXPECT_EQ(payloadOf(*transport->lastRequest())["REWARDKEY"], "RK-5");
}

// Both calls POST the caller's JSON, including nested objects and empty strings, and hand back the
// reply unchanged. Payloads are compared with `unordered`, so key order does not matter.
TEST_F(RewardsRequestsTest, OrderAndPinSendTheCallersEntriesAndGiveTheAnswerUnchanged) {
    const Json order = {{"FirstName", "Robin"},
                        {"Quantity", 1},
                        {"SKU", "S-1"},
                        {"Address", {{"Line1", "1200 Larkspur Lane"}, {"Line3", ""}}}};
    struct Case {
        const char* name;
        const char* path;
        Json values;
        void (ServiceFacade::*call)(const platform::Json&, ServiceFacade::JsonSuccess, RESTFailure);
    };
    const Case cases[] = {
        {"order", "rewards/orders", order, &ServiceFacade::orderRewardItemWithParameters},
        {"pin", "rewards/card/unlock", {{"pin", "1234"}}, &ServiceFacade::getLoyaltyCardWithParameters},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        transport->removeAllRules();
        transport->clearRequests();
        transport->on("POST", test.path, FakeTransport::Reply::json(R"({"Balance":"12.50"})"));
        requeststest::Outcome<Json> outcome;
        ((*facade).*test.call)(test.values, outcome.success(), outcome.failure());
        ASSERT_TRUE(outcome.wait());
        ASSERT_TRUE(outcome.succeeded);
        EXPECT_EQ((*outcome.result)["Balance"], "12.50");
        EXPECT_EQ(unordered(payloadOf(*transport->lastRequest())), unordered(test.values));
    }
}

TEST_F(RewardsRequestsTest, AnOrderThatCannotBeWrittenFailsUnsent) {
    requeststest::Outcome<Json> outcome;
    // The value here must make writing the order fail, so nothing reaches the transport.
    facade->orderRewardItemWithParameters({{"FirstName", "\xff\xfe"}}, outcome.success(), outcome.failure());
    // Checked without waiting: the failure must run before the call returns, and with neither an
    // error nor a response.
    EXPECT_TRUE(outcome.failedWithNothing) << "failure before returning, so no caller waits";
    EXPECT_EQ(transport->requestCount(), 0u);
}

// The balance call sends no query values or body and no x-range header, but it still carries the
// "x-device" value that the fixture's facade sends.
TEST_F(RewardsRequestsTest, BalanceSendsAnEmptyPayloadAndNoExtraHeaders) {
    transport->on("GET", "rewards/card/balance", FakeTransport::Reply::json(R"({"Balance":1})"));
    requeststest::Outcome<Json> outcome;
    facade->getLoyaltyCardBalanceOnSuccess(outcome.success(), outcome.failure());
    ASSERT_TRUE(outcome.wait());
    auto request = *transport->lastRequest();
    EXPECT_TRUE(payloadOf(request).empty());
    EXPECT_FALSE(request.headers.contains("x-range"));
    EXPECT_EQ(request.headers.get("x-device"), "DEVICE-UUID-1");
}

} // namespace
