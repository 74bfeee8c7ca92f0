#include "collection/HVCollectionScenes.h"

#include "collection/HVPreOrders_iphone.h"
#include "collection/HVPreorderDetailsVC_iphone.h"

#include "platform/ui/SceneRegistry.h"

void registerCollectionScenes() {
    auto& registry = platform::SceneRegistry::shared();
    registry.registerScene(HVPreOrders_iphone::kStoryboard, HVPreOrders_iphone::kSceneName, [] {
        return std::shared_ptr<platform::ViewController>(HVPreOrders_iphone::create());
    });
    registry.registerScene(
        HVPreorderDetailsVC_iphone::kStoryboard, HVPreorderDetailsVC_iphone::kSceneName,
        [] { return std::shared_ptr<platform::ViewController>(HVPreorderDetailsVC_iphone::create()); });
    registry.registerSegue(HVPreOrders_iphone::kStoryboard, HVPreOrders_iphone::kSceneName,
                           HVPreOrders_iphone::kDetailsSegue,
                           {HVPreorderDetailsVC_iphone::kSceneName, platform::SegueKind::Push, nullptr, {}});
}
