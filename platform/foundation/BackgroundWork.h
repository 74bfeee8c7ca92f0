#pragma once
// A count of the work under way off the main thread whose result comes back to it: tasks queued or
// running on the background queues, transfers waiting for their answer, helper threads watching a
// child. Each piece is counted until what it hands to the main thread is posted there, so that once
// the count is zero, everything it will change is already in the main thread's queue.
#include <cstddef>
#include <memory>

namespace platform {

class BackgroundWork {
public:
    // Pieces under way now (any thread).
    static std::size_t count();
    // Counts one piece as long as the returned token, or any copy of it, lives.
    static std::shared_ptr<void> hold();
    // The same, by hand: each begin() is matched by one end().
    static void begin();
    static void end();
};

} // namespace platform
