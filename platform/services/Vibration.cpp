/*
 * Counts vibrations from any thread and, when a flash handler is set, posts a copy of it to the
 * main thread for each one; other sound IDs are ignored.
 */
#include "platform/services/Vibration.h"

#include "platform/foundation/DispatchQueue.h"

#include <atomic>
#include <mutex>

namespace platform {
namespace {
std::atomic<std::size_t> g_count{0};
std::mutex g_mutex;
std::function<void()> g_flash;
} // namespace

void Vibration::playSystemSound(int soundID) {
    if (soundID != kVibrateSoundID)
        return;
    ++g_count;
    std::function<void()> flash;
    {
        // The handler is copied under the lock, so a concurrent setFlashHandler cannot change it
        // mid-call.
        std::lock_guard lock(g_mutex);
        flash = g_flash;
    }
    if (flash)
        runOnMain(std::move(flash));
}

std::size_t Vibration::count() {
    return g_count.load();
}

void Vibration::resetCount() {
    g_count = 0;
}

void Vibration::setFlashHandler(std::function<void()> handler) {
    std::lock_guard lock(g_mutex);
    g_flash = std::move(handler);
}

} // namespace platform
