/*
 * A worker thread accepts one client of the same user at a time on a Unix socket, cuts what it
 * reads into lines and posts each to the main run loop, where Impl::perform turns it into queued
 * SDL events, a JSON reading or a screenshot; the worker waits on a future for the reply and
 * writes it back. DesktopAutomation owns the shared Impl while the worker and posted tasks hold
 * weak references, so a task running after destruction answers "error: closing". The destructor
 * raises the stopping flag, then joins the worker before closing and removing the socket.
 */
#include "platform/desktop/DesktopAutomation.h"

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/DrawnElements.h"
#include "platform/foundation/BackgroundWork.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Layer.h"
#include "platform/ui/OwedCompletions.h"
#include "platform/ui/Window.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <future>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

// Bounds every wait of the worker, so it sees the stopping flag within about this long.
constexpr int kPollMilliseconds = 200;

// One SDL text event per character, as a keyboard sends them.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> result;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        // Length from the lead byte alone: F0 and up 4, E0 3, C0 2, else 1; substr shortens a
        // sequence cut off at the end.
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        result.push_back(text.substr(i, length));
        i += length;
    }
    return result;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        // MSG_NOSIGNAL turns a write to a departed client into an error instead of SIGPIPE; an
        // interrupted send is retried and sending 0 bytes counts as failure.
        const ssize_t n = ::send(fd, text.data() + written, text.size() - written, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

struct DesktopAutomation::Impl {
    DesktopWindow& desktop;
    Window& window;
    std::string path;
    int listenFd = -1;
    std::atomic<bool> stopping{false};
    std::thread worker;
    // Whether the last button event queued was a press, for the motions that follow.
    bool pressed = false;

    Impl(DesktopWindow& d, Window& w) : desktop(d), window(w) {}

    void pushButton(Uint32 type, double x, double y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        // Window points times the desktop's scale, rounded: x 10.4 at scale 2 becomes pixel 21.
        event.button.x = static_cast<Sint32>(std::lround(x * desktop.scale()));
        event.button.y = static_cast<Sint32>(std::lround(y * desktop.scale()));
        SDL_PushEvent(&event);
        pressed = type == SDL_MOUSEBUTTONDOWN;
    }
    void pushMotion(double x, double y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        // With a press outstanding the motion carries the left-button mask, so a move between
        // press and release reads as a drag.
        event.motion.state = pressed ? SDL_BUTTON_LMASK : 0;
        event.motion.x = static_cast<Sint32>(std::lround(x * desktop.scale()));
        event.motion.y = static_cast<Sint32>(std::lround(y * desktop.scale()));
        SDL_PushEvent(&event);
    }
    void pushWheel(double x, double y, double dx, double dy) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        // The integer fields truncate (1.7 steps give 1); the precise fields keep the fraction.
        event.wheel.x = static_cast<Sint32>(dx);
        event.wheel.y = static_cast<Sint32>(dy);
        event.wheel.preciseX = static_cast<float>(dx);
        event.wheel.preciseY = static_cast<float>(dy);
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
#if SDL_VERSION_ATLEAST(2, 26, 0)
        event.wheel.mouseX = static_cast<Sint32>(std::lround(x * desktop.scale()));
        event.wheel.mouseY = static_cast<Sint32>(std::lround(y * desktop.scale()));
#endif
        SDL_PushEvent(&event);
    }
    std::string pushKey(std::istringstream& words) {
        std::string name;
        words >> name;
        const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
        // An unknown name, or any later word that is not a modifier, answers an error before any
        // event is queued.
        if (code == SDLK_UNKNOWN)
            return "error: unknown key " + name;
        Uint16 modifiers = KMOD_NONE;
        for (std::string word; words >> word;) {
            if (word == "ctrl")
                modifiers |= KMOD_LCTRL;
            else if (word == "shift")
                modifiers |= KMOD_LSHIFT;
            else if (word == "alt")
                modifiers |= KMOD_LALT;
            else
                return "error: unknown modifier " + word;
        }
        // A press then a release with the left-side modifiers; no text event goes with them, so
        // text is sent with type.
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = code;
            event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
            event.key.keysym.mod = modifiers;
            SDL_PushEvent(&event);
        }
        return "ok";
    }
    void pushText(const std::string& text) {
        for (const auto& character : characters(text)) {
            SDL_Event event{};
            event.type = SDL_TEXTINPUT;
            std::strncpy(event.text.text, character.c_str(), sizeof(event.text.text) - 1);
            SDL_PushEvent(&event);
        }
    }

    // What will still change the picture without any input: animations in the window (a delayed one
    // included; each named by its view's class and its key), background work whose result comes back
    // to the main thread, repeating timers that step something on screen (a scroll's glide, a count-up,
    // stars filling: faster than a caret's blink, which goes on at rest), and the earliest delayed call
    // on the main thread (seconds until it is due; null when there is none). With them, the completions
    // of animation blocks and transactions not yet run, each named by where it was asked for and what it
    // waits for, and those of them that nothing will bring any more (none of their animations runs):
    // none should ever be stuck.
    Json running() const {
        constexpr double kStepperInterval = 0.5;
        Json state = Json::object();
        state["animations"] = Layer::shownAnimations(window.layer());
        state["work"] = BackgroundWork::count();
        state["tickers"] = RunLoop::main().repeatingTimerCount(kStepperInterval);
        if (auto next = RunLoop::main().timeUntilNextOneShotTimer())
            state["nextTimer"] = std::round(*next * 1000) / 1000;
        else
            state["nextTimer"] = nullptr;
        state["completionsOwed"] = OwedCompletions::describe();
        state["completionsStuck"] = OwedCompletions::stuck();
        return state;
    }

    std::string perform(const std::string& line) {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "press" || verb == "move" || verb == "release" || verb == "tap") {
            double x = 0, y = 0;
            if (!(words >> x >> y))
                return "error: " + verb + " needs X Y";
            // tap queues a press then a release at one point behind any waiting events; press,
            // move and release apart let a test drag.
            if (verb == "press" || verb == "tap")
                pushButton(SDL_MOUSEBUTTONDOWN, x, y);
            if (verb == "move")
                pushMotion(x, y);
            if (verb == "release" || verb == "tap")
                pushButton(SDL_MOUSEBUTTONUP, x, y);
            return "ok";
        }
        if (verb == "wheel") {
            double x = 0, y = 0, dx = 0, dy = 0;
            if (!(words >> x >> y >> dx >> dy))
                return "error: wheel needs X Y DX DY";
            pushWheel(x, y, dx, dy);
            return "ok";
        }
        if (verb == "key")
            return pushKey(words);
        if (verb == "type") {
            // Everything after the five characters of "type " is typed, inner and trailing blanks
            // kept; "type" alone types nothing.
            pushText(line.size() > 5 ? line.substr(5) : std::string());
            return "ok";
        }
        if (verb == "read") {
            auto reply = drawn::describe(window);
            reply["running"] = running();
            // dump(-1) writes no line breaks, keeping the reply one line; replace turns bytes that
            // are not UTF-8 into U+FFFD instead of throwing.
            return reply.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
        }
        if (verb == "screenshot") {
            const std::string file = line.size() > 11 ? line.substr(11) : std::string();
            if (file.empty())
                return "error: screenshot needs a path";
            return desktop.saveScreenshot(file) ? "ok" : "error: cannot write " + file;
        }
        return "error: unknown command " + verb;
    }

    // The worker: one client at a time, one line in, one line out; each command runs on the main thread.
    static void serve(std::weak_ptr<Impl> weak, int listenFd, const std::atomic<bool>* stopping) {
        while (!stopping->load()) {
            pollfd waiting{listenFd, POLLIN, 0};
            // A timeout or an interrupted poll loops back to check the flag.
            if (::poll(&waiting, 1, kPollMilliseconds) <= 0)
                continue;
            const int client = ::accept(listenFd, nullptr, nullptr);
            if (client < 0)
                continue;
            // Only the program's own user may drive it.
            ucred peer{};
            socklen_t size = sizeof(peer);
            // SO_PEERCRED gives the connecting process's user id; any other user is hung up on at
            // once.
            if (::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid()) {
                ::close(client);
                continue;
            }
            std::string buffer;
            bool open = true;
            while (open && !stopping->load()) {
                pollfd readable{client, POLLIN, 0};
                if (::poll(&readable, 1, kPollMilliseconds) <= 0)
                    continue;
                char chunk[4096];
                const ssize_t n = ::recv(client, chunk, sizeof(chunk), 0);
                if (n <= 0) {
                    // 0 means the client closed; only an interrupted recv keeps the connection.
                    open = n < 0 && errno == EINTR;
                    continue;
                }
                buffer.append(chunk, static_cast<std::size_t>(n));
                // A chunk may hold several commands or part of one: complete lines come off the
                // front and the rest waits; a trailing CR is dropped for CRLF clients.
                for (auto end = buffer.find('\n'); end != std::string::npos; end = buffer.find('\n')) {
                    std::string command = buffer.substr(0, end);
                    buffer.erase(0, end + 1);
                    if (!command.empty() && command.back() == '\r')
                        command.pop_back();
                    // Shared with the posted task, so the promise lives until the task sets it
                    // even if the worker has stopped waiting.
                    auto promise = std::make_shared<std::promise<std::string>>();
                    auto reply = promise->get_future();
                    RunLoop::main().post([weak, command, promise] {
                        auto impl = weak.lock();
                        promise->set_value(impl ? impl->perform(command) : std::string("error: closing"));
                    });
                    // Waiting in slices matters: while the main thread runs the destructor it
                    // cannot run the posted task, and without the flag check the join would never
                    // end.
                    while (!stopping->load() && reply.wait_for(std::chrono::milliseconds(
                                                    kPollMilliseconds)) != std::future_status::ready) {
                    }
                    if (stopping->load()) {
                        open = false;
                        break;
                    }
                    if (!writeAll(client, reply.get() + "\n")) {
                        open = false;
                        break;
                    }
                }
            }
            ::close(client);
        }
    }
};

