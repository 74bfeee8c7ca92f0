#include "platform/desktop/DesktopWindow.h"

#include "platform/desktop/EventWait.h"
#include "platform/desktop/LifecycleEventMapper.h"
#include "platform/desktop/WindowFit.h"
#include "platform/desktop/X11DisplayWatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <SDL.h>
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace platform {
namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Uint32 g_wakeEvent = 0;

} // namespace

struct DesktopWindow::Impl {
    Window& window;
    double scale;
    SDL_Window* sdlWindow = nullptr;
    // Frames are drawn here first only when the window's buffer has a pixel layout cairo cannot draw in.
    SDL_Surface* canvas = nullptr;
    int pixelWidth = 0;
    int pixelHeight = 0;
    // The display's usable area and the window manager's frame, when known: a turned window is placed
    // on the screen again.
    std::optional<Rect> usable;
    EdgeInsets frame;
    PointerTranslator pointer;
    KeyTranslator keys;
    FrameThrottle throttle;
    std::string shownTitle;
    std::function<void(const std::string&)> fileDropHandler;
    std::function<void(double)> frameObserver;
    bool closed = false;
    bool clipboardInstalled = false;
    // On X11: the display's loss and the window's destruction by another program, and the waiting.
    std::unique_ptr<X11DisplayWatch> displayWatch;
    // With SDL's dummy driver (headless) the window waits on its own as well (EventWait).
    bool waitsOnItsOwn = false;

    Impl(Window& w, double s) : window(w), scale(s), pointer(w, s), keys(w) {}
    ~Impl() {
        RunLoop::main().setWakeupHandler(nullptr);
        if (clipboardInstalled)
            Pasteboard::general().reset();
        if (canvas)
            SDL_FreeSurface(canvas);
        if (sdlWindow)
            SDL_DestroyWindow(sdlWindow);
        // SDL's video stays up for the life of the process: shutting it down unloads display modules
        // whose allocations then look leaked, and a window may be opened again.
    }

    void setScale(double newScale) {
        scale = newScale;
        pointer.setScale(newScale);
        const Size pixels = WindowFit::pixelSize(window.bounds().size, newScale);
        pixelWidth = static_cast<int>(pixels.width);
        pixelHeight = static_cast<int>(pixels.height);
    }
    void placeOnScreen() {
        if (!usable)
            return;
        const Point origin = WindowFit::origin({double(pixelWidth), double(pixelHeight)}, *usable, frame);
        SDL_SetWindowPosition(sdlWindow, static_cast<int>(origin.x), static_cast<int>(origin.y));
    }
    // Follows the phone's window when its size changed (the interface turned). SDL gives the window a
    // new pixel buffer of the new size.
    void fitToWindow() {
        const Size pixels = WindowFit::pixelSize(window.bounds().size, scale);
        if (static_cast<int>(pixels.width) == pixelWidth && static_cast<int>(pixels.height) == pixelHeight)
            return;
        pixelWidth = static_cast<int>(pixels.width);
        pixelHeight = static_cast<int>(pixels.height);
        SDL_SetWindowSize(sdlWindow, pixelWidth, pixelHeight);
        placeOnScreen();
        Layer::noteDisplayChange();
    }
};

std::string DesktopWindow::titleFor(const Window& window) {
    return window.title().empty() ? std::string("Vantorra") : "Vantorra \u2014 " + window.title();
}

