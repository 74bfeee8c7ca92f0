// The store locator tests' device location over a scripted source.
#include "StoreLocatorTestSupport.h"

#include "core/service/LocationService.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/PermissionStore.h"
#include "platform/services/ScriptedLocationSource.h"

namespace storelocatortest {
namespace {

// Owns the permission store and the location source behind the shared service. `defaults` is
// declared first because `permissions` binds to `*defaults`.
struct Scripted {
    std::unique_ptr<platform::UserDefaults> defaults = platform::UserDefaults::inMemory();
    platform::PermissionStore permissions{*defaults};
    std::shared_ptr<platform::ScriptedLocationSource> source =
        std::make_shared<platform::ScriptedLocationSource>();
};

// Function-local static that holds the current Scripted. It stays null until useDeviceLocation and
// becomes null again after clearDeviceLocation.
std::unique_ptr<Scripted>& scripted() {
    static std::unique_ptr<Scripted> instance;
    return instance;
}

} // namespace

void useDeviceLocation(double latitude, double longitude) {
    // The shared service is dropped before the old Scripted is replaced, because that service was
    // given a raw pointer to the old permission store.
    LocationService::setSharedInstance(nullptr);
    scripted() = std::make_unique<Scripted>();
    auto& s = *scripted();
    // Location is granted up front, so no question is asked and the scripted fix is delivered to
    // each start of updates.
    s.permissions.setStatus(platform::PermissionKind::Location,
                            platform::AuthorizationStatus::AuthorizedWhenInUse);
    platform::Location fix;
    fix.coordinate = {latitude, longitude};
    fix.horizontalAccuracy = 20;
    fix.timestamp = platform::Date::now();
    s.source->answerEachStart(fix);
    LocationService::setSharedInstance(LocationService::create(s.source, &s.permissions));
}

void clearDeviceLocation() {
    // Same order as above: the service that points into `scripted()` is released before the
    // Scripted itself is destroyed.
    LocationService::setSharedInstance(nullptr);
    scripted().reset();
}

} // namespace storelocatortest
