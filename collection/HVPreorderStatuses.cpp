/*
 * Reads the list of pre-order statuses kept in user defaults and finds the entry for one status.
 * stored() always hands match() an array, and match() skips entries that are not objects. It scans
 * every entry to the end instead of stopping at the first hit.
 */
#include "collection/HVPreorderStatuses.h"

#include "core/util/CaseInsenstiveEquality.h"
#include "core/util/HVUtils.h"
#include "core/util/NullValueCheck.h"
#include "shell/HVUtilsUI.h"

#include "platform/foundation/UserDefaults.h"

#include <nlohmann/json.hpp>

namespace HVPreorderStatuses {

platform::Json stored() {
    auto list = platform::UserDefaults::standard().arrayForKey(kDefaultsKey);
    // A value that is absent or is not an array becomes an empty array.
    return list && list->is_array() ? *list : platform::Json::array();
}

std::optional<HVPreorderStatus> match(const platform::Json& statuses, const std::string& status) {
    std::optional<HVPreorderStatus> found;
    if (!statuses.is_array())
        return found;
    for (const auto& entry : statuses) {
        if (!entry.is_object())
            continue;
        const std::string key = getStringAttributeForKey(entry, "Key");
        if (!isEqualIgnoringCase(key, status))
            continue;
        const std::string color = getStringAttributeForKey(entry, "Color");
        // This is assigned rather than returned, so the loop keeps going.
        found = HVPreorderStatus{getStringAttributeForKey(entry, "Label"),
                                 HVUtilsUI::uiColor(HVUtils::colorWithHexString("#" + color))};
    }
    return found;
}

} // namespace HVPreorderStatuses
