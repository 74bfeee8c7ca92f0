/*
 * While a LogCapture lives, platform log lines go into one process-wide list guarded by a mutex,
 * since the sink may run on any thread.
 */
#include "support/LogCapture.h"

#include "platform/foundation/Log.h"

#include <mutex>

namespace testsupport {
namespace {

std::mutex g_mutex;
std::vector<std::string> g_lines;

void capture(platform::log::Level, std::string_view line) {
    std::lock_guard lock(g_mutex);
    g_lines.emplace_back(line);
}

} // namespace

LogCapture::LogCapture() {
    // Clearing first keeps lines left by an earlier capture out of this one.
    clear();
    platform::log::setSink(capture);
    platform::log::setMinimumLevel(platform::log::Level::Warning);
}

LogCapture::~LogCapture() {
    platform::log::setSink(nullptr);
    // Restores the Error level the test main uses, not whatever level was in force before.
    platform::log::setMinimumLevel(platform::log::Level::Error);
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(g_mutex);
    return g_lines;
}

void LogCapture::clear() {
    std::lock_guard lock(g_mutex);
    g_lines.clear();
}

} // namespace testsupport
