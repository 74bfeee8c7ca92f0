// End to end: the program launched headless against the local sample services with a scripted location
// next to a sample store. The demo member's drawer shows the credit and the counts the services hold
// for the member, and check-in opens that store's details with the check-in flag.
#include "DashboardTestSupport.h"
#include "shell/SampleServicesLaunch.h"

#include "platform/services/PushClient.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/HVUtilsUI.h"

#include <gtest/gtest.h>

namespace {

using namespace dashboardtest;
using platform::RunLoop;

// A few hundred metres from the sample world's store 1001.
constexpr double kNearStoreLatitude = 44.004;
constexpr double kNearStoreLongitude = -122.003;

std::string badgeText(platform::View& row, int tag) {
    for (const auto& subview : row.subviews())
        if (subview->tag() == tag && !subview->isHidden())
            if (auto label = std::dynamic_pointer_cast<platform::Label>(
                    subview->viewWithTag(HVDashboardVC_iphone::kBadgeLabelTag)))
                return label->text();
    return "";
}

TEST(DashboardEndToEndTest, TheDemoMembersDrawerShowsTheirCountsAndChecksInAtTheNearbyStore) {
    shelltest::SampleServicesLaunch program;
    auto permissionDefaults = platform::UserDefaults::inMemory();
    platform::PermissionStore permissions(*permissionDefaults);
    permissions.setStatus(platform::PermissionKind::Location,
                          platform::AuthorizationStatus::AuthorizedWhenInUse);
    auto source = std::make_shared<platform::ScriptedLocationSource>();
    platform::Location fix;
    fix.coordinate = {kNearStoreLatitude, kNearStoreLongitude};
    fix.horizontalAccuracy = 25;
    fix.timestamp = platform::Date::now();
    source->answerEachStart(fix);
    struct Restore {
        ~Restore() { LocationService::setSharedInstance(nullptr); }
    } restore;

    const auto storeDetailsDouble = [] {
        platform::SceneRegistry::shared().registerScene(
            "StoreLocator~iphone", "StoreDetailViewController",
            [] { return std::make_shared<StoreDetailsDouble>(); });
    };
    const auto nearTheStore = [&] {
        LocationService::setSharedInstance(LocationService::create(source, &permissions));
    };
    // Signing in waits for the configuration, as the program's own sign-in does.
    ASSERT_TRUE(program.open({storeDetailsDouble, nearTheStore}));
    auto tabs = HVUtilsUI::getRootTabBarController();
    ASSERT_TRUE(tabs);
    RunLoop::main().advance(1.0);
    ASSERT_TRUE(program.signInTheDemoMember());
    auto facade = ServiceFacade::sharedInstance();
    auto user = facade->user();
    ASSERT_TRUE(user->userType() == User::kBasic || user->userType() == User::kPro);
    // The sign-in's own refreshes bring the member's counts.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            return user->saveTradesCount() > 0 && !user->preorders().empty() && user->activeOffersCount() > 0;
        },
        60.0))
        << "the member's counts did not arrive";

    auto drawer = tabs->getDashboard();
    ASSERT_TRUE(drawer);
    tabs->showDashboard(true);
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return platform::PushClient::shared().messageList().messageCount() > 0; }, 60.0))
        << "the inbox did not arrive";
    RunLoop::main().advance(1.0);
    const auto& o = drawer->outlets();

    // The credit the services hold for the card, through the refresh.
    o.creditRefreshBtn->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !o.creditLabel->text().empty(); }, 60.0));
    EXPECT_EQ(o.creditLabel->text(), "$42.50");
    EXPECT_FALSE(o.creditContainerView->isHidden());

    auto capped = [](std::size_t count) { return std::to_string(std::min<std::size_t>(count, 99)); };
    EXPECT_EQ(badgeText(*o.tradesBtn, HVDashboardVC_iphone::kTradesBadgeTag),
              capped(user->saveTradesCount()));
    EXPECT_EQ(badgeText(*o.preOrdersBtn, HVDashboardVC_iphone::kPreordersBadgeTag),
              capped(user->preorders().size()));
    EXPECT_EQ(badgeText(*o.activeOffersBtn, HVDashboardVC_iphone::kOffersBadgeTag),
              capped(user->activeOffersCount()));
    const std::size_t unread = platform::PushClient::shared().messageList().unreadCount();
    ASSERT_GT(unread, 0u) << "the demo member has unread messages";
    EXPECT_EQ(badgeText(*o.profileMessagesBtn, HVDashboardVC_iphone::kMessageBadgeTag), capped(unread));
    EXPECT_FALSE(o.messageNotificationCircle->isHidden());

    // Check in: the nearby store's details, with the flag.
    o.checkInBtn->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    auto home = std::dynamic_pointer_cast<platform::NavigationController>(tabs->selectedViewController());
    ASSERT_TRUE(home);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return home->viewControllers().size() == 2; }, 60.0))
        << "no store details opened";
    RunLoop::main().advance(1.0);
    auto details = std::dynamic_pointer_cast<StoreDetailsDouble>(home->topViewController());
    ASSERT_TRUE(details);
    ASSERT_TRUE(details->store);
    EXPECT_EQ(details->store->storeId(), "1001");
    EXPECT_TRUE(details->isCheckIn);
    EXPECT_FALSE(tabs->isDashBoardShowing());
}

} // namespace
