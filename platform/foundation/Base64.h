#pragma once
// Base64 of RFC 4648: the standard alphabet, '=' padding, no line breaks.
#include "platform/foundation/Data.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

std::string base64Encode(const Data& data);
std::string base64Encode(std::string_view bytes);

// Strict: the length must be a multiple of four, padding only at the end (at most two '='),
// and only alphabet characters; white space and line breaks are rejected too.
// Bits left over in the last character are ignored, as most decoders do.
// Returns nullopt for anything else. The empty string decodes to empty data.
std::optional<Data> base64Decode(std::string_view text);

} // namespace platform::text
