#include "core/service/ServiceFacade.h"

#include "core/model/Session.h"
#include "core/model/Store.h"
#include "core/model/UserCredentials.h"
#include "core/service/Cache.h"
#include "core/service/FacadeRequestSupport.h"
#include "core/service/ImageURLRepair.h"
#include "core/service/ImageViewLoads.h"
#include "core/service/PersistentCache.h"
#include "core/service/PlaceholderImage.h"
#include "core/service/Profile.h"
#include "core/service/RESTProtocol.h"
#include "core/service/RESTSessionContext.h"
#include "core/service/User.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"

#include <nlohmann/json.hpp>

#include <string.h>

namespace {

std::recursive_mutex g_creationMutex; // held while a shared facade is created and started
std::mutex g_instanceMutex;           // guards the two below
std::shared_ptr<ServiceFacade> g_instance;
ServiceFacade::Options g_sharedOptions;

void post(const char* name) {
    platform::NotificationCenter::defaultCenter().post(name);
}

void install(std::shared_ptr<ServiceFacade> facade) {
    std::lock_guard lock(g_instanceMutex);
    g_instance = std::move(facade);
}

} // namespace

// What the REST client sees of the facade. It holds the facade weakly, so protocols (which keep
// their services) never keep the facade alive.
class ServiceFacade::SessionContext : public RESTSessionContext {
public:
    explicit SessionContext(std::weak_ptr<ServiceFacade> facade) : m_facade(std::move(facade)) {}

    void setAccessToken(const std::string& token) override {
        auto facade = m_facade.lock();
        // A guest has no token to rotate: a late answer after sign-out must not give it one. The
        // sign-in stores its own token from the answer.
        if (facade && !token.empty() && facade->isSignedIn())
            facade->rotateAccessToken(token);
    }
    // The refreshes the new customer starts before it becomes the current user are the member's.
    bool isSignedIn() const override {
        auto facade = m_facade.lock();
        return facade && (facade->isSignedIn() || facade->m_applyingSignIn.load() > 0);
    }
    void resetAppState() override {
        if (auto facade = m_facade.lock())
            facade->resetAppState();
    }
    void updateUserInformation(const HydratedValue& answer) override {
        if (!answer.isJson() || !answer.json().is_object())
            return;
        auto facade = m_facade.lock();
        if (!facade)
            return;
        // The user is refreshed on the main thread, and only if it is still the current one.
        auto user = facade->user();
        if (!user || !user->isSignedIn())
            return;
        std::weak_ptr<ServiceFacade> weakFacade = facade;
        std::weak_ptr<User> weakUser = user;
        platform::DispatchQueue::main().async([weakFacade, weakUser, json = answer.json()] {
            auto facade = weakFacade.lock();
            auto user = weakUser.lock();
            if (facade && user && facade->user() == user)
                user->updateUserInformation(json);
        });
    }

private:
    std::weak_ptr<ServiceFacade> m_facade;
};

// Creation.

ServiceFacade::ServiceFacade(Options options) : m_options(std::move(options)) {}

ServiceFacade::~ServiceFacade() {
    if (m_userCache)
        m_userCache->stopEviction();
    if (m_resourceCache)
        m_resourceCache->stopEviction();
}

std::shared_ptr<ServiceFacade> ServiceFacade::create(Options options) {
    auto facade = std::shared_ptr<ServiceFacade>(new ServiceFacade(std::move(options)));
    facade->m_sessionContext = std::make_shared<SessionContext>(facade);
    return facade;
}

std::shared_ptr<ServiceFacade> ServiceFacade::sharedInstance() {
    std::lock_guard creation(g_creationMutex);
    if (auto existing = existingInstance())
        return existing;
    Options options;
    {
        std::lock_guard lock(g_instanceMutex);
        options = g_sharedOptions;
    }
    // Installed before it starts, so whatever loading the user reaches finds the facade.
    auto facade = create(std::move(options));
    install(facade);
    facade->start();
    return facade;
}

std::shared_ptr<ServiceFacade> ServiceFacade::existingInstance() {
    std::lock_guard lock(g_instanceMutex);
    return g_instance;
}

void ServiceFacade::configureSharedInstance(Options options) {
    std::lock_guard lock(g_instanceMutex);
    g_sharedOptions = std::move(options);
}

std::shared_ptr<ServiceFacade> ServiceFacade::resetSharedInstanceForTesting(Options options) {
    std::lock_guard creation(g_creationMutex);
    install(nullptr);
    auto facade = create(std::move(options));
    install(facade);
    facade->start();
    return facade;
}

