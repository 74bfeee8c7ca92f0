#pragma once
// Sends HTTP requests. Completions run on a background worker, never on the main thread
// (a scripted fake used by tests may be told otherwise).
#include "platform/net/HttpMessage.h"
#include "platform/net/NetError.h"

#include <functional>
#include <memory>
#include <optional>

namespace platform {

struct HttpResult {
    std::optional<HttpResponse> response; // set when an answer arrived, whatever its status
    std::optional<NetError> error;        // set when no answer arrived
};

class HttpTransport {
public:
    using Completion = std::function<void(HttpResult)>;
    virtual ~HttpTransport() = default;
    virtual void send(HttpRequest request, Completion completion) = 0;

    // The transport every request of the program goes through (libcurl by default).
    static std::shared_ptr<HttpTransport> shared();
    static void setShared(std::shared_ptr<HttpTransport> transport);
};

} // namespace platform
