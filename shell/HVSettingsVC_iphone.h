#pragma once
// The "SETTINGS" screen the drawer opens: push notifications and tutorials switched on and off, the
// reset of every one-time hint and tutorial, and the way to the message notification settings. Its
// views come from the nib "HVSettingsVC~iphone". The screen keeps no state: each appearance reads
// the two flags again and each change is stored at once.
#include "shell/HVNavigationHooks.h"

#include "platform/ui/ViewController.h"

#include <memory>

namespace platform {
class LayoutConstraint;
class Switch;
} // namespace platform

class HVSettingsVC_iphone : public platform::ViewController, public HVDismissing {
public:
    static constexpr const char* kNibName = "HVSettingsVC~iphone";
    static constexpr const char* kTitle = "SETTINGS";
    static constexpr const char* kResetToast = "Tutorials have been reset.";
    // On the 3.5-inch screen (under 568 points high) both switches sit this far from the right edge.
    static constexpr double kShortScreenHeight = 568;
    static constexpr double kShortScreenSwitchTrailing = 45;

    // The user-defaults keys the screen writes.
    static constexpr const char* kNotificationsActiveKey = "NotificationsActive";
    static constexpr const char* kShowTutorialsKey = "ShowTutorials";

    // init: titled, its view loaded from the nib.
    static std::shared_ptr<HVSettingsVC_iphone> create();
    HVSettingsVC_iphone();

    // Outlets (null before the view loads).
    std::shared_ptr<platform::Switch> pushNotificationsSwitch() const {
        return m_pushNotificationsSwitch.lock();
    }
    std::shared_ptr<platform::LayoutConstraint> pushNotificationSwitchTrailingConstraint() const {
        return m_pushNotificationSwitchTrailingConstraint.lock();
    }
    std::shared_ptr<platform::Switch> tutorialsSwitch() const { return m_tutorialsSwitch.lock(); }
    std::shared_ptr<platform::LayoutConstraint> tutorialSwitchTrailingConstraint() const {
        return m_tutorialSwitchTrailingConstraint.lock();
    }

    // The nib's actions.
    void onNotificationsUpdated();
    void onTutorialsUpdated();
    void onResetTutorials();
    void onMessagesAction();

    // HVDismissing: the fade pop.
    void willDismiss() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::weak_ptr<platform::Switch> m_pushNotificationsSwitch;
    std::weak_ptr<platform::LayoutConstraint> m_pushNotificationSwitchTrailingConstraint;
    std::weak_ptr<platform::Switch> m_tutorialsSwitch;
    std::weak_ptr<platform::LayoutConstraint> m_tutorialSwitchTrailingConstraint;
};
