#include "platform/desktop/X11DisplayWatch.h"

#include "platform/desktop/EventWait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <mutex>

namespace platform {
namespace {

// Shared with Xlib's handlers, which know no object of ours.
std::atomic<Display*> g_display{nullptr};
std::atomic<unsigned long> g_window{0};
std::atomic<int> g_loss{0}; // 0 while the window is there, else 1 + the WindowLoss
XErrorHandler g_previousErrorHandler = nullptr;

void noteLoss(WindowLoss loss) {
    int none = 0;
    g_loss.compare_exchange_strong(none, 1 + static_cast<int>(loss));
}

int onError(Display* display, XErrorEvent* error) {
    // A request that names the window after another program destroyed it (its DestroyNotify may not
    // be read yet), and whatever fails once the window is lost, belong to the end of the program.
    const bool windowGone = (error->error_code == BadWindow || error->error_code == BadDrawable) &&
                            error->resourceid != 0 && error->resourceid == g_window.load();
    if (g_loss.load() != 0 || windowGone) {
        noteLoss(WindowLoss::WindowDestroyed);
        return 0;
    }
    return g_previousErrorHandler ? g_previousErrorHandler(display, error) : 0;
}

// On the window's connection Xlib then calls the exit handler below; any other connection keeps Xlib's
// exit(), which tears the process down safely (nothing destroyed at exit reaches what is already gone).
int onIOError(Display*) {
    noteLoss(WindowLoss::DisplayClosed);
    return 0;
}

// Called where Xlib would exit(). Returning leaves the connection dead: every later call on it fails
// at once, and the window's next turn ends the program.
void onIOErrorExit(Display*, void*) {}

} // namespace

const char* describe(WindowLoss loss) {
    switch (loss) {
    case WindowLoss::DisplayClosed:
        return "the display was closed";
    case WindowLoss::WindowDestroyed:
        return "the window was destroyed by another program";
    }
    return "the window was lost";
}

std::unique_ptr<X11DisplayWatch> X11DisplayWatch::start(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
        !EventWait::start())
        return nullptr;
    static std::once_flag installed;
    std::call_once(installed, [] {
        g_previousErrorHandler = XSetErrorHandler(onError);
        XSetIOErrorHandler(onIOError);
    });
    Display* display = info.info.x11.display;
    XSetIOErrorExitHandler(display, onIOErrorExit, nullptr);
    g_display.store(display);
    g_window.store(info.info.x11.window);
    g_loss.store(0);
    // The window's DestroyNotify reaches the program only as a window-system event.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return std::unique_ptr<X11DisplayWatch>(new X11DisplayWatch());
}

X11DisplayWatch::~X11DisplayWatch() {
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
}

std::optional<WindowLoss> X11DisplayWatch::loss() const {
    const int loss = g_loss.load();
    if (loss == 0)
        return std::nullopt;
    return static_cast<WindowLoss>(loss - 1);
}

void X11DisplayWatch::handle(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == g_window.load())
        noteLoss(WindowLoss::WindowDestroyed);
}

int X11DisplayWatch::waitEvent(SDL_Event& event, double seconds) {
    // Polling reads and dispatches whatever the display sent and flushes what was asked of it.
    if (SDL_PollEvent(&event))
        return 1;
    if (g_loss.load() != 0)
        return 0;
    Display* display = g_display.load();
    XFlush(display);
    // Events Xlib has read already wait for SDL, not on the connection.
    EventWait::sleep(XEventsQueued(display, QueuedAlready) == 0 ? seconds : 0, XConnectionNumber(display));
    return SDL_PollEvent(&event);
}

} // namespace platform
