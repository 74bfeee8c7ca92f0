#pragma once
// The made-up catalogue, stores, rewards, trade-in values and collections of the sample services,
// generated from fixed word lists (same input, same data), so the large sets need no fixture
// files. Picture and link addresses point at `origin`.
#include "platform/foundation/Json.h"

#include <string>

namespace samples {

// One object with the members "products" (full product records), "stores", "rewards" (each with
// a "Category" of the four segments), "cardActivity", "rewardOrders", "offers" (coupons),
// "lockerCodes", "tradeValues" (games, consoles, accessories), "tradePlatforms" (by product
// type), "deviceCategories", "deviceFamilies" (by category), "devices", "savedQuotes" (active and
// expired), "preorders", "library" (entries with their "List") and "alerts".
// `nowMilliseconds` anchors release, expiry and event dates.
platform::Json generateSampleData(const std::string& origin, long long nowMilliseconds);

} // namespace samples
