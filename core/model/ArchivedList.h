#pragma once
// A list of records kept in user defaults as a list of keyed archives, one data item per record.
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Data.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform {
class UserDefaults;
}

// The data items under the key, in order; nothing when the key holds no list. Items that are not
// data are left out.
std::vector<platform::Data> loadArchivedList(const platform::UserDefaults& defaults, std::string_view key);
// Replaces the key's value with one archive per record, in order.
void saveArchivedList(const std::vector<std::shared_ptr<const platform::Archivable>>& records,
                      platform::UserDefaults& defaults, std::string_view key);
