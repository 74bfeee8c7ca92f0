/*
 * Holds secrets in a mutex-guarded map and zeroes each value's bytes before it is replaced, erased
 * or destroyed with the store.
 */
#include "platform/foundation/MemorySecretStore.h"

#include <cstring>

namespace platform {
namespace {
void wipe(Data& data) {
    if (!data.empty())
        explicit_bzero(data.data(), data.size());
}
} // namespace

MemorySecretStore::~MemorySecretStore() {
    for (auto& [key, value] : m_values)
        wipe(value);
}

bool MemorySecretStore::save(const std::string& key, const Data& value) {
    std::lock_guard lock(m_mutex);
    Data& slot = m_values[key];
    // Wiped before assignment so the old bytes do not survive in the slot's buffer if that buffer
    // is reused.
    wipe(slot);
    slot = value;
    return true;
}

std::optional<Data> MemorySecretStore::load(const std::string& key) {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    // The caller gets its own copy; the stored value stays until it is replaced or removed.
    return it->second;
}

bool MemorySecretStore::remove(const std::string& key) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_values.find(key); it != m_values.end()) {
        wipe(it->second);
        m_values.erase(it);
    }
    // Removing an absent key still counts as success.
    return true;
}

} // namespace platform
