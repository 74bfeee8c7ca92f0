// Rewards and member requests: the member's lists, the rewards catalogue and its search, one reward
// and its order, and the trade-credit card. Records are built on the request's queue and handed to
// the caller on the main queue; failures reach the caller unchanged.
#include "core/model/DigitalProduct.h"
#include "core/model/OrderItem.h"
#include "core/model/RewardProduct.h"
#include "core/model/RewardsEvent.h"
#include "core/model/RewardsItem.h"
#include "core/service/FacadeRequestSupport.h"
#include "core/service/RESTProtocol.h"
#include "core/service/ServiceFacade.h"

#include <nlohmann/json.hpp>

using namespace facaderequest;

namespace {

// Always gives back an object. A JSON object is copied as it is, while an array, null, string or
// number becomes an empty object, so the order and card requests always send an object payload.
platform::Json copyOf(const platform::Json& values) {
    return values.is_object() ? values : platform::Json::object();
}

} // namespace

// Shared path of the paged member lists and catalogue sections. A fresh copy of the default
// headers gets the x-range value built from page and size, and the payload is the empty one.
// `encoded` only chooses between the protocol's encoded and plain request forms, which get the
// same arguments. When requireProtocol yields nothing, the method returns before anything is sent.
void ServiceFacade::performMemberList(const std::string& requestName, int page, int size,
                                      RESTSuccess onSuccess, RESTFailure onFailure, bool encoded) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    auto headers = getHeaders();
    headers.set("x-range", rangeHeader(page, size));
    if (encoded)
        protocol->performRequestEncoded(requestName, RESTAuthentication{"", "", accessToken()}, headers,
                                        getEmptyPayload(), std::move(onSuccess), std::move(onFailure));
    else
        protocol->performRequest(requestName, RESTAuthentication{"", "", accessToken()}, headers,
                                 getEmptyPayload(), std::move(onSuccess), std::move(onFailure));
}

// Member lists (digital locker, card activity, rewards history) go out in the plain form; each
// parses the answer into its own record list.
void ServiceFacade::getDigitalLockerPageNumber(int page, int size, DigitalProductsSuccess onSuccess,
                                               RESTFailure onFailure) {
    performMemberList("GetDigitalLocker", page, size,
                      deliver(std::move(onSuccess),
                              [](const platform::Json& answer) {
                                  return DigitalProduct::parseDigitalProductsWithJSON(answer);
                              }),
                      std::move(onFailure), false);
}

void ServiceFacade::getCardActivityPageNumber(int page, int size, RewardsEventsSuccess onSuccess,
                                              RESTFailure onFailure) {
    performMemberList(
        "GetCardActivity", page, size,
        deliver(std::move(onSuccess),
                [](const platform::Json& answer) { return RewardsEvent::parseRewardEventsWithJSON(answer); }),
        std::move(onFailure), false);
}

void ServiceFacade::getRewardsHistoryPageNumber(int page, int size, OrderItemsSuccess onSuccess,
                                                RESTFailure onFailure) {
    performMemberList(
        "GetRewardsHistory", page, size,
        deliver(std::move(onSuccess),
                [](const platform::Json& answer) { return OrderItem::parseOrderItemsWithJSON(answer); }),
        std::move(onFailure), false);
}

// Every catalogue section is sent in the encoded form. serviceNumber is captured by value and
// travels back with the parsed items: a call with serviceNumber 3 answers with a page holding
// those items and 3, so the caller can match the page to its request.
void ServiceFacade::getRewardsSection(const std::string& requestName, int page, int size, int serviceNumber,
                                      RewardCatalogueSuccess onSuccess, RESTFailure onFailure) {
    performMemberList(
        requestName, page, size,
        deliver(std::move(onSuccess),
                [serviceNumber](const platform::Json& answer) {
                    return RewardCataloguePage{RewardsItem::parseRewardsFromJSON(answer), serviceNumber};
                }),
        std::move(onFailure), true);
}

// The four section calls differ only in the request name they pass to getRewardsSection.
void ServiceFacade::getPhysicalRewardsWithPageNumber(int page, int size, int serviceNumber,
                                                     RewardCatalogueSuccess onSuccess,
                                                     RESTFailure onFailure) {
    getRewardsSection("GetPhysicalRewards", page, size, serviceNumber, std::move(onSuccess),
                      std::move(onFailure));
}

