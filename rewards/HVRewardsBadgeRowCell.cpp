/*
 * Builds and places the views of the shared badge row. The constructor creates a round badge, a
 * title label of at most two lines with its own height constraint, a date label and a chevron. It
 * then measures two lines of the title font to fix the title's laid-out height.
 * measuredTitleHeight measures an item's title inside that cap. placeViews sets the frames by hand
 * from the content view's bounds, and the subclass supplies the heights to centre on and the
 * title's top.
 */
#include "rewards/HVRewardsBadgeRowCell.h"

#include "rewards/HVRewardsStyle.h"

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace style = rewardsstyle;

namespace {

constexpr double kLeft = 14;
constexpr double kBadgeGap = 12;
constexpr double kRight = 30;
constexpr double kChevronSide = 16;

} // namespace

HVRewardsBadgeRowCell::HVRewardsBadgeRowCell(const Look& look)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, look.reuseIdentifier),
      m_badgeSize(look.badgeSize) {
    // The 320 width is only a starting frame; placeViews later reads the real width from the
    // content view's bounds.
    setFrame({0, 0, 320, look.height});
    setBackgroundColor(platform::Color::whiteColor());
    auto content = contentView();
    auto badge = std::make_shared<platform::ImageView>(platform::Image::imageNamed(look.badgeImage));
    badge->setContentMode(platform::ContentMode::Center);
    badge->setBackgroundColor(look.badgeColor);
    // Half the side rounds the square into a circle, for example 20 for a 40-point badge; clipping
    // makes the circle cut the image and its colour too.
    badge->layer().setCornerRadius(m_badgeSize / 2);
    badge->setClipsToBounds(true);
    m_badgeView = badge;
    content->addSubview(m_badgeView);
    m_titleLabel = style::makeLabel("", style::kBook, 16, style::darkGrey());
    m_titleLabel->setNumberOfLines(2);
    m_titleLabel->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
    m_titleHeightConstraint = platform::LayoutConstraint::make(
        m_titleLabel, platform::LayoutAttribute::Height, kTitleHeight, look.titleHeightConstraintName);
    content->addSubview(m_titleLabel);
    m_dateLabel = style::makeLabel("", look.dateFont, 12, look.dateColor);
    content->addSubview(m_dateLabel);
    auto chevron = std::make_shared<platform::ImageView>(platform::Image::imageNamed("icon_chevron_gray"));
    chevron->setContentMode(platform::ContentMode::Center);
    m_chevronView = chevron;
    content->addSubview(m_chevronView);
    // The title is laid out two lines tall.
    m_titleHeightConstraint->setConstant(
        platform::TextLayout::measure("X\nX", m_titleLabel->font(), {320, 1000}).height);
    // Saved here so measuredTitleHeight keeps using the two-line cap even after the constraint's
    // constant is changed for an item.
    m_laidOutTitleHeight = m_titleHeightConstraint->constant();
}

double HVRewardsBadgeRowCell::measuredTitleHeight() const {
    // Rebuilds the font from kBook at the label's current point size, so the measurement uses the
    // book face whatever font the label holds.
    const auto font = platform::Font::fontWithName(style::kBook, m_titleLabel->font().pointSize());
    // The label's current frame width sets the wrap, and the saved two-line height caps the
    // result, so a long title measures no taller than two lines.
    return platform::TextLayout::measure(m_titleLabel->text(), font,
                                         {m_titleLabel->frame().width(), m_laidOutTitleHeight},
                                         platform::LineBreakMode::TruncateMiddle)
        .height;
}

void HVRewardsBadgeRowCell::placeViews(double middleHeight, double titleTop) {
    const auto bounds = contentView()->bounds();
    // Text starts after the left margin, the badge and the gap: with a 40-point badge it starts at
    // 14 + 40 + 12 = 66, and in a 320-wide row it is 320 - 66 - 30 = 224 wide. Narrow bounds clamp
    // the width to 0.
    const double textLeft = kLeft + m_badgeSize + kBadgeGap;
    const double width = std::max(0.0, bounds.width() - textLeft - kRight);
    const double titleHeight = m_titleHeightConstraint->constant();
    // Badge and chevron are centred on middleHeight: an 80-tall middle with a 40 badge puts the
    // badge at y 20, and the 16 chevron at y 32.
    m_badgeView->setFrame({kLeft, (middleHeight - m_badgeSize) / 2, m_badgeSize, m_badgeSize});
    m_titleLabel->setFrame({textLeft, titleTop, width, titleHeight});
    // The date sits kDateGap under the title's constrained height, not under its measured text.
    m_dateLabel->setFrame({textLeft, titleTop + titleHeight + kDateGap, width, kDateHeight});
    // The chevron starts 6 inside the right margin, at x 296 in a 320-wide row.
    m_chevronView->setFrame(
        {bounds.width() - kRight + 6, (middleHeight - kChevronSide) / 2, kChevronSide, kChevronSide});
}
