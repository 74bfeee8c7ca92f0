#pragma once
// The one object through which screens reach the retailer's services and the customer's persisted
// state: the REST protocol, the current User with its access token, the user cache, the image
// loader with the placeholder picture, and the cart.
//
// Threads: the current user, the token, the credentials and the cart are guarded, so any thread may
// read them; the user is replaced on the main thread only (start-up, sign-in, sign-out), and every
// refresh that an answer brings lands on the main thread. Callbacks reach the caller on the main
// queue, except a successful configuration answer (on the request's queue).
#include "core/service/ImageLoader.h"
#include "core/service/RESTCallbacks.h"
#include "core/service/RESTClientServices.h"
#include "core/service/ServiceFacadeHooks.h"
#include "core/util/GeoCoordinate.h"
#include "platform/foundation/Json.h"
#include "platform/net/HttpHeaders.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Bundle;
class ImageView;
} // namespace platform
class ActiveOffer;
class Cache;
class CartItem;
class DigitalProduct;
class Filter;
class GameLibraryItem;
class ImageViewLoads;
class OrderItem;
class PersistentCache;
class PlaceholderImage;
class Preorder;
class Product;
class Promo;
class RESTProtocol;
class RewardProduct;
class RewardsEvent;
class RewardsItem;
class Store;
class TradeCenterProduct;
struct TradeCenterSearchPage;
class TradeOffer;
class User;

class ServiceFacade : public std::enable_shared_from_this<ServiceFacade> {
public:
    // What a facade is built with. The program configures the shared one once before its first use;
    // tests build fresh ones over their own data folder.
    struct Options {
        RESTClientServices services; // its `session` is replaced by the facade itself
        std::shared_ptr<platform::Bundle>
            bundle; // protocol definition and default configuration; main bundle if empty
        ServiceFacadeHooks hooks;
    };

    using UserSuccess =
        std::function<void(const std::shared_ptr<User>& user, const platform::HttpResponse& response)>;
    using JsonSuccess =
        std::function<void(const platform::Json& answer, const platform::HttpResponse& response)>;
    using PreordersSuccess = std::function<void(const std::vector<std::shared_ptr<Preorder>>& preorders,
                                                const platform::HttpResponse& response)>;
    using OffersSuccess = std::function<void(const std::vector<std::shared_ptr<ActiveOffer>>& offers,
                                             const platform::HttpResponse& response)>;
    using TradeOffersSuccess = std::function<void(const std::vector<std::shared_ptr<TradeOffer>>& offers,
                                                  const platform::HttpResponse& response)>;

    // Catalogue and store requests.
    struct ProductSearchResult {
        std::vector<std::shared_ptr<Product>> products;   // "products"
        std::vector<std::shared_ptr<Filter>> filters;     // "filter"
        std::shared_ptr<const platform::Json> pagination; // "Pagination": an object, empty when missing
        std::shared_ptr<const platform::Json> resultsTag; // the caller's "ResultsTag"; null when none
    };
    using ProductSuccess =
        std::function<void(const std::shared_ptr<Product>& product, const platform::HttpResponse& response)>;
    using SearchSuccess =
        std::function<void(const ProductSearchResult& result, const platform::HttpResponse& response)>;
    using StoresSuccess = std::function<void(const std::vector<std::shared_ptr<Store>>& stores,
                                             const platform::HttpResponse& response)>;
    // A store list with the centre of its own answer (nothing when the answer names none).
    struct StoresAroundCenter {
        std::vector<std::shared_ptr<Store>> stores;
        std::optional<GeoCoordinate> center;
    };
    using StoresAroundCenterSuccess =
        std::function<void(const StoresAroundCenter& result, const platform::HttpResponse& response)>;

