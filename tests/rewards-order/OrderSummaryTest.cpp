// The order summary: the order's values by reward, the answers (an order number shown as text, no
// order number or a failure gives the alert and changes nothing, points only from the answer), the
// terms block without legal text, and the confirmation's buttons.
#include "OrderTestSupport.h"

#include "platform/ui/LayoutConstraint.h"
#include "shell/HVNavigationController.h"

#include <gtest/gtest.h>

namespace {

using namespace ordertest;
using Summary = HVRewardsOrderSummaryVC_iphone;

class OrderSummaryTest : public OrderFixture {
protected:
    std::shared_ptr<Summary> openSummary(const std::shared_ptr<RewardProduct>& product) {
        auto summary = push<Summary>(Summary::kSceneName);
        summary->loadProduct(product);
        summary->loadUserDetails(details());
        show(summary);
        return summary;
    }
    Json sentOrder() const {
        auto sent = transport->requestsMatching("rewards/orders");
        return sent.empty() ? Json() : Json::parse(sent.back().body, nullptr, false);
    }
};

TEST_F(OrderSummaryTest, TheOrderCarriesTheAddressOnlyWhenTheRewardIsShipped) {
    struct Case {
        const char* name;
        bool requiresAddress;
        const char* category;
        const char* word;
    };
    for (const Case& c : {Case{"merchandise", true, "Physical", "Physical"},
                          Case{"digital", false, "Digital Content", "DigitalContent"}}) {
        SCOPED_TRACE(c.name);
        const Json payload = Summary::orderPayload(details(), *reward(c.requiresAddress, "", c.category));
        EXPECT_EQ(payload["Quantity"], 1);
        EXPECT_EQ(payload["SKU"], "RK1-M");
        EXPECT_EQ(payload["CATEGORY"], c.word);
        EXPECT_EQ(payload["FirstName"], "Robin");
        EXPECT_EQ(payload.contains("Address"), c.requiresAddress);
        if (c.requiresAddress)
            EXPECT_EQ(payload["Address"], (Json{{"Line1", "1200 Larkspur Lane"},
                                                {"Line2", "Apt 4"},
                                                {"Line3", ""},
                                                {"Line4", ""},
                                                {"PostalCode", "97477"},
                                                {"City", "Springfield"},
                                                {"StateOrProvince", "OR"}}));
    }
}

TEST_F(OrderSummaryTest, AnswersDecideBetweenTheConfirmationAndTheAlert) {
    struct Case {
        const char* name;
        FakeTransport::Reply reply;
        bool confirmed;
        const char* number;
        long long points;
    };
    const std::vector<Case> cases = {
        {"numeric number",
         FakeTransport::Reply::json(R"({"OrderNumber":12345,"Points":{"Available":900,"Lifetime":5000}})"),
         true, "12345", 900},
        {"text number", FakeTransport::Reply::json(R"({"OrderNumber":"A-77"})"), true, "A-77", 12740},
        {"no number", FakeTransport::Reply::json(R"({"Points":{"Available":1,"Lifetime":1}})"), false, "",
         12740},
        {"refused", FakeTransport::Reply::json(R"({"Message":"Not enough points."})", 400), false, "", 12740},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user()->setLumoraPoints(12740);
        auto summary = openSummary(reward(true));
        transport->on("POST", "rewards/orders", FakeTransport::Reply(c.reply).times(1));
        summary->onPlaceYourOrderAction();
        summary->onPlaceYourOrderAction();
        pump();
        EXPECT_EQ(transport->requestsMatching("rewards/orders").size(), 1u) << "one order for a double tap";
        EXPECT_EQ(user()->lumoraPoints(), c.points);
        EXPECT_FALSE(summary->placingOrder());
        if (c.confirmed) {
            ASSERT_EQ(topClass(), "HVRewardsOrderConfirmationVC_iphone");
            auto confirmation = std::dynamic_pointer_cast<HVRewardsOrderConfirmationVC_iphone>(
                rewardsTab()->topViewController());
            EXPECT_EQ(confirmation->confirmationNumberLabel()->text(), c.number);
            EXPECT_EQ(confirmation->orderCompleteLabel()->text(),
                      "Your order is complete, A copy of the receipt has been sent to robin@example.com.");
        } else {
            EXPECT_EQ(topClass(), "HVRewardsOrderSummaryVC_iphone");
            auto alert = platform::AlertView::visibleAlert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->title(), "Error");
            EXPECT_EQ(alert->message(), Summary::kOrderFailedMessage);
        }
        platform::AlertView::dismissAll();
        popToHome();
        transport->clearRequests();
    }
}

TEST_F(OrderSummaryTest, TheTermsBlockCollapsesWithoutLegalTextAndOpensTheTermsWithIt) {
    auto summary = openSummary(reward(false, ""));
    EXPECT_EQ(summary->tandcViewHeightConstraint()->constant(), 0);
    EXPECT_EQ(summary->shippingAddressLabelHeightConstraint()->constant(), 0);
    popToHome();
    summary = openSummary(reward(true));
    EXPECT_EQ(summary->tandcViewHeightConstraint()->constant(), Summary::kTermsDefaultHeight);
    summary->onTAndCAction();
    pump();
    auto terms =
        std::dynamic_pointer_cast<HVRewardsTermsAndConditionVC_iphone>(rewardsTab()->topViewController());
    ASSERT_TRUE(terms);
    EXPECT_EQ(terms->termsBodyLabel()->text(), "One per member.");
}

TEST_F(OrderSummaryTest, TheConfirmationHasNoBackAndContinueShoppingReturnsToTheCatalogue) {
    answerNext(kCoupons, page(rewards("C", 1, 2), 2));
    openCatalogue();
    auto summary = push<Summary>(Summary::kSceneName);
    summary->loadProduct(reward(true));
    summary->loadUserDetails(details());
    show(summary);
    transport->on("POST", "rewards/orders", FakeTransport::Reply::json(R"({"OrderNumber":880123})"));
    summary->onPlaceYourOrderAction();
    pump();
    ASSERT_EQ(topClass(), "HVRewardsOrderConfirmationVC_iphone");
    auto confirmation =
        std::dynamic_pointer_cast<HVRewardsOrderConfirmationVC_iphone>(rewardsTab()->topViewController());
    EXPECT_TRUE(confirmation->navigationItem().hidesBackButton());
    EXPECT_FALSE(tabBar->isTabBarHidden());
    confirmation->onContinueShoppingAction();
    pump();
    EXPECT_EQ(topClass(), "HVRewardsSearchVC_iphone");
}

} // namespace
