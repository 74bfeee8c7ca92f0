/*
 * Registers the store screens with the shared scene registry. The Stores tab's initial scene
 * builds a fresh locator and wraps it in a navigation controller. The locator is also registered
 * on its own under its identifier, with a push segue to the detail screen. The detail, list and
 * choose-home-store screens each get a plain scene from their own storyboard constant.
 */
#include "stores/HVStoreScenes.h"

#include "stores/HVChooseHomeStoreVC_iphone.h"
#include "stores/HVStoreDetailVC_iphone.h"
#include "stores/HVStoreListVC_iphone.h"
#include "stores/HVStoreVC_iphone.h"

#include "shell/HVNavigationController.h"

#include "platform/ui/SceneRegistry.h"

void registerStoreScenes() {
    auto& registry = platform::SceneRegistry::shared();
    // The Stores tab: the locator at the root of the tab's navigation controller; its segues belong
    // to its own scene.
    registry.registerScene(
        HVStoreVC_iphone::kStoryboard, "HVNavigationController",
        [] {
            // The factory runs each time the tab's scene is instantiated, so every navigation
            // controller gets its own locator.
            auto locator = HVStoreVC_iphone::create();
            // Stamps the wrapped locator with the same storyboard and identifier pair that the
            // detail segue is registered under below.
            locator->setSceneOrigin(HVStoreVC_iphone::kStoryboard, HVStoreVC_iphone::kIdentifier);
            return std::static_pointer_cast<platform::ViewController>(
                HVNavigationController::create(locator));
        },
        true);
    // The locator by its own identifier, separate from the wrapped tab root above, so it can be
    // instantiated without a navigation controller of its own.
    registry.registerScene<HVStoreVC_iphone>(HVStoreVC_iphone::kStoryboard);
    // Pushes the detail screen with no extra setup passed here; the locator's prepareForSegue
    // hands over the chosen store.
    registry.registerSegue(HVStoreVC_iphone::kStoryboard, HVStoreVC_iphone::kIdentifier,
                           HVStoreVC_iphone::kDetailSegue,
                           {HVStoreDetailVC_iphone::kIdentifier, platform::SegueKind::Push, nullptr, {}});
    registry.registerScene<HVStoreDetailVC_iphone>(HVStoreDetailVC_iphone::kStoryboard);
    registry.registerScene<HVStoreListVC_iphone>(HVStoreListVC_iphone::kStoryboard);
    registry.registerScene<HVChooseHomeStoreVC_iphone>(HVChooseHomeStoreVC_iphone::kStoryboard);
}
