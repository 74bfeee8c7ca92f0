// The analytics batch request.
#include "core/service/RESTProtocol.h"
#include "core/service/ServiceFacade.h"
#include "platform/foundation/DispatchQueue.h"

#include <nlohmann/json.hpp>

void ServiceFacade::sendAnalyticsEvent(const platform::Json& events, JsonSuccess onSuccess,
                                       RESTFailure onFailure) {
    try {
        auto headers = getHeaders();
        platform::Json list = platform::Json::array();
        if (events.is_object())
            list.push_back(events);
        else if (events.is_array())
            list = events;
        // Throws on text that is not UTF-8: the batch is dropped below.
        const std::string body = list.dump(2);
        auto restProtocol = protocol();
        if (!restProtocol)
            return;
        restProtocol->performRequestWithJson(
            "AnalyticsEvent", RESTAuthentication{"", "", accessToken()}, headers, body,
            [onSuccess](const HydratedValue& value, const platform::HttpResponse& response) {
                platform::Json answer = value.isJson() ? value.json() : platform::Json();
                platform::DispatchQueue::main().async([onSuccess, answer = std::move(answer), response] {
                    if (onSuccess)
                        onSuccess(answer, response);
                });
            },
            onFailure);
    } catch (const std::exception&) {
        // A batch that cannot be sent is dropped; the caller hears nothing.
    }
}
