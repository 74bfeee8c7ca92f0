// End to end: the program against the local sample services, signed in as the demo member whose
// home store is one of the sample stores; a saved quote from the services opened on the Trade tab as
// the saved trades open it shows its amounts and the store's distance from the device, and a game
// saved on the estimate lands on a summary whose quote expires today.
#include "TradeSummaryTestSupport.h"
#include "shell/LaunchedProgramTest.h"

#include "trade/HVTradeCenterOfferVC_iphone.h"

#include "core/model/TradeCenterSearchPage.h"
#include "core/model/TradeOffer.h"
#include "core/service/ServiceFacade.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Locale.h"
#include "support/AwaitedAnswer.h"
#include "trade-estimate/QuotesOnTheServices.h"

#include <chrono>
#include <set>
#include <string>

namespace {

using platform::RunLoop;

constexpr double kNearStoreLatitude = 44.004;
constexpr double kNearStoreLongitude = -122.003;

class SummaryEndToEndTest : public shelltest::LaunchedProgramTest {
protected:
    SummaryEndToEndTest() : LaunchedProgramTest("hvtradesummary") {}
    void SetUp() override {
        permissions.setStatus(platform::PermissionKind::Location,
                              platform::AuthorizationStatus::AuthorizedWhenInUse);
        platform::Location fix;
        fix.coordinate = {kNearStoreLatitude, kNearStoreLongitude};
        fix.horizontalAccuracy = 25;
        fix.timestamp = platform::Date::now();
        source->answerEachStart(fix);
        HVTradeCenterSummaryVC_iphone::setLocationSource(source, &permissions);
    }
    void TearDown() override {
        HVTradeCenterSummaryVC_iphone::setLocationSource(nullptr);
        LaunchedProgramTest::TearDown();
    }

    std::unique_ptr<platform::UserDefaults> permissionDefaults = platform::UserDefaults::inMemory();
    platform::PermissionStore permissions{*permissionDefaults};
    std::shared_ptr<platform::ScriptedLocationSource> source =
        std::make_shared<platform::ScriptedLocationSource>();
};

TEST_F(SummaryEndToEndTest, TheDemoMemberSeesASavedQuoteWithTheHomeStoresDistance) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.openSignedIn({registerStoreViewsScenes, registerTradeScenes}));
    auto facade = ServiceFacade::sharedInstance();
    ASSERT_EQ(facade->user()->userType(), User::kPro);

    // The saved quotes and the stores around the device, as the saved trades and the locator get them.
    const auto quotes = tradetest::quotesOnTheServices();
    ASSERT_TRUE(quotes.has_value());
    const auto& offers = *quotes;
    std::shared_ptr<TradeOffer> quote;
    for (const auto& offer : offers)
        if (!quote && !offer->isExpired() && offer->proCreditAmount() > offer->creditAmount())
            quote = offer;
    ASSERT_TRUE(quote) << "the demo member has an active quote with a higher PRO value";
    testsupport::AwaitedAnswer<std::vector<std::shared_ptr<Store>>> nearby;
    facade->getStoresByLatitude("44.004000", "-122.003000", 1, nearby.onSuccess(), nearby.onFailure());
    ASSERT_TRUE(nearby.waitForAnswer(60.0));
    const auto stores = nearby.value().value_or(std::vector<std::shared_ptr<Store>>{});
    ASSERT_GE(stores.size(), 2u);
    const auto home = stores[1];
    facade->user()->profile()->setHomeStore(home);

    auto trade = program.selectTab(2);
    ASSERT_TRUE(trade);
    auto summary = std::dynamic_pointer_cast<HVTradeCenterSummaryVC_iphone>(
        platform::Storyboard::named("TradeCenter~iphone")
            .instantiateViewControllerWithIdentifier("tradeCenterSummary"));
    ASSERT_TRUE(summary);
    summary->showProduct(quote->getTradeCenterProductNonDevice(), quote->productDetails(),
                         quote->creditAmount(), quote->cashAmount(), quote->proCreditAmount(),
                         quote->proCashAmount(), "");
    trade->pushViewController(summary, true);
    RunLoop::main().advance(1);
    ASSERT_EQ(trade->topViewController(), summary);

    EXPECT_EQ(summary->productTitleLabel()->text(), quote->title());
    EXPECT_EQ(summary->tradeTitleLabel()->text(), "PRO Trade Credit Value:");
    EXPECT_EQ(summary->tradeValueLabel()->text(), quote->proCreditAmount().formatted() + "*");
    EXPECT_EQ(summary->tradeSubValueLabel()->text(), quote->creditAmount().formatted() + "*");
    ASSERT_TRUE(summary->storeView());
    const auto& distance = summary->storeView()->homeStoreDistanceLabel();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !distance->isHidden(); }, 60.0))
        << "the home store's distance did not arrive";
    RunLoop::main().advance(1);
    EXPECT_EQ(distance->text(), home->getDistanceInMiles());
    EXPECT_EQ(summary->storeView()->homeStoreNameLabel()->text().empty(), false);
    EXPECT_EQ(platform::AlertView::visibleAlert(), nullptr);
}

