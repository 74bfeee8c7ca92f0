#pragma once
// Type-safe reads of the members of outside JSON (server answers, resource files). A member of
// another kind than the one asked for reads as absent, exactly as a missing one: nothing here
// throws, whatever the value holds. (nlohmann's value() and get<>() throw on a wrong kind.)
#include "platform/foundation/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::json {

// The member under `key`; nullptr when `object` is not an object or has no such member.
const Json* member(const Json& object, std::string_view key);
// The member when it is of the named kind, else nullptr.
const Json* objectMember(const Json& object, std::string_view key);
const Json* arrayMember(const Json& object, std::string_view key);

std::optional<std::string> stringMember(const Json& object, std::string_view key);
std::optional<bool> boolMember(const Json& object, std::string_view key);

// "a string", "a boolean", ... for messages about a value of the wrong kind.
std::string kindName(const Json& value);

} // namespace platform::json
