// The account page's blocks and values, and the pages for non-members: the learn-more pager, the
// join-now page and the about-Pro page with their find-a-store buttons.
#include "RewardsTestSupport.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "rewards/HVRewardsAboutProVC_iphone.h"
#include "rewards/HVRewardsAccountDetailsVC_iphone.h"
#include "rewards/HVRewardsJoinNowVC_iphone.h"
#include "rewards/HVRewardsLearnMoreVC_iphone.h"
#include "rewards/HVRewardsTutorialPageCell.h"

namespace {

using namespace rewardstest;
using platform::RunLoop;

class AccountPageTest : public RewardsFixture {
protected:
    // Taps the account action, gives the push a second, and returns the top screen cast to the
    // account page, or null if another screen is on top.
    std::shared_ptr<HVRewardsAccountDetailsVC_iphone> openAccount() {
        showRewardsTab();
        tap("onAccountAction");
        RunLoop::main().advance(1);
        return std::dynamic_pointer_cast<HVRewardsAccountDetailsVC_iphone>(rewardsTab()->topViewController());
    }
};

// One member's address and phones with the texts the page should show. A null expected text means
// that block collapses.
struct AddressCase {
    const char* name;
    bool hasAddress;
    const char* line1;
    const char* line2;
    const char* line4;
    const char* postalCode;
    const char* mobile;
    const char* home;
    const char* address; // null: collapsed
    const char* phone;   // null: collapsed
};

TEST_F(AccountPageTest, AddressAndPhoneBlocksShowWhatTheMemberHasAndCollapseOtherwise) {
    const AddressCase cases[] = {
        {"one line", true, "12 Lantern Way", "", "", "97001", "5415550142", "",
         "12 Lantern Way\nBrightwater, OR 97001", "(541) 555-0142"},
        {"empty postal code", true, "12 Lantern Way", "", "", "", "5415550142", "", nullptr,
         "(541) 555-0142"},
        {"line 4, empty line 2 skipped", true, "12 Lantern Way", "", "Building C", "97001", "", "5035550199",
         "12 Lantern Way\nBuilding C\nBrightwater, OR 97001", "(503) 555-0199"},
        {"second line", true, "12 Lantern Way", "Apt 4B", "", "97001", "", "",
         "12 Lantern Way\nApt 4B\nBrightwater, OR 97001", nullptr},
        {"no address", false, "", "", "", "", "", "", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset to Basic for each case before the address and phones are set.
        makeTier(User::kBasic, 100);
        if (c.hasAddress) {
            auto address = std::make_shared<Address>();
            address->setAddressLine1(c.line1);
            address->setAddressLine2(c.line2);
            address->setAddressLine4(c.line4);
            address->setCity("Brightwater");
            address->setStateOrProvince("OR");
            address->setPostalCode(c.postalCode);
            user()->setAddress(address);
        } else {
            user()->setAddress(nullptr);
        }
        user()->setMobilePhone(c.mobile);
        user()->setHomePhone(c.home);
        auto page = openAccount();
        ASSERT_TRUE(page);
        if (c.address) {
            EXPECT_EQ(page->addressLabel()->text(), c.address);
            // A shown address needs both text and room: a height constraint above 1 and a frame
            // with height.
            EXPECT_GT(page->addressLabelHeightConstraint()->constant(), 1);
            EXPECT_GT(page->addressView()->frame().height(), 0);
        } else {
            // Collapsed means zero height and zero top spacing, leaving no gap where the block
            // was.
            EXPECT_EQ(page->addressLabelHeightConstraint()->constant(), 0);
            EXPECT_EQ(page->addressViewTopConstraint()->constant(), 0);
            EXPECT_EQ(page->addressView()->frame().height(), 0);
        }
        if (c.phone) {
            EXPECT_EQ(page->phoneNumberLabel()->text(), c.phone);
        } else {
            EXPECT_EQ(page->phoneViewHeightConstraint()->constant(), 0);
            EXPECT_EQ(page->phoneViewTopConstraint()->constant(), 0);
        }
        EXPECT_EQ(page->tierValueLabel()->text(), "Basic");
        EXPECT_EQ(page->expirationDateValueLabel()->text(), "--") << "a Basic member's date is not shown";
        // Back to the home, so the next case opens a new account page with its own values.
        popToHome();
    }
}

TEST_F(AccountPageTest, ValuesArriveOneAfterAnother) {
    makeTier(User::kPro, 45);
    user()->setLumoraPoints(1234567);
    user()->setEmail("");
    user()->setDisplayName("Robin Okafor");
    showRewardsTab();
    tap("onAccountAction");
    // At 0.36 s the push is done but the values are still arriving, which is when the expiration
    // date's alpha is below 1.
    RunLoop::main().advance(0.36); // the push is over; the first values are under way
    auto page =
        std::dynamic_pointer_cast<HVRewardsAccountDetailsVC_iphone>(rewardsTab()->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "ACCOUNT");
    EXPECT_EQ(page->memberNameLabel()->text(), "Robin Okafor");
    EXPECT_EQ(page->pointsBalanceValueLabel()->text(), "1,234,567");
    // An empty email is shown as "--".
    EXPECT_EQ(page->loginContactValueLabel()->text(), "--");
    EXPECT_EQ(page->tierValueLabel()->text(), "Pro");
    EXPECT_EQ(page->expirationDateValueLabel()->text(), user()->getFormattedExpirationDate());
    EXPECT_LT(page->expirationDateValueLabel()->presentationAlpha(), 1) << "the expiration date comes last";
    // After 1.5 s more, all six value labels sit at their final right inset and the expiration
    // date is fully visible.
    RunLoop::main().advance(1.5);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(page->valueRightConstraint(i)->constant(), HVRewardsAccountDetailsVC_iphone::kValueRight);
    }
    EXPECT_EQ(page->expirationDateValueLabel()->presentationAlpha(), 1);

    page->editInformationButton()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    // Editing the information opens exactly one external link through the launcher.
    ASSERT_EQ(launcher->launched().size(), 1u);
    EXPECT_EQ(launcher->launched().front(), "https://login.vantorra.com/profile#personal");
}

class NonMemberPagesTest : public RewardsFixture {};

TEST_F(NonMemberPagesTest, TheLearnMorePagerHasThreeFullPagesAndReportsWhereItRests) {
    makeTier(User::kSignedIn);
    showRewardsTab();
    tap("onLearnMoreAction");
    RunLoop::main().advance(1);
    auto pager = std::dynamic_pointer_cast<HVRewardsLearnMoreVC_iphone>(rewardsTab()->topViewController());
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->title(), "REWARDS");
    auto collection = pager->tutorialCollectionView();
    ASSERT_EQ(collection->numberOfItemsInSection(0), 3);
    const double width = collection->frame().width();
    // Each of the three pages is exactly the collection's size, so one page fills the view.
    for (int item = 0; item < 3; ++item)
        EXPECT_EQ(collection->frameForItemAtIndexPath(platform::IndexPath::forItem(item, 0)).size,
                  collection->frame().size);

