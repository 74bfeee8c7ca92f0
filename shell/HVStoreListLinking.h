#pragma once
// What the product page hands the pick-up store list ("StoreListViewController" of
// "StoreLocator~iphone") before pushing it. The shop and the store screens do not include each other,
// so the page finds this with a dynamic_cast on the screen the scene registry makes.
#include "core/util/GeoCoordinate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Product;
class Store;

class HVStoreListLinking {
public:
    virtual ~HVStoreListLinking() = default;

    // 1: expanding cards with hold buttons; 0: plain cards.
    virtual void setType(int type) = 0;
    // The first page of stores, the total the server reported and the point they were found around
    // (nothing when the device had no location).
    virtual void setStores(std::vector<std::shared_ptr<Store>> stores, std::int64_t totalCount,
                           std::optional<GeoCoordinate> coord) = 0;
    virtual void setProduct(const std::shared_ptr<Product>& product) = 0;
    // 1 New, 2 Pre-Owned: the condition the page's buy button chose.
    virtual void setConditionStatus(int conditionStatus) = 0;
};
