#pragma once
// The look the cart's rows share: the red check-out button and the measuring of a figure's width.
#include "shop/HVCheckoutButton.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <memory>
#include <string>

namespace HVCartStyle {

std::shared_ptr<HVCheckoutButton> checkoutButton(const std::string& title);
// The text's width in the named brand face at the label's size, within `maxWidth` x `maxHeight`
// (middle truncation).
double measuredWidth(const std::string& text, const char* fontName, const platform::Label& label,
                     double maxWidth, double maxHeight);

} // namespace HVCartStyle
