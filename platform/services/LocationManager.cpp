/*
 * Connects a LocationSource and a PermissionStore to a delegate, and calls the delegate only from
 * the main queue. startUpdatingLocation marks the manager as updating. It starts the source when
 * authorized, queues a denied failure when denied or restricted, and otherwise waits for
 * authorizationChanged, which is fed by the answer from requestWhenInUseAuthorization. Source
 * reports, permission answers and denied failures all reach the manager through a weak pointer to
 * the shared Link, so a report that arrives after destruction does nothing. m_updating records
 * that the caller wants updates, while m_sourceRunning records whether the source has actually
 * been started.
 */
#include "platform/services/LocationManager.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/services/FixedLocationSource.h"
#include "platform/services/PermissionStore.h"

namespace platform {

// Points back at the manager while it lives; every report goes through the main queue and is
// dropped once the manager is gone.
struct LocationManager::Link {
    // Set by the constructor and cleared by the destructor.
    LocationManager* manager = nullptr;
};

// A null source gets a FixedLocationSource, and a null permission store gets the shared store.
LocationManager::LocationManager(std::shared_ptr<LocationSource> source, PermissionStore* permissions)
    : m_source(source ? std::move(source) : std::make_shared<FixedLocationSource>()),
      m_permissions(permissions ? permissions : &PermissionStore::shared()),
      m_link(std::make_shared<Link>()) {
    m_link->manager = this;
}

LocationManager::~LocationManager() {
    // Cleared before the source is stopped, so any block still holding the Link finds no manager.
    m_link->manager = nullptr;
    stopSource();
}

void LocationManager::setDelegate(std::weak_ptr<LocationManagerDelegate> delegate) {
    m_delegate = std::move(delegate);
}

AuthorizationStatus LocationManager::authorizationStatus() const {
    return m_permissions->status(PermissionKind::Location);
}

void LocationManager::requestWhenInUseAuthorization() {
    // m_asking keeps a second call from opening another question while one is open. A status that
    // is already known is never asked about again.
    if (m_asking || authorizationStatus() != AuthorizationStatus::NotDetermined)
        return;
    m_asking = true;
    // The answer may come after the manager is gone, so the manager is only reached through the
    // Link.
    std::weak_ptr<Link> link = m_link;
    m_permissions->request(PermissionKind::Location, AuthorizationStatus::AuthorizedWhenInUse,
                           [link](AuthorizationStatus status) {
                               if (auto alive = link.lock(); alive && alive->manager)
                                   alive->manager->authorizationChanged(status);
                           });
}

// The delegate hears every answer, even when no updates were asked for. The source is only touched
// while updating, and a NotDetermined answer neither starts the source nor fails.
void LocationManager::authorizationChanged(AuthorizationStatus status) {
    m_asking = false;
    if (auto delegate = m_delegate.lock())
        delegate->locationManagerDidChangeAuthorizationStatus(*this, status);
    if (!m_updating)
        return;
    if (isAuthorized(status))
        startSource();
    else if (status == AuthorizationStatus::Denied || status == AuthorizationStatus::Restricted)
        failDenied();
}

void LocationManager::startUpdatingLocation() {
    // A new run reports its first fix whatever the distance filter, as the phone does.
    if (!m_updating)
        m_lastDelivered.reset();
    m_updating = true;
    const auto status = authorizationStatus();
    if (isAuthorized(status))
        startSource();
    else if (status == AuthorizationStatus::Denied || status == AuthorizationStatus::Restricted)
        failDenied();
    // Not determined: the answer to the question starts the source or fails.
}

void LocationManager::stopUpdatingLocation() {
    m_updating = false;
    stopSource();
}

bool LocationManager::isUpdatingLocation() const {
    return m_updating;
}

// Guarded so that a repeated start, or an authorization answer that arrives after a start, never
// starts the source twice.
void LocationManager::startSource() {
    if (m_sourceRunning)
        return;
    m_sourceRunning = true;
    std::weak_ptr<Link> link = m_link;
    LocationSource::Sink sink;
    // The source may call from any thread. The Location is copied into the block that runs on the
    // main queue.
    sink.fix = [link](const Location& location) {
        DispatchQueue::main().async([link, location] {
            if (auto alive = link.lock(); alive && alive->manager)
                alive->manager->receiveFix(location);
        });
    };
    sink.failure = [link](const LocationError& error) {
        DispatchQueue::main().async([link, error] {
            if (auto alive = link.lock(); alive && alive->manager)
                alive->manager->receiveFailure(error);
        });
    };
    // The desired accuracy is read only here, so a change made while the source runs takes effect
    // on the next start.
    m_source->start(m_desiredAccuracy, std::move(sink));
}

void LocationManager::stopSource() {
    if (!m_sourceRunning)
        return;
    m_sourceRunning = false;
    // m_source->stop() is only called for a source that was started, so stop and destruction can
    // both call this safely.
    m_source->stop();
}

// The failure is queued rather than delivered at once, so it reaches the delegate after the start
// call returns. If updates stop in the meantime, receiveFailure drops it.
void LocationManager::failDenied() {
    std::weak_ptr<Link> link = m_link;
    DispatchQueue::main().async([link] {
        if (auto alive = link.lock(); alive && alive->manager)
            alive->manager->receiveFailure(LocationError::denied());
    });
}

// Fixes that arrive after a stop are ignored entirely. A fix that the filter holds back still
// replaces location().
void LocationManager::receiveFix(const Location& location) {
    if (!m_updating)
        return;
    m_location = location;
    // With a filter of 100 metres, a fix 40 m from the last delivered one is stored but not
    // delivered, while a fix 150 m away is delivered and becomes the new reference. A filter of
    // zero or less, including kDistanceFilterNone, delivers every fix.
    if (m_lastDelivered && m_distanceFilter > 0 && location.distanceFrom(*m_lastDelivered) < m_distanceFilter)
        return;
    m_lastDelivered = location;
    if (auto delegate = m_delegate.lock())
        delegate->locationManagerDidUpdateLocations(*this, {location});
}

// A failure does not clear m_updating or stop the source, so later fixes are still delivered.
void LocationManager::receiveFailure(const LocationError& error) {
    if (!m_updating)
        return;
    if (auto delegate = m_delegate.lock())
        delegate->locationManagerDidFailWithError(*this, error);
}

} // namespace platform
