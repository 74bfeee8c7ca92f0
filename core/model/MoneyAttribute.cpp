/*
 * Finds a key in a JSON object and hands the value to Money::fromJson; the plain variant turns
 * every miss into a default-built Money.
 */
#include "core/model/MoneyAttribute.h"

#include <nlohmann/json.hpp>

std::optional<Money> getOptionalMoneyAttributeForKey(const platform::Json& dict, std::string_view key) {
    if (!dict.is_object())
        return std::nullopt;
    auto it = dict.find(key);
    if (it == dict.end())
        return std::nullopt;
    return Money::fromJson(*it);
}

Money getMoneyAttributeForKey(const platform::Json& dict, std::string_view key) {
    return getOptionalMoneyAttributeForKey(dict, key).value_or(Money());
}
