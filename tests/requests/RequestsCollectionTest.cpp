/*
 * Tests the game library, content, preorder and home banner requests of ServiceFacade against the
 * fixture's fake transport. Library lists send their page only in the x-range header and send no
 * payload. Adding and deleting send the action, product key and list, and fail without sending
 * when the key or list is empty. HTML legal texts come back as their body text. Banners are saved
 * to user defaults with null fields emptied, and any failed or empty answer leaves an empty banner
 * list that still counts as success.
 */
#include "RequestsTestSupport.h"

#include "core/model/GameLibraryItem.h"
#include "core/model/Preorder.h"
#include "core/model/Promo.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/UserDefaults.h"

#include <string>

namespace {

using facadetest::FacadeFixture;
using platform::FakeTransport;
using requeststest::Outcome;
using requeststest::payloadOf;
using Json = nlohmann::ordered_json;
using Items = std::vector<std::shared_ptr<GameLibraryItem>>;
using Promos = std::vector<std::shared_ptr<Promo>>;

class CollectionRequestsTest : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        facade = startFacade();
    }
    std::shared_ptr<ServiceFacade> facade;
};

// Each list row sends its page and size in x-range; suggestions send no range. The answer's empty
// object does not become an item, which leaves two.
TEST_F(CollectionRequestsTest, GameLibraryListsSendTheirRangeAndGiveItems) {
    struct Case {
        const char* path;
        std::function<void(ServiceFacade&, ServiceFacade::GameLibrarySuccess, RESTFailure)> call;
        const char* range; // nullptr: no "x-range"
    };
    const Case cases[] = {
        {"library/currentlyown",
         [](ServiceFacade& f, auto ok, auto ko) { f.getGameLibraryHaveListWithPageNumber(3, 20, ok, ko); },
         "page=3,size=20"},
        {"library/wishtoown",
         [](ServiceFacade& f, auto ok, auto ko) { f.getGameLibaryWantListWithPageNumber(1, 10, ok, ko); },
         "page=1,size=10"},
        {"library/previouslyowned",
         [](ServiceFacade& f, auto ok, auto ko) { f.getGameLibaryHadListWithPageNumber(2, 5, ok, ko); },
         "page=2,size=5"},
        {"library/suggestions",
         [](ServiceFacade& f, auto ok, auto ko) { f.getGameLibarySuggestionsOnSuccess(ok, ko); }, nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.path);
        transport->removeAllRules();
        transport->clearRequests();
        transport->on(
            "GET", test.path,
            FakeTransport::Reply::json(R"({"GameLibrary":[{"ProductKey":"A"},{"ProductKey":"B"},{}]})"));
        Outcome<Items> outcome;
        bool onMain = false;
        // The outcome's success callback is fetched once, and the wrapper forwards to it after
        // noting the thread.
        auto success = outcome.success();
        test.call(
            *facade,
            [&](const Items& items, const platform::HttpResponse& response) {
                onMain = platform::isMainThread();
                success(items, response);
            },
            outcome.failure());
        ASSERT_TRUE(outcome.wait());
        ASSERT_TRUE(outcome.succeeded);
        EXPECT_TRUE(onMain);
        EXPECT_EQ(outcome.result->size(), 2u);
        ASSERT_EQ(transport->requestCount(), 1u);
        auto request = *transport->lastRequest();
        // A null range means the header must be absent, so it is compared against nullopt.
        EXPECT_EQ(request.headers.get("x-range"),
                  test.range ? std::optional<std::string>(test.range) : std::nullopt);
        EXPECT_TRUE(payloadOf(request).empty());
    }
}

