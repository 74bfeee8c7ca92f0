/*
 * Builds analytics events as JSON objects and hands them to the shared AnalyticsEventQueue. Each
 * event starts from constructBaseEvent, which stamps the name, a fresh id, the timestamp and
 * values from the process-wide session source; constructPayloadForEvent then attaches the caller's
 * data plus a user block, and queueEvent passes the result on. Before any queue operation,
 * setupQueues wires the queue once to send batches through the ServiceFacade and to ask the
 * session source about connectivity. The session source sits behind a mutex and is created on
 * demand, and installInto connects these functions to the facade hooks and REST client services.
 */
#include "core/service/AnalyticsEventFactory.h"

#include "core/model/Store.h"
#include "core/service/AnalyticsEventQueue.h"
#include "core/service/AnalyticsFailureReporter.h"
#include "core/service/AnalyticsSessionSource.h"
#include "core/service/Profile.h"
#include "core/service/RESTClientServices.h"
#include "core/service/ServiceFacade.h"
#include "core/service/ServiceFacadeHooks.h"
#include "core/service/User.h"
#include "core/util/HVUtils.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/Uuid.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>

using platform::Json;

namespace {

// Function-local statics are built on first call, so the mutex and the source slot exist before
// any caller uses them, whatever the start-up order.
std::mutex& sourceMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<AnalyticsSessionSource>& sourceSlot() {
    static std::shared_ptr<AnalyticsSessionSource> source;
    return source;
}

bool present(const AnalyticsEventFactory::Text& text) {
    return text.has_value();
}

// An absent value leaves the key out entirely instead of writing a JSON null.
void putIfPresent(Json& data, const char* key, const AnalyticsEventFactory::Text& text) {
    if (text)
        data[key] = *text;
}

std::string lowercase(std::string text) {
    // The cast to unsigned char is needed because std::tolower has undefined behaviour for
    // negative char values, such as bytes of non-ASCII text.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::shared_ptr<User> currentUser() {
    auto facade = ServiceFacade::existingInstance();
    // No facade yet means no user, and callers then leave the user block out.
    return facade ? facade->user() : nullptr;
}

// Sends through the shared facade; with none yet, the batch waits for the next send.
void sendThroughFacade(const Json& batch, std::function<void()> delivered, std::function<void()> putBack) {
    auto facade = ServiceFacade::existingInstance();
    if (!facade) {
        // The batch is handed back at once, so nothing is lost when events are sent before the
        // facade exists.
        putBack();
        return;
    }
    facade->sendAnalyticsEvent(
        batch, [delivered](const Json&, const platform::HttpResponse&) { delivered(); },
        [putBack](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            putBack();
        });
}

// The one item of a single-field event, or the event skipped when the field is missing.
void singleFieldEvent(const char* eventName, const char* key, const AnalyticsEventFactory::Text& value) {
    if (!value)
        return;
    Json data = Json::object();
    data[key] = *value;
    // Going through constructPayloadForEvent means the user block is added next to the single
    // field.
    AnalyticsEventFactory::constructPayloadForEvent(eventName, data);
}

} // namespace

void AnalyticsEventFactory::setSessionSource(std::shared_ptr<AnalyticsSessionSource> source) {
    std::lock_guard lock(sourceMutex());
    // A null source set here is replaced by the default source on the next sessionSource call.
    sourceSlot() = std::move(source);
}

std::shared_ptr<AnalyticsSessionSource> AnalyticsEventFactory::sessionSource() {
    std::lock_guard lock(sourceMutex());
    // The default source is created lazily under the same lock, so two first callers cannot create
    // two of them.
    if (!sourceSlot())
        sourceSlot() = std::make_shared<DefaultAnalyticsSessionSource>();
    return sourceSlot();
}

void AnalyticsEventFactory::installInto(ServiceFacadeHooks& hooks) {
    // The hooks are plain lambdas calling the static functions, so the facade needs no reference
    // to this class.
    hooks.loadEventQueueFromDisk = [] { loadEventQueueFromDisk(); };
    hooks.persistEventQueue = [] { persistEventQueue(); };
    hooks.addProductToCart = [](const std::string& productID) { addProductToCart(productID); };
    hooks.tradeCardHidden = [](const std::string& reason) { tradeCardHidden(reason); };
}

