#include "platform/desktop/DesktopWindow.h"

#include "platform/desktop/LifecycleEventMapper.h"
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
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int pixelWidth = 0;
    int pixelHeight = 0;
    PointerTranslator pointer;
    KeyTranslator keys;
    FrameThrottle throttle;
    std::string shownTitle;
    std::function<void(const std::string&)> fileDropHandler;
    bool closed = false;
    bool clipboardInstalled = false;

    // The texture that frames are drawn into, at the window's size in pixels.
    bool makeTexture() {
        if (texture)
            SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    pixelWidth, pixelHeight);
        return texture != nullptr;
    }
    // Follows the phone's window when its size changed (the interface turned).
    void fitToWindow() {
        const Rect area = window.bounds();
        const int width = static_cast<int>(std::lround(area.width() * scale));
        const int height = static_cast<int>(std::lround(area.height() * scale));
        if (width == pixelWidth && height == pixelHeight)
            return;
        pixelWidth = width;
        pixelHeight = height;
        SDL_SetWindowSize(sdlWindow, width, height);
        makeTexture();
        Layer::noteDisplayChange();
    }

    Impl(Window& w, double s) : window(w), scale(s), pointer(w, s), keys(w) {}
    ~Impl() {
        RunLoop::main().setWakeupHandler(nullptr);
        if (clipboardInstalled)
            Pasteboard::general().reset();
        if (texture)
            SDL_DestroyTexture(texture);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (sdlWindow)
            SDL_DestroyWindow(sdlWindow);
        // SDL's video stays up for the life of the process: shutting it down unloads display modules
        // whose allocations then look leaked, and a window may be opened again.
    }
};

std::string DesktopWindow::titleFor(const Window& window) {
    return window.title().empty() ? std::string("Vantorra") : "Vantorra \u2014 " + window.title();
}

std::unique_ptr<DesktopWindow> DesktopWindow::open(Window& window, double scale, std::string& error) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // SDL's "dummy" driver draws nowhere: it lets the program run headless (tests).
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool headless = driver && std::string_view(driver) == "dummy";
    if ((!x11 || !*x11) && (!wayland || !*wayland) && !headless) {
        error = "no display to open the window on: set DISPLAY (or run under xvfb-run)";
        return nullptr;
    }
    // The window shows the software renderer's own surface: presenting it through a GL texture
    // would load a GL driver (seconds on a software-only display) for nothing.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(window, scale);
    Screen::main().setScale(scale);
    const Rect area = window.bounds();
    impl->pixelWidth = static_cast<int>(std::lround(area.width() * scale));
    impl->pixelHeight = static_cast<int>(std::lround(area.height() * scale));
    impl->sdlWindow =
        SDL_CreateWindow(titleFor(window).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         impl->pixelWidth, impl->pixelHeight, SDL_WINDOW_SHOWN);
    if (!impl->sdlWindow) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    // One texture copied per frame: the software renderer does that well and needs no GL driver.
    impl->renderer = SDL_CreateRenderer(impl->sdlWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    if (!impl->makeTexture()) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    if (g_wakeEvent == 0)
        g_wakeEvent = SDL_RegisterEvents(1);
    // Work posted from other threads wakes the event wait.
    RunLoop::main().setWakeupHandler([] {
        SDL_Event event{};
        event.type = g_wakeEvent;
        SDL_PushEvent(&event);
    });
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

void DesktopWindow::draw() {
    Impl& d = *m_impl;
    d.fitToWindow();
    if (!d.texture)
        return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(d.texture, nullptr, &pixels, &pitch) != 0)
        return;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, d.pixelWidth, d.pixelHeight, pitch);
    ViewRenderer::renderWindow(d.window, surface, d.scale);
    cairo_surface_destroy(surface);
    SDL_UnlockTexture(d.texture);
    SDL_RenderCopy(d.renderer, d.texture, nullptr, nullptr);
    SDL_RenderPresent(d.renderer);
    d.window.markDrawn();
    const std::string title = titleFor(d.window);
    if (title != d.shownTitle) {
        d.shownTitle = title;
        SDL_SetWindowTitle(d.sdlWindow, title.c_str());
    }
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
    int got = SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(wait * 1000)));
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
        default:
            break;
        }
        got = SDL_PollEvent(&event);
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

void DesktopWindow::run() {
    while (pump(0.5)) {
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
