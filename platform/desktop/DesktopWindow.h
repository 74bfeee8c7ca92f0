#pragma once
// The SDL window that shows the phone's screen (320 x 568 points at a scale) and drives the main run loop:
// pointer, wheel and keys become touches, scrolling and typing, focus, minimising and closing become the
// application's lifecycle calls (LifecycleEventMapper), files dropped on it go to a handler, the title
// follows what is on screen, and it redraws only when something changed (the status bar's clock turning
// to a new minute included), at most 60 times a second. In between it sleeps until an event, work posted
// from another thread or the next timer (EventWait, headless too).
// While it is open the phone's pasteboard is the desktop's clipboard, and when the interface turns the
// window takes the turned size.
//
// Without a scale from the user the window takes the largest one at which it fits the screen
// (WindowFit). Frames are drawn by cairo straight into the window's own pixel buffer, which SDL hands to
// the display (shared memory on X11): a software OpenGL driver in between would cost memory, threads and
// time for one copy a frame.
#include "platform/desktop/FrameThrottle.h"
#include "platform/desktop/KeyTranslator.h"
#include "platform/desktop/PointerTranslator.h"
#include "platform/desktop/X11DisplayWatch.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace platform {

class Window;

class DesktopWindow {
public:
    // Opens the window at `scale` pixels per point, or when none is given at the largest scale that fits
    // the display; null with `error` set when there is no display (or SDL cannot start).
    static std::unique_ptr<DesktopWindow> open(Window& window, std::optional<double> scale,
                                               std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Called on the main thread with the path of each file dropped on the window.
    void setFileDropHandler(std::function<void(const std::string& path)> handler);
    // Called after each frame is on screen with the seconds it took to draw and show it.
    void setFrameObserver(std::function<void(double seconds)> observer);
    // Pixels per point of the window.
    double scale() const;

    // Why the window went away when it was not closed: its display ended, or another program
    // destroyed it (run() then returns as after a close).
    std::optional<WindowLoss> loss() const;

    // Runs until the window is closed, stop() is called or the window is lost.
    void run();
    void stop();
    // Handles pending events and draws if due (one turn of run()), waiting up to `maxWait` seconds
    // (infinity: no limit) for the first event when nothing is due sooner. Returns false once closed.
    bool pump(double maxWait);
    // Draws now and saves the frame as PNG (for looking at it).
    bool saveScreenshot(const std::string& path);
    // The window's size on the desktop, in pixels (it follows the interface when it turns).
    std::pair<int, int> sizeInPixels() const;
    // The title the desktop shows.
    static std::string titleFor(const Window& window);

private:
    struct Impl;
    explicit DesktopWindow(std::unique_ptr<Impl> impl);
    void draw();
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
