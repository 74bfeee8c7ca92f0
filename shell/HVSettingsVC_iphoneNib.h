#pragma once
// The content of the interface file "HVSettingsVC~iphone": two groups of rows on the off-white
// background. NOTIFICATIONS holds the push switch and the row to the message settings; TUTORIALS
// holds the tutorials switch and the reset button with a line saying what it does. Each switch is
// placed by a trailing constraint. Registered as the nib of that name; the settings screen takes its
// outlets from here and connects the actions.
#include "platform/ui/View.h"

#include <memory>

namespace platform {
class Button;
class LayoutConstraint;
class Switch;
} // namespace platform
class HVControl;

class HVSettingsVC_iphoneNib : public platform::View {
public:
    static constexpr double kSwitchTrailing = 15;
    static constexpr double kRowHeight = 54;

    // Registers the nib unless one of that name is registered already.
    static void registerNib();

    HVSettingsVC_iphoneNib();
    std::string className() const override { return "HVSettingsVC_iphoneNib"; }

    const std::shared_ptr<platform::Switch>& pushNotificationsSwitch() const {
        return m_pushNotificationsSwitch;
    }
    const std::shared_ptr<platform::LayoutConstraint>& pushNotificationSwitchTrailingConstraint() const {
        return m_pushTrailing;
    }
    const std::shared_ptr<platform::Switch>& tutorialsSwitch() const { return m_tutorialsSwitch; }
    const std::shared_ptr<platform::LayoutConstraint>& tutorialSwitchTrailingConstraint() const {
        return m_tutorialsTrailing;
    }
    const std::shared_ptr<HVControl>& messagesButton() const { return m_messagesButton; }
    const std::shared_ptr<platform::Button>& resetButton() const { return m_resetButton; }

private:
    std::shared_ptr<platform::Switch> m_pushNotificationsSwitch;
    std::shared_ptr<platform::LayoutConstraint> m_pushTrailing;
    std::shared_ptr<platform::Switch> m_tutorialsSwitch;
    std::shared_ptr<platform::LayoutConstraint> m_tutorialsTrailing;
    std::shared_ptr<HVControl> m_messagesButton;
    std::shared_ptr<platform::Button> m_resetButton;
};
