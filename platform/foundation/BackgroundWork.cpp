/*
 * Counts pieces in one process-wide atomic; hold() increments it at once and returns a
 * null-pointer token whose deleter decrements it when the last copy goes.
 */
#include "platform/foundation/BackgroundWork.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<std::size_t> g_pieces{0};

} // namespace

std::size_t BackgroundWork::count() {
    return g_pieces.load();
}

void BackgroundWork::begin() {
    ++g_pieces;
}

void BackgroundWork::end() {
    --g_pieces;
}

std::shared_ptr<void> BackgroundWork::hold() {
    begin();
    return std::shared_ptr<void>(nullptr, [](void*) { end(); });
}

} // namespace platform