    // Rewards and member requests.
    struct RewardCataloguePage {
        std::vector<std::shared_ptr<RewardsItem>> rewardResults; // "RewardResults"; empty when none
        int resultsTag = 0;                                      // the caller's service number
    };
    using DigitalProductsSuccess = std::function<void(
        const std::vector<std::shared_ptr<DigitalProduct>>& items, const platform::HttpResponse& response)>;
    using RewardsEventsSuccess = std::function<void(const std::vector<std::shared_ptr<RewardsEvent>>& events,
                                                    const platform::HttpResponse& response)>;
    using OrderItemsSuccess = std::function<void(const std::vector<std::shared_ptr<OrderItem>>& orders,
                                                 const platform::HttpResponse& response)>;
    using RewardsItemsSuccess = std::function<void(const std::vector<std::shared_ptr<RewardsItem>>& rewards,
                                                   const platform::HttpResponse& response)>;
    using RewardCatalogueSuccess =
        std::function<void(const RewardCataloguePage& page, const platform::HttpResponse& response)>;
    using RewardProductSuccess = std::function<void(const std::shared_ptr<RewardProduct>& product,
                                                    const platform::HttpResponse& response)>;

    // Trade-in requests.
    using TradeDeviceSuccess = std::function<void(const std::shared_ptr<TradeCenterProduct>& device,
                                                  const platform::HttpResponse& response)>;
    using TradeSearchSuccess =
        std::function<void(const TradeCenterSearchPage& page, const platform::HttpResponse& response)>;

    // Collection and content requests.
    using GameLibrarySuccess = std::function<void(const std::vector<std::shared_ptr<GameLibraryItem>>& items,
                                                  const platform::HttpResponse& response)>;
    using PromosSuccess = std::function<void(const std::vector<std::shared_ptr<Promo>>& promos,
                                             const platform::HttpResponse& response)>;

    static constexpr const char* kUserCacheName = "UserCache";
    static constexpr const char* kUserCacheKey = "user";
    static constexpr const char* kUserCartKey = "UserCart";
    static constexpr const char* kDefaultConfigResource = "HVDefaultConfig";

    // The facade of the program, created (and started) on first use from any thread.
    static std::shared_ptr<ServiceFacade> sharedInstance();
    // The shared facade if one exists; never creates one.
    static std::shared_ptr<ServiceFacade> existingInstance();
    // The options the shared facade is created with; call before its first use.
    static void configureSharedInstance(Options options);
    // Drops the shared facade and starts a new one with `options` (a "restart" over the same data).
    static std::shared_ptr<ServiceFacade> resetSharedInstanceForTesting(Options options);
    // Drops the shared facade (end of a test).
    static void clearSharedInstanceForTesting();

    ~ServiceFacade();
    ServiceFacade(const ServiceFacade&) = delete;
    ServiceFacade& operator=(const ServiceFacade&) = delete;

    // Protocol.
    void setProtocolDefinition(const std::string& name, const std::string& environmentKey);
    void setEnvironment(const std::string& environmentKey);
    std::shared_ptr<RESTProtocol> protocol() const;
    std::shared_ptr<RESTProtocol> mobileBetaProtocol() const;
    std::string pathToProtocolDefinition() const;

    // Common request values.
    platform::Json getEmptyPayload() const;
    // "x-device": the installation identifier stored under "UUID_Key" (left out while there is none).
    platform::HttpHeaders getHeaders() const;

    // Credentials for the next sign-in; the password is dropped once a sign-in completes. The user
    // name outlives a sign-out, and a customer whose saved sign-in came back without its token
    // finds their e-mail here for the sign-in screen.
    void setUserName(const std::string& userName, const std::string& password);
    std::string userName() const;
    bool hasPassword() const;

    // The user name and password kept in the secret store under one fixed key (never elsewhere).
    // Saving replaces what was stored with the current pair; loading fills both from the store and
    // leaves them as they are when nothing is stored; clearing forgets the stored pair.
    void saveUserCredentials();
    void loadUserCredentials();
    void clearUserCredentials();

