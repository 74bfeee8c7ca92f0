#pragma once
// Text comparisons used across the screens. Case folding is ASCII only (see platform/foundation/Text.h).
#include <string_view>

// True when the two texts are equal ignoring letter case.
bool isEqualIgnoringCase(std::string_view text, std::string_view other);
// True when `needle` occurs in `text` exactly; an empty needle is never found.
bool containsString(std::string_view text, std::string_view needle);
// True when `needle` occurs in `text` ignoring letter case; an empty needle is never found.
bool containsStringCaseInsensitive(std::string_view text, std::string_view needle);
