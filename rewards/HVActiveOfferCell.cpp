/*
 * Fills one coupon row and positions its title and expiry. loadOfferCell sets the title, then
 * either trims the title's height constraint down to the measured text height and shortens the row
 * by the same saving, or puts the constraint back at the laid-out height. layoutSubviews then
 * centres the title and expiry block using that constraint.
 */
#include "rewards/HVActiveOfferCell.h"

#include "rewards/HVRewardsStyle.h"

#include "core/model/ActiveOffer.h"

#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <algorithm>

namespace style = rewardsstyle;

namespace {

constexpr double kTitleTop = 12;

} // namespace

HVActiveOfferCell::HVActiveOfferCell()
    : HVRewardsBadgeRowCell({kReuseIdentifier, kHeight, "icon_dash_coupons", style::red(), 44,
                             "offerTitleHeightConstraint", style::kBold, style::red()}) {
    layoutSubviews();
}

void HVActiveOfferCell::loadOfferCell(const std::shared_ptr<ActiveOffer>& offer) {
    m_activeOffer = offer;
    m_titleLabel->setText(offer ? offer->title() : std::string());
    const double measured = measuredTitleHeight();
    // Trimming example: a laid-out height of 40 and a measured height of 20 set the constraint to
    // 20 and shrink the 93-point row to 73.
    if (m_titleHeightConstraint->constant() > measured) {
        m_titleHeightConstraint->setConstant(measured);
        auto frame = this->frame();
        frame.size.height -= m_laidOutTitleHeight - measured;
        setFrame(frame);
        contentView()->setFrame(bounds());
    } else {
        m_titleHeightConstraint->setConstant(m_laidOutTitleHeight);
    }
    m_titleHeightConstraint->setConstant(m_titleHeightConstraint->constant() + 1);
    m_dateLabel->setText("Coupon Expires " + (offer ? offer->formattedDate() : std::string()));
    setNeedsLayout();
}

void HVActiveOfferCell::layoutSubviews() {
    platform::TableViewCell::layoutSubviews();
    // Title and expiry sit together in the middle of the row, which keeps its full height for that.
    const double block = m_titleHeightConstraint->constant() + kDateGap + kDateHeight;
    // The top offset never drops below 12. Once the block is taller than 69 points (93 minus twice
    // 12), the centred offset would fall under 12, so 12 is used.
    placeViews(kHeight, std::max(kTitleTop, (kHeight - block) / 2));
}
