#pragma once
// The change-settings row of the message filter panel (nib "HVChangeSettingsCell", reuse identifier
// "ChangeSettingsCell"): one button that hands the press to the row's delegate. A row without a
// delegate, or whose delegate is gone, ignores the press.
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace platform {
class Button;
}

class HVChangeSettingsCellDelegate {
public:
    virtual ~HVChangeSettingsCellDelegate() = default;
    virtual void onChangeSettingsPressed() = 0;
};

class HVChangeSettingsCell : public platform::TableViewCell {
public:
    static constexpr const char* kNibName = "HVChangeSettingsCell";
    static constexpr const char* kReuseIdentifier = "ChangeSettingsCell";
    static constexpr double kHeight = 56;

    // Registers the nib unless one of that name is registered already.
    static void registerNib();

    HVChangeSettingsCell();
    std::string className() const override { return "HVChangeSettingsCell"; }

    std::shared_ptr<HVChangeSettingsCellDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<HVChangeSettingsCellDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    const std::shared_ptr<platform::Button>& changeSettingsButton() const { return m_button; }

    // The button's action.
    void onChangeSettingsAction();

private:
    std::weak_ptr<HVChangeSettingsCellDelegate> m_delegate;
    std::shared_ptr<platform::Button> m_button;
};