void AnalyticsEventFactory::installInto(RESTClientServices& services) {
    services.analytics = failureAnalytics();
}

std::shared_ptr<RESTFailureAnalytics> AnalyticsEventFactory::failureAnalytics() {
    // The static is built once, and every call returns the same reporter to each REST client it is
    // installed into.
    static const auto reporter = std::make_shared<AnalyticsFailureReporter>();
    return reporter;
}

void AnalyticsEventFactory::setupQueues() {
    static std::once_flag once;
    // call_once makes concurrent first callers wait until the sender and connectivity check are
    // set, so no event is queued before the queue can send.
    std::call_once(once, [] {
        auto& queue = AnalyticsEventQueue::shared();
        queue.setSender(sendThroughFacade);
        // sessionSource() is looked up on every check, so a source set later with setSessionSource
        // is used from then on.
        queue.setConnectivity([] { return sessionSource()->appHasConnectivity(); });
    });
}

void AnalyticsEventFactory::queueEvent(Json event) {
    // Each public queue operation calls setupQueues first, so no entry point depends on another
    // having run before it.
    setupQueues();
    AnalyticsEventQueue::shared().queueEvent(std::move(event));
}

void AnalyticsEventFactory::sendAllEventsInQueue() {
    setupQueues();
    AnalyticsEventQueue::shared().sendAllEventsInQueue();
}

void AnalyticsEventFactory::persistEventQueue() {
    setupQueues();
    AnalyticsEventQueue::shared().persistEventQueue();
}

void AnalyticsEventFactory::loadEventQueueFromDisk() {
    setupQueues();
    AnalyticsEventQueue::shared().loadEventQueueFromDisk();
}

std::string AnalyticsEventFactory::serializeTimeStamp() {
    // The pattern carries milliseconds and a numeric zone offset; the formatter is built once and
    // reused for every event.
    static const platform::DateFormatter formatter("yyyy-MM-dd'T'HH:mm:ss.SSSZ");
    return formatter.stringFromDate(platform::Date::now());
}

std::string AnalyticsEventFactory::serializeDate(const std::string& pattern, const platform::Date& date) {
    // The one formatter is shared and its pattern changes per call, so the lock keeps
    // setDateFormat and stringFromDate together; without it another thread could switch the
    // pattern between the two.
    static std::mutex mutex;
    static platform::DateFormatter formatter;
    std::lock_guard lock(mutex);
    formatter.setDateFormat(pattern);
    return formatter.stringFromDate(date);
}

Json AnalyticsEventFactory::constructBaseEvent(const std::string& eventName) {
    auto source = sessionSource();
    Json event = Json::object();
    event["event"] = eventName;
    // Each event gets a fresh UUID, even when its name and data repeat.
    event["id"] = platform::text::uuidString();
    const auto putText = [&event](const char* key, const std::string& value) {
        if (!value.empty())
            event[key] = value;
    };
    putText("sid", source->sessionId());
    event["ts"] = serializeTimeStamp();
    // The sequence number is written only when the source yields one; empty session texts are
    // skipped by putText.
    if (auto seq = source->getNextAnalyticsEventSequenceNumber())
        event["seq"] = *seq;
    putText("mid", source->mobileDeviceId());
    putText("deploytype", source->deploymentType());
    return event;
}

bool AnalyticsEventFactory::constructUserData(Json& data) {
    auto user = currentUser();
    // Returns false without touching data when there is no facade or user; otherwise any existing
    // "user" key is overwritten.
    if (!user)
        return false;
    // Every user has both values, a guest's being empty; the service reads empty as "no customer".
    data["user"] = Json{{"email", user->email()}, {"loyaltyCardNumber", user->accountNumber()}};
    return true;
}

void AnalyticsEventFactory::constructBasicEvent(const std::string& eventName) {
    Json event = constructBaseEvent(eventName);
    Json data = Json::object();
    // Without a current user the event carries no "data" key at all.
    if (constructUserData(data))
        event["data"] = std::move(data);
    queueEvent(std::move(event));
}

