#include "tools/sample-services/BaseUri.h"

namespace samples {

BaseUri BaseUri::parse(std::string_view uri) {
    const auto scheme = uri.find("://");
    if (scheme == std::string_view::npos)
        return {std::string(), std::string(uri)};
    const auto pathStart = uri.find_first_of("/?#", scheme + 3);
    if (pathStart == std::string_view::npos)
        return {std::string(uri), std::string()};
    return {std::string(uri.substr(0, pathStart)), std::string(uri.substr(pathStart))};
}

} // namespace samples
