/*
 * Checks the shell's scene table against the scene registry and the storyboards built from it.
 * Every scene from shellScenes() must instantiate with its storyboard name, identifier, container
 * kind and screen class, and known storyboard and identifier pairs must give their expected screen
 * classes. Each storyboard must open on its initial screen or on none. Every test starts after
 * registerShellScenes() in SetUp, and screenOf() lets a scene wrapped in a navigation controller
 * be compared by the screen it shows. The last two tests cover screens registered before a later
 * registerShellScenes() and how a placeholder page is drawn.
 */
#include "ShellTestSupport.h"

#include "shell/HVNavigationController.h"
#include "shell/HVPlaceholderVC.h"
#include "shell/HVShellScenes.h"
#include "shell/HVUtilsUI.h"

#include "platform/ui/NavigationController.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

class ShellScenesTest : public ::testing::Test {
protected:
    // Runs before every test so the storyboards can resolve their scenes; the replacement test
    // calls it again to show a second run leaves earlier registrations alone.
    void SetUp() override { registerShellScenes(); }
    // The window the placeholder test shows its page in, so the page's view is loaded and laid
    // out.
    shelltest::ShellWindow shell;
};

// The screen a scene shows: the controller itself, or the root of its navigation controller.
std::shared_ptr<ViewController> screenOf(const std::shared_ptr<ViewController>& controller) {
    // Only the navigation's first (root) controller counts; an empty stack gives null, which the
    // callers' ASSERT_NE reports as a failure instead of dereferencing it.
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(controller))
        return navigation->viewControllers().empty() ? nullptr : navigation->viewControllers().front();
    return controller;
}

TEST_F(ShellScenesTest, EveryRegisteredSceneInstantiatesWithItsTitleAndClass) {
    // Walks the whole table, so a scene added to shellScenes() is checked here without editing
    // this test.
    for (const HVShellScene& scene : shellScenes()) {
        SCOPED_TRACE(std::string(scene.storyboard) + " / " + scene.identifier);
        auto controller = SceneRegistry::shared().instantiate(scene.storyboard, scene.identifier);
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->storyboardName(), scene.storyboard);
        EXPECT_EQ(controller->sceneIdentifier(), scene.identifier);
        // The container kind fixes the wrapper: Navigation must be a plain NavigationController
        // and not the shell's HVNavigationController, while TabNavigation must be the
        // HVNavigationController; None adds no check.
        switch (scene.container) {
        case HVSceneContainer::None:
            break;
        case HVSceneContainer::Navigation:
            EXPECT_NE(std::dynamic_pointer_cast<NavigationController>(controller), nullptr);
            EXPECT_EQ(std::dynamic_pointer_cast<HVNavigationController>(controller), nullptr);
            break;
        case HVSceneContainer::TabNavigation:
            EXPECT_NE(std::dynamic_pointer_cast<HVNavigationController>(controller), nullptr);
            break;
        }
        auto screen = screenOf(controller);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->className(), scene.className);
        // A placeholder marks a scene without a factory, so its make must be null and both its
        // title and sceneName repeat screenScene; any other screen must have a factory.
        if (auto placeholder = std::dynamic_pointer_cast<HVPlaceholderVC>(screen)) {
            EXPECT_EQ(scene.make, nullptr);
            EXPECT_EQ(placeholder->title(), scene.screenScene);
            EXPECT_EQ(placeholder->sceneName(), scene.screenScene);
        } else {
            EXPECT_NE(scene.make, nullptr) << "a real screen comes from its factory";
        }
    }
}

