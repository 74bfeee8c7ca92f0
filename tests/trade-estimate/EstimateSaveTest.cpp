// Saving an estimate: the request's headers and body, one request for two fast taps, a failure's
// toast and a retry, the summary pushed after a save, and the sign-in gate for guests.
#include "TradeEstimateTestSupport.h"

#include <nlohmann/json.hpp>

namespace {

using namespace estimatetest;

// A canned answer to the save. Its ExpirationDateUTC is the value that expireDate must carry
// afterwards.
constexpr const char* kSaved =
    R"({"TradeQuoteId":"Q7001","CreateTradeQuoteResponse":{"TradeQuoteId":"Q7001","ExpirationDateUTC":"2026-12-15T05:00:00Z"}})";

class EstimateSaveTest : public EstimateFixture {
protected:
    // Scripting the same method and path again replaces the earlier reply, which the retry in the
    // failure test relies on.
    void scriptSave(platform::FakeTransport::Reply reply) {
        transport->on("POST", "trade/quotes", std::move(reply));
    }
    // Null whenever the top screen is not a summary, so tests can assert on it directly.
    std::shared_ptr<HVTradeCenterSummaryVC_iphone> topSummary() const {
        return std::dynamic_pointer_cast<HVTradeCenterSummaryVC_iphone>(navigation->topViewController());
    }
};

// The item's amounts are in cents, and the headers carry them as dollars with two decimals: 1234
// becomes "12.34" and 987 becomes "9.87". The PRO amounts 1357 and 1086 go into the X-Lmr-*
// headers. The SKU is the fixed one set by tradeItem.
TEST_F(EstimateSaveTest, TheSaveSendsTheExactAmountsAndOpensTheSummary) {
    ASSERT_TRUE(signIn(*facade, "Pro"));
    scriptSave(platform::FakeTransport::Reply::json(kSaved));
    auto estimate = pushEstimate(tradeItem("Ember Trail II", "games", 1234, 987, 1357, 1086));
    ASSERT_TRUE(estimate);
    // Clearing the requests first leaves only the save's own requests to count.
    transport->clearRequests();
    pressSave(*estimate);
    settle();
    advance(1.5);
    const auto sent = saves();
    ASSERT_EQ(sent.size(), 1u);
    const auto& headers = sent[0].headers;
    EXPECT_EQ(headers.get("X-SKU").value_or(""), "T20007");
    EXPECT_EQ(headers.get("X-Associated-Store-Number").value_or(""), "0");
    EXPECT_EQ(headers.get("X-Credit-Amount").value_or(""), "12.34");
    EXPECT_EQ(headers.get("X-Cash-Amount").value_or(""), "9.87");
    EXPECT_EQ(headers.get("X-Lmr-Credit-Amount").value_or(""), "13.57");
    EXPECT_EQ(headers.get("X-Lmr-Cash-Amount").value_or(""), "10.86");
    // Parsing with exceptions off yields a discarded value for bad JSON, so is_object fails and
    // the raw body is printed.
    const auto body = platform::Json::parse(sent[0].body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << sent[0].body;
    // The body must carry a Questions key set explicitly to null; a missing key would fail here.
    ASSERT_TRUE(body.contains("Questions"));
    EXPECT_TRUE(body["Questions"].is_null());

    auto summary = topSummary();
    ASSERT_TRUE(summary) << "the summary follows the save";
    EXPECT_EQ(estimate->expireDate(), "2026-12-15T05:00:00Z");
    // The summary receives the same product object and the base credit and PRO cash values: 1234
    // and 1086 cents.
    EXPECT_EQ(summary->nonDeviceProduct(), estimate->nonDeviceProduct());
    EXPECT_EQ(summary->currentTradeValue(), dollars(1234));
    EXPECT_EQ(summary->currentProCashValue(), dollars(1086));
    EXPECT_TRUE(summary->shouldShowTabBar());
    EXPECT_FALSE(summary->hidesBottomBarWhenPushed());
    EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
}

// The reply is held back for 0.5 s, so all three taps, the last at 0.1 s, arrive while the save is
// in flight. Only one POST may leave, and one summary follows.
TEST_F(EstimateSaveTest, TwoFastTapsSendOneSave) {
    setTier(User::kBasic);
    scriptSave(platform::FakeTransport::Reply::json(kSaved).after(0.5));
    auto estimate = pushEstimate(emberTrail());
    ASSERT_TRUE(estimate);
    transport->clearRequests();
    pressSave(*estimate);
    pressSave(*estimate);
    advance(0.1);
    pressSave(*estimate);
    advance(1);
    settle();
    advance(1);
    EXPECT_EQ(saves().size(), 1u);
    EXPECT_TRUE(topSummary());
}

// A 500 answer shows the toast, releases the button, stops the activity indicator and leaves the
// estimate on top. Waiting 3 s lets the toast go before the retry. The retry succeeds, which makes
// two POSTs in all.
TEST_F(EstimateSaveTest, AFailedSaveShowsItsToastAndTheButtonWorksAgain) {
    setTier(User::kBasic);
    scriptSave(platform::FakeTransport::Reply::status(500));
    auto estimate = pushEstimate(emberTrail());
    ASSERT_TRUE(estimate);
    transport->clearRequests();
    pressSave(*estimate);
    settle();
    advance(0.5);
    EXPECT_TRUE(toastShowing("Unable to save Trade Offer."));
    EXPECT_FALSE(estimate->buttonSelected());
    EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
    EXPECT_EQ(navigation->topViewController(), estimate);
    advance(3);

    scriptSave(platform::FakeTransport::Reply::json(kSaved));
    pressSave(*estimate);
    settle();
    advance(1.5);
    EXPECT_EQ(saves().size(), 2u);
    EXPECT_TRUE(topSummary());
}

// A guest's tap opens the sign-in alert and keeps the button selected, so a second tap opens no
// second alert. Cancel releases the button and the sign-in wait, so the next tap asks again. No
// POST is ever sent.
TEST_F(EstimateSaveTest, AGuestIsAskedToSignInAndCancelReArmsTheButton) {
    setTier(User::kGuest);
    auto estimate = pushEstimate(emberTrail());
    ASSERT_TRUE(estimate);
    transport->clearRequests();
    pressSave(*estimate);
    auto alert = platform::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "");
    EXPECT_EQ(alert->message(), "You must sign in to save an estimated trade.");
    EXPECT_EQ(alert->tag(), HVTradeCenterOfferVC_iphone::kSignInAlertTag);
    EXPECT_TRUE(estimate->buttonSelected());
    pressSave(*estimate); // ignored while the alert is open
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Cancel"));
    advance(0.5);
    EXPECT_FALSE(platform::AlertView::visibleAlert()) << "one alert only";
    EXPECT_FALSE(estimate->buttonSelected());
    EXPECT_FALSE(estimate->waitsForSignIn());
    pressSave(*estimate);
    EXPECT_TRUE(platform::AlertView::visibleAlert());
    EXPECT_TRUE(saves().empty());
}

// OK pushes the login screen in its Trade Center layout and leaves the estimate waiting. The
// sign-in then sends exactly one save and clears the wait.
TEST_F(EstimateSaveTest, SigningInThroughTheGateSavesOnce) {
    setTier(User::kGuest);
    scriptSave(platform::FakeTransport::Reply::json(kSaved));
    auto estimate = pushEstimate(emberTrail());
    ASSERT_TRUE(estimate);
    transport->clearRequests();
    pressSave(*estimate);
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("OK"));
    advance(1);
    auto login = std::dynamic_pointer_cast<HVLoginVC_iphone>(navigation->topViewController());
    ASSERT_TRUE(login) << "the sign-in screen is pushed on the Trade tab";
    EXPECT_TRUE(login->tradeCenterLayout());
    EXPECT_TRUE(estimate->waitsForSignIn());

