#include "platform/net/HttpTransport.h"

#include "platform/net/CurlTransport.h"

#include <cstdlib>
#include <mutex>

namespace platform {
namespace {
std::mutex g_mutex;
std::shared_ptr<HttpTransport> g_shared; // guarded by g_mutex

std::shared_ptr<HttpTransport> makeDefaultTransport() {
    CurlTransport::Options options;
    // The run command of the local sample services names their CA here.
    if (const char* file = std::getenv("VANTORRA_EXTRA_CA"); file && *file)
        options.extraCAFile = std::filesystem::path(file);
    return std::make_shared<CurlTransport>(std::move(options));
}
} // namespace

std::shared_ptr<HttpTransport> HttpTransport::shared() {
    std::lock_guard lock(g_mutex);
    if (!g_shared)
        g_shared = makeDefaultTransport();
    return g_shared;
}

void HttpTransport::setShared(std::shared_ptr<HttpTransport> transport) {
    std::shared_ptr<HttpTransport> previous; // released outside the lock: its destructor may wait
    std::lock_guard lock(g_mutex);
    previous = std::move(g_shared);
    g_shared = std::move(transport);
}

} // namespace platform
