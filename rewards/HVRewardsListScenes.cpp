/*
 * Registers six member screens with the shared scene registry. Two are registered by their own
 * storyboard constants; the other four are registered under "Classes" with their class names.
 */
#include "rewards/HVRewardsListScenes.h"

#include "rewards/HVActiveOfferVC_iphone.h"
#include "rewards/HVCardActivityVC_iphone.h"
#include "rewards/HVDigitalLockerVC_iphone.h"
#include "rewards/HVMemberActivityVC_iphone.h"
#include "rewards/HVRewardsHistoryVC_iphone.h"
#include "rewards/HVSelectAvatarVC_iphone.h"

#include "platform/ui/SceneRegistry.h"

void registerRewardsListScenes() {
    auto& registry = platform::SceneRegistry::shared();
    registry.registerScene<HVMemberActivityVC_iphone>(HVMemberActivityVC_iphone::kStoryboard);
    registry.registerScene<HVDigitalLockerVC_iphone>(HVDigitalLockerVC_iphone::kStoryboard);
    // From here on, each scene is named by its class name.
    registry.registerScene<HVActiveOfferVC_iphone>("Classes", "HVActiveOfferVC_iphone");
    registry.registerScene<HVSelectAvatarVC_iphone>("Classes", "HVSelectAvatarVC_iphone");
    registry.registerScene<HVCardActivityVC_iphone>("Classes", "HVCardActivityVC_iphone");
    registry.registerScene<HVRewardsHistoryVC_iphone>("Classes", "HVRewardsHistoryVC_iphone");
}
