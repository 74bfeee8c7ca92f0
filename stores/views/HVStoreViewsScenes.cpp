#include "stores/views/HVStoreViewsScenes.h"

#include "stores/views/HVStoreViewNib.h"

void registerStoreViewsScenes() {
    HVStoreViewNib::registerNib();
}
