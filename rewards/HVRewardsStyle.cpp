/*
 * Builds the shared rewards labels and outlined buttons from a font name, size and colour, and
 * measures labels for fitted frames. Each measure makes a fresh font at the label's own point size
 * and leaves one side of the box unbounded, so the returned size is what the text needs along that
 * side.
 */
#include "rewards/HVRewardsStyle.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"

#include <limits>

namespace rewardsstyle {

std::shared_ptr<platform::Label> makeLabel(const std::string& text, const char* fontName, double pointSize,
                                           const platform::Color& color) {
    auto label = std::make_shared<platform::Label>();
    label->setText(text);
    label->setFont(platform::Font::fontWithName(fontName, pointSize));
    label->setTextColor(color);
    return label;
}

std::shared_ptr<platform::Button> makeOutlineButton(const std::string& title, const platform::Color& color,
                                                    double pointSize) {
    auto button = std::make_shared<platform::Button>();
    button->setTitle(title, platform::ControlState::Normal);
    button->setTitleColor(color, platform::ControlState::Normal);
    // The highlighted caption is the outline colour mixed with clear at a weight of 0.4, so a
    // pressed button's caption fades while its border keeps the full colour.
    button->setTitleColor(platform::Color::interpolate(color, platform::Color::clearColor(), 0.4),
                          platform::ControlState::Highlighted);
    button->titleLabel()->setFont(platform::Font::fontWithName(kBold, pointSize));
    button->layer().setBorderColor(color);
    button->layer().setBorderWidth(1.5);
    button->layer().setCornerRadius(3);
    return button;
}

double fittedWidth(const platform::Label& label, const char* fontName, double extra) {
    // A label without text gets exactly 1, whatever `extra` is, not 0 plus `extra`.
    if (label.text().empty())
        return 1;
    const auto font = platform::Font::fontWithName(fontName, label.font().pointSize());
    const double unbounded = std::numeric_limits<double>::max();
    const auto size = platform::TextLayout::measure(
        label.text(), font, {unbounded, label.bounds().size.height}, platform::LineBreakMode::TruncateMiddle);
    return size.width + extra;
}

double fittedHeight(const platform::Label& label, const char* fontName, double extra) {
    // A null name keeps the label's own font, the default the header gives.
    const auto font =
        fontName ? platform::Font::fontWithName(fontName, label.font().pointSize()) : label.font();
    const double unbounded = std::numeric_limits<double>::max();
    const auto size = platform::TextLayout::measure(
        label.text(), font, {label.bounds().size.width, unbounded}, platform::LineBreakMode::TruncateMiddle);
    return size.height + extra;
}

} // namespace rewardsstyle
