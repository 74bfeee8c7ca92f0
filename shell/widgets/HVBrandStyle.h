#pragma once
// The brand's colours and its filled red button as the feature screens' style files share them: the
// reds, greys and off-whites of HVUtils as the view layer draws them, and the one red button, so each
// feature's style file keeps only the looks of its own.
#include "platform/ui/Color.h"

#include <memory>
#include <string>

namespace platform {
class Button;
} // namespace platform

namespace HVBrandStyle {

platform::Color red();
platform::Color grey();
platform::Color darkGrey();
platform::Color offWhite();
platform::Color lightGrey();
// The off-white behind navigation bars and pale panels.
platform::Color paleBackground();

// A filled red button with a white bold caption (dimmed while pressed) and rounded corners.
std::shared_ptr<platform::Button> makeRedButton(const std::string& title, double pointSize = 15);

} // namespace HVBrandStyle
