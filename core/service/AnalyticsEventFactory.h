#pragma once
// The analytics events the application reports: one class operation per event. Each builds the
// envelope (identifiers, session, time stamp) and the event's data with the customer's identity on
// the calling thread, then hands the event to the shared AnalyticsEventQueue. Any thread may call.
//
// Text arguments that may be missing are optional; a missing one either leaves its member out or
// skips the event, as each operation says.
#include "platform/foundation/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Date;
}
class AnalyticsSessionSource;
class RESTFailureAnalytics;
struct ServiceFacadeHooks;
struct RESTClientServices;

class AnalyticsEventFactory {
public:
    using Text = std::optional<std::string>;

    AnalyticsEventFactory() = delete;

    // Wiring. The session source is the application delegate; a stand-in serves until one is set.
    static void setSessionSource(std::shared_ptr<AnalyticsSessionSource> source);
    static std::shared_ptr<AnalyticsSessionSource> sessionSource();
    // The facade's seams: queue load and archive, the cart and card events.
    static void installInto(ServiceFacadeHooks& hooks);
    // The REST client's failure reports.
    static void installInto(RESTClientServices& services);
    static std::shared_ptr<RESTFailureAnalytics> failureAnalytics();

    // Queue infrastructure (the shared AnalyticsEventQueue, sending through the shared facade).
    static void setupQueues();
    static void queueEvent(platform::Json event);
    static void sendAllEventsInQueue();
    static void persistEventQueue();
    static void loadEventQueueFromDisk();

    // Building blocks.
    static std::string serializeTimeStamp();
    static std::string serializeDate(const std::string& pattern, const platform::Date& date);
    static platform::Json constructBaseEvent(const std::string& eventName);
    // Adds "user" (e-mail and loyalty card number of the current user, empty for a guest) when there
    // is a current user; false otherwise, leaving `data` unchanged.
    static bool constructUserData(platform::Json& data);
    static void constructBasicEvent(const std::string& eventName);
    static void constructPayloadForEvent(const Text& eventName, const std::optional<platform::Json>& data);

    // The events.
    static void httpAuthorizationFailureEvent(const Text& status, const Text& login);
    static void foregroundEvent();
    static void homeScreenLoaded();
    static void productSearch(const Text& term);
    static void addProductToCart(const Text& productId);
    static void removeProductFromCart(const Text& productId);
    static void storeLocatorLoaded();
    static void shopLanding();
    static void shopSection(const Text& sectionName);
    static void shopSavedSearchSelected(const platform::Json& entries);
    static void tradeCenterLandingSavedOffers(std::int64_t count);
    static void backgroundEvent();
    static void productCheckAvailability(const Text& productId);
    static void callStoreEvent(const Text& storeNumber);
    static void getDirectionsEvent(const Text& storeNumber);
    static void checkoutTap(std::int64_t numItems, bool fromProductPage);
    static void checkoutWithProduct();
    static void hopsBeginWithStore(const Text& storeNumber, const Text& productId, const Text& sku);
    static void hopsCompleteWithStore(const Text& storeNumber, const Text& productId, const Text& sku);
    static void hopsPersonalWithUserFirstName(const Text& firstName, const Text& lastName,
                                              const Text& phoneNumber, const Text& email,
                                              const Text& productId, const Text& sku);
    static void productDetails(const Text& productId);
    static void rewardLanding();
    static void rewardsButtonTap(const Text& buttonName, const Text& callToAction);
    static void libraryTap();
    static void forgotPassword(const Text& login);
    static void productScanBarcode(const Text& code);
    static void digitalLockerList();
    static void digitalLockerDetail(const Text& digitalProductId);
    static void bannerClicked(const Text& imageUri, const Text& uri, const Text& uriType,
                              const Text& callToAction, std::int64_t displayOrder);
    static void activateAccountBtn(const Text& location);
    static void aboutTerms();
    static void aboutPrivacyPolicy();
    static void aboutFeedback();
    static void activeOffersList();
    static void activeOffersDetail(const Text& couponId);
    static void checkInStartWithStore(const Text& storeNumber);
    static void checkInComplete(const Text& storeNumber);
    static void storeDetails(const Text& storeNumber);
    static void productViewVideoForProductId(const Text& productId, const Text& videoUrl);
    static void productViewScreenshotsForProductId(const Text& productId);
    static void geoLocationWithLatitutde(double latitude, double longitude, double accuracy);
    static void messagesList();
    static void messageDetail();
    // The URL is recorded without its query (it may carry personal values).
    static void httpNetworkErrorWithCode(const Text& status, const Text& url);
    static void isOfflineErrorWithURL(const Text& url);
    static void appStart();
    static void tiEnroll();
    static void tiEnd();
    static void login(const Text& login);
    // "deviceToken" when a token is given.
    static void pushNotificationsRegisteredWithToken(const Text& token);
    static void pushNotificationsActedOnWithToken(const Text& token);
    static void avatarSelected(const Text& avatarName);
    static void tradeCreditUpdated(double credit);
    static void tradeCardAddBegin();
    static void tradeCardPINSupplied();
    static void tradeCardPINFailure(const Text& errorText);
    static void tradeCardPINValidated(double credit);
    static void tradeCardHidden(const Text& reason);
    static void LmrCardExposed(const Text& action);

    // A URL without its query and fragment.
    static std::string urlWithoutQuery(const std::string& url);
};
