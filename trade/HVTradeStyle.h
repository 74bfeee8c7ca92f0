#pragma once
// The look the Trade Center's screens share: brand fonts and colours, the red and outlined buttons,
// the grey section headings, and the text measure their fitted labels use (the label's width,
// unbounded height, middle-truncating break mode).
#include "platform/ui/Color.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class Label;
} // namespace platform

namespace tradestyle {

constexpr const char* kBook = "SolidoHV-Book";
constexpr const char* kBold = "SolidoHV-Bold";
constexpr const char* kCondensedBold = "SolidoCondensedHV-Bold";

platform::Color red();
platform::Color grey();
platform::Color darkGrey();
platform::Color offWhite();
platform::Color lightGrey();
platform::Color paleBackground();

// A clear label in the brand font; `lines` 0 wraps words without limit.
std::shared_ptr<platform::Label> makeLabel(const std::string& text, const char* fontName, double pointSize,
                                           const platform::Color& color, int lines = 1);
// A filled red button with a white bold caption.
std::shared_ptr<platform::Button> makeRedButton(const std::string& title, double pointSize = 15);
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
