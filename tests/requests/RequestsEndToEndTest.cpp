// End to end: one request of every family through the facade and libcurl, against the local sample
// services over TLS with their own certificate authority.
#include "RequestsTestSupport.h"

#include "core/model/GameLibraryItem.h"
#include "core/model/Product.h"
#include "core/model/Promo.h"
#include "core/model/RewardsItem.h"
#include "core/model/Store.h"
#include "core/model/TradeCenterProductNonDevice.h"
#include "core/model/TradeCenterSearchPage.h"
#include "support/SampleServicesFacade.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

// What a family's case gets: the facade, `finish`, called once with the answer (the wait ends when
// the callback has returned, so checks may follow it), and `fail`, which reports and finishes.
struct FamilyCase {
    // Used as the generated test name and as the prefix of every failure message.
    const char* name;
    // When true, the test signs in the demo member before `run` and stops if that sign-in does not
    // succeed.
    bool needsMember;
    std::function<void(ServiceFacade& facade, std::function<void()> finish, RESTFailure fail)> run;
};

// Lets GoogleTest print a case by its name in failure output instead of dumping the struct's
// bytes.
void PrintTo(const FamilyCase& family, std::ostream* out) {
    *out << family.name;
}

// The sample services are built once for the whole suite and shared by every case through the
// static `sample`, while each test gets its own facade started against them with the fixture's
// options.
class RequestsEndToEndTest : public facadetest::FacadeFixture,
                             public ::testing::WithParamInterface<FamilyCase> {
protected:
    // Built once per suite, so the local services and their certificate authority are set up a
    // single time rather than for each family.
    static void SetUpTestSuite() { sample = new testsupport::SampleServicesFacade(); }
    static void TearDownTestSuite() {
        delete sample;
        sample = nullptr;
    }

    void SetUp() override {
        FacadeFixture::SetUp();
        // Stops the test at once if the shared services never came up, printing the reason they
        // gave.
        ASSERT_TRUE(sample->started()) << sample->failure();
        facade = sample->start(options());
    }
    void TearDown() override {
        // Drops the facade before the base fixture tears down, reversing the order of SetUp.
        facade.reset();
        FacadeFixture::TearDown();
    }

    // Waits up to 30 seconds for the sign-in. An EXPECT records a timeout without returning early,
    // and the result is true only if an answer came and the facade then reports itself signed in,
    // so the caller can ASSERT on it.
    bool signInDemoCustomer() {
        auto signIn = testsupport::signInDemoMember(*facade);
        EXPECT_TRUE(signIn.wait(30.0)) << "sign-in: " << signIn.failure();
        return signIn.answered() && facade->isSignedIn();
    }

    static testsupport::SampleServicesFacade* sample;
    std::shared_ptr<ServiceFacade> facade;
};

testsupport::SampleServicesFacade* RequestsEndToEndTest::sample = nullptr;

// Each family runs through the same steps: optional sign-in, a `fail` callback that records a
// GoogleTest failure before ending the wait, then `run`, then a bounded wait for `finish` or
// `fail`.
TEST_P(RequestsEndToEndTest, AnswersWithARealShape) {
    const auto& family = GetParam();
    if (family.needsMember)
        ASSERT_TRUE(signInDemoCustomer());
    testsupport::AwaitedAnswer<> answer;
    RESTFailure fail = [&family,
                        failed = answer.onFailure()](const std::optional<platform::NetError>& error,
                                                     const std::optional<platform::HttpResponse>& response) {
        // Prints the family name, the error message or "no error", and the status, which is 0 when
        // no response came.
        ADD_FAILURE() << family.name << " failed: " << (error ? error->message : "no error") << " (status "
                      << (response ? response->statusCode : 0) << ")";
        // Forwards to the answer's failure path, so the wait ends instead of running out.
        failed(error, response);
    };
    family.run(*facade, answer.onSuccess(), fail);
    // The family has 30 seconds to call `finish` or `fail`; running out of time fails the test.
    ASSERT_TRUE(answer.waitForAnswer(30.0));
}