// The day a moment falls on in the tests' time zone, as the summary reads its expiry.
std::string dayOf(const platform::Date& date) {
    platform::DateFormatter day("yyyy'-'MM'-'dd");
    day.setLocale(platform::Locale::posix());
    return day.stringFromDate(date);
}

std::set<std::string> quoteIds(const tradetest::Quotes& quotes) {
    std::set<std::string> ids;
    for (const auto& quote : quotes)
        ids.insert(quote->tradeQuoteID());
    return ids;
}

TEST_F(SummaryEndToEndTest, AGameSavedOnTheEstimateExpiresTodayOnItsSummary) {
    // The services stamp a quote with the end of the day they save it on, by the machine's clock (both
    // in the tests' time zone): the program's day starts as the machine's.
    testsupport::virtualClock()->setWallNow(platform::Date(
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count()));
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.openSignedIn({registerStoreViewsScenes, registerTradeScenes}));
    auto facade = ServiceFacade::sharedInstance();

    platform::Json search = {{"productType", "games"}, {"offset", "0"}, {"numRecords", "20"}};
    testsupport::AwaitedAnswer<TradeCenterSearchPage> page;
    facade->getTCSearch(search, page.onSuccess(), page.onFailure());
    ASSERT_TRUE(page.waitForAnswer(60.0));
    const auto hits = page.value().value_or(TradeCenterSearchPage{}).tradeCenterProduct;
    ASSERT_FALSE(hits.empty());

    auto trade = program.selectTab(2);
    ASSERT_TRUE(trade);
    // Saves the first game from its estimate: the summary that follows, and the quote as the services
    // keep it.
    std::shared_ptr<HVTradeCenterSummaryVC_iphone> summary;
    std::shared_ptr<TradeOffer> saved;
    const auto saveFromTheEstimate = [&] {
        summary = nullptr;
        saved = nullptr;
        const auto before = tradetest::quotesOnTheServices();
        ASSERT_TRUE(before.has_value());
        auto estimate = std::dynamic_pointer_cast<HVTradeCenterOfferVC_iphone>(
            platform::Storyboard::named("TradeCenter~iphone")
                .instantiateViewControllerWithIdentifier(HVTradeCenterOfferVC_iphone::kIdentifier));
        ASSERT_TRUE(estimate);
        estimate->nonDeviceTradeProduct(hits.front(), true);
        trade->pushViewController(estimate, true);
        RunLoop::main().advance(2);
        estimate->onSaveOtherOffer();
        summary = program.waitForScreen<HVTradeCenterSummaryVC_iphone>(*trade, 60.0);
        ASSERT_TRUE(summary) << "the summary did not follow the save";
        RunLoop::main().advance(1);
        const auto after = tradetest::quotesOnTheServices();
        ASSERT_TRUE(after.has_value());
        const auto earlier = quoteIds(*before);
        for (const auto& quote : *after)
            if (!earlier.count(quote->tradeQuoteID()))
                saved = quote;
        ASSERT_TRUE(saved && saved->expirationDate()) << "the services hold no new quote with an expiry";
    };
    saveFromTheEstimate();
    if (HasFatalFailure())
        return;
    if (dayOf(*saved->expirationDate()) != dayOf(platform::Date::now())) {
        // Midnight passed between the start and the save: the program's clock goes to the saved quote's
        // own day, and the game is saved again, on that day.
        testsupport::virtualClock()->setWallNow(saved->expirationDate()->dateByAddingTimeInterval(-3600));
        trade->popToRootViewControllerAnimated(false);
        RunLoop::main().advance(1);
        saveFromTheEstimate();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(dayOf(*saved->expirationDate()), dayOf(platform::Date::now()));
    }
    EXPECT_EQ(summary->saveTradeInformationLabel()->text().rfind(
                  "This estimate is good for the rest of the business day.", 0),
              0u);
    EXPECT_EQ(summary->expiresValueLabel()->text(), "This estimate expires Today.");
    EXPECT_FALSE(HVUtilsUI::getRootTabBarController()->isTabBarHidden());
}

} // namespace
