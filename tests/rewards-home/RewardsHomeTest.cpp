// The rewards home: the face of each tier, the points, the renewal banner, the guarded buttons and
// hand-offs, the tier circle and the rotate-phone reminder, and signing out while it is shown.
#include "RewardsTestSupport.h"

#include "core/service/TouchEventManager.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TextLayout.h"
#include "rewards/HVRenewUserView.h"
#include "rewards/HVRewardsStyle.h"

#include <nlohmann/json.hpp>

namespace {

using namespace rewardstest;
using platform::RunLoop;

class RewardsHomeTest : public RewardsFixture {};

struct FaceCase {
    int tier;
    bool salesShown;
    bool memberShown;
    bool signInShown;
    bool upgradeShown;
    const char* levelWord;
    bool levelRed;
};

TEST_F(RewardsHomeTest, EachTierHasItsFace) {
    const FaceCase cases[] = {
        {User::kGuest, true, false, true, true, "", false},
        {User::kSignedIn, true, false, false, true, "", false},
        {User::kBasic, false, true, true, true, "BASIC", false},
        {User::kPro, false, true, true, false, "PRO", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        makeTier(c.tier);
        showRewardsTab();
        home()->updateScreenLayout();
        auto screen = home();
        EXPECT_EQ(!screen->unactiveMemberView()->isHidden(), c.salesShown);
        EXPECT_EQ(!screen->unactiveMemberBackgroundImageView()->isHidden(), c.salesShown);
        EXPECT_EQ(!screen->activeMemberView()->isHidden(), c.memberShown);
        EXPECT_EQ(!screen->activeMemberBackgroundImageView()->isHidden(), c.memberShown);
        if (c.tier <= User::kSignedIn)
            EXPECT_EQ(!screen->signInView()->isHidden(), c.signInShown);
        if (c.memberShown) {
            EXPECT_EQ(!screen->upgradeToProView()->isHidden(), c.upgradeShown);
            EXPECT_EQ(screen->memberShipLevelLabel()->text(), c.levelWord);
            EXPECT_EQ(screen->memberShipLevelLabel()->textColor(),
                      c.levelRed ? rewardsstyle::red() : platform::Color::whiteColor());
        }
        EXPECT_EQ(screen->informationLabel()->text(), HVRewardsHomeVC_iphone::kInformationText);
        EXPECT_FALSE(screen->renewUserVC()) << "no banner without an expiration date";
    }

    // A tier outside 1 to 4 leaves the Basic face as it was.
    makeTier(User::kBasic);
    home()->updateScreenLayout();
    makeTier(9);
    home()->updateScreenLayout();
    EXPECT_FALSE(home()->activeMemberView()->isHidden());
    EXPECT_TRUE(home()->unactiveMemberView()->isHidden());
    EXPECT_FALSE(home()->upgradeToProView()->isHidden());
    EXPECT_EQ(home()->memberShipLevelLabel()->text(), "BASIC");
}

TEST_F(RewardsHomeTest, PointsAreGroupedAndFittedLabelsMeasured) {
    makeTier(User::kPro);
    showRewardsTab();
    for (auto [points, shown] : {std::pair<std::int64_t, const char*>{1234567, "1,234,567"}, {0, "0"}}) {
        user()->setLumoraPoints(points);
        user()->setLifeTimePoints(points);
        home()->updateScreenLayout();
        EXPECT_EQ(home()->currentPointValueLabel()->text(), shown);
        EXPECT_EQ(home()->lifeTimePointsLabel()->text(), shown);
    }
    // The labels sized to their texts show them whole: "UPGRADE TO" and "PRO" side by side without
    // touching, "MORE REWARDS." and the card caption with every line and nothing cut.
    makeTier(User::kBasic);
    home()->updateScreenLayout();
    shell.window->layoutIfNeeded();
    for (const auto& label :
         {home()->upgradeToLabel(), home()->smallProLabel(), home()->moreLabel(), home()->cardLabel()}) {
        SCOPED_TRACE(label->text());
        ASSERT_FALSE(label->text().empty());
        const auto layout = label->currentLayout();
        EXPECT_EQ(layout->lineCount(), layout->totalLineCount()) << "no line cut off";
        EXPECT_LE(layout->size().height, label->bounds().height() + 0.5);
        if (label->numberOfLines() == 1)
            EXPECT_LE(platform::TextLayout::lineWidth(label->text(), label->font()), label->bounds().width())
                << "the whole line, no ellipsis";
    }
    const auto upgrade = home()->upgradeToLabel()->frame();
    const auto pro = home()->smallProLabel()->frame();
    EXPECT_LE(upgrade.maxX(), pro.minX());
    EXPECT_GT(pro.minX() - upgrade.maxX(), 2) << "a gap between UPGRADE TO and PRO";
}

struct BannerCase {
    const char* name;
    int tier;
    std::optional<double> expiresInDays;
    bool hideExpiration;
    const char* text; // null: no banner
};

TEST_F(RewardsHomeTest, TheBannerFollowsTierDateAndTheMembersChoice) {
    const BannerCase cases[] = {
        {"Basic with a date", User::kBasic, 120, false, HVRenewUserView::kRenewText},
        {"Pro past its date", User::kPro, -20, false, HVRenewUserView::kExpiredText},
        {"Pro 10 days ahead", User::kPro, 10, false, nullptr},
        {"Pro past its date, hidden", User::kPro, -20, true, nullptr},
        {"Basic with a date, hidden", User::kBasic, 120, true, nullptr},
        {"guest with a date", User::kGuest, -20, false, nullptr},
        {"non-member with a date", User::kSignedIn, -20, false, nullptr},
    };
    showRewardsTab();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case: the home keeps its banner for its whole life.
        tabBar.reset();
        platform::ViewController::setRootViewController(*shell.window, nullptr);
        makeTier(c.tier, c.expiresInDays);
        user()->profile()->setHideExpiration(c.hideExpiration);
        showRewardsTab();
        auto banner = home()->renewUserVC();
        if (!c.text) {
            EXPECT_TRUE(!banner || banner->superview() == nullptr);
            continue;
        }
        ASSERT_TRUE(banner);
        EXPECT_EQ(banner->superview(), home()->memberView().get());
        EXPECT_EQ(banner->titleLabel()->text(), c.text);
        EXPECT_EQ(banner->frame().origin, (platform::Point{0, 0}));
        EXPECT_EQ(banner->frame().size, home()->memberView()->frame().size);
    }
}

TEST_F(RewardsHomeTest, TheBannersButtonsFadeItAndDontShowAgainSurvivesARestart) {
    ASSERT_TRUE(signIn(*facade, "Basic"));
    settle();
    user()->setExpirationDate(platform::Date::now().dateByAddingTimeInterval(120 * kDay));
    showRewardsTab();
    auto banner = home()->renewUserVC();
    ASSERT_TRUE(banner);
    ASSERT_EQ(banner->titleLabel()->text(), HVRenewUserView::kRenewText);

    // Remind me: faded out over half a second, removed, the choice untouched; the layout puts the
    // same banner back, still invisible.
    banner->remindMeButton()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    RunLoop::main().advance(0.25);
    EXPECT_TRUE(banner->superview()) << "still fading";
    RunLoop::main().advance(0.3);
    EXPECT_FALSE(banner->superview());
    EXPECT_EQ(banner->alpha(), 0);
    EXPECT_FALSE(user()->profile()->hideExpiration());
    home()->updateScreenLayout();
    EXPECT_EQ(home()->renewUserVC(), banner);
    EXPECT_EQ(banner->alpha(), 0) << "a banner once dismissed stays invisible on this screen";

    // Renew now hands the renewal page to the browser.
    banner->renewNowButton()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    ASSERT_EQ(launcher->launched().size(), 1u);
    EXPECT_EQ(launcher->launched().front(),
              "https://m.vantorra.com/LumoraRewards/Dashboard/"
              "OnlineRenewalTypeSelect#/LumoraRewards/Dashboard/OnlineRenewalTypeSelect");

    // Don't show again keeps the choice through a restart.
    banner->dontShowAgainButton()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    RunLoop::main().advance(0.6);
    EXPECT_TRUE(user()->profile()->hideExpiration());
    settle();
    tabBar.reset();
    platform::ViewController::setRootViewController(*shell.window, nullptr);
    facade.reset();
    facade = startFacade();
    ASSERT_EQ(user()->userType(), User::kBasic);
    EXPECT_TRUE(user()->profile()->hideExpiration());
    user()->setExpirationDate(platform::Date::now().dateByAddingTimeInterval(120 * kDay));
    showRewardsTab();
    EXPECT_FALSE(home()->renewUserVC()) << "no banner after the member's choice";
}

TEST_F(RewardsHomeTest, GuardedButtonsActOnceUntilTheHomeAppearsAgain) {
    makeTier(User::kPro);
    showRewardsTab();
    tap("onAccountAction");
    tap("onCardsAction");
    RunLoop::main().advance(1);
    EXPECT_EQ(rewardsTab()->viewControllers().size(), 2u);
    EXPECT_EQ(topClass(), "HVRewardsAccountDetailsVC_iphone");
    EXPECT_TRUE(home()->buttonTocuched());

    // The activation button is never blocked; its page is the web sign-in with the return path.
    tap("onActivateAction");
    ASSERT_EQ(launcher->launched().size(), 1u);
    EXPECT_EQ(launcher->launched().front(),
              "https://login.vantorra.com/Account/Login?ReturnUrl=%2fprofile%2factivation");

    popToHome();
    EXPECT_FALSE(home()->buttonTocuched());
    const struct {
        const char* action;
        const char* pushed;
        const char* button; // as the analytics name it
    } pushes[] = {
        {"onCardsAction", "HVRewardsCardsVC_iphone", "View Member Card"},
        {"onRedeemRewardsAction", "HVRewardsSearchVC_iphone", "Redeem Rewards"},
        {"onMemberActivityAction", "HVMemberActivityVC_iphone", "Member Activity"},
        {"onUpgradeToProAction", "HVRewardsAboutProVC_iphone", "Upgrade to PRO"},
        {"onLeftPromoAction", "HVRewardsSearchVC_iphone", "Banner: FIND COUPON"},
        {"onRightPromoAction", "HVRewardsSearchVC_iphone", "Banner: LEARN MORE"},
        {"onLearnMoreAction", "HVRewardsLearnMoreVC_iphone", "Learn More"},
    };
    for (const auto& push : pushes) {
        SCOPED_TRACE(push.action);
        AnalyticsEventQueue::shared().removeAllEvents();
        tap(push.action);
        RunLoop::main().advance(1);
        EXPECT_EQ(topClass(), push.pushed);
        EXPECT_TRUE(home()->returningFromSubview());
        AnalyticsEventQueue::shared().waitUntilIdle();
        std::string button;
        for (const auto& event : AnalyticsEventQueue::shared().queuedEvents())
            if (event.value("event", "") == "Reward_RewardsButtonTap")
                button = event["data"].value("button", "");
        EXPECT_EQ(button, push.button);
        popToHome();
    }
}

// The member's refresh answers late: over a screen pushed on the home that hides the tab bar, or
// while another tab hides it, the bar stays hidden; with the home itself on top, the answer shows it.
TEST_F(RewardsHomeTest, ALateRefreshShowsTheTabBarOnlyWithTheHomeOnTop) {
    ASSERT_TRUE(signIn(*facade, "Basic"));
    settle();
    const struct {
        const char* name;
        const char* push; // the home's button that pushes a screen hiding the bar
        bool otherTab;    // another tab selected, its screen hiding the bar
        bool barHidden;
    } cases[] = {{"upgrade page", "onUpgradeToProAction", false, true},
                 {"member activity", "onMemberActivityAction", false, true},
                 {"rewards catalogue", "onRedeemRewardsAction", false, true},
                 {"coupon search", "onLeftPromoAction", false, true},
                 {"another tab", nullptr, true, true},
                 {"home on top", nullptr, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        transport->removeAllRules();
        transport->on("GET", "user/profile", platform::FakeTransport::Reply::json("{}").after(2));
        showRewardsTab();
        if (c.push) {
            tap(c.push);
            RunLoop::main().advance(0.5);
            ASSERT_NE(topClass(), "HVRewardsHomeVC_iphone");
        } else {
            if (c.otherTab)
                tabBar->setSelectedIndex(0);
            tabBar->tabBar()->setHidden(true);
        }
        ASSERT_TRUE(tabBar->tabBar()->isHidden());
        RunLoop::main().advance(2);
        settle();
        ASSERT_FALSE(transport->requestsMatching("user/profile").empty()) << "the home asked for a refresh";
        EXPECT_EQ(tabBar->tabBar()->isHidden(), c.barHidden);
        EXPECT_EQ(tabBar->isTabBarHidden(), c.barHidden);
        if (c.otherTab)
            tabBar->tabBar()->setHidden(false);
        popToHome();
        transport->clearRequests();
        tabBar->setSelectedIndex(0);
        RunLoop::main().advance(1);
    }
}

TEST_F(RewardsHomeTest, SignInPresentsTheSignInScreenFromTheTabs) {
    makeTier(User::kGuest);
    showRewardsTab();
    tap("onSignInAction");
    tap("onSignInAction");
    RunLoop::main().advance(1);
    auto presented =
        std::dynamic_pointer_cast<platform::NavigationController>(tabBar->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_EQ(presented->viewControllers().front()->className(), "HVLoginVC_iphone");
    EXPECT_TRUE(tabBar->isDashBoardShowing()) << "the drawer opens once the sign-in screen is up";
}

TEST_F(RewardsHomeTest, TheCircleIsRedForProAndTheReminderPlaysOnAFreshVisitOnly) {
    platform::UserDefaults::standard().setBool(true, "ShowTutorials");
    makeTier(User::kPro);
    showRewardsTab();
    auto circle = home()->circleLayer();
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->strokeColor(), rewardsstyle::red());
    EXPECT_EQ(circle->lineWidth(), std::floor(home()->membershipLevelView()->frame().height()));
    // The circle's animation ended within the second shown; the reminder is sliding in.
    RunLoop::main().advance(0.6);
    EXPECT_FALSE(home()->rotationReminderView()->isHidden());
    EXPECT_EQ(home()->rotationReminderViewTopConstraint()->constant(), 0);
    RunLoop::main().advance(8);
    EXPECT_TRUE(home()->rotationReminderView()->isHidden()) << "the reminder leaves by itself";

    // Back from a pushed screen: the circle plays again, the reminder does not.
    tap("onAccountAction");
    RunLoop::main().advance(1);
    popToHome();
    RunLoop::main().advance(1);
    EXPECT_TRUE(home()->rotationReminderView()->isHidden());
    EXPECT_FALSE(home()->returningFromSubview()) << "a finished circle clears the flag";

    // Leaving before the circle is drawn leaves the flag as it was.
    rewardsTab()->popToRootViewControllerAnimated(false);
    RunLoop::main().advance(0.1); // the home is back; its circle is being drawn
    tap("onAccountAction");
    RunLoop::main().advance(1);
    ASSERT_EQ(topClass(), "HVRewardsAccountDetailsVC_iphone");
    EXPECT_TRUE(home()->returningFromSubview());
    popToHome();

    // Basic members' circle is black at 0.3; with coach marks off the reminder never plays.
    platform::UserDefaults::standard().setBool(false, "ShowTutorials");
    makeTier(User::kBasic);
    tabBar->setSelectedIndex(0);
    RunLoop::main().advance(1);
    showRewardsTab();
    EXPECT_EQ(home()->circleLayer()->strokeColor(), platform::Color::withWhite(0, 0.3));
    RunLoop::main().advance(2);
    EXPECT_TRUE(home()->rotationReminderView()->isHidden());

    // With coach marks on, a fresh visit plays it whatever the tier: guests and non-members too.
    platform::UserDefaults::standard().setBool(true, "ShowTutorials");
    for (const int tier : {User::kGuest, User::kSignedIn, User::kBasic}) {
        SCOPED_TRACE(tier);
        makeTier(tier);
        tabBar->setSelectedIndex(0);
        RunLoop::main().advance(1);
        showRewardsTab();
        RunLoop::main().advance(0.6);
        EXPECT_FALSE(home()->rotationReminderView()->isHidden());
        EXPECT_EQ(home()->rotationReminderViewTopConstraint()->constant(), 0);
        RunLoop::main().advance(8);
        EXPECT_TRUE(home()->rotationReminderView()->isHidden());
        EXPECT_FALSE(home()->returningFromSubview());
    }
}

// The reminder strip takes room of its own under the title bar: the tier circle moves down while it
// shows and is never covered, and is back in its place once the strip has gone.
TEST_F(RewardsHomeTest, TheReminderNeverCoversTheTierCircle) {
    platform::UserDefaults::standard().setBool(true, "ShowTutorials");
    makeTier(User::kPro);
    tabBar = HVTabBarController_iphone::create();
    platform::ViewController::setRootViewController(*shell.window, tabBar);
    tabBar->setSelectedIndex(kRewardsTab);
    const auto inWindow = [](const platform::View& view) {
        return view.convertRectToView(view.bounds(), nullptr);
    };
    std::optional<platform::Rect> circleAtRest;
    int stepsShown = 0;
    for (int step = 0; step < 120; ++step) {
        RunLoop::main().advance(0.1);
        shell.window->layoutIfNeeded();
        const auto circle = inWindow(*home()->membershipLevelView());
        if (!circleAtRest)
            circleAtRest = circle;
        const auto& strip = home()->rotationReminderView();
        if (strip->isHidden() || !strip->superview())
            continue;
        const auto shown = inWindow(*strip).intersection(inWindow(*strip->superview()));
        if (shown.isEmpty())
            continue;
        ++stepsShown;
        EXPECT_FALSE(shown.intersects(circle)) << "at " << step * 0.1 << " s";
    }
    EXPECT_GT(stepsShown, 10) << "the reminder played";
    EXPECT_TRUE(home()->rotationReminderView()->isHidden());
    EXPECT_EQ(inWindow(*home()->membershipLevelView()), *circleAtRest);
}

TEST_F(RewardsHomeTest, SigningOutSwitchesToTheGuestFaceAndClosesTheAccountPage) {
    ASSERT_TRUE(signIn(*facade, "Pro"));
    settle();
    showRewardsTab();
    EXPECT_FALSE(home()->activeMemberView()->isHidden());
    tap("onAccountAction");
    RunLoop::main().advance(1);
    ASSERT_EQ(topClass(), "HVRewardsAccountDetailsVC_iphone");

    facade->signOut();
    RunLoop::main().runPending();
    EXPECT_EQ(rewardsTab()->viewControllers().size(), 1u) << "the account page leaves without animation";
    EXPECT_TRUE(home()->activeMemberView()->isHidden());
    EXPECT_FALSE(home()->unactiveMemberView()->isHidden());
    EXPECT_FALSE(home()->signInView()->isHidden());
}

} // namespace
