#include "stores/HVStoreScenes.h"

#include "stores/HVChooseHomeStoreVC_iphone.h"
#include "stores/HVStoreDetailVC_iphone.h"
#include "stores/HVStoreListVC_iphone.h"

#include "platform/ui/SceneRegistry.h"

void registerStoreScenes() {
    auto& registry = platform::SceneRegistry::shared();
    registry.registerScene(HVStoreDetailVC_iphone::kStoryboard, HVStoreDetailVC_iphone::kIdentifier, [] {
        return std::shared_ptr<platform::ViewController>(HVStoreDetailVC_iphone::create());
    });
    registry.registerScene(HVStoreListVC_iphone::kStoryboard, HVStoreListVC_iphone::kIdentifier, [] {
        return std::shared_ptr<platform::ViewController>(HVStoreListVC_iphone::create());
    });
    registry.registerScene(
        HVChooseHomeStoreVC_iphone::kStoryboard, HVChooseHomeStoreVC_iphone::kIdentifier,
        [] { return std::shared_ptr<platform::ViewController>(HVChooseHomeStoreVC_iphone::create()); });
}
