// Trade-in requests: the Trade Center's drill-down lists, one device, the trade-value search and the
// customer's saved quotes. Every success reaches the caller on the main queue; failures reach the
// caller unchanged.
#include "core/model/TradeCenterProduct.h"
#include "core/model/TradeCenterProductNonDevice.h"
#include "core/model/TradeCenterSearchPage.h"
#include "core/service/FacadeRequestSupport.h"
#include "core/service/RESTProtocol.h"
#include "core/service/ServiceFacade.h"

#include <nlohmann/json.hpp>

using namespace facaderequest;

namespace {

// The payload is taken by value and returned merged. Keys of `values` overwrite same-named keys of
// the payload and new ones are added; values that are not an object leave the payload unchanged.
platform::Json withValues(platform::Json payload, const platform::Json& values) {
    if (values.is_object())
        payload.update(values);
    return payload;
}

// A trade value as header text; nothing when absent or null.
std::optional<std::string> headerText(const platform::Json& values, const char* key) {
    if (!values.is_object())
        return std::nullopt;
    auto it = values.find(key);
    if (it == values.end() || it->is_null())
        return std::nullopt;
    // Strings are used as they are, any other value as its JSON text: 25 gives "25", true gives
    // "true", and a nested object gives its serialised form.
    return it->is_string() ? it->get<std::string>() : it->dump();
}

} // namespace

// Shared path of the plain trade requests: the default headers, the access token and the given
// payload, with the answer handed on through passThrough.
void ServiceFacade::performTradeRequest(const std::string& requestName, const platform::Json& payload,
                                        JsonSuccess onSuccess, RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    protocol->performRequest(requestName, RESTAuthentication{"", "", accessToken()}, getHeaders(), payload,
                             passThrough(std::move(onSuccess)), std::move(onFailure));
}

// Platforms and device families send the caller's values merged over the empty payload; the
// rollups and categories send the empty payload alone.
void ServiceFacade::getTCPlatformForProductType(const platform::Json& values, JsonSuccess onSuccess,
                                                RESTFailure onFailure) {
    performTradeRequest("GetTCPlatforms", withValues(getEmptyPayload(), values), std::move(onSuccess),
                        std::move(onFailure));
}

void ServiceFacade::getTCPlatformRollupsOnSuccess(JsonSuccess onSuccess, RESTFailure onFailure) {
    performTradeRequest("GetTCPlatformsRollups", getEmptyPayload(), std::move(onSuccess),
                        std::move(onFailure));
}

void ServiceFacade::getTCDeviceCatergoriesOnSuccess(JsonSuccess onSuccess, RESTFailure onFailure) {
    performTradeRequest("GetTCDeviceCategories", getEmptyPayload(), std::move(onSuccess),
                        std::move(onFailure));
}

void ServiceFacade::getTCDeviceFamilies(const platform::Json& values, JsonSuccess onSuccess,
                                        RESTFailure onFailure) {
    performTradeRequest("GetTCDeviceFamilies", withValues(getEmptyPayload(), values), std::move(onSuccess),
                        std::move(onFailure));
}

void ServiceFacade::getTCDeviceDetails(const platform::Json& values, TradeDeviceSuccess onSuccess,
                                       RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    // Unlike the other trade requests, the record is not built on the answering thread. jsonOf's
    // result is copied into the main-queue closure together with the response, and the device is
    // created after the hop.
    protocol->performRequest(
        "GetTCDeviceDetail", RESTAuthentication{"", "", accessToken()}, getHeaders(),
        withValues(getEmptyPayload(), values),
        [onSuccess = std::move(onSuccess)](const HydratedValue& value,
                                           const platform::HttpResponse& response) {
            // The device is built on the main queue, where its screen reads it.
            platform::DispatchQueue::main().async([onSuccess, answer = jsonOf(value), response] {
                auto device = TradeCenterProduct::createPayload(answer);
                if (onSuccess)
                    onSuccess(device, response);
            });
        },
        std::move(onFailure));
}

