/*
 * Holds the table of storyboard scenes and registers it, together with the shell's nibs, in the
 * platform's scene registry. Registration gives each entry a factory that calls makeScene. On each
 * instantiation makeScene either calls the entry's real maker or builds a placeholder, then wraps
 * the screen in the container the entry asks for. The table has static storage, which is what lets
 * the registered closures keep references to its entries. shellScenes exposes the same table
 * read-only.
 */
#include "shell/HVShellScenes.h"

#include "shell/HVAboutVC_iphone.h"
#include "shell/HVAboutVC_iphoneNib.h"
#include "shell/HVChangeSettingsCell.h"
#include "shell/HVDashboardVC_iphone.h"
#include "shell/HVHomeVC_iphone.h"
#include "shell/HVLoginVC_iphone.h"
#include "shell/HVNavigationController.h"
#include "shell/HVPlaceholderVC.h"
#include "shell/HVSettingsVC_iphone.h"
#include "shell/HVSettingsVC_iphoneNib.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVTutorialVC_iphone.h"
#include "shell/SplashViewController.h"
#include "shell/widgets/HVActivityIndicatorNib.h"
#include "shell/widgets/HVControlNibs.h"
#include "shell/widgets/HVMoreSearchButtonCell.h"
#include "shell/widgets/HVNoDataViewNib.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"