    // The stored token: the Base64 text of the last "X-Access-Token" received; "" for a guest.
    std::string accessToken() const;
    void setAccessToken(const std::string& token);

    // The current customer; a guest when nobody is signed in. Never null once started.
    std::shared_ptr<User> user() const;
    bool isSignedIn() const;
    std::shared_ptr<Cache> resourceCache() const { return m_resourceCache; }
    std::shared_ptr<PersistentCache> userCache() const { return m_userCache; }
    const ServiceFacadeHooks& hooks() const { return m_options.hooks; }

    // Sign-in with the credentials given by setUserName.
    void getUserInformationOnSuccess(UserSuccess onSuccess, RESTFailure onFailure);
    // Refresh of the signed-in customer; for a guest nothing happens and no callback runs.
    void updateUserInformation(UserSuccess onSuccess, RESTFailure onFailure);
    // The server configuration; any failure gives the default configuration instead, on the main
    // queue with an empty response. The failure callback is never called.
    void getConfigInformationOnSuccess(JsonSuccess onSuccess, RESTFailure onFailure);

    // Requests of the customer's refresh fan-out.
    void getNewPreOrdersWithParameters(const platform::Json& parameters, PreordersSuccess onSuccess,
                                       RESTFailure onFailure);
    void getOffersPageNumber(int page, int size, OffersSuccess onSuccess, RESTFailure onFailure);
    void getTradeOffersOnSuccess(TradeOffersSuccess onSuccess, RESTFailure onFailure);
    void getLoyaltyCardBalanceOnSuccess(JsonSuccess onSuccess, RESTFailure onFailure);

    // One "AnalyticsEvent" request whose body is `events` (a list, or one event object; anything
    // else sends an empty list). Success on the main queue, failure where the client reports it;
    // neither when the body cannot be built or the request cannot start.
    void sendAnalyticsEvent(const platform::Json& events, JsonSuccess onSuccess, RESTFailure onFailure);

    // Catalogue and store requests. Store lists are paged by 20; the total is in "X-Content-Range".
    // One product; without an id, failure (no error, no response) at once and nothing is sent.
    void getProduct(const std::string& productId, ProductSuccess onSuccess, RESTFailure onFailure);
    // The catalogue search: six defaults, then every search value; "ResultsTag" is echoed.
    void productSearch(const platform::Json& searchValues, SearchSuccess onSuccess, RESTFailure onFailure);
    // A product's availability in the stores near a ZIP code.
    void getProductAvailabilityWithProductID(const std::string& productId, const std::string& zipCode,
                                             int page, StoresSuccess onSuccess, RESTFailure onFailure);
    // A product's availability in the stores near a point.
    void getProductAvailabilityWithProductID(const std::string& productId, const std::string& latitude,
                                             const std::string& longitude, int page, StoresSuccess onSuccess,
                                             RESTFailure onFailure);
    // Type-ahead suggestions; the decoded answer unchanged.
    void getTypeAhead(const std::string& text, JsonSuccess onSuccess, RESTFailure onFailure);
    // A hold in store with the hold values sent unchanged; the decoded answer unchanged.
    void holdProduct(const platform::Json& holdValues, JsonSuccess onSuccess, RESTFailure onFailure);
    // The stores near a point.
    void getStoresByLatitude(const std::string& latitude, const std::string& longitude, int page,
                             StoresSuccess onSuccess, RESTFailure onFailure);
    // The stores near a ZIP code.
    void getStoresByZip(const std::string& zipCode, int page, StoresSuccess onSuccess, RESTFailure onFailure);
    // The same request, handing over the centre the answer gives for the ZIP code with its stores.
    void getStoresAroundCenterByZip(const std::string& zipCode, int page, StoresAroundCenterSuccess onSuccess,
                                    RESTFailure onFailure);
    // An in-store check-in with the device's time-zone offset in minutes.
    void storeCheckinWithLatitude(const std::string& latitude, const std::string& longitude,
                                  const std::string& storeURL, JsonSuccess onSuccess, RESTFailure onFailure);
    // The customer's store credit ("x-card-number" only with an account); waits up to 60 seconds.
    void getStoreCreditonSuccess(JsonSuccess onSuccess, RESTFailure onFailure);

