#pragma once
// One coupon row (nib "HVActiveOfferCell", reuse identifier "ActiveOfferCell"): the coupon's title,
// measured within the title's laid-out height (a long title is cut in the middle, a short one makes
// the row shorter) and "Coupon Expires MM/dd/yyyy".
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace platform {
class Label;
class LayoutConstraint;
} // namespace platform
class ActiveOffer;

class HVActiveOfferCell : public platform::TableViewCell {
public:
    static constexpr const char* kNibName = "HVActiveOfferCell";
    static constexpr const char* kReuseIdentifier = "ActiveOfferCell";
    static constexpr double kHeight = 93;
    static constexpr double kTitleHeight = 40;

    HVActiveOfferCell();
    std::string className() const override { return "HVActiveOfferCell"; }

    void loadOfferCell(const std::shared_ptr<ActiveOffer>& offer);

    const std::shared_ptr<ActiveOffer>& activeOffer() const { return m_activeOffer; }
    const std::shared_ptr<platform::Label>& offerTitleLabel() const { return m_offerTitleLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& offerTitleHeightConstraint() const {
        return m_offerTitleHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& offerExpiresLabel() const { return m_offerExpiresLabel; }
    double heightConstraintValue() const { return m_heightConstraintValue; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ActiveOffer> m_activeOffer;
    std::shared_ptr<platform::Label> m_offerTitleLabel;
    std::shared_ptr<platform::LayoutConstraint> m_offerTitleHeightConstraint;
    std::shared_ptr<platform::Label> m_offerExpiresLabel;
    std::shared_ptr<platform::View> m_badgeView;
    std::shared_ptr<platform::View> m_chevronView;
    double m_heightConstraintValue = kTitleHeight;
};
