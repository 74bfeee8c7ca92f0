/*
 * Holds archivable objects by key, each wrapped in a CachedObject that knows when it expires.
 * Expired entries go in two ways: a lookup removes them when it finds them, and eviction passes
 * remove them on a grid of times that starts when eviction (re)starts and repeats every eviction
 * period. A single timer on the main run loop waits for the earliest pass any entry needs, then
 * hands the scan to the cache's own serial queue. The cache must be made through create(), which
 * owns it by shared pointer for the timer's weak references and starts eviction.
 */
#include "core/service/Cache.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

Cache::Cache() : m_evictionQueue(platform::DispatchQueue::makeSerial("cache.eviction")) {}

std::shared_ptr<Cache> Cache::create() {
    std::shared_ptr<Cache> cache(new Cache());
    cache->startEviction();
    return cache;
}

Cache::~Cache() {
    std::shared_ptr<platform::Timer> timer;
    {
        std::lock_guard lock(m_lock);
        m_evicting = false;
        timer = std::move(m_evictionTimer);
    }
    // The timer is invalidated after the lock is released, so its teardown never runs under the
    // cache's lock.
    if (timer)
        timer->invalidate();
    // A pass can hold the last reference; its queue must then be released from another thread,
    // since a worker cannot wait for itself to finish.
    if (m_evictionQueue && m_evictionQueue->isCurrent())
        platform::DispatchQueue::global().async([queue = std::move(m_evictionQueue)] {});
}

void Cache::setObject(std::shared_ptr<platform::Archivable> object, const std::string& key) {
    std::lock_guard lock(m_lock);
    storeObject(std::move(object), key, m_defaultTimeToLive);
}

void Cache::setObject(std::shared_ptr<platform::Archivable> object, const std::string& key,
                      std::int64_t timeToLive) {
    storeObject(std::move(object), key, timeToLive);
}

void Cache::storeObject(std::shared_ptr<platform::Archivable> object, const std::string& key,
                        std::int64_t timeToLive) {
    std::lock_guard lock(m_lock);
    // An existing key keeps its entry and only gets the new object, so no new pass is scheduled
    // for it.
    if (auto found = m_cache.find(key); found != m_cache.end()) {
        found->second->setObject(std::move(object));
    } else {
        auto entry = CachedObject::initWithObject(std::move(object), timeToLive);
        // A new entry asks for the pass after its own expiry, which replaces the timer only if
        // that pass comes sooner.
        schedulePassFor(*entry);
        m_cache.emplace(key, std::move(entry));
    }
}

std::shared_ptr<platform::Archivable> Cache::objectForKey(const std::string& key) {
    std::lock_guard lock(m_lock);
    auto found = m_cache.find(key);
    if (found == m_cache.end())
        return nullptr;
    // The entry is removed here even if no pass has reached it yet.
    if (found->second->shouldExpire()) {
        removeObjectForKey(key);
        return nullptr;
    }
    return found->second->getObject();
}

void Cache::removeObjectForKey(const std::string& key) {
    // Declared before the lock, so the removed entry is released only after the lock is unlocked.
    std::shared_ptr<CachedObject> removed;
    std::lock_guard lock(m_lock);
    if (auto found = m_cache.find(key); found != m_cache.end()) {
        removed = std::move(found->second);
        m_cache.erase(found);
    }
}

void Cache::removeAllObjects() {
    std::lock_guard lock(m_lock);
    m_cache.clear();
}

std::vector<std::string> Cache::allKeys() const {
    std::lock_guard lock(m_lock);
    std::vector<std::string> keys;
    keys.reserve(m_cache.size());
    for (const auto& [key, entry] : m_cache)
        keys.push_back(key);
    return keys;
}

std::vector<std::shared_ptr<CachedObject>> Cache::allValues() const {
    std::lock_guard lock(m_lock);
    std::vector<std::shared_ptr<CachedObject>> values;
    values.reserve(m_cache.size());
    for (const auto& [key, entry] : m_cache)
        values.push_back(entry);
    return values;
}

std::size_t Cache::count() const {
    std::lock_guard lock(m_lock);
    return m_cache.size();
}

bool Cache::isEmpty() const {
    return count() == 0;
}

void Cache::evictExpiredObjects() {
    std::lock_guard lock(m_lock);
    // Loops over a copy of the keys, because evicting an entry erases it from the map being
    // scanned.
    for (const auto& key : allKeys()) {
        auto found = m_cache.find(key);
        if (found != m_cache.end() && found->second->shouldExpire())
            evictObjectForKey(key);
    }
}

