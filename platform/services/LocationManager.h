#pragma once
// The phone's location manager: the location permission (asked once, remembered), updates started
// and stopped, the desired accuracy and distance filter, and the latest fix. Lives on the main
// thread; its delegate is always called there, whatever thread the source reports on.
//
// Behaviour worth knowing:
// - startUpdatingLocation() while the permission is not determined waits: updates begin when the
//   person allows (after requestWhenInUseAuthorization()), and fail with LocationError::kDenied when
//   they refuse. While it is denied or restricted, every start fails with kDenied.
// - The delegate hears of authorization changes that come from the question, not of the status
//   already remembered when it is set.
// - A fix closer than the distance filter to the last delivered one updates location() but is not
//   delivered; the first fix after a start is always delivered.
#include "platform/services/Location.h"
#include "platform/services/LocationSource.h"
#include "platform/services/Permissions.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {

class LocationManager;
class PermissionStore;

class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    virtual void locationManagerDidChangeAuthorizationStatus(LocationManager& manager,
                                                             AuthorizationStatus status) {}
    virtual void locationManagerDidUpdateLocations(LocationManager& manager,
                                                   const std::vector<Location>& locations) {}
    virtual void locationManagerDidFailWithError(LocationManager& manager, const LocationError& error) {}
};

class LocationManager {
public:
    static constexpr double kAccuracyBest = -1.0;
    static constexpr double kDistanceFilterNone = -1.0;

    // `source` nullptr: the desktop's FixedLocationSource. `permissions` nullptr: PermissionStore::shared().
    explicit LocationManager(std::shared_ptr<LocationSource> source = nullptr,
                             PermissionStore* permissions = nullptr);
    ~LocationManager();
    LocationManager(const LocationManager&) = delete;
    LocationManager& operator=(const LocationManager&) = delete;

    void setDelegate(std::weak_ptr<LocationManagerDelegate> delegate);

    AuthorizationStatus authorizationStatus() const;
    // Asks the person once, when the status is not determined; otherwise does nothing.
    void requestWhenInUseAuthorization();

    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdatingLocation() const;

    double desiredAccuracy() const { return m_desiredAccuracy; }
    void setDesiredAccuracy(double metres) { m_desiredAccuracy = metres; }
    double distanceFilter() const { return m_distanceFilter; }
    void setDistanceFilter(double metres) { m_distanceFilter = metres; }

    // The most recent fix, of any age.
    std::optional<Location> location() const { return m_location; }

private:
    struct Link; // shared with the source's callbacks, which may outlive the manager
    void startSource();
    void stopSource();
    void authorizationChanged(AuthorizationStatus status);
    void receiveFix(const Location& location);
    void receiveFailure(const LocationError& error);
    void failDenied();

    std::shared_ptr<LocationSource> m_source;
    PermissionStore* m_permissions;
    std::shared_ptr<Link> m_link;
    std::weak_ptr<LocationManagerDelegate> m_delegate;
    double m_desiredAccuracy = kAccuracyBest;
    double m_distanceFilter = kDistanceFilterNone;
    bool m_updating = false;
    bool m_sourceRunning = false;
    bool m_asking = false;
    std::optional<Location> m_location;
    std::optional<Location> m_lastDelivered;
};

} // namespace platform
