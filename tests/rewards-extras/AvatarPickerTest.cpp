// The avatar picker: the 43 names, a tap that makes the avatar the profile's (posted once, the
// lower-case name to analytics), the chosen avatar tapped again, the save bar, and a restored avatar.
#include "rewards-lists/ListsTestSupport.h"

#include "core/service/Profile.h"
#include "rewards/HVAvatarCollectCell.h"
#include "rewards/HVSelectAvatarVC_iphone.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

class AvatarPickerTest : public liststest::ListsFixture {
protected:
    std::shared_ptr<HVSelectAvatarVC_iphone> openPicker() {
        return openFromDrawer<HVSelectAvatarVC_iphone>(&HVDashboardVC_iphone::handleSelectAvatarBtn);
    }
    void choose(HVSelectAvatarVC_iphone& screen, int index) {
        screen.collectionViewDidSelectItemAtIndexPath(*screen.avatarCollectionView(), {0, index});
        platform::RunLoop::main().advance(1);
        pump();
    }
    std::shared_ptr<HVAvatarCollectCell> cell(HVSelectAvatarVC_iphone& screen, int index) {
        return std::dynamic_pointer_cast<HVAvatarCollectCell>(
            screen.avatarCollectionView()->cellForItemAtIndexPath({0, index}));
    }
    std::vector<std::string> avatarEvents() const {
        std::vector<std::string> names;
        for (const auto& event : AnalyticsEventQueue::shared().queuedEvents())
            if (event.contains("event") && event["event"] == "Profile_AvatarSelected")
                names.push_back(event["data"]["avatar"].get<std::string>());
        return names;
    }
    int countPosts(const std::function<void()>& action) {
        int posted = 0;
        auto token = platform::NotificationCenter::defaultCenter().addObserver(
            "Avatar_Updated", std::function<void()>([&posted] { ++posted; }));
        action();
        return posted;
    }
};

TEST_F(AvatarPickerTest, TheGridHoldsTheFortyThreeNamesInOrder) {
    const auto names = HVSelectAvatarVC_iphone::makeAvatarNames();
    ASSERT_EQ(names.size(), 43u);
    const std::pair<std::size_t, const char*> expected[] = {{0, "avatar_icon_v3_01"},
                                                            {14, "avatar_icon_v3_15"},
                                                            {15, "avatar_icon_v2_01"},
                                                            {23, "avatar_icon_01"},
                                                            {42, "avatar_icon_20"}};
    for (const auto& [index, name] : expected) {
        EXPECT_EQ(names[index], name) << index;
        EXPECT_TRUE(platform::Image::imageNamed(name)) << "our artwork for " << name;
    }
}

TEST_F(AvatarPickerTest, ATapSetsTheAvatarPostsOnceAndSendsTheLowerCaseName) {
    auto screen = openPicker();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "AVATAR");
    EXPECT_EQ(screen->avatarNames().size(), 43u);
    EXPECT_EQ(screen->saveBtnViewBottomConstraint()->constant(), -HVSelectAvatarVC_iphone::kSaveBarHeight)
        << "the save bar waits below the edge";
    AnalyticsEventQueue::shared().removeAllEvents();
    const int posted = countPosts([&] { choose(*screen, 15); });
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(screen->selectedIndex(), 15);
    auto profile = user()->profile();
    EXPECT_EQ(profile->getAvatarImageName(), "avatar_icon_v2_01");
    EXPECT_EQ(profile->avatar(), platform::Image::imageNamed("avatar_icon_v2_01"));
    EXPECT_EQ(screen->userCurrentAvaterImageView()->image(), profile->avatar());
    EXPECT_EQ(screen->saveBtnViewBottomConstraint()->constant(), 0) << "the save bar slid up";
    EXPECT_EQ(avatarEvents(), (std::vector<std::string>{"avatar_icon_v2_01"}));

    // The chosen avatar tapped again: only its breadcrumb.
    const int again = countPosts([&] { choose(*screen, 15); });
    EXPECT_EQ(again, 0);
    EXPECT_EQ(avatarEvents().size(), 1u);

    // Another one unselects the first.
    choose(*screen, 0);
    if (auto first = cell(*screen, 15))
        EXPECT_FALSE(first->avatarSelectedImage()->isHighlighted());
    if (auto chosen = cell(*screen, 0))
        EXPECT_TRUE(chosen->avatarSelectedImage()->isHighlighted());
    EXPECT_EQ(avatarEvents(), (std::vector<std::string>{"avatar_icon_v2_01", "avatar_icon_v3_01"}));
}

TEST_F(AvatarPickerTest, SavingPostsAgainAndLeavesForTheDrawer) {
    auto screen = openPicker();
    ASSERT_TRUE(screen);
    choose(*screen, 3);
    const int posted = countPosts([&] {
        screen->onUpdateAvatarAction();
        platform::RunLoop::main().advance(2);
        pump();
    });
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(rewardsTab()->viewControllers().size(), 1u) << "the picker faded away";
    EXPECT_TRUE(tabBar->isDashBoardShowing()) << "opened from the drawer on a root screen";
    EXPECT_EQ(user()->profile()->avatar(), platform::Image::imageNamed("avatar_icon_v3_04"));
}

TEST_F(AvatarPickerTest, TheProfilesOwnPictureIsPreselectedButARestoredCopyIsNot) {
    // The very picture object of the grid is found again.
    user()->profile()->setAvatar(platform::Image::imageNamed("avatar_icon_v3_02"));
    auto screen = openPicker();
    ASSERT_TRUE(screen);
    screen->avatarCollectionView()->layoutIfNeeded();
    EXPECT_EQ(screen->selectedIndex(), 1);
    popToHome();

    // A copy (as restored from storage) is another object: nothing is preselected.
    const auto original = platform::Image::imageNamed("avatar_icon_v3_02");
    user()->profile()->setAvatar(platform::Image::imageWithData(original->pngData(), original->scale()));
    screen = openPicker();
    ASSERT_TRUE(screen);
    screen->avatarCollectionView()->layoutIfNeeded();
    EXPECT_EQ(screen->selectedIndex(), -1);
    choose(*screen, 1);
    EXPECT_EQ(screen->selectedIndex(), 1);
}

} // namespace
