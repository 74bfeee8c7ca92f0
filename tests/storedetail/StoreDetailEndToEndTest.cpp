// End to end: the program launched headless against the local sample services, signed in as the demo
// member, the device a mile from the sample world's store 1001. The drawer's check-in opens the store's
// details, which check in: the services' message shows and the member's points grow. Ten miles away,
// the services refuse the check-in and the customer sees an error, never a success.
#include "StoreDetailTestSupport.h"
#include "shell/SampleServicesLaunch.h"

#include "shell/HVDashboardVC_iphone.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"

namespace {

using namespace storedetailtest;
using platform::RunLoop;

TEST(StoreDetailEndToEndTest, TheDemoMemberChecksInNearTheStoreAndIsRefusedTenMilesAway) {
    shelltest::SampleServicesLaunch program;
    struct Restore {
        ~Restore() { clearLocation(); }
    } restore;
    const auto aMileFromTheStore = [] {
        useLocation(GeoCoordinate{kStoreLatitude + kMileOfLatitude, kStoreLongitude});
    };
    ASSERT_TRUE(program.open({registerStoreViewsScenes, registerStoreScenes, aMileFromTheStore}));
    auto tabs = HVUtilsUI::getRootTabBarController();
    ASSERT_TRUE(tabs);
    RunLoop::main().advance(1.0);
    ASSERT_TRUE(program.signInTheDemoMember());
    auto facade = ServiceFacade::sharedInstance();
    auto user = facade->user();
    ASSERT_TRUE(user->isLMRUser());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return user->lumoraPoints() > 0; }, 60.0));
    RunLoop::main().advance(2.0);
    platform::AlertView::dismissAll();
    const auto pointsBefore = user->lumoraPoints();

    // The drawer's check-in: the nearby store's details, which check in as they load.
    auto drawer = tabs->getDashboard();
    ASSERT_TRUE(drawer);
    tabs->showDashboard(true);
    RunLoop::main().advance(1.0);
    drawer->outlets().checkInBtn->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    auto stack = std::dynamic_pointer_cast<platform::NavigationController>(tabs->selectedViewController());
    ASSERT_TRUE(stack);
    auto details = program.waitForScreen<HVStoreDetailVC_iphone>(*stack, 60.0);
    ASSERT_TRUE(details) << "no store details opened";
    ASSERT_TRUE(details->store());
    EXPECT_EQ(details->store()->storeId(), "1001");
    ASSERT_TRUE(RunLoop::main().runUntil([] { return platform::AlertView::visibleAlert() != nullptr; }, 60.0))
        << "no check-in dialog";
    auto dialog = platform::AlertView::visibleAlert();
    EXPECT_EQ(dialog->title(), "Great!");
    EXPECT_EQ(dialog->message(), HVStoreDetailVC_iphone::kBonusShown);
    EXPECT_EQ(user->lumoraPoints(), pointsBefore + 5) << "the points came with the answer";
    EXPECT_FALSE(details->checkInControl()->isHidden());
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("OK"));
    RunLoop::main().advance(1.0);

    // Ten miles away the services refuse: an error, no success text, no points.
    useLocation(GeoCoordinate{kStoreLatitude + 10 * kMileOfLatitude, kStoreLongitude});
    details->checkInControl()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    ASSERT_TRUE(RunLoop::main().runUntil([] { return platform::AlertView::visibleAlert() != nullptr; }, 60.0))
        << "no answer to the far check-in";
    auto refusal = platform::AlertView::visibleAlert();
    EXPECT_EQ(refusal->title(), HVStoreDetailVC_iphone::kCheckInFailedTitle);
    EXPECT_NE(refusal->message().find("too far"), std::string::npos) << refusal->message();
    EXPECT_EQ(refusal->message().find("checked in"), std::string::npos);
    EXPECT_EQ(user->lumoraPoints(), pointsBefore + 5);
    platform::AlertView::dismissAll();
}

} // namespace
