// What the device save sends: the grade shown, whatever the keys of the variant's grades, and after
// the sign-in gate the grade and answers the guest chose before signing in.
#include "TradeDeviceTestSupport.h"

namespace {

using namespace devicetest;

constexpr const char* kSaved =
    R"({"TradeQuoteId":"Q7003","CreateTradeQuoteResponse":{"ExpirationDateUTC":"2026-12-15T05:00:00Z"}})";

class DeviceSaveTest : public DeviceFixture {
protected:
    // The quote POST is scripted before each test, so every save here can complete.
    void SetUp() override {
        DeviceFixture::SetUp();
        transport->on("POST", "trade/quotes", platform::FakeTransport::Reply::json(kSaved));
    }
};

TEST_F(DeviceSaveTest, AGuestWhoChoseTheWorstGradeAndAnsweredSavesBothAfterSigningIn) {
    // As a guest, the save first shows a sign-in alert; after "OK" and a Pro sign-in the pending
    // save goes out with the grade and answers chosen before.
    setTier(User::kGuest);
    auto phone = device({{"1", "Good", 10000, 8000, {}},
                         {"2", "Fair", 6000, 4800, {}},
                         {"3", "Broken", 4000, 3000, {{31, "Is the charger included?", 500, false}}}});
    auto estimate = pushDevice(phone);
    ASSERT_TRUE(estimate);
    dragTo(*estimate, 0);
    advance(1.5);
    tapRow(*estimate, 31);
    transport->clearRequests();
    pressDeviceSave(*estimate);
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("OK"));
    advance(1);
    ASSERT_TRUE(signIn(*facade, "Pro"));
    advance(0.5);
    // Lets the pending save request go out after sign-in before the captured requests are read.
    settle();
    advance(1.5);
    const auto sent = saves();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].headers.get("X-SKU").value_or(""), "D0-128-3");
    EXPECT_EQ(sent[0].headers.get("X-Credit-Amount").value_or(""), "45.00");
    EXPECT_EQ(sent[0].headers.get("X-Cash-Amount").value_or(""), "35.00");
    const auto body = platform::Json::parse(sent[0].body, nullptr, false);
    EXPECT_EQ(body["Questions"], platform::Json::parse(R"([{"QuestionId":"31","Answer":true}])"));
    auto summary = std::dynamic_pointer_cast<HVTradeCenterSummaryVC_iphone>(navigation->topViewController());
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->selectedCondition(), "3");
    EXPECT_EQ(summary->currentTradeValue(), dollars(4500));
}

TEST_F(DeviceSaveTest, GradesWithUnusualKeysRenderAndSaveTheGradeShown) {
    struct Case {
        const char* label;
        std::vector<GradeSpec> grades;
        std::vector<std::string> keysLeftToRight;
        double moveTo;        // -1: stay where the slider starts
        const char* savedSku; // null: nothing can be saved
    };
    // Numeric keys come out highest first, so 10 stands left of 9, the reverse of descending text
    // order; with no move the slider stays on the rightmost grade, and a move to 0 picks the
    // leftmost.
    const Case cases[] = {
        {"keys numbered from 64",
         {{"64", "Good", 9000, 7000, {}}, {"65", "Fair", 5000, 4000, {}}, {"66", "Broken", 1000, 800, {}}},
         {"66", "65", "64"},
         1,
         "D0-128-65"},
        {"keys numbered 10 and 9 (not text order)",
         {{"10", "Broken", 1000, 800, {}}, {"9", "Good", 9000, 7000, {}}},
         {"10", "9"},
         -1,
         "D0-128-9"},
        {"a key that is not a number",
         {{"A", "Unknown", 500, 400, {}}, {"1", "Good", 9000, 7000, {}}},
         {"A", "1"},
         0,
         "D0-128-A"},
        {"one grade", {{"1", "Good", 9000, 7000, {}}}, {"1"}, -1, "D0-128-1"},
        {"no grade", {}, {}, -1, nullptr},
    };
    ASSERT_TRUE(signIn(*facade, "Pro"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case pushes a fresh estimate; the Pro sign-in above holds for every case.
        auto estimate = pushDevice(device(c.grades));
        ASSERT_TRUE(estimate);
        EXPECT_EQ(estimate->conditionKeys(), c.keysLeftToRight);
        EXPECT_EQ(estimate->conditionBtns().size(), c.keysLeftToRight.size());
        if (c.moveTo >= 0)
            dragTo(*estimate, c.moveTo);
        advance(1.5);
        transport->clearRequests();
        pressDeviceSave(*estimate);
        settle();
        advance(1.5);
        const auto sent = saves();
        if (!c.savedSku) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(estimate->deviceProTradeAmountLabel()->text(), "N/A*");
            EXPECT_FALSE(estimate->deviceSubmitBtn()->isUserInteractionEnabled());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].headers.get("X-SKU").value_or(""), c.savedSku);
        // The grade label shown must name the grade whose sku was sent.
        EXPECT_EQ(estimate->deviceConditionLabel()->text(), estimate->selectedCondition()->name());
    }
}

} // namespace
