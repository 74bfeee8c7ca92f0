/*
 * Works out where one copy goes in the cart and applies it. `into` decides once: it returns
 * nullopt when the first line with the same SKU is already full, points at that line when it has
 * room, and otherwise keeps the new line. `appliedTo` previews the result on a copy of the list,
 * `putInto` commits it through the facade, and `recordAsAdded` reports only new lines.
 */
#include "shop/HVCartAddition.h"

#include "core/model/CartItem.h"
#include "core/model/Product.h"
#include "core/service/ServiceFacade.h"

#include <algorithm>

std::optional<HVCartAddition> HVCartAddition::into(const Lines& cart, std::shared_ptr<CartItem> line,
                                                   int maxCopies) {
    HVCartAddition addition;
    for (const auto& existing : cart) {
        // Null lines are skipped. Only the first line with a matching SKU counts, because the loop
        // returns as soon as it reaches it.
        if (!existing || existing->sku() != line->sku())
            continue;
        // With maxCopies 5, a line holding 5 gives nullopt, and a line holding 4 takes the copy.
        if (existing->quantity() >= maxCopies)
            return std::nullopt;
        addition.m_line = existing;
        addition.m_onCartLine = true;
        return addition;
    }
    addition.m_line = std::move(line);
    return addition;
}

HVCartAddition::Lines HVCartAddition::appliedTo(const Lines& cart) const {
    Lines lines = cart;
    if (!m_onCartLine) {
        lines.push_back(m_line);
        return lines;
    }
    const auto at = std::find(lines.begin(), lines.end(), m_line);
    if (at != lines.end()) {
        // The copied list still shares the cart's CartItem objects, so the bigger quantity goes on
        // a fresh copy of the line. A line no longer in `cart` leaves the list unchanged.
        auto more = std::make_shared<CartItem>(*m_line);
        more->setQuantity(m_line->quantity() + 1);
        *at = more;
    }
    return lines;
}

void HVCartAddition::putInto(ServiceFacade& facade) const {
    if (m_onCartLine) {
        // This changes the shared line itself, so every holder of it sees the new quantity.
        m_line->setQuantity(m_line->quantity() + 1);
        facade.updateCartQuantityCount();
    } else {
        facade.addCartItemToCart(m_line);
    }
}

void HVCartAddition::recordAsAdded(const ServiceFacade& facade) const {
    const auto& record = facade.hooks().addProductToCart;
    if (m_onCartLine || !record)
        return;
    // A line without a product records an empty identifier.
    record(m_line->product() ? m_line->product()->productID() : std::string());
}
