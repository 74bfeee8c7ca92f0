// End to end: the program against the local sample services, signed in as the demo member. The
// library shows 20 then 45 owned games; a move shows on the services; an accepted alert joins the
// library and leaves the alerts; a dismissed alert leaves them. Adding games opens the search, and
// backing out of it comes back to the library.
#include "shell/LaunchedProgramTest.h"

#include "collection/HVCollectionScenes.h"
#include "collection/HVGameLibraryCellTableViewCell.h"
#include "collection/HVGameLibraryDetailCell.h"
#include "collection/HVGameLibraryDetailVC_iphone.h"
#include "collection/HVGameLibrary_iphoneViewController.h"
#include "core/model/GameLibraryItem.h"
#include "core/service/ServiceFacade.h"
#include "core/service/User.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "shell/HVNavigationController.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shop/HVShopScenes.h"
#include "stores/views/HVStoreViewsScenes.h"
#include "support/AwaitedAnswer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using platform::RunLoop;

// Each test opens its own SampleServicesLaunch and signs in through it; this class adds only the
// name handed to LaunchedProgramTest.
class GameLibraryEndToEndTest : public shelltest::LaunchedProgramTest {
protected:
    GameLibraryEndToEndTest() : LaunchedProgramTest("hvlibrary") {}
};

using Items = testsupport::AwaitedAnswer<std::vector<std::shared_ptr<GameLibraryItem>>>;

// The items' keys, once they have come (none when they did not).
std::vector<std::string> keysOf(const Items& items) {
    // Waits up to 30 seconds; when no list came, value_or gives an empty vector, so the result is
    // empty and a later contains check reports false instead of the test stopping.
    items.waitForAnswer(30.0);
    std::vector<std::string> keys;
    for (const auto& item : items.value().value_or(std::vector<std::shared_ptr<GameLibraryItem>>{}))
        keys.push_back(item->webProductKey());
    return keys;
}

// The keys of one of the member's lists as the services hold it now (the first 100).
std::vector<std::string>
servicesList(void (ServiceFacade::*request)(int, int, ServiceFacade::GameLibrarySuccess, RESTFailure)) {
    // The request is a facade member taking a page number, a page size and the two callbacks, so
    // one helper serves the I HAVE, I WANT and I HAD lists alike.
    Items items;
    ((*ServiceFacade::sharedInstance()).*request)(1, 100, items.onSuccess(), items.onFailure());
    return keysOf(items);
}

// The alerts call takes no paging, so unlike servicesList it reads the whole answer in one
// request.
std::vector<std::string> servicesAlerts() {
    Items items;
    ServiceFacade::sharedInstance()->getGameLibarySuggestionsOnSuccess(items.onSuccess(), items.onFailure());
    return keysOf(items);
}

bool contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The program against the sample services with the library's scenes.
const std::vector<shelltest::SampleServicesLaunch::SetUpStep> kLibraryScenes = {
    registerStoreViewsScenes, registerShopScenes, registerCollectionScenes};

