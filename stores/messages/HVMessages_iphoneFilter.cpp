// The inbox's category filter panel (sliding up over the list) and the way to the message settings.
#include "stores/messages/HVMessages_iphone.h"

#include "stores/views/HVMessageFilterSettingsVC_iphone.h"

#include "core/service/TouchEventManager.h"

#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewAnimator.h"

// MARK: Filter panel

void HVMessages_iphone::onFilterAction() {
    // Hiding pushes the panel down by m_defaultTableViewHeight, and showing sets the constraint to
    // 0. The label names what the next tap does. Bar items are rebuilt, then the move is animated
    // over 0.25 s.
    if (m_isFilterShowing) {
        m_filterViewBottomConstraint->setConstant(m_defaultTableViewHeight);
        m_filterTitleLabel->setText("FILTER");
        m_isFilterShowing = false;
    } else {
        m_filterViewBottomConstraint->setConstant(0);
        m_filterTitleLabel->setText("DONE");
        m_isFilterShowing = true;
    }
    setRightBarItem();
    std::weak_ptr<platform::View> root = view();
    platform::ViewAnimator::animate(0.25, [root] {
        if (auto v = root.lock()) {
            v->setNeedsLayout();
            v->layoutIfNeeded();
        }
    });
}

void HVMessages_iphone::filterSelected(const std::string& key) {
    // m_selectedFilters holds the keys the user has turned off: selecting removes every copy of
    // the key, and unselecting appends it. After either change the list is rebuilt.
    std::erase(m_selectedFilters, key);
    updateMessages();
}

void HVMessages_iphone::filterUnselected(const std::string& key) {
    m_selectedFilters.push_back(key);
    updateMessages();
}

void HVMessages_iphone::onChangeSettingsPressed() {
    TouchEventManager::trackTouchEvent("-[HVMessages_iphone onChangeSettingsPressed]");
    // Resets the label and flag to the hidden state, then pushes the settings screen without
    // animation. Nothing is pushed if there is no navigation controller.
    m_filterTitleLabel->setText("FILTER");
    m_isFilterShowing = false;
    if (auto navigation = navigationController())
        navigation->pushViewController(HVMessageFilterSettingsVC_iphone::create(), false);
}

void HVMessages_iphone::onSettingAction() {
    // Pushes the same settings screen, without touching the filter panel's state.
    TouchEventManager::trackTouchEvent("-[HVMessages_iphone onSettingAction:]");
    if (auto navigation = navigationController())
        navigation->pushViewController(HVMessageFilterSettingsVC_iphone::create(), false);
}
