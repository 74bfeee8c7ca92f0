/*
 * Free functions, with no state, that give the cart rows a shared look: one builds the red
 * check-out button and one measures a label's text in a brand face.
 */
#include "shop/HVCartStyle.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVWidgetColor.h"

#include "core/util/HVUtils.h"
#include "platform/ui/TextLayout.h"

namespace HVCartStyle {

std::shared_ptr<HVCheckoutButton> checkoutButton(const std::string& title) {
    // The button is 130 by 36; HVCartTopCheckOutCell::layoutSubviews places it at exactly that
    // size, so the two sizes must change together.
    auto button = std::make_shared<HVCheckoutButton>(platform::Rect(0, 0, 130, 36));
    button->setTitle(title, platform::ControlState::Normal);
    button->setTitleColor(platform::Color::whiteColor(), platform::ControlState::Normal);
    button->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, 16));
    button->setBackgroundColor(HVWidgetColor::ui(HVUtils::RedColor()));
    button->layer().setCornerRadius(3);
    return button;
}

double measuredWidth(const std::string& text, const char* fontName, const platform::Label& label,
                     double maxWidth, double maxHeight) {
    // Negative bounds are clamped to 0 by std::max, and the text is measured on one line. Only the
    // width is returned; for example, maxWidth -5 measures within 0.
    return platform::TextLayout::measure(text, HVBrandFont::fontWithName(fontName, label.font().pointSize()),
                                         {std::max(0.0, maxWidth), std::max(0.0, maxHeight)},
                                         platform::LineBreakMode::TruncateMiddle, 1)
        .width;
}

} // namespace HVCartStyle
