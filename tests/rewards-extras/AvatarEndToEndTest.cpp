// End to end: the program against the local sample services, signed in as the demo member on the
// Rewards tab. Taps on the window open the drawer's avatar picker, choose an avatar and save it; the
// drawer's picture and the rewards home's blurred backdrop then hold the chosen avatar.
#include "rewards-home/RewardsTabLaunch.h"
#include "rewards-lists/ListsTestSupport.h"
#include "shell/LaunchedProgramTest.h"

#include "core/service/Profile.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "rewards/HVAvatarCollectCell.h"
#include "rewards/HVSelectAvatarVC_iphone.h"

#include <gtest/gtest.h>

namespace {

using platform::RunLoop;

class AvatarEndToEndTest : public shelltest::LaunchedProgramTest {
protected:
    AvatarEndToEndTest() : LaunchedProgramTest("hvavatar") {}
    void SetUp() override { platform::Device::current().reset(); }
    void TearDown() override {
        platform::Device::current().reset();
        LaunchedProgramTest::TearDown();
    }

    // A tap on the window at the middle of `view`, as the mouse gives it.
    static void tapOn(const platform::View& view) {
        auto* window = platform::Window::keyWindow();
        ASSERT_NE(window, nullptr);
        window->layoutIfNeeded();
        const platform::Rect frame = view.convertRectToView(view.bounds(), nullptr);
        window->tap({frame.x() + frame.width() / 2, frame.y() + frame.height() / 2});
    }
};

TEST_F(AvatarEndToEndTest, TheDrawersAvatarEntryChoosesTheAvatarShownInTheDrawerAndOnTheRewardsHome) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.openSignedIn({registerRewardsScenes}, 30.0));
    auto facade = ServiceFacade::sharedInstance();
    auto user = facade->user();
    ASSERT_TRUE(user && user->isLMRUser()) << "the demo customer is a member";
    auto tabBar = HVUtilsUI::getRootTabBarController();
    ASSERT_TRUE(tabBar);
    auto tab = rewardstest::showRewardsTab(2);
    ASSERT_TRUE(tab);
    auto home = std::dynamic_pointer_cast<HVRewardsHomeVC_iphone>(tab->viewControllers().front());
    ASSERT_TRUE(home);

    // The drawer, then its avatar entry.
    tabBar->showDashboard(true);
    RunLoop::main().advance(1);
    auto drawer = tabBar->getDashboard();
    ASSERT_TRUE(drawer && tabBar->isDashBoardShowing());
    tapOn(*drawer->outlets().avatarBtn);
    platform::Window::keyWindow()->layoutIfNeeded(); // the first frame of the picker
    RunLoop::main().advance(2.5);
    auto picker = std::dynamic_pointer_cast<HVSelectAvatarVC_iphone>(tab->topViewController());
    ASSERT_TRUE(picker) << "top: " << tab->topViewController()->className();
    EXPECT_EQ(picker->view()->tag(), 1111);
    EXPECT_FALSE(tabBar->isDashBoardShowing());
    EXPECT_TRUE(tabBar->isTabBarHidden());
    EXPECT_EQ(picker->avatarCollectionView()->numberOfItemsInSection(0), 43);

    // A tap on the sixth avatar of the grid.
    auto cell = std::dynamic_pointer_cast<HVAvatarCollectCell>(
        picker->avatarCollectionView()->cellForItemAtIndexPath({0, 5}));
    ASSERT_TRUE(cell) << "the sixth avatar is in view";
    tapOn(*cell);
    RunLoop::main().advance(1);
    const auto chosen = platform::Image::imageNamed("avatar_icon_v3_06");
    auto profile = facade->user()->profile();
    ASSERT_TRUE(profile);
    EXPECT_EQ(picker->selectedIndex(), 5);
    EXPECT_EQ(profile->getAvatarImageName(), "avatar_icon_v3_06");
    EXPECT_EQ(profile->avatar(), chosen);
    EXPECT_EQ(picker->userCurrentAvaterImageView()->image(), chosen);
    EXPECT_EQ(drawer->outlets().mProfileImageView->image(), chosen) << "the drawer redrew on Avatar_Updated";
    // The profile's blurred backdrop is made in the background.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return profile->avatarBackground() != nullptr; }, 30.0));
    const auto backdrop = profile->avatarBackground();

    // Saving leaves for the drawer; the rewards home below shows the backdrop of the chosen avatar.
    tapOn(*picker->saveButton());
    RunLoop::main().advance(2);
    EXPECT_EQ(tab->viewControllers().size(), 1u);
    EXPECT_TRUE(tabBar->isDashBoardShowing()) << "the picker was opened on a root screen";
    EXPECT_EQ(drawer->outlets().mProfileImageView->image(), chosen);
    EXPECT_TRUE(profile->hasAvatarBackground());
    EXPECT_EQ(home->activeMemberAvatarBackgroundImageView()->image(), backdrop);
    EXPECT_DOUBLE_EQ(home->activeMemberAvatarBackgroundImageView()->alpha(), 1.0);
    EXPECT_DOUBLE_EQ(home->activeMemberBackgroundImageView()->alpha(), 0.0);
}

} // namespace
