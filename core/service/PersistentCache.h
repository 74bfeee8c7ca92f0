#pragma once
// A Cache that keeps its whole content in the user-defaults store under its name, so entries and
// their expiry dates survive restarts. Only a store with a time to live and removeAllObjects()
// save by themselves; everything else waits for save().
#include "core/service/Cache.h"

#include <memory>
#include <string>

class PersistentCache : public Cache {
public:
    // The archive class of the stored dictionary.
    static constexpr const char* kDictionaryArchiveClassName = "CacheDictionary";

    // A cache named `name`, loaded from the user defaults, with its eviction passes started.
    static std::shared_ptr<PersistentCache> initWithName(std::string name);
    // Registers the entry and dictionary archive classes (load() also does it).
    static void registerArchiveClass();

    // As Cache; does not save.
    void setObject(std::shared_ptr<platform::Archivable> object, const std::string& key) override;
    // As Cache, then saves at once on the caller's thread.
    void setObject(std::shared_ptr<platform::Archivable> object, const std::string& key,
                   std::int64_t timeToLive) override;
    // As Cache, then saves on the background queue.
    void removeAllObjects() override;

    // Writes every entry (expired ones included) to the user defaults and syncs them.
    void save();
    // Replaces the entries with the stored ones; none stored, or a value that cannot be read, gives
    // an empty cache. Entries whose record cannot be rebuilt are left out.
    void load();

private:
    PersistentCache() = default;
};