    ASSERT_TRUE(signIn(*facade, "Pro"));
    advance(0.5);
    settle();
    advance(1.5);
    EXPECT_EQ(saves().size(), 1u);
    EXPECT_FALSE(estimate->waitsForSignIn());
    EXPECT_TRUE(topSummary());
    // A later sign-in saves nothing more.
    platform::NotificationCenter::defaultCenter().post("user.onSignIn");
    advance(1);
    EXPECT_EQ(saves().size(), 1u);
}

// Popping the login screen without signing in clears the wait. A sign-in made later from elsewhere
// must then send no save and push no summary.
TEST_F(EstimateSaveTest, AnAbandonedSignInFollowedByASignInElsewhereSavesNothing) {
    setTier(User::kGuest);
    scriptSave(platform::FakeTransport::Reply::json(kSaved));
    auto estimate = pushEstimate(emberTrail());
    ASSERT_TRUE(estimate);
    transport->clearRequests();
    pressSave(*estimate);
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("OK"));
    advance(1);
    ASSERT_TRUE(std::dynamic_pointer_cast<HVLoginVC_iphone>(navigation->topViewController()));
    // The customer goes back to the estimate without signing in.
    navigation->popViewControllerAnimated(false);
    advance(1);
    EXPECT_EQ(navigation->topViewController(), estimate);
    EXPECT_FALSE(estimate->waitsForSignIn());
    // Later, a sign-in from somewhere else.
    ASSERT_TRUE(signIn(*facade, "Pro"));
    platform::NotificationCenter::defaultCenter().post("user.onSignIn");
    advance(1.5);
    EXPECT_TRUE(saves().empty());
    EXPECT_EQ(navigation->topViewController(), estimate);
}

} // namespace