    // Rewards and member requests. Paged lists send "x-range"; the total is in "X-Content-Range".
    // The member's digital locker.
    void getDigitalLockerPageNumber(int page, int size, DigitalProductsSuccess onSuccess,
                                    RESTFailure onFailure);
    // The member's card activity.
    void getCardActivityPageNumber(int page, int size, RewardsEventsSuccess onSuccess, RESTFailure onFailure);
    // The member's redemption history.
    void getRewardsHistoryPageNumber(int page, int size, OrderItemsSuccess onSuccess, RESTFailure onFailure);
    // The four sections of the rewards catalogue; the page echoes the service number.
    void getPhysicalRewardsWithPageNumber(int page, int size, int serviceNumber,
                                          RewardCatalogueSuccess onSuccess, RESTFailure onFailure);
    void getCouponRewardsWithPageNumber(int page, int size, int serviceNumber,
                                        RewardCatalogueSuccess onSuccess, RESTFailure onFailure);
    void getDigitalRewardsWithPageNumber(int page, int size, int serviceNumber,
                                         RewardCatalogueSuccess onSuccess, RESTFailure onFailure);
    void getSweepsRewardsWithPageNumber(int page, int size, int serviceNumber,
                                        RewardCatalogueSuccess onSuccess, RESTFailure onFailure);
    // The rewards catalogue search with every search value in the query.
    void getSearchRewardsWithParameters(const platform::Json& searchValues, int page, int size,
                                        RewardsItemsSuccess onSuccess, RESTFailure onFailure);
    // One reward product.
    void getRewardProductWithKey(const std::string& rewardKey, RewardProductSuccess onSuccess,
                                 RESTFailure onFailure);
    // Redeems a reward; an order that cannot be written as JSON fails (no error, no response) unsent.
    void orderRewardItemWithParameters(const platform::Json& order, JsonSuccess onSuccess,
                                       RESTFailure onFailure);
    // Unlocks the trade-credit card with its PIN; the decoded answer unchanged.
    void getLoyaltyCardWithParameters(const platform::Json& values, JsonSuccess onSuccess,
                                      RESTFailure onFailure);

    // Trade-in requests. Search values are sent unchanged; lists and quote changes give the answer.
    // The platforms of a product type ("productType").
    void getTCPlatformForProductType(const platform::Json& values, JsonSuccess onSuccess,
                                     RESTFailure onFailure);
    // The platform roll-ups.
    void getTCPlatformRollupsOnSuccess(JsonSuccess onSuccess, RESTFailure onFailure);
    // The device categories.
    void getTCDeviceCatergoriesOnSuccess(JsonSuccess onSuccess, RESTFailure onFailure);
    // The device families of a category ("deviceCategory").
    void getTCDeviceFamilies(const platform::Json& values, JsonSuccess onSuccess, RESTFailure onFailure);
    // One device ("productName"), built on the main queue.
    void getTCDeviceDetails(const platform::Json& values, TradeDeviceSuccess onSuccess,
                            RESTFailure onFailure);
    // The trade-value search; the page echoes the caller's "ServiceTag".
    void getTCSearch(const platform::Json& values, TradeSearchSuccess onSuccess, RESTFailure onFailure);
    // Deletes saved quotes: one id or several joined with ",".
    void deleteTradeOffer(const std::string& quoteIds, JsonSuccess onSuccess, RESTFailure onFailure);
    void deleteTradeOffers(const std::vector<std::string>& quoteIds, JsonSuccess onSuccess,
                           RESTFailure onFailure);
    // Refreshes one saved quote.
    void refreashTradeOffer(const std::string& quoteId, JsonSuccess onSuccess, RESTFailure onFailure);
    // Saves a quote: six headers from the trade values, and their "Questions" when held.
    void saveTradeOffer(const platform::Json& tradeValues, JsonSuccess onSuccess, RESTFailure onFailure);

