// Where each link leads, against recording doubles over the screens it reaches: the search screen,
// the Trade Center's hook, the drawer's destinations by member tier, and the store locator, with
// the fallbacks when a tab does not hold what the route needs.
#include "DeepLinkTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace deeplinktest;

class DeepLinkRoutesTest : public DeepLinkFixture {};

TEST_F(DeepLinkRoutesTest, SearchLinksOpenOneSearchScreenOnTheSelectedTabsStack) {
    showTabs();

    // No query: the search screen opens empty, as from the bar's search button.
    dispatch("vantorra://search");
    EXPECT_EQ(stack(0), (std::vector<std::string>{"HVHomeVC_iphone", "HVSearchVC_iphone"}));
    EXPECT_TRUE(routeLog().empty());
    auto opened = std::dynamic_pointer_cast<HVNavigationController>(tab(0))->getCurrentSearchViewController();
    EXPECT_EQ(opened, tab(0)->viewControllers().back());

    // Search screens deep in the stack: back below the lowest one, then exactly one new one on top.
    pushOn(0, {"HVProductDetailVC_iphone", "HVSearchVC_iphone", "HVProductDetailVC_iphone"});
    // The first search screen pushed, at index 1. The check below shows the stack was popped
    // beneath it and a new screen pushed, not reused.
    const auto lowest = tab(0)->viewControllers()[1];
    dispatch("vantorra://search?q=drift&sortBy=priceDescending");
    EXPECT_EQ(stack(0), (std::vector<std::string>{"HVHomeVC_iphone", "HVSearchVC_iphone"}));
    EXPECT_NE(tab(0)->viewControllers().back(), lowest);
    EXPECT_EQ(routeLog(), std::vector<std::string>{"search:drift|priceDescending|"});

    // From another tab that holds the shell's navigation controller, the search stays on that tab.
    routeLog().clear();
    // Tab 1 holds the shell's navigation controller, so the search is pushed there and the
    // selection does not change.
    tabs->setSelectedIndex(1);
    pushOn(1, {"HVProductDetailVC_iphone"});
    dispatch("vantorra://search?q=drift");
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    EXPECT_EQ(stack(1), (std::vector<std::string>{"HVShopTVC_iphone", "HVProductDetailVC_iphone",
                                                  "HVSearchVC_iphone"}));
    EXPECT_EQ(routeLog(), std::vector<std::string>{"search:drift||"});
}

// The final argument replaces the Shop tab's registered scene, so tab 1 no longer holds the
// shell's navigation controller.
TEST_F(DeepLinkRoutesTest, SearchFallsBackToTheFirstTabAndStopsWhenThatHoldsNoNavigation) {
    // The Shop tab holds a plain navigation controller, not the shell's.
    platform::SceneRegistry::shared().registerScene(
        "Shop~iphone", "HVNavigationController",
        [] { return platform::NavigationController::create(std::make_shared<StandIn>("HVShopTVC_iphone")); },
        true);
    showTabs();
    tabs->setSelectedIndex(1);
    dispatch("vantorra://search?q=drift");
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_EQ(stack(0), (std::vector<std::string>{"HVHomeVC_iphone", "HVSearchVC_iphone"}));
    EXPECT_EQ(routeLog(), std::vector<std::string>{"search:drift||"});
}

TEST_F(DeepLinkRoutesTest, SearchWithoutAnyNavigationOnTheFirstTabChangesNothingElse) {
    // Neither the Shop nor the Home tab holds a navigation controller.
    auto& scenes = platform::SceneRegistry::shared();
    scenes.registerScene(
        "Home~iphone", "HVNavigationController", [] { return std::make_shared<StandIn>("HVHomeVC_iphone"); },
        true);
    scenes.registerScene(
        "Shop~iphone", "HVNavigationController", [] { return std::make_shared<StandIn>("HVShopTVC_iphone"); },
        true);
    showTabs();
    for (const char* url : {"vantorra://search?q=drift", "vantorra://search", "vantorra://home"}) {
        SCOPED_TRACE(url);
        tabs->setSelectedIndex(1);
        dispatch(url);
        EXPECT_EQ(tabs->selectedIndex(), 0u);
        EXPECT_TRUE(routeLog().empty());
        EXPECT_EQ(tabs->selectedViewController()->className(), "HVHomeVC_iphone");
    }
}

