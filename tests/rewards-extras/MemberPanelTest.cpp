// The member summary panel: the banner rule on expanding, one banner however often it expands, the
// delegate's calls, and points written signed.
#include "rewards-lists/ListsTestSupport.h"

#include "rewards/HVRenewUserView.h"
#include "rewards/HVUserRewardsVC_iphone.h"

#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace {

// Counts each delegate call. Collapsing runs its completion at once, so whatever the panel does
// after a collapse happens within the same call.
class HostDouble : public UserRewardsDelegate {
public:
    void expandUserRewardsView() override { ++expanded; }
    void collapseUserRewardsView(std::function<void()> completion) override {
        ++collapsed;
        if (completion)
            completion();
    }
    void showRewardsCatalog() override { ++catalogue; }
    int expanded = 0, collapsed = 0, catalogue = 0;
};

class MemberPanelTest : public rewardstest::RewardsFixture {
protected:
    // Sets the double as delegate, then forces layout so the labels hold their values before the
    // test reads them.
    std::shared_ptr<HVUserRewardsVC_iphone> makePanel() {
        auto panel = HVUserRewardsVC_iphone::create();
        panel->setDelegate(host);
        panel->view()->layoutIfNeeded();
        return panel;
    }
    // A missing banner and a banner with an empty title both give an empty string, so the 40-days
    // case passes either way.
    static std::string bannerText(HVUserRewardsVC_iphone& panel) {
        auto banner = std::dynamic_pointer_cast<HVRenewUserView>(
            panel.view()->viewWithTag(HVUserRewardsVC_iphone::kBannerTag));
        return banner ? banner->titleLabel()->text() : "";
    }
    // Counts only direct subviews of the expanded view that carry the banner tag, so a second
    // banner added on re-expanding is caught.
    static int bannerCount(HVUserRewardsVC_iphone& panel) {
        int count = 0;
        for (const auto& view : panel.expandedView()->subviews())
            count += view->tag() == HVUserRewardsVC_iphone::kBannerTag ? 1 : 0;
        return count;
    }
    std::shared_ptr<HostDouble> host = std::make_shared<HostDouble>();
};

TEST_F(MemberPanelTest, ExpandingShowsTheBannerOfTheTierAndDays) {
    struct Case {
        const char* name;
        int tier;
        std::optional<double> days;
        const char* text;
        const char* tierWord;
    };
    // Basic with a past date gets the expired text, Pro 20 days ahead gets the renew text, and Pro
    // 40 days ahead gets no banner text.
    const Case cases[] = {
        {"Basic with a date", 3, -5, HVRenewUserView::kExpiredText, "BASIC"},
        {"Pro 20 days ahead", 4, 20, HVRenewUserView::kRenewText, "PRO"},
        {"Pro 40 days ahead", 4, 40, "", "PRO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeTier(c.tier, c.days);
        auto panel = makePanel();
        EXPECT_EQ(panel->userAccountTypeLbl()->text(), c.tierWord);
        EXPECT_EQ(bannerText(*panel), "") << "collapsed: no banner";
        panel->onLumoraRewardsButton();
        EXPECT_TRUE(panel->isExpanded());
        EXPECT_EQ(bannerText(*panel), c.text);
    }
}

TEST_F(MemberPanelTest, ExpandingTwiceAddsOneBannerAndTheHostHearsEachStep) {
    makeTier(4, 20);
    auto panel = makePanel();
    // Three presses (expand, collapse, expand) give two expansions, one collapse and still one
    // banner.
    panel->onLumoraRewardsButton();
    panel->onLumoraRewardsButton();
    EXPECT_FALSE(panel->isExpanded());
    panel->onLumoraRewardsButton();
    EXPECT_EQ(bannerCount(*panel), 1);
    EXPECT_EQ(host->expanded, 2);
    EXPECT_EQ(host->collapsed, 1);
    panel->redeemPointsBtnClicked();
    EXPECT_EQ(host->catalogue, 1);
}

TEST_F(MemberPanelTest, PointsAreWrittenSignedAndGrouped) {
    makeTier(4, 200);
    // A negative balance keeps its minus sign before the grouped digits.
    user()->setLumoraPoints(-1250);
    user()->setLifeTimePoints(48200);
    auto panel = makePanel();
    EXPECT_EQ(panel->pointsLbl()->text(), "-1,250");
    EXPECT_EQ(panel->lifeTimePointsLbl()->text(), "48,200");
}

} // namespace
