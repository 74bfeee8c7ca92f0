#pragma once
// The window's wait for its next event, done by the program where SDL would spend it badly: with the
// dummy driver of headless runs SDL polls for events every millisecond, and on X11 it wakes its wait
// over a second connection to the display. Here one poll() sleeps on the display's connection, when
// there is one, and on a wake-up that other threads give (work posted to the main run loop).
//
// SIGINT and SIGTERM end the wait too: taken over from SDL, whose handlers only leave a note for its
// next look at the events (a wait already asleep would miss it), they become the same quit event.
union SDL_Event;

namespace platform {

class EventWait {
public:
    // Sets up the wake-up and takes the quit signals over, once SDL's video has started (it installs
    // its own handlers then). False when the wake-up cannot be made.
    static bool start();
    // As SDL_WaitEventTimeout, for a window with no connection of its own to wait on (the dummy
    // driver): the next event, waiting up to `seconds` (infinity: no limit) for a wake-up.
    static int next(SDL_Event& event, double seconds);
    // Sleeps up to `seconds` (infinity: no limit; 0 not at all) until `fd` (-1: none) is readable or a
    // wake-up comes; a quit signal received meanwhile, or before, is then a quit event in SDL's queue.
    static void sleep(double seconds, int fd);
    // Ends the current (or next) sleep; safe from any thread and from a signal handler.
    static void wake();
    // A wait's time-out as poll() and SDL_WaitEventTimeout take it: -1 (none) for infinity, 0 for no
    // wait, whole milliseconds rounded up otherwise.
    static int milliseconds(double seconds);
};

} // namespace platform