TEST_F(ShellScenesTest, KnownScenesStandForTheirScreens) {
    struct Case {
        const char* storyboard;
        const char* identifier; // "" for the storyboard's initial scene
        const char* className;
    };
    // Different identifiers may give one class: StoreLocator's initial scene and "sStoreVC" both
    // give HVStoreVC_iphone.
    const Case cases[] = {
        {"Main~iphone", "", "HVTabBarController_iphone"},
        {"Main~iphone", "SplashViewController", "SplashViewController"},
        {"Main~iphone", "Dashboard_ID", "HVDashboardVC_iphone"},
        {"Main~iphone", "ProductDetailViewController", "HVProductDetailVC_iphone"},
        {"Home~iphone", "", "HVHomeVC_iphone"},
        {"Home~iphone", "SignInViewController", "HVLoginVC_iphone"},
        {"Shop~iphone", "", "HVShopTVC_iphone"},
        {"Shop~iphone", "Shop_Create_Watchlist_Item_Screen_ID", "HVCreateWatchlistItemVC_iphone"},
        {"TradeCenter~iphone", "", "HVTradeCenterSplashScreenVC_iphone"},
        {"TradeCenter~iphone", "TradeCenterMain_ID", "HVTradeCenterMainVC_iphone"},
        {"StoreLocator~iphone", "", "HVStoreVC_iphone"},
        {"StoreLocator~iphone", "sStoreVC", "HVStoreVC_iphone"},
        {"StoreLocator~iphone", "StoreDetailViewController", "HVStoreDetailVC_iphone"},
        {"RewardsHome~iphone", "", "HVRewardsHomeVC_iphone"},
        {"RewardsCatalog~iphone", "", "HVRewardsSearchVC_iphone"},
        {"Popup~iphone", "Pop_Up_Search_ID", "HVSearchVC_iphone"},
        {"Popup~iphone", "sMessages", "HVMessages_iphone"},
        {"Popup~iphone", "Pop_Up_Digital_Locker_ID", "HVDigitalLockerVC_iphone"},
        {"Cart~iphone", "", "HVCartVC_iphone"},
        {"Classes", "HVActiveOfferVC_iphone", "HVActiveOfferVC_iphone"},
        {"GameLibrary~iphone", "", "HVGameLibrary_iphoneViewController"},
        {"Preorders~iphone", "sPreOrders", "HVPreOrders_iphone"},
        {"SavedTrades~iphone", "TradeCenterSavedTrades_ID", "HVTradeCenterSavedTradesVC_iphone"},
        {"Tutorial~iphone", "Tutorial_Home_Screen_ID", "HVTutorialVC_iphone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.storyboard) + " / " + c.identifier);
        const Storyboard storyboard = Storyboard::named(c.storyboard);
        // An empty identifier (its first character is the terminator) switches to the initial
        // scene, as in the Main~iphone row that expects the tab bar.
        auto controller = *c.identifier ? storyboard.instantiateViewControllerWithIdentifier(c.identifier)
                                        : storyboard.instantiateInitialViewController();
        ASSERT_NE(controller, nullptr);
        auto screen = screenOf(controller);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->className(), c.className);
    }
    // The Stores tab's root is the locator's own scene.
    auto stores = std::dynamic_pointer_cast<HVPlaceholderVC>(
        screenOf(Storyboard::named("StoreLocator~iphone").instantiateInitialViewController()));
    ASSERT_NE(stores, nullptr);
    EXPECT_EQ(stores->sceneName(), "sStoreVC");
    // The main storyboard the bundle names starts with the root tab bar.
    EXPECT_EQ(HVUtilsUI::getMainStoryboard().instantiateInitialViewController()->className(),
              "HVTabBarController_iphone");
}

