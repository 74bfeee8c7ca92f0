// The requests of the customer's refresh fan-out. Records are built on the request's queue and
// handed to the caller on the main queue; failures reach the caller unchanged.
#include "core/model/ActiveOffer.h"
#include "core/model/Preorder.h"
#include "core/model/TradeOffer.h"
#include "core/service/RESTProtocol.h"
#include "core/service/ServiceFacade.h"
#include "platform/foundation/DispatchQueue.h"

#include <nlohmann/json.hpp>

namespace {

// Non-JSON values map to one static null that outlives every caller, so each parser below receives
// null for an answer that is not JSON.
const platform::Json& jsonOf(const HydratedValue& value) {
    static const platform::Json kNull;
    return value.isJson() ? value.json() : kNull;
}

} // namespace

void ServiceFacade::getNewPreOrdersWithParameters(const platform::Json& parameters,
                                                  PreordersSuccess onSuccess, RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    platform::Json payload = getEmptyPayload();
    // Parameters are merged over the empty payload; parameters that are not an object are ignored.
    if (parameters.is_object())
        payload.update(parameters);
    protocol->performRequest(
        "GetNewPreorders", RESTAuthentication{"", "", accessToken()}, getHeaders(), payload,
        [onSuccess](const HydratedValue& value, const platform::HttpResponse& response) {
            // Parsing runs on the thread that delivers the answer. Only the finished records and
            // the response cross to the main queue, as copies, and onSuccess is checked for null
            // there before it is called.
            auto preorders = Preorder::parseNewPreordersWithJSON(jsonOf(value));
            platform::DispatchQueue::main().async([onSuccess, preorders, response] {
                if (onSuccess)
                    onSuccess(preorders, response);
            });
        },
        onFailure);
}

void ServiceFacade::getOffersPageNumber(int page, int size, OffersSuccess onSuccess, RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    auto headers = getHeaders();
    // Built inline: page 1 and size 20 give "page=1,size=20".
    headers.set("x-range", "page=" + std::to_string(page) + ",size=" + std::to_string(size));
    protocol->performRequest(
        "GetInStoreOffers", RESTAuthentication{"", "", accessToken()}, headers, getEmptyPayload(),
        [onSuccess](const HydratedValue& value, const platform::HttpResponse& response) {
            auto offers = ActiveOffer::parseActiveOffersWithJSON(jsonOf(value));
            platform::DispatchQueue::main().async([onSuccess, offers, response] {
                if (onSuccess)
                    onSuccess(offers, response);
            });
        },
        onFailure);
}

void ServiceFacade::getTradeOffersOnSuccess(TradeOffersSuccess onSuccess, RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    // Saved trade offers and the card balance send the empty payload with the default headers and
    // no range.
    protocol->performRequest(
        "GetSavedOffers", RESTAuthentication{"", "", accessToken()}, getHeaders(), getEmptyPayload(),
        [onSuccess](const HydratedValue& value, const platform::HttpResponse& response) {
            auto offers = TradeOffer::parsePayload(jsonOf(value));
            platform::DispatchQueue::main().async([onSuccess, offers, response] {
                if (onSuccess)
                    onSuccess(offers, response);
            });
        },
        onFailure);
}

void ServiceFacade::getLoyaltyCardBalanceOnSuccess(JsonSuccess onSuccess, RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    protocol->performRequest(
        "GetLoyaltyCardBalance", RESTAuthentication{"", "", accessToken()}, getHeaders(), getEmptyPayload(),
        [onSuccess](const HydratedValue& value, const platform::HttpResponse& response) {
            // The init-capture copies the answer into the closure, so it stays valid after the
            // callback returns and `value` is gone.
            platform::DispatchQueue::main().async([onSuccess, answer = jsonOf(value), response] {
                if (onSuccess)
                    onSuccess(answer, response);
            });
        },
        onFailure);
}
