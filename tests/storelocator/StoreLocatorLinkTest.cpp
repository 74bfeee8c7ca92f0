// The deep link's store routes against the real locator at the root of the Stores tab: the tab is
// selected and popped back to the locator, the link's type picks the list or the map, and its ZIP
// code is searched only when it is five digits.
#include "StoreLocatorTestSupport.h"

#include "shell/DeepLinker.h"
#include "shell/HVShellHooks.h"
#include "shell/HVShellScenes.h"
#include "shell/HVTabBarController_iphone.h"

#include "platform/ui/Button.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextField.h"

namespace {

using namespace storelocatortest;

// Fixture that builds the app's real tab bar controller, so that a deep link travels the same
// route as it does in the running program.
class StoreLocatorLinkTest : public StoreLocatorFixture {
protected:
    void SetUp() override {
        StoreLocatorFixture::SetUp();
        // The scene registry is cleared and filled with the shell, store view and store scenes, so
        // every instantiation in these tests resolves against exactly these registrations.
        auto& scenes = platform::SceneRegistry::shared();
        scenes.reset();
        registerShellScenes();
        registerStoreViewsScenes();
        registerStoreScenes();
        // The shell hooks are reset to a default-constructed set both here and in TearDown, so
        // that no hook set by another test takes part in the routing.
        HVShellHooks::shared() = HVShellHooks{};
    }
    void TearDown() override {
        // One second of run-loop time lets pending animations and timers finish before the tab
        // controller is taken off the window. The root is detached only when the test created
        // `tabs`.
        advance(1);
        if (tabs)
            platform::ViewController::setRootViewController(*shell.window, nullptr);
        tabs.reset();
        HVShellHooks::shared() = HVShellHooks{};
        StoreLocatorFixture::TearDown();
    }
    std::shared_ptr<platform::NavigationController> storesTab() const {
        // The Stores tab is the fourth tab. `at(3)` throws if there are fewer tabs, and the cast
        // gives null if that tab is not a navigation controller.
        return std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers().at(3));
    }

    // Null until a test creates the controller; TearDown checks it before detaching.
    std::shared_ptr<HVTabBarController_iphone> tabs;
};

TEST_F(StoreLocatorLinkTest, StoreLinksReachTheLocatorWithTheirModeAndZipCode) {
    // Device searches answer with 20 of 36 stores. Both ZIP queries answer with six stores from
    // 3001, so a sent ZIP search can be told apart from the device list.
    transport->on("GET", "lat=", page(1001, 20, 36));
    transport->on("GET", "q=97012", page(3001, 6, 6));
    transport->on("GET", "q=97a12", page(3001, 6, 6));
    tabs = HVTabBarController_iphone::create();
    platform::ViewController::setRootViewController(*shell.window, tabs);
    settle();

    // One link per case: whether list mode is expected, the text the ZIP field should hold,
    // whether a "q=" request must go out, and the alert message expected ("" for none).
    struct Case {
        const char* url;
        bool list;
        const char* field;
        bool zipSent;
        const char* alert;
    };
    const Case cases[] = {
        {"vantorra://stores?zip=97012&type=LIST", true, "97012", true, ""},
        {"vantorra://stores?type=map&zip=9701", false, "9701", false, "Zip Code must be 5 digits"},
        {"vantorra://stores?type=map&zip=970123", false, "970123", false, "Zip Code must be 5 digits"},
        // Five characters are searched whatever they are (the value goes out escaped).
        {"vantorra://stores?type=list&zip=97a12", true, "97a12", true, ""},
        {"vantorra://stores", false, "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Each case starts on the first tab with a store details screen pushed onto the Stores
        // tab. The link therefore has to select tab 3 and pop back to the locator at the root.
        tabs->setSelectedIndex(0);
        settle();
        auto details =
            platform::SceneRegistry::shared().instantiate("StoreLocator~iphone", "StoreDetailViewController");
        storesTab()->pushViewController(details, false);
        settle();
        // The number of ZIP requests before the link, so each case can check that it added one
        // request or none.
        const auto zipSearches = transport->requestsMatching("q=").size();

        DeepLinker::dispatchDeepLink(c.url);
        settle();

        EXPECT_EQ(tabs->selectedIndex(), 3u);
        ASSERT_EQ(storesTab()->viewControllers().size(), 1u);
        auto locator = std::dynamic_pointer_cast<HVStoreVC_iphone>(storesTab()->viewControllers().front());
        ASSERT_TRUE(locator) << "the real locator is the tab's root";
        EXPECT_EQ(locator->isInListView(), c.list);
        EXPECT_EQ(locator->mapToggleBtn()->currentTitle(), c.list ? "MAP" : "LIST");
        // In list mode the table's top constraint is 0. In map mode it is the map's height, so the
        // table sits below the map.
        EXPECT_DOUBLE_EQ(locator->tableViewTopConstraint()->constant(), c.list ? 0 : locator->mapHeight());
        EXPECT_EQ(locator->searchField()->text(), c.field);
        EXPECT_EQ(transport->requestsMatching("q=").size(), zipSearches + (c.zipSent ? 1 : 0));
        if (c.zipSent) {
            EXPECT_TRUE(locator->searchingWithZipCode());
            EXPECT_EQ(locator->stores().size(), 6u);
        }
        auto alert = platform::AlertView::visibleAlert();
        // When no alert is shown the message counts as "". For example, zip=9701 must give "Zip
        // Code must be 5 digits" and no "q=" request.
        EXPECT_EQ(alert ? alert->message() : "", c.alert);
        platform::AlertView::dismissAll();
    }
}

} // namespace
