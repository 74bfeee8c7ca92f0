#include "app/HVFeatureScenes.h"

// Each feature adds its registration function here as it is built, in layer order.
void registerFeatureScenes() {}