std::unique_ptr<DesktopAutomation> DesktopAutomation::fromEnvironment(DesktopWindow& desktop,
                                                                      Window& window) {
    const char* path = std::getenv(kEnvironmentVariable);
    // An unset or empty variable leaves automation off.
    if (!path || !*path)
        return nullptr;
    auto automation = std::make_unique<DesktopAutomation>(path, desktop, window);
    if (!automation->isListening())
        return nullptr;
    log::warning(std::string("automation: this program takes commands on ") + path);
    return automation;
}

DesktopAutomation::DesktopAutomation(const std::string& path, DesktopWindow& desktop, Window& window)
    : m_impl(std::make_shared<Impl>(desktop, window)) {
    m_impl->path = path;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminator.
    if (path.size() >= sizeof(address.sun_path)) {
        log::warning("automation: the socket path is too long");
        return;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // A socket left by an earlier run goes; any other file at the path stays, and the channel stays off.
    struct stat existing {};
    // lstat does not follow links, so only a socket itself is removed; any other file makes bind
    // fail below, which is logged.
    if (::lstat(path.c_str(), &existing) == 0 && S_ISSOCK(existing.st_mode))
        ::unlink(path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    // chmod leaves reading and writing to the owner; a backlog of one matches serving one client
    // at a time.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 1) != 0) {
        log::warning(std::string("automation: cannot listen on ") + path + ": " + std::strerror(errno));
        ::close(fd);
        return;
    }
    m_impl->listenFd = fd;
    // The flag pointer stays valid because the destructor joins the worker before the Impl can go.
    m_impl->worker = std::thread(&Impl::serve, std::weak_ptr<Impl>(m_impl), fd, &m_impl->stopping);
}

DesktopAutomation::~DesktopAutomation() {
    // Stopping and joining come first, so the worker no longer polls the descriptor being closed;
    // the file is removed only when this object bound it.
    m_impl->stopping = true;
    if (m_impl->worker.joinable())
        m_impl->worker.join();
    if (m_impl->listenFd >= 0) {
        ::close(m_impl->listenFd);
        ::unlink(m_impl->path.c_str());
    }
}

bool DesktopAutomation::isListening() const {
    return m_impl->listenFd >= 0;
}

// Runs on the calling thread; socket commands reach the same code through a task on the main run
// loop.
std::string DesktopAutomation::perform(const std::string& command) {
    return m_impl->perform(command);
}

} // namespace platform
