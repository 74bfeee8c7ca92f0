/*
 * Saves records under one defaults key as a JSON array of binary keyed archives, and loads that
 * array back as raw data items for the caller to decode.
 */
#include "core/model/ArchivedList.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/UserDefaults.h"

#include <nlohmann/json.hpp>

std::vector<platform::Data> loadArchivedList(const platform::UserDefaults& defaults, std::string_view key) {
    std::vector<platform::Data> items;
    auto list = defaults.arrayForKey(key);
    if (!list)
        return items;
    for (const auto& entry : *list) {
        if (entry.is_binary())
            items.emplace_back(entry.get_binary().begin(), entry.get_binary().end());
    }
    return items;
}

void saveArchivedList(const std::vector<std::shared_ptr<const platform::Archivable>>& records,
                      platform::UserDefaults& defaults, std::string_view key) {
    // Built fresh even when records is empty, so saving no records stores an empty array rather
    // than removing the key.
    platform::Json list = platform::Json::array();
    for (const auto& record : records) {
        // Null records are skipped, so the saved list can be shorter than the input.
        if (record)
            list.push_back(
                platform::Json::binary(platform::KeyedArchiver::archivedDataWithRootObject(*record)));
    }
    defaults.setObject(list, key);
}
