/*
 * Keeps a Cache's entries in the user defaults under the cache's name, as one archived dictionary,
 * and reads them back at start-up. initWithName sets the name, loads, then starts eviction. load()
 * registers the archive classes, rebuilds the entry map under m_lock and schedules the next pass.
 * save() archives the whole map under the same lock and syncs the defaults. The timed setObject
 * saves inline on the caller's thread, while removeAllObjects() hands its save to the global
 * queue.
 */
#include "core/service/PersistentCache.h"

#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"

#include <map>
#include <utility>
#include <vector>

namespace {

using Entries = std::map<std::string, std::shared_ptr<CachedObject>>;

// The stored form of a cache's dictionary: the keys in one list, and the entry of the i-th key
// under "entry.<i>", so an entry that cannot be rebuilt never shifts the others.
class CacheDictionary final : public platform::Archivable {
public:
    // Starts empty when built by initWithCoder, which fills it key by key.
    explicit CacheDictionary(Entries entries = {}) : m_entries(std::move(entries)) {}

    std::string archiveClassName() const override { return PersistentCache::kDictionaryArchiveClassName; }

    // Each entry is written before its key is appended, so keys.size() is the entry's index. With
    // the map {"a", "b"}, which std::map walks in sorted order, "a" goes to entry.0, "b" to
    // entry.1, and keys becomes ["a", "b"].
    void encodeWithCoder(platform::KeyedArchiver& coder) const override {
        std::vector<std::string> keys;
        keys.reserve(m_entries.size());
        for (const auto& [key, entry] : m_entries) {
            coder.encodeObject(entry, entryKey(keys.size()));
            keys.push_back(key);
        }
        coder.encodeStringArray(keys, "keys");
    }

    // The i-th key is paired with entry.i by index alone. An entry that fails to decode, or holds
    // no stored object, is only counted, and the entries after it keep their own keys. A repeated
    // key keeps the last readable entry.
    static std::shared_ptr<CacheDictionary> initWithCoder(platform::KeyedUnarchiver& coder) {
        auto dictionary = std::make_shared<CacheDictionary>();
        const auto keys = coder.decodeStringArray("keys");
        for (std::size_t i = 0; i < keys.size(); ++i) {
            auto entry = coder.decodeObject<CachedObject>(entryKey(i));
            if (entry && entry->storedObject())
                dictionary->m_entries[keys[i]] = std::move(entry);
            else
                ++dictionary->m_unreadable;
        }
        return dictionary;
    }

    // Moves the map out, so it is meant to be called once; load() does so right after the
    // unreadable count is read.
    Entries takeEntries() { return std::move(m_entries); }
    std::size_t unreadableCount() const { return m_unreadable; }

private:
    static std::string entryKey(std::size_t index) { return "entry." + std::to_string(index); }

    Entries m_entries;
    std::size_t m_unreadable = 0;
};

} // namespace

std::shared_ptr<PersistentCache> PersistentCache::initWithName(std::string name) {
    // The constructor is private, so the cache is built with new inside a shared_ptr rather than
    // with make_shared.
    std::shared_ptr<PersistentCache> cache(new PersistentCache());
    // The name must be set before load(), which reads the stored data under cacheName().
    cache->setCacheName(std::move(name));
    cache->load();
    cache->startEviction();
    return cache;
}

void PersistentCache::registerArchiveClass() {
    CachedObject::registerArchiveClass();
    platform::ArchiveRegistry::registerType<CacheDictionary>(kDictionaryArchiveClassName);
}

// Forwards without taking m_lock and without saving; the entry reaches the store only with the
// next save().
void PersistentCache::setObject(std::shared_ptr<platform::Archivable> object, const std::string& key) {
    Cache::setObject(std::move(object), key);
}

void PersistentCache::setObject(std::shared_ptr<platform::Archivable> object, const std::string& key,
                                std::int64_t timeToLive) {
    // The lock is held across both the store and the save.
    std::lock_guard lock(m_lock);
    Cache::setObject(std::move(object), key, timeToLive);
    save();
}

void PersistentCache::removeAllObjects() {
    // The in-memory entries are cleared before the background save is queued, so that save
    // archives an empty map.
    Cache::removeAllObjects();
    // The stored copy must be emptied even when this cache is released meanwhile.
    platform::DispatchQueue::global().async(
        [self = std::static_pointer_cast<PersistentCache>(shared_from_this())] { self->save(); });
}

void PersistentCache::save() {
    std::lock_guard lock(m_lock);
    // The dictionary is built from a copy of m_cache, so expired entries that are still present
    // are written as well.
    const auto data = platform::KeyedArchiver::archivedDataWithRootObject(CacheDictionary(m_cache));
    auto& defaults = platform::UserDefaults::standard();
    // The name is the defaults key, so two caches with the same name overwrite each other's stored
    // copy.
    defaults.setData(data, cacheName());
    defaults.synchronize();
}

void PersistentCache::load() {
    // Registering first lets the unarchiver rebuild CacheDictionary and CachedObject records.
    registerArchiveClass();
    std::lock_guard lock(m_lock);
    const auto name = cacheName();
    // Clearing before reading makes every early return below leave an empty cache.
    m_cache.clear();
    const auto data = platform::UserDefaults::standard().dataForKey(name);
    if (!data)
        return;
    auto dictionary = platform::KeyedUnarchiver::unarchiveObjectWithData<CacheDictionary>(*data);
    if (!dictionary) {
        // Left in place: the next save() overwrites it.
        platform::log::warning("cache \"" + name + "\" could not be read; starting empty");
        return;
    }
    if (dictionary->unreadableCount() > 0)
        platform::log::warning("cache \"" + name + "\": " + std::to_string(dictionary->unreadableCount()) +
                               " entries could not be read and were left out");
    m_cache = dictionary->takeEntries();
    // Reached only when a dictionary was read.
    scheduleNextPass();
}