std::unique_ptr<DesktopWindow> DesktopWindow::open(Window& window, std::optional<double> scale,
                                                   std::string& error) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // SDL's "dummy" driver draws nowhere: it lets the program run headless (tests).
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool headless = driver && std::string_view(driver) == "dummy";
    if ((!x11 || !*x11) && (!wayland || !*wayland) && !headless) {
        error = "no display to open the window on: set DISPLAY (or run under xvfb-run)";
        return nullptr;
    }
    // The window's pixel buffer stays in memory: no OpenGL texture (and so no software GL driver) for
    // it. An SDL_FRAMEBUFFER_ACCELERATION variable in the environment still decides, for comparisons.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // An application window, not a game: the desktop's screen saver keeps working while it is open.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    const Size points = window.bounds().size;
    auto impl = std::make_unique<Impl>(window, 1.0);
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(0, &area) == 0 && area.w > 0 && area.h > 0)
        impl->usable = Rect(area.x, area.y, area.w, area.h);
    impl->setScale(scale ? *scale : impl->usable ? WindowFit::scaleToFit(points, *impl->usable) : 2.0);
    impl->sdlWindow =
        SDL_CreateWindow(titleFor(window).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         impl->pixelWidth, impl->pixelHeight, SDL_WINDOW_HIDDEN);
    if (!impl->sdlWindow) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    // From here on, a display lost or a window destroyed from outside ends the program the orderly way.
    impl->displayWatch = X11DisplayWatch::start(impl->sdlWindow);
    impl->placeOnScreen();
    SDL_ShowWindow(impl->sdlWindow);
    // The window manager's frame is known once the window shows: the title bar must fit on screen too.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (impl->usable && SDL_GetWindowBordersSize(impl->sdlWindow, &top, &left, &bottom, &right) == 0 &&
        top + left + bottom + right > 0) {
        impl->frame = EdgeInsets(top, left, bottom, right);
        if (!scale) {
            const double fitting = WindowFit::scaleToFit(points, *impl->usable, impl->frame);
            if (fitting != impl->scale) {
                impl->setScale(fitting);
                SDL_SetWindowSize(impl->sdlWindow, impl->pixelWidth, impl->pixelHeight);
            }
        }
        impl->placeOnScreen();
    }
    if (!SDL_GetWindowSurface(impl->sdlWindow)) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    Screen::main().setScale(impl->scale);
    // Work posted from other threads wakes the event wait.
    const char* current = SDL_GetCurrentVideoDriver();
    impl->waitsOnItsOwn =
        impl->displayWatch || (current && std::string_view(current) == "dummy" && EventWait::start());
    if (impl->waitsOnItsOwn) {
        RunLoop::main().setWakeupHandler([] { EventWait::wake(); });
    } else {
        if (g_wakeEvent == 0)
            g_wakeEvent = SDL_RegisterEvents(1);
        RunLoop::main().setWakeupHandler([] {
            SDL_Event event{};
            event.type = g_wakeEvent;
            SDL_PushEvent(&event);
        });
    }
    SDL_StartTextInput();
    // Copy and paste reach the other programs of the desktop.
    Pasteboard::general().setStore({[]() -> std::optional<std::string> {
                                        if (!SDL_HasClipboardText())
                                            return std::nullopt;
                                        char* text = SDL_GetClipboardText();
                                        std::string result = text ? text : "";
                                        SDL_free(text);
                                        return result;
                                    },
                                    [](const std::string& text) { SDL_SetClipboardText(text.c_str()); }});
    impl->clipboardInstalled = true;
    impl->shownTitle = titleFor(window);
    Layer::noteDisplayChange();
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(impl)));
}

DesktopWindow::DesktopWindow(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
DesktopWindow::~DesktopWindow() = default;

double DesktopWindow::scale() const {
    return m_impl->scale;
}

std::optional<WindowLoss> DesktopWindow::loss() const {
    return m_impl->displayWatch ? m_impl->displayWatch->loss() : std::nullopt;
}

void DesktopWindow::draw() {
    Impl& d = *m_impl;
    d.fitToWindow();
    const double started = steadySeconds();
    // Asked each time: SDL makes a new buffer when the window's size changed.
    SDL_Surface* target = SDL_GetWindowSurface(d.sdlWindow);
    if (!target)
        return;
    const Uint32 layout = target->format->format;
    const bool direct = layout == SDL_PIXELFORMAT_ARGB8888 || layout == SDL_PIXELFORMAT_RGB888;
    if (!direct && (!d.canvas || d.canvas->w != target->w || d.canvas->h != target->h)) {
        if (d.canvas)
            SDL_FreeSurface(d.canvas);
        d.canvas = SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!d.canvas)
            return;
    }
    SDL_Surface* drawn = direct ? target : d.canvas;
    if (SDL_MUSTLOCK(drawn) && SDL_LockSurface(drawn) != 0)
        return;
    // cairo's ARGB32 and RGB24 are SDL's ARGB8888 and RGB888 (XRGB) in native byte order.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(drawn->pixels),
        layout == SDL_PIXELFORMAT_RGB888 ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, drawn->w, drawn->h,
        drawn->pitch);
    const std::string clock = ViewRenderer::renderWindow(d.window, surface, d.scale);
    cairo_surface_destroy(surface);
    if (SDL_MUSTLOCK(drawn))
        SDL_UnlockSurface(drawn);
    if (!direct)
        SDL_BlitSurface(d.canvas, nullptr, target, nullptr);
    SDL_UpdateWindowSurface(d.sdlWindow);
    d.window.markDrawn(clock);
    const std::string title = titleFor(d.window);
    if (title != d.shownTitle) {
        d.shownTitle = title;
        SDL_SetWindowTitle(d.sdlWindow, title.c_str());
    }
    if (d.frameObserver)
        d.frameObserver(steadySeconds() - started);
}

