/*
 * Small helpers the collection screens use to make, colour and measure labels, with each measure
 * taken from the label's own text, font and width.
 */
#include "collection/HVCollectionStyle.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <limits>

namespace collectionstyle {

// Each channel is divided by 255, so rgb(255, 128, 0) gives 1, about 0.502 and 0, with alpha 1.
platform::Color rgb(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0, 1};
}

std::shared_ptr<platform::Label> makeLabel(const std::string& text, const char* fontName, double pointSize,
                                           const platform::Color& color) {
    auto label = std::make_shared<platform::Label>();
    label->setText(text);
    label->setFont(platform::Font::fontWithName(fontName, pointSize));
    label->setTextColor(color);
    return label;
}

platform::AttributedString markedText(const platform::Label& label, const std::string& phrase,
                                      const platform::Color& color) {
    platform::AttributedString text(label.text(), label.font(), label.textColor());
    // An empty phrase, or one that is not found, leaves the whole text in the label's own colour;
    // only the first occurrence of the phrase is recoloured.
    const auto at = phrase.empty() ? std::string::npos : label.text().find(phrase);
    if (at != std::string::npos)
        text.setColor(color, {at, phrase.size()});
    return text;
}

void markFirstAsterisk(platform::Label& label) {
    label.setAttributedText(markedText(label, "*", red()));
}

double textHeight(const platform::Label& label, double maximum) {
    // The text is word-wrapped at the label's width with unbounded height. A positive maximum caps
    // the result: text needing 60 with a maximum of 40 gives 40.
    const double unbounded = std::numeric_limits<double>::max();
    const auto size = platform::TextLayout::measure(
        label.text(), label.font(), {label.bounds().width(), unbounded}, platform::LineBreakMode::WordWrap);
    return maximum > 0 ? std::min(size.height, maximum) : size.height;
}

double textWidth(const platform::Label& label) {
    // Empty text measures 0 without asking the layout.
    if (label.text().empty())
        return 0;
    return platform::TextLayout::lineWidth(label.text(), label.font());
}

} // namespace collectionstyle
