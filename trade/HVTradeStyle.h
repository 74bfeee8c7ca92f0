#pragma once
// The look the Trade Center's screens share: brand fonts and colours, the red and outlined buttons,
// the grey section headings, and the text measure their fitted labels use (the label's width,
// unbounded height, middle-truncating break mode). The brand's colours, face names and red button
// are the shared ones of HVBrandStyle and HVBrandFont.
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVBrandStyle.h"

#include "platform/ui/Color.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class Label;
} // namespace platform

namespace tradestyle {

using HVBrandFont::kBold;
using HVBrandFont::kBook;
using HVBrandFont::kCondensedBold;

using HVBrandStyle::darkGrey;
using HVBrandStyle::grey;
using HVBrandStyle::lightGrey;
using HVBrandStyle::makeRedButton;
using HVBrandStyle::offWhite;
using HVBrandStyle::paleBackground;
using HVBrandStyle::red;

// A clear label in the brand font; `lines` 0 wraps words without limit.
std::shared_ptr<platform::Label> makeLabel(const std::string& text, const char* fontName, double pointSize,
                                           const platform::Color& color, int lines = 1);
// A white button with a grey outline and a caption in `color`.
std::shared_ptr<platform::Button> makeOutlineButton(const std::string& title, const platform::Color& color,
                                                    double pointSize = 14);
// A borderless button whose caption reads like a link.
std::shared_ptr<platform::Button> makeLinkButton(const std::string& title, double pointSize = 14);

// The height `text` needs within `width` in `fontName` at `pointSize`, unbounded, with the
// middle-truncating break mode (word wrapping when `wordWrap`).
double textHeight(const std::string& text, const char* fontName, double pointSize, double width,
                  bool wordWrap = false);
// The same for a label's own text, width and point size, in `fontName`.
double labelTextHeight(const platform::Label& label, const char* fontName, bool wordWrap = false);

} // namespace tradestyle