    // Collection and content requests. The game-library lists send "x-range".
    // The customer's pre-orders (older form).
    void getPreOrdersOnSuccess(PreordersSuccess onSuccess, RESTFailure onFailure);
    // The game library's I HAVE, I WANT and I HAD lists.
    void getGameLibraryHaveListWithPageNumber(int page, int size, GameLibrarySuccess onSuccess,
                                              RESTFailure onFailure);
    void getGameLibaryWantListWithPageNumber(int page, int size, GameLibrarySuccess onSuccess,
                                             RESTFailure onFailure);
    void getGameLibaryHadListWithPageNumber(int page, int size, GameLibrarySuccess onSuccess,
                                            RESTFailure onFailure);
    // The game library's suggestions.
    void getGameLibarySuggestionsOnSuccess(GameLibrarySuccess onSuccess, RESTFailure onFailure);
    // Removes or adds an entry of a list ("currentlyown", ...); without a product key or list name,
    // failure (no error, no response) at once and nothing is sent.
    void gameLibraryDeleteItem(const std::string& productKey, const std::string& listName,
                               JsonSuccess onSuccess, RESTFailure onFailure);
    void gameLibraryAddItem(const std::string& productKey, const std::string& listName, JsonSuccess onSuccess,
                            RESTFailure onFailure);
    // The legal texts; the decoded answer unchanged.
    void getPrivacyPolicyOnSuccess(JsonSuccess onSuccess, RESTFailure onFailure);
    void getTermsAndConditionsOnSuccess(JsonSuccess onSuccess, RESTFailure onFailure);
    // The home banners, stored under "HomeBanners"; any failure gives the default configuration's
    // banners through `onSuccess`. The failure callback is never called.
    void getHomescreenBannersOnSuccess(PromosSuccess onSuccess, RESTFailure onFailure);

    // Pictures. Addresses from answers are repaired first (doubled path segments folded, plain http
    // upgraded); one that names no picture gives the placeholder without a request.
    std::shared_ptr<ImageLoader> imageLoader() const { return m_imageLoader; }
    // The "no image" placeholder, or nullptr until it has arrived (reading it then asks again).
    platform::ImagePtr noImageImg();
    void downloadNoImageImg();
    // Shows the picture in `imageView` (held weakly; a view gone by then is left alone), or the
    // placeholder when there is none or the download fails. A path without "http" is completed
    // with the retailer's site. Only the latest address asked for a view is shown there.
    void loadImageFromURL(const std::optional<std::string>& url,
                          const std::shared_ptr<platform::ImageView>& imageView);
    // `onSuccess` gets the picture, or the placeholder when there is none (at once, on the caller's
    // thread) or the download fails; `onFailure` is never called.
    void loadImageFromURL(const std::string& url, ImageLoader::Success onSuccess,
                          ImageLoader::Failure onFailure);
    // Like the above, except that a failed download reaches `onFailure`.
    void loadHomeBannerImageFromURL(const std::string& url, ImageLoader::Success onSuccess,
                                    ImageLoader::Failure onFailure);
    // Empties the loader's memory and disk caches (the placeholder stays).
    void clearImageCache();

