#include "rewards/HVRewardsScenes.h"

#include "rewards/HVRenewUserView.h"
#include "rewards/HVRewardsAboutProVC_iphone.h"
#include "rewards/HVRewardsAccountDetailsVC_iphone.h"
#include "rewards/HVRewardsHomeVC_iphone.h"
#include "rewards/HVRewardsJoinNowVC_iphone.h"
#include "rewards/HVRewardsLearnMoreVC_iphone.h"
#include "shell/HVNavigationController.h"
#include "shell/HVPlaceholderVC.h"

#include "platform/ui/SceneRegistry.h"

namespace {

constexpr const char* kStoryboard = HVRewardsHomeVC_iphone::kStoryboard;
// The member card comes with its own screen; until then the segue leads to a stand-in.
constexpr const char* kCardsScene = "HVRewardsCardsVC_iphone";

} // namespace

void registerRewardsScenes() {
    auto& registry = platform::SceneRegistry::shared();
    registry.registerScene(
        kStoryboard, "HVNavigationController",
        [] {
            auto home = HVRewardsHomeVC_iphone::create();
            // The tab's root is made inside its navigation controller; its segues belong to its own scene.
            home->setSceneOrigin(kStoryboard, HVRewardsHomeVC_iphone::kSceneName);
            return std::static_pointer_cast<platform::ViewController>(HVNavigationController::create(home));
        },
        true);
    registry.registerScene(kStoryboard, HVRewardsLearnMoreVC_iphone::kSceneName,
                           [] { return HVRewardsLearnMoreVC_iphone::create(); });
    registry.registerScene(kStoryboard, HVRewardsJoinNowVC_iphone::kSceneName,
                           [] { return HVRewardsJoinNowVC_iphone::create(); });
    registry.registerScene(kStoryboard, HVRewardsAccountDetailsVC_iphone::kSceneName,
                           [] { return HVRewardsAccountDetailsVC_iphone::create(); });
    registry.registerScene(kStoryboard, kCardsScene,
                           [] { return HVPlaceholderVC::create(kCardsScene, kCardsScene); });
    registry.registerScene("Classes", "HVRewardsAboutProVC_iphone",
                           [] { return HVRewardsAboutProVC_iphone::create(); });

    const auto push = [&registry](const char* source, const char* identifier, const char* destination) {
        registry.registerSegue(kStoryboard, source, identifier,
                               {destination, platform::SegueKind::Push, nullptr, {}});
    };
    push(HVRewardsHomeVC_iphone::kSceneName, HVRewardsHomeVC_iphone::kLearnMoreSegue,
         HVRewardsLearnMoreVC_iphone::kSceneName);
    push(HVRewardsHomeVC_iphone::kSceneName, HVRewardsHomeVC_iphone::kAccountSegue,
         HVRewardsAccountDetailsVC_iphone::kSceneName);
    push(HVRewardsHomeVC_iphone::kSceneName, HVRewardsHomeVC_iphone::kCardSegue, kCardsScene);
    push(HVRewardsLearnMoreVC_iphone::kSceneName, HVRewardsLearnMoreVC_iphone::kJoinNowSegue,
         HVRewardsJoinNowVC_iphone::kSceneName);

    registry.registerNib(HVRenewUserView::kNibName, [](platform::ViewController*) {
        return std::shared_ptr<platform::View>(HVRenewUserView::makeFromNib());
    });
    registry.registerNib(HVRewardsAboutProVC_iphone::kNibName, [](platform::ViewController* owner) {
        return HVRewardsAboutProVC_iphone::makeNibView(owner);
    });
}
