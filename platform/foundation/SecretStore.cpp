#include "platform/foundation/SecretStore.h"

#include "platform/foundation/AppPaths.h"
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
    // The keyring's items belong to a data folder; a process that keeps nothing on disk (a tool, a
    // fuzz target) keeps its secrets to itself too.
    const auto folder = AppPaths::dataFolder();
    if (!folder) {
        log::info("no data folder: secrets are kept in memory for this session");
        return std::make_shared<MemorySecretStore>();
    }
    std::string reason;
    if (!KeyringSecretStore::isAvailable(std::chrono::seconds(2), &reason)) {
        log::info("no keyring (" + reason + "); secrets are kept in memory for this session");
        return std::make_shared<MemorySecretStore>();
    }
    // Tests running the program against a desktop's own keyring keep their items apart from the
    // program's own ones.
    const char* service = std::getenv("VANTORRA_KEYRING_SERVICE");
    const std::string folderName = KeyringSecretStore::folderName(*folder);
    // Items written before they named their folder were the default folder's: it keeps its sign-in.
    const bool ownsItemsWithoutFolder =
        folderName == KeyringSecretStore::folderName(AppPaths::defaultDataFolder());
    return std::make_shared<KeyringSecretStore>(service && *service ? service
                                                                    : KeyringSecretStore::kDefaultService,
                                                folderName, ownsItemsWithoutFolder);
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
