// Catalogue and store requests: product details, search, availability, type-ahead, holds, store
// search, check-in and store credit. Records are built on the request's queue and handed to the
// caller on the main queue; failures reach the caller unchanged.
#include "core/model/Filter.h"
#include "core/model/Product.h"
#include "core/model/Store.h"
#include "core/service/FacadeRequestSupport.h"
#include "core/service/RESTProtocol.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/TimeZone.h"

#include <nlohmann/json.hpp>

using namespace facaderequest;

namespace {

// The page size sent with the page number in the x-range header of every store list.
constexpr int kStorePageSize = 20;
// Used only as the timeout argument of the store-credit request. Every other request uses the
// overload without a timeout.
constexpr float kStoreCreditTimeOut = 60.0f;

// Returns a reference into json, or into a static empty object, so it stays valid and lookups can
// be chained without checks. For example, objectMember({"Product": 5}, "Product") gives {}.
const platform::Json& objectMember(const platform::Json& json, const char* key) {
    static const platform::Json kEmpty = platform::Json::object();
    if (!json.is_object())
        return kEmpty;
    auto it = json.find(key);
    return it != json.end() && it->is_object() ? *it : kEmpty;
}

// Strings come back as they are. Other values come back as JSON text, so 42 gives "42" and true
// gives "true". A missing or null member gives "".
std::string textMember(const platform::Json& json, const char* key) {
    if (!json.is_object())
        return {};
    auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Adapts a StoresSuccess to the request's success callback, parsing the answer into stores through
// Store::parseStoresFromJSON.
RESTSuccess storeList(ServiceFacade::StoresSuccess onSuccess) {
    return deliver(std::move(onSuccess),
                   [](const platform::Json& answer) { return Store::parseStoresFromJSON(answer); });
}

} // namespace

// An empty ID fails at once on the caller's thread, with neither an error nor a response, and no
// request is made.
void ServiceFacade::getProduct(const std::string& productId, ProductSuccess onSuccess,
                               RESTFailure onFailure) {
    if (productId.empty()) {
        if (onFailure)
            onFailure(std::nullopt, std::nullopt);
        return;
    }
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    platform::Json payload = getEmptyPayload();
    payload["productID"] = productId;
    protocol->performRequest(
        "GetProduct", RESTAuthentication{"", "", accessToken()}, getHeaders(), payload,
        [onSuccess](const HydratedValue& value, const platform::HttpResponse& response) {
            // A missing or non-object "Product" member gives the parser an empty object rather
            // than stopping.
            auto product = Product::initWithSingleProductJSON(objectMember(jsonOf(value), "Product"));
            platform::DispatchQueue::main().async([onSuccess, product, response] {
                if (onSuccess)
                    onSuccess(product, response);
            });
        },
        onFailure);
}

void ServiceFacade::productSearch(const platform::Json& searchValues, SearchSuccess onSuccess,
                                  RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    platform::Json payload = getEmptyPayload();
    // These are defaults. searchValues is merged over them, so {"search":"mario"} replaces "".
    // Every extra key is sent as well, including ResultsTag.
    payload["search"] = "";
    payload["returnType"] = "Product";
    payload["includeEntitySearch"] = "True";
    payload["includeNavigation"] = "False";
    payload["recordFilter"] = "VantorraDotCom";
    payload["format"] = "json";
    if (searchValues.is_object())
        payload.update(searchValues);
    // The logged keyword is read from the merged payload. A non-string search such as 5 is logged
    // as "5".
    TouchEventManager::trackTouchEventWithCustomStr("Product Search Keyword = \"" +
                                                    textMember(payload, "search") + "\" ");
    // The tag is carried unchanged into the result, letting the caller match an answer to its
    // request. It stays null when the caller gave none.
    std::shared_ptr<const platform::Json> resultsTag;
    if (searchValues.is_object() && searchValues.contains("ResultsTag"))
        resultsTag = std::make_shared<const platform::Json>(searchValues["ResultsTag"]);
    protocol->performRequest(
        "EnhancedProductSearch", RESTAuthentication{"", "", accessToken()}, getHeaders(), payload,
        [onSuccess, resultsTag](const HydratedValue& value, const platform::HttpResponse& response) {
            const auto& answer = jsonOf(value);
            const auto& searchResult = objectMember(answer, "SearchResult");
            // Without "EntityList" the parser receives a null Json.
            platform::Json entityList;
            if (auto it = searchResult.find("EntityList"); it != searchResult.end())
                entityList = *it;
            ProductSearchResult result;
            result.products = Product::parseProductsFromSearchResultsJSON(entityList);
            result.filters = Filter::parseFiltersFromJSON(objectMember(answer, "Navigation"));
            // Pagination is never null. It may be an empty object when the answer has none.
            result.pagination =
                std::make_shared<const platform::Json>(objectMember(searchResult, "Pagination"));
            result.resultsTag = resultsTag;
            platform::DispatchQueue::main().async([onSuccess, result = std::move(result), response] {
                if (onSuccess)
                    onSuccess(result, response);
            });
        },
        onFailure);
}

// Stores holding the product near a ZIP code, sent as "q". The overload below asks by coordinates
// instead.
void ServiceFacade::getProductAvailabilityWithProductID(const std::string& productId,
                                                        const std::string& zipCode, int page,
                                                        StoresSuccess onSuccess, RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    platform::Json payload = getEmptyPayload();
    payload["PRODUCTKEY"] = productId;
    payload["q"] = zipCode;
    auto headers = getHeaders();
    headers.set("x-range", rangeHeader(page, kStorePageSize));
    protocol->performRequest("CheckProductAvailability", RESTAuthentication{"", "", accessToken()}, headers,
                             payload, storeList(std::move(onSuccess)), onFailure);
}

// The same request as the ZIP overload, with "lat" and "lon" in place of "q".
void ServiceFacade::getProductAvailabilityWithProductID(const std::string& productId,
                                                        const std::string& latitude,
                                                        const std::string& longitude, int page,
                                                        StoresSuccess onSuccess, RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    platform::Json payload = getEmptyPayload();
    payload["PRODUCTKEY"] = productId;
    payload["lat"] = latitude;
    payload["lon"] = longitude;
    auto headers = getHeaders();
    headers.set("x-range", rangeHeader(page, kStorePageSize));
    protocol->performRequest("CheckProductAvailability", RESTAuthentication{"", "", accessToken()}, headers,
                             payload, storeList(std::move(onSuccess)), onFailure);
}

// The answer is passed to the caller as raw JSON, without building any records.
void ServiceFacade::getTypeAhead(const std::string& text, JsonSuccess onSuccess, RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    platform::Json payload = getEmptyPayload();
    payload["search"] = text;
    payload["catalogName"] = "VantorraBase";
    payload["format"] = "json";
    protocol->performRequest("TypeAhead", RESTAuthentication{"", "", accessToken()}, getHeaders(), payload,
                             passThrough(std::move(onSuccess)), onFailure);
}

// Only an object is merged into the payload. Anything else sends the base payload alone.
void ServiceFacade::holdProduct(const platform::Json& holdValues, JsonSuccess onSuccess,
                                RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    platform::Json payload = getEmptyPayload();
    if (holdValues.is_object())
        payload.update(holdValues);
    protocol->performRequest("SetHoldProduct", RESTAuthentication{"", "", accessToken()}, getHeaders(),
                             payload, passThrough(std::move(onSuccess)), onFailure);
}

// Store search by coordinates, paged through the x-range header.
void ServiceFacade::getStoresByLatitude(const std::string& latitude, const std::string& longitude, int page,
                                        StoresSuccess onSuccess, RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    platform::Json payload = getEmptyPayload();
    payload["lat"] = latitude;
    payload["lon"] = longitude;
    auto headers = getHeaders();
    headers.set("x-range", rangeHeader(page, kStorePageSize));
    protocol->performRequest("StoreSearch", RESTAuthentication{"", "", accessToken()}, headers, payload,
                             storeList(std::move(onSuccess)), onFailure);
}

// Store search by ZIP code, paged through the x-range header.
void ServiceFacade::getStoresByZip(const std::string& zipCode, int page, StoresSuccess onSuccess,
                                   RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    platform::Json payload = getEmptyPayload();
    payload["q"] = zipCode;
    auto headers = getHeaders();
    headers.set("x-range", rangeHeader(page, kStorePageSize));
    protocol->performRequest("StoreSearch", RESTAuthentication{"", "", accessToken()}, headers, payload,
                             storeList(std::move(onSuccess)), onFailure);
}

// The same StoreSearch request as getStoresByZip. It also hands the caller the center that
// Store::centerOfAnswer reads from the answer.
void ServiceFacade::getStoresAroundCenterByZip(const std::string& zipCode, int page,
                                               StoresAroundCenterSuccess onSuccess, RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    platform::Json payload = getEmptyPayload();
    payload["q"] = zipCode;
    auto headers = getHeaders();
    headers.set("x-range", rangeHeader(page, kStorePageSize));
    protocol->performRequest(
        "StoreSearch", RESTAuthentication{"", "", accessToken()}, headers, payload,
        deliver(
            std::move(onSuccess),
            [](const platform::Json& answer) {
                return StoresAroundCenter{Store::parseStoresFromJSON(answer), Store::centerOfAnswer(answer)};
            }),
        onFailure);
}

void ServiceFacade::storeCheckinWithLatitude(const std::string& latitude, const std::string& longitude,
                                             const std::string& storeURL, JsonSuccess onSuccess,
                                             RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    platform::Json payload = getEmptyPayload();
    payload["STOREURL"] = storeURL;
    payload["Latitude"] = latitude;
    payload["Longitude"] = longitude;
    // Seconds to whole minutes, truncated toward zero.
    payload["TimezoneOffsetInMinutes"] =
        platform::TimeZone::current().secondsFromGMT(platform::Date::now()) / 60;
    protocol->performRequest("StoreCheckIn", RESTAuthentication{"", "", accessToken()}, getHeaders(), payload,
                             passThrough(std::move(onSuccess)), onFailure);
}

// The x-card-number header is added only when a user is present with a non-empty account number.
// Otherwise the request goes without it.
void ServiceFacade::getStoreCreditonSuccess(JsonSuccess onSuccess, RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    auto headers = getHeaders();
    const auto current = user();
    const std::string account = current ? current->accountNumber() : std::string();
    if (!account.empty())
        headers.set("x-card-number", account);
    protocol->performRequest("GetStoreCredit", RESTAuthentication{"", "", accessToken()}, headers,
                             getEmptyPayload(), kStoreCreditTimeOut, passThrough(std::move(onSuccess)),
                             onFailure);
}
