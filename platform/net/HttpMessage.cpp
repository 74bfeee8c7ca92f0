/*
 * Reduces Content-Type to its bare media type: "Text/HTML ; charset=utf-8" becomes "text/html",
 * and a missing or blank header gives an empty string.
 */
#include "platform/net/HttpMessage.h"

#include <algorithm>

namespace platform {

std::string HttpResponse::mimeType() const {
    std::string type = headers.get("Content-Type").value_or("");
    type = type.substr(0, type.find(';'));
    auto first = type.find_first_not_of(" \t");
    auto last = type.find_last_not_of(" \t");
    type = first == std::string::npos ? std::string() : type.substr(first, last - first + 1);
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return type;
}

} // namespace platform
