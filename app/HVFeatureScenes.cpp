#include "app/HVFeatureScenes.h"

#include "rewards/HVRewardsScenes.h"
#include "shop/HVShopScenes.h"

// Each feature adds its registration function here as it is built, in layer order.
void registerFeatureScenes() {
    registerShopScenes();
    registerRewardsScenes();
}
