#include "app/HVFeatureScenes.h"

#include "collection/HVCollectionScenes.h"
#include "rewards/HVRewardsScenes.h"
#include "shop/HVShopScenes.h"
#include "stores/HVStoreScenes.h"
#include "stores/messages/HVStoreMessagesScenes.h"
#include "stores/views/HVStoreViewsScenes.h"
#include "trade/HVTradeScenes.h"

// Each feature adds its registration function here as it is built, in layer order.
void registerFeatureScenes() {
    registerStoreViewsScenes();
    registerShopScenes();
    registerStoreScenes();
    registerStoreMessagesScenes();
    registerRewardsScenes();
    registerCollectionScenes();
    registerTradeScenes();
}