    // To the third page and back: each shows its own page view only.
    for (int item : {2, 0, 1}) {
        SCOPED_TRACE(item);
        // Visiting pages 2, 0, then 1 checks that each cell shows only its own page's view,
        // whatever page was shown before.
        collection->scrollToItemAtIndexPath(platform::IndexPath::forItem(item, 0), false);
        RunLoop::main().advance(0.5);
        auto cell = std::dynamic_pointer_cast<HVRewardsTutorialPageCell>(
            collection->cellForItemAtIndexPath(platform::IndexPath::forItem(item, 0)));
        ASSERT_TRUE(cell);
        EXPECT_EQ(!cell->tutorialZeroView()->isHidden(), item == 0);
        EXPECT_EQ(!cell->tutorialOneView()->isHidden(), item == 1);
        EXPECT_EQ(!cell->tutorialTwoView()->isHidden(), item == 2);
    }

    // A swipe that comes to rest at 1.5 page widths reports page 1.
    collection->setContentOffset({1.5 * width, 0});
    pager->scrollViewDidEndDecelerating(*collection);
    // A halfway resting point is not rounded up to page 2, and the pager and its page control both
    // report page 1.
    EXPECT_EQ(pager->collectionViewCurrIdx(), 1);
    EXPECT_EQ(pager->tutorialPageControl()->currentPage(), 1);

