/*
 * Declares the footer row. It holds its delegate through a weak_ptr, so it does not own the screen
 * it reports to, and its accessors return its own subviews.
 */
#pragma once
// The cart's footer row: the cart's total, a check-out button and a continue-shopping button. The
// savings row stays hidden: no answer carries a saving to show.
#include "shop/HVCartCellDelegates.h"
#include "shop/HVCheckoutButton.h"

#include "core/util/Money.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace platform {
class Button;
class Label;
class LayoutConstraint;
class NumberFormatter;
} // namespace platform

class HVCartCheckOutCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "CartCheckOutCell";
    // This is the starting frame height set by the constructor.
    static constexpr double kHeight = 150;
    // This is the starting width of the total label, and also the bound passed to measuredWidth
    // each time the total is shown.
    static constexpr double kTotalWidth = 140;

    explicit HVCartCheckOutCell(const std::string& reuseIdentifier = kReuseIdentifier);
    std::string className() const override { return "HVCartCheckOutCell"; }

    void setDelegate(std::weak_ptr<HVCartCheckOutCellDelegate> delegate) { m_delegate = std::move(delegate); }
    // `savings` nullopt: no figure to show, the savings row stays hidden.
    void loadCheckOutTotalSavings(std::optional<Money> savings, Money total);
    // Adds `delta` to the stored total and shows the result again. The delta is negative for a
    // decrease.
    void updateTotalPrice(Money delta);
    // Both actions are public so they can be called directly. Each one tracks the tap before
    // telling the delegate.
    void onCheckOutAction();
    void onContinueShoppingAction();

    // This is the last loaded total plus every delta applied since.
    Money totalPrice() const { return m_totalPrice; }
    const std::shared_ptr<platform::Label>& cartYourTotalValueLabel() const { return m_totalValue; }
    const std::shared_ptr<platform::Label>& cartTotalSavingsValueLabel() const { return m_savingsValue; }
    const std::shared_ptr<platform::Label>& cartTotalSavingsTitleLabel() const { return m_savingsTitle; }
    const std::shared_ptr<HVCheckoutButton>& cartCheckoutButton() const { return m_checkoutButton; }
    const std::shared_ptr<platform::Button>& cartContinueShoppingButton() const { return m_continueButton; }

    void layoutSubviews() override;

private:
    void showTotal();

    // The delegate is owned elsewhere. When it has gone, lock() gives null and the tap reaches no
    // one.
    std::weak_ptr<HVCartCheckOutCellDelegate> m_delegate;
    // It is created on load, or on first need in showTotal.
    std::shared_ptr<platform::NumberFormatter> m_moneyFormater;
    Money m_totalPrice;
    // This is the saving from the last load, nullopt when none was given.
    std::optional<Money> m_savedPrice;
    std::shared_ptr<platform::Label> m_savingsTitle;
    std::shared_ptr<platform::Label> m_savingsValue;
    // This constraint only holds a width. layoutSubviews reads its constant to size the matching
    // value label.
    std::shared_ptr<platform::LayoutConstraint> m_savingsWidth;
    std::shared_ptr<platform::Label> m_totalTitle;
    std::shared_ptr<platform::Label> m_totalValue;
    std::shared_ptr<platform::LayoutConstraint> m_totalWidth;
    std::shared_ptr<HVCheckoutButton> m_checkoutButton;
    std::shared_ptr<platform::Button> m_continueButton;
};
