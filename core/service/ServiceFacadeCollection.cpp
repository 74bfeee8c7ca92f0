// Collection and content requests: pre-orders, the game library and its suggestions, the legal texts
// and the home screen's banners. Records are built on the request's queue and handed to the caller
// on the main queue; failures reach the caller unchanged, except for the banners, which fall back
// to the default configuration.
#include "core/model/GameLibraryItem.h"
#include "core/model/Preorder.h"
#include "core/model/Promo.h"
#include "core/service/FacadeRequestSupport.h"
#include "core/service/RESTProtocol.h"
#include "core/service/ServiceFacade.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"

#include <nlohmann/json.hpp>

using namespace facaderequest;

namespace {

// Serves both as the member read from the configuration and as the UserDefaults key for the stored
// banners.
constexpr const char* kHomeBannersKey = "HomeBanners";

// The banner entries of a configuration, nulls turned into empty texts and everything else copied
// as given (pictures move to https when they are loaded); stored for the home screen and turned
// into promotions.
std::vector<std::shared_ptr<Promo>> bannersFromConfiguration(const platform::Json& configuration) {
    // The banner list always starts empty, so a configuration without an array under "HomeBanners"
    // stores [] and yields no promotions.
    auto banners = platform::Json::array();
    if (configuration.is_object()) {
        auto it = configuration.find(kHomeBannersKey);
        if (it != configuration.end() && it->is_array()) {
            for (const auto& entry : *it) {
                // Entries that are not objects are skipped rather than failing the whole list.
                if (!entry.is_object())
                    continue;
                auto banner = platform::Json::object();
                for (const auto& [key, value] : entry.items()) {
                    // For example, {"title":null,"url":"x"} is stored as {"title":"","url":"x"}.
                    banner[key] = value.is_null() ? platform::Json("") : value;
                }
                banners.push_back(std::move(banner));
            }
        }
    }
    // The stored banners are overwritten on every call, from the server answer and from the
    // default configuration alike.
    platform::UserDefaults::standard().setObject(banners, kHomeBannersKey);
    return Promo::parsePromosWithNewJSON(banners);
}

} // namespace

// Shared by the three library lists and the suggestions. A range sets the x-range header from the
// page and size, and nullopt sends no header. Each answer is parsed into GameLibraryItem records.
void ServiceFacade::performCollectionList(const std::string& requestName,
                                          std::optional<std::pair<int, int>> range,
                                          GameLibrarySuccess onSuccess, RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    auto headers = getHeaders();
    if (range)
        headers.set("x-range", rangeHeader(range->first, range->second));
    protocol->performRequest(
        requestName, RESTAuthentication{"", "", accessToken()}, headers, getEmptyPayload(),
        deliver(std::move(onSuccess),
                [](const platform::Json& answer) { return GameLibraryItem::parseItemsWithJSON(answer); }),
        std::move(onFailure));
}

// Pre-orders are parsed into Preorder records from the request's answer.
void ServiceFacade::getPreOrdersOnSuccess(PreordersSuccess onSuccess, RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    protocol->performRequest(
        "GetPreorders", RESTAuthentication{"", "", accessToken()}, getHeaders(), getEmptyPayload(),
        deliver(std::move(onSuccess),
                [](const platform::Json& answer) { return Preorder::parsePreordersWithJSON(answer); }),
        std::move(onFailure));
}

// The Have, Want and Had lists differ only in the request name they pass on.
void ServiceFacade::getGameLibraryHaveListWithPageNumber(int page, int size, GameLibrarySuccess onSuccess,
                                                         RESTFailure onFailure) {
    performCollectionList("GetGameLibraryHave", std::make_pair(page, size), std::move(onSuccess),
                          std::move(onFailure));
}

void ServiceFacade::getGameLibaryWantListWithPageNumber(int page, int size, GameLibrarySuccess onSuccess,
                                                        RESTFailure onFailure) {
    performCollectionList("GetGameLibraryWant", std::make_pair(page, size), std::move(onSuccess),
                          std::move(onFailure));
}

void ServiceFacade::getGameLibaryHadListWithPageNumber(int page, int size, GameLibrarySuccess onSuccess,
                                                       RESTFailure onFailure) {
    performCollectionList("GetGameLibraryHad", std::make_pair(page, size), std::move(onSuccess),
                          std::move(onFailure));
}

