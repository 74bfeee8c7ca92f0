#pragma once
// A request to send and the answer received.
#include "platform/net/HttpHeaders.h"

#include <string>

namespace platform {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;
    double timeoutSeconds = 60.0;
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