// Member pointers let one loop drive both calls: add POSTs to the list path, delete sends DELETE
// to list/key. Both payloads carry Action, PRODUCTKEY and List.
TEST_F(CollectionRequestsTest, AddingAndDeletingSendActionKeyAndList) {
    struct Case {
        const char* action;
        const char* method;
        const char* path;
        void (ServiceFacade::*call)(const std::string&, const std::string&, ServiceFacade::JsonSuccess,
                                    RESTFailure);
    };
    const Case cases[] = {
        {"add", "POST", "library/wishtoown", &ServiceFacade::gameLibraryAddItem},
        {"delete", "DELETE", "library/wishtoown/PK-9", &ServiceFacade::gameLibraryDeleteItem},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.action);
        transport->removeAllRules();
        transport->clearRequests();
        transport->on(test.method, test.path, FakeTransport::Reply::json(R"({"Status":"OK"})"));
        Outcome<Json> outcome;
        ((*facade).*test.call)("PK-9", "wishtoown", outcome.success(), outcome.failure());
        ASSERT_TRUE(outcome.wait());
        ASSERT_TRUE(outcome.succeeded);
        EXPECT_EQ((*outcome.result)["Status"], "OK");
        auto payload = payloadOf(*transport->lastRequest());
        EXPECT_EQ(payload["Action"], test.action);
        EXPECT_EQ(payload["PRODUCTKEY"], "PK-9");
        EXPECT_EQ(payload["List"], "wishtoown");
    }
}

// Every mix of an empty key or an empty list with add or delete fails synchronously with nothing,
// and across all four calls no request is sent.
TEST_F(CollectionRequestsTest, ChangesWithoutKeyOrListFailAtOnceUnsent) {
    struct Case {
        const char* key;
        const char* list;
    };
    for (const auto& test : {Case{"PK-9", ""}, Case{"", "currentlyown"}}) {
        for (auto call : {&ServiceFacade::gameLibraryAddItem, &ServiceFacade::gameLibraryDeleteItem}) {
            Outcome<Json> outcome;
            ((*facade).*call)(test.key, test.list, outcome.success(), outcome.failure());
            EXPECT_TRUE(outcome.failedWithNothing) << test.key << "/" << test.list;
        }
    }
    EXPECT_EQ(transport->requestCount(), 0u);
}

// All three requests start before any wait, so they are in flight together; preorders are read
// from the GameLibrary key, and one entry gives one record.
TEST_F(CollectionRequestsTest, ContentAndPreordersGiveTheirResults) {
    // The legal texts are HTML: the body text reaches the caller.
    transport->on("GET", "content/privacypolicy",
                  FakeTransport::Reply::status(200, "<p>privacy</p>").header("Content-Type", "text/html"));
    transport->on("GET", "content/termsandconditions",
                  FakeTransport::Reply::status(200, "<p>terms</p>").header("Content-Type", "text/html"));
    transport->on("GET", "user/preorders",
                  FakeTransport::Reply::json(R"({"GameLibrary":[{"ProductKey":"P"}]})"));
    Outcome<Json> privacy, terms;
    Outcome<std::vector<std::shared_ptr<Preorder>>> preorders;
    facade->getPrivacyPolicyOnSuccess(privacy.success(), privacy.failure());
    facade->getTermsAndConditionsOnSuccess(terms.success(), terms.failure());
    facade->getPreOrdersOnSuccess(preorders.success(), preorders.failure());
    // && stops at the first wait that fails, so the later outcomes are not waited on.
    ASSERT_TRUE(privacy.wait() && terms.wait() && preorders.wait());
    EXPECT_EQ(*privacy.result, "<p>privacy</p>");
    EXPECT_EQ(*terms.result, "<p>terms</p>");
    EXPECT_EQ(preorders.result->size(), 1u);
}

TEST_F(CollectionRequestsTest, NewPreordersWithoutParametersSendAnEmptyPayload) {
    transport->on("GET", "user/preorders", FakeTransport::Reply::json("{}"));
    Outcome<std::vector<std::shared_ptr<Preorder>>> outcome;
    facade->getNewPreOrdersWithParameters(Json::object(), outcome.success(), outcome.failure());
    ASSERT_TRUE(outcome.wait());
    EXPECT_TRUE(payloadOf(*transport->lastRequest()).empty());
}

