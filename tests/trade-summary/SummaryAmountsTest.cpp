// The summary's amounts by member tier and product type: one value per column when the PRO amounts
// equal the regular ones, the PRO amounts first for a Pro member, second for anyone else, and
// "N/A*" for an amount at or below 0; the expiry line with the quote's own day.
#include "TradeSummaryTestSupport.h"

#include "platform/ui/LayoutConstraint.h"

namespace {

using namespace tradetest;

class SummaryAmountsTest : public SummaryFixture {};

TEST_F(SummaryAmountsTest, TheAmountsFollowTheTierAndTheProductType) {
    // Amounts are in cents and pass through dollars(). Device cases go through loadProduct, which
    // takes no PRO amounts, so their proTrade and proCash are ignored.
    struct Case {
        const char* name;
        int userType;
        bool device;
        std::int64_t trade, cash, proTrade, proCash; // cents
        const char* tradeTitle;
        const char* tradeValue;
        const char* cashTitle;
        const char* cashValue;
        const char* subTitle; // null: no sub row
        const char* tradeSubValue;
        const char* cashSubValue;
    };
    // The Pro member case shows 1200/960 first under "PRO Trade Credit Value:" and 1000/800 in the
    // sub row "Regular Value:". The Basic member and guest cases keep 1000/800 on top and show the
    // PRO amounts under "PRO Member Value:". The last case shows that a regular 0 still gets a sub
    // row when PRO is higher: 500 and 1 cents become "$5.00*" and "$0.01*". With equal amounts of
    // 0 and -50 cents, there is no sub row and both show "N/A*".
    const Case cases[] = {
        {"a device, whatever the tier", User::kPro, true, 12000, 9000, 0, 0,
         "Trade Credit Value:", "$120.00*", "Cash Value:", "$90.00*", nullptr, "", ""},
        {"a game whose PRO values equal the regular ones", User::kPro, false, 1000, 800, 1000, 800,
         "Trade Credit Value:", "$10.00*", "Cash Value:", "$8.00*", nullptr, "", ""},
        {"a Pro member with higher PRO values", User::kPro, false, 1000, 800, 1200, 960,
         "PRO Trade Credit Value:", "$12.00*", "PRO Cash Value:", "$9.60*", "Regular Value:", "$10.00*",
         "$8.00*"},
        {"a Basic member", User::kBasic, false, 1000, 800, 1200, 960, "Trade Credit Value:", "$10.00*",
         "Cash Value:", "$8.00*", "PRO Member Value:", "$12.00*", "$9.60*"},
        {"a guest", User::kGuest, false, 1000, 800, 1200, 960, "Trade Credit Value:", "$10.00*",
         "Cash Value:", "$8.00*", "PRO Member Value:", "$12.00*", "$9.60*"},
        {"nothing above 0", User::kPro, false, 0, -50, 0, -50, "Trade Credit Value:", "N/A*",
         "Cash Value:", "N/A*", nullptr, "", ""},
        {"a regular value of 0 under a PRO value", User::kBasic, false, 0, 0, 500, 1,
         "Trade Credit Value:", "N/A*", "Cash Value:", "N/A*", "PRO Member Value:", "$5.00*", "$0.01*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tier is set before the summary is created, and it is set again in each case because
        // all cases share one fixture.
        setTier(c.userType);
        auto summary = HVTradeCenterSummaryVC_iphone::create();
        if (c.device)
            summary->loadProduct(lumenPhone(), "2", dollars(c.trade), dollars(c.cash), "");
        else
            summary->loadNonDeviceProduct(emberTrail(), dollars(c.trade), dollars(c.cash),
                                          dollars(c.proTrade), dollars(c.proCash), "");
        auto reference = estimateSummary(); // PRO values above the regular ones: both rows
        reference->view();
        // The reference is loaded first so its constraint holds the laid-out height with both
        // rows. Summaries without a sub row must come out shorter than this.
        const double fullHeight = reference->offerValueViewHeightConstraint()->constant();
        summary->view();
        EXPECT_EQ(summary->tradeTitleLabel()->text(), c.tradeTitle);
        EXPECT_EQ(summary->tradeValueLabel()->text(), c.tradeValue);
        EXPECT_EQ(summary->cashTradeTitleLabel()->text(), c.cashTitle);
        EXPECT_EQ(summary->cashTradeValueLabel()->text(), c.cashValue);
        if (c.subTitle) {
            EXPECT_EQ(summary->tradeSubTitleLabel()->text(), c.subTitle);
            // The trade and cash columns share the same subtitle text.
            EXPECT_EQ(summary->cashSubTitleLabel()->text(), c.subTitle);
            EXPECT_EQ(summary->tradeSubValueLabel()->text(), c.tradeSubValue);
            EXPECT_EQ(summary->cashSubValueLabel()->text(), c.cashSubValue);
            EXPECT_GT(summary->tradeSubTitleLabelHeightConstraint()->constant(), 0);
            EXPECT_DOUBLE_EQ(summary->offerValueViewHeightConstraint()->constant(), fullHeight);
            EXPECT_FALSE(summary->tradeSubValueLabel()->isHidden());
        } else {
            // The sub row is collapsed and the amounts area shrinks by its height.
            EXPECT_EQ(summary->tradeSubTitleLabelHeightConstraint()->constant(), 0);
            // The value label's height collapses along with the title's.
            EXPECT_EQ(summary->tradeSubValueLabelHeightConstraint()->constant(), 0);
            EXPECT_LT(summary->offerValueViewHeightConstraint()->constant(), fullHeight);
            EXPECT_TRUE(summary->tradeSubValueLabel()->isHidden());
            EXPECT_TRUE(summary->cashSubTitleLabel()->isHidden());
        }
        EXPECT_EQ(summary->expiresValueLabel()->text(), "This estimate expires Today.");
    }
}

TEST_F(SummaryAmountsTest, TheTextsComeFromTheProductOfEachEntry) {
    auto device = HVTradeCenterSummaryVC_iphone::create();
    // For a device, the PRO values read back are the regular amounts passed in (15000 and 12000
    // cents), and the condition "3" is returned as given.
    device->loadProduct(lumenPhone(), "3", dollars(15000), dollars(12000), "2026-01-24T17:00:00Z");
    device->view();
    EXPECT_EQ(device->productTitleLabel()->text(), "Lumen Phone");
    EXPECT_EQ(device->productDetailsLabel()->text(), "Lumen Phone 128 GB Unlocked");
    EXPECT_EQ(device->selectedCondition(), "3");
    EXPECT_EQ(device->currentProTradeValue(), dollars(15000));
    EXPECT_EQ(device->currentProCashValue(), dollars(12000));
    // A quote from 17:00 UTC on Jan 24 is still Jan 24 in New York, so the date is shown instead
    // of "Today".
    EXPECT_EQ(device->expiresString(), "This estimate expires Jan 24, 2026.");

    auto game = estimateSummary();
    game->view();
    EXPECT_EQ(game->productTitleLabel()->text(), "Ember Trail II");
    // An estimate's details are just the platform. The saved quote below appends its condition
    // after a comma.
    EXPECT_EQ(game->productDetailsLabel()->text(), "PX5");

    auto saved = savedQuoteSummary();
    saved->view();
    EXPECT_EQ(saved->productDetailsLabel()->text(), "PX5, Complete in box");
    // The title's height fits its text at the label's width.
    EXPECT_GT(saved->productTitleLabelHeightConstraint()->constant(), 1);
}

// The clock is pinned to Jan 15, 2026, 12:00 in New York.
TEST_F(SummaryAmountsTest, TheExpiryLineShowsTheDayTheQuoteCarries) {
    struct Case {
        const char* expiry;
        const char* shown;
    };
    // In January, New York is UTC-5. 03:00Z on the 16th is 22:00 on the 15th, so it shows Today.
    // 06:00Z is 01:00 on the 16th, so it shows the date. An expiry that is empty or not a
    // timestamp, such as "soon", falls back to Today.
    const Case cases[] = {
        {"2026-01-24T17:00:00Z", "This estimate expires Jan 24, 2026."},
        {"2026-12-24T17:00:00Z", "This estimate expires Dec 24, 2026."},
        // Past midnight in UTC, still the evening of the 15th in New York.
        {"2026-01-16T03:00:00Z", "This estimate expires Today."},
        {"2026-01-16T06:00:00Z", "This estimate expires Jan 16, 2026."},
        {"2026-01-15T22:00:00Z", "This estimate expires Today."},
        {"", "This estimate expires Today."},
        {"soon", "This estimate expires Today."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expiry);
        auto device = HVTradeCenterSummaryVC_iphone::create();
        device->loadProduct(lumenPhone(), "2", dollars(12000), dollars(9000), c.expiry);
        auto game = HVTradeCenterSummaryVC_iphone::create();
        game->loadNonDeviceProduct(emberTrail(), dollars(1000), dollars(800), dollars(1200), dollars(960),
                                   c.expiry);
        auto saved = HVTradeCenterSummaryVC_iphone::create();
        saved->showProduct(emberTrail(), "PX5", dollars(1000), dollars(800), dollars(1200), dollars(960),
                           c.expiry);
        // The same expiry is checked through all three ways of loading a summary.
        for (const auto& summary : {device, game, saved}) {
            summary->view();
            EXPECT_EQ(summary->expiresValueLabel()->text(), c.shown);
        }
    }
}

} // namespace
