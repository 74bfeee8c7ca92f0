#pragma once
// Random identifiers.
#include <string>

namespace platform::text {

// A random (version 4, RFC 4122 variant) UUID in upper-case hex, hyphenated 8-4-4-4-12,
// e.g. "3F2504E0-4F89-41D3-9A0C-0305E82C3301". Safe to call from any thread.
std::string uuidString();

} // namespace platform::text