void ServiceFacade::getTCSearch(const platform::Json& values, TradeSearchSuccess onSuccess,
                                RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    // headerText drops a null ServiceTag, and the next step restores it as an empty string. So an
    // absent key leaves serviceTag with no value, a null one gives "", and 1234 gives "1234".
    auto serviceTag = headerText(values, "ServiceTag");
    if (!serviceTag && values.is_object() && values.contains("ServiceTag"))
        serviceTag = std::string();
    protocol->performRequestEncoded("GetTCSearch", RESTAuthentication{"", "", accessToken()}, getHeaders(),
                                    withValues(getEmptyPayload(), values),
                                    deliver(std::move(onSuccess),
                                            [serviceTag](const platform::Json& answer) {
                                                auto page =
                                                    TradeCenterProductNonDevice::createPayload(answer);
                                                // Assigned after createPayload, so the page always
                                                // carries the tag from the request values, replacing
                                                // anything the parser set.
                                                page.serviceTag = serviceTag;
                                                return page;
                                            }),
                                    std::move(onFailure));
}

void ServiceFacade::deleteTradeOffer(const std::string& quoteIds, JsonSuccess onSuccess,
                                     RESTFailure onFailure) {
    auto payload = getEmptyPayload();
    // `quoteIds` is sent unchanged in "ids"; deleteTradeOffers passes several ids joined by
    // commas.
    payload["ids"] = quoteIds;
    performTradeRequest("DeleteTradeOffer", payload, std::move(onSuccess), std::move(onFailure));
}

void ServiceFacade::deleteTradeOffers(const std::vector<std::string>& quoteIds, JsonSuccess onSuccess,
                                      RESTFailure onFailure) {
    // Joins with commas and no spaces: {"a","b","c"} gives "a,b,c", and one id gives itself. An
    // empty list sends an empty "ids" value, and an empty first id puts no comma before the next.
    std::string joined;
    for (const auto& id : quoteIds)
        joined += (joined.empty() ? "" : ",") + id;
    deleteTradeOffer(joined, std::move(onSuccess), std::move(onFailure));
}

void ServiceFacade::refreashTradeOffer(const std::string& quoteId, JsonSuccess onSuccess,
                                       RESTFailure onFailure) {
    auto payload = getEmptyPayload();
    payload["TRADEQUOTEID"] = quoteId;
    performTradeRequest("RefreshTradeOffer", payload, std::move(onSuccess), std::move(onFailure));
}

void ServiceFacade::saveTradeOffer(const platform::Json& tradeValues, JsonSuccess onSuccess,
                                   RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    auto headers = getHeaders();
    // Copies one trade value into one header. The lambda writes through a reference to the local
    // headers, and a value that is absent or null adds no header at all.
    auto copy = [&](const char* header, const char* key) {
        if (auto text = headerText(tradeValues, key))
            headers.set(header, *text);
    };
    copy("X-SKU", "SKU");
    // Quotes are never tied to a store.
    headers.set("X-Associated-Store-Number", "0");
    // Amounts may be strings or numbers; numbers reach the header as JSON text through headerText.
    copy("X-Credit-Amount", "Credit Amout");
    copy("X-Cash-Amount", "Cash Amount");
    copy("X-Lmr-Credit-Amount", "Pro Credit Amout");
    copy("X-Lmr-Cash-Amount", "Pro Cash Amount");
    auto payload = getEmptyPayload();
    // Only Questions goes into the body, copied as it is, so a null Questions is sent as null. SKU
    // and the amounts travel in headers alone.
    if (tradeValues.is_object() && tradeValues.contains("Questions"))
        payload["Questions"] = tradeValues["Questions"];
    protocol->performRequest("SaveTradeItem", RESTAuthentication{"", "", accessToken()}, headers, payload,
                             passThrough(std::move(onSuccess)), std::move(onFailure));
}