void ServiceFacade::getCouponRewardsWithPageNumber(int page, int size, int serviceNumber,
                                                   RewardCatalogueSuccess onSuccess, RESTFailure onFailure) {
    getRewardsSection("GetCouponRewards", page, size, serviceNumber, std::move(onSuccess),
                      std::move(onFailure));
}

void ServiceFacade::getDigitalRewardsWithPageNumber(int page, int size, int serviceNumber,
                                                    RewardCatalogueSuccess onSuccess, RESTFailure onFailure) {
    getRewardsSection("GetDigitalRewards", page, size, serviceNumber, std::move(onSuccess),
                      std::move(onFailure));
}

void ServiceFacade::getSweepsRewardsWithPageNumber(int page, int size, int serviceNumber,
                                                   RewardCatalogueSuccess onSuccess, RESTFailure onFailure) {
    getRewardsSection("GetSweepsRewards", page, size, serviceNumber, std::move(onSuccess),
                      std::move(onFailure));
}

void ServiceFacade::getSearchRewardsWithParameters(const platform::Json& searchValues, int page, int size,
                                                   RewardsItemsSuccess onSuccess, RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    // The caller's search values are merged over the empty payload, and a key present in both
    // takes the caller's value. Search values that are not an object are ignored, leaving the
    // plain empty payload.
    platform::Json payload = getEmptyPayload();
    if (searchValues.is_object())
        payload.update(searchValues);
    auto headers = getHeaders();
    // Search results are paged through the same x-range header as the member lists.
    headers.set("x-range", rangeHeader(page, size));
    protocol->performRequestEncoded(
        "GetSearchRewards", RESTAuthentication{"", "", accessToken()}, headers, payload,
        deliver(std::move(onSuccess),
                [](const platform::Json& answer) { return RewardsItem::parseRewardsFromJSON(answer); }),
        std::move(onFailure));
}

void ServiceFacade::getRewardProductWithKey(const std::string& rewardKey, RewardProductSuccess onSuccess,
                                            RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    platform::Json payload = getEmptyPayload();
    // Set after the empty payload is built, so REWARDKEY always carries rewardKey even if that
    // payload already had the key; an empty key is sent as it is.
    payload["REWARDKEY"] = rewardKey;
    protocol->performRequestEncoded(
        "GetRewardProduct", RESTAuthentication{"", "", accessToken()}, getHeaders(), payload,
        deliver(std::move(onSuccess),
                [](const platform::Json& answer) { return RewardProduct::initWithJSON(answer); }),
        std::move(onFailure));
}

void ServiceFacade::orderRewardItemWithParameters(const platform::Json& order, JsonSuccess onSuccess,
                                                  RESTFailure onFailure) {
    // A non-object order is sent as an empty object (see copyOf).
    platform::Json payload = copyOf(order);
    try {
        // An order that cannot be written as JSON (text that is not UTF-8) is never sent.
        (void)platform::Json::array({payload}).dump(4);
    } catch (const nlohmann::json::exception&) {
        // The check runs before requireProtocol, so this failure is reported even when no protocol
        // exists. The caller gets neither an error nor a response: both arguments are empty.
        if (onFailure)
            onFailure(std::nullopt, std::nullopt);
        return;
    }
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    // The order goes out in the plain form, with the default headers and no range.
    protocol->performRequest("PlaceOrderRewardsItem", RESTAuthentication{"", "", accessToken()}, getHeaders(),
                             payload, passThrough(std::move(onSuccess)), std::move(onFailure));
}

void ServiceFacade::getLoyaltyCardWithParameters(const platform::Json& values, JsonSuccess onSuccess,
                                                 RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    // Unlike the search, the caller's values are not merged into getEmptyPayload: the payload is
    // exactly copyOf(values).
    protocol->performRequest("GetLoyaltyCard", RESTAuthentication{"", "", accessToken()}, getHeaders(),
                             copyOf(values), passThrough(std::move(onSuccess)), std::move(onFailure));
}
