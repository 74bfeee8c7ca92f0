/*
 * Builds facet values from JSON and keeps each value's tick in the standard user defaults under a
 * key derived from its id.
 */
#include "core/model/FilterItem.h"

#include "core/util/NullValueCheck.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"

#include <nlohmann/json.hpp>

std::shared_ptr<FilterItem> FilterItem::initWithJSON(const platform::Json& json) {
    auto item = std::make_shared<FilterItem>();
    std::string name = getStringAttributeForKey(json, "Name");
    // The comparison ignores case, so "used" and "USED" also become "Pre-Owned"; other names are
    // kept as sent.
    item->m_name = platform::text::equalsIgnoringCase(name, "Used") ? "Pre-Owned" : std::move(name);
    item->m_filterid = getStringAttributeForKey(json, "Id");
    return item;
}

std::string FilterItem::defaultsKeyForFilterId(std::string_view filterid) {
    return "filterID" + std::string(filterid);
}

bool FilterItem::selected() const {
    return platform::UserDefaults::standard().boolForKey(defaultsKeyForFilterId(m_filterid));
}

void FilterItem::setSelected(bool selected) {
    auto& defaults = platform::UserDefaults::standard();
    // Items with the same id build the same key, so ticking one ticks them all.
    auto key = defaultsKeyForFilterId(m_filterid);
    if (selected)
        defaults.setBool(true, key);
    else
        defaults.removeObjectForKey(key);
}
