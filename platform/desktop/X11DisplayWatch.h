#pragma once
// What SDL leaves to the program on X11. Xlib's own handlers end the process with exit() when the
// connection to the display is lost (the X server ended, or it cut this client off) and when a request
// names the window after another program destroyed it; this watch takes both over, so that the window
// ends the program the orderly way (as when it is closed) and can say why.
//
// It also does the window's waiting, on the display's connection and EventWait's wake-up: SDL's own
// wake-up from another thread talks to the display over a second connection of its own, whose loss
// Xlib would still answer with exit() (only the main connection can be told otherwise); so no thread
// but the main one ever talks to the display.
#include <memory>
#include <optional>

union SDL_Event;
struct SDL_Window;

namespace platform {

// Why the window went away without being closed.
enum class WindowLoss { DisplayClosed, WindowDestroyed };
// Says it in a few words ("the display was closed").
const char* describe(WindowLoss loss);

class X11DisplayWatch {
public:
    // Watches `window` when SDL shows it on X11; null otherwise (another video driver).
    static std::unique_ptr<X11DisplayWatch> start(SDL_Window* window);
    ~X11DisplayWatch();
    X11DisplayWatch(const X11DisplayWatch&) = delete;
    X11DisplayWatch& operator=(const X11DisplayWatch&) = delete;

    // Why the window is gone, once it is.
    std::optional<WindowLoss> loss() const;
    // Takes note of the window's own destruction among SDL's window-system events.
    void handle(const SDL_Event& event);
    // As SDL_WaitEventTimeout: the next event, waiting up to `seconds` (infinity: no limit) for the
    // display or EventWait::wake(). 0 when none came, or at once when the window is lost.
    int waitEvent(SDL_Event& event, double seconds);

private:
    X11DisplayWatch() = default;
};

} // namespace platform
