/*
 * Reads the message categories kept in user defaults and answers questions about them, matching
 * key names without regard to letter case. stored() gives the array. valueForKey is the
 * single-entry reader that the other functions build on: keys and distinctKeys list the category
 * keys, entriesWithKey picks the entries for one key, and colorOf turns an entry's colour text
 * into a Color.
 */
#include "stores/views/HVMessageCategories.h"

#include "core/util/HVUtils.h"
#include "core/util/NullValueCheck.h"

#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace HVMessageCategories {

platform::Json stored() {
    auto list = platform::UserDefaults::standard().arrayForKey(kMessagesFiltersKey);
    if (!list || !list->is_array())
        return platform::Json::array();
    return *list;
}

std::string valueForKey(const platform::Json& entry, std::string_view name) {
    std::string value;
    if (!entry.is_object())
        return value;
    // The scan does not stop at a match, so an entry holding both "color" and "Color" yields
    // whichever the iteration reaches last; the exact key found is what goes to the text reader.
    for (const auto& [key, item] : entry.items())
        if (platform::text::equalsIgnoringCase(key, name))
            value = getStringAttributeForKey(entry, key);
    return value;
}

std::vector<std::string> keys(const platform::Json& entries) {
    std::vector<std::string> found;
    if (!entries.is_array())
        return found;
    for (const auto& entry : entries) {
        if (!entry.is_object())
            continue;
        for (const auto& [key, item] : entry.items())
            if (platform::text::equalsIgnoringCase(key, "Key"))
                found.push_back(getStringAttributeForKey(entry, key));
    }
    return found;
}

std::vector<std::string> distinctKeys(const platform::Json& entries) {
    std::vector<std::string> distinct;
    // Each new key is compared against every kept one, ignoring case, so ["Promo", "promo",
    // "Deals"] gives ["Promo", "Deals"].
    for (auto& key : keys(entries))
        if (std::none_of(distinct.begin(), distinct.end(), [&](const std::string& seen) {
                return platform::text::equalsIgnoringCase(seen, key);
            }))
            distinct.push_back(std::move(key));
    return distinct;
}

std::vector<platform::Json> entriesWithKey(const platform::Json& entries, std::string_view key) {
    std::vector<platform::Json> matching;
    if (!entries.is_array())
        return matching;
    for (const auto& entry : entries)
        if (entry.is_object() && platform::text::equalsIgnoringCase(valueForKey(entry, "Key"), key))
            matching.push_back(entry);
    return matching;
}

Color colorOf(const platform::Json& entry) {
    return HVUtils::colorWithHexString("#" + valueForKey(entry, "Color"));
}

} // namespace HVMessageCategories
