/*
 * Collects callers who want a position as weak pointers and starts the platform location manager
 * when there is no recent fix. The manager's delegate calls then answer the waiting list: an
 * update answers it and clears it, a failure notifies it but keeps it. The manager holds this
 * service as its delegate, set once in create. The state is the manager's last fix, the target
 * list and the alert flag, and none of it is locked.
 */
#include "core/service/LocationService.h"

#include "core/service/AnalyticsEventFactory.h"
#include "core/service/TouchEventManager.h"
#include "platform/foundation/Date.h"
#include "platform/services/PermissionStore.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/StatusBar.h"

#include <algorithm>

namespace {

std::shared_ptr<LocationService>& sharedSlot() {
    // One slot for the whole process, read and replaced without locking.
    static std::shared_ptr<LocationService> service;
    return service;
}

void showNetworkActivity(bool visible) {
    platform::StatusBar::shared().setNetworkActivityIndicatorVisible(visible);
}

bool sameTarget(const std::weak_ptr<LocationServiceTarget>& a,
                const std::weak_ptr<LocationServiceTarget>& b) {
    // Compares owners, so two weak pointers to the same object match even after it is destroyed,
    // and nothing has to be locked.
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

std::shared_ptr<LocationService> LocationService::sharedInstance() {
    auto& slot = sharedSlot();
    if (!slot)
        slot = create();
    return slot;
}

void LocationService::setSharedInstance(std::shared_ptr<LocationService> service) {
    sharedSlot() = std::move(service);
}

std::shared_ptr<LocationService> LocationService::create(std::shared_ptr<platform::LocationSource> source,
                                                         platform::PermissionStore* permissions) {
    auto service = std::shared_ptr<LocationService>(new LocationService(std::move(source), permissions));
    // Set here and not in the constructor, because the shared pointer to the service exists only
    // after construction.
    service->m_locationManager.setDelegate(service);
    return service;
}

LocationService::LocationService(std::shared_ptr<platform::LocationSource> source,
                                 platform::PermissionStore* permissions)
    : m_locationManager(std::move(source), permissions) {
    m_locationManager.setDesiredAccuracy(platform::LocationManager::kAccuracyBest);
    m_locationManager.setDistanceFilter(kDistanceFilter);
}

LocationService::~LocationService() {
    // Hides the activity indicator that startLocating showed, in case the service dies while still
    // locating.
    if (m_locationManager.isUpdatingLocation())
        showNetworkActivity(false);
}

void LocationService::getLocationWithTarget(std::weak_ptr<LocationServiceTarget> target) {
    auto live = target.lock();
    if (!live)
        return;
    if (hasRecentFix()) {
        updateLocationForTarget(*live);
        return;
    }
    // Locating is started for every caller without a recent fix, even when a request is already
    // under way.
    startLocating();
    // Dead targets are pruned first, so the list does not grow with screens that went away.
    std::erase_if(m_targets, [](const auto& held) { return held.expired(); });
    const bool waiting = std::any_of(m_targets.begin(), m_targets.end(),
                                     [&](const auto& held) { return sameTarget(held, target); });
    // The owner comparison in sameTarget keeps a target that asks twice to a single entry.
    if (!waiting)
        m_targets.push_back(std::move(target));
}

std::optional<GeoCoordinate> LocationService::getCachedCoordinate() const {
    const auto fix = m_locationManager.location();
    if (!fix || !fix->coordinate.isValid())
        return std::nullopt;
    // A fix whose coordinate is invalid yields nothing rather than its raw numbers.
    return GeoCoordinate{fix->coordinate.latitude, fix->coordinate.longitude};
}

double LocationService::getHorizontalAccuracy() const {
    const auto fix = m_locationManager.location();
    return fix ? fix->horizontalAccuracy : 0;
}

std::size_t LocationService::waitingTargetCount() const {
    return liveTargets().size();
}

bool LocationService::hasRecentFix() const {
    const auto fix = m_locationManager.location();
    if (!fix || !fix->coordinate.isValid())
        return false;
    // A fix stamped in the future (the clock was set back) counts as recent.
    return -fix->timestamp.timeIntervalSinceNow() <= kMaxFixAge;
}

void LocationService::startLocating() {
    // Permission is asked only while undetermined; with a status already granted or refused,
    // updates are started anyway.
    if (m_locationManager.authorizationStatus() == platform::AuthorizationStatus::NotDetermined) {
        TouchEventManager::trackTouchEvent("Request Location Authorization");
        m_locationManager.requestWhenInUseAuthorization();
    }
    showNetworkActivity(true);
    m_locationManager.startUpdatingLocation();
}

void LocationService::updateLocationForTarget(LocationServiceTarget& target) {
    // A target is called only when there is a valid cached coordinate; otherwise it gets no call
    // at all.
    if (auto coordinate = getCachedCoordinate())
        target.LocationServiceDidUpdateWithCoordinate(*coordinate);
}

std::vector<std::shared_ptr<LocationServiceTarget>> LocationService::liveTargets() const {
    std::vector<std::shared_ptr<LocationServiceTarget>> live;
    for (const auto& target : m_targets)
        if (auto alive = target.lock())
            live.push_back(std::move(alive));
    return live;
}

void LocationService::locationManagerDidChangeAuthorizationStatus(platform::LocationManager& manager,
                                                                  platform::AuthorizationStatus status) {
    switch (status) {
    case platform::AuthorizationStatus::Authorized:
    case platform::AuthorizationStatus::AuthorizedWhenInUse:
        // Restarts updates after a late grant, so targets still waiting from an earlier failure
        // get the next fix; this start does not show the activity indicator.
        manager.startUpdatingLocation();
        TouchEventManager::trackTouchEvent("User updated Location Auhtorization Status To Allow");
        break;
    case platform::AuthorizationStatus::Denied:
        TouchEventManager::trackTouchEvent("User updated Location Authorization Status to Denied");
        break;
    default:
        break;
    }
}

void LocationService::locationManagerDidUpdateLocations(platform::LocationManager& manager,
                                                        const std::vector<platform::Location>& locations) {
    if (locations.empty() || !locations.back().coordinate.isValid())
        return; // keep locating: nobody is answered with a position that is not one
    showNetworkActivity(false);
    manager.stopUpdatingLocation();
    // Emptied before anyone is answered: a target asking again from its call is answered at once
    // from this fix instead of waiting for another.
    auto answering = liveTargets();
    m_targets.clear();
    for (const auto& target : answering)
        updateLocationForTarget(*target);
    // The last location of the batch is the one reported to analytics.
    const platform::Location& fix = locations.back();
    AnalyticsEventFactory::geoLocationWithLatitutde(fix.coordinate.latitude, fix.coordinate.longitude,
                                                    fix.horizontalAccuracy);
    m_shouldShowAlertOnFailure = true;
}

void LocationService::locationManagerDidFailWithError(platform::LocationManager& manager,
                                                      const platform::LocationError& error) {
    showNetworkActivity(false);
    manager.stopUpdatingLocation();
    // A copy: a target may ask again from its call. They all keep waiting for the next fix.
    for (const auto& target : liveTargets())
        target->LocationServiceFailedToUpdate();
    TouchEventManager::trackTouchEventWithCustomStr("Location Manager Did Fail With Error: " +
                                                    error.localizedDescription);
    // Only the first failure since the last fix, or since creation, shows the alert; later ones
    // only notify targets and log.
    if (m_shouldShowAlertOnFailure) {
        showFailureAlert(error);
        m_shouldShowAlertOnFailure = false;
    }
}

void LocationService::showFailureAlert(const platform::LocationError& error) {
    const char* message = kUnknownMessage;
    // Denied and network errors have their own text; any other code gets the unknown message.
    if (error.code == platform::LocationError::kDenied)
        message = kDeniedMessage;
    else if (error.code == platform::LocationError::kNetwork)
        message = kNetworkMessage;
    platform::AlertView::create(kErrorTitle, message, {}, "OK")->show();
}