TEST_F(GameLibraryEndToEndTest, TheDemoMemberPagesMovesAndHandlesAlerts) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.openSignedIn(kLibraryScenes, 30.0));

    auto tabs = HVUtilsUI::getRootTabBarController();
    ASSERT_TRUE(tabs);
    auto navigation =
        std::dynamic_pointer_cast<platform::NavigationController>(tabs->selectedViewController());
    ASSERT_TRUE(navigation);
    // The library scene is built by name and pushed unanimated onto the selected tab's navigation
    // controller, instead of reaching it by tapping through the tabs.
    auto library = std::dynamic_pointer_cast<HVGameLibrary_iphoneViewController>(
        platform::SceneRegistry::shared().instantiateInitial("GameLibrary~iphone"));
    ASSERT_TRUE(library);
    navigation->pushViewController(library, false);
    // Only the first page of the 45 owned games arrives at first, so this waits for exactly 20.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return library->product_haves().size() == 20; }, 30.0));
    EXPECT_EQ(library->have_totalCount(), 45);
    // Each round asks for one more page and waits for the list to grow, so a page that never comes
    // fails the ASSERT instead of looping forever; with pages of 20 it goes 20, 40, 45 in two
    // rounds.
    while (library->showsMoreRow() && library->product_haves().size() < 45) {
        const auto before = library->product_haves().size();
        library->moreSearchResults();
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return library->product_haves().size() > before; }, 30.0));
    }
    EXPECT_EQ(library->product_haves().size(), 45u);
    EXPECT_FALSE(library->showsMoreRow());

    // Moving the first owned game to I HAD shows on the services.
    const std::string moved = library->product_haves().front()->webProductKey();
    // Row 0 and the move button that targets I HAD, driven directly as the swipe menu would.
    library->swipeButtonTapped(0, library->product_haves().front(),
                               HVGameLibraryCellTableViewCell::kSecondMoveButton);
    // performingBtnAction clears once the move's request is done, and only then are the services
    // asked, so the check cannot run ahead of the move.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !library->performingBtnAction(); }, 30.0));
    // Both lists are read fresh from the services, not from the screen, so this checks what the
    // move really changed.
    EXPECT_TRUE(contains(servicesList(&ServiceFacade::getGameLibaryHadListWithPageNumber), moved));
    EXPECT_FALSE(contains(servicesList(&ServiceFacade::getGameLibraryHaveListWithPageNumber), moved));

    // The alerts: accept the first, dismiss the next.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return library->alerts()->size() >= 2; }, 30.0));
    // The alerts are taken before acting, because accepting and dismissing change the list; their
    // keys are checked against the services afterwards.
    const auto accepted = library->alerts()->at(0);
    const auto dismissed = library->alerts()->at(1);
    // Pushes closer together than the navigation controller's debounce are dropped.
    RunLoop::main().advance(1.0);
    library->alertBtnAction();
    std::shared_ptr<HVGameLibraryDetailVC_iphone> alertsScreen;
    // The assignment inside the condition keeps the detail screen as soon as it is on top; on
    // timeout the message names the top controller's class and the stack depth.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            return (alertsScreen = std::dynamic_pointer_cast<HVGameLibraryDetailVC_iphone>(
                        navigation->topViewController())) != nullptr;
        },
        10.0))
        << navigation->topViewController()->className() << " with " << navigation->viewControllers().size();
    // The cell is asked from the data source on each call rather than kept, because once the
    // accepted alert leaves, the dismissed one becomes row 0.
    const auto rowFor = [&](int index) {
        return std::dynamic_pointer_cast<HVGameLibraryDetailCell>(
            alertsScreen->tableViewCellForRowAtIndexPath(*alertsScreen->tableView(), {0, index}));
    };
    rowFor(0)->onActionBtn();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !alertsScreen->performingAction(); }, 30.0));
    // Row 0 again: after the accept it holds what was the second alert.
    rowFor(0)->onCloseBtnAction();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !alertsScreen->performingAction(); }, 30.0));
    // The services, not the screen, must have lost both alerts.
    const auto remaining = servicesAlerts();
    EXPECT_FALSE(contains(remaining, accepted->webProductKey()));
    EXPECT_FALSE(contains(remaining, dismissed->webProductKey()));
    // The accepted alert's suggested list decides where it must now appear; any type other than
    // IWant or IHad is looked for in I HAVE.
    const auto suggestedList = accepted->suggestedListType();
    const auto inList = suggestedList == GameLibraryListType::IWant
                            ? servicesList(&ServiceFacade::getGameLibaryWantListWithPageNumber)
                        : suggestedList == GameLibraryListType::IHad
                            ? servicesList(&ServiceFacade::getGameLibaryHadListWithPageNumber)
                            : servicesList(&ServiceFacade::getGameLibraryHaveListWithPageNumber);
    EXPECT_TRUE(contains(inList, accepted->webProductKey()));
}

TEST_F(GameLibraryEndToEndTest, AddingGamesAndBackingOutOfTheSearchShowsTheLibraryAgain) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.openSignedIn(kLibraryScenes, 30.0));

    auto tabs = HVUtilsUI::getRootTabBarController();
    ASSERT_TRUE(tabs);
    // Cast to HVNavigationController rather than the plain platform class, since handleNavBarBack
    // is used below.
    auto navigation = std::dynamic_pointer_cast<HVNavigationController>(tabs->selectedViewController());
    ASSERT_TRUE(navigation);
    auto library = std::dynamic_pointer_cast<HVGameLibrary_iphoneViewController>(
        platform::SceneRegistry::shared().instantiateInitial("GameLibrary~iphone"));
    ASSERT_TRUE(library);
    navigation->pushViewController(library, false);
    // Any owned game having arrived is enough here; the count does not matter for this test.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !library->product_haves().empty(); }, 30.0));
    // Pushes closer together than the navigation controller's debounce are dropped.
    RunLoop::main().advance(1.0);
    // Sends the control's TouchUpInside actions, as a finger on the add button would.
    library->addItemControl()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return navigation->topViewController()->className() == "HVSearchVC_iphone"; }, 10.0))
        << navigation->topViewController()->className();
    // The same interval is let pass before going back.
    RunLoop::main().advance(1.0);
    navigation->handleNavBarBack();
    // Compared by pointer: the back must return to this very library screen, not a new one.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return navigation->topViewController() == library; }, 10.0))
        << navigation->topViewController()->className() << " with " << navigation->viewControllers().size();
}

} // namespace
