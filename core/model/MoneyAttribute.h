#pragma once
// Prices read from answers, exact to the cent. They follow the number reader's rule (a number, or a
// text holding one) but never pass through binary floating point.
#include "core/util/Money.h"
#include "platform/foundation/Json.h"

#include <optional>
#include <string_view>

// The amount under the key; zero when missing, null or not a number.
Money getMoneyAttributeForKey(const platform::Json& dict, std::string_view key);
// The amount under the key, or nothing when missing, null or not a number.
std::optional<Money> getOptionalMoneyAttributeForKey(const platform::Json& dict, std::string_view key);
