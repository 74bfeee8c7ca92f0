/*
 * Routes each line through one process-wide sink or, when none is set, to stderr, dropping lines
 * below a minimum level that starts at Info.
 */
#include "platform/foundation/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace platform::log {
namespace {
std::atomic<Sink> g_sink{nullptr};
std::atomic<Level> g_minimum{Level::Info};
std::mutex g_consoleMutex;

const char* levelName(Level level) {
    switch (level) {
    case Level::Debug:
        return "debug";
    case Level::Info:
        return "info";
    case Level::Warning:
        return "warning";
    case Level::Error:
        return "error";
    }
    return "";
}
} // namespace

void write(Level level, std::string_view message) {
    if (level < g_minimum.load())
        return;
    // A set sink takes the line instead of the console and is called without the console mutex, so
    // concurrent writers reach it at the same time.
    if (Sink sink = g_sink.load()) {
        sink(level, message);
        return;
    }
    // Keeps lines from different threads from interleaving on stderr.
    std::lock_guard lock(g_consoleMutex);
    std::fprintf(stderr, "vantorra %s: %.*s\n", levelName(level), static_cast<int>(message.size()),
                 message.data());
}

void setSink(Sink sink) {
    g_sink.store(sink);
}
void setMinimumLevel(Level level) {
    g_minimum.store(level);
}

} // namespace platform::log
