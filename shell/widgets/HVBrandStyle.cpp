/*
 * Converts the brand colours of HVUtils into view-layer colours through HVWidgetColor::ui and
 * builds the shared red button from them. Each colour function converts anew on each call and
 * keeps no cached value.
 */
#include "shell/widgets/HVBrandStyle.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVWidgetColor.h"

#include "core/util/HVUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace HVBrandStyle {

platform::Color red() {
    return HVWidgetColor::ui(HVUtils::RedColor());
}
platform::Color grey() {
    return HVWidgetColor::ui(HVUtils::GrayColor());
}
platform::Color darkGrey() {
    return HVWidgetColor::ui(HVUtils::DarkGrayColor());
}
platform::Color offWhite() {
    return HVWidgetColor::ui(HVUtils::OffWhiteColor());
}
platform::Color lightGrey() {
    return HVWidgetColor::ui(HVUtils::LightGrayColor());
}
platform::Color paleBackground() {
    return HVWidgetColor::ui(HVUtils::NavBarOffWhiteColor());
}

std::shared_ptr<platform::Button> makeRedButton(const std::string& title, double pointSize) {
    auto button = std::make_shared<platform::Button>();
    button->setTitle(title, platform::ControlState::Normal);
    button->setTitleColor(platform::Color::whiteColor(), platform::ControlState::Normal);
    // White at 60% opacity while pressed, so the caption dims against the red.
    button->setTitleColor(platform::Color::withWhite(1, 0.6), platform::ControlState::Highlighted);
    // Without a logAs name, a missing bold face falls back to the system font and writes no log
    // line.
    button->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kBold, pointSize));
    button->setBackgroundColor(red());
    button->layer().setCornerRadius(3);
    return button;
}

} // namespace HVBrandStyle
