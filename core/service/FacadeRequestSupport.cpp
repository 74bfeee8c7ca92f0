/*
 * Supplies the facade's shared request helpers: a fixed list of every request name it sends, the
 * JSON view of a decoded answer, the text of a paging range, and a handler that forwards the
 * answer unchanged. The handler that passThrough returns is called with the decoded answer on
 * whatever queue the request completes on. It copies the JSON and the response, then posts the
 * caller's callback to the main queue, so the caller receives the answer there and not on the
 * request's queue.
 */
#include "core/service/FacadeRequestSupport.h"

#include <nlohmann/json.hpp>

namespace facaderequest {

const std::vector<std::string>& requestNames() {
    // A function-local static is built once, on first call, with thread-safe initialisation, and
    // every caller gets a reference to the same vector. A request the facade sends must have its
    // name in this list.
    static const std::vector<std::string> names = {"GetUserInformation",
                                                   "UpdateUserInformation",
                                                   "GetConfigInformation",
                                                   "GetDigitalLocker",
                                                   "GetCardActivity",
                                                   "GetRewardsHistory",
                                                   "GetPreorders",
                                                   "GetNewPreorders",
                                                   "GetInStoreOffers",
                                                   "GetProduct",
                                                   "EnhancedProductSearch",
                                                   "CheckProductAvailability",
                                                   "TypeAhead",
                                                   "GetPrivacyPolicy",
                                                   "GetTermsAndConditions",
                                                   "SetHoldProduct",
                                                   "StoreSearch",
                                                   "StoreCheckIn",
                                                   "GetStoreCredit",
                                                   "GetTCPlatforms",
                                                   "GetTCPlatformsRollups",
                                                   "GetTCDeviceCategories",
                                                   "GetTCDeviceFamilies",
                                                   "GetTCDeviceDetail",
                                                   "GetTCSearch",
                                                   "GetSavedOffers",
                                                   "DeleteTradeOffer",
                                                   "RefreshTradeOffer",
                                                   "SaveTradeItem",
                                                   "AnalyticsEvent",
                                                   "GetGameLibraryHave",
                                                   "GetGameLibraryWant",
                                                   "GetGameLibraryHad",
                                                   "GetGameLibraryAlerts",
                                                   "GameLibraryDelete",
                                                   "GameLibraryAdd",
                                                   "GetPhysicalRewards",
                                                   "GetCouponRewards",
                                                   "GetDigitalRewards",
                                                   "GetSweepsRewards",
                                                   "GetSearchRewards",
                                                   "GetRewardProduct",
                                                   "PlaceOrderRewardsItem",
                                                   "GetLoyaltyCard",
                                                   "GetLoyaltyCardBalance"};
    return names;
}

const platform::Json& jsonOf(const HydratedValue& value) {
    // The static null lets every kind be returned by reference. Object, list and dictionary
    // answers all read as JSON null here, never as their converted forms.
    static const platform::Json kNull;
    return value.isJson() ? value.json() : kNull;
}

std::string rangeHeader(int page, int size) {
    // For example, page 2 with size 20 gives "page=2,size=20"; a negative number keeps its minus
    // sign.
    return "page=" + std::to_string(page) + ",size=" + std::to_string(size);
}

RESTSuccess passThrough(std::function<void(const platform::Json&, const platform::HttpResponse&)> onSuccess) {
    return [onSuccess = std::move(onSuccess)](const HydratedValue& value,
                                              const platform::HttpResponse& response) {
        // The init-capture deduces a plain Json, so the answer is copied into the block. The
        // decoded value and the response therefore need not outlive this call, although the block
        // runs later on the main queue.
        platform::DispatchQueue::main().async([onSuccess, answer = jsonOf(value), response] {
            // An empty onSuccess is allowed: the block is still posted and simply does nothing.
            if (onSuccess)
                onSuccess(answer, response);
        });
    };
}

} // namespace facaderequest
