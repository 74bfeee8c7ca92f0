#pragma once
// The JSON value type of the whole program. Only the forward declaration is pulled in here;
// sources that read or build values include <nlohmann/json.hpp> themselves.
// ordered_json keeps key order, keeps null apart from absent, and integers apart from floats and booleans.
#include <nlohmann/json_fwd.hpp>

namespace platform {
using Json = nlohmann::ordered_json;
}
