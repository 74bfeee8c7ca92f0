/*
 * Declares the cart header row; the count label's width lives in a constraint so that
 * updateItemsInCartCount can size it and layoutSubviews can place the caption after it.
 */
#pragma once
// The cart's header row: how many items the cart holds and a check-out button.
#include "shop/HVCartCellDelegates.h"
#include "shop/HVCheckoutButton.h"

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace platform {
class Button;
class Label;
class LayoutConstraint;
} // namespace platform

class HVCartTopCheckOutCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "CartTopCheckOutCell";
    // Used for the initial frame, both labels' heights and the height limit when measuring the
    // count.
    static constexpr double kHeight = 64;

    // The cart screen constructs this with no argument, so the default identifier applies.
    explicit HVCartTopCheckOutCell(const std::string& reuseIdentifier = kReuseIdentifier);
    std::string className() const override { return "HVCartTopCheckOutCell"; }

    // Held weakly; the cart screen passes itself and owns this row.
    void setDelegate(std::weak_ptr<HVCartTopCheckOutCellDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    // The sum of the cart's quantities, and "item in cart" or "items in cart".
    void updateItemsInCartCount();
    // Bound to the button's TouchUpInside in the constructor; a direct call tracks and forwards
    // the same way.
    void onCheckoutAction();

    const std::shared_ptr<platform::Label>& itemCountLabel() const { return m_itemCountLabel; }
    const std::shared_ptr<platform::Label>& itemsInCartTextLabel() const { return m_itemsInCartTextLabel; }
    // This is the constraint whose constant layoutSubviews reads as the count's width.
    const std::shared_ptr<platform::LayoutConstraint>& itemCountWidthConstraint() const {
        return m_itemCountWidth;
    }
    const std::shared_ptr<HVCheckoutButton>& checkoutButton() const { return m_checkoutButton; }

    void layoutSubviews() override;

private:
    std::weak_ptr<HVCartTopCheckOutCellDelegate> m_delegate;
    std::shared_ptr<platform::Label> m_itemCountLabel;
    std::shared_ptr<platform::Label> m_itemsInCartTextLabel;
    std::shared_ptr<platform::LayoutConstraint> m_itemCountWidth;
    std::shared_ptr<HVCheckoutButton> m_checkoutButton;
};
