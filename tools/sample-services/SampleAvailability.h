#pragma once
// What each sample store has of a product, the same at every request: by its store number a store
// can hold both new and pre-owned copies, new only, pre-owned only, neither (nothing in stock), or
// has both in stock without taking holds. A variant the catalogue marks as not holdable (online only,
// digital) is never holdable anywhere.
#include "platform/foundation/Json.h"

namespace samples {

enum class StoreStock { Both, NewOnly, PreOwnedOnly, Neither, InStockNotHoldable };

StoreStock stockAtStore(long long storeNumber);
// The product's "Variants" as the store has them: "IsInStock" and "IsHopsEnabled" set per store.
platform::Json availabilityAtStore(const platform::Json& product, long long storeNumber);

} // namespace samples
