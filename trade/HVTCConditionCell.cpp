/*
 * Builds one condition page in code: a centred red title above a read-only, centred description
 * text view, both in the content view and reached through weak references.
 * loadConditionTitleAndDescription fills them. layoutSubviews insets both by 20 points, gives the
 * title 30 points of height and lets the description fill the rest below an 8-point gap.
 */
#include "trade/HVTCConditionCell.h"

#include "trade/HVTradeStyle.h"

#include "shell/widgets/HVBrandFont.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

namespace style = tradestyle;

namespace {

constexpr double kPadding = 20;
constexpr double kTitleHeight = 30;
constexpr double kDescriptionPointSize = 15;

} // namespace

// Factory returning a shared cell with the given frame.
std::shared_ptr<HVTCConditionCell> HVTCConditionCell::initWithFrame(const platform::Rect& frame) {
    return std::make_shared<HVTCConditionCell>(frame);
}

HVTCConditionCell::HVTCConditionCell(const platform::Rect& frame)
    : platform::CollectionViewCell(kReuseIdentifier) {
    setFrame(frame);
    setBackgroundColor(platform::Color::whiteColor());
    auto title = style::makeLabel("", style::kCondensedBold, 24, style::red());
    title->setTextAlignment(platform::TextAlignment::Center);
    auto description = std::make_shared<platform::TextView>();
    description->setEditable(false);
    description->setBackgroundColor(platform::Color::clearColor());
    description->setTextColor(style::darkGrey());
    description->setTextAlignment(platform::TextAlignment::Center);
    description->setFont(HVBrandFont::fontWithName(style::kBook, kDescriptionPointSize));
    contentView()->addSubview(title);
    contentView()->addSubview(description);
    // The cell keeps only weak references, so every later use locks them and skips a view that is
    // gone.
    m_conditionTitleLabel = title;
    m_conditionDescriptionTextView = description;
}

void HVTCConditionCell::loadConditionTitleAndDescription(const std::string& title,
                                                         const std::string& description) {
    if (auto label = conditionTitleLabel())
        label->setText(title);
    if (auto text = conditionDescriptionTextView()) {
        // The font takes only while the view is editable.
        text->setEditable(true);
        text->setFont(HVBrandFont::fontWithName(style::kBook, kDescriptionPointSize));
        text->setText(description);
        text->setEditable(false);
    }
}

void HVTCConditionCell::layoutSubviews() {
    platform::CollectionViewCell::layoutSubviews();
    const auto size = bounds().size;
    // Floored at 0 for cells narrower than the 40 points of padding.
    const double inner = std::max(0.0, size.width - 2 * kPadding);
    if (auto label = conditionTitleLabel())
        label->setFrame({{kPadding, kPadding}, {inner, kTitleHeight}});
    // The description starts at y 58 (20 + 30 + 8) and takes the height left over; e.g. a
    // 300-point cell gives 300 - 40 - 30 - 8 = 222.
    if (auto text = conditionDescriptionTextView())
        text->setFrame({{kPadding, kPadding + kTitleHeight + 8},
                        {inner, std::max(0.0, size.height - kPadding * 2 - kTitleHeight - 8)}});
}
