#include "stores/messages/HVStoreMessagesScenes.h"

#include "stores/messages/HVMessages_iphone.h"

#include "platform/ui/SceneRegistry.h"

void registerStoreMessagesScenes() {
    platform::SceneRegistry::shared().registerScene(
        HVMessages_iphone::kStoryboard, HVMessages_iphone::kIdentifier,
        [] { return std::shared_ptr<platform::ViewController>(HVMessages_iphone::create()); });
}
