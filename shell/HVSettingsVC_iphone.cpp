/*
 * Runs the settings screen. On load it takes the switches and trailing constraints from its nib
 * view and wires two switches and two buttons to handlers. Before each appearance it stores the
 * push client's real notification state in user defaults and sets both switches from defaults. The
 * handlers log a touch event and write the matching default; the reset brings back the hint flags,
 * and the messages button pushes the filter settings screen.
 */
#include "shell/HVSettingsVC_iphone.h"

#include "core/service/TouchEventManager.h"
#include "shell/HVSettingsVC_iphoneNib.h"
#include "shell/HVShellHooks.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVControl.h"
#include "shell/widgets/HVScreenAction.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/services/PushClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"

#include <string>

namespace {

// The hints the reset brings back, with the value each flag takes. "Hide_Special_Promo" is set, not
// cleared: the trade-in searches' special-promotion banner stays hidden after a reset.
struct ResetFlag {
    const char* key;
    bool value;
};
// onResetTutorials writes these in this order; the tutorials key is set true so that its switch
// shows on after a reset.
constexpr ResetFlag kResetFlags[] = {
    {HVSettingsVC_iphone::kShowTutorialsKey, true},
    {"HideTradeCenterTutorial", false},
    {"HideTradeCenterCondition", false},
    {"Hide_Special_Promo", true},
    {"ProfileCheckin", false},
    {"ProfileConsole", false},
    {"ProfileHomestore", false},
    {"ProfileMsgs", false},
};

std::string onOff(bool on) {
    return on ? "ON" : "OFF";
}

} // namespace

// Asking for the view here loads the nib and runs viewDidLoad, so the outlets and targets exist
// before the caller shows the screen.
std::shared_ptr<HVSettingsVC_iphone> HVSettingsVC_iphone::create() {
    auto screen = std::make_shared<HVSettingsVC_iphone>();
    screen->view();
    return screen;
}

HVSettingsVC_iphone::HVSettingsVC_iphone() : platform::ViewController(kNibName) {
    navigationItem().setTitle(kTitle);
}

void HVSettingsVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    // A view of another type leaves every outlet null; viewWillAppear and the handlers check for
    // null, so the screen stays inert rather than failing.
    auto nib = std::dynamic_pointer_cast<HVSettingsVC_iphoneNib>(view());
    if (!nib)
        return;
    m_pushNotificationsSwitch = nib->pushNotificationsSwitch();
    m_pushNotificationSwitchTrailingConstraint = nib->pushNotificationSwitchTrailingConstraint();
    m_tutorialsSwitch = nib->tutorialsSwitch();
    m_tutorialSwitchTrailingConstraint = nib->tutorialSwitchTrailingConstraint();

    // Each action goes through HVScreenAction::calling with a shared pointer to this screen.
    // shared_from_this needs the screen to be owned by a shared_ptr already, which create
    // provides.
    auto connect = [this, screen = std::static_pointer_cast<HVSettingsVC_iphone>(shared_from_this())](
                       platform::Control& control, platform::ControlEvents events,
                       void (HVSettingsVC_iphone::*action)()) {
        control.addTarget(this, HVScreenAction::calling(screen, action), events);
    };
    connect(*nib->pushNotificationsSwitch(), platform::ControlEvents::ValueChanged,
            &HVSettingsVC_iphone::onNotificationsUpdated);
    connect(*nib->tutorialsSwitch(), platform::ControlEvents::ValueChanged,
            &HVSettingsVC_iphone::onTutorialsUpdated);
    connect(*nib->resetButton(), platform::ControlEvents::TouchUpInside,
            &HVSettingsVC_iphone::onResetTutorials);
    connect(*nib->messagesButton(), platform::ControlEvents::TouchUpInside,
            &HVSettingsVC_iphone::onMessagesAction);
}

void HVSettingsVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    auto& defaults = platform::UserDefaults::standard();
    // The push client knows whether the person turned notifications off outside the application.
    defaults.setBool(platform::PushClient::shared().userPushNotificationsEnabled(), kNotificationsActiveKey);
    if (auto control = pushNotificationsSwitch())
        control->setOn(defaults.boolForKey(kNotificationsActiveKey), false);
    if (auto control = tutorialsSwitch())
        control->setOn(defaults.boolForKey(kShowTutorialsKey), false);
    // Only on screens shorter than kShortScreenHeight do both switches move to the short-screen
    // trailing constant; taller screens keep the nib's value.
    if (platform::Screen::main().bounds().height() < kShortScreenHeight) {
        for (const auto& constraint :
             {pushNotificationSwitchTrailingConstraint(), tutorialSwitchTrailingConstraint()})
            if (constraint)
                constraint->setConstant(kShortScreenSwitchTrailing);
    }
}

void HVSettingsVC_iphone::onNotificationsUpdated() {
    auto control = pushNotificationsSwitch();
    // A missing switch reads as off, so notifications are turned off.
    const bool on = control && control->isOn();
    TouchEventManager::trackTouchEventWithCustomStr(
        "-[HVSettingsVC_iphone onNotificationsUpdated:] turning notifications " + onOff(on) + "   ");
    platform::UserDefaults::standard().setBool(on, kNotificationsActiveKey);
    platform::PushClient::shared().setUserPushNotificationsEnabled(on);
    // Turning notifications off also clears the application icon's badge to zero.
    if (!on)
        platform::Application::shared().setApplicationIconBadgeNumber(0);
}

void HVSettingsVC_iphone::onTutorialsUpdated() {
    auto control = tutorialsSwitch();
    const bool on = control && control->isOn();
    TouchEventManager::trackTouchEventWithCustomStr(
        "-[HVSettingsVC_iphone onTutorialsUpdated:] turning tutorials " + onOff(on) + "   ");
    platform::UserDefaults::standard().setBool(on, kShowTutorialsKey);
}

void HVSettingsVC_iphone::onResetTutorials() {
    TouchEventManager::trackTouchEvent("-[HVSettingsVC_iphone onResetTutorials:]");
    // The shell hook runs first, and only when one is set; the flags below are written either way.
    if (const auto& resetTutorials = HVShellHooks::shared().resetTutorials)
        resetTutorials();
    auto& defaults = platform::UserDefaults::standard();
    for (const ResetFlag& flag : kResetFlags)
        defaults.setBool(flag.value, flag.key);
    // Brings the switch in line with the tutorials flag just set true, without animating.
    if (auto control = tutorialsSwitch())
        control->setOn(true, false);
    HVUtilsUI::displayToast(kResetToast);
}

void HVSettingsVC_iphone::onMessagesAction() {
    TouchEventManager::trackTouchEvent("-[HVSettingsVC_iphone onMessagesAction:]");
    auto navigation = navigationController();
    auto messageSettings = platform::Storyboard::named("Classes").instantiateViewControllerWithIdentifier(
        "HVMessageFilterSettingsVC_iphone");
    // Pushes only when the screen sits in a navigation controller and the storyboard returned a
    // screen; otherwise the tap leaves just the log entry.
    if (navigation && messageSettings)
        navigation->pushViewController(std::move(messageSettings), true);
}

// Closes the screen with the shell's fade pop.
void HVSettingsVC_iphone::willDismiss() {
    HVUtilsUI::popWithFade(*this);
}
