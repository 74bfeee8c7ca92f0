// The location service of the store details tests over a scripted source.
#include "StoreDetailTestSupport.h"

#include "core/service/LocationService.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/PermissionStore.h"
#include "platform/services/ScriptedLocationSource.h"

namespace storedetailtest {
namespace {

// The permission store is built over defaults, so defaults must be declared first to exist when it
// is constructed.
struct Scripted {
    std::unique_ptr<platform::UserDefaults> defaults = platform::UserDefaults::inMemory();
    platform::PermissionStore permissions{*defaults};
    std::shared_ptr<platform::ScriptedLocationSource> source =
        std::make_shared<platform::ScriptedLocationSource>();
};

// Null until useLocation runs, and null again after clearLocation.
std::unique_ptr<Scripted>& scripted() {
    static std::unique_ptr<Scripted> instance;
    return instance;
}

} // namespace

void useLocation(std::optional<GeoCoordinate> fix) {
    // The old service is dropped before the old Scripted it was created with is destroyed on the
    // next line.
    LocationService::setSharedInstance(nullptr);
    scripted() = std::make_unique<Scripted>();
    auto& s = *scripted();
    // Location access is granted while in use, so the service may start the source.
    s.permissions.setStatus(platform::PermissionKind::Location,
                            platform::AuthorizationStatus::AuthorizedWhenInUse);
    if (fix) {
        platform::Location location;
        location.coordinate = {fix->latitude, fix->longitude};
        // Twenty metres of accuracy and the current time make the fix look fresh and precise.
        location.horizontalAccuracy = 20;
        location.timestamp = platform::Date::now();
        // Every start gets the same fix, or the same error below.
        s.source->answerEachStart(location);
    } else {
        platform::LocationError error;
        error.code = platform::LocationError::kLocationUnknown;
        s.source->answerEachStart(error);
    }
    LocationService::setSharedInstance(LocationService::create(s.source, &s.permissions));
}

void clearLocation() {
    LocationService::setSharedInstance(nullptr);
    scripted().reset();
}

// Zero when no location is in use.
int locationStarts() {
    return scripted() ? scripted()->source->startCount() : 0;
}

} // namespace storedetailtest
