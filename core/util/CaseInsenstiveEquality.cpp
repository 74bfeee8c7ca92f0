/*
 * Forwards the case-insensitive checks to the platform text helpers and does the exact containment
 * check itself.
 */
#include "core/util/CaseInsenstiveEquality.h"

#include "platform/foundation/Text.h"

bool isEqualIgnoringCase(std::string_view text, std::string_view other) {
    return platform::text::equalsIgnoringCase(text, other);
}

bool containsString(std::string_view text, std::string_view needle) {
    // string_view::find reports an empty needle at position 0, so an empty needle is rejected
    // first.
    return !needle.empty() && text.find(needle) != std::string_view::npos;
}

bool containsStringCaseInsensitive(std::string_view text, std::string_view needle) {
    return platform::text::containsIgnoringCase(text, needle);
}