bool DesktopWindow::pump(double maxWait) {
    Impl& d = *m_impl;
    if (d.closed)
        return false;
    RunLoop::main().runPending();
    const double now = steadySeconds();
    if (d.throttle.shouldDraw(now, d.window.needsRedraw())) {
        draw();
        d.throttle.didDraw(now);
    }
    double idle = maxWait;
    if (auto next = RunLoop::main().timeUntilNextTimer())
        idle = std::min(idle, *next);
    const double wait = d.throttle.waitTime(steadySeconds(), d.window.needsRedraw(), idle);
    SDL_Event event;
    int got = d.displayWatch    ? d.displayWatch->waitEvent(event, wait)
              : d.waitsOnItsOwn ? EventWait::next(event, wait)
                                : SDL_WaitEventTimeout(&event, EventWait::milliseconds(wait));
    while (got) {
        const auto lifecycle = LifecycleEventMapper::actionFor(
            event.type, event.type == SDL_WINDOWEVENT ? event.window.event : 0);
        LifecycleEventMapper::apply(lifecycle, Application::shared());
        if (lifecycle == LifecycleAction::Terminate)
            d.closed = true;
        switch (event.type) {
        case SDL_DROPFILE:
            if (event.drop.file) {
                const std::string path = event.drop.file;
                SDL_free(event.drop.file);
                if (d.fileDropHandler)
                    d.fileDropHandler(path);
            }
            break;
        case SDL_DROPTEXT:
            SDL_free(event.drop.file);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                d.pointer.press(event.button.x, event.button.y,
                                (SDL_GetModState() & (KMOD_CTRL | KMOD_ALT)) != 0);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.state & SDL_BUTTON_LMASK)
                d.pointer.drag(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                d.pointer.release(event.button.x, event.button.y);
            break;
        case SDL_MOUSEWHEEL: {
            // Positions relative to the window arrived with SDL 2.26; older ones ask for it.
            int x = 0;
            int y = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
            x = event.wheel.mouseX;
            y = event.wheel.mouseY;
#else
            SDL_GetMouseState(&x, &y);
#endif
            const double flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0 : 1.0;
            d.pointer.wheel(x, y, event.wheel.preciseX * flip, event.wheel.preciseY * flip,
                            (SDL_GetModState() & KMOD_SHIFT) != 0);
            break;
        }
        case SDL_KEYDOWN: {
            const auto modifiers = KeyModifiers::fromSdl(event.key.keysym.mod);
            d.keys.keyPressed(KeyTranslator::keyForSdlKeycode(event.key.keysym.sym, modifiers), modifiers);
            break;
        }
        case SDL_TEXTINPUT:
            d.keys.textTyped(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                d.pointer.cancel();
            else if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
                Layer::noteDisplayChange();
            break;
        case SDL_SYSWMEVENT:
            if (d.displayWatch)
                d.displayWatch->handle(event);
            break;
        default:
            break;
        }
        got = SDL_PollEvent(&event);
    }
    // A window that can no longer be shown ends the program as closing it does.
    if (!d.closed && d.displayWatch && d.displayWatch->loss()) {
        LifecycleEventMapper::apply(LifecycleAction::Terminate, Application::shared());
        d.closed = true;
    }
    RunLoop::main().runPending();
    if (!d.closed)
        d.fitToWindow();
    return !d.closed;
}

std::pair<int, int> DesktopWindow::sizeInPixels() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_impl->sdlWindow, &width, &height);
    return {width, height};
}

void DesktopWindow::setFileDropHandler(std::function<void(const std::string& path)> handler) {
    m_impl->fileDropHandler = std::move(handler);
}

void DesktopWindow::setFrameObserver(std::function<void(double seconds)> observer) {
    m_impl->frameObserver = std::move(observer);
}

void DesktopWindow::run() {
    // Asleep until an event, work posted from another thread, a timer or the next frame of something
    // that moves.
    while (pump(std::numeric_limits<double>::infinity())) {
    }
}

void DesktopWindow::stop() {
    m_impl->closed = true;
}

bool DesktopWindow::saveScreenshot(const std::string& path) {
    Impl& d = *m_impl;
    d.fitToWindow();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d.pixelWidth, d.pixelHeight);
    ViewRenderer::renderWindow(d.window, surface, d.scale);
    auto image = Image::fromSurface(surface, d.scale);
    return image && image->writePng(path);
}

} // namespace platform
