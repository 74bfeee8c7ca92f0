#pragma once
// A thread-safe key-value store whose entries expire a fixed time after they were first stored.
// Every `evictionPeriod` seconds of the main run loop's clock (the virtual clock in tests) a pass
// on the cache's own serial queue removes the expired entries. Only the passes that have an expired
// entry to remove are handed over: one timer waits for the first pass after the earliest expiry, so
// a cache with nothing about to expire leaves the main thread asleep. The timer holds the cache only
// weakly, so a released cache stops its passes; stopEviction() stops them earlier.
#include "core/service/CachedObject.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {
class DispatchQueue;
class Timer;
} // namespace platform

class Cache : public std::enable_shared_from_this<Cache> {
public:
    static constexpr std::int64_t kDefaultTimeToLive = 2592000; // 30 days
    static constexpr std::int64_t kDefaultEvictionPeriod = 5;

    // An empty cache with its eviction passes started.
    static std::shared_ptr<Cache> create();
    virtual ~Cache();
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    // Stores `object` under `key`. An existing entry takes the object and keeps its expiry;
    // a new entry lives defaultTimeToLive() seconds.
    virtual void setObject(std::shared_ptr<platform::Archivable> object, const std::string& key);
    // The same; `timeToLive` (seconds) applies only when the key is new.
    virtual void setObject(std::shared_ptr<platform::Archivable> object, const std::string& key,
                           std::int64_t timeToLive);
    // The stored object, or nullptr when the key is missing or its entry has expired (an expired
    // entry is removed by the read).
    std::shared_ptr<platform::Archivable> objectForKey(const std::string& key);
    template <class T> std::shared_ptr<T> objectForKey(const std::string& key) {
        return std::dynamic_pointer_cast<T>(objectForKey(key));
    }
    virtual void removeObjectForKey(const std::string& key);
    virtual void removeAllObjects();
    // Expired entries that were not evicted yet are included by these four.
    std::vector<std::string> allKeys() const;
    std::vector<std::shared_ptr<CachedObject>> allValues() const;
    std::size_t count() const;
    bool isEmpty() const;

    // One eviction pass, on the caller's thread.
    void evictExpiredObjects();
    virtual void evictObjectForKey(const std::string& key);

    // (Re)starts the periodic passes; create() has already called it.
    void startEviction();
    // Stops the periodic passes (tests and shutdown); a pass already under way finishes.
    void stopEviction();
    bool isEvicting() const;

    std::string cacheName() const;
    void setCacheName(std::string name);
    std::int64_t defaultTimeToLive() const;
    void setDefaultTimeToLive(std::int64_t seconds);
    std::int64_t evictionPeriod() const;
    // A running eviction takes the new period at once.
    void setEvictionPeriod(std::int64_t seconds);
    // The serial queue the passes run on.
    std::shared_ptr<platform::DispatchQueue> evictionQueue() const { return m_evictionQueue; }

protected:
    Cache();
    // Stores without any saving a subclass adds.
    void storeObject(std::shared_ptr<platform::Archivable> object, const std::string& key,
                     std::int64_t timeToLive);
    // Waits for the pass that the earliest expiry among the entries calls for, unless an earlier one
    // is awaited already. Called with m_lock held, whenever entries arrive.
    void scheduleNextPass();
    // The same for one entry just stored (no scan of the others).
    void schedulePassFor(const CachedObject& entry);

    // Re-entrant: a nested removal during a pass takes it again. Guards every field below.
    mutable std::recursive_mutex m_lock;
    std::map<std::string, std::shared_ptr<CachedObject>> m_cache;

private:
    // Passes count from now, and the next one due is waited for.
    void restartPasses();
    // Waits for the first pass after `secondsLeft` from now (at once: the next pass).
    void awaitPassAfter(double secondsLeft);
    void runScheduledPass();

    std::string m_cacheName;
    std::int64_t m_defaultTimeToLive = kDefaultTimeToLive;
    std::int64_t m_evictionPeriod = kDefaultEvictionPeriod;
    bool m_evicting = false;
    // The passes come every period from this time of the main run loop's clock; the timer waits for
    // the one at m_nextPass.
    double m_passesFrom = 0;
    double m_nextPass = 0;
    std::shared_ptr<platform::Timer> m_evictionTimer;
    std::shared_ptr<platform::DispatchQueue> m_evictionQueue;
};