void AnalyticsEventFactory::constructPayloadForEvent(const Text& eventName, const std::optional<Json>& data) {
    // An absent name queues nothing.
    if (!eventName)
        return;
    Json event = constructBaseEvent(*eventName);
    if (data) {
        Json withUser = *data;
        // The start event is the only one sent without the user block. A data object that is empty
        // still yields a "data" key, holding just the user block when a user exists.
        if (*eventName != "ti.start")
            constructUserData(withUser);
        event["data"] = std::move(withUser);
    }
    queueEvent(std::move(event));
}

std::string AnalyticsEventFactory::urlWithoutQuery(const std::string& url) {
    // find_first_of gives npos when neither "?" nor "#" occurs, and substr then keeps the whole
    // text. Example: "a/b?c#d" gives "a/b".
    return url.substr(0, url.find_first_of("?#"));
}

// The events.

void AnalyticsEventFactory::httpAuthorizationFailureEvent(const Text& status, const Text& login) {
    // Missing fields are left out but the event is still sent.
    Json data = Json::object();
    putIfPresent(data, "httpResponseStatus", status);
    putIfPresent(data, "login", login);
    constructPayloadForEvent("httpAuthorizationFailure", data);
}

void AnalyticsEventFactory::foregroundEvent() {
    constructBasicEvent("ti.foreground");
}
void AnalyticsEventFactory::homeScreenLoaded() {
    constructBasicEvent("HomeScreenLoaded");
}
void AnalyticsEventFactory::productSearch(const Text& term) {
    singleFieldEvent("Product_SearchCatalog", "term", term);
}
void AnalyticsEventFactory::addProductToCart(const Text& productId) {
    singleFieldEvent("Product_AddToCart", "product_id", productId);
}
void AnalyticsEventFactory::removeProductFromCart(const Text&) {}
void AnalyticsEventFactory::storeLocatorLoaded() {
    constructBasicEvent("Store_Locator");
}
void AnalyticsEventFactory::shopLanding() {
    constructBasicEvent("Shop_Landing");
}

void AnalyticsEventFactory::shopSection(const Text& sectionName) {
    Json data = Json::object();
    // An absent section name still sends the event, with only the user block in its data.
    if (sectionName)
        data["section_name"] = lowercase(*sectionName);
    constructPayloadForEvent("Shop_Section", data);
}

void AnalyticsEventFactory::shopSavedSearchSelected(const Json& entries) {
    // Anything other than an object is replaced by an empty object, so the data is always a JSON
    // object.
    Json data = entries.is_object() ? entries : Json::object();
    constructPayloadForEvent("Shop_Section", data);
}

void AnalyticsEventFactory::tradeCenterLandingSavedOffers(std::int64_t count) {
    constructPayloadForEvent("TC.Landing", Json{{"numSavedOffers", count}});
}

void AnalyticsEventFactory::backgroundEvent() {
    auto user = currentUser();
    // A missing user or a user not signed in gets the plain background event without profile
    // details.
    if (!user || !user->isSignedIn()) {
        constructBasicEvent("ti.background");
        return;
    }
    Json profile = Json::object();
    if (auto settings = user->profile()) {
        const std::string console = settings->primaryConsoleName();
        if (!console.empty())
            profile["primaryConsole"] = console;
        const auto platforms = settings->platforms();
        if (!platforms.empty())
            profile["allConsoles"] = platforms;
        const std::string avatar = settings->getAvatarImageName();
        // The avatar name is sent with the "_ios" suffix.
        if (!avatar.empty())
            profile["avatar"] = avatar + "_ios";
        if (auto store = settings->homeStore())
            profile["homeStoreNumber"] = store->storeId();
    }
    const double credit = user->getCredit();
    // Zero or negative credit is left out, so a signed-in user with no profile values and no
    // credit still gets the plain event.
    if (credit > 0)
        profile["tradeCredit"] = credit;
    if (profile.empty())
        constructBasicEvent("ti.background");
    else
        constructPayloadForEvent("ti.background", Json{{"profile", profile}});
}

