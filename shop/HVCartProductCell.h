/*
 * Declares one cart row as a table cell that is also its own alert delegate. loadCartProduct keeps
 * a shared pointer to the cart line, and the steppers, removal, pick-up and pay-online buttons
 * each get a handler below. The answer to the removal question comes back through
 * alertViewDidDismissWithButtonIndex. The row reaches its owner only through a weakly held
 * HVCartProductCellDelegate. The two static helpers need no cell, so the cart screen can sum its
 * lines with lineTotal while it builds the rows.
 */
#pragma once
// One line of the cart: the product's box art, title and platform-and-condition text, the quantity
// with its steppers (1 to 10), the line total, the removal with its question, and the choice between
// picking up at a store and paying online. It shows and changes the very line the facade's cart
// holds.
#include "shop/HVCartCellDelegates.h"

#include "core/util/Money.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class CartItem;
class ProductVariant;
namespace platform {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class NumberFormatter;
} // namespace platform

// Both bases are needed: TableViewCell puts the row in the cart table, and AlertViewDelegate lets
// the cell itself receive an alert's dismissal.
class HVCartProductCell : public platform::TableViewCell, public platform::AlertViewDelegate {
public:
    static constexpr const char* kReuseIdentifier = "CartProductCell";
    static constexpr int kMaxQuantity = 10;
    // These three seed m_defaultContentHeightValue, m_heightConstraintValue and
    // m_totalWidthConstraintValue below, so those fields start at 172, 40 and 100 before any line
    // is loaded.
    static constexpr double kDefaultHeight = 172;
    static constexpr double kTitleHeight = 40;
    static constexpr double kTotalWidth = 100;

    // The cart screen calls this with the default identifier and keeps each row in a shared_ptr.
    // It builds a new row for every cart line and does not dequeue rows by this identifier.
    static std::shared_ptr<HVCartProductCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
    explicit HVCartProductCell(const std::string& reuseIdentifier);
    std::string className() const override { return "HVCartProductCell"; }

    // Held weakly, so the row never keeps its delegate alive; the cart screen, which owns every
    // row, passes itself here.
    void setDelegate(std::weak_ptr<HVCartProductCellDelegate> delegate) { m_delegate = std::move(delegate); }
    // The cart screen calls this before setDelegate, so no delegate is set yet while the line
    // loads.
    void loadCartProduct(const std::shared_ptr<CartItem>& item);

    // Pre-Order, New, ... with the platforms: "Nova 5 |  New".
    static std::string platformAndConditionText(const ProductVariant& variant);
    // A line's total: its variant's price times its quantity (none without a price).
    static std::optional<Money> lineTotal(const CartItem& item);

    void onProductSelectionAction();
    void onMinusQuantityAction();
    void onPlusQuantityAction();
    void onRemoveItemAction();
    // Pick-up and pay-online each keep their own flag, m_pickUpSelected and m_payOnlineSelected,
    // and the private choosePickUp takes the choice as a single bool.
    void onPayAtStoreAction();
    void onPayOnlineAction();
    // Called when an alert this cell is delegate of closes; buttonIndex tells which button closed
    // it.
    void alertViewDidDismissWithButtonIndex(platform::AlertView& alert, int buttonIndex) override;

    // Read-only access to state and subviews. Each getter returns a reference to the cell's own
    // shared_ptr, so callers work on the very label or button that is shown.
    const std::shared_ptr<CartItem>& cartItem() const { return m_cartItem; }
    int quantityValue() const { return m_quantityValue; }
    bool pickUpSelected() const { return m_pickUpSelected; }
    bool payOnlineSelected() const { return m_payOnlineSelected; }
    bool buttonSelected() const { return m_buttonSelected; }
    const std::shared_ptr<platform::Label>& productTitleLabel() const { return m_title; }
    const std::shared_ptr<platform::Label>& productPlatformAndConditionLabel() const { return m_platform; }
    const std::shared_ptr<platform::Label>& productQuantityValueLabel() const { return m_quantity; }
    const std::shared_ptr<platform::Label>& productTotalValueLabel() const { return m_totalValue; }
    const std::shared_ptr<platform::Label>& productYouSavedValueLabel() const { return m_savedValue; }
    const std::shared_ptr<platform::ImageView>& productPickUpImageView() const { return m_pickUpImage; }
    const std::shared_ptr<platform::ImageView>& productPayOnlineImageView() const { return m_payOnlineImage; }
    const std::shared_ptr<platform::Button>& productMinusButton() const { return m_minus; }
    const std::shared_ptr<platform::Button>& productPlusButton() const { return m_plus; }
    const std::shared_ptr<platform::Button>& productRemoveItemButton() const { return m_remove; }
    const std::shared_ptr<platform::Button>& productPickUpButton() const { return m_pickUpButton; }
    const std::shared_ptr<platform::Button>& productPayOnlineButton() const { return m_payOnlineButton; }
    const std::shared_ptr<platform::Button>& productSelectionButton() const { return m_select; }

    void layoutSubviews() override;

private:
    void awakeFromNib();
    void showLineTotal();
    void choosePickUp(bool pickUp);

    std::weak_ptr<HVCartProductCellDelegate> m_delegate;
    std::shared_ptr<platform::NumberFormatter> m_moneyFormatter;
    std::shared_ptr<CartItem> m_cartItem;
    bool m_pickUpSelected = false;
    bool m_payOnlineSelected = false;
    // Zero until a line is loaded.
    int m_quantityValue = 0;
    double m_defaultContentHeightValue = kDefaultHeight;
    double m_heightConstraintValue = kTitleHeight;
    double m_totalWidthConstraintValue = kTotalWidth;
    bool m_buttonSelected = false;

    std::shared_ptr<platform::ImageView> m_image;
    std::shared_ptr<platform::Button> m_select;
    std::shared_ptr<platform::Label> m_title;
    std::shared_ptr<platform::LayoutConstraint> m_titleHeight;
    std::shared_ptr<platform::Label> m_platform;
    std::shared_ptr<platform::Label> m_quantityCaption;
    std::shared_ptr<platform::Label> m_quantity;
    std::shared_ptr<platform::Button> m_minus;
    std::shared_ptr<platform::Button> m_plus;
    std::shared_ptr<platform::Button> m_remove;
    std::shared_ptr<platform::Label> m_priceTitle;
    std::shared_ptr<platform::Label> m_totalDots;
    std::shared_ptr<platform::Label> m_totalValue;
    std::shared_ptr<platform::LayoutConstraint> m_totalWidth;
    std::shared_ptr<platform::Label> m_savedTitle;
    std::shared_ptr<platform::Label> m_savedValue;
    std::shared_ptr<platform::ImageView> m_pickUpImage;
    std::shared_ptr<platform::Button> m_pickUpButton;
    std::shared_ptr<platform::ImageView> m_payOnlineImage;
    std::shared_ptr<platform::Button> m_payOnlineButton;
};
