#pragma once
// What the shell hands the store details ("StoreDetailViewController" of "StoreLocator~iphone")
// before its view loads: the store, and whether to check in there at once. The details screen lives in
// a folder the shell does not include, so the shell finds this with a dynamic_cast on the screen.
#include <memory>

class Store;

class HVStoreDetailsLinking {
public:
    virtual ~HVStoreDetailsLinking() = default;
    virtual void setStore(std::shared_ptr<Store> store) = 0;
    // With the flag the screen starts a member's check-in at the store as it loads.
    virtual void setIsCheckIn(bool isCheckIn) = 0;
};
