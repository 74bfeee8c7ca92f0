/*
 * Holds a decoded answer as one of four shared, immutable forms inside a variant and gives typed
 * reads of it that never fail. Each accessor returns a static null or empty value when the variant
 * holds a different form.
 */
#include "core/service/HydratedValue.h"

#include <nlohmann/json.hpp>

namespace {
const platform::Json& nullJson() {
    static const platform::Json value;
    return value;
}
} // namespace

// The default is a shared JSON null rather than an empty pointer, so json() can always dereference
// the JSON form.
HydratedValue::HydratedValue() : m_value(std::make_shared<const platform::Json>()) {}

HydratedValue::HydratedValue(platform::Json json)
    : m_value(std::make_shared<const platform::Json>(std::move(json))) {}

HydratedValue::HydratedValue(std::shared_ptr<HydratedObject> object) : m_value(std::move(object)) {}

HydratedValue HydratedValue::fromList(List items) {
    HydratedValue value;
    // The factory starts from a null JSON value and replaces it, so only the list form remains.
    value.m_value = std::make_shared<const List>(std::move(items));
    return value;
}

HydratedValue HydratedValue::fromDictionary(Dictionary entries) {
    HydratedValue value;
    value.m_value = std::make_shared<const Dictionary>(std::move(entries));
    return value;
}

HydratedValue::Kind HydratedValue::kind() const {
    // The cast relies on Kind listing its enumerators in the same order as the variant's
    // alternatives. Reordering either one breaks kind() and every is...() test.
    return static_cast<Kind>(m_value.index());
}

const platform::Json& HydratedValue::json() const {
    if (auto* json = std::get_if<std::shared_ptr<const platform::Json>>(&m_value))
        return **json;
    return nullJson();
}

std::shared_ptr<HydratedObject> HydratedValue::object() const {
    if (auto* object = std::get_if<std::shared_ptr<HydratedObject>>(&m_value))
        return *object;
    return nullptr;
}

const HydratedValue::List& HydratedValue::list() const {
    static const List empty;
    if (auto* list = std::get_if<std::shared_ptr<const List>>(&m_value))
        return **list;
    return empty;
}

const HydratedValue::Dictionary& HydratedValue::dictionary() const {
    static const Dictionary empty;
    if (auto* dictionary = std::get_if<std::shared_ptr<const Dictionary>>(&m_value))
        return **dictionary;
    return empty;
}

const HydratedValue* HydratedValue::member(std::string_view key) const {
    // The scan is linear and follows the stored order, so with duplicate names the first one wins.
    // A value of any other form scans the static empty dictionary and returns nullptr.
    for (const auto& [name, value] : dictionary())
        if (name == key)
            return &value;
    return nullptr;
}
