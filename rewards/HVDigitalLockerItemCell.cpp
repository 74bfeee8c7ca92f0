#include "rewards/HVDigitalLockerItemCell.h"

#include "rewards/HVRewardsStyle.h"

#include "core/model/DigitalProduct.h"

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace style = rewardsstyle;

namespace {

constexpr double kBadgeSize = 40;
constexpr double kLeft = 14;
constexpr double kTextLeft = kLeft + kBadgeSize + 12;
constexpr double kRight = 30;
constexpr double kTitleTop = 14;
constexpr double kDateHeight = 16;

} // namespace

HVDigitalLockerItemCell::HVDigitalLockerItemCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    setFrame({0, 0, 320, kHeight});
    setBackgroundColor(platform::Color::whiteColor());
    auto content = contentView();
    auto badge = std::make_shared<platform::ImageView>(platform::Image::imageNamed("icon_dash_locker"));
    badge->setContentMode(platform::ContentMode::Center);
    badge->setBackgroundColor(style::darkGrey());
    badge->layer().setCornerRadius(kBadgeSize / 2);
    badge->setClipsToBounds(true);
    m_badgeView = badge;
    content->addSubview(m_badgeView);
    m_lockerItemTitleLabel = style::makeLabel("", style::kBook, 16, style::darkGrey());
    m_lockerItemTitleLabel->setNumberOfLines(2);
    m_lockerItemTitleLabel->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
    m_lockerItemTitleHeightConstraint =
        platform::LayoutConstraint::make(m_lockerItemTitleLabel, platform::LayoutAttribute::Height,
                                         kTitleHeight, "lockerItemTitleHeightConstraint");
    content->addSubview(m_lockerItemTitleLabel);
    m_lockerItemPurchasedDateLabel = style::makeLabel("", style::kBook, 12, style::grey());
    content->addSubview(m_lockerItemPurchasedDateLabel);
    auto chevron = std::make_shared<platform::ImageView>(platform::Image::imageNamed("icon_chevron_gray"));
    chevron->setContentMode(platform::ContentMode::Center);
    m_chevronView = chevron;
    content->addSubview(m_chevronView);
    // The title is laid out two lines tall.
    const double twoLines =
        platform::TextLayout::measure("X\nX", m_lockerItemTitleLabel->font(), {320, 1000}).height;
    m_lockerItemTitleHeightConstraint->setConstant(twoLines);
    m_titleHeightConstraintValue = m_lockerItemTitleHeightConstraint->constant();
    m_contentHeightConstraintValue = frame().height();
    layoutSubviews();
}

void HVDigitalLockerItemCell::loadDigitalLockerItem(const std::shared_ptr<DigitalProduct>& item) {
    m_digitalProduct = item;
    m_lockerItemTitleLabel->setText(item ? item->title() : std::string());
    m_lockerItemPurchasedDateLabel->setText("Purchased " + (item ? item->purchasedDate() : std::string()));
    const auto font = platform::Font::fontWithName(style::kBook, m_lockerItemTitleLabel->font().pointSize());
    const double measured =
        platform::TextLayout::measure(m_lockerItemTitleLabel->text(), font,
                                      {m_lockerItemTitleLabel->frame().width(), m_titleHeightConstraintValue},
                                      platform::LineBreakMode::TruncateMiddle)
            .height;
    m_lockerItemTitleHeightConstraint->setConstant(measured);
    auto frame = this->frame();
    frame.size.height = m_contentHeightConstraintValue - (m_titleHeightConstraintValue - measured);
    setFrame(frame);
    contentView()->setFrame(bounds());
    setNeedsLayout();
}

void HVDigitalLockerItemCell::layoutSubviews() {
    platform::TableViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    const double width = std::max(0.0, bounds.width() - kTextLeft - kRight);
    const double titleHeight = m_lockerItemTitleHeightConstraint->constant();
    m_badgeView->setFrame({kLeft, (bounds.height() - kBadgeSize) / 2, kBadgeSize, kBadgeSize});
    m_lockerItemTitleLabel->setFrame({kTextLeft, kTitleTop, width, titleHeight});
    m_lockerItemPurchasedDateLabel->setFrame({kTextLeft, kTitleTop + titleHeight + 4, width, kDateHeight});
    m_chevronView->setFrame({bounds.width() - kRight + 6, (bounds.height() - 16) / 2, 16, 16});
}
