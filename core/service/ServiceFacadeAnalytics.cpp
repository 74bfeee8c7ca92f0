// The analytics batch request.
#include "core/service/RESTProtocol.h"
#include "core/service/ServiceFacade.h"
#include "platform/foundation/DispatchQueue.h"

#include <nlohmann/json.hpp>

// Whatever the request's failure path does, the success answer always reaches the caller on the
// main queue. Early exits and thrown exceptions also reach onFailure on the main queue, through
// failLater.
void ServiceFacade::sendAnalyticsEvent(const platform::Json& events, JsonSuccess onSuccess,
                                       RESTFailure onFailure) {
    // Reports a generic "request" NetError with code 0 and no response, posted to the main queue.
    // A missing protocol or an exception then arrives asynchronously, just as a network failure
    // does.
    auto failLater = [onFailure] {
        platform::DispatchQueue::main().async([onFailure] {
            if (onFailure)
                onFailure(platform::NetError{"request", 0, "The events could not be sent."}, std::nullopt);
        });
    };
    try {
        auto headers = getHeaders();
        // A single object becomes a one-element batch, for example {"name":"x"} gives
        // [{"name":"x"}]. Null, numbers or strings leave the list empty, so "[]" is still sent.
        platform::Json list = platform::Json::array();
        if (events.is_object())
            list.push_back(events);
        else if (events.is_array())
            list = events;
        // Text that is not UTF-8 is replaced rather than losing the whole batch.
        const std::string body = list.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        auto restProtocol = protocol();
        if (!restProtocol)
            return failLater();
        restProtocol->performRequestWithJson(
            "AnalyticsEvent", RESTAuthentication{"", "", accessToken()}, headers, body,
            [onSuccess](const HydratedValue& value, const platform::HttpResponse& response) {
                // A value that is not JSON is handed on as a null Json rather than being treated
                // as a failure.
                platform::Json answer = value.isJson() ? value.json() : platform::Json();
                platform::DispatchQueue::main().async([onSuccess, answer = std::move(answer), response] {
                    if (onSuccess)
                        onSuccess(answer, response);
                });
            },
            onFailure, /*failureAfterReset=*/true);
    } catch (const std::exception&) {
        // The caller keeps its events and tries again later.
        failLater();
    }
}