void ServiceFacade::getGameLibarySuggestionsOnSuccess(GameLibrarySuccess onSuccess, RESTFailure onFailure) {
    // Suggestions are fetched in one request, without any range header.
    performCollectionList("GetGameLibraryAlerts", std::nullopt, std::move(onSuccess), std::move(onFailure));
}

// Adding and deleting share this path. The action text ("add" or "delete") and the list name
// travel in the payload with the product key.
void ServiceFacade::changeGameLibrary(const std::string& requestName, const char* action,
                                      const std::string& productKey, const std::string& listName,
                                      JsonSuccess onSuccess, RESTFailure onFailure) {
    // Without both the entry cannot be addressed; the caller still hears back.
    if (productKey.empty() || listName.empty()) {
        if (onFailure)
            onFailure(std::nullopt, std::nullopt);
        return;
    }
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    // The payload starts from the same base as every other request, with the entry's fields added
    // to it.
    auto payload = getEmptyPayload();
    payload["PRODUCTKEY"] = productKey;
    payload["Action"] = action;
    payload["List"] = listName;
    protocol->performRequest(requestName, RESTAuthentication{"", "", accessToken()}, getHeaders(), payload,
                             passThrough(std::move(onSuccess)), std::move(onFailure));
}

void ServiceFacade::gameLibraryDeleteItem(const std::string& productKey, const std::string& listName,
                                          JsonSuccess onSuccess, RESTFailure onFailure) {
    changeGameLibrary("GameLibraryDelete", "delete", productKey, listName, std::move(onSuccess),
                      std::move(onFailure));
}

void ServiceFacade::gameLibraryAddItem(const std::string& productKey, const std::string& listName,
                                       JsonSuccess onSuccess, RESTFailure onFailure) {
    changeGameLibrary("GameLibraryAdd", "add", productKey, listName, std::move(onSuccess),
                      std::move(onFailure));
}

// The policy text is handed to the caller as raw JSON.
void ServiceFacade::getPrivacyPolicyOnSuccess(JsonSuccess onSuccess, RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    protocol->performRequest("GetPrivacyPolicy", RESTAuthentication{"", "", accessToken()}, getHeaders(),
                             getEmptyPayload(), passThrough(std::move(onSuccess)), std::move(onFailure));
}

// The terms are handed to the caller as raw JSON.
void ServiceFacade::getTermsAndConditionsOnSuccess(JsonSuccess onSuccess, RESTFailure onFailure) {
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    protocol->performRequest("GetTermsAndConditions", RESTAuthentication{"", "", accessToken()}, getHeaders(),
                             getEmptyPayload(), passThrough(std::move(onSuccess)), std::move(onFailure));
}

// The failure callback is ignored. Every failure is turned into a success built from the bundled
// default configuration, so the home screen always receives banners, possibly none.
void ServiceFacade::getHomescreenBannersOnSuccess(PromosSuccess onSuccess, RESTFailure) {
    auto fallbackBundle = m_options.bundle;
    auto fallback = [onSuccess, fallbackBundle](const std::optional<platform::NetError>&,
                                                const std::optional<platform::HttpResponse>& response) {
        // An injected bundle takes precedence over the main one. A missing resource gives an empty
        // object, which leads to no promotions and stores [].
        const platform::Bundle& bundle = fallbackBundle ? *fallbackBundle : platform::Bundle::main();
        auto promos = bannersFromConfiguration(
            bundle.jsonResource(kDefaultConfigResource).value_or(platform::Json::object()));
        platform::DispatchQueue::main().async(
            [onSuccess, promos, response = response.value_or(platform::HttpResponse{})] {
                if (onSuccess)
                    onSuccess(promos, response);
            });
    };
    // Because fallback is handed to requireProtocol, a missing protocol also reaches the default
    // banners rather than a failure.
    auto protocol = requireProtocol(fallback);
    if (!protocol)
        return;
    protocol->performRequest(
        "GetConfigInformation", RESTAuthentication{"", "", accessToken()}, getHeaders(), getEmptyPayload(),
        deliver(std::move(onSuccess),
                [](const platform::Json& answer) { return bannersFromConfiguration(answer); }),
        fallback);
}
