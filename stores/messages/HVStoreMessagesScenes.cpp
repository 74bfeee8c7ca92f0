/*
 * Registers the inbox screen under its storyboard name in the shared scene registry.
 */
#include "stores/messages/HVStoreMessagesScenes.h"

#include "stores/messages/HVMessages_iphone.h"

#include "platform/ui/SceneRegistry.h"

void registerStoreMessagesScenes() {
    platform::SceneRegistry::shared().registerScene<HVMessages_iphone>(HVMessages_iphone::kStoryboard);
}