void Cache::evictObjectForKey(const std::string& key) {
    removeObjectForKey(key);
}

void Cache::startEviction() {
    std::lock_guard lock(m_lock);
    m_evicting = true;
    restartPasses();
}

void Cache::stopEviction() {
    std::shared_ptr<platform::Timer> timer;
    {
        std::lock_guard lock(m_lock);
        m_evicting = false;
        timer = std::move(m_evictionTimer);
    }
    if (timer)
        timer->invalidate();
}

bool Cache::isEvicting() const {
    std::lock_guard lock(m_lock);
    return m_evicting;
}

// Called with m_lock held.
void Cache::restartPasses() {
    if (m_evictionTimer)
        m_evictionTimer->invalidate();
    m_evictionTimer.reset();
    // The grid starts again at now, so a new period counts from this moment.
    m_passesFrom = platform::Clock::shared().monotonicNow();
    scheduleNextPass();
}

void Cache::scheduleNextPass() {
    if (!m_evicting)
        return;
    const auto wallNow = platform::Date::now();
    std::optional<double> earliest;
    for (const auto& [key, entry] : m_cache) {
        const double left = entry->dateExpires().timeIntervalSinceDate(wallNow);
        earliest = std::min(left, earliest.value_or(left));
    }
    // Nothing can expire: an entry stored later asks for its pass.
    if (earliest)
        awaitPassAfter(*earliest);
}

void Cache::schedulePassFor(const CachedObject& entry) {
    if (m_evicting)
        awaitPassAfter(entry.dateExpires().timeIntervalSinceDate(platform::Date::now()));
}

// For example, with the grid starting at 100, a period of 60, now at 130 and 45 seconds left: from
// is 175, floor(75/60) is 1, so the pass is at 220 and the timer fires in 90 seconds; an entry
// already expired has from 130 and gets the pass at 160.
void Cache::awaitPassAfter(double secondsLeft) {
    // An entry goes at the first pass after its expiry; one expired already at the next pass.
    const double now = platform::Clock::shared().monotonicNow();
    // A period below one second is treated as one, so the grid never divides by zero.
    const auto period = static_cast<double>(std::max<std::int64_t>(1, m_evictionPeriod));
    const double from = now + std::max(secondsLeft, 0.0);
    const double pass = m_passesFrom + (std::floor((from - m_passesFrom) / period) + 1) * period;
    // A live timer that already fires at or before this pass also covers this entry.
    if (m_evictionTimer && m_evictionTimer->isValid() && m_nextPass <= pass)
        return;
    if (m_evictionTimer)
        m_evictionTimer->invalidate();
    m_nextPass = pass;
    std::weak_ptr<Cache> weak = weak_from_this();
    // The timer only hands the pass over: the scan runs on the cache's own queue, never on the
    // main thread.
    m_evictionTimer = platform::RunLoop::main().after(pass - now, [weak] {
        if (auto cache = weak.lock())
            cache->m_evictionQueue->async([weak] {
                if (auto owner = weak.lock())
                    owner->runScheduledPass();
            });
    });
}

void Cache::runScheduledPass() {
    std::lock_guard lock(m_lock);
    // A pass that was already queued when eviction stopped does nothing.
    if (!m_evicting)
        return;
    evictExpiredObjects();
    scheduleNextPass();
}

std::string Cache::cacheName() const {
    std::lock_guard lock(m_lock);
    return m_cacheName;
}

void Cache::setCacheName(std::string name) {
    std::lock_guard lock(m_lock);
    m_cacheName = std::move(name);
}

std::int64_t Cache::defaultTimeToLive() const {
    std::lock_guard lock(m_lock);
    return m_defaultTimeToLive;
}

void Cache::setDefaultTimeToLive(std::int64_t seconds) {
    std::lock_guard lock(m_lock);
    m_defaultTimeToLive = seconds;
}

std::int64_t Cache::evictionPeriod() const {
    std::lock_guard lock(m_lock);
    return m_evictionPeriod;
}

void Cache::setEvictionPeriod(std::int64_t seconds) {
    std::lock_guard lock(m_lock);
    m_evictionPeriod = seconds;
    // The new period applies from now on, through a fresh grid.
    if (m_evicting)
        restartPasses();
}
