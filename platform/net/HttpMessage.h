#pragma once
// A request to send and the answer received.
#include "platform/net/HttpHeaders.h"

#include <string>

namespace platform {

struct HttpRequest {
    // Which redirects are followed. A request that carries credentials or the device's identity
    // stays on its origin (scheme, host and port): a redirect elsewhere comes back as the answer.
    // A picture may come from anywhere, but once it leaves its origin it goes without the headers
    // it was given.
    enum class Redirects { SameOrigin, AnyOriginWithoutHeaders };

    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;
    double timeoutSeconds = 60.0;
    Redirects redirects = Redirects::SameOrigin;
};

struct HttpResponse {
    int statusCode = 0;
    std::string url;
    HttpHeaders headers;
    std::string body;

    // The media type of "Content-Type" without parameters, lower-cased ("application/json").
    std::string mimeType() const;
};

} // namespace platform
