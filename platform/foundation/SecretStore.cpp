#include "platform/foundation/SecretStore.h"

#include "platform/foundation/KeyringSecretStore.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MemorySecretStore.h"

#include <cstdlib>
#include <mutex>
#include <string_view>
#include <vector>

namespace platform {
namespace {

std::mutex g_mutex;
std::shared_ptr<SecretStore> g_current;
// Stores replaced by setShared(), kept so that earlier references stay valid.
std::vector<std::shared_ptr<SecretStore>> g_retired;

std::shared_ptr<SecretStore> choose() {
    if (const char* forced = std::getenv("VANTORRA_SECRET_STORE");
        forced && std::string_view(forced) == "memory") {
        log::info("secrets are kept in memory for this session (VANTORRA_SECRET_STORE=memory)");
        return std::make_shared<MemorySecretStore>();
    }
    std::string reason;
    if (KeyringSecretStore::isAvailable(std::chrono::seconds(2), &reason)) {
        // Tests running the program against a desktop's own keyring keep their items apart from the
        // program's own ones.
        if (const char* service = std::getenv("VANTORRA_KEYRING_SERVICE"); service && *service)
            return std::make_shared<KeyringSecretStore>(service);
        return std::make_shared<KeyringSecretStore>();
    }
    log::info("no keyring (" + reason + "); secrets are kept in memory for this session");
    return std::make_shared<MemorySecretStore>();
}

} // namespace

SecretStore& SecretStore::shared() {
    std::lock_guard lock(g_mutex);
    if (!g_current)
        g_current = choose();
    return *g_current;
}

void SecretStore::setShared(std::shared_ptr<SecretStore> store) {
    std::lock_guard lock(g_mutex);
    if (g_current)
        g_retired.push_back(std::move(g_current));
    g_current = std::move(store);
}

} // namespace platform
