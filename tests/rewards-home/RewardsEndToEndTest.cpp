// End to end: the program against the local sample services, signed in as the demo member, on the
// Rewards tab: the member's tier and the points of the services' ledger; a Basic member with an
// expiration date is offered renewal.
#include "shell/LaunchedProgramTest.h"

#include "core/service/ServiceFacade.h"
#include "core/service/User.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "rewards/HVRenewUserView.h"
#include "rewards/HVRewardsHomeVC_iphone.h"
#include "rewards/HVRewardsScenes.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "support/SampleServices.h"
#include "tools/sample-services/SampleData.h"
#include "tools/sample-services/SampleRewards.h"
#include "tools/sample-services/SampleState.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using platform::RunLoop;

// Each launch starts from a data folder and a secret store of its own, as a first start does.
class RewardsEndToEndTest : public shelltest::LaunchedProgramTest {
protected:
    RewardsEndToEndTest() : LaunchedProgramTest("hvrewards") {}
};

// The ledger's available points, grouped as the screen shows them.
std::string ledgerAvailablePoints() {
    samples::SampleState state;
    state.data = samples::generateSampleData("https://127.0.0.1:1", 1700000000000LL);
    const long long available = samples::memberPoints(state)["Available"].get<long long>();
    std::string digits = std::to_string(available);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

// The rewards home on its tab.
std::shared_ptr<HVRewardsHomeVC_iphone> showRewards() {
    auto tab = shelltest::SampleServicesLaunch::selectTab(4);
    return tab ? std::dynamic_pointer_cast<HVRewardsHomeVC_iphone>(tab->viewControllers().front()) : nullptr;
}

TEST_F(RewardsEndToEndTest, TheDemoMemberSeesProAndTheLedgersPoints) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.openSignedIn({registerRewardsScenes}, 30.0));
    EXPECT_TRUE(ServiceFacade::sharedInstance()->isSignedIn());
    auto home = showRewards();
    ASSERT_TRUE(home);
    const std::string expected = ledgerAvailablePoints();
    EXPECT_TRUE(
        RunLoop::main().runUntil([&] { return home->currentPointValueLabel()->text() == expected; }, 30.0))
        << home->currentPointValueLabel()->text() << " for " << expected;
    EXPECT_EQ(home->memberShipLevelLabel()->text(), "PRO");
    EXPECT_FALSE(home->activeMemberView()->isHidden());
    EXPECT_FALSE(home->renewUserVC()) << "the demo member's Pro membership runs for months yet";
}

TEST_F(RewardsEndToEndTest, ABasicMemberWithAnExpirationDateIsOfferedRenewal) {
    shelltest::SampleServicesLaunch program({"--member", "basic"});
    ASSERT_TRUE(program.openSignedIn({registerRewardsScenes}, 30.0));
    EXPECT_TRUE(ServiceFacade::sharedInstance()->isSignedIn());
    auto home = showRewards();
    ASSERT_TRUE(home);
    // The face follows the member's refresh from the services.
    EXPECT_TRUE(RunLoop::main().runUntil(
        [&] { return home->memberShipLevelLabel()->text() == "BASIC" && home->renewUserVC(); }, 30.0))
        << home->memberShipLevelLabel()->text();
    ASSERT_TRUE(home->renewUserVC());
    EXPECT_EQ(home->renewUserVC()->titleLabel()->text(),
              "Your Pro membership will be expiring soon. Renew now, to keep your benefits.");
    EXPECT_EQ(home->renewUserVC()->superview(), home->memberView().get());
}

TEST_F(RewardsEndToEndTest, ASignedInNonMemberSeesTheSalesViewWithoutSignIn) {
    shelltest::SampleServicesLaunch program({"--member", "non-member"});
    ASSERT_TRUE(program.openSignedIn({registerRewardsScenes}, 30.0));
    EXPECT_TRUE(ServiceFacade::sharedInstance()->isSignedIn());
    auto home = showRewards();
    ASSERT_TRUE(home);
    EXPECT_EQ(ServiceFacade::sharedInstance()->user()->userType(), User::kSignedIn);
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return home->signInView()->isHidden(); }, 30.0));
    EXPECT_FALSE(home->unactiveMemberView()->isHidden());
    EXPECT_TRUE(home->signInView()->isHidden());
}

} // namespace
