#pragma once
// One copy of a product on its way into the local cart: one more copy on the cart's line of the same
// SKU (lines are matched by SKU alone), or a new line. The cart as it will be can be read before it
// changes, so that the product page's check-out can hand that cart on first and change nothing when
// nothing opened it.
#include <memory>
#include <optional>
#include <vector>

class CartItem;
class ServiceFacade;

class HVCartAddition {
public:
    using Lines = std::vector<std::shared_ptr<CartItem>>;

    // `line` (one copy, its SKU set) into `cart`; nullopt when the cart's line of that SKU already
    // holds `maxCopies`.
    static std::optional<HVCartAddition> into(const Lines& cart, std::shared_ptr<CartItem> line,
                                              int maxCopies);

    // The cart's lines as they will be, without changing the cart or any of its lines.
    Lines appliedTo(const Lines& cart) const;
    // Makes the change in the facade's cart, which saves it and posts "Update_Cart_Msg".
    void putInto(ServiceFacade& facade) const;
    // Records what the facade records when it takes a new line ("Product_AddToCart" with the product's
    // identifier), for a copy that went out with the web cart's link instead of into the cart. One
    // more copy on a line records nothing there, nor here.
    void recordAsAdded(const ServiceFacade& facade) const;

private:
    std::shared_ptr<CartItem> m_line; // the new line, or the cart's line of the same SKU
    bool m_onCartLine = false;
};
