/*
 * Drives the store details: viewDidLoad builds and wires the views, picks the title, then either
 * starts a check-in at once or asks the server which nearby stores are in check-in range, and
 * finally fills the screen through setupUI. A check-in runs handleCheckInBtn, then the location
 * callbacks, then sendCheckIn, and ends in checkInSucceeded or checkInFailed; both end with
 * finishCheckIn. Across that path, m_checkInInFlight and m_awaitingFix decide which calls still
 * act. The call, directions and Maps hand-offs pass through confirm and the alert callback,
 * guarded by m_modalShowing. Network callbacks hold weak pointers, so an answer arriving after the
 * screen is gone does nothing to it.
 */
#include "stores/HVStoreDetailVC_iphone.h"

#include "stores/StoreCoordinateText.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"

#include "core/model/Store.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/LocationService.h"
#include "core/service/Profile.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "core/util/HVUtils.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusBar.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

// Posted after every successful check-in, after the user's data has been updated from the answer,
// so listeners read the new values.
constexpr const char* kUpdateUserInfo = "updateuserinfo";

// Rejects NaN, infinities and anything past ±90 latitude or ±180 longitude: (91, 10) fails, (0, 0)
// passes.
bool isValid(const GeoCoordinate& c) {
    return std::isfinite(c.latitude) && std::isfinite(c.longitude) && c.latitude >= -90 && c.latitude <= 90 &&
           c.longitude >= -180 && c.longitude <= 180;
}

// Null when there is no facade yet or it holds no user; the helpers below build on this and chain
// their own null checks.
std::shared_ptr<User> currentUser() {
    auto facade = ServiceFacade::existingInstance();
    return facade ? facade->user() : nullptr;
}

bool isMember() {
    auto user = currentUser();
    return user && user->isLMRUser();
}

std::shared_ptr<Store> profileHomeStore() {
    auto user = currentUser();
    auto profile = user ? user->profile() : nullptr;
    return profile ? profile->homeStore() : nullptr;
}

// The server's own words for a refused check-in ("Message" of a JSON error body), when it gave some.
std::string serverMessage(const std::optional<platform::HttpResponse>& response) {
    // Parsing is asked not to throw, so malformed text only yields a non-object and the function
    // returns empty. The result is also empty with no response, an empty body, or a missing or
    // non-string "Message".
    if (!response || response->body.empty())
        return {};
    const auto body = platform::Json::parse(response->body, nullptr, false);
    if (!body.is_object())
        return {};
    const auto it = body.find("Message");
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

// The private tag leaves create as the only way to build the screen, so it is always owned by a
// shared_ptr, which self() and the weak pointers in callbacks depend on.
std::shared_ptr<HVStoreDetailVC_iphone> HVStoreDetailVC_iphone::create() {
    return std::make_shared<HVStoreDetailVC_iphone>(Private{});
}

HVStoreDetailVC_iphone::HVStoreDetailVC_iphone(Private) {}

HVStoreDetailVC_iphone::~HVStoreDetailVC_iphone() = default;

std::shared_ptr<HVStoreDetailVC_iphone> HVStoreDetailVC_iphone::self() {
    return std::static_pointer_cast<HVStoreDetailVC_iphone>(shared_from_this());
}

void HVStoreDetailVC_iphone::setStore(std::shared_ptr<Store> store) {
    m_store = std::move(store);
}

// An invalid coordinate leaves the earlier value, or none, in place.
void HVStoreDetailVC_iphone::setCoord(GeoCoordinate coordinate) {
    if (isValid(coordinate))
        m_coord = coordinate;
}

// buildViews has to come first, because wireActions, handleCheckInBtn and setupUI all use the
// controls it creates.
void HVStoreDetailVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    buildViews();
    wireActions();
    if (m_isChooseHomeStoreActive)
        setTitle(profileHomeStore() ? kHomeStoreTitle : kChooseHomeStoreTitle);
    else
        setTitle(kDetailsTitle);
    // With the check-in flag the check-in starts now; otherwise the range lookup may later set the
    // flag and rerun setupUI.
    if (m_isCheckIn)
        handleCheckInBtn();
    else
        checkStoreIsInRange(m_coord);
    setupUI();
    if (m_store)
        AnalyticsEventFactory::storeDetails(m_store->storeId());
}

void HVStoreDetailVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    layoutScreen();
}

// MARK: Range check

