/*
 * Fills the shared scene registry with the shop's builders. Nib names map to functions that make
 * their views, storyboard scenes map to controller factories, and segues tie a source scene and
 * segue name to a destination. registerShopScenes does all of this in one pass, and the Shop tab's
 * root is a menu wrapped in a navigation controller. It also installs the shell hook that settles
 * a waiting check-out when the program ends.
 */
#include "shop/HVShopScenes.h"

#include "shop/HVCartCheckout.h"
#include "shop/HVCartVC_iphone.h"
#include "shop/HVDetailsVC_iphone.h"
#include "shop/HVDynamicSortView.h"
#include "shop/HVFilterOptionsContainerCell.h"
#include "shop/HVFilterOptionsView.h"
#include "shop/HVFilterViewNib.h"
#include "shop/HVHOPSVC_iphone.h"
#include "shop/HVImageScroller_iphone.h"
#include "shop/HVProductCart.h"
#include "shop/HVProductDetailVC_iphone.h"
#include "shop/HVProductImageVC.h"
#include "shop/HVSearchProductCell.h"
#include "shop/HVSearchVC_iphone.h"
#include "shop/HVShopEditVC_iphone.h"
#include "shop/HVShopTVC_iphone.h"
#include "shop/HVSortViewCell.h"
#include "shop/HVVideosVC.h"
#include "shop/HVZXingScannerVC.h"

#include "shell/HVNavigationController.h"
#include "shell/HVPlaceholderVC.h"
#include "shell/HVShellHooks.h"

#include "platform/ui/SceneRegistry.h"

namespace {

// The size a designer gives the bar in its interface file.
constexpr platform::Rect kDynamicSortFrame{0, 0, 320, 40};

} // namespace

void registerShopScenes() {
    auto& registry = platform::SceneRegistry::shared();
    // Each nib builder receives the loading controller but does not use it, and returns a new view
    // on every call.
    registry.registerNib(HVFilterOptionsContainerCell::kNibName, [](platform::ViewController*) {
        return std::shared_ptr<platform::View>(HVFilterOptionsContainerCell::create());
    });
    registry.registerNib(HVFilterOptionsView::kNibName, [](platform::ViewController*) {
        return std::shared_ptr<platform::View>(HVFilterOptionsView::initWithFrame(platform::Rect()));
    });
    registry.registerNib(HVFilterViewNib::kNibName, [](platform::ViewController*) {
        return std::shared_ptr<platform::View>(std::make_shared<HVFilterViewNib>());
    });
    registry.registerNib(HVSortViewCell::kNibName, [](platform::ViewController*) {
        return std::shared_ptr<platform::View>(HVSortViewCell::create());
    });
    registry.registerNib(HVDynamicSortView::kNibName, [](platform::ViewController*) {
        // The dynamic sort bar is built at the fixed 320 by 40 frame, while the facet options view
        // above starts from an empty rectangle.
        return std::shared_ptr<platform::View>(HVDynamicSortView::initWithFrame(kDynamicSortFrame));
    });
    registry.registerScene<HVShopEditVC_iphone>(HVShopEditVC_iphone::kStoryboard);
    registry.registerScene<HVHOPSVC_iphone>(HVHOPSVC_iphone::kStoryboard);
    // The search result cell registers its own nib, so no builder for it appears here.
    HVSearchProductCell::registerNib();
    registry.registerScene<HVSearchVC_iphone>(HVSearchVC_iphone::kStoryboard);
    registry.registerScene<HVZXingScannerVC>(HVZXingScannerVC::kStoryboard);
    // The search screen's barcode segue pushes the scanner scene registered just above.
    registry.registerSegue(HVSearchVC_iphone::kStoryboard, HVSearchVC_iphone::kIdentifier,
                           HVSearchVC_iphone::kBarcodeScanSegue,
                           {HVZXingScannerVC::kIdentifier, platform::SegueKind::Push, nullptr, {}});
    // The Shop tab: its menu inside the tab's navigation controller; the saved-search list stands in
    // until the collection screens come.
    registry.registerScene(
        HVShopTVC_iphone::kStoryboard, "HVNavigationController",
        [] {
            // The menu is made directly rather than through the registry, so it is given its
            // storyboard and scene name by hand. These are the keys the watchlist segue is
            // registered under below. The menu then becomes the navigation controller's root.
            auto menu = HVShopTVC_iphone::create();
            menu->setSceneOrigin(HVShopTVC_iphone::kStoryboard, HVShopTVC_iphone::kSceneName);
            return std::static_pointer_cast<platform::ViewController>(HVNavigationController::create(menu));
        },
        true);
    // The placeholder takes the watchlist scene's identifier both as its scene name and as its
    // shown name.
    registry.registerScene(HVShopTVC_iphone::kStoryboard, HVShopTVC_iphone::kWatchlistScene, [] {
        return std::shared_ptr<platform::ViewController>(
            HVPlaceholderVC::create(HVShopTVC_iphone::kWatchlistScene, HVShopTVC_iphone::kWatchlistScene));
    });
    // Tapping row 0 of the menu performs this segue, which pushes the placeholder scene registered
    // just above.
    registry.registerSegue(HVShopTVC_iphone::kStoryboard, HVShopTVC_iphone::kSceneName,
                           HVShopTVC_iphone::kWatchlistSegue,
                           {HVShopTVC_iphone::kWatchlistScene, platform::SegueKind::Push, nullptr, {}});
    registry.registerScene<HVProductDetailVC_iphone>(HVProductDetailVC_iphone::kStoryboard);
    registry.registerScene<HVCartVC_iphone>(HVCartVC_iphone::kStoryboard, HVCartVC_iphone::kIdentifier, true);
    registry.registerNib(HVProductCart::kNibName, [](platform::ViewController*) {
        return std::shared_ptr<platform::View>(HVProductCart::loadFromNib());
    });
    registry.registerScene<HVDetailsVC_iphone>(HVDetailsVC_iphone::kStoryboard);
    registry.registerScene<HVVideosVC>(HVVideosVC::kStoryboard);
    registry.registerScene<HVProductImageVC>(HVProductImageVC::kStoryboard);
    registry.registerScene<HVImageScroller_iphone>(HVImageScroller_iphone::kStoryboard);
    // Closing the window while a check-out waits must not leave in the cart what the browser has.
    HVShellHooks::shared().decideWaitingCheckOut = [] { HVCartCheckout::decideAtQuit(); };
}