void ServiceFacade::clearSharedInstanceForTesting() {
    std::lock_guard creation(g_creationMutex);
    install(nullptr);
}

void ServiceFacade::start() {
    User::registerArchiveClasses();
    PersistentCache::registerArchiveClass();
    std::weak_ptr<ServiceFacade> weak = weak_from_this();
    Store::setHomeStoreIdProvider([weak]() -> std::optional<std::string> {
        auto facade = weak.lock();
        auto user = facade ? facade->user() : nullptr;
        auto store = user && user->profile() ? user->profile()->homeStore() : nullptr;
        if (!store)
            return std::nullopt;
        return store->storeId();
    });
    m_resourceCache = Cache::create();
    m_imageLoader = ImageLoader::create(m_options.services.transport);
    m_placeholder = PlaceholderImage::create(ImageURLRepair::noImageURL(), m_imageLoader);
    m_imageViewLoads = std::make_shared<ImageViewLoads>();
    m_userCache = PersistentCache::initWithName(kUserCacheName);
    if (m_options.hooks.loadEventQueueFromDisk)
        m_options.hooks.loadEventQueueFromDisk();
    loadUser();
    downloadNoImageImg();
}

// Protocol.

RESTClientServices ServiceFacade::clientServices() {
    RESTClientServices services = m_options.services;
    services.session = m_sessionContext;
    return services;
}

void ServiceFacade::setProtocolDefinition(const std::string& name, const std::string& environmentKey) {
    {
        std::lock_guard lock(m_mutex);
        m_pathToProtocolDefinition = name;
    }
    setEnvironment(environmentKey);
}

void ServiceFacade::setEnvironment(const std::string& environmentKey) {
    const std::string name = pathToProtocolDefinition();
    const platform::Bundle& bundle = m_options.bundle ? *m_options.bundle : platform::Bundle::main();
    const auto& required = facaderequest::requestNames();
    auto protocol =
        RESTProtocol::initFromProtocolDefinition(name, environmentKey, bundle, clientServices(), required);
    auto beta = RESTProtocol::initFromProtocolDefinition(name, "beta", bundle, clientServices(), required);
    std::lock_guard lock(m_mutex);
    m_protocol = std::move(protocol);
    m_mobileBetaProtocol = std::move(beta);
}

std::shared_ptr<RESTProtocol> ServiceFacade::protocol() const {
    std::lock_guard lock(m_mutex);
    return m_protocol;
}

std::shared_ptr<RESTProtocol> ServiceFacade::mobileBetaProtocol() const {
    std::lock_guard lock(m_mutex);
    return m_mobileBetaProtocol;
}

std::string ServiceFacade::pathToProtocolDefinition() const {
    std::lock_guard lock(m_mutex);
    return m_pathToProtocolDefinition;
}

std::shared_ptr<RESTProtocol> ServiceFacade::requireProtocol(const RESTFailure& onFailure) const {
    auto current = protocol();
    if (!current && onFailure) {
        // Requests before the start-up named the protocol fail like an unusable address.
        platform::DispatchQueue::main().async([onFailure] {
            onFailure(platform::NetError{platform::NetError::kURLErrorDomain, platform::NetError::kBadURL,
                                         "No protocol definition has been loaded."},
                      std::nullopt);
        });
    }
    return current;
}

// Common values.

platform::Json ServiceFacade::getEmptyPayload() const {
    return platform::Json::object();
}

platform::HttpHeaders ServiceFacade::getHeaders() const {
    platform::HttpHeaders headers;
    if (auto device = platform::UserDefaults::standard().stringForKey("UUID_Key"); device && !device->empty())
        headers.set("x-device", *device);
    return headers;
}

void ServiceFacade::setUserName(const std::string& userName, const std::string& password) {
    std::lock_guard lock(m_mutex);
    m_userName = userName;
    m_password = password;
}

std::string ServiceFacade::userName() const {
    std::lock_guard lock(m_mutex);
    return m_userName;
}

bool ServiceFacade::hasPassword() const {
    std::lock_guard lock(m_mutex);
    return !m_password.empty();
}

void ServiceFacade::saveUserCredentials() {
    std::string userName;
    std::string password;
    {
        std::lock_guard lock(m_mutex);
        userName = m_userName;
        password = m_password;
    }
    clearUserCredentials();
    UserCredentials::saveUserCredentials(userName, password);
    if (!password.empty())
        explicit_bzero(password.data(), password.size());
}

void ServiceFacade::loadUserCredentials() {
    auto stored = UserCredentials::loadUserCredentials();
    if (!stored)
        return;
    std::lock_guard lock(m_mutex);
    m_userName = stored->userName();
    m_password = stored->password();
}

