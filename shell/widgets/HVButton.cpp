/*
 * Gives the button its pressed, normal and disabled looks and delays actions sent to other
 * targets. customInit runs from each constructor and from the nib wake-up; it reads the current
 * background and title colours and derives darker pressed ones. The self-targets and
 * setHighlighted swap between the two pairs, while setEnabled switches to the fixed disabled pair.
 * sendAction runs the button's own actions at once and hands every other one to HVDelayedAction.
 */
#include "shell/widgets/HVButton.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVDelayedAction.h"
#include "shell/widgets/HVWidgetColor.h"

#include "platform/ui/Label.h"

using platform::ControlEvents;
using platform::ControlState;

HVButton::HVButton() : HVButton(platform::Rect()) {}

HVButton::HVButton(const platform::Rect& frame, platform::ButtonType type) : Button(frame, type) {
    customInit();
}

void HVButton::customInit() {
    const auto& label = titleLabel();
    // An untitled button keeps its font, and it gets no highlighted text colour.
    if (!label->text().empty()) {
        label->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, label->font().pointSize()));
        label->setHighlightedTextColor(HVWidgetColor::darker(titleColorForState(ControlState::Normal)));
    }
    m_defaultBGColor = backgroundColor();
    m_selectedBGColor = HVWidgetColor::darker(m_defaultBGColor);
    // What the title label shows in the normal state.
    m_defaultTextColor = titleColorForState(ControlState::Normal);
    m_selectedTextColor = HVWidgetColor::darker(m_defaultTextColor);
    // The button owns these actions, so they may hold it plainly.
    removeTarget(this);
    // Removing the earlier self-targets just before this keeps a second customInit, such as one
    // from awakeFromNib, from adding each handler twice.
    addTarget(
        this, [this](platform::Control&) { didTouchButton(); }, ControlEvents::TouchDown);
    addTarget(
        this, [this](platform::Control&) { didEndTouch(); }, ControlEvents::TouchUpInside);
}

void HVButton::showColors(const platform::Color& background, const platform::Color& text) {
    setBackgroundColor(background);
    setTitleColor(text, ControlState::Normal);
}

void HVButton::didTouchButton() {
    showColors(m_selectedBGColor, m_selectedTextColor);
}

void HVButton::didEndTouch() {
    showColors(m_defaultBGColor, m_defaultTextColor);
}

void HVButton::setHighlighted(bool highlighted) {
    if (highlighted)
        showColors(m_selectedBGColor, m_selectedTextColor);
    else
        showColors(m_defaultBGColor, m_defaultTextColor);
    Button::setHighlighted(highlighted);
}

// Re-enabling returns to the normal colours, not to the pressed ones.
void HVButton::setEnabled(bool enabled) {
    Button::setEnabled(enabled);
    if (enabled)
        showColors(m_defaultBGColor, m_defaultTextColor);
    else
        showColors(disabledBackgroundColor(), disabledTextColor());
}

void HVButton::sendAction(const Action& action, const void* target, ControlEvents events) {
    // The button's own look changes run at once; only the actions of other targets wait, so the
    // pressed colours appear before those actions fire.
    if (target == this) {
        Button::sendAction(action, target, events);
        return;
    }
    HVDelayedAction::send(*this, action);
}
