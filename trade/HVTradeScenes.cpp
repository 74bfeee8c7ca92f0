/*
 * Registers the Trade Center scenes under the summary screen's storyboard name, except saved
 * trades, which uses its own. It also registers the tab's navigation root, the deep-link hook, the
 * push and cross-fade segues that link the screens, and two nib factories. A segue entry names a
 * destination scene and, when that scene lives in another storyboard, the storyboard too. An empty
 * storyboard means the source's own, which is how performSegueIfRegistered resolves it.
 */
#include "trade/HVTradeScenes.h"

#include "trade/HVTCConditionOptionsView.h"
#include "trade/HVTCTutorialPageCell.h"
#include "trade/HVTradeCenterConAccSearchVC_iphone.h"
#include "trade/HVTradeCenterDetailsVC_iphone.h"
#include "trade/HVTradeCenterDeviceSearchVC_iphone.h"
#include "trade/HVTradeCenterGameSearchVC_iphone.h"
#include "trade/HVTradeCenterInstructionsVC_iphone.h"
#include "trade/HVTradeCenterMainVC_iphone.h"
#include "trade/HVTradeCenterOfferVC_iphone.h"
#include "trade/HVTradeCenterOnePageVC_iphone.h"
#include "trade/HVTradeCenterSavedTradesVC_iphone.h"
#include "trade/HVTradeCenterSplashScreenVC_iphone.h"
#include "trade/HVTradeCenterSummaryVC_iphone.h"
#include "trade/HVTradeCenterTermsAndConditionsVC_iphone.h"

#include "shell/HVCrossFadeSegue.h"
#include "shell/HVNavigationController.h"
#include "shell/HVShellHooks.h"

#include "platform/ui/SceneRegistry.h"

namespace {

// The tutorial page's prototype at the size the hub's pager gives it.
constexpr platform::Rect kTutorialPageFrame{0, 0, 320, 460};

} // namespace

