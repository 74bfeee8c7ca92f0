#pragma once
// The message categories the configuration stored under "MessagesFilters": dictionaries with "Key",
// "Label", "Color" (hex without "#") and, optionally, "Description", whose key names may come in any
// letter case. The message row, the filter panel and the push settings read them through here.
// Values are read with the null-safe text reader, so a missing or non-text value is the empty text.
#include "core/util/Color.h"
#include "platform/foundation/Json.h"

#include <string>
#include <string_view>
#include <vector>

namespace HVMessageCategories {

constexpr const char* kMessagesFiltersKey = "MessagesFilters";

// The stored categories (an empty array when none or not an array).
platform::Json stored();

// The value under the entry's key equal to `name` ignoring case; of several such keys, the last.
std::string valueForKey(const platform::Json& entry, std::string_view name);
// Every value under a key equal to "Key" ignoring case, entry by entry, in order.
std::vector<std::string> keys(const platform::Json& entries);
// Each category key once (the first spelling of keys equal ignoring case), in order.
std::vector<std::string> distinctKeys(const platform::Json& entries);
// The entries whose "Key" value equals `key` ignoring case, in order.
std::vector<platform::Json> entriesWithKey(const platform::Json& entries, std::string_view key);
// The entry's colour: "#" followed by its "Color" value; a missing or unreadable colour gives the
// hex reader's fallback.
Color colorOf(const platform::Json& entry);

} // namespace HVMessageCategories
