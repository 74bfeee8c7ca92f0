/*
 * Keeps one process-wide map from class name to factory behind a reader-writer lock: registering
 * and removing take it exclusively, and lookups share it. instantiate copies the factory out under
 * the shared lock and runs it only after releasing it, so a factory may call back into the
 * registry.
 */
#include "platform/foundation/ArchiveRegistry.h"

#include <map>
#include <mutex>
#include <shared_mutex>

namespace platform {
namespace {

struct Registry {
    std::shared_mutex mutex;
    // The transparent comparator lets find() take a string_view without building a std::string.
    std::map<std::string, ArchiveRegistry::Factory, std::less<>> factories;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

} // namespace

void ArchiveRegistry::registerClass(std::string name, Factory factory) {
    auto& r = registry();
    std::unique_lock lock(r.mutex);
    r.factories[std::move(name)] = std::move(factory);
}

void ArchiveRegistry::unregisterClass(std::string_view name) {
    auto& r = registry();
    std::unique_lock lock(r.mutex);
    if (auto it = r.factories.find(name); it != r.factories.end())
        r.factories.erase(it);
}

bool ArchiveRegistry::isRegistered(std::string_view name) {
    auto& r = registry();
    std::shared_lock lock(r.mutex);
    return r.factories.find(name) != r.factories.end();
}

std::shared_ptr<Archivable> ArchiveRegistry::instantiate(std::string_view name, KeyedUnarchiver& coder) {
    Factory factory;
    {
        auto& r = registry();
        std::shared_lock lock(r.mutex);
        auto it = r.factories.find(name);
        if (it == r.factories.end() || !it->second)
            return nullptr;
        // A copy, so a concurrent unregisterClass or re-registration cannot destroy the factory
        // while it runs.
        factory = it->second;
    }
    // Called outside the lock: the factory decodes nested records, which look up their own classes.
    return factory(coder);
}

} // namespace platform
