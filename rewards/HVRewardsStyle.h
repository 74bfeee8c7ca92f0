#pragma once
// The look the rewards screens share (brand fonts and colours, the red and outlined buttons) and the
// text measures their fitted labels use: one line for widths, the label's own width for heights,
// both with the middle-truncating break mode.
#include "core/util/Color.h"
#include "platform/ui/Color.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class Label;
} // namespace platform

namespace rewardsstyle {

constexpr const char* kBook = "SolidoHV-Book";
constexpr const char* kBold = "SolidoHV-Bold";
constexpr const char* kCondensedBold = "SolidoCondensedHV-Bold";
constexpr const char* kDisplay = "ZavediVudavudezIV-Orar";

platform::Color red();
platform::Color grey();
platform::Color darkGrey();
platform::Color offWhite();
platform::Color lightGrey();

std::shared_ptr<platform::Label> makeLabel(const std::string& text, const char* fontName, double pointSize,
                                           const platform::Color& color);
// A filled red button with a white bold caption.
std::shared_ptr<platform::Button> makeRedButton(const std::string& title, double pointSize = 15);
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