TEST_F(DeepLinkRoutesTest, TradeLinksPopTheTradeTabAndHandTheHubItsCategoryAndTerm) {
    showTabs();
    struct Case {
        const char* url;
        std::vector<std::string> log;
    };
    // Categories map to indices 0 to 4 and match in any case, with a trailing slash allowed. A
    // term is passed only when "search" directly follows a category other than values; search
    // without q passes "". An unknown or absent category logs nothing, but the tab is still
    // selected and popped.
    const Case cases[] = {
        {"vantorra://trade", {}},
        {"vantorra://trade/values", {"trade:4|(none)"}},
        {"vantorra://trade/values?q=x", {"trade:4|(none)"}},
        {"vantorra://trade/values/search?q=x", {"trade:4|(none)"}},
        {"vantorra://trade/games", {"trade:0|(none)"}},
        {"vantorra://trade/electronics", {"trade:1|(none)"}},
        {"vantorra://trade/CONSOLES", {"trade:2|(none)"}},
        {"vantorra://trade/accessories/", {"trade:3|(none)"}},
        {"vantorra://trade/games/search?q=starfall", {"trade:0|starfall"}},
        {"vantorra://trade/electronics/SEARCH?q=pulse%20x", {"trade:1|pulse x"}},
        {"vantorra://trade/consoles/search", {"trade:2|"}},
        {"vantorra://trade/accessories/search?q=cable%26case", {"trade:3|cable&case"}},
        {"vantorra://trade/games/list?q=starfall", {"trade:0|(none)"}},
        {"vantorra://trade/games/list/search?q=starfall", {"trade:0|(none)"}},
        {"vantorra://trade/search?q=starfall", {}},
        {"vantorra://trade/movies/search?q=starfall", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        routeLog().clear();
        tabs->setSelectedIndex(0);
        // Two screens are pushed on the Trade tab each time, so every case also checks that the
        // tab was popped to its root.
        pushOn(2, {"HVTradeCenterMainVC_iphone", "HVTradeCenterGameSearchVC_iphone"});

        dispatch(c.url);

        EXPECT_EQ(tabs->selectedIndex(), 2u);
        EXPECT_EQ(stack(2), std::vector<std::string>{"HVTradeCenterSplashScreenVC_iphone"});
        EXPECT_EQ(routeLog(), c.log);
    }

    // Until the Trade Center fills its hook, a category link stops at the tab's root.
    HVShellHooks::shared().handleDeepLinkWithSearchTerm = nullptr;
    dispatch("vantorra://trade/games/search?q=starfall");
    EXPECT_EQ(tabs->selectedIndex(), 2u);
    EXPECT_EQ(stack(2), std::vector<std::string>{"HVTradeCenterSplashScreenVC_iphone"});
}

TEST_F(DeepLinkRoutesTest, DrawerLinksOpenMessagesForAnyoneAndPreordersAndOffersForMembersOnly) {
    showTabs();
    struct Case {
        int userType;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {User::kGuest, {"messages"}},
        {User::kSignedIn, {"messages"}},
        {User::kBasic, {"messages", "preorders", "offers"}},
        {User::kPro, {"messages", "preorders", "offers"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userType);
        routeLog().clear();
        setUserType(c.userType);
        // All three links are tried for each tier; their letter case and any query do not matter.
        // Home stays selected throughout.
        for (const char* url : {"vantorra://messages", "vantorra://PREORDERS", "vantorra://offers?x=1"})
            dispatch(url);
        EXPECT_EQ(routeLog(), c.log);
        EXPECT_EQ(tabs->selectedIndex(), 0u);
    }
}

TEST_F(DeepLinkRoutesTest, TheDrawerPutsItsDestinationOnTheSelectedTabOnce) {
    // The drawer itself, not its double: the inbox, pre-orders and coupons placeholders.
    platform::SceneRegistry::shared().registerScene("Main~iphone", "Dashboard_ID",
                                                    [] { return HVDashboardVC_iphone::create(); });
    showTabs();
    setUserType(User::kPro);
    tabs->setSelectedIndex(3);

    dispatch("vantorra://messages");
    dispatch("vantorra://preorders");
    dispatch("vantorra://offers");
    EXPECT_EQ(stack(3), (std::vector<std::string>{"HVStoreVC_iphone", "HVMessages_iphone",
                                                  "HVPreOrders_iphone", "HVActiveOfferVC_iphone"}));
    // Indices 1 to 3 are the three pushed destinations. Each is tagged as opened from the drawer
    // and hides the bottom bar.
    for (std::size_t index = 1; index < 4; ++index) {
        const auto& screen = tab(3)->viewControllers()[index];
        EXPECT_EQ(screen->view()->tag(), HVNavigationController::kOpenedFromDashboardTag);
        EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
    }

    // A destination already on the stack is returned to, not opened twice.
    dispatch("vantorra://messages");
    EXPECT_EQ(stack(3), (std::vector<std::string>{"HVStoreVC_iphone", "HVMessages_iphone"}));
    EXPECT_FALSE(tabs->isDashBoardShowing());
}

TEST_F(DeepLinkRoutesTest, StoreLinksShowTheLocatorWithTheZipAndDisplayType) {
    showTabs();
    struct Case {
        const char* url;
        const char* log;
    };
    // The zip is trimmed and the display type is kept in its given case. Missing values log as
    // empty, and an escaped "&" stays inside the zip.
    const Case cases[] = {
        {"vantorra://stores?zip=30301&type=LIST", "stores:30301|LIST"},
        {"vantorra://stores?type=map&zip=%2030301%20", "stores:30301|map"},
        {"vantorra://stores", "stores:|"},
        {"vantorra://stores?zip=30301%26type%3Dlist", "stores:30301&type=list|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        routeLog().clear();
        tabs->setSelectedIndex(0);
        // Home is selected, yet the route switches to Stores and pops its pushed detail screen.
        pushOn(3, {"HVStoreDetailVC_iphone"});

        dispatch(c.url);

        EXPECT_EQ(tabs->selectedIndex(), 3u);
        EXPECT_EQ(stack(3), std::vector<std::string>{"HVStoreVC_iphone"});
        EXPECT_EQ(routeLog(), std::vector<std::string>{c.log});
    }
}

TEST_F(DeepLinkRoutesTest, StoreLinksFallBackToTheFirstTabWithoutAStoreLocator) {
    struct Case {
        const char* name;
        platform::SceneRegistry::ControllerFactory storesTab;
    };
    const Case cases[] = {
        {"another screen at the root",
         [] { return HVNavigationController::create(std::make_shared<StandIn>("HVStoreListVC_iphone")); }},
        {"no navigation controller", [] { return std::make_shared<StoreLocatorDouble>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Passing true replaces the Stores tab's scene before the tabs are shown again.
        platform::SceneRegistry::shared().registerScene("StoreLocator~iphone", "HVNavigationController",
                                                        c.storesTab, true);
        showTabs();
        tabs->setSelectedIndex(1);
        dispatch("vantorra://stores?zip=30301&type=list");
        EXPECT_EQ(tabs->selectedIndex(), 0u);
        EXPECT_TRUE(routeLog().empty());
    }
}

TEST_F(DeepLinkRoutesTest, HomeLinksSelectHomeAtItsRoot) {
    showTabs();
    // An unknown host such as "nowhere" falls back to the same Home route.
    for (const char* url : {"vantorra://home", "vantorra://home/anything?q=x", "vantorra://nowhere"}) {
        SCOPED_TRACE(url);
        tabs->setSelectedIndex(0);
        pushOn(0, {"HVSearchVC_iphone", "HVProductDetailVC_iphone"});
        dispatch(url);
        EXPECT_EQ(tabs->selectedIndex(), 0u);
        EXPECT_EQ(stack(0), std::vector<std::string>{"HVHomeVC_iphone"});

        // Starting from the Rewards tab with a screen pushed shows that Home is selected without
        // touching the other tab's stack.
        tabs->setSelectedIndex(4);
        pushOn(4, {"HVRewardsSearchVC_iphone"});
        dispatch(url);
        EXPECT_EQ(tabs->selectedIndex(), 0u);
        // Only the Home tab is popped; the Rewards stack is left to the application delegate.
        EXPECT_EQ(stack(4).size(), 2u);
        tab(4)->popToRootViewControllerAnimated(false);
    }
}

} // namespace