// Each FamilyCase becomes one test, named by the last lambda from the case's `name`.
INSTANTIATE_TEST_SUITE_P(
    Families, RequestsEndToEndTest,
    ::testing::Values(
        FamilyCase{"Catalogue", false,
                   [](ServiceFacade& facade, auto finish, auto fail) {
                       // Every success callback here calls `finish` first. An ASSERT inside a
                       // lambda only returns from that lambda, so the wait has already ended and a
                       // failed check cannot leave it hanging.
                       facade.productSearch(
                           {{"search", "Starfall"}, {"ResultsTag", "e2e"}},
                           [finish](const ServiceFacade::ProductSearchResult& result, const auto& response) {
                               finish();
                               EXPECT_EQ(response.statusCode, 200);
                               ASSERT_FALSE(result.products.empty());
                               for (const auto& product : result.products) {
                                   EXPECT_FALSE(product->name().empty());
                                   EXPECT_FALSE(product->productsVariant().empty());
                                   const auto price = product->getLowestPrice();
                                   ASSERT_TRUE(price) << product->productID();
                                   EXPECT_GT(price->cents(), 0);
                               }
                               // The "ResultsTag" value sent with the search must come back on the
                               // result.
                               ASSERT_TRUE(result.resultsTag);
                               EXPECT_EQ(*result.resultsTag, "e2e");
                           },
                           fail);
                   }},
        FamilyCase{"Stores", false,
                   [](ServiceFacade& facade, auto finish, auto fail) {
                       // The coordinates go in as text; the meaning of the trailing 1 is not shown
                       // here.
                       facade.getStoresByLatitude(
                           "44.500000", "-122.500000", 1,
                           [finish](const std::vector<std::shared_ptr<Store>>& stores, const auto&) {
                               finish();
                               ASSERT_FALSE(stores.empty());
                               for (const auto& store : stores) {
                                   EXPECT_FALSE(store->storeId().empty());
                                   // A store must carry a coordinate other than the
                                   // default-constructed one.
                                   EXPECT_NE(store->geoCode(), GeoCoordinate{}) << store->storeId();
                                   EXPECT_FALSE(store->getDistanceInMiles().empty());
                               }
                           },
                           fail);
                   }},
        FamilyCase{"RewardsSegment", true,
                   [](ServiceFacade& facade, auto finish, auto fail) {
                       // The arguments are page 1, size 10 and tag 7: the tag must be echoed and
                       // the page must hold at most 10 rewards.
                       facade.getPhysicalRewardsWithPageNumber(
                           1, 10, 7,
                           [finish](const ServiceFacade::RewardCataloguePage& page, const auto&) {
                               finish();
                               EXPECT_EQ(page.resultsTag, 7);
                               ASSERT_FALSE(page.rewardResults.empty());
                               EXPECT_LE(page.rewardResults.size(), 10u);
                               for (const auto& reward : page.rewardResults) {
                                   EXPECT_FALSE(reward->rewardKey().empty());
                                   EXPECT_FALSE(reward->title().empty());
                                   EXPECT_GT(reward->pointCost(), 0);
                               }
                           },
                           fail);
                   }},
        FamilyCase{"TradeIn", false,
                   [](ServiceFacade& facade, auto finish, auto fail) {
                       // "numRecords" caps the page at 5 hits, and "ServiceTag" must be echoed on
                       // the page.
                       facade.getTCSearch(
                           {{"numRecords", "5"}, {"offset", "0"}, {"ServiceTag", "trade"}},
                           [finish](const TradeCenterSearchPage& page, const auto&) {
                               finish();
                               ASSERT_FALSE(page.tradeCenterProduct.empty());
                               EXPECT_LE(page.tradeCenterProduct.size(), 5u);
                               // The total arrives as text. `std::stoi` throws if it is not
                               // numeric, and the total must be at least the number of hits on
                               // this page.
                               EXPECT_GE(std::stoi(page.totalNumberOfResults),
                                         static_cast<int>(page.tradeCenterProduct.size()));
                               EXPECT_EQ(page.serviceTag, "trade");
                               // A game can be worth nothing in trade, but not every one.
                               long long worth = 0;
                               for (const auto& hit : page.tradeCenterProduct) {
                                   EXPECT_GE(hit->creditPrice().cents(), 0);
                                   EXPECT_GE(hit->cashPrice().cents(), 0);
                                   worth += hit->creditPrice().cents() + hit->cashPrice().cents();
                               }
                               EXPECT_GT(worth, 0);
                           },
                           fail);
                   }},
        FamilyCase{"GameLibrary", true,
                   [](ServiceFacade& facade, auto finish, auto fail) {
                       // Page 1 with up to 20 items; the member's library must not be empty.
                       facade.getGameLibraryHaveListWithPageNumber(
                           1, 20,
                           [finish](const std::vector<std::shared_ptr<GameLibraryItem>>& items, const auto&) {
                               finish();
                               ASSERT_FALSE(items.empty());
                               for (const auto& item : items) {
                                   EXPECT_FALSE(item->title().empty());
                                   EXPECT_FALSE(item->productKey().empty());
                               }
                           },
                           fail);
                   }},
        FamilyCase{"HomeBannersWithTheirPicture", false,
                   [](ServiceFacade& facade, auto finish, auto fail) {
                       // Captures a weak pointer for the nested picture request, so the pending
                       // banner callback does not own the facade; if the facade is gone by then,
                       // the later lock fails the check.
                       std::weak_ptr<ServiceFacade> weak = facade.shared_from_this();
                       facade.getHomescreenBannersOnSuccess(
                           [weak, finish](const std::vector<std::shared_ptr<Promo>>& banners, const auto&) {
                               // With no banners there is no picture to fetch, so the test reports
                               // the failure and ends the wait itself rather than timing out.
                               if (banners.empty()) {
                                   ADD_FAILURE() << "the services' configuration has banners";
                                   finish();
                                   return;
                               }
                               EXPECT_FALSE(banners.front()->callToAction().empty());
                               auto facade = weak.lock();
                               ASSERT_TRUE(facade);
                               // `finish` is called only inside the picture callbacks, so the test
                               // waits for both the banner list and the first banner's picture.
                               facade->loadHomeBannerImageFromURL(
                                   banners.front()->imgURL(),
                                   [finish](platform::ImagePtr image, const auto& response) {
                                       finish();
                                       ASSERT_TRUE(image);
                                       // The services' drawn banner, as large as the carousel.
                                       EXPECT_EQ(image->pixelWidth(), 640);
                                       EXPECT_EQ(image->pixelHeight(), 1040);
                                       ASSERT_TRUE(response);
                                       EXPECT_EQ(response->statusCode, 200);
                                   },
                                   [finish](const platform::NetError& error, const auto&) {
                                       // A failed picture load is reported here and then ends the
                                       // wait; it does not go through the family's `fail`.
                                       ADD_FAILURE() << "banner picture: " << error.message;
                                       finish();
                                   });
                           },
                           fail);
                   }},
        FamilyCase{"AnalyticsBatch", false,
                   [](ServiceFacade& facade, auto finish, auto fail) {
                       // Fifteen "Screen View" events, numbered 1 to 15, are sent as one batch,
                       // and only the status of the single reply is checked.
                       platform::Json events = platform::Json::array();
                       for (int i = 1; i <= 15; ++i)
                           events.push_back({{"EventName", "Screen View"}, {"SequenceNumber", i}});
                       facade.sendAnalyticsEvent(
                           events,
                           [finish](const platform::Json&, const platform::HttpResponse& response) {
                               finish();
                               EXPECT_EQ(response.statusCode, 200);
                           },
                           fail);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
