#pragma once
// What the facade calls in parts of the program built above or beside it (the analytics queue, the
// alert of the forced sign-out). Every member may be left empty.
#include <functional>
#include <string>

struct ServiceFacadeHooks {
    // The analytics queue: loaded first at start-up, stored by savePersistantCache.
    std::function<void()> loadEventQueueFromDisk;
    std::function<void()> persistEventQueue;
    // Analytics events sent by the cart and the customer's card.
    std::function<void(const std::string& productID)> addProductToCart;
    std::function<void(const std::string& reason)> tradeCardHidden;
    // The forced sign-out as the screens do it (sign-out, alert, tabs back to their roots). Runs on
    // the main thread while the customer is still signed in; without it the facade only signs out.
    std::function<void()> resetAppState;
};
