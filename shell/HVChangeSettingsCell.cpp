/*
 * Builds the change-settings row in code: a red-outlined white button, centred vertically with
 * 15-point side margins. A tap on the button goes through onChangeSettingsAction to the delegate,
 * which the row holds weakly. registerNib lets the scene registry create these rows by nib name.
 */
#include "shell/HVChangeSettingsCell.h"

#include "core/util/HVUtils.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVBrandFont.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/SceneRegistry.h"

using platform::LayoutAttribute;
using platform::LayoutConstraint;

// The hasNib check makes repeated calls harmless: the first registration stays. The factory
// ignores its owner argument.
void HVChangeSettingsCell::registerNib() {
    auto& registry = platform::SceneRegistry::shared();
    if (registry.hasNib(kNibName))
        return;
    registry.registerNib(kNibName,
                         [](platform::ViewController*) { return std::make_shared<HVChangeSettingsCell>(); });
}

HVChangeSettingsCell::HVChangeSettingsCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    // The 320 width is only a starting frame; the leading and trailing constraints set the
    // button's real width.
    setFrame(platform::Rect(0, 0, 320, kHeight));
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    const platform::Color red = HVUtilsUI::uiColor(HVUtils::RedColor());

    m_button = std::make_shared<platform::Button>();
    m_button->setTitle("CHANGE NOTIFICATION SETTINGS", platform::ControlState::Normal);
    m_button->setTitleColor(red, platform::ControlState::Normal);
    // A darker red marks the highlighted (pressed) state.
    m_button->setTitleColor(HVUtilsUI::uiColor(HVUtils::darkerColorForColor(HVUtils::RedColor())),
                            platform::ControlState::Highlighted);
    m_button->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, 15));
    m_button->setBackgroundColor(platform::Color::whiteColor());
    m_button->layer().setBorderColor(red);
    m_button->layer().setBorderWidth(1);
    m_button->layer().setCornerRadius(3);
    // A 36-point button centred in the 56-point row leaves 10 points above and below.
    LayoutConstraint::make(m_button, LayoutAttribute::Leading, 15);
    LayoutConstraint::make(m_button, LayoutAttribute::Trailing, 15);
    LayoutConstraint::make(m_button, LayoutAttribute::CenterY, 0);
    LayoutConstraint::make(m_button, LayoutAttribute::Height, 36);
    contentView()->addSubview(m_button);

    // The row owns its button, so the action need not keep the row alive.
    m_button->addTarget(
        this, [this](platform::Control&) { onChangeSettingsAction(); },
        platform::ControlEvents::TouchUpInside);
}

// delegate() locks the weak pointer: a row with no delegate, or one whose delegate has been
// released, drops the press.
void HVChangeSettingsCell::onChangeSettingsAction() {
    if (auto target = delegate())
        target->onChangeSettingsPressed();
}
