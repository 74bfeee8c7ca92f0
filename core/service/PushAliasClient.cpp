/*
 * Keeps one process-wide push alias client behind a mutex. shared() returns a copy of the pointer,
 * so a caller keeps its client alive even after setShared replaces it.
 */
#include "core/service/PushAliasClient.h"

#include <mutex>

namespace {
std::mutex g_mutex;
std::shared_ptr<PushAliasClient> g_client;
} // namespace

std::shared_ptr<PushAliasClient> PushAliasClient::shared() {
    std::lock_guard lock(g_mutex);
    return g_client;
}

void PushAliasClient::setShared(std::shared_ptr<PushAliasClient> client) {
    std::lock_guard lock(g_mutex);
    g_client = std::move(client);
}
