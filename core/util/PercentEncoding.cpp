#include "core/util/PercentEncoding.h"

#include "platform/foundation/PercentEscaping.h"
#include "platform/foundation/Text.h"

std::string StringByRemovingPercentEncoding(std::string_view text) {
    return platform::text::replaceAll(text, "%20", " ");
}

// Escaping every reserved delimiter, the quote and the blank on top of what may never stand in a
// URL leaves exactly the unreserved characters, which is the strict escaping.
std::string StringByPercentEncoding(std::string_view text) {
    return platform::text::percentEscapeStrict(text);
}
