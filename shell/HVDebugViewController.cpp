/*
 * Shows a fault-injection debug screen with two switches and a slider, and keeps their settings in
 * step with the app delegate. loadView places the controls at fixed positions, stores them in
 * members, and connects the switches to switchToggled and the slider to sliderValueChanged through
 * weak references. viewDidLoad copies the delegate's current flags and modifier into the controls.
 * A switch change is written to the delegate at once, but moving the slider only updates the
 * label. The modifier reaches the delegate when bad web services is switched on, or when the
 * screen disappears with it on. Each step returns early when the delegate or a control is missing.
 */
#include "shell/HVDebugViewController.h"

#include "core/util/HVUtils.h"
#include "shell/HVAppDelegate.h"
#include "shell/HVNibLayout.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVScreenAction.h"
#include "shell/widgets/SolidoBookLabel.h"
#include "shell/widgets/SolidoCondensedBoldLabel.h"

#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"

#include <climits>
#include <cmath>

using HVNibLayout::pinned;
using HVNibLayout::spanning;

namespace {

// Screen width used for placement; a switch's right edge sits kInset from it.
constexpr double kWidth = 320;
constexpr double kInset = 15;

// A fixed 220×31 title at the left inset, at height y.
std::shared_ptr<platform::Label> rowTitle(const std::string& text, double y) {
    auto label = std::make_shared<SolidoBookLabel>(platform::Rect(), 17);
    label->setText(text);
    label->setTextColor(HVUtilsUI::uiColor(HVUtils::DarkGrayColor()));
    return pinned(std::shared_ptr<platform::Label>(label), kInset, y, 220, 31);
}

// Right-aligned: x = 320 - 15 - Switch::kWidth.
std::shared_ptr<platform::Switch> rowSwitch(double y) {
    auto control = std::make_shared<platform::Switch>();
    control->setOnTintColor(HVUtilsUI::uiColor(HVUtils::RedColor()));
    return pinned(control, kWidth - kInset - platform::Switch::kWidth, y, platform::Switch::kWidth,
                  platform::Switch::kHeight);
}

} // namespace

std::shared_ptr<HVDebugViewController> HVDebugViewController::create() {
    return std::make_shared<HVDebugViewController>();
}

// For example, 37.9 shows "Curr. 37%", -2.5 shows "Curr. -2%", NaN shows "Curr. 0%", and 1e10
// shows INT_MAX.
std::string HVDebugViewController::modifierText(float value) {
    // Cut towards zero, as a whole number; a value no int holds is shown at its bound.
    int whole = 0;
    if (std::isfinite(value))
        whole = value >= static_cast<float>(INT_MAX)   ? INT_MAX
                : value <= static_cast<float>(INT_MIN) ? INT_MIN
                                                       : static_cast<int>(std::trunc(value));
    return "Curr. " + std::to_string(whole) + "%";
}

void HVDebugViewController::loadView() {
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::OffWhiteColor()));

    auto heading = std::make_shared<SolidoCondensedBoldLabel>(platform::Rect(), 14);
    heading->setText("FAULT INJECTION");
    heading->setTextColor(HVUtilsUI::uiColor(HVUtils::GrayColor()));
    root->addSubview(spanning(heading, kInset, 16, 24, kWidth));

    root->addSubview(rowTitle("Bad Web Services", 48));
    auto badWebservices = rowSwitch(48);
    root->addSubview(badWebservices);

    auto slider = std::make_shared<platform::Slider>();
    slider->setMinimumValue(kSliderMinimum);
    slider->setMaximumValue(kSliderMaximum);
    slider->setMinimumTrackTintColor(HVUtilsUI::uiColor(HVUtils::RedColor()));
    root->addSubview(pinned(slider, kInset, 92, 200, 31));

    auto modifier = std::make_shared<SolidoBookLabel>(platform::Rect(), 15);
    modifier->setTextColor(HVUtilsUI::uiColor(HVUtils::GrayColor()));
    modifier->setTextAlignment(platform::TextAlignment::Right);
    // The label starts at the slider's minimum; viewDidLoad may replace it with the delegate's
    // value.
    modifier->setText(modifierText(static_cast<float>(kSliderMinimum)));
    root->addSubview(pinned(modifier, 225, 92, kWidth - 225 - kInset, 31));

    root->addSubview(rowTitle("Null Data", 144));
    auto nullData = rowSwitch(144);
    root->addSubview(nullData);

    m_badWebservicesSwitch = badWebservices;
    m_nullDataSwitch = nullData;
    m_badwebservicesSlider = slider;
    m_currWebServiceModifierLbl = modifier;

    // Requires the controller to be held by a shared_ptr already, as create() does.
    std::weak_ptr<HVDebugViewController> weakSelf =
        std::static_pointer_cast<HVDebugViewController>(shared_from_this());
    for (const auto& control : {badWebservices, nullData})
        control->addTarget(
            this,
            [weakSelf](platform::Control& sender) {
                if (auto self = weakSelf.lock())
                    self->switchToggled(sender);
            },
            platform::ControlEvents::ValueChanged);
    slider->addTarget(this,
                      HVScreenAction::calling(weakSelf.lock(), &HVDebugViewController::sliderValueChanged),
                      platform::ControlEvents::ValueChanged);
    setView(std::move(root));
}

void HVDebugViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    auto delegate = HVAppDelegate::shared();
    if (!delegate)
        return;
    if (auto control = badWebservicesSwitch())
        control->setOn(delegate->debugBadWebservicesEnabled());
    if (auto control = nullDataSwitch())
        control->setOn(delegate->debugNullDataEnabled());
    // A modifier of 0 or less is not applied, so the slider and label keep the minimum set in
    // loadView.
    if (const float modifier = delegate->debugBadWebserviceModifier(); modifier > 0) {
        if (auto slider = badwebservicesSlider())
            slider->setValue(modifier);
        setCurrModifierText(modifier);
    }
}

void HVDebugViewController::switchToggled(const platform::Control& sender) {
    auto delegate = HVAppDelegate::shared();
    if (!delegate)
        return;
    // The sender is identified by comparing addresses with the stored switches.
    if (auto control = nullDataSwitch(); control && control.get() == &sender) {
        delegate->setDebugNullDataEnabled(control->isOn());
    } else if (auto control = badWebservicesSwitch(); control && control.get() == &sender) {
        delegate->setDebugBadWebservicesEnabled(control->isOn());
        // The slider's value is only sent when the switch turns on; turning it off leaves the
        // stored modifier as it was.
        if (auto slider = badwebservicesSlider(); slider && control->isOn())
            delegate->setDebugBadWebserviceModifier(static_cast<float>(slider->value()));
    }
}

// Only the label changes here; the delegate receives the value when the switch is toggled on or
// the screen disappears.
void HVDebugViewController::sliderValueChanged() {
    if (auto slider = badwebservicesSlider())
        setCurrModifierText(static_cast<float>(slider->value()));
}

void HVDebugViewController::setCurrModifierText(float value) {
    if (auto label = currWebServiceModifierLbl())
        label->setText(modifierText(value));
}

// Saves the slider's final value on leaving, so drags made after the switch was turned on are
// kept.
void HVDebugViewController::viewWillDisappear(bool animated) {
    platform::ViewController::viewWillDisappear(animated);
    auto delegate = HVAppDelegate::shared();
    auto control = badWebservicesSwitch();
    auto slider = badwebservicesSlider();
    if (delegate && control && slider && control->isOn())
        delegate->setDebugBadWebserviceModifier(static_cast<float>(slider->value()));
}
