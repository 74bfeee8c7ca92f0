/*
 * Runs the program as a child process and drives it through a Unix socket, one text command per
 * line and one reply line per command. launch() sets up a recording xdg-open script ahead of PATH,
 * starts the program with its data, services and automation socket, and polls until the socket
 * accepts a connection. Input methods send commands and pause the way a hand would. read() parses
 * the JSON reply into a Screen. The waiting helpers repeat reads until a condition holds, the
 * picture stops changing, or a time limit passes. Idle checks count the main thread's voluntary
 * context switches in /proc.
 */
#include "TourProgram.h"

#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#ifndef HV_PROGRAM_EXE
// An empty path makes launch() fail with a message instead of starting anything.
#define HV_PROGRAM_EXE ""
#endif
#ifndef HV_TOUR_PICTURES
// A relative folder, resolved against the test's working directory.
#define HV_TOUR_PICTURES "tour-pictures"
#endif

namespace tour {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Default stream precision: 0.35 prints "0.35", but 1234567.0 prints "1.23457e+06".
std::string formatted(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The desktop's opener, as the program finds it on PATH: it only writes the link down.
constexpr const char* kOpener = "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/hand-offs.txt\"\n";

} // namespace

// "(disabled)" appears only when "enabled" is present and false; when it is missing it counts as
// enabled.
std::string Drawn::describe() const {
    std::ostringstream out;
    out << kind << " \"" << text << "\" at " << x << "," << y << " " << w << "x" << h;
    if (details.value("enabled", true) == false)
        out << " (disabled)";
    if (details.contains("image"))
        out << " [" << details.value("image", "") << "]";
    return out.str();
}

std::string Running::describe() const {
    std::ostringstream out;
    out << animations.size() << " animation(s)";
    // For two animations a and b this writes " (a, b)"; with none, nothing follows the count.
    for (std::size_t i = 0; i < animations.size(); ++i)
        out << (i ? ", " : " (") << animations[i] << (i + 1 == animations.size() ? ")" : "");
    out << ", " << work << " piece(s) of background work, " << tickers << " stepping timer(s), ";
    if (nextTimer)
        out << "a delayed call due in " << *nextTimer << " s";
    else
        out << "no delayed call";
    for (std::size_t i = 0; i < completionsOwed.size(); ++i)
        out << (i ? "; " : ", completions owed: ") << completionsOwed[i];
    return out.str();
}

// Searches from the end, so the last matching element in the list wins; covered elements are
// skipped, and an empty kind matches any kind.
std::optional<Drawn> Screen::find(const std::string& text, const std::string& kind) const {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (!it->covered && it->text == text && (kind.empty() || it->kind == kind))
            return *it;
    return std::nullopt;
}

std::optional<Drawn> Screen::findContaining(const std::string& part, const std::string& kind) const {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (!it->covered && it->text.find(part) != std::string::npos && (kind.empty() || it->kind == kind))
            return *it;
    return std::nullopt;
}

std::optional<Drawn> Screen::findImageButton(const std::string& image) const {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (!it->covered && it->kind == "button" && it->details.value("image", "") == image)
            return *it;
    return std::nullopt;
}

std::vector<Drawn> Screen::all(const std::string& kind) const {
    std::vector<Drawn> found;
    for (const auto& element : elements)
        if (!element.covered && element.kind == kind)
            found.push_back(element);
    // y values are compared exactly, so 100.0 comes before 100.1 whatever their x; the stable sort
    // keeps list order for identical positions.
    std::stable_sort(found.begin(), found.end(),
                     [](const Drawn& a, const Drawn& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return found;
}

std::string Screen::dump() const {
    std::ostringstream out;
    out << "the window shows (" << title << "):\n";
    for (const auto& element : elements)
        if (!element.covered && element.kind != "image")
            out << "  " << element.describe() << "\n";
    return out.str();
}

std::filesystem::path TourProgram::pictureFolder() {
    std::filesystem::path folder(HV_TOUR_PICTURES);
    // Created on every call, so callers can write to it straight away.
    std::filesystem::create_directories(folder);
    return folder;
}

TourProgram::TourProgram(const std::string& journey, Options options)
    : m_options(std::move(options)), m_journey(journey) {
    // A failed start is reported through failure(), not by an exception.
    launch();
}

bool TourProgram::restart() {
    // Still connected means quit() has not run, since quit() is what sets m_socket back to -1.
    if (m_socket >= 0) {
        m_failure = "the program still runs (quit it first)";
        return false;
    }
    // Drops any half-read reply from the previous run so it cannot be taken for the first reply of
    // the new one.
    m_buffer.clear();
    m_failure.clear();
    launch();
    return m_failure.empty();
}

bool TourProgram::restartWithServices() {
    if (m_socket >= 0) {
        m_failure = "the program still runs (quit it first)";
        return false;
    }
    // The services must be up before launch(), which checks m_services.started().
    if (!m_services.restart()) {
        m_failure = m_services.failure();
        return false;
    }
    return restart();
}

std::string TourProgram::log() const {
    // A missing log file, when keepLog is off, gives an empty string.
    std::ifstream file(m_folder.path() / "program.log", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void TourProgram::launch() {
    if (!m_services.started()) {
        m_failure = m_services.failure();
        return;
    }
    if (std::string(HV_PROGRAM_EXE).empty()) {
        m_failure = "the program is not part of this build";
        return;
    }
    // README pictures are rendered at two pixels per point (HV_TOUR_SCALE=2); the tour itself at one.
    if (const char* scale = std::getenv("HV_TOUR_SCALE"); scale && std::atof(scale) > 0)
        m_scale = std::atof(scale);
    // This folder is put first on PATH below, so the program's xdg-open is this script.
    const auto opener = m_folder.path() / "bin";
    std::filesystem::create_directories(opener);
    {
        // The inner scope closes the script before its permissions are set and before it can run.
        std::ofstream script(opener / "xdg-open");
        script << kOpener;
        // Held until the journey lets it go, or until the journey's folder is gone (a journey that
        // failed first leaves no opener behind).
        const char* held = "while [ -d \"$(dirname \"$0\")\" ] && [ ! -e \"$(dirname \"$0\")/release\" ]; do "
                           "sleep 0.05; done\n";
        // When both options are set, openerFindsNothingAfter wins; with neither, the script ends
        // right after writing the link.
        if (m_options.openerFindsNothingAfter)
            script << held << "sleep " << formatted(*m_options.openerFindsNothingAfter) << "\nexit 3\n";
        else if (m_options.openerKeepsRunning)
            script << held << "exit 0\n";
    }
    // Replaces the mode with read, write and execute for the owner only.
    std::filesystem::permissions(opener / "xdg-open", std::filesystem::perms::owner_all);
    const auto data = dataFolder();
    std::filesystem::create_directories(data);
    const auto socketPath = m_folder.path() / "automation.sock";
    std::vector<std::string> arguments = {"--overlay", m_services.overlayFolder().string(), "--resources",
                                          m_services.resourcesFolder().string(), "--scale",
                                          formatted(m_scale),
                                          // The desktop stands a mile from the sample world's store 1001.
                                          "--set", "DesktopLocation=44.0145,-122.0,30"};
    // Without --data-dir the program uses its default, which XDG_DATA_HOME below points to the xdg
    // folder that dataFolder() expects.
    if (!m_options.defaultDataFolder)
        arguments.insert(arguments.begin(), {"--data-dir", data.string()});
    arguments.insert(arguments.end(), m_options.arguments.begin(), m_options.arguments.end());
    const char* path = std::getenv("PATH");
    // A test-provided keyring service switches the secret store from memory to keyring further
    // down.
    std::map<std::string, std::string> environment{
        {"SDL_VIDEODRIVER", "dummy"},
        {"VANTORRA_EXTRA_CA", m_services.caCertificate().string()},
        {"VANTORRA_SECRET_STORE", "memory"},
        {"VANTORRA_AUTOMATION_SOCKET", socketPath.string()},
        {"PATH", opener.string() + ":" + (path ? path : "/usr/bin:/bin")},
    };
    if (m_options.defaultDataFolder)
        environment["XDG_DATA_HOME"] = (m_folder.path() / "xdg").string();
    if (!m_options.keyringService.empty()) {
        environment["VANTORRA_SECRET_STORE"] = "keyring";
        environment["VANTORRA_KEYRING_SERVICE"] = m_options.keyringService;
    }
    // An empty log path is passed when keepLog is off.
    m_program = std::make_unique<testsupport::ChildProcess>(
        HV_PROGRAM_EXE, arguments, environment, testsupport::ChildProcess::Output::Stdout,
        m_options.keepLog ? (m_folder.path() / "program.log").string() : std::string());
    if (!m_program->started()) {
        m_failure = "the program could not be started";
        return;
    }
    // Under the sanitizers on a busy machine the start takes a while.
    const auto start = Clock::now();
    // Every 0.1 s this checks for an early exit, then for the socket file; a socket that exists
    // but does not yet accept is closed and tried again.
    while (secondsSince(start) < 90) {
        if (auto status = m_program->waitForExit(0.0)) {
            m_failure = "the program ended at its start with status " + std::to_string(*status);
            return;
        }
        struct stat info {};
        if (::stat(socketPath.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) {
            m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", socketPath.c_str());
            if (::connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
                return;
            ::close(m_socket);
            m_socket = -1;
        }
        pause(0.1);
    }
    m_failure = "the program did not open its automation channel within 90 seconds";
}

TourProgram::~TourProgram() {
    if (m_socket >= 0)
        ::close(m_socket);
}

std::string TourProgram::command(const std::string& line) {
    if (m_socket < 0)
        return "error: not connected";
    const std::string sent = line + "\n";
    // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE; a short send is
    // also treated as a dead program.
    if (::send(m_socket, sent.data(), sent.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(sent.size()))
        return "error: the program is gone";
    const auto start = Clock::now();
    while (secondsSince(start) < 60) {
        // An earlier recv may already have buffered a whole reply; bytes after its newline are
        // kept for the next command.
        if (auto end = m_buffer.find('\n'); end != std::string::npos) {
            std::string reply = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return reply;
        }
        pollfd readable{m_socket, POLLIN, 0};
        // The 200 ms poll lets the 60 s deadline be checked; poll errors are simply retried.
        if (::poll(&readable, 1, 200) <= 0)
            continue;
        char chunk[65536];
        const ssize_t n = ::recv(m_socket, chunk, sizeof(chunk), 0);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero bytes means the program closed the socket.
        if (n <= 0)
            return "error: the program is gone";
        m_buffer.append(chunk, static_cast<std::size_t>(n));
    }
    return "error: no answer within 60 seconds";
}

void TourProgram::tap(double x, double y) {
    command("tap " + formatted(x) + " " + formatted(y));
    // Two taps at one place in quick succession would make a double tap.
    pause(0.35);
}

void TourProgram::press(double x, double y) {
    command("press " + formatted(x) + " " + formatted(y));
}

// Starts at step 1, so the start point is not sent and the last step lands exactly on the target:
// from 0 to 100 in 4 steps sends 25, 50, 75, 100, and steps ≤ 0 sends nothing.
void TourProgram::moveTo(double fromX, double fromY, double toX, double toY, int steps) {
    for (int i = 1; i <= steps; ++i) {
        pause(0.03);
        const double t = static_cast<double>(i) / steps;
        command("move " + formatted(fromX + (toX - fromX) * t) + " " + formatted(fromY + (toY - fromY) * t));
    }
}

void TourProgram::release(double x, double y) {
    command("release " + formatted(x) + " " + formatted(y));
}

void TourProgram::drag(double fromX, double fromY, double toX, double toY, int steps) {
    press(fromX, fromY);
    moveTo(fromX, fromY, toX, toY, steps);
    // Held still before the release, so the content stops where the hand left it.
    pause(0.15);
    // A second move at the target, after the pause, makes the last motion before the release zero.
    command("move " + formatted(toX) + " " + formatted(toY));
    pause(0.1);
    release(toX, toY);
    pause(0.3);
}

void TourProgram::type(const std::string& text) {
    command("type " + text);
}

void TourProgram::key(const std::string& name) {
    command("key " + name);
}

namespace {

Screen parseScreen(const std::string& reply) {
    Screen screen;
    // Parsing without exceptions means a non-JSON reply such as "error: ..." gives an empty
    // Screen.
    auto json = nlohmann::json::parse(reply, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return screen;
    if (const auto running = json.find("running"); running != json.end() && running->is_object()) {
        for (const auto& animation : running->value("animations", nlohmann::json::array()))
            if (animation.is_string())
                screen.running.animations.push_back(animation.get<std::string>());
        screen.running.work = running->value("work", 0L);
        screen.running.tickers = running->value("tickers", 0L);
        if (const auto next = running->find("nextTimer"); next != running->end() && next->is_number())
            screen.running.nextTimer = next->get<double>();
        for (const auto& owed : running->value("completionsOwed", nlohmann::json::array()))
            if (owed.is_string())
                screen.running.completionsOwed.push_back(owed.get<std::string>());
        for (const auto& stuck : running->value("completionsStuck", nlohmann::json::array()))
            if (stuck.is_string())
                screen.running.completionsStuck.push_back(stuck.get<std::string>());
    }
    screen.title = json.value("title", "");
    // On a non-const json, operator[] inserts null when "elements" is missing, and iterating null
    // runs zero times.
    for (const auto& item : json["elements"]) {
        Drawn element;
        element.kind = item.value("kind", "");
        element.text = item.value("text", "");
        element.x = item.value("x", 0.0);
        element.y = item.value("y", 0.0);
        element.w = item.value("w", 0.0);
        element.h = item.value("h", 0.0);
        element.covered = item.value("covered", false);
        // The whole item is kept, so samePicture compares every field the program reports, not
        // only the ones parsed here.
        element.details = item;
        screen.elements.push_back(std::move(element));
    }
    return screen;
}

// The picture alone, without what runs: two reads of one resting screen give the same.
bool samePicture(const Screen& a, const Screen& b) {
    // Running is not compared; the callers check it separately with atRest.
    if (a.title != b.title || a.elements.size() != b.elements.size())
        return false;
    for (std::size_t i = 0; i < a.elements.size(); ++i)
        if (a.elements[i].details != b.elements[i].details)
            return false;
    return true;
}

} // namespace

Screen TourProgram::read() {
    return parseScreen(command("read"));
}

// Reads at least once, even with zero seconds; the deadline is checked after each read, so the
// wait can run one read and one pause past it.
bool TourProgram::waitFor(const std::function<bool(const Screen&)>& condition, double seconds) {
    const auto start = Clock::now();
    while (true) {
        if (condition(read()))
            return true;
        if (secondsSince(start) > seconds)
            return false;
        pause(0.15);
    }
}

std::optional<Drawn> TourProgram::waitForText(const std::string& text, double seconds,
                                              const std::string& kind) {
    std::optional<Drawn> found;
    waitFor(
        [&](const Screen& screen) {
            // The last read wins, so a timeout leaves nullopt.
            found = screen.find(text, kind);
            return found.has_value();
        },
        seconds);
    return found;
}

std::optional<Drawn> TourProgram::waitForTextWhileItMayCome(const std::string& text, double seconds,
                                                            const std::string& kind) {
    const auto start = Clock::now();
    std::optional<Screen> last;
    while (true) {
        Screen now = read();
        if (auto found = now.find(text, kind))
            return found;
        // A busy machine may bring it late: only a program at rest, with nothing left that could
        // still bring it, has settled that it does not come.
        const bool atRest = last && samePicture(*last, now) && now.running.atRest(kRestHorizon);
        if ((atRest && secondsSince(start) > seconds) || secondsSince(start) > kLongestWait)
            return std::nullopt;
        last = std::move(now);
        pause(0.15);
    }
}

bool TourProgram::tapText(const std::string& text, double seconds, const std::string& kind) {
    auto element = waitForText(text, seconds, kind);
    if (!element)
        return false;
    const auto seen = Clock::now();
    // A screen sliding in is tapped once it stands still, as a person waits for it, and never in the
    // blink it came in: the program takes no second push that close behind the one that brought it
    // (350 ms), and it was brought before it was seen, however slow the machine. The look that finds
    // it still is the last one before the tap, so a list rebuilt meanwhile is never tapped blind.
    constexpr double kPersonsPause = 0.5;
    // At most 40 looks of 0.2 s each; if the element never stands still, it is tapped where the
    // last look saw it.
    for (int look = 0; look < 40; ++look) {
        pause(0.2);
        auto now = read().find(text, kind);
        if (!now)
            return false;
        // Within half a point of the previous look counts as standing still.
        const bool still = std::abs(now->x - element->x) < 0.5 && std::abs(now->y - element->y) < 0.5;
        element = now;
        if (still && secondsSince(seen) >= kPersonsPause)
            break;
    }
    tap(*element);
    return true;
}

bool TourProgram::tapUntilShown(const Drawn& element, const std::string& text, int attempts) {
    // Each attempt waits up to 8 s; with zero attempts nothing is tapped and the result is false.
    for (int attempt = 0; attempt < attempts; ++attempt) {
        tap(element);
        if (waitForText(text, 8))
            return true;
    }
    return false;
}

void TourProgram::settle(double seconds) {
    const auto start = Clock::now();
    std::optional<Screen> last;
    while (true) {
        // The raw reply is read here because parseScreen would turn an error reply into an empty
        // screen.
        const std::string reply = command("read");
        if (reply.rfind("error:", 0) == 0)
            return; // the program is gone: its journey says so
        Screen now = parseScreen(reply);
        if (last && samePicture(*last, now) && now.running.atRest(kRestHorizon)) {
            // A block's completion that no animation will bring any more leaves whatever waits for it
            // (a guard, a button) stuck: owed so at two reads in a row, it never comes.
            if (!now.running.completionsStuck.empty() &&
                now.running.completionsStuck == last->running.completionsStuck) {
                std::ostringstream owed;
                for (const auto& completion : now.running.completionsStuck)
                    owed << "\n  " << completion;
                ADD_FAILURE() << "at rest on the screen headed \"" << heading(now)
                              << "\" animation completions are still owed, with nothing left to bring them:"
                              << owed.str() << "\n"
                              << now.dump();
            }
            expectIdle();
            return;
        }
        if (secondsSince(start) > seconds) {
            ADD_FAILURE() << "the screen headed \"" << heading(now) << "\" did not come to rest within "
                          << seconds << " s: "
                          << (now.running.atRest(kRestHorizon) ? std::string("its picture kept changing")
                                                               : "still running: " + now.running.describe())
                          << "\n"
                          << now.dump();
            return;
        }
        last = std::move(now);
        pause(0.15);
    }
}

std::optional<long> TourProgram::mainThreadSleeps() const {
    if (!m_program || !m_program->started())
        return std::nullopt;
    const auto pid = std::to_string(m_program->pid());
    // The task whose id equals the pid is the main thread.
    std::ifstream status("/proc/" + pid + "/task/" + pid + "/status");
    constexpr std::string_view kField = "voluntary_ctxt_switches:";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(kField, 0) == 0)
            return std::stol(line.substr(kField.size()));
    return std::nullopt;
}

std::string TourProgram::heading(const Screen& screen) {
    std::string heading;
    for (const auto& label : screen.all("label"))
        if (label.y >= 20 && label.y < 64 && !label.text.empty())
            heading += (heading.empty() ? "" : " ") + label.text;
    return heading;
}

bool TourProgram::expectIdle() {
    // A frame drawn for nothing comes 60 times a second; a quiet screen wakes a few times in a stretch
    // (a late picture, a caret's blink). A stretch with a burst of answers is measured once more.
    constexpr double kStretch = 1.5;
    constexpr long kMostWakeUps = 12;
    long wakeUps = 0;
    // A second stretch is measured only when the first one goes over; the failure reports the
    // second stretch's count.
    for (int stretch = 0; stretch < 2; ++stretch) {
        const auto before = mainThreadSleeps();
        pause(kStretch);
        const auto after = mainThreadSleeps();
        if (!before || !after)
            return true; // the program is gone: its journey says so
        wakeUps = *after - *before;
        if (wakeUps <= kMostWakeUps)
            return true;
    }
    const Screen screen = read();
    ADD_FAILURE() << "at rest on the screen headed \"" << heading(screen)
                  << "\" the program's main thread woke " << wakeUps << " times in " << kStretch
                  << " s with nothing asked of it, twice over: something keeps "
                  << "running (a timer, an animation, a redraw)\n"
                  << screen.dump();
    return false;
}

std::filesystem::path TourProgram::picture(const std::string& name) {
    const auto path = pictureFolder() / (m_journey + "-" + name + ".png");
    // Removing the old file first means that a screenshot that fails leaves no stale picture
    // behind.
    std::filesystem::remove(path);
    command("screenshot " + path.string());
    return path;
}

std::vector<std::string> TourProgram::handOffs() const {
    std::vector<std::string> links;
    std::ifstream file(m_folder.path() / "bin" / "hand-offs.txt");
    // The opener script appends one link per line.
    for (std::string line; std::getline(file, line);)
        if (!line.empty())
            links.push_back(line);
    return links;
}

void TourProgram::releaseOpener() {
    // Creating the empty file is what ends the waiting loop in the opener script.
    std::ofstream(m_folder.path() / "bin" / "release");
}

std::optional<platform::Json> TourProgram::stored(const std::string& key) const {
    auto defaults = platform::UserDefaults::open(dataFolder() / platform::UserDefaults::kFileName);
    // nullopt when the defaults file cannot be opened or has no such key.
    return defaults ? defaults->objectForKey(key) : std::nullopt;
}

std::optional<int> TourProgram::quit() {
    // Resetting m_socket is what lets restart() and restartWithServices() proceed.
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
    return m_program ? m_program->terminate(60.0) : std::nullopt;
}

} // namespace tour
