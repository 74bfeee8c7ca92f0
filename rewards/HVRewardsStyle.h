#pragma once
// The look the rewards screens share (brand fonts and colours, the red and outlined buttons) and the
// text measures their fitted labels use: one line for widths, the label's own width for heights,
// both with the middle-truncating break mode. The brand's colours, face names and red button are the
// shared ones of HVBrandStyle and HVBrandFont.
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVBrandStyle.h"

#include "core/util/Color.h"
#include "platform/ui/Color.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class Label;
} // namespace platform

namespace rewardsstyle {

using HVBrandFont::kBold;
using HVBrandFont::kBook;
using HVBrandFont::kCondensedBold;
constexpr const char* kDisplay = HVBrandFont::kCondensedBook;

using HVBrandStyle::darkGrey;
using HVBrandStyle::grey;
using HVBrandStyle::lightGrey;
using HVBrandStyle::makeRedButton;
using HVBrandStyle::offWhite;
using HVBrandStyle::red;

std::shared_ptr<platform::Label> makeLabel(const std::string& text, const char* fontName, double pointSize,
                                           const platform::Color& color);
// A button with a coloured outline and caption over a clear background.
std::shared_ptr<platform::Button> makeOutlineButton(const std::string& title, const platform::Color& color,
                                                    double pointSize = 14);

// The width the label's text needs on one line in `fontName` at the label's point size, plus `extra`;
// 1 pt for a label without text.
double fittedWidth(const platform::Label& label, const char* fontName, double extra = 1);
// The height the label's text needs within the label's width, in `fontName` (the label's own font
// when null), plus `extra`.
double fittedHeight(const platform::Label& label, const char* fontName = nullptr, double extra = 1);

} // namespace rewardsstyle
