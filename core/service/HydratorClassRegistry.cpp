/*
 * Keeps, per class name, one factory and a map of setters under one reader-writer lock:
 * registration takes it exclusively, lookups share it.
 */
#include "core/service/HydratorClassRegistry.h"

#include <mutex>

HydratorClassRegistry& HydratorClassRegistry::shared() {
    static HydratorClassRegistry registry;
    return registry;
}

void HydratorClassRegistry::registerClass(const std::string& className, Factory factory) {
    std::unique_lock lock(m_mutex);
    // operator[] creates the entry if it is absent and sets only its factory, so setters
    // registered beforehand stay.
    m_classes[className].factory = std::move(factory);
}

void HydratorClassRegistry::registerSetter(const std::string& className, const std::string& setterName,
                                           Setter setter) {
    std::unique_lock lock(m_mutex);
    m_classes[className].setters[setterName] = std::move(setter);
}

bool HydratorClassRegistry::hasClass(const std::string& className) const {
    std::shared_lock lock(m_mutex);
    auto it = m_classes.find(className);
    // An entry made only by registerSetter has an empty factory, so it counts as not registered
    // here and in create.
    return it != m_classes.end() && it->second.factory;
}

std::shared_ptr<HydratedObject> HydratorClassRegistry::create(const std::string& className) const {
    Factory factory;
    {
        std::shared_lock lock(m_mutex);
        auto it = m_classes.find(className);
        if (it == m_classes.end() || !it->second.factory)
            return nullptr;
        // The factory is copied out and called after the lock is released, so a factory that
        // itself registers or looks up classes does not deadlock.
        factory = it->second.factory;
    }
    return factory();
}

std::optional<HydratorClassRegistry::Setter>
HydratorClassRegistry::setter(const std::string& className, const std::string& setterName) const {
    std::shared_lock lock(m_mutex);
    auto it = m_classes.find(className);
    if (it == m_classes.end())
        return std::nullopt;
    auto found = it->second.setters.find(setterName);
    if (found == it->second.setters.end())
        return std::nullopt;
    return found->second;
}