void AnalyticsEventFactory::productCheckAvailability(const Text& productId) {
    singleFieldEvent("Product_CheckAvailability", "product_id", productId);
}
void AnalyticsEventFactory::callStoreEvent(const Text& storeNumber) {
    singleFieldEvent("CallStore", "storeNumber", storeNumber);
}
void AnalyticsEventFactory::getDirectionsEvent(const Text& storeNumber) {
    singleFieldEvent("GetDirections", "storeNumber", storeNumber);
}

void AnalyticsEventFactory::checkoutTap(std::int64_t numItems, bool fromProductPage) {
    constructPayloadForEvent("Checkout_Tap",
                             Json{{"numItems", numItems}, {"fromProductPage", fromProductPage}});
}

void AnalyticsEventFactory::checkoutWithProduct() {}

namespace {
void hopsEvent(const char* eventName, const AnalyticsEventFactory::Text& storeNumber,
               const AnalyticsEventFactory::Text& productId, const AnalyticsEventFactory::Text& sku) {
    // All three values are required; if any is absent no event is queued.
    if (!storeNumber || !productId || !sku)
        return;
    AnalyticsEventFactory::constructPayloadForEvent(
        eventName, Json{{"storeNumber", *storeNumber}, {"product_id", *productId}, {"sku", *sku}});
}
} // namespace

void AnalyticsEventFactory::hopsBeginWithStore(const Text& storeNumber, const Text& productId,
                                               const Text& sku) {
    hopsEvent("HOPS_Begin", storeNumber, productId, sku);
}
void AnalyticsEventFactory::hopsCompleteWithStore(const Text& storeNumber, const Text& productId,
                                                  const Text& sku) {
    hopsEvent("HOPS_Complete", storeNumber, productId, sku);
}

void AnalyticsEventFactory::hopsPersonalWithUserFirstName(const Text& firstName, const Text& lastName,
                                                          const Text& phoneNumber, const Text& email,
                                                          const Text& productId, const Text& sku) {
    // Unlike the HOPS begin and complete events, any subset of fields is sent, absent ones left
    // out.
    Json data = Json::object();
    putIfPresent(data, "firstName", firstName);
    putIfPresent(data, "lastName", lastName);
    putIfPresent(data, "phoneNumber", phoneNumber);
    putIfPresent(data, "email", email);
    putIfPresent(data, "product_id", productId);
    putIfPresent(data, "sku", sku);
    constructPayloadForEvent("HOPS_PersonalInfo", data);
}

void AnalyticsEventFactory::productDetails(const Text& productId) {
    singleFieldEvent("Product_Details", "product_id", productId);
}
void AnalyticsEventFactory::rewardLanding() {
    constructBasicEvent("Reward_Landing");
}

void AnalyticsEventFactory::rewardsButtonTap(const Text& buttonName, const Text& callToAction) {
    if (!buttonName)
        return;
    std::string button = *buttonName;
    // Only the "Banner" button carries its call to action. Example: call to action "Shop" gives
    // "Banner: Shop"; an absent one gives "Banner: ".
    if (button == "Banner")
        button += ": " + callToAction.value_or("");
    constructPayloadForEvent("Reward_RewardsButtonTap", Json{{"button", button}});
}

void AnalyticsEventFactory::libraryTap() {
    constructBasicEvent("Library_Tap");
}
void AnalyticsEventFactory::forgotPassword(const Text& login) {
    singleFieldEvent("ForgotPassword_Tap", "login", login);
}
void AnalyticsEventFactory::productScanBarcode(const Text& code) {
    singleFieldEvent("Product_ScanBarcode", "code", code);
}
void AnalyticsEventFactory::digitalLockerList() {
    constructBasicEvent("DigitalLocker_List");
}
void AnalyticsEventFactory::digitalLockerDetail(const Text& digitalProductId) {
    singleFieldEvent("DigitalLocker_Details", "digital_product_id", digitalProductId);
}

