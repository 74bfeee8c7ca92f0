#pragma once
// The one object through which screens reach the retailer's services and the customer's persisted
// state: the REST protocol, the current User with its access token, the user cache and the cart.
//
// Threads: the current user, the token, the credentials and the cart are guarded, so any thread may
// read them; the user is replaced on the main thread only (start-up, sign-in, sign-out), and every
// refresh that an answer brings lands on the main thread. Callbacks reach the caller on the main
// queue, except a successful configuration answer (on the request's queue).
#include "core/service/RESTCallbacks.h"
#include "core/service/RESTClientServices.h"
#include "core/service/ServiceFacadeHooks.h"
#include "platform/foundation/Json.h"
#include "platform/net/HttpHeaders.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Bundle;
}
class ActiveOffer;
class Cache;
class CartItem;
class PersistentCache;
class Preorder;
class RESTProtocol;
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

    // Credentials for the next sign-in; the password is dropped once a sign-in completes.
    void setUserName(const std::string& userName, const std::string& password);
    std::string userName() const;
    bool hasPassword() const;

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

    // Guest again: the cache emptied, the token and password forgotten; the cart stays. Main thread.
    void signOut();
    // Restores the user, its token and the cart.
    void loadUser();
    // Stores the current user in the user cache and writes the cache at once.
    void saveUser();
    // The user cache, the image cache, the analytics queue, then the cart.
    void savePersistantCache();
    void onSignIn();
    void onSignOut();
    // The sign-out forced by an unauthorised answer; any thread.
    void resetAppState();
    // Removes null members, recursively through nested objects.
    static void checkJSONPackageForNullValues(platform::Json& package);

    // The cart (main thread). Lines are told apart by identity.
    std::vector<std::shared_ptr<CartItem>> getUserCart() const;
    // The sum of the lines' quantities.
    int getCartItemCount() const;
    void addCartItemToCart(const std::shared_ptr<CartItem>& item);
    void removeCartItemFromCart(const std::shared_ptr<CartItem>& item);
    void clearCart();
    // After a line's quantity was changed in place.
    void updateCartQuantityCount();

private:
    class SessionContext;
    explicit ServiceFacade(Options options);
    static std::shared_ptr<ServiceFacade> create(Options options);
    void start();
    void setUser(std::shared_ptr<User> user);
    RESTClientServices clientServices();
    // The protocol; without one, `onFailure` gets a failure on the main queue and nullptr is returned.
    std::shared_ptr<RESTProtocol> requireProtocol(const RESTFailure& onFailure) const;
    void deliverDefaultConfiguration(const JsonSuccess& onSuccess) const;
    void loadCart();
    void saveCart();
    void cartChanged();
    void refreshUserFromAnswer(const platform::Json& answer);

    Options m_options;
    std::shared_ptr<SessionContext> m_sessionContext;
    std::shared_ptr<Cache> m_resourceCache;
    std::shared_ptr<PersistentCache> m_userCache;

    mutable std::mutex m_mutex; // guards every field below
    std::shared_ptr<RESTProtocol> m_protocol;
    std::shared_ptr<RESTProtocol> m_mobileBetaProtocol;
    std::string m_pathToProtocolDefinition;
    std::string m_userName;
    std::string m_password;
    std::string m_accessToken;
    std::shared_ptr<User> m_user;
    std::vector<std::shared_ptr<CartItem>> m_userCart;
};
