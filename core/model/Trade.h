/*
 * Plain value holder for a trade at a store. It shares ownership of the product and the store, and
 * keeps the locked price, an offer key and two optional dates, with no behaviour beyond getting
 * and setting. Product and Store are only forward-declared here, so code that dereferences
 * product() or store() must include their headers itself.
 */
#pragma once
// A trade held at a store: the product, its locked price and dates. Filled through its setters.
#include "core/util/Money.h"
#include "platform/foundation/Date.h"

#include <memory>
#include <optional>
#include <string>

class Product;
class Store;

class Trade {
public:
    const std::shared_ptr<Product>& product() const { return m_product; }
    void setProduct(std::shared_ptr<Product> value) { m_product = std::move(value); }
    // Empty until a release date is set, so callers must check it before use.
    const std::optional<platform::Date>& releaseDate() const { return m_releaseDate; }
    void setReleaseDate(std::optional<platform::Date> value) { m_releaseDate = value; }
    // Can be null until setStore is called.
    const std::shared_ptr<Store>& store() const { return m_store; }
    void setStore(std::shared_ptr<Store> value) { m_store = std::move(value); }
    Money lockedPrice() const { return m_lockedPrice; }
    void setLockedPrice(Money value) { m_lockedPrice = value; }
    const std::optional<platform::Date>& expirationDate() const { return m_expirationDate; }
    void setExpirationDate(std::optional<platform::Date> value) { m_expirationDate = value; }
    const std::string& offerKey() const { return m_offerKey; }
    void setOfferKey(std::string value) { m_offerKey = std::move(value); }

private:
    std::shared_ptr<Product> m_product;
    std::optional<platform::Date> m_releaseDate;
    std::shared_ptr<Store> m_store;
    Money m_lockedPrice;
    std::optional<platform::Date> m_expirationDate;
    std::string m_offerKey;
};