void AnalyticsEventFactory::bannerClicked(const Text& imageUri, const Text& uri, const Text& uriType,
                                          const Text& callToAction, std::int64_t displayOrder) {
    // All four texts are required; the display order is always sent with them.
    if (!present(imageUri) || !present(uri) || !present(uriType) || !present(callToAction))
        return;
    constructPayloadForEvent("BannerClicked", Json{{"imageUri", *imageUri},
                                                   {"uri", *uri},
                                                   {"uriType", *uriType},
                                                   {"callToActionText", *callToAction},
                                                   {"displayOrder", displayOrder}});
}

void AnalyticsEventFactory::activateAccountBtn(const Text& location) {
    // An absent location is sent as "rewards".
    constructPayloadForEvent("Activate_Tap", Json{{"activateStartLocation", location.value_or("rewards")}});
}

void AnalyticsEventFactory::aboutTerms() {
    constructBasicEvent("About_Terms");
}
void AnalyticsEventFactory::aboutPrivacyPolicy() {
    constructBasicEvent("About_PrivacyPolicy");
}
void AnalyticsEventFactory::aboutFeedback() {
    constructBasicEvent("About_Feedback");
}
void AnalyticsEventFactory::activeOffersList() {
    constructBasicEvent("ActiveOffers_List");
}
void AnalyticsEventFactory::activeOffersDetail(const Text& couponId) {
    singleFieldEvent("ActiveOffers_Details", "activeoffer_coupon_id", couponId);
}
void AnalyticsEventFactory::checkInStartWithStore(const Text& storeNumber) {
    singleFieldEvent("Checkin_Start", "storeNumber", storeNumber);
}
void AnalyticsEventFactory::checkInComplete(const Text& storeNumber) {
    singleFieldEvent("Checkin_Complete", "storeNumber", storeNumber);
}
void AnalyticsEventFactory::storeDetails(const Text& storeNumber) {
    singleFieldEvent("Store_Details", "storeNumber", storeNumber);
}

void AnalyticsEventFactory::productViewVideoForProductId(const Text& productId, const Text& videoUrl) {
    if (!productId || !videoUrl)
        return;
    constructPayloadForEvent("Product_ViewVideo", Json{{"product_id", *productId}, {"videoUrl", *videoUrl}});
}

void AnalyticsEventFactory::productViewScreenshotsForProductId(const Text& productId) {
    singleFieldEvent("Product_ViewScreenshots", "product_id", productId);
}

void AnalyticsEventFactory::geoLocationWithLatitutde(double latitude, double longitude, double accuracy) {
    constructPayloadForEvent("ti.geo",
                             Json{{"latitude", latitude}, {"longitude", longitude}, {"accuracy", accuracy}});
}

void AnalyticsEventFactory::messagesList() {
    constructBasicEvent("MessageCenter_List");
}
void AnalyticsEventFactory::messageDetail() {
    constructBasicEvent("MessageCenter_Details");
}

void AnalyticsEventFactory::httpNetworkErrorWithCode(const Text& status, const Text& url) {
    // Both status and URL are required, and the URL is sent without its query and fragment.
    if (!status || !url)
        return;
    constructPayloadForEvent("httpNetworkError",
                             Json{{"value", *status}, {"failingUrl", urlWithoutQuery(*url)}});
}

void AnalyticsEventFactory::isOfflineErrorWithURL(const Text& url) {
    if (!url)
        return;
    // The offline case reuses the network-error event name but sends only the trimmed URL.
    constructPayloadForEvent("httpNetworkError", Json{{"failingUrl", urlWithoutQuery(*url)}});
}

