#pragma once
// One digital-locker row (prototype "DigitalLockerItemCell"): the item's title and "Purchased
// MM/dd/yyyy". The title is measured within its laid-out height (a longer one is cut in the middle);
// a title that needs less makes the row shorter by the height it does not use.
#include "rewards/HVRewardsBadgeRowCell.h"

#include <memory>
#include <string>

class DigitalProduct;

class HVDigitalLockerItemCell : public HVRewardsBadgeRowCell {
public:
    static constexpr const char* kReuseIdentifier = "DigitalLockerItemCell";
    static constexpr double kHeight = 84;

    HVDigitalLockerItemCell();
    std::string className() const override { return "HVDigitalLockerItemCell"; }

    // Fills the row and sets its height.
    void loadDigitalLockerItem(const std::shared_ptr<DigitalProduct>& item);

    const std::shared_ptr<DigitalProduct>& digitalProduct() const { return m_digitalProduct; }
    const std::shared_ptr<platform::Label>& lockerItemTitleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& lockerItemTitleHeightConstraint() const {
        return m_titleHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& lockerItemPurchasedDateLabel() const { return m_dateLabel; }
    double titleHeightConstraintValue() const { return m_laidOutTitleHeight; }
    double contentHeightConstraintValue() const { return m_contentHeightConstraintValue; }

    void layoutSubviews() override;

private:
    std::shared_ptr<DigitalProduct> m_digitalProduct;
    double m_contentHeightConstraintValue = kHeight;
};