void ServiceFacade::clearUserCredentials() {
    UserCredentials::clearUserCredentials();
}

std::string ServiceFacade::accessToken() const {
    std::lock_guard lock(m_mutex);
    return m_accessToken;
}

void ServiceFacade::setAccessToken(const std::string& token) {
    std::lock_guard lock(m_mutex);
    m_accessToken = token;
}

void ServiceFacade::rotateAccessToken(const std::string& token) {
    // Answers land on request workers: a sign-out on the main thread waits for a rotation being
    // stored, so the token it removes is never written back after it.
    std::lock_guard stored(m_tokenStoreMutex);
    std::shared_ptr<User> current;
    {
        std::lock_guard lock(m_mutex);
        // A sign-out may have come since the caller looked: a guest gets no token.
        if (!m_user || !m_user->isSignedIn())
            return;
        m_accessToken = token;
        current = m_user;
    }
    // The newer credential replaces the one kept at sign-in, so the next start sends it: the server
    // may no longer accept the older one.
    auto session = current->session();
    if (session && session->accessToken() != token)
        session->setAccessToken(token);
}

std::shared_ptr<User> ServiceFacade::user() const {
    std::lock_guard lock(m_mutex);
    return m_user;
}

void ServiceFacade::setUser(std::shared_ptr<User> user) {
    std::lock_guard lock(m_mutex);
    m_user = std::move(user);
}

bool ServiceFacade::isSignedIn() const {
    auto current = user();
    return current && current->isSignedIn();
}

// Sign-in, refresh, configuration.

void ServiceFacade::getUserInformationOnSuccess(UserSuccess onSuccess, RESTFailure onFailure) {
    RESTAuthentication authentication;
    {
        std::lock_guard lock(m_mutex);
        authentication.userName = m_userName;
        authentication.password = m_password;
    }
    std::weak_ptr<ServiceFacade> weak = weak_from_this();
    const std::string lowerName = platform::text::toLower(authentication.userName);
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    protocol->performRequest(
        "GetUserInformation", authentication, getHeaders(), getEmptyPayload(),
        [weak, lowerName, onSuccess, onFailure](const HydratedValue& value,
                                                const platform::HttpResponse& response) {
            platform::Json answer = value.isJson() ? value.json() : platform::Json::object();
            platform::DispatchQueue::main().async(
                [weak, lowerName, onSuccess, onFailure, answer = std::move(answer), response] {
                    auto self = weak.lock();
                    if (!self)
                        return;
                    const auto header = response.headers.get("X-Access-Token");
                    if (!header || header->empty()) {
                        // Without a token every later request would go out unauthenticated.
                        if (onFailure)
                            onFailure(platform::NetError{"request", platform::NetError::kBadServerResponse,
                                                         "The sign-in answer carried no access token."},
                                      response);
                        return;
                    }
                    const std::string token = platform::text::base64Encode(*header);
                    self->setAccessToken(token);
                    // The refreshes the new user starts are sent on the member's behalf.
                    ++self->m_applyingSignIn;
                    auto user = User::initWithJSON(answer, lowerName);
                    // Stored before the user is current: a newer token rotated from then on is
                    // never overwritten with this one.
                    user->session()->setAccessToken(token);
                    self->setUser(user);
                    --self->m_applyingSignIn;
                    post("updateuserinfo");
                    {
                        std::lock_guard lock(self->m_mutex);
                        self->m_password.clear();
                    }
                    self->saveUser();
                    self->onSignIn();
                    if (onSuccess)
                        onSuccess(user, response);
                });
        },
        onFailure);
}

void ServiceFacade::updateUserInformation(UserSuccess onSuccess, RESTFailure onFailure) {
    const std::string token = accessToken();
    if (token.empty())
        return;
    std::weak_ptr<ServiceFacade> weak = weak_from_this();
    auto protocol = requireProtocol(onFailure);
    if (!protocol)
        return;
    protocol->performRequest(
        "UpdateUserInformation", RESTAuthentication{"", "", token}, getHeaders(), getEmptyPayload(),
        [weak, onSuccess](const HydratedValue&, const platform::HttpResponse& response) {
            auto self = weak.lock();
            if (!self)
                return;
            const auto header = response.headers.get("X-Access-Token");
            // A late answer after sign-out gives the guest no token.
            if (header && !header->empty() && self->isSignedIn())
                self->rotateAccessToken(platform::text::base64Encode(*header));
            platform::DispatchQueue::main().async([weak, onSuccess, response] {
                auto self = weak.lock();
                if (!self)
                    return;
                post("updateuserinfo");
                if (onSuccess)
                    onSuccess(self->user(), response);
            });
        },
        onFailure);
}