void registerTradeScenes() {
    auto& registry = platform::SceneRegistry::shared();
    // These scenes share one storyboard name, taken from the summary screen's constant.
    constexpr const char* storyboard = HVTradeCenterSummaryVC_iphone::kStoryboard;
    registry.registerScene<HVTradeCenterSummaryVC_iphone>(storyboard);
    registry.registerScene<HVTradeCenterOfferVC_iphone>(storyboard);
    registry.registerScene<HVTradeCenterConAccSearchVC_iphone>(storyboard);
    registry.registerScene<HVTradeCenterGameSearchVC_iphone>(storyboard);
    registry.registerScene<HVTradeCenterDeviceSearchVC_iphone>(storyboard);
    registry.registerScene<HVTradeCenterDetailsVC_iphone>(storyboard);
    registry.registerScene<HVTradeCenterOnePageVC_iphone>(storyboard);
    registry.registerScene<HVTradeCenterInstructionsVC_iphone>(storyboard);
    registry.registerScene<HVTradeCenterTermsAndConditionsVC_iphone>(storyboard);

    // The Trade tab: the landing inside the tab's navigation controller, and the hub.
    registry.registerScene(
        storyboard, "HVNavigationController",
        [] {
            // The landing is built by hand, so it is given its storyboard and scene name here; the
            // cross-fade segues below are registered under that same scene name.
            auto landing = HVTradeCenterSplashScreenVC_iphone::create();
            landing->setSceneOrigin(HVTradeCenterSplashScreenVC_iphone::kStoryboard,
                                    HVTradeCenterSplashScreenVC_iphone::kSceneName);
            // The tab gets a navigation controller with the landing at its root, returned as a
            // plain view controller for the factory.
            return std::static_pointer_cast<platform::ViewController>(
                HVNavigationController::create(landing));
        },
        true);
    registry.registerScene<HVTradeCenterMainVC_iphone>(storyboard);
    // Deep links with a category and an optional search term are forwarded to the hub's static
    // handler; each run of this function replaces the hook.
    HVShellHooks::shared().handleDeepLinkWithSearchTerm = [](long category,
                                                             const std::optional<std::string>& term) {
        HVTradeCenterMainVC_iphone::handleDeepLink(category, term);
    };

    // Captures only the registry; storyboard is a constexpr local, which the lambda may read
    // without capturing it. The empty last field keeps the destination in the source's storyboard.
    const auto push = [&registry](const char* source, const char* identifier, const char* destination) {
        registry.registerSegue(storyboard, source, identifier,
                               {destination, platform::SegueKind::Push, nullptr, {}});
    };
    // Works like push, except that the entry's factory builds a cross-fade segue, moving the name
    // and both screens into it.
    const auto crossFade = [&registry](const char* source, const char* identifier, const char* destination) {
        registry.registerSegue(
            storyboard, source, identifier,
            {destination,
             platform::SegueKind::Custom,
             [](std::string name, std::shared_ptr<platform::ViewController> from,
                std::shared_ptr<platform::ViewController> to) {
                 return std::shared_ptr<platform::Segue>(
                     std::make_shared<HVCrossFadeSegue>(std::move(name), std::move(from), std::move(to)));
             },
             {}});
    };
    // The landing leaves by cross-fade, either to the hub or to the one-page screen.
    crossFade(HVTradeCenterSplashScreenVC_iphone::kSceneName,
              HVTradeCenterSplashScreenVC_iphone::kMainPageSegue, HVTradeCenterMainVC_iphone::kIdentifier);
    crossFade(HVTradeCenterSplashScreenVC_iphone::kSceneName,
              HVTradeCenterSplashScreenVC_iphone::kOnePageSegue, HVTradeCenterOnePageVC_iphone::kIdentifier);
    push(HVTradeCenterMainVC_iphone::kIdentifier, HVTradeCenterMainVC_iphone::kGamesSegue,
         HVTradeCenterGameSearchVC_iphone::kIdentifier);
    // Consoles and accessories open the same search screen.
    push(HVTradeCenterMainVC_iphone::kIdentifier, HVTradeCenterMainVC_iphone::kConsolesSegue,
         HVTradeCenterConAccSearchVC_iphone::kIdentifier);
    push(HVTradeCenterMainVC_iphone::kIdentifier, HVTradeCenterMainVC_iphone::kAccessoriesSegue,
         HVTradeCenterConAccSearchVC_iphone::kIdentifier);
    push(HVTradeCenterMainVC_iphone::kIdentifier, HVTradeCenterMainVC_iphone::kElectronicsSegue,
         HVTradeCenterDeviceSearchVC_iphone::kIdentifier);
    push(HVTradeCenterMainVC_iphone::kIdentifier, HVTradeCenterMainVC_iphone::kOnePageSegue,
         HVTradeCenterOnePageVC_iphone::kIdentifier);
    // Both offer routes end on the summary.
    push(HVTradeCenterOfferVC_iphone::kIdentifier, HVTradeCenterOfferVC_iphone::kOtherOfferSegue,
         HVTradeCenterSummaryVC_iphone::kIdentifier);
    push(HVTradeCenterOfferVC_iphone::kIdentifier, HVTradeCenterOfferVC_iphone::kDeviceOfferSegue,
         HVTradeCenterSummaryVC_iphone::kIdentifier);
    push(HVTradeCenterGameSearchVC_iphone::kIdentifier, HVTradeCenterSearchVC::kGamesOfferSegue,
         HVTradeCenterOfferVC_iphone::kIdentifier);
    push(HVTradeCenterConAccSearchVC_iphone::kIdentifier, HVTradeCenterConAccSearchVC_iphone::kOfferSegue,
         HVTradeCenterOfferVC_iphone::kIdentifier);
    // The scanner's scene comes from its own storyboard, named in the entry's last field.
    registry.registerSegue(
        storyboard, HVTradeCenterConAccSearchVC_iphone::kIdentifier,
        HVTradeCenterConAccSearchVC_iphone::kBarcodeScanSegue,
        {HVZXingScannerVC::kIdentifier, platform::SegueKind::Push, nullptr, HVZXingScannerVC::kStoryboard});
    push(HVTradeCenterDeviceSearchVC_iphone::kIdentifier, HVTradeCenterSearchVC::kElectronicsDetailsSegue,
         HVTradeCenterDetailsVC_iphone::kIdentifier);
    push(HVTradeCenterDeviceSearchVC_iphone::kIdentifier, HVTradeCenterSearchVC::kElectronicsOfferSegue,
         HVTradeCenterOfferVC_iphone::kIdentifier);
    push(HVTradeCenterDetailsVC_iphone::kIdentifier, HVTradeCenterDetailsVC_iphone::kOfferSegue,
         HVTradeCenterOfferVC_iphone::kIdentifier);
    // The scanner belongs to the shop's pop-up storyboard; the screen checks that it is there.
    registry.registerSegue(storyboard, HVTradeCenterGameSearchVC_iphone::kIdentifier,
                           HVTradeCenterGameSearchVC_iphone::kBarcodeScanSegue,
                           {HVTradeCenterGameSearchVC_iphone::kScannerScene, platform::SegueKind::Push,
                            nullptr, HVTradeCenterGameSearchVC_iphone::kScannerStoryboard});
    push(HVTradeCenterSummaryVC_iphone::kIdentifier, HVTradeCenterSummaryVC_iphone::kInstructionsSegue,
         HVTradeCenterInstructionsVC_iphone::kIdentifier);
    // The summary's terms link pushes the disclosure screen.
    push(HVTradeCenterSummaryVC_iphone::kIdentifier, HVTradeCenterSummaryVC_iphone::kTermsSegue,
         HVTradeCenterTermsAndConditionsVC_iphone::kIdentifier);

    // Each request builds a new tutorial cell at 320 by 460; the owning controller pointer is not
    // used.
    registry.registerNib(HVTCTutorialPageCell::kNibName, [](platform::ViewController*) {
        auto cell = HVTCTutorialPageCell::create();
        cell->setFrame(kTutorialPageFrame);
        return std::shared_ptr<platform::View>(cell);
    });
    // Saved trades is registered under its own storyboard constant, not the shared one.
    registry.registerScene<HVTradeCenterSavedTradesVC_iphone>(HVTradeCenterSavedTradesVC_iphone::kStoryboard);
    // The condition options view comes from init, and no frame is set here.
    registry.registerNib(HVTCConditionOptionsView::kNibName, [](platform::ViewController*) {
        return std::shared_ptr<platform::View>(HVTCConditionOptionsView::init());
    });
}
