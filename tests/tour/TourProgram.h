#pragma once
// One run of the real program for a journey of the tour: the sample services on loopback, the program
// on SDL's headless driver with its own data folder, trusting the services' CA, and a stand-in for the
// desktop's opener that writes down every link handed to it. The test only gives input (taps, drags,
// keys, typing) through the program's automation channel and reads what the window draws, what the
// program stored in its data folder, and the hand-offs.
#include "platform/foundation/Json.h"
#include "support/ChildProcess.h"
#include "support/SampleServices.h"
#include "support/TestEnvironment.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tour {

// One thing drawn: its kind (label, button, field, segment, pin, link, ...), its text and where it is
// shown, in window points.
struct Drawn {
    std::string kind;
    std::string text;
    double x = 0, y = 0, w = 0, h = 0;
    bool covered = false;
    nlohmann::json details;

    double midX() const { return x + w / 2; }
    double midY() const { return y + h / 2; }
    std::string describe() const;
};

// What the program says will still change the picture by itself, read with it.
struct Running {
    std::vector<std::string> animations; // in the window, one waiting out its delay included
    long work = 0;                       // background work whose result comes back to the screen
    long tickers = 0;                    // repeating timers stepping something (a glide, a count-up)
    std::optional<double> nextTimer;     // seconds until the earliest delayed call, if any
    // Animation blocks and transactions whose completion has not run: where each was asked for and what
    // it waits for; and those of them that nothing will bring any more (none of their animations runs,
    // not even one waiting out its delay or on a view not shown). None may be stuck.
    std::vector<std::string> completionsOwed;
    std::vector<std::string> completionsStuck;

    // Nothing runs, and no delayed call comes within `horizon` seconds.
    bool atRest(double horizon) const {
        return animations.empty() && work == 0 && tickers == 0 && (!nextTimer || *nextTimer > horizon);
    }
    std::string describe() const;
};

// What the window shows at one moment (only what nothing opaque hides).
struct Screen {
    std::string title;
    std::vector<Drawn> elements;
    Running running;

    std::optional<Drawn> find(const std::string& text, const std::string& kind = {}) const;
    std::optional<Drawn> findContaining(const std::string& part, const std::string& kind = {}) const;
    // The buttons whose picture is the named resource.
    std::optional<Drawn> findImageButton(const std::string& image) const;
    bool has(const std::string& text) const { return find(text).has_value(); }
    // Every text of the kind in reading order (top to bottom, then left to right).
    std::vector<Drawn> all(const std::string& kind) const;
    std::string dump() const;
};

struct Options {
    std::vector<std::string> arguments; // extra program arguments
    // When set, the program keeps its secrets in the desktop's keyring, as items of this service
    // (instead of memory for the run).
    std::string keyringService;
    // The program's console output goes to a file of the run (log()), not to the test's output.
    bool keepLog = false;
    // The desktop's opener writes the link down and then looks for a browser as long as the journey
    // holds it (releaseOpener()), then this many seconds more, as on a busy desktop; it finds none and
    // ends as xdg-open does then (status 3). So the journey sees the wait however slow the machine.
    std::optional<double> openerFindsNothingAfter;
    // The desktop's opener writes the link down and stays running, as one that started a browser for
    // it does, until the journey lets it go (releaseOpener()) or its folder is gone; it then ends with
    // success.
    bool openerKeepsRunning = false;
    // The program is given no data folder: it uses the default one, under a home of the journey's own.
    bool defaultDataFolder = false;
    // The port the services are to keep (as tools/run keeps one between runs); without it they take
    // any free port at each start.
    std::optional<int> keptPort;
};

class TourProgram {
public:
    // A delayed call due within this many seconds still changes the screen: it is not at rest yet (the
    // idle check that follows a rest measures this long).
    static constexpr double kRestHorizon = 4;
    // The longest any step waits for something that may still come.
    static constexpr double kLongestWait = 90;

    explicit TourProgram(const std::string& journey, Options options = {});
    ~TourProgram();

    // Empty when the program runs and answers; else why not.
    const std::string& failure() const { return m_failure; }
    const testsupport::SampleServices& services() const { return m_services; }

