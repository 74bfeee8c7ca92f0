#pragma once
// One row of the push message settings (nib "HVMessageNotificationSettingCell", reuse identifier
// "MessageNotificationSettingCell"): a category's title in its colour, its description and a switch;
// or, tagged "ToggleMessageNotification", the master switch of the device's notifications. Sliding
// the switch or tapping anywhere on the row tells the delegate the row's tag and the new state.
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class Label;
class LayoutConstraint;
class Switch;
} // namespace platform

class HVMessageNotificationSettingCellDelegate {
public:
    virtual ~HVMessageNotificationSettingCellDelegate() = default;
    virtual void turnOnNotificationFor(const std::string& tag) = 0;
    virtual void turnOffNotificationFor(const std::string& tag) = 0;
};

class HVMessageNotificationSettingCell : public platform::TableViewCell {
public:
    static constexpr const char* kNibName = "HVMessageNotificationSettingCell";
    static constexpr const char* kReuseIdentifier = "MessageNotificationSettingCell";
    static constexpr const char* kMasterTag = "ToggleMessageNotification";
    static constexpr const char* kNotificationsActiveKey = "NotificationsActive";
    static constexpr const char* kMessagesNotificationOffKey = "MessagesNotificationOff";
    static constexpr double kWidth = 320;
    static constexpr double kMaximumDescriptionHeight = 51;
    static constexpr double kSwitchTrailing = 15;
    static constexpr double kShortScreenHeight = 568;
    static constexpr double kShortScreenSwitchTrailing = 45;

    // Registers the nib unless one of that name is registered already.
    static void registerNib();
    // The row as its nib makes it, its switch and tap control wired.
    static std::shared_ptr<HVMessageNotificationSettingCell> create();
    HVMessageNotificationSettingCell();
    std::string className() const override { return "HVMessageNotificationSettingCell"; }

    void loadTitleDescriptionTextTitleColorAndTag(const std::string& title, const std::string& description,
                                                  const platform::Color& titleColor, const std::string& tag);
    // The switch's value-changed action.
    void onNotificationValueChange();
    // A tap on the row: the switch flips, with the same effect.
    void onSelectionAction();

    const std::string& notificationTag() const { return m_notificationTag; }
    std::shared_ptr<HVMessageNotificationSettingCellDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<HVMessageNotificationSettingCellDelegate> delegate) {
        m_delegate = std::move(delegate);
    }

    // Outlets.
    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::Label>& descriptionLabel() const { return m_descriptionLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& descriptionLabelHeightConstraint() const {
        return m_descriptionLabelHeightConstraint;
    }
    const std::shared_ptr<platform::Switch>& notificationSwitch() const { return m_notificationSwitch; }
    const std::shared_ptr<platform::LayoutConstraint>& notificationSwitchTrailingConstraint() const {
        return m_notificationSwitchTrailingConstraint;
    }
    const std::shared_ptr<platform::Button>& selectionControl() const { return m_selectionControl; }

    void layoutSubviews() override;

private:
    double rowHeight() const;

    std::shared_ptr<platform::Label> m_titleLabel;
    std::shared_ptr<platform::Label> m_descriptionLabel;
    std::shared_ptr<platform::LayoutConstraint> m_descriptionLabelHeightConstraint;
    std::shared_ptr<platform::Switch> m_notificationSwitch;
    std::shared_ptr<platform::LayoutConstraint> m_notificationSwitchTrailingConstraint;
    std::shared_ptr<platform::Button> m_selectionControl;
    std::string m_notificationTag;
    std::weak_ptr<HVMessageNotificationSettingCellDelegate> m_delegate;
};
