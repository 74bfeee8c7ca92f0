#pragma once
// Date texts of the records that keep a formatter of their own.
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"

#include <optional>
#include <string>
#include <string_view>

// The date in the pattern, set on the formatter first (only when it differs, so the formatter is
// not rebuilt on every call); empty without a date.
std::string dateText(platform::DateFormatter& formatter, const std::optional<platform::Date>& date,
                     std::string_view pattern);
