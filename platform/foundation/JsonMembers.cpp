/*
 * Each typed accessor asks member() for the value under a key and keeps it only if its kind
 * matches, so a missing member and one of the wrong kind both come back as nullptr or nullopt.
 * kindName names a value's kind for error messages.
 */
#include "platform/foundation/JsonMembers.h"

#include <nlohmann/json.hpp>

namespace platform::json {

const Json* member(const Json& object, std::string_view key) {
    // A non-object (array, string, null) has no members, so every accessor reads it as absent.
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const Json* objectMember(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    return value && value->is_object() ? value : nullptr;
}

const Json* arrayMember(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    return value && value->is_array() ? value : nullptr;
}

std::optional<std::string> stringMember(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    if (!value || !value->is_string())
        return std::nullopt;
    // Copies the string out, so the result stays valid after the JSON is changed or destroyed.
    return value->get_ref<const std::string&>();
}

std::optional<bool> boolMember(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    if (!value || !value->is_boolean())
        return std::nullopt;
    return value->get<bool>();
}

std::string kindName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::string:
        return "a text";
    case Json::value_t::boolean:
        return "a boolean";
    // All three numeric storage kinds read as "a number"; the discarded kind, which a failed parse
    // leaves, falls through to "nothing".
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::binary:
        return "binary data";
    case Json::value_t::discarded:
        break;
    }
    return "nothing";
}

} // namespace platform::json
