// End to end: the program against the local sample services, signed in as the demo member. The
// "preorders" link opens the list with both sections from the services; ticking "Completed" asks for
// those alone; a row opens its details, and "View product" fetches the product and shows its page.
#include "shell/LaunchedProgramTest.h"

#include "collection/HVCollectionScenes.h"
#include "collection/HVPreOrders_iphone.h"
#include "collection/HVPreorderDetailsVC_iphone.h"
#include "core/model/Preorder.h"
#include "core/model/Product.h"
#include "core/service/ServiceFacade.h"
#include "core/service/User.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/DeepLinker.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shop/HVProductDetailVC_iphone.h"
#include "shop/HVShopScenes.h"
#include "stores/views/HVMessageFilterCell.h"
#include "stores/views/HVMessageFilterView.h"
#include "stores/views/HVStoreViewsScenes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using platform::RunLoop;

class PreordersEndToEndTest : public shelltest::LaunchedProgramTest {
protected:
    PreordersEndToEndTest() : LaunchedProgramTest("hvpreorders") {}
};

std::shared_ptr<platform::ViewController> topScreen() {
    auto tabs = HVUtilsUI::getRootTabBarController();
    if (!tabs)
        return nullptr;
    auto navigation =
        std::dynamic_pointer_cast<platform::NavigationController>(tabs->selectedViewController());
    return navigation ? navigation->topViewController() : nullptr;
}

TEST_F(PreordersEndToEndTest, TheDemoMemberFiltersTheirPreordersAndOpensAProduct) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.open({registerStoreViewsScenes, registerShopScenes, registerCollectionScenes}));
    // The statuses and sort choices come with the configuration.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [] { return platform::UserDefaults::standard().arrayForKey("PreorderStatuses").has_value(); }, 60.0));
    ASSERT_TRUE(program.signInTheDemoMember(30.0));

    DeepLinker::dispatchDeepLink("vantorra://preorders");
    std::shared_ptr<HVPreOrders_iphone> list;
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            list = std::dynamic_pointer_cast<HVPreOrders_iphone>(topScreen());
            return list && !list->activePreorders().empty();
        },
        30.0));
    EXPECT_EQ(list->activePreorders().size(), 9u);
    EXPECT_EQ(list->unactivePreorders().size(), 3u);
    EXPECT_EQ(list->totalPreorderLabel()->text(), "12");
    EXPECT_EQ(list->preorderParameters().value("sortBy", ""), "ReleaseDate");

    // Ticking "Completed" in the panel asks for the completed pre-orders alone.
    list->onFilterAction();
    RunLoop::main().advance(0.5);
    std::shared_ptr<HVMessageFilterCell> completed;
    for (const auto& cell : list->preorderStatusView()->filterViewCells())
        if (auto row = std::dynamic_pointer_cast<HVMessageFilterCell>(cell);
            row && row->type() == "Completed")
            completed = row;
    ASSERT_TRUE(completed);
    completed->onFilterSelectedAction();
    EXPECT_EQ(list->preorderParameters().value("filter", ""), "Completed");
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return list->activePreorders().empty(); }, 30.0));
    EXPECT_EQ(list->unactivePreorders().size(), 3u);
    for (const auto& entry : list->unactivePreorders())
        EXPECT_EQ(entry->status(), "Completed");
    list->onFilterAction();
    RunLoop::main().advance(0.5);

    // A row opens its details; "View product" brings the product page.
    list->tableViewDidSelectRowAtIndexPath(*list->tableView(), {0, 0});
    std::shared_ptr<HVPreorderDetailsVC_iphone> details;
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            return (details = std::dynamic_pointer_cast<HVPreorderDetailsVC_iphone>(topScreen())) != nullptr;
        },
        10.0));
    EXPECT_EQ(details->selectedPreorder(), list->unactivePreorders().front());
    RunLoop::main().advance(0.5);
    details->onViewProductAction();
    std::shared_ptr<HVProductDetailVC_iphone> page;
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return (page = std::dynamic_pointer_cast<HVProductDetailVC_iphone>(topScreen())) != nullptr; },
        30.0));
    ASSERT_TRUE(page->product());
    EXPECT_EQ(page->product()->name(), details->selectedPreorder()->title());
}

} // namespace
