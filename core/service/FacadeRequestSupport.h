#pragma once
// Pieces shared by the facade's request families: the decoded answer as JSON, the "x-range" text,
// and answer handlers that build the result on the request's queue and hand it to the caller on
// the main queue.
#include "core/service/RESTCallbacks.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Json.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace facaderequest {

// Every request name the facade sends: a protocol definition that lacks one is not used, since
// sending an undefined name raises.
const std::vector<std::string>& requestNames();

// The decoded answer; null when the answer was not JSON.
const platform::Json& jsonOf(const HydratedValue& value);
// "page=<page>,size=<size>".
std::string rangeHeader(int page, int size);
// A handler giving the decoded answer unchanged.
RESTSuccess passThrough(std::function<void(const platform::Json&, const platform::HttpResponse&)> onSuccess);

// A handler that runs `build` on the decoded answer (on the request's queue) and gives its result
// to `onSuccess` on the main queue.
template <typename Result, typename Build>
RESTSuccess deliver(std::function<void(const Result&, const platform::HttpResponse&)> onSuccess,
                    Build build) {
    return [onSuccess = std::move(onSuccess),
            build = std::move(build)](const HydratedValue& value, const platform::HttpResponse& response) {
        Result result = build(jsonOf(value));
        platform::DispatchQueue::main().async([onSuccess, result = std::move(result), response] {
            if (onSuccess)
                onSuccess(result, response);
        });
    };
}

} // namespace facaderequest
