#pragma once
// Secrets kept in this process only; they are gone when it ends. Thread-safe.
// Removed and replaced values are wiped from memory.
#include "platform/foundation/SecretStore.h"

#include <map>
#include <mutex>

namespace platform {

class MemorySecretStore : public SecretStore {
public:
    MemorySecretStore() = default;
    ~MemorySecretStore() override;

    bool save(const std::string& key, const Data& value) override;
    std::optional<Data> load(const std::string& key) override;
    bool remove(const std::string& key) override;

private:
    std::mutex m_mutex;
    std::map<std::string, Data> m_values;
};

} // namespace platform
