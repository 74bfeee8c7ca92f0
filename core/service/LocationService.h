#pragma once
// The device's current location, fetched once for whoever asks: the drawer's check-in, the product
// page, the trade-in summary and the store screens share it. Main thread only.
//
// Asking:
//   LocationService::sharedInstance()->getLocationWithTarget(weak_from_this());
// where the screen implements LocationServiceTarget. What happens then:
// - A recent fix (younger than kMaxFixAge) is answered at once, before the call returns, and nothing
//   starts locating.
// - Otherwise the target waits while the service locates: the location permission is asked the first
//   time (the person's answer is remembered by the platform), the status bar shows network activity,
//   and the first fix answers every waiting target once, in the order they asked, and forgets them.
//   A target that asks again while it waits is still answered once.
// - Targets are held weakly: a screen that goes away is simply not called.
// - A failure (permission refused, no position) tells every waiting target
//   LocationServiceFailedToUpdate but keeps them waiting: the next fix, from a later request or from
//   the person allowing the location afterwards, answers them. The service shows one "Error" alert per
//   run of failures; a fix arms the alert again.
// - Locating stops at the first fix or failure; nothing runs in the background.
// A target may ask again, or ask for another, from inside any of its calls.
//
// Reading without asking: getCachedCoordinate() is the last fix's coordinate, or nothing when there has
// been none (never a made-up 0,0: a caller with nothing shows its own no-location text);
// getHorizontalAccuracy() its accuracy in metres (0 without a fix). Neither starts locating.
//
// Where the fixes come from is the platform's location manager: the desktop's configured coordinate in
// the program (the DesktopLocation setting), a scripted source in tests.
#include "core/service/LocationServiceTarget.h"
#include "core/util/GeoCoordinate.h"
#include "platform/services/LocationManager.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class LocationSource;
class PermissionStore;
} // namespace platform

class LocationService : public platform::LocationManagerDelegate,
                        public std::enable_shared_from_this<LocationService> {
public:
    // A fix older than this is not handed out again: a request locates anew.
    static constexpr double kMaxFixAge = 300;
    static constexpr double kDistanceFilter = 1500.0;

    static constexpr const char* kErrorTitle = "Error";
    static constexpr const char* kDeniedMessage =
        "Location services are currently disabled. Check Privacy Settings to enable location services.";
    static constexpr const char* kNetworkMessage = "Turn off Airplane Mode or use Wi-Fi to access data";
    static constexpr const char* kUnknownMessage = "Unknown error. Please try again.";

    // The program's service, made on first use over the desktop's location and the shared permissions.
    static std::shared_ptr<LocationService> sharedInstance();
    // Replaces the program's service (tests); nullptr makes the next sharedInstance() a new default one.
    static void setSharedInstance(std::shared_ptr<LocationService> service);

    // A service over `source` (nullptr: the desktop's configured coordinate) and `permissions`
    // (nullptr: the shared permission store, which must then outlive the service).
    static std::shared_ptr<LocationService> create(std::shared_ptr<platform::LocationSource> source = nullptr,
                                                   platform::PermissionStore* permissions = nullptr);
    ~LocationService() override;

    void getLocationWithTarget(std::weak_ptr<LocationServiceTarget> target);

    std::optional<GeoCoordinate> getCachedCoordinate() const;
    double getHorizontalAccuracy() const;

    // Whether the next failure may show its alert.
    bool shouldShowAlertOnFailure() const { return m_shouldShowAlertOnFailure; }
    // The targets waiting for a fix (those still alive).
    std::size_t waitingTargetCount() const;

    // The manager's calls.
    void locationManagerDidChangeAuthorizationStatus(platform::LocationManager& manager,
                                                     platform::AuthorizationStatus status) override;
    void locationManagerDidUpdateLocations(platform::LocationManager& manager,
                                           const std::vector<platform::Location>& locations) override;
    void locationManagerDidFailWithError(platform::LocationManager& manager,
                                         const platform::LocationError& error) override;

private:
    LocationService(std::shared_ptr<platform::LocationSource> source, platform::PermissionStore* permissions);
    bool hasRecentFix() const;
    void startLocating();
    void updateLocationForTarget(LocationServiceTarget& target);
    void updateTargetsOnFailure();
    void showFailureAlert(const platform::LocationError& error);
    // The waiting targets still alive, in asking order.
    std::vector<std::shared_ptr<LocationServiceTarget>> liveTargets() const;

    platform::LocationManager m_locationManager;
    std::vector<std::weak_ptr<LocationServiceTarget>> m_targets;
    bool m_shouldShowAlertOnFailure = true;
};
