// The estimate's amounts by member tier and product type, the banner's texts, the counting labels
// ending on the very text the others show, and the save button of an item worth nothing.
#include "TradeEstimateTestSupport.h"

#include "platform/ui/LayoutConstraint.h"

namespace {

using namespace estimatetest;

// Adds nothing to EstimateFixture; each test sets the member tier itself before pushing an
// estimate.
class EstimateAmountsTest : public EstimateFixture {};

// Each case sets the tier, pushes a fresh estimate and waits out the count, so every label shows
// its final text. For emberTrail, a Pro member's main row shows 1100 cents as "$11.00*" under a
// PRO title, and the sub row shows the regular 1000 as "$10.00*". A Basic member gets the two
// swapped, with the sub row titled "PRO Member Value:". Consoles get no sub row and no PRO title
// even for a Pro member, whether the type is spelled "Consoles" or "consoles".
TEST_F(EstimateAmountsTest, TheAmountsFollowTheTierAndTheProductType) {
    struct Case {
        const char* name;
        int userType;
        std::shared_ptr<TradeCenterProductNonDevice> item;
        const char* tradeTitle;
        const char* trade;
        const char* cashTitle;
        const char* cash;
        const char* subTitle; // null: the sub row takes no space
        const char* subTrade;
        const char* subCash;
        const char* bannerTrade;
        const char* bannerCash;
        bool saveButton;
    };
    // The worth-nothing game has zero base prices and no PRO prices, so every amount reads "N/A*"
    // and its save button is hidden. The large case checks grouping: 123456 cents becomes
    // "$1,234.56*".
    const Case cases[] = {
        {"a console for a Pro member", User::kPro,
         tradeItem("PX5 Console", "Consoles", 15000, 12000, 16500, 13200), "Trade Credit Value:", "$150.00*",
         "Cash Value:", "$120.00*", nullptr, "", "", "Trade Value $150.00*", "Cash Value $120.00*", true},
        {"a console for a guest", User::kGuest,
         tradeItem("PX5 Console", "consoles", 15000, 12000, 16500, 13200), "Trade Credit Value:", "$150.00*",
         "Cash Value:", "$120.00*", nullptr, "", "", "Trade Value $150.00*", "Cash Value $120.00*", true},
        {"a Pro member with a game", User::kPro, emberTrail(), "PRO Trade Credit Value:", "$11.00*",
         "PRO Cash Value:", "$8.80*", "Regular Value:", "$10.00*", "$8.00*", "Trade Value $11.00*",
         "Cash Value $8.80*", true},
        {"a Basic member with a game", User::kBasic, emberTrail(), "Trade Credit Value:", "$10.00*",
         "Cash Value:", "$8.00*", "PRO Member Value:", "$11.00*", "$8.80*", "Trade Value $10.00*",
         "Cash Value $8.00*", true},
        {"a game worth nothing", User::kBasic,
         tradeItem("Pixel Rally", "games", 0, 0, std::nullopt, std::nullopt), "Trade Credit Value:", "N/A*",
         "Cash Value:", "N/A*", "PRO Member Value:", "N/A*", "N/A*", "Trade Value N/A*", "Cash Value N/A*",
         false},
        {"a large amount keeps its grouping", User::kBasic,
         tradeItem("Lumen Station", "accessories", 123456, 100000, 130000, 110000),
         "Trade Credit Value:", "$1,234.56*", "Cash Value:", "$1,000.00*", "PRO Member Value:", "$1,300.00*",
         "$1,100.00*", "Trade Value $1,234.56*", "Cash Value $1,000.00*", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setTier(c.userType);
        auto estimate = pushEstimate(c.item);
        ASSERT_TRUE(estimate);
        // The counting labels have finished.
        advance(HVTradeCenterOfferVC_iphone::kCountDuration + 0.5);
        EXPECT_EQ(estimate->nonDeviceTradeTitleLabel()->text(), c.tradeTitle);
        EXPECT_EQ(estimate->nonDeviceTradeAmountLabel()->text(), c.trade);
        EXPECT_EQ(estimate->nonDeviceCashTradeTitleLabel()->text(), c.cashTitle);
        EXPECT_EQ(estimate->nonDeviceCashTradeAmountLabel()->text(), c.cash);
        // Both sub title labels carry the same title, and a positive amount height shows that the
        // sub row takes space.
        if (c.subTitle) {
            EXPECT_EQ(estimate->nonDeviceSubTradeTitleLabel()->text(), c.subTitle);
            EXPECT_EQ(estimate->nonDeviceSubCashTradeTitleLabel()->text(), c.subTitle);
            EXPECT_EQ(estimate->nonDeviceSubTradeAmountLabel()->text(), c.subTrade);
            EXPECT_EQ(estimate->nonDeviceSubCashTradeAmountLabel()->text(), c.subCash);
            EXPECT_GT(estimate->nonDeviceSubTradeAmountLabelHeightConstraint()->constant(), 0);
        } else {
            EXPECT_EQ(estimate->nonDeviceSubTradeTitleLabelHeightConstraint()->constant(), 0);
            EXPECT_EQ(estimate->nonDeviceSubTradeAmountLabelHeightConstraint()->constant(), 0);
            EXPECT_TRUE(estimate->nonDeviceSubTradeAmountLabel()->isHidden());
        }
        EXPECT_EQ(estimate->bannerTitleLabel()->text(), c.item->productName());
        EXPECT_EQ(estimate->bannerTradeValueLabel()->text(), c.bannerTrade);
        EXPECT_EQ(estimate->bannerCashValueLabel()->text(), c.bannerCash);
        // The save button is hidden exactly when the case expects no save.
        EXPECT_EQ(estimate->nonDeviceSubmitBtn()->isHidden(), !c.saveButton);
    }
}

// Resetting the text to "N/A*" and calling setTextForCountingLbl restarts the count toward $11.00.
// Halfway, the text differs from the end value but keeps the "$" and the trailing "*". After 1.5 s
// in all, counting has stopped and the text equals the static format exactly.
TEST_F(EstimateAmountsTest, AProAmountCountsUpAndEndsOnTheSameText) {
    setTier(User::kPro);
    auto estimate = pushEstimate(emberTrail());
    ASSERT_TRUE(estimate);
    // pushEstimate let 1.5 s pass: start over from a fresh appearance and watch the count.
    estimate->nonDeviceTradeAmountLabel()->setText("N/A*");
    estimate->setTextForCountingLbl(dollars(1100), estimate->nonDeviceTradeAmountLabel());
    // The label reports counting as soon as setTextForCountingLbl returns, before any time passes.
    EXPECT_TRUE(estimate->nonDeviceTradeAmountLabel()->isCounting());
    advance(0.5);
    const std::string halfway = estimate->nonDeviceTradeAmountLabel()->text();
    EXPECT_NE(halfway, "$11.00*");
    EXPECT_EQ(halfway.front(), '$');
    EXPECT_EQ(halfway.back(), '*');
    advance(1.0);
    EXPECT_FALSE(estimate->nonDeviceTradeAmountLabel()->isCounting());
    EXPECT_EQ(estimate->nonDeviceTradeAmountLabel()->text(), "$11.00*");
}

} // namespace
