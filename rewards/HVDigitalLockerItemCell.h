#pragma once
// One digital-locker row (prototype "DigitalLockerItemCell"): the item's title and "Purchased
// MM/dd/yyyy". The title is measured within its laid-out height (a longer one is cut in the middle);
// a title that needs less makes the row shorter by the height it does not use.
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace platform {
class Label;
class LayoutConstraint;
} // namespace platform
class DigitalProduct;

class HVDigitalLockerItemCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "DigitalLockerItemCell";
    static constexpr double kHeight = 84;
    static constexpr double kTitleHeight = 40;

    HVDigitalLockerItemCell();
    std::string className() const override { return "HVDigitalLockerItemCell"; }

    // Fills the row and sets its height.
    void loadDigitalLockerItem(const std::shared_ptr<DigitalProduct>& item);

    const std::shared_ptr<DigitalProduct>& digitalProduct() const { return m_digitalProduct; }
    const std::shared_ptr<platform::Label>& lockerItemTitleLabel() const { return m_lockerItemTitleLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& lockerItemTitleHeightConstraint() const {
        return m_lockerItemTitleHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& lockerItemPurchasedDateLabel() const {
        return m_lockerItemPurchasedDateLabel;
    }
    double titleHeightConstraintValue() const { return m_titleHeightConstraintValue; }
    double contentHeightConstraintValue() const { return m_contentHeightConstraintValue; }

    void layoutSubviews() override;

private:
    std::shared_ptr<DigitalProduct> m_digitalProduct;
    std::shared_ptr<platform::Label> m_lockerItemTitleLabel;
    std::shared_ptr<platform::LayoutConstraint> m_lockerItemTitleHeightConstraint;
    std::shared_ptr<platform::Label> m_lockerItemPurchasedDateLabel;
    std::shared_ptr<platform::View> m_badgeView;
    std::shared_ptr<platform::View> m_chevronView;
    double m_titleHeightConstraintValue = kTitleHeight;
    double m_contentHeightConstraintValue = kHeight;
};
