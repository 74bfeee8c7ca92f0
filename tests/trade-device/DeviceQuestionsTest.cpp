// The questions of a grade: an answer moves both amounts by its exact adjustment and back, survives a
// change of grade, and reaches the save; answers that leave the device without value make the
// estimate unsaveable until an answer lifts it again.
#include "TradeDeviceTestSupport.h"

namespace {

using namespace devicetest;

// Canned reply for the quote POST that lets a save complete and reach the summary.
constexpr const char* kSaved =
    R"({"TradeQuoteId":"Q7002","CreateTradeQuoteResponse":{"ExpirationDateUTC":"2026-12-15T05:00:00Z"}})";

class DeviceQuestionsTest : public DeviceFixture {
protected:
    // Parses each captured save body with exceptions turned off, so a body that is not JSON
    // becomes a discarded value instead of throwing.
    std::vector<platform::Json> savedBodies() const {
        std::vector<platform::Json> bodies;
        for (const auto& request : saves())
            bodies.push_back(platform::Json::parse(request.body, nullptr, false));
        return bodies;
    }
};

TEST_F(DeviceQuestionsTest, ACrackedScreenLowersBothAmountsByFifteenAtOnceAndUncheckingRestoresThem) {
    // Amounts whose cents a float would not keep: 100.10 less 15.00 must read 85.10 exactly.
    auto phone = device({{"1", "Good", 10010, 8030, {{11, "Is the screen cracked?", -1500, false}}},
                         {"2", "Fair", 6000, 4800, {}}});
    auto estimate = pushDevice(phone);
    ASSERT_TRUE(estimate);
    advance(1.5);
    ASSERT_EQ(estimate->questionViews().size(), 1u);
    EXPECT_FALSE(row(*estimate, 11)->isSelected());
    // Every question of the shown grade starts in questionsAnswered as false, keyed by its id as
    // text.
    EXPECT_EQ(estimate->questionsAnswered(), (std::map<std::string, bool>{{"11", false}}));

    // The tap toggles the answer: 100.10 - 15.00 = 85.10 and 80.30 - 15.00 = 65.30, with no
    // counting animation in between.
    tapRow(*estimate, 11);
    // At once, without counting.
    EXPECT_EQ(estimate->deviceProTradeAmountLabel()->text(), "$85.10*");
    EXPECT_EQ(estimate->deviceCashAmountLabel()->text(), "$65.30*");
    EXPECT_EQ(estimate->bannerTradeValueLabel()->text(), "Trade Value $85.10*");
    EXPECT_EQ(estimate->bannerCashValueLabel()->text(), "Cash Value $65.30*");
    // dollars takes cents, so 8510 is 85.10.
    EXPECT_EQ(estimate->currentTradeValue(), dollars(8510));
    EXPECT_EQ(estimate->currentCashValue(), dollars(6530));
    EXPECT_TRUE(row(*estimate, 11)->questionSelectedImageView()->isHighlighted());
    EXPECT_EQ(estimate->questionsAnswered(), (std::map<std::string, bool>{{"11", true}}));

    // A second tap clears the answer and returns both amounts to the grade's base.
    tapRow(*estimate, 11);
    EXPECT_EQ(estimate->currentTradeValue(), dollars(10010));
    EXPECT_EQ(estimate->currentCashValue(), dollars(8030));
    EXPECT_EQ(estimate->deviceProTradeAmountLabel()->text(), "$100.10*");
    EXPECT_EQ(estimate->questionsAnswered(), (std::map<std::string, bool>{{"11", false}}));
}

TEST_F(DeviceQuestionsTest, AnAnswerSurvivesAChangeOfGradeAndReachesTheSave) {
    ASSERT_TRUE(signIn(*facade, "Pro"));
    // The scripted transport answers the quote POST with the canned reply so the save completes
    // and pushes the summary.
    transport->on("POST", "trade/quotes", platform::FakeTransport::Reply::json(kSaved));
    auto estimate = pushDevice(lumenPhone());
    ASSERT_TRUE(estimate);
    // Good 100.00 with cracked screen -15.00 and charger +5.00 gives 90.00 credit; cash works out
    // to 80.00 - 15.00 + 5.00 = 70.00.
    tapRow(*estimate, 11);
    tapRow(*estimate, 12);
    EXPECT_EQ(estimate->currentTradeValue(), dollars(9000));

    dragTo(*estimate, 1);
    advance(1.5);
    // Fair shows only its own question 21, unanswered, so the value is Fair's base 60.00; Good's
    // answers are not applied here.
    EXPECT_EQ(estimate->currentTradeValue(), dollars(6000)) << "the fair grade's own answers";
    EXPECT_EQ(estimate->questionsAnswered(), (std::map<std::string, bool>{{"21", false}}));

    dragTo(*estimate, 2);
    advance(1.5);
    // Returning to Good restores both earlier answers and the 90.00 and 70.00 amounts.
    ASSERT_EQ(estimate->questionViews().size(), 2u);
    EXPECT_TRUE(row(*estimate, 11)->isSelected());
    EXPECT_TRUE(row(*estimate, 12)->isSelected());
    EXPECT_EQ(estimate->currentTradeValue(), dollars(9000));
    EXPECT_EQ(estimate->currentCashValue(), dollars(7000));
    EXPECT_EQ(estimate->deviceProTradeAmountLabel()->text(), "$90.00*");

    transport->clearRequests();
    pressDeviceSave(*estimate);
    settle();
    advance(1.5);
    // Clearing the transport's log just before the save means exactly one save request is
    // expected.
    const auto sent = saves();
    ASSERT_EQ(sent.size(), 1u);
    // The save carries the Good sku and the adjusted amounts in headers, with the Lmr pair equal
    // to the plain pair for this Pro member.
    EXPECT_EQ(sent[0].headers.get("X-SKU").value_or(""), "D0-128-1");
    EXPECT_EQ(sent[0].headers.get("X-Credit-Amount").value_or(""), "90.00");
    EXPECT_EQ(sent[0].headers.get("X-Cash-Amount").value_or(""), "70.00");
    EXPECT_EQ(sent[0].headers.get("X-Lmr-Credit-Amount").value_or(""), "90.00");
    EXPECT_EQ(sent[0].headers.get("X-Lmr-Cash-Amount").value_or(""), "70.00");
    const auto body = platform::Json::parse(sent[0].body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << sent[0].body;
    EXPECT_EQ(body["Questions"], platform::Json::parse(R"([{"QuestionId":"11","Answer":true},
                                                            {"QuestionId":"12","Answer":true}])"));
    // After a successful save the summary is on top, holding the grade key and both adjusted
    // amounts.
    auto summary = std::dynamic_pointer_cast<HVTradeCenterSummaryVC_iphone>(navigation->topViewController());
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->selectedCondition(), "1");
    EXPECT_EQ(summary->currentTradeValue(), dollars(9000));
    EXPECT_EQ(summary->currentProCashValue(), dollars(7000));
}

TEST_F(DeviceQuestionsTest, AnEstimateWithoutValueCannotBeSavedUntilAnAnswerLiftsIt) {
    ASSERT_TRUE(signIn(*facade, "Pro"));
    transport->on("POST", "trade/quotes", platform::FakeTransport::Reply::json(kSaved));
    auto estimate = pushDevice(lumenPhone());
    ASSERT_TRUE(estimate);
    // Keeps the button's normal offset so the test can check that it comes back later.
    const double defaultTop = estimate->deviceSubmitBtnTopConstraint()->constant();
    dragTo(*estimate, 0);
    advance(1.5);
    EXPECT_TRUE(estimate->deviceSubmitBtn()->isUserInteractionEnabled());
    EXPECT_DOUBLE_EQ(estimate->deviceEstimateCanNotBeSavedLabel()->alpha(), 0);

    // Broken, 10.00 / 8.00, with a cracked screen: nothing left.
    tapRow(*estimate, 31);
    // Broken 10.00 less 15.00 leaves nothing, shown as N/A; the button stops taking touches at
    // once and its top constraint moves to kUnsaveableButtonTop.
    EXPECT_EQ(estimate->deviceProTradeAmountLabel()->text(), "N/A*");
    EXPECT_EQ(estimate->deviceCashAmountLabel()->text(), "N/A*");
    EXPECT_EQ(estimate->bannerTradeValueLabel()->text(), "Trade Value N/A*");
    EXPECT_EQ(estimate->bannerCashValueLabel()->text(), "Cash Value N/A*");
    EXPECT_FALSE(estimate->deviceSubmitBtn()->isUserInteractionEnabled());
    EXPECT_DOUBLE_EQ(estimate->deviceSubmitBtnTopConstraint()->constant(),
                     HVTradeCenterOfferVC_iphone::kUnsaveableButtonTop);
    // Waiting twice the save-button duration plus a margin lets the message reach full alpha and
    // the button settle below it.
    advance(HVTradeCenterOfferVC_iphone::kSaveButtonDuration * 2 + 0.1);
    EXPECT_DOUBLE_EQ(estimate->deviceEstimateCanNotBeSavedLabel()->alpha(), 1);
    EXPECT_GE(estimate->deviceSubmitBtn()->frame().minY(),
              estimate->deviceEstimateCanNotBeSavedLabel()->frame().maxY())
        << "the button moves below the message";
    // A finger on the button saves nothing.
    transport->clearRequests();
    // The tap goes through the window rather than straight to the action, showing that real
    // touches on the disabled button save nothing.
    tapView(*shell->window, *estimate->deviceSubmitBtn());
    advance(1);
    EXPECT_TRUE(saves().empty());

    // Back to a working screen: the message fades, the button returns and takes taps again.
    tapRow(*estimate, 31);
    // Unanswering restores Broken's 10.00.
    EXPECT_EQ(estimate->deviceProTradeAmountLabel()->text(), "$10.00*");
    advance(HVTradeCenterOfferVC_iphone::kSaveButtonDuration * 2 + 0.1);
    EXPECT_DOUBLE_EQ(estimate->deviceEstimateCanNotBeSavedLabel()->alpha(), 0);
    EXPECT_DOUBLE_EQ(estimate->deviceSubmitBtnTopConstraint()->constant(), defaultTop);
    EXPECT_TRUE(estimate->deviceSubmitBtn()->isUserInteractionEnabled());
    // Scrolls the button into view and lays out so the window tap lands on it.
    estimate->deviceOfferScrollView()->scrollRectToVisible(estimate->deviceSubmitBtn()->frame(), false);
    estimate->view()->layoutIfNeeded();
    tapView(*shell->window, *estimate->deviceSubmitBtn());
    settle();
    advance(1.5);
    ASSERT_EQ(saves().size(), 1u);
    // The save sends the Broken sku, key "3".
    EXPECT_EQ(saves()[0].headers.get("X-SKU").value_or(""), "D0-128-3");
}

// Answers and unanswers 0.1 seconds apart, before the unsaveable animation ends; its completion
// must not leave the button disabled or the message shown.
TEST_F(DeviceQuestionsTest, AQuickAnswerDuringTheUnsaveableAnimationLeavesTheButtonUsable) {
    auto estimate = pushDevice(lumenPhone());
    ASSERT_TRUE(estimate);
    dragTo(*estimate, 0);
    advance(1.5);
    tapRow(*estimate, 31);
    advance(0.1);
    tapRow(*estimate, 31);
    advance(2);
    EXPECT_TRUE(estimate->deviceSubmitBtn()->isUserInteractionEnabled());
    EXPECT_DOUBLE_EQ(estimate->deviceEstimateCanNotBeSavedLabel()->alpha(), 0);
}

} // namespace