void ServiceFacade::getConfigInformationOnSuccess(JsonSuccess onSuccess, RESTFailure /*onFailure*/) {
    std::weak_ptr<ServiceFacade> weak = weak_from_this();
    auto fallback = [weak, onSuccess] {
        platform::runOnMain([weak, onSuccess] {
            if (auto self = weak.lock())
                self->deliverDefaultConfiguration(onSuccess);
        });
    };
    auto protocol = requireProtocol([fallback](const std::optional<platform::NetError>&,
                                               const std::optional<platform::HttpResponse>&) { fallback(); });
    if (!protocol)
        return;
    protocol->performRequest(
        "GetConfigInformation", RESTAuthentication{"", "", accessToken()}, getHeaders(), getEmptyPayload(),
        [onSuccess, fallback](const HydratedValue& value, const platform::HttpResponse& response) {
            if (!value.isJson() || !value.json().is_object()) {
                fallback();
                return;
            }
            if (onSuccess)
                onSuccess(value.json(), response);
        },
        [fallback](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            fallback();
        });
}

void ServiceFacade::deliverDefaultConfiguration(const JsonSuccess& onSuccess) const {
    const platform::Bundle& bundle = m_options.bundle ? *m_options.bundle : platform::Bundle::main();
    auto config = bundle.jsonResource(kDefaultConfigResource).value_or(platform::Json::object());
    if (onSuccess)
        onSuccess(config, platform::HttpResponse{});
}

// Sign-out and persistence.

void ServiceFacade::signOut() {
    // The guest replaces the customer in one step: readers on other threads never find no user.
    m_userCache->removeAllObjects();
    auto guest = User::create();
    {
        std::lock_guard stored(m_tokenStoreMutex);
        setUser(std::move(guest));
        {
            std::lock_guard lock(m_mutex);
            m_accessToken.clear();
            m_password.clear();
        }
        Session::clearStoredAccessToken();
    }
    onSignOut();
}

void ServiceFacade::resetAppState() {
    std::weak_ptr<ServiceFacade> weak = weak_from_this();
    platform::runOnMain([weak] {
        auto self = weak.lock();
        // A guest has nothing to sign out of: the answers that follow the first refused one find
        // the customer signed out already and change nothing.
        if (!self || !self->isSignedIn())
            return;
        // The screens' reset signs out itself, after its own check that someone is signed in.
        if (self->m_options.hooks.resetAppState)
            self->m_options.hooks.resetAppState();
        else
            self->signOut();
    });
}

bool ServiceFacade::takeLapsedSignIn() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_signInLapsed, false);
}

void ServiceFacade::loadUser() {
    auto saved = m_userCache->objectForKey<User>(kUserCacheKey);
    const std::string token = saved && saved->session() ? saved->session()->accessToken() : std::string();
    if (saved && saved->isSignedIn() && token.empty()) {
        // The customer was signed in but the token is gone (no keyring kept it over the restart):
        // a member without a token would only be refused by the server. They come back as a guest,
        // their e-mail kept for the next sign-in, and are asked to sign in again.
        {
            std::lock_guard lock(m_mutex);
            m_userName = saved->email();
            m_signInLapsed = true;
        }
        signOut();
        loadCart();
        return;
    }
    if (saved) {
        if (!saved->profile())
            saved->setProfile(Profile::create());
        setUser(saved);
        setAccessToken(token);
        if (!token.empty()) {
            onSignIn();
            post("user.oncreditupdate");
        }
    } else {
        // Nobody saved, or the saved sign-in lapsed: the member's token must not outlive it in the
        // secret store.
        Session::clearStoredAccessToken();
        setUser(User::create());
    }
    loadCart();
}

void ServiceFacade::saveUser() {
    if (auto current = user())
        m_userCache->setObject(current, kUserCacheKey, m_userCache->defaultTimeToLive());
}

void ServiceFacade::savePersistantCache() {
    m_userCache->save();
    m_imageLoader->saveCache();
    if (m_options.hooks.persistEventQueue)
        m_options.hooks.persistEventQueue();
    saveCart();
}

void ServiceFacade::onSignIn() {
    post("user.onSignIn");
}
void ServiceFacade::onSignOut() {
    post("user.onSignOut");
}

void ServiceFacade::checkJSONPackageForNullValues(platform::Json& package) {
    if (!package.is_object())
        return;
    for (auto it = package.begin(); it != package.end();) {
        if (it->is_null()) {
            it = package.erase(it);
        } else {
            checkJSONPackageForNullValues(*it);
            ++it;
        }
    }
}
