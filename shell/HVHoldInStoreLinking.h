#pragma once
// What the pick-up store list hands the hold in store ("Classes"/"HVHOPSVC_iphone") before pushing
// it: the store, the product and the condition to hold. The shop and the store screens do not include
// each other, so the list finds this with a dynamic_cast on the screen the scene registry makes.
#include <memory>

class Product;
class Store;

class HVHoldInStoreLinking {
public:
    static constexpr const char* kStoryboard = "Classes";
    static constexpr const char* kIdentifier = "HVHOPSVC_iphone";

    virtual ~HVHoldInStoreLinking() = default;

    // The store (replacing the home store, also when null), the product and the variant of that
    // condition (1 New, 2 Pre-Owned), and the product summary.
    virtual void setHold(const std::shared_ptr<Store>& store, const std::shared_ptr<Product>& product,
                         int condition) = 0;
};