TEST_F(ShellScenesTest, EachStoryboardOpensOnItsInitialScreenOrOnNone) {
    struct Case {
        const char* storyboard;
        const char* className; // "" when the storyboard has no initial scene
        bool inTabNavigation;  // the screen comes inside a tab's own navigation controller
    };
    const Case cases[] = {
        {"Main~iphone", "HVTabBarController_iphone", false},
        {"Home~iphone", "HVHomeVC_iphone", true},
        {"Shop~iphone", "HVShopTVC_iphone", true},
        {"TradeCenter~iphone", "HVTradeCenterSplashScreenVC_iphone", true},
        {"StoreLocator~iphone", "HVStoreVC_iphone", true},
        {"RewardsHome~iphone", "HVRewardsHomeVC_iphone", true},
        {"RewardsCatalog~iphone", "HVRewardsSearchVC_iphone", false},
        {"Cart~iphone", "HVCartVC_iphone", false},
        {"GameLibrary~iphone", "HVGameLibrary_iphoneViewController", false},
        {"Popup~iphone", "", false},
        {"Classes", "", false},
        {"Preorders~iphone", "", false},
        {"SavedTrades~iphone", "", false},
        {"Tutorial~iphone", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storyboard);
        auto controller = Storyboard::named(c.storyboard).instantiateInitialViewController();
        // An empty className means the storyboard must have no initial scene, so the controller
        // must be null; Popup~iphone, for example, only serves scenes by identifier.
        if (!*c.className) {
            EXPECT_EQ(controller, nullptr);
            continue;
        }
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(screenOf(controller)->className(), c.className);
        // Only Home, Shop, TradeCenter, StoreLocator and RewardsHome come wrapped in
        // HVNavigationController; the other storyboards with an initial screen must not be.
        EXPECT_EQ(std::dynamic_pointer_cast<HVNavigationController>(controller) != nullptr,
                  c.inTabNavigation);
    }
}

TEST_F(ShellScenesTest, AScreenRegisteredLaterReplacesItsPlaceholderForGood) {
    class RealSearch : public ViewController {};
    // Registered after SetUp's registerShellScenes(); the second call below must not put the
    // placeholder back, which the RealSearch cast then proves.
    SceneRegistry::shared().registerScene("Popup~iphone", "Pop_Up_Search_ID",
                                          [] { return std::make_shared<RealSearch>(); });
    registerShellScenes();
    auto search = HVUtilsUI::getPopUpStoryboard().instantiateViewControllerWithIdentifier("Pop_Up_Search_ID");
    EXPECT_NE(std::dynamic_pointer_cast<RealSearch>(search), nullptr);

    // A real initial screen registered under its own identifier stays the initial one.
    class RealCart : public ViewController {};
    // Registered with the final argument true under an identifier of its own; after
    // registerShellScenes() runs again, Cart~iphone's initial controller must still be the
    // RealCart.
    SceneRegistry::shared().registerScene(
        "Cart~iphone", "CartRoot", [] { return std::make_shared<RealCart>(); }, true);
    registerShellScenes();
    auto cart = Storyboard::named("Cart~iphone").instantiateInitialViewController();
    EXPECT_NE(std::dynamic_pointer_cast<RealCart>(cart), nullptr);
}

TEST_F(ShellScenesTest, APlaceholderIsAPlainWhiteScreenNamingItsScene) {
    // The first argument becomes the title and the label's text, the second the reported class
    // name.
    auto placeholder = HVPlaceholderVC::create("sMessages", "HVMessages_iphone");
    EXPECT_EQ(placeholder->title(), "sMessages");
    EXPECT_EQ(placeholder->navigationItem().title(), "sMessages");
    EXPECT_EQ(placeholder->className(), "HVMessages_iphone");
    // Shown in the fixture's window and laid out, so the background colour and label frame are
    // read as drawn.
    placeholder->showInView(*shell.window);
    placeholder->view()->layoutIfNeeded();
    EXPECT_EQ(placeholder->view()->backgroundColor(), platform::Color::whiteColor());
    auto label = shelltest::findLabel(*placeholder->view(), "sMessages");
    ASSERT_NE(label, nullptr);
    // Within half a point of the view's middle on both axes, so the scene name sits centred on the
    // page.
    EXPECT_NEAR(label->frame().midY(), placeholder->view()->bounds().midY(), 0.5);
    EXPECT_NEAR(label->frame().midX(), placeholder->view()->bounds().midX(), 0.5);
}

} // namespace
