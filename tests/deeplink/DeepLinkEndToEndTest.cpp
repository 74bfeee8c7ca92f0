// End to end: the program's wiring and the application delegate launch headless against the local
// sample services; a link given with --open-url while the Stores tab shows a pushed screen selects
// Home, pops the Stores stack, and half a second later reaches the search screen with its term and
// sort.
#include "DeepLinkTestSupport.h"
#include "shell/SampleServicesLaunch.h"

#include "app/VantorraCommandLine.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "shell/HVUtilsUI.h"

#include <gtest/gtest.h>

namespace {

using namespace deeplinktest;
using platform::RunLoop;

TEST(DeepLinkEndToEndTest, OpenUrlOnTheStoresTabSelectsHomePopsStoresAndSearchesHalfASecondLater) {
    routeLog().clear();
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.started()) << program.services.failure();
    program.configure();
    // The search screen comes with the shop; its double stands over the placeholder.
    platform::SceneRegistry::shared().registerScene("Popup~iphone", "Pop_Up_Search_ID",
                                                    [] { return std::make_shared<SearchDouble>(); });
    ASSERT_TRUE(program.launch());
    auto tabs = HVUtilsUI::getRootTabBarController();
    ASSERT_TRUE(tabs);
    ASSERT_TRUE(RunLoop::main().runUntil(
        [] { return platform::UserDefaults::standard().arrayForKey("MessagesFilters").has_value(); }, 30.0))
        << "the configuration did not arrive";
    RunLoop::main().advance(1.0);

    auto stores = std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers().at(3));
    auto home = std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers().at(0));
    ASSERT_TRUE(stores && home);
    tabs->setSelectedIndex(3);
    stores->pushViewController(std::make_shared<StandIn>("HVStoreDetailVC_iphone"), false);
    RunLoop::main().advance(1.0);
    ASSERT_EQ(stores->viewControllers().size(), 2u);

    VantorraCommandLine commandLine;
    ASSERT_FALSE(VantorraCommandLine::parse(
        {"--open-url", "vantorra://search?q=starfall%20drift&sortBy=priceAscending"}, commandLine));
    ASSERT_TRUE(commandLine.openURL);
    EXPECT_TRUE(platform::Application::shared().openURL(*commandLine.openURL));

    EXPECT_EQ(tabs->selectedIndex(), 0u);
    RunLoop::main().advance(0.45);
    EXPECT_EQ(stores->viewControllers().size(), 1u);
    EXPECT_TRUE(routeLog().empty()) << "routed before half a second had passed";
    EXPECT_EQ(home->viewControllers().size(), 1u);

    RunLoop::main().advance(0.1);
    EXPECT_EQ(routeLog(), std::vector<std::string>{"search:starfall drift|priceAscending|"});
    ASSERT_EQ(home->viewControllers().size(), 2u);
    EXPECT_EQ(home->viewControllers().back()->className(), "HVSearchVC_iphone");
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    routeLog().clear();
}

} // namespace
