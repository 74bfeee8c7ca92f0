/*
 * Builds the Trade Center's shared widgets in the brand font and colours, and measures text for
 * fitted labels. Each factory returns a new, already styled shared object. The measures bound the
 * width and leave the height open, so the result is the height the text would take.
 */
#include "trade/HVTradeStyle.h"

#include "shell/widgets/HVBrandFont.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"

#include <limits>

namespace tradestyle {

std::shared_ptr<platform::Label> makeLabel(const std::string& text, const char* fontName, double pointSize,
                                           const platform::Color& color, int lines) {
    auto label = std::make_shared<platform::Label>();
    label->setText(text);
    label->setFont(HVBrandFont::fontWithName(fontName, pointSize));
    label->setTextColor(color);
    label->setBackgroundColor(platform::Color::clearColor());
    label->setNumberOfLines(lines);
    // Exactly one line truncates at the tail. Any other count, 0 included, wraps at word
    // boundaries.
    label->setLineBreakMode(lines == 1 ? platform::LineBreakMode::TruncateTail
                                       : platform::LineBreakMode::WordWrap);
    return label;
}

std::shared_ptr<platform::Button> makeOutlineButton(const std::string& title, const platform::Color& color,
                                                    double pointSize) {
    auto button = std::make_shared<platform::Button>();
    button->setTitle(title, platform::ControlState::Normal);
    button->setTitleColor(color, platform::ControlState::Normal);
    // When pressed, the outlined and link buttons both turn their caption dark grey, whatever
    // colour it has normally.
    button->setTitleColor(darkGrey(), platform::ControlState::Highlighted);
    button->titleLabel()->setFont(HVBrandFont::fontWithName(kBold, pointSize));
    button->setBackgroundColor(platform::Color::whiteColor());
    button->layer().setBorderColor(lightGrey());
    button->layer().setBorderWidth(1);
    button->layer().setCornerRadius(3);
    return button;
}

std::shared_ptr<platform::Button> makeLinkButton(const std::string& title, double pointSize) {
    auto button = std::make_shared<platform::Button>();
    button->setTitle(title, platform::ControlState::Normal);
    button->setTitleColor(red(), platform::ControlState::Normal);
    button->setTitleColor(darkGrey(), platform::ControlState::Highlighted);
    button->titleLabel()->setFont(HVBrandFont::fontWithName(kBold, pointSize));
    button->setBackgroundColor(platform::Color::clearColor());
    return button;
}

double textHeight(const std::string& text, const char* fontName, double pointSize, double width,
                  bool wordWrap) {
    const auto font = HVBrandFont::fontWithName(fontName, pointSize);
    // The largest double as the height bound lets the measure grow freely, so only the width
    // limits the layout.
    const double unbounded = std::numeric_limits<double>::max();
    return platform::TextLayout::measure(text, font, {width, unbounded},
                                         wordWrap ? platform::LineBreakMode::WordWrap
                                                  : platform::LineBreakMode::TruncateMiddle)
        .height;
}

double labelTextHeight(const platform::Label& label, const char* fontName, bool wordWrap) {
    // Only the point size comes from the label's font. The face comes from `fontName`, so a label
    // set in another face is measured as if it used `fontName`. The width is whatever the label's
    // bounds hold at call time.
    return textHeight(label.text(), fontName, label.font().pointSize(), label.bounds().size.width, wordWrap);
}

} // namespace tradestyle
