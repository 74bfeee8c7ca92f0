#pragma once
// What the cart's rows ask of the cart screen.
#include "core/util/Money.h"

#include <memory>

class Product;

class HVCartProductCellDelegate {
public:
    virtual ~HVCartProductCellDelegate() = default;
    virtual void gotoProductPage(const std::shared_ptr<Product>& product) = 0;
    virtual void itemRemoved() = 0;
    // A quantity step changed the line's total by `delta` (negative for a decrease).
    virtual void priceIncreaseBy(Money delta) = 0;
};

class HVCartTopCheckOutCellDelegate {
public:
    virtual ~HVCartTopCheckOutCellDelegate() = default;
    virtual void topCheckOut() = 0;
};

class HVCartCheckOutCellDelegate {
public:
    virtual ~HVCartCheckOutCellDelegate() = default;
    virtual void checkOut() = 0;
    virtual void goToShopping() = 0;
};
