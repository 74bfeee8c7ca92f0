/*
 * Derives each sample store's stock from its store number alone and applies it to a product's
 * variants. stockAtStore picks one of five stock kinds by the store number's place in a cycle of
 * five that starts at 1001. availabilityAtStore copies the variants and overwrites IsInStock and
 * IsHopsEnabled from that kind and from each variant's condition.
 */
#include "tools/sample-services/SampleAvailability.h"

#include <nlohmann/json.hpp>

#include <string>

using platform::Json;

namespace samples {

StoreStock stockAtStore(long long storeNumber) {
    // Adding 5 before the second modulo keeps the result in 0..4 for numbers below 1001: 1001
    // gives 0 (Both), 1003 gives 2 (PreOwnedOnly) and 1000 gives 4 (InStockNotHoldable).
    switch (((storeNumber - 1001) % 5 + 5) % 5) {
    case 0:
        return StoreStock::Both;
    case 1:
        return StoreStock::NewOnly;
    case 2:
        return StoreStock::PreOwnedOnly;
    case 3:
        return StoreStock::Neither;
    default:
        return StoreStock::InStockNotHoldable;
    }
}

Json availabilityAtStore(const Json& product, long long storeNumber) {
    const StoreStock stock = stockAtStore(storeNumber);
    Json variants = Json::array();
    const auto found = product.find("Variants");
    if (found == product.end() || !found->is_array())
        return variants;
    for (const auto& variant : *found) {
        Json copy = variant;
        const std::string condition = variant.value("Condition", "");
        // Digital, or any other condition, counts as neither new nor used, so such variants are
        // never in stock at a store.
        const bool physicalNew = condition == "New";
        const bool physicalUsed = condition == "Used" || condition == "Refurbished";
        bool inStock = false;
        bool holds = false;
        switch (stock) {
        case StoreStock::Both:
            inStock = holds = physicalNew || physicalUsed;
            break;
        case StoreStock::NewOnly:
            inStock = holds = physicalNew;
            break;
        case StoreStock::PreOwnedOnly:
            inStock = holds = physicalUsed;
            break;
        case StoreStock::Neither:
            break;
        case StoreStock::InStockNotHoldable:
            inStock = physicalNew || physicalUsed;
            break;
        }
        copy["IsInStock"] = inStock;
        // A hold also needs the variant's own IsHopsEnabled, which counts as false when absent.
        copy["IsHopsEnabled"] = holds && variant.value("IsHopsEnabled", false);
        variants.push_back(std::move(copy));
    }
    return variants;
}

} // namespace samples