// Of four entries only the two objects become promos, while the number and the null are skipped. A
// null CallToActionText becomes "", and the http image address is kept as given in both the promo
// and the saved array.
TEST_F(CollectionRequestsTest, BannersAreStoredWithNullsEmptiedAndEverythingElseAsGiven) {
    transport->on("GET", "app/configuration", FakeTransport::Reply::json(R"({"HomeBanners":[
        {"CallToActionText":null,"ImageUri":"http://img.vantorra.com/b1.jpg","Uri":"http://www.vantorra.com/sale","UriType":"url","DisplayOrder":1},
        7, null,
        {"CallToActionText":"Shop now","ImageUri":"https://img.vantorra.com/b2.jpg"}]})"));
    Outcome<Promos> outcome;
    facade->getHomescreenBannersOnSuccess(outcome.success(), outcome.failure());
    ASSERT_TRUE(outcome.wait());
    ASSERT_TRUE(outcome.succeeded);
    ASSERT_EQ(outcome.result->size(), 2u);
    EXPECT_EQ((*outcome.result)[0]->callToAction(), "");
    EXPECT_EQ((*outcome.result)[0]->imgURL(), "http://img.vantorra.com/b1.jpg");
    EXPECT_EQ((*outcome.result)[1]->callToAction(), "Shop now");
    auto stored = platform::UserDefaults::standard().arrayForKey("HomeBanners");
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 2u);
    EXPECT_EQ((*stored)[0],
              platform::Json::parse(R"({"CallToActionText":"","ImageUri":"http://img.vantorra.com/b1.jpg",
        "Uri":"http://www.vantorra.com/sale","UriType":"url","DisplayOrder":1})"));

    // The picture itself still comes over TLS.
    transport->on("GET", "img.vantorra.com", FakeTransport::Reply::status(404));
    // Set by either callback: the 404 ends the load in failure, and only the address requested
    // matters here.
    bool answered = false;
    facade->loadHomeBannerImageFromURL(
        (*outcome.result)[0]->imgURL(),
        [&](platform::ImagePtr, const std::optional<platform::HttpResponse>&) { answered = true; },
        [&](const platform::NetError&, const std::optional<platform::HttpResponse>&) { answered = true; });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return answered; }));
    ASSERT_FALSE(transport->requestsMatching("b1.jpg").empty());
    // The banner address is http, but the request goes out as https.
    EXPECT_EQ(transport->requestsMatching("b1.jpg").back().url, "https://img.vantorra.com/b1.jpg");
}

// Being offline, a 500 and an answer with no HomeBanners all end in success with no banners, and
// the saved banner list becomes an empty array.
TEST_F(CollectionRequestsTest, BannersFallBackToTheDefaultConfigurationAndNeverFail) {
    struct Case {
        const char* name;
        FakeTransport::Reply reply;
    };
    const Case cases[] = {
        {"no network",
         FakeTransport::Reply::failure(platform::NetError{
             platform::NetError::kURLErrorDomain, platform::NetError::kNotConnectedToInternet, "offline"})},
        {"server error", FakeTransport::Reply::json("{}", 500)},
        {"no banners", FakeTransport::Reply::json(R"({"MessageCategories":[]})")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        transport->removeAllRules();
        transport->on("GET", "app/configuration", test.reply);
        // Saving an old entry first shows that the fallback overwrites the saved list instead of
        // keeping it.
        platform::UserDefaults::standard().setObject(Json::array({{{"Old", 1}}}), "HomeBanners");
        Outcome<Promos> outcome;
        facade->getHomescreenBannersOnSuccess(outcome.success(), outcome.failure());
        ASSERT_TRUE(outcome.wait());
        EXPECT_TRUE(outcome.succeeded);
        EXPECT_FALSE(outcome.failed);
        EXPECT_TRUE(outcome.result->empty()) << "the default configuration carries no banners";
        EXPECT_EQ(platform::UserDefaults::standard().arrayForKey("HomeBanners"), Json::array());
    }
}

} // namespace