    // Input.
    void tap(double x, double y);
    void tap(const Drawn& element) { tap(element.midX(), element.midY()); }
    // A press, a move in steps, a release: a swipe or a scroll, as a hand does it.
    void drag(double fromX, double fromY, double toX, double toY, int steps = 8);
    // The same in parts, for a hand that holds on between them: the button pressed, the pointer moved
    // from one place to another in steps, the button let go.
    void press(double x, double y);
    void moveTo(double fromX, double fromY, double toX, double toY, int steps = 8);
    void release(double x, double y);
    void type(const std::string& text);
    void key(const std::string& name);

    // What is drawn now.
    Screen read();
    // Reads until `condition` holds (true) or `seconds` pass (false).
    bool waitFor(const std::function<bool(const Screen&)>& condition, double seconds = 30);
    // The element with that exact text once it is shown (and nothing hides it).
    std::optional<Drawn> waitForText(const std::string& text, double seconds = 30,
                                     const std::string& kind = {});
    // For what comes only sometimes (a first visit's hint or question): the element with that text once
    // it shows, or nullopt once at least `seconds` have passed and the program is at rest without it
    // (nothing runs that could still bring it), however slow the machine.
    std::optional<Drawn> waitForTextWhileItMayCome(const std::string& text, double seconds,
                                                   const std::string& kind = {});
    // Taps the text once it is shown; false (with a message) when it never is.
    bool tapText(const std::string& text, double seconds = 30, const std::string& kind = {});
    // Taps `element` until `text` shows (a control still busy with the last tap ignores a new one, and a
    // person taps again); false when it never does.
    bool tapUntilShown(const Drawn& element, const std::string& text, int attempts = 3);
    // Waits until the program is at rest on the screen: nothing is left that would change it (no
    // animation in the window, no request or other background work of the program on its way, no
    // delayed call due before the idle check ends) and two reads in a row show the same. A screen at
    // rest must then owe no animation completion that nothing will bring, and cost nothing (expectIdle()).
    // One that does not come to rest within `seconds` fails the test, naming the screen and what still runs.
    void settle(double seconds = 30);
    // Whether the program's main thread sleeps while nothing is asked of it: over a quiet stretch it
    // wakes a few times at most (an answer arriving, a caret's blink), never for every frame. Adds a
    // failure naming the screen when it does not.
    bool expectIdle();
    // How many times the program's main thread has gone to sleep so far; nullopt once it is gone.
    std::optional<long> mainThreadSleeps() const;
    // The screen's name for messages: what its navigation bar reads.
    static std::string heading(const Screen& screen);

    // The window as drawn now, saved as <journey>-<name>.png in the build's tests/tour/pictures; the path.
    std::filesystem::path picture(const std::string& name);
    double scale() const { return m_scale; }

    // What was stored and handed over.
    std::vector<std::string> handOffs() const;
    // Lets the opener of openerFindsNothingAfter or openerKeepsRunning go on to its end.
    void releaseOpener();
    // A value the program keeps between launches (read once it has quit).
    std::optional<platform::Json> stored(const std::string& key) const;
    // Ends the program as the desktop does (SIGTERM); its exit status.
    std::optional<int> quit();
    // Starts the program again, after quit(), with the same data folder and services; false (see
    // failure()) when it does not come up.
    bool restart();
    // Starts the sample services and then the program again, after quit(), as a new tools/run does:
    // the services from their folder (the same certificates, settings and kept port), the program with
    // the same data folder. False (see failure()) when either does not come up.
    bool restartWithServices();

    // The program's data folder.
    std::filesystem::path dataFolder() const {
        return m_options.defaultDataFolder ? m_folder.path() / "xdg" / "vantorra" : m_folder.path() / "data";
    }
    // All the program wrote to its console so far (with Options::keepLog).
    std::string log() const;

    static std::filesystem::path pictureFolder();

private:
    void launch();
    std::string command(const std::string& line);
    Options m_options;
    testsupport::SampleServices m_services{{}, m_options.keptPort};
    testsupport::TempDir m_folder{"hvtour"};
    std::string m_journey;
    std::unique_ptr<testsupport::ChildProcess> m_program;
    int m_socket = -1;
    std::string m_buffer;
    std::string m_failure;
    double m_scale = 1;
};

} // namespace tour
