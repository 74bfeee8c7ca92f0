#pragma once
// Percent-escaping of UTF-8 text for URLs. Each byte that must be escaped becomes "%XX" with
// upper-case hex; multi-byte characters are escaped byte by byte ("é" -> "%C3%A9").
#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

// Escapes only what can never stand in a URL, like the old platform's "add percent escapes
// using encoding": control characters (0x00-0x1F, 0x7F), bytes 0x80-0xFF, space and
//     "  %  <  >  \  ^  `  {  |  }
// Everything else stays, including the delimiters & = / ? : @ ! $ ' ( ) * + , ; # [ ].
// Suits a whole URL that is already put together; never use it for a single value.
std::string percentEscapeLegacy(std::string_view text);

// Escapes every byte except the unreserved ALPHA DIGIT - . _ ~, so the result can be placed as
// one query value or one path segment and never add or change a parameter or a segment.
std::string percentEscapeStrict(std::string_view text);

// Turns every "%XX" (either case of hex) back into its byte. '+' stays '+'. A '%' not followed by
// two hex digits gives nullopt. The bytes are not checked to be valid UTF-8.
std::optional<std::string> percentDecode(std::string_view text);

} // namespace platform::text
