#include "core/util/ZipCode.h"

#include <algorithm>

namespace ZipCode {

bool isValid(std::string_view text) {
    return text.size() == kLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool editAllowed(std::string_view current, std::size_t location, std::size_t length,
                 std::string_view replacement) {
    if (location > current.size())
        return false;
    length = std::min(length, current.size() - location);
    if (!std::all_of(replacement.begin(), replacement.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return current.size() - length + replacement.size() <= kLength;
}

} // namespace ZipCode