    // Guest again: the cache emptied, the token and password forgotten; the cart stays. Main thread.
    void signOut();
    // Restores the user, its token and the cart. A saved customer whose token is gone (a restart
    // without a keyring) is signed out instead: a guest, "user.onSignOut", the e-mail kept as the
    // user name, and takeLapsedSignIn() answers true once.
    void loadUser();
    // Stores the current user in the user cache and writes the cache at once.
    void saveUser();
    // The user cache, the image cache, the analytics queue, then the cart.
    void savePersistantCache();
    void onSignIn();
    void onSignOut();
    // The sign-out forced by an unauthorised answer; any thread. On the main thread, and only while
    // someone is signed in: the screens' hook when there is one (it signs out itself), otherwise
    // the sign-out alone.
    void resetAppState();
    // Whether the saved sign-in came back without its token at start; true once, then false.
    bool takeLapsedSignIn();
    // Removes null members, recursively through nested objects.
    static void checkJSONPackageForNullValues(platform::Json& package);

    // The cart (main thread). Lines are told apart by identity.
    std::vector<std::shared_ptr<CartItem>> getUserCart() const;
    // The sum of the lines' quantities.
    int getCartItemCount() const;
    void addCartItemToCart(const std::shared_ptr<CartItem>& item);
    void removeCartItemFromCart(const std::shared_ptr<CartItem>& item);
    void clearCart();
    // The whole cart at once (null lines left out): saved, with one "Update_Cart_Msg".
    void setUserCart(std::vector<std::shared_ptr<CartItem>> lines);
    // After a line's quantity was changed in place.
    void updateCartQuantityCount();

private:
    class SessionContext;
    explicit ServiceFacade(Options options);
    static std::shared_ptr<ServiceFacade> create(Options options);
    void start();
    void setUser(std::shared_ptr<User> user);
    // A token an answer brought: kept, and written into the signed-in customer's saved session.
    void rotateAccessToken(const std::string& token);
    RESTClientServices clientServices();
    // The protocol; without one, `onFailure` gets a failure on the main queue and nullptr is returned.
    std::shared_ptr<RESTProtocol> requireProtocol(const RESTFailure& onFailure) const;
    void deliverDefaultConfiguration(const JsonSuccess& onSuccess) const;
    // A paged request with an empty payload ("encoded": the query form).
    void performMemberList(const std::string& requestName, int page, int size, RESTSuccess onSuccess,
                           RESTFailure onFailure, bool encoded);
    void performTradeRequest(const std::string& requestName, const platform::Json& payload,
                             JsonSuccess onSuccess, RESTFailure onFailure);
    void performCollectionList(const std::string& requestName, std::optional<std::pair<int, int>> range,
                               GameLibrarySuccess onSuccess, RESTFailure onFailure);
    void changeGameLibrary(const std::string& requestName, const char* action, const std::string& productKey,
                           const std::string& listName, JsonSuccess onSuccess, RESTFailure onFailure);
    void getRewardsSection(const std::string& requestName, int page, int size, int serviceNumber,
                           RewardCatalogueSuccess onSuccess, RESTFailure onFailure);
    void loadCart();
    void saveCart();
    void cartChanged();
    void refreshUserFromAnswer(const platform::Json& answer);

    Options m_options;
    std::shared_ptr<SessionContext> m_sessionContext;
    std::shared_ptr<Cache> m_resourceCache;
    std::shared_ptr<PersistentCache> m_userCache;
    std::shared_ptr<ImageLoader> m_imageLoader;
    std::shared_ptr<PlaceholderImage> m_placeholder;
    std::shared_ptr<ImageViewLoads> m_imageViewLoads;

    std::mutex m_tokenStoreMutex; // a rotation's write of the stored token against sign-out
    mutable std::mutex m_mutex;   // guards every field below
    std::shared_ptr<RESTProtocol> m_protocol;
    std::shared_ptr<RESTProtocol> m_mobileBetaProtocol;
    std::string m_pathToProtocolDefinition;
    std::string m_userName;
    std::string m_password;
    std::string m_accessToken;
    std::shared_ptr<User> m_user;
    bool m_signInLapsed = false;
    std::vector<std::shared_ptr<CartItem>> m_userCart;
    std::atomic<int> m_applyingSignIn{0}; // > 0 while a sign-in answer builds the new user
};
