/*
 * Registers the collection screens with the shared scene registry: pre-orders with a push segue to
 * their details, the game library with a push to its detail, the console chooser, and the
 * saved-search list with a push to its editor card. It also registers the nibs of the console cell
 * and of the library's segmented control, so these can be built from those nib names once this has
 * run.
 */
#include "collection/HVCollectionScenes.h"

#include "collection/GameLibrarySegmentedControl.h"
#include "collection/HVChooseConsoleVC_iphone.h"
#include "collection/HVCreateWatchlistItemVC_iphone.h"
#include "collection/HVEditWatchlistVC_iphone.h"
#include "collection/HVGameLibraryDetailVC_iphone.h"
#include "collection/HVGameLibrary_iphoneViewController.h"
#include "collection/HVPreOrders_iphone.h"
#include "collection/HVPreorderDetailsVC_iphone.h"
#include "collection/HVSelectConsoleCell.h"

#include "platform/ui/SceneRegistry.h"

void registerCollectionScenes() {
    auto& registry = platform::SceneRegistry::shared();
    registry.registerScene<HVPreOrders_iphone>(HVPreOrders_iphone::kStoryboard);
    registry.registerScene<HVPreorderDetailsVC_iphone>(HVPreorderDetailsVC_iphone::kStoryboard);
    // Segues are keyed by storyboard, source scene and segue name; each one here pushes the named
    // destination scene.
    registry.registerSegue(HVPreOrders_iphone::kStoryboard, HVPreOrders_iphone::kSceneName,
                           HVPreOrders_iphone::kDetailsSegue,
                           {HVPreorderDetailsVC_iphone::kSceneName, platform::SegueKind::Push, nullptr, {}});

    // The game library is registered with its scene name and a true flag, unlike the scenes here
    // that are registered by storyboard alone.
    registry.registerScene<HVGameLibrary_iphoneViewController>(
        HVGameLibrary_iphoneViewController::kStoryboard, HVGameLibrary_iphoneViewController::kSceneName,
        true);
    registry.registerScene<HVGameLibraryDetailVC_iphone>(HVGameLibraryDetailVC_iphone::kStoryboard);
    registry.registerSegue(
        HVGameLibrary_iphoneViewController::kStoryboard, HVGameLibrary_iphoneViewController::kSceneName,
        HVGameLibrary_iphoneViewController::kDetailSegue,
        {HVGameLibraryDetailVC_iphone::kSceneName, platform::SegueKind::Push, nullptr, {}});
    registry.registerScene<HVChooseConsoleVC_iphone>(HVChooseConsoleVC_iphone::kStoryboard);
    HVSelectConsoleCell::registerNib();
    GameLibrarySegmentedControl::registerNib();

    // The saved searches of the Shop tab and their editor, pushed from the list and presented by the
    // search screen.
    registry.registerScene<HVEditWatchlistVC_iphone>(HVEditWatchlistVC_iphone::kStoryboard);
    registry.registerScene<HVCreateWatchlistItemVC_iphone>(HVCreateWatchlistItemVC_iphone::kStoryboard);
    registry.registerSegue(
        HVEditWatchlistVC_iphone::kStoryboard, HVEditWatchlistVC_iphone::kIdentifier,
        HVEditWatchlistVC_iphone::kCreateSegue,
        {HVCreateWatchlistItemVC_iphone::kIdentifier, platform::SegueKind::Push, nullptr, {}});
}