void HVStoreDetailVC_iphone::checkStoreIsInRange(std::optional<GeoCoordinate> coordinate) {
    // Falls back to the location service's cached fix; with no valid coordinate, facade or store,
    // nothing is asked.
    if (!coordinate || !isValid(*coordinate))
        coordinate = LocationService::sharedInstance()->getCachedCoordinate();
    auto facade = ServiceFacade::existingInstance();
    if (!coordinate || !isValid(*coordinate) || !facade || !m_store)
        return;
    // Weak, so a lookup that outlives the screen neither keeps it alive nor touches it.
    std::weak_ptr<HVStoreDetailVC_iphone> weak = self();
    facade->getStoresByLatitude(
        storecoordinate::text(coordinate->latitude), storecoordinate::text(coordinate->longitude), 1,
        [weak](const std::vector<std::shared_ptr<Store>>& stores, const platform::HttpResponse&) {
            // The indicators are cleared even when the screen has already gone.
            HVActivityIndicator::sharedInstance()->removeActivityIndicator();
            platform::StatusBar::shared().setNetworkActivityIndicatorVisible(false);
            auto screen = weak.lock();
            if (!screen || !screen->m_store)
                return;
            // Only the entry with this store's id matters, and the loop stops at the first one. If
            // that entry is out of check-in bounds, the check-in control stays hidden.
            for (const auto& store : stores) {
                if (!store || store->storeId() != screen->m_store->storeId())
                    continue;
                if (store->isInCheckInBounds()) {
                    screen->m_isCheckIn = true;
                    screen->setupUI();
                }
                return;
            }
        },
        [](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {});
}

// MARK: Home store

void HVStoreDetailVC_iphone::handleSetHomeStore() {
    TouchEventManager::trackTouchEvent("-[HVStoreDetailVC_iphone handleSetHomeStore:]");
    auto user = currentUser();
    if (!user || !m_store)
        return;
    // A user without a profile gets a new one, so the home store has somewhere to live.
    if (!user->profile())
        user->setProfile(Profile::create());
    user->profile()->setHomeStore(m_store);
    // Keeping m_homeStore equal to m_store lets setupHomeStoreView's id test pass, and lets the
    // pin delegate draw the home picture when placeStorePin adds the pin again.
    m_homeStore = m_store;
    if (auto delegate = m_delegate.lock())
        delegate->homestoreDidUpdate();
    setupHomeStoreView();
    placeStorePin();
}

// MARK: Questions before the hand-offs

void HVStoreDetailVC_iphone::confirm(int tag, const std::string& title, const std::string& message) {
    // One question at a time: a tap while one is open is ignored. The flag is cleared only when an
    // alert with one of the three tags is dismissed.
    if (m_modalShowing)
        return;
    m_modalShowing = true;
    auto alert = platform::AlertView::create(title, message, self(), "No", {"Yes"});
    alert->setTag(tag);
    alert->show();
}

void HVStoreDetailVC_iphone::handleCallBtn() {
    TouchEventManager::trackTouchEvent("-[HVStoreDetailVC_iphone handleCallBtn:]");
    if (m_store)
        confirm(kCallTag, kCallTitle, HVUtils::formatPhoneNumber(m_store->getPhoneNumber()));
}

void HVStoreDetailVC_iphone::handleDirectionsButton() {
    TouchEventManager::trackTouchEvent("-[HVStoreDetailVC_iphone handleDirectionsButton:]");
    confirm(kDirectionsTag, "", kDirectionsMessage);
}

void HVStoreDetailVC_iphone::onLaunchMapButton() {
    TouchEventManager::trackTouchEvent("-[HVStoreDetailVC_iphone onLaunchMapButton:]");
    confirm(kMapsTag, "", kMapsMessage);
}

void HVStoreDetailVC_iphone::alertViewDidDismissWithButtonIndex(platform::AlertView& alert, int buttonIndex) {
    const int tag = alert.tag();
    // Other alerts leave m_modalShowing untouched.
    if (tag != kCallTag && tag != kDirectionsTag && tag != kMapsTag)
        return;
    m_modalShowing = false;
    // Any index above 0 counts as the answer Yes; index 0 or below, or a store that has gone,
    // hands nothing off.
    if (buttonIndex <= 0 || !m_store)
        return;
    // The hand-off helpers record the call and directions events themselves.
    if (tag == kCallTag)
        HVUtilsUI::launchPhoneUIWithNumber(*m_store);
    else if (tag == kDirectionsTag)
        HVUtilsUI::launchMapsWithCoordinate(*m_store);
    else
        HVUtilsUI::launchMapsWithOutDirectionsWithCoordinate(*m_store);
}

// MARK: Check-in

void HVStoreDetailVC_iphone::handleCheckInBtn() {
    // Non-members and a missing store get nothing, not even tracking; a tap during a running
    // check-in is tracked but then ignored.
    if (!isMember() || !m_store)
        return;
    TouchEventManager::trackTouchEvent("-[HVStoreDetailVC_iphone handleCheckInBtn:]");
    if (m_checkInInFlight)
        return;
    AnalyticsEventFactory::checkInStartWithStore(m_store->storeId());
    const auto& link = m_store->checkInURL();
    // With no link, the error is shown before any flag is set, so the control stays enabled.
    if (!link || link->empty()) {
        platform::AlertView::create(kErrorTitle, kNoCheckInLinkMessage, {}, "OK")->show();
        return;
    }
    // Both flags are set before asking, because the service may answer inside
    // getLocationWithTarget. If they were set after the call, that immediate fix would meet
    // m_awaitingFix false and be dropped.
    m_checkInInFlight = true;
    m_awaitingFix = true;
    updateCheckInControl();
    // The server checks the distance from where the device is: ask for a current fix (answered at
    // once when the service has a recent one).
    LocationService::sharedInstance()->getLocationWithTarget(
        std::static_pointer_cast<LocationServiceTarget>(self()));
}

void HVStoreDetailVC_iphone::LocationServiceDidUpdateWithCoordinate(const GeoCoordinate& coordinate) {
    // Ignores fixes that no check-in asked for, and a second answer to the same request, since the
    // first one clears the flag.
    if (!m_awaitingFix)
        return;
    m_awaitingFix = false;
    if (!isValid(coordinate)) {
        checkInFailed(kNoLocationMessage);
        return;
    }
    sendCheckIn(coordinate);
}

void HVStoreDetailVC_iphone::LocationServiceFailedToUpdate() {
    if (!m_awaitingFix)
        return;
    m_awaitingFix = false;
    checkInFailed(kNoLocationMessage);
}

void HVStoreDetailVC_iphone::sendCheckIn(const GeoCoordinate& coordinate) {
    auto facade = ServiceFacade::existingInstance();
    // These are checked again because the facade or the link may have changed while the fix was
    // awaited; either lack ends the check-in as a failure.
    if (!facade || !m_store || !m_store->checkInURL()) {
        checkInFailed(kCheckInFailedMessage);
        return;
    }
    std::weak_ptr<HVStoreDetailVC_iphone> weak = self();
    facade->storeCheckinWithLatitude(
        storecoordinate::text(coordinate.latitude), storecoordinate::text(coordinate.longitude),
        *m_store->checkInURL(),
        [weak](const platform::Json& answer, const platform::HttpResponse&) {
            if (auto screen = weak.lock())
                screen->checkInSucceeded(answer);
        },
        [weak](const std::optional<platform::NetError>&,
               const std::optional<platform::HttpResponse>& response) {
            auto screen = weak.lock();
            if (!screen)
                return;
            // The server's own words are preferred; when there are none, the standard failure text
            // is shown.
            const std::string message = serverMessage(response);
            screen->checkInFailed(message.empty() ? kCheckInFailedMessage : message);
        });
}

void HVStoreDetailVC_iphone::checkInSucceeded(const platform::Json& answer) {
    // Re-enables the control before the user data, notification and dialog steps below.
    finishCheckIn();
    if (auto user = currentUser())
        user->updateUserInformation(answer);
    platform::NotificationCenter::defaultCenter().post(kUpdateUserInfo);
    // "DisplayMessage" decides the dialog. When it is absent or of a type other than string or
    // null, the standard text is shown. A string is shown as it is. A null value shows no dialog
    // at all. A non-object answer shows an empty message.
    if (answer.is_object()) {
        const auto it = answer.find("DisplayMessage");
        if (it == answer.end())
            showCheckInDialogWithMessage(std::nullopt);
        else if (it->is_string())
            showCheckInDialogWithMessage(it->get<std::string>());
        else if (!it->is_null())
            showCheckInDialogWithMessage(std::nullopt);
    } else {
        showCheckInDialogWithMessage(std::string());
    }
    if (m_store)
        AnalyticsEventFactory::checkInComplete(m_store->storeId());
}

void HVStoreDetailVC_iphone::checkInFailed(const std::string& message) {
    finishCheckIn();
    platform::AlertView::create(kCheckInFailedTitle, message, {}, "OK")->show();
}

void HVStoreDetailVC_iphone::finishCheckIn() {
    m_checkInInFlight = false;
    m_awaitingFix = false;
    updateCheckInControl();
}

// Only the exact bonus text is replaced, by kBonusShown under kBonusTitle; any other message
// appears as it is with no title.
void HVStoreDetailVC_iphone::showCheckInDialogWithMessage(const std::optional<std::string>& message) {
    std::string title;
    std::string shown;
    if (!message) {
        shown = kCheckedInMessage;
    } else if (*message == kBonusMessage) {
        title = kBonusTitle;
        shown = kBonusShown;
    } else {
        shown = *message;
    }
    platform::AlertView::create(title, shown, {}, "OK")->show();
}

void HVStoreDetailVC_iphone::updateCheckInControl() {
    // Before buildViews there is no control, so this is a no-op.
    if (m_checkInControl)
        m_checkInControl->setEnabled(!m_checkInInFlight);
}

// MARK: Leaving

void HVStoreDetailVC_iphone::willDismiss() {
    // The delegate hears first, then the screen is popped if it sits in a navigation stack.
    if (auto delegate = m_delegate.lock())
        delegate->didFinish();
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
