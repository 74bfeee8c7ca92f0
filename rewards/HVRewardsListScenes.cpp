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
    registry.registerScene(HVMemberActivityVC_iphone::kStoryboard, HVMemberActivityVC_iphone::kSceneName,
                           [] { return HVMemberActivityVC_iphone::create(); });
    registry.registerScene(HVDigitalLockerVC_iphone::kStoryboard, HVDigitalLockerVC_iphone::kSceneName,
                           [] { return HVDigitalLockerVC_iphone::create(); });
    registry.registerScene("Classes", "HVActiveOfferVC_iphone",
                           [] { return HVActiveOfferVC_iphone::create(); });
    registry.registerScene("Classes", "HVSelectAvatarVC_iphone",
                           [] { return HVSelectAvatarVC_iphone::create(); });
    registry.registerScene("Classes", "HVCardActivityVC_iphone",
                           [] { return HVCardActivityVC_iphone::create(); });
    registry.registerScene("Classes", "HVRewardsHistoryVC_iphone",
                           [] { return HVRewardsHistoryVC_iphone::create(); });
}
