#include "rewards/HVActiveOfferCell.h"

#include "rewards/HVRewardsStyle.h"

#include "core/model/ActiveOffer.h"

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace style = rewardsstyle;

namespace {

constexpr double kBadgeSize = 44;
constexpr double kLeft = 14;
constexpr double kTextLeft = kLeft + kBadgeSize + 12;
constexpr double kRight = 30;
constexpr double kTitleTop = 12;

} // namespace

HVActiveOfferCell::HVActiveOfferCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    setFrame({0, 0, 320, kHeight});
    setBackgroundColor(platform::Color::whiteColor());
    auto content = contentView();
    auto badge = std::make_shared<platform::ImageView>(platform::Image::imageNamed("icon_dash_coupons"));
    badge->setContentMode(platform::ContentMode::Center);
    badge->setBackgroundColor(style::red());
    badge->layer().setCornerRadius(kBadgeSize / 2);
    badge->setClipsToBounds(true);
    m_badgeView = badge;
    content->addSubview(m_badgeView);
    m_offerTitleLabel = style::makeLabel("", style::kBook, 16, style::darkGrey());
    m_offerTitleLabel->setNumberOfLines(2);
    m_offerTitleLabel->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
    m_offerTitleHeightConstraint = platform::LayoutConstraint::make(
        m_offerTitleLabel, platform::LayoutAttribute::Height, kTitleHeight, "offerTitleHeightConstraint");
    content->addSubview(m_offerTitleLabel);
    m_offerExpiresLabel = style::makeLabel("", style::kBold, 12, style::red());
    content->addSubview(m_offerExpiresLabel);
    auto chevron = std::make_shared<platform::ImageView>(platform::Image::imageNamed("icon_chevron_gray"));
    chevron->setContentMode(platform::ContentMode::Center);
    m_chevronView = chevron;
    content->addSubview(m_chevronView);
    // The title is laid out two lines tall; that height is kept before any coupon changes it.
    m_offerTitleHeightConstraint->setConstant(
        platform::TextLayout::measure("X\nX", m_offerTitleLabel->font(), {320, 1000}).height);
    m_heightConstraintValue = m_offerTitleHeightConstraint->constant();
    layoutSubviews();
}

void HVActiveOfferCell::loadOfferCell(const std::shared_ptr<ActiveOffer>& offer) {
    m_activeOffer = offer;
    m_offerTitleLabel->setText(offer ? offer->title() : std::string());
    const auto font = platform::Font::fontWithName(style::kBook, m_offerTitleLabel->font().pointSize());
    const double measured =
        platform::TextLayout::measure(m_offerTitleLabel->text(), font,
                                      {m_offerTitleLabel->frame().width(), m_heightConstraintValue},
                                      platform::LineBreakMode::TruncateMiddle)
            .height;
    if (m_offerTitleHeightConstraint->constant() > measured) {
        m_offerTitleHeightConstraint->setConstant(measured);
        auto frame = this->frame();
        frame.size.height -= m_heightConstraintValue - measured;
        setFrame(frame);
        contentView()->setFrame(bounds());
    } else {
        m_offerTitleHeightConstraint->setConstant(m_heightConstraintValue);
    }
    m_offerTitleHeightConstraint->setConstant(m_offerTitleHeightConstraint->constant() + 1);
    m_offerExpiresLabel->setText("Coupon Expires " + (offer ? offer->formattedDate() : std::string()));
    setNeedsLayout();
}

void HVActiveOfferCell::layoutSubviews() {
    platform::TableViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    const double width = std::max(0.0, bounds.width() - kTextLeft - kRight);
    const double titleHeight = m_offerTitleHeightConstraint->constant();
    // Title and expiry sit together in the middle of the row.
    const double block = titleHeight + 4 + 16;
    const double top = std::max(kTitleTop, (kHeight - block) / 2);
    m_badgeView->setFrame({kLeft, (kHeight - kBadgeSize) / 2, kBadgeSize, kBadgeSize});
    m_offerTitleLabel->setFrame({kTextLeft, top, width, titleHeight});
    m_offerExpiresLabel->setFrame({kTextLeft, top + titleHeight + 4, width, 16});
    m_chevronView->setFrame({bounds.width() - kRight + 6, (kHeight - 16) / 2, 16, 16});
}
