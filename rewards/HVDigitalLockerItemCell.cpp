/*
 * Fills one digital-locker row from a product and resizes the row to fit its title. The
 * constructor records the cell's starting frame height. loadDigitalLockerItem measures the title
 * and sets the title-height constraint to that value. It then moves the frame's height by the gap
 * between the laid-out title height and the measured one. layoutSubviews places the views with the
 * title 14 from the top.
 */
#include "rewards/HVDigitalLockerItemCell.h"

#include "rewards/HVRewardsStyle.h"

#include "core/model/DigitalProduct.h"

#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace style = rewardsstyle;

namespace {

constexpr double kTitleTop = 14;

} // namespace

HVDigitalLockerItemCell::HVDigitalLockerItemCell()
    : HVRewardsBadgeRowCell({kReuseIdentifier, kHeight, "icon_dash_locker", style::darkGrey(), 40,
                             "lockerItemTitleHeightConstraint", style::kBook, style::grey()}) {
    m_contentHeightConstraintValue = frame().height();
    layoutSubviews();
}

void HVDigitalLockerItemCell::loadDigitalLockerItem(const std::shared_ptr<DigitalProduct>& item) {
    m_digitalProduct = item;
    m_titleLabel->setText(item ? item->title() : std::string());
    m_dateLabel->setText("Purchased " + (item ? item->purchasedDate() : std::string()));
    const double measured = measuredTitleHeight();
    m_titleHeightConstraint->setConstant(measured);
    auto frame = this->frame();
    // For example, a row laid out at 84 with a 40-high title slot, whose title measures 20,
    // becomes 84 − (40 − 20) = 64 high.
    frame.size.height = m_contentHeightConstraintValue - (m_laidOutTitleHeight - measured);
    setFrame(frame);
    contentView()->setFrame(bounds());
    setNeedsLayout();
}

void HVDigitalLockerItemCell::layoutSubviews() {
    platform::TableViewCell::layoutSubviews();
    placeViews(contentView()->bounds().height(), kTitleTop);
}