    pager->signUpButton()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    RunLoop::main().advance(1);
    EXPECT_EQ(topClass(), "HVRewardsJoinNowVC_iphone");
}

TEST_F(NonMemberPagesTest, FindAStoreLeavesForTheStoresTabWithTheRewardsTabAtItsHome) {
    makeTier(User::kGuest);
    showRewardsTab();
    tap("onLearnMoreAction");
    RunLoop::main().advance(1);
    auto pager = std::dynamic_pointer_cast<HVRewardsLearnMoreVC_iphone>(rewardsTab()->topViewController());
    ASSERT_TRUE(pager);
    pager->onHowDoISignUpAction();
    RunLoop::main().advance(1);
    auto joinNow = std::dynamic_pointer_cast<HVRewardsJoinNowVC_iphone>(rewardsTab()->topViewController());
    ASSERT_TRUE(joinNow);
    const std::string text = joinNow->activateYourMembershipOnlineSubTextLabel()->text();
    // Only the start and end of the text are fixed; the part between them is not checked.
    EXPECT_TRUE(text.starts_with("Once you have enrolled, use this app or go to\n")) << text;
    EXPECT_TRUE(text.ends_with(" to activate your membership and start earning benefits.")) << text;

    // The text is set anew on every appearance.
    joinNow->beginAppearanceTransition(false, false);
    joinNow->endAppearanceTransition();
    // The label is blanked while the page is hidden, so the equal text after reappearing shows it
    // was written again.
    joinNow->activateYourMembershipOnlineSubTextLabel()->setText("");
    joinNow->beginAppearanceTransition(true, false);
    joinNow->endAppearanceTransition();
    EXPECT_EQ(joinNow->activateYourMembershipOnlineSubTextLabel()->text(), text);

    joinNow->findAStoreButton()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    RunLoop::main().advance(1);
    // Find a store selects tab 3. Coming back to rewards shows only its home, with the pushed
    // pages gone.
    EXPECT_EQ(tabBar->selectedIndex(), 3u);
    tabBar->setSelectedIndex(kRewardsTab);
    RunLoop::main().advance(1);
    EXPECT_EQ(rewardsTab()->viewControllers().size(), 1u);
    EXPECT_EQ(topClass(), "HVRewardsHomeVC_iphone");

    // The about-Pro page: its nib's scrolling page fills the screen; the same button.
    makeTier(User::kBasic);
    // The home is laid out again for the new Basic tier before its upgrade action is tapped.
    home()->updateScreenLayout();
    tap("onUpgradeToProAction");
    RunLoop::main().advance(1);
    auto aboutPro = std::dynamic_pointer_cast<HVRewardsAboutProVC_iphone>(rewardsTab()->topViewController());
    ASSERT_TRUE(aboutPro);
    EXPECT_EQ(aboutPro->title(), "UPGRADE TO PRO");
    EXPECT_TRUE(aboutPro->hidesBottomBarWhenPushed());
    ASSERT_TRUE(aboutPro->scrollView());
    EXPECT_EQ(aboutPro->scrollView()->frame().size, aboutPro->view()->frame().size);
    aboutPro->findAStoreButton()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    RunLoop::main().advance(1);
    // The same button leaves for tab 3 and again leaves the rewards stack with its home alone.
    EXPECT_EQ(tabBar->selectedIndex(), 3u);
    EXPECT_EQ(rewardsTab()->viewControllers().size(), 1u);
}

} // namespace
