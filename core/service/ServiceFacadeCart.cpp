// The cart share of ServiceFacade: lines kept on the device, stored after every change.
#include "core/model/CartItem.h"
#include "core/model/Product.h"
#include "core/service/ServiceFacade.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <nlohmann/json.hpp>

#include <algorithm>

// Returns a copy of the vector taken under the lock, so callers can iterate without holding
// m_mutex. The CartItem objects themselves are shared with the cart, not copied.
std::vector<std::shared_ptr<CartItem>> ServiceFacade::getUserCart() const {
    std::lock_guard lock(m_mutex);
    return m_userCart;
}

// Counts units, not lines. Two lines with quantities 2 and 3 give 5, and an empty cart gives 0.
int ServiceFacade::getCartItemCount() const {
    std::lock_guard lock(m_mutex);
    int count = 0;
    for (const auto& item : m_userCart)
        count += item->quantity();
    return count;
}

// A null item is ignored, and the same item is not checked for duplicates. The lock is released
// before notifying and saving, because observers and saveCart read the cart through getUserCart,
// which locks m_mutex again.
void ServiceFacade::addCartItemToCart(const std::shared_ptr<CartItem>& item) {
    if (!item)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_userCart.push_back(item);
    }
    platform::NotificationCenter::defaultCenter().post("Update_Cart_Msg");
    savePersistantCache();
    // The hook receives an empty product ID when the line has no product.
    if (m_options.hooks.addProductToCart)
        m_options.hooks.addProductToCart(item->product() ? item->product()->productID() : std::string());
}

void ServiceFacade::removeCartItemFromCart(const std::shared_ptr<CartItem>& item) {
    if (!item)
        return;
    {
        std::lock_guard lock(m_mutex);
        // Erasing compares pointers, not products. Every entry holding this exact item goes, so an
        // item added twice is removed entirely.
        std::erase(m_userCart, item);
    }
    cartChanged();
}

void ServiceFacade::clearCart() {
    {
        std::lock_guard lock(m_mutex);
        m_userCart.clear();
    }
    cartChanged();
}

// Null lines are dropped before the whole cart is replaced. Along with the checks in
// addCartItemToCart and loadCart, this keeps every stored line non-null, which saveCart relies on
// when it dereferences each item.
void ServiceFacade::setUserCart(std::vector<std::shared_ptr<CartItem>> lines) {
    std::erase(lines, nullptr);
    {
        std::lock_guard lock(m_mutex);
        m_userCart = std::move(lines);
    }
    cartChanged();
}

void ServiceFacade::updateCartQuantityCount() {
    savePersistantCache();
    platform::NotificationCenter::defaultCenter().post("Update_Cart_Msg");
}

void ServiceFacade::cartChanged() {
    platform::NotificationCenter::defaultCenter().post("Update_Cart_Msg");
    savePersistantCache();
}

// Each line is archived into a binary blob, and the JSON array of blobs is written under
// kUserCartKey. Working from the getUserCart snapshot keeps the lock free while archiving.
void ServiceFacade::saveCart() {
    platform::Json blobs = platform::Json::array();
    for (const auto& item : getUserCart())
        blobs.push_back(platform::Json::binary(platform::KeyedArchiver::archivedDataWithRootObject(*item)));
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject(blobs, kUserCartKey);
    defaults.synchronize();
}

// The cart is rebuilt in a local vector and swapped in under the lock only at the end. When no
// array is stored, the cart in memory is replaced by an empty one.
void ServiceFacade::loadCart() {
    std::vector<std::shared_ptr<CartItem>> cart;
    if (auto stored = platform::UserDefaults::standard().arrayForKey(kUserCartKey)) {
        for (const auto& blob : *stored) {
            std::shared_ptr<CartItem> item;
            if (blob.is_binary())
                item = platform::KeyedUnarchiver::unarchiveObjectWithData<CartItem>(blob.get_binary());
            // Only damaged storage gives a line that cannot be read: leave it out.
            if (item)
                cart.push_back(std::move(item));
            else
                platform::log::warning("A stored cart line could not be read and was left out");
        }
    }
    std::lock_guard lock(m_mutex);
    m_userCart = std::move(cart);
}
