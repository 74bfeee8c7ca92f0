/*
 * Registers the store and message views in the shared scene registry. Four view classes register
 * their own nibs. The filter panel's nib is added here with a factory that builds it at a fixed
 * 320 by 280 frame. The filter settings screen is registered as a scene under its storyboard name.
 */
#include "stores/views/HVStoreViewsScenes.h"

#include "stores/views/HVMessageCell.h"
#include "stores/views/HVMessageFilterCell.h"
#include "stores/views/HVMessageFilterSettingsVC_iphone.h"
#include "stores/views/HVMessageFilterView.h"
#include "stores/views/HVMessageNotificationSettingCell.h"
#include "stores/views/HVStoreViewNib.h"

#include "platform/ui/SceneRegistry.h"

namespace {

// The size the filter panel is drawn at on its own (its hosts size it themselves).
constexpr platform::Rect kFilterPanelFrame{0, 0, 320, 280};

} // namespace

void registerStoreViewsScenes() {
    HVStoreViewNib::registerNib();
    HVMessageCell::registerNib();
    HVMessageFilterCell::registerNib();
    HVMessageNotificationSettingCell::registerNib();
    auto& registry = platform::SceneRegistry::shared();
    registry.registerNib(HVMessageFilterView::kNibName, [](platform::ViewController*) {
        return std::shared_ptr<platform::View>(HVMessageFilterView::initWithFrame(kFilterPanelFrame));
    });
    registry.registerScene<HVMessageFilterSettingsVC_iphone>(HVMessageFilterSettingsVC_iphone::kStoryboard);
}
