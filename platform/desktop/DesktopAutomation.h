#pragma once
// A test-only remote control of the desktop window, for tests that run the real program and use it as
// a person would. It is off unless the environment variable VANTORRA_AUTOMATION_SOCKET names a path:
// the program then listens there (a Unix socket only its user can open) and answers one command per
// line with one line:
//   press X Y | move X Y | release X Y | tap X Y   the left button, at X,Y window points -> ok
//   wheel X Y DX DY                                 wheel steps at X,Y -> ok
//   key NAME [ctrl] [shift] [alt]                   a key by its SDL name ("Return", "Tab", "A") -> ok
//   type TEXT                                       the text typed (the rest of the line) -> ok
//   read                                            what is drawn (DrawnElements), as one JSON line,
//                                                   with "running": what will still change it by itself
//                                                   ({"animations": ["View key", ...], "work": N,
//                                                   "tickers": N, "nextTimer": S|null,
//                                                   "completionsOwed": ["where: what it waits for", ...],
//                                                   "completionsStuck": [those no animation will bring]})
//   screenshot PATH                                 the window drawn now, as a PNG -> ok
// Input becomes the same SDL events the desktop sends, queued behind any already waiting, so it goes
// the whole way a person's does. Anything else is answered "error: ...".
#include <memory>
#include <string>

namespace platform {

class DesktopWindow;
class Window;

class DesktopAutomation {
public:
    static constexpr const char* kEnvironmentVariable = "VANTORRA_AUTOMATION_SOCKET";
    // Null unless the environment asks for it (or when the socket cannot be opened, with a warning).
    static std::unique_ptr<DesktopAutomation> fromEnvironment(DesktopWindow& desktop, Window& window);
    DesktopAutomation(const std::string& path, DesktopWindow& desktop, Window& window);
    ~DesktopAutomation();
    DesktopAutomation(const DesktopAutomation&) = delete;
    DesktopAutomation& operator=(const DesktopAutomation&) = delete;

    bool isListening() const;
    // Runs one command on the main thread (where the socket's commands run too).
    std::string perform(const std::string& command);

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};

} // namespace platform
