#pragma once
// A base URI of the protocol definition split into its origin ("https://host:port") and the path
// that follows it ("/mobile/", possibly empty). Requests go to base URI + path, joined as text.
#include <string>
#include <string_view>

namespace samples {

struct BaseUri {
    std::string origin;
    std::string path;

    static BaseUri parse(std::string_view uri);
};

} // namespace samples
