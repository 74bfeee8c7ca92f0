#pragma once
// One coupon row (nib "HVActiveOfferCell", reuse identifier "ActiveOfferCell"): the coupon's title,
// measured within the title's laid-out height (a long title is cut in the middle, a short one makes
// the row shorter) and "Coupon Expires MM/dd/yyyy".
#include "rewards/HVRewardsBadgeRowCell.h"

#include <memory>
#include <string>

class ActiveOffer;

class HVActiveOfferCell : public HVRewardsBadgeRowCell {
public:
    static constexpr const char* kNibName = "HVActiveOfferCell";
    static constexpr const char* kReuseIdentifier = "ActiveOfferCell";
    static constexpr double kHeight = 93;

    HVActiveOfferCell();
    std::string className() const override { return "HVActiveOfferCell"; }

    void loadOfferCell(const std::shared_ptr<ActiveOffer>& offer);

    const std::shared_ptr<ActiveOffer>& activeOffer() const { return m_activeOffer; }
    const std::shared_ptr<platform::Label>& offerTitleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& offerTitleHeightConstraint() const {
        return m_titleHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& offerExpiresLabel() const { return m_dateLabel; }
    double heightConstraintValue() const { return m_laidOutTitleHeight; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ActiveOffer> m_activeOffer;
};
