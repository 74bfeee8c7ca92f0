#pragma once
// The configured pre-order statuses ("PreorderStatuses": "Key", "Label", "Color") as the pre-order
// screens match them: the key compared without regard to letter case, a later matching entry over
// an earlier one, the colour read from "#" and the stored hex text.
#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"

#include <optional>
#include <string>

struct HVPreorderStatus {
    std::string label;
    platform::Color color;
};

namespace HVPreorderStatuses {

constexpr const char* kDefaultsKey = "PreorderStatuses";

// The stored list (an empty list when none is stored).
platform::Json stored();
// The entry for `status` in `statuses`, or nothing when no entry's key matches.
std::optional<HVPreorderStatus> match(const platform::Json& statuses, const std::string& status);

} // namespace HVPreorderStatuses