void AnalyticsEventFactory::appStart() {
    auto source = sessionSource();
    Json data = Json::object();
    data["platform"] = "iOS";
    const auto putText = [&data](const char* key, const std::string& value) {
        if (!value.empty())
            data[key] = value;
    };
    putText("app_version", source->version());
    putText("osver", source->osVersion());
    putText("model", HVUtils::getModel());
    // Only WiFi and WWAN set nettype; when the network is unreachable the key is left out.
    switch (source->networkStatus()) {
    case platform::NetworkStatus::ReachableViaWiFi:
        data["nettype"] = "WIFI";
        break;
    case platform::NetworkStatus::ReachableViaWWAN:
        data["nettype"] = "CELL";
        break;
    case platform::NetworkStatus::NotReachable:
        break;
    }
    putText("un", source->deviceName());
    const int offset = platform::TimeZone::current().secondsFromGMT(platform::Date::now());
    // Seconds become whole minutes, truncating toward zero, and offsets under a minute either way,
    // UTC included, leave tz out. Example: 19800 seconds gives 330, and -18000 gives -300.
    if (offset >= 60 || offset <= -60)
        data["tz"] = offset / 60;
    constructPayloadForEvent("ti.start", data);
}

void AnalyticsEventFactory::tiEnroll() {
    const auto& bundle = platform::Bundle::main();
    Json data = Json::object();
    data["app_name"] = bundle.displayName();
    // hardware_concurrency may return 0 when the count is unknown; max keeps the reported value at
    // least 1, sent as a string.
    data["oscpu"] = std::to_string(std::max(1u, std::thread::hardware_concurrency()));
    data["app_id"] = bundle.identifier();
    data["platform"] = "iOS";
    data["model"] = HVUtils::getModel();
    constructPayloadForEvent("ti.enroll", data);
}

void AnalyticsEventFactory::tiEnd() {
    constructBasicEvent("ti.end");
}

void AnalyticsEventFactory::login(const Text& login) {
    Json data = Json::object();
    // An absent login still sends the event.
    putIfPresent(data, "login", login);
    constructPayloadForEvent("Login", data);
}

// The device token is the address notifications are sent to, not a credential.
void AnalyticsEventFactory::pushNotificationsRegisteredWithToken(const Text& token) {
    Json data = Json::object();
    putIfPresent(data, "deviceToken", token);
    constructPayloadForEvent("PushNotification_Registered", data);
}

void AnalyticsEventFactory::pushNotificationsActedOnWithToken(const Text& token) {
    Json data = Json::object();
    putIfPresent(data, "deviceToken", token);
    constructPayloadForEvent("PushNotification_ActedOn", data);
}

void AnalyticsEventFactory::avatarSelected(const Text& avatarName) {
    Json data = Json::object();
    // The avatar name is lowercased before sending; an absent one leaves only the user block in
    // the data.
    if (avatarName)
        data["avatar"] = lowercase(*avatarName);
    constructPayloadForEvent("Profile_AvatarSelected", data);
}

void AnalyticsEventFactory::tradeCreditUpdated(double credit) {
    // Unlike the background event, the credit is sent even when it is zero.
    constructPayloadForEvent("Profile_TradeCreditRefreshed", Json{{"tradeCredit", credit}});
}

void AnalyticsEventFactory::tradeCardAddBegin() {
    constructBasicEvent("TradeCard_AddBegin");
}
void AnalyticsEventFactory::tradeCardPINSupplied() {
    constructBasicEvent("TradeCard_PINSupplied");
}

void AnalyticsEventFactory::tradeCardPINFailure(const Text& errorText) {
    Json data = Json::object();
    // An absent error text still sends the failure event.
    putIfPresent(data, "error_code", errorText);
    constructPayloadForEvent("TradeCard_PINFailure", data);
}

void AnalyticsEventFactory::tradeCardPINValidated(double credit) {
    constructPayloadForEvent("TradeCard_PINValidated", Json{{"tradeCredit", credit}});
}

void AnalyticsEventFactory::tradeCardHidden(const Text& reason) {
    Json data = Json::object();
    // An absent reason still sends the event; the facade hook always passes a string here.
    putIfPresent(data, "reason", reason);
    constructPayloadForEvent("TradeCard_Hidden", data);
}

void AnalyticsEventFactory::LmrCardExposed(const Text& action) {
    Json data = Json::object();
    // As with the other optional-field events, a missing action still sends the event, carrying
    // only the user block when a user exists.
    putIfPresent(data, "action", action);
    constructPayloadForEvent("LmrCard_Exposed", data);
}