namespace {

using C = HVSceneContainer;

// Each maker wraps one shell screen's create, so that a table entry can hold it as a plain
// function pointer.
std::shared_ptr<platform::ViewController> makeTabBar() {
    return HVTabBarController_iphone::create();
}
std::shared_ptr<platform::ViewController> makeSplash() {
    return SplashViewController::create();
}
std::shared_ptr<platform::ViewController> makeDashboard() {
    return HVDashboardVC_iphone::create();
}
std::shared_ptr<platform::ViewController> makeHome() {
    return HVHomeVC_iphone::create();
}
std::shared_ptr<platform::ViewController> makeLogin() {
    return HVLoginVC_iphone::create();
}
std::shared_ptr<platform::ViewController> makeSettings() {
    return HVSettingsVC_iphone::create();
}
std::shared_ptr<platform::ViewController> makeAbout() {
    return HVAboutVC_iphone::create();
}
std::shared_ptr<platform::ViewController> makeTutorial() {
    return HVTutorialVC_iphone::create();
}

// A scene without an identifier of its own (an initial scene, a tab's root) goes by its class name;
// each tab's initial scene is its HVNavigationController.
constexpr HVShellScene kScenes[] = {
    // storyboard, identifier, screen scene, class, initial, container, real screen
    {"Cart~iphone", "HVCartVC_iphone", "HVCartVC_iphone", "HVCartVC_iphone", true, C::None, nullptr},
    {"Classes", "HVAboutVC_iphone", "HVAboutVC_iphone", "HVAboutVC_iphone", false, C::None, &makeAbout},
    {"Classes", "HVActiveOfferVC_iphone", "HVActiveOfferVC_iphone", "HVActiveOfferVC_iphone", false, C::None,
     nullptr},
    {"Classes", "HVChooseConsoleVC_iphone", "HVChooseConsoleVC_iphone", "HVChooseConsoleVC_iphone", false,
     C::None, nullptr},
    {"Classes", "HVMessageFilterSettingsVC_iphone", "HVMessageFilterSettingsVC_iphone",
     "HVMessageFilterSettingsVC_iphone", false, C::None, nullptr},
    {"Classes", "HVSelectAvatarVC_iphone", "HVSelectAvatarVC_iphone", "HVSelectAvatarVC_iphone", false,
     C::None, nullptr},
    {"Classes", "HVSettingsVC_iphone", "HVSettingsVC_iphone", "HVSettingsVC_iphone", false, C::None,
     &makeSettings},
    {"GameLibrary~iphone", "HVGameLibrary_iphoneViewController", "HVGameLibrary_iphoneViewController",
     "HVGameLibrary_iphoneViewController", true, C::None, nullptr},
    {"Home~iphone", "HVNavigationController", "HVHomeVC_iphone", "HVHomeVC_iphone", true, C::TabNavigation,
     &makeHome},
    {"Home~iphone", "SignInViewController", "HVLoginVC_iphone", "HVLoginVC_iphone", false, C::Navigation,
     &makeLogin},
    {"Main~iphone", "Dashboard_ID", "Dashboard_ID", "HVDashboardVC_iphone", false, C::None, &makeDashboard},
    {"Main~iphone", "HVTabBarController_iphone", "HVTabBarController_iphone", "HVTabBarController_iphone",
     true, C::None, &makeTabBar},
    {"Main~iphone", "ProductDetailViewController", "ProductDetailViewController", "HVProductDetailVC_iphone",
     false, C::None, nullptr},
    {"Main~iphone", "SplashViewController", "SplashViewController", "SplashViewController", false, C::None,
     &makeSplash},
    {"Popup~iphone", "Pop_Up_Digital_Locker_ID", "Pop_Up_Digital_Locker_ID", "HVDigitalLockerVC_iphone",
     false, C::None, nullptr},
    {"Popup~iphone", "Pop_Up_Search_ID", "Pop_Up_Search_ID", "HVSearchVC_iphone", false, C::None, nullptr},
    {"Popup~iphone", "Pop_Up_Transactions_ID", "Pop_Up_Transactions_ID", "HVMemberActivityVC_iphone", false,
     C::None, nullptr},
    {"Popup~iphone", "sImageScrollerViewController", "sImageScrollerViewController", "HVImageScroller_iphone",
     false, C::None, nullptr},
    {"Popup~iphone", "sMessages", "sMessages", "HVMessages_iphone", false, C::None, nullptr},
    {"Preorders~iphone", "sPreOrders", "sPreOrders", "HVPreOrders_iphone", false, C::None, nullptr},
    {"RewardsCatalog~iphone", "HVRewardsSearchVC_iphone", "HVRewardsSearchVC_iphone",
     "HVRewardsSearchVC_iphone", true, C::None, nullptr},
    {"RewardsHome~iphone", "HVNavigationController", "HVRewardsHomeVC_iphone", "HVRewardsHomeVC_iphone", true,
     C::TabNavigation, nullptr},
    {"SavedTrades~iphone", "TradeCenterSavedTrades_ID", "TradeCenterSavedTrades_ID",
     "HVTradeCenterSavedTradesVC_iphone", false, C::None, nullptr},
    {"Shop~iphone", "HVNavigationController", "HVShopTVC_iphone", "HVShopTVC_iphone", true, C::TabNavigation,
     nullptr},
    {"Shop~iphone", "Shop_Create_Watchlist_Item_Screen_ID", "Shop_Create_Watchlist_Item_Screen_ID",
     "HVCreateWatchlistItemVC_iphone", false, C::None, nullptr},
    {"StoreLocator~iphone", "HVNavigationController", "sStoreVC", "HVStoreVC_iphone", true, C::TabNavigation,
     nullptr},
    {"StoreLocator~iphone", "StoreDetailViewController", "StoreDetailViewController",
     "HVStoreDetailVC_iphone", false, C::None, nullptr},
    {"StoreLocator~iphone", "StoreListViewController", "StoreListViewController", "HVStoreListVC_iphone",
     false, C::None, nullptr},
    {"StoreLocator~iphone", "sStoreVC", "sStoreVC", "HVStoreVC_iphone", false, C::None, nullptr},
    {"TradeCenter~iphone", "HVNavigationController", "HVTradeCenterSplashScreenVC_iphone",
     "HVTradeCenterSplashScreenVC_iphone", true, C::TabNavigation, nullptr},
    {"TradeCenter~iphone", "TradeCenterConElectSearch_ID", "TradeCenterConElectSearch_ID",
     "HVTradeCenterConAccSearchVC_iphone", false, C::None, nullptr},
    {"TradeCenter~iphone", "TradeCenterDeviceSearch_ID", "TradeCenterDeviceSearch_ID",
     "HVTradeCenterDeviceSearchVC_iphone", false, C::None, nullptr},
    {"TradeCenter~iphone", "TradeCenterGameSearch_ID", "TradeCenterGameSearch_ID",
     "HVTradeCenterGameSearchVC_iphone", false, C::None, nullptr},
    {"TradeCenter~iphone", "TradeCenterMain_ID", "TradeCenterMain_ID", "HVTradeCenterMainVC_iphone", false,
     C::None, nullptr},
    {"TradeCenter~iphone", "tradeCenterSummary", "tradeCenterSummary", "HVTradeCenterSummaryVC_iphone", false,
     C::None, nullptr},
    {"Tutorial~iphone", "Tutorial_Home_Screen_ID", "Tutorial_Home_Screen_ID", "HVTutorialVC_iphone", false,
     C::None, &makeTutorial},
};

// An entry without a maker gets an HVPlaceholderVC given the screen's scene name and class. For
// example, the Cart~iphone entry yields a placeholder for "HVCartVC_iphone".
std::shared_ptr<platform::ViewController> makeScene(const HVShellScene& scene) {
    std::shared_ptr<platform::ViewController> screen =
        scene.make ? scene.make() : HVPlaceholderVC::create(scene.screenScene, scene.className);
    // For a tab root, the TabNavigation case puts the screen inside an HVNavigationController.
    // Home~iphone's initial entry therefore yields an HVNavigationController with an
    // HVHomeVC_iphone as its root.
    switch (scene.container) {
    case C::None:
        return screen;
    case C::Navigation:
        return platform::NavigationController::create(std::move(screen));
    case C::TabNavigation:
        return HVNavigationController::create(std::move(screen));
    }
    // This line is reached only when container holds a value outside the enum; the bare screen is
    // returned then.
    return screen;
}

} // namespace

// The span views the static array, so it stays valid for the life of the program.
std::span<const HVShellScene> shellScenes() {
    return kScenes;
}

void registerShellScenes() {
    // The shell's nibs are registered alongside the scenes. The settings nib, for one, keeps any
    // nib already registered under its name.
    registerControlNibs();
    HVActivityIndicatorNib::registerNib();
    HVNoDataViewNib::registerNib();
    HVSettingsVC_iphoneNib::registerNib();
    HVAboutVC_iphoneNib::registerNib();
    HVChangeSettingsCell::registerNib();
    HVMoreSearchButtonCell::registerNib();
    auto& registry = platform::SceneRegistry::shared();
    for (const HVShellScene& scene : kScenes) {
        // The key is the storyboard and identifier together, so the five "HVNavigationController"
        // entries in different storyboards do not collide. A key already taken, whether by a
        // feature's real screen or by an earlier call, is left alone.
        if (registry.hasScene(scene.storyboard, scene.identifier))
            continue;
        // The closure keeps a reference to the table entry, which holds only because kScenes lives
        // for the whole program. scene.initial marks the scene that its storyboard starts with.
        registry.registerScene(
            scene.storyboard, scene.identifier, [&scene] { return makeScene(scene); }, scene.initial);
    }
}
