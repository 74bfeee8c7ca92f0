/*
 * Tests the desktop front end that turns SDL mouse, wheel, keyboard and window events into the
 * touch-based interface. The pointer and key translators are fed directly, the frame throttle and
 * option parser are tested on their own, and DesktopWindow is opened on a real display when one
 * can be had. Window tests point the process at an X display of its own, so other tests' windows
 * cannot wake or redraw it. Without a display they skip, unless the environment requires one. The
 * fixture lays a multi-touch TouchLog over the window, so pointer tests compare the phases,
 * identifiers and points it recorded.
 */
#include "UiTestSupport.h"

#include "platform/desktop/DesktopOptions.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/FrameThrottle.h"
#include "platform/desktop/KeyTranslator.h"
#include "platform/desktop/PointerTranslator.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "support/PrivateDisplay.h"
#include "support/TestEnvironment.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <thread>

using namespace platform;

namespace {

// Records the touches a view receives, with their locations in window points.
struct TouchLog : View {
    using View::View;
    // One entry per touch per call, made of the phase, the identifier and the window point
    // truncated to whole points.
    std::vector<std::string> entries;
    void note(const char* phase, const TouchSet& touches) {
        for (const auto& t : touches) {
            const Point p = t->locationInView(nullptr);
            entries.push_back(std::string(phase) + " " + std::to_string(t->identifier()) + " " +
                              std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
        }
    }
    void touchesBegan(const TouchSet& t, const Event&) override { note("began", t); }
    void touchesMoved(const TouchSet& t, const Event&) override { note("moved", t); }
    void touchesEnded(const TouchSet& t, const Event&) override { note("ended", t); }
    void touchesCancelled(const TouchSet& t, const Event&) override { note("cancelled", t); }
};

class DesktopInputTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Multiple touch is enabled so that the second finger of a pinch reaches the view too. The
        // 320 by 568 surface covers every point these tests press at.
        surface = std::make_shared<TouchLog>(Rect(0, 0, 320, 568));
        surface->setMultipleTouchEnabled(true);
        window->addSubview(surface);
    }
    // Points this process at an X display of its own: what a window test sees and counts then comes
    // from its own window, whatever other tests' windows do. False, with the reason, without one.
    static bool usePrivateDisplay(std::string& reason) {
        const auto& display = testsupport::PrivateDisplay::ofThisProcess();
        // An empty name means the process has no display of its own, and failure() then gives the
        // reason.
        if (display.name().empty()) {
            reason = "no display of the test's own: " + display.failure();
            return false;
        }
        setenv("DISPLAY", display.name().c_str(), 1);
        // Overwriting DISPLAY and clearing WAYLAND_DISPLAY leaves the X display as the only one
        // the environment names.
        unsetenv("WAYLAND_DISPLAY");
        return true;
    }
    // The window on that display, or null with the reason to skip (no display, or SDL cannot open one).
    std::unique_ptr<DesktopWindow> openOnDisplay(std::string& reason) {
        if (!usePrivateDisplay(reason))
            return nullptr;
        const char* saved = std::getenv("SDL_VIDEODRIVER");
        // The value is copied into a string because setenv may overwrite what getenv returned. SDL
        // is forced onto X for the open, and the variable is then restored or removed so that
        // later tests see it as before.
        const std::string previous = saved ? saved : "";
        setenv("SDL_VIDEODRIVER", "x11", 1);
        auto desktop = DesktopWindow::open(*window, 1.0, reason);
        if (saved)
            setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        return desktop;
    }
    // The test command provides a display: there these tests must run, not skip.
    static bool displayRequired() {
        const char* required = std::getenv("HV_REQUIRE_DISPLAY");
        // The variable counts as required only when it is set, non-empty and not "0".
        return required && *required && std::string(required) != "0";
    }
    std::shared_ptr<TouchLog> surface;
};

TEST_F(DesktopInputTest, MouseBecomesOneFingerScaledToPoints) {
    // At scale 2, pixels halve into points. The press at (200, 400) begins touch 1 at (100, 200),
    // and the release at (240, 410) ends it at (120, 205). The drag after the release finds
    // nothing pressed.
    PointerTranslator pointer(*window, 2.0);
    pointer.press(200, 400, false);
    pointer.drag(220, 400);
    pointer.release(240, 410);
    pointer.drag(300, 300); // not pressed: nothing
    EXPECT_EQ((std::vector<std::string>{"began 1 100,200", "moved 1 110,200", "ended 1 120,205"}),
              surface->entries);
}

TEST_F(DesktopInputTest, ModifierDragMakesAMirroredSecondFinger) {
    PointerTranslator pointer(*window, 1.0);
    // The modifier starts a pinch, so a second touch begins at the press point. Each move of the
    // first touch is mirrored through that point: (2·100 - 120, 2·100 - 110) = (80, 90). On
    // release, the second touch ends first.
    pointer.press(100, 100, true);
    EXPECT_TRUE(pointer.isPinching());
    pointer.drag(120, 110);
    pointer.release(130, 100);
    EXPECT_EQ((std::vector<std::string>{"began 1 100,100", "began 2 100,100", "moved 1 120,110",
                                        "moved 2 80,90", "ended 2 70,100", "ended 1 130,100"}),
              surface->entries);
}

TEST_F(DesktopInputTest, LosingFocusCancelsTheTouches) {
    PointerTranslator pointer(*window, 1.0);
    pointer.press(10, 30, true);
    // Both touches of the pinch are cancelled, and the last entry is touch 1's, at the press
    // point.
    pointer.cancel();
    EXPECT_FALSE(pointer.isPressed());
    EXPECT_EQ("cancelled 1 10,30", surface->entries.back());
}

TEST_F(DesktopInputTest, RecognizerThatBeginsTakesTheTouchFromTheView) {
    // A minimal drag recognizer: begins after 10 points of movement.
    struct Drag : GestureRecognizer {
        Point start;
        void touchesBegan(const TouchSet& t, const Event&) override { start = t.front()->windowLocation(); }
        void touchesMoved(const TouchSet& t, const Event&) override {
            const Point p = t.front()->windowLocation();
            // The drag begins only after more than 10 points along x, measured from where the
            // touch began. Moves after that report Changed.
            if (state() == State::Possible && std::abs(p.x - start.x) > 10)
                setState(State::Began);
            else if (state() == State::Began || state() == State::Changed)
                setState(State::Changed);
        }
        void touchesEnded(const TouchSet&, const Event&) override {
            // A touch that ends before the drag began fails the recognizer; otherwise the gesture
            // ends.
            setState(state() == State::Possible ? State::Failed : State::Ended);
        }
    };
    auto drag = std::make_shared<Drag>();
    std::vector<GestureRecognizer::State> states;
    drag->addTarget(this, [&](GestureRecognizer& r) { states.push_back(r.state()); });
    surface->addGestureRecognizer(drag);
    PointerTranslator pointer(*window, 1.0);
    pointer.press(50, 50, false);
    // The move to 55 is only 5 points, so the view still sees it. At 80 the recognizer begins and
    // the view's touch is cancelled there, and the view records nothing after that.
    pointer.drag(55, 50);
    pointer.drag(80, 50);
    pointer.drag(90, 50);
    pointer.release(90, 50);
    EXPECT_EQ((std::vector<std::string>{"began 1 50,50", "moved 1 55,50", "cancelled 1 80,50"}),
              surface->entries);
    EXPECT_EQ((std::vector<GestureRecognizer::State>{GestureRecognizer::State::Began,
                                                     GestureRecognizer::State::Changed,
                                                     GestureRecognizer::State::Ended}),
              states);
    // The target is called for Began, Changed and Ended, and once the gesture ends the recognizer
    // is back at Possible.
    EXPECT_EQ(GestureRecognizer::State::Possible, drag->state());
}

TEST_F(DesktopInputTest, KeysEditTheFocusedFieldAndRotateTheDevice) {
    auto field = std::make_shared<TextField>(Rect(0, 0, 100, 30));
    window->addSubview(field);
    field->becomeFirstResponder();
    KeyTranslator keys(*window);
    // Typed text reaches the first responder through textTyped. Backspace is handled, returning
    // true, and deletes the b. A plain letter maps to Other, and pressing Other handles nothing.
    keys.textTyped("ab");
    EXPECT_TRUE(keys.keyPressed(KeyTranslator::keyForSdlKeycode(SDLK_BACKSPACE)));
    EXPECT_EQ("a", field->text());
    EXPECT_EQ(DesktopKey::Return, KeyTranslator::keyForSdlKeycode(SDLK_RETURN));
    EXPECT_EQ(DesktopKey::Tab, KeyTranslator::keyForSdlKeycode(SDLK_TAB));
    EXPECT_EQ(DesktopKey::Other, KeyTranslator::keyForSdlKeycode(SDLK_a));
    EXPECT_FALSE(keys.keyPressed(DesktopKey::Other));

    int rotations = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(Device::OrientationDidChangeNotification,
                                                                 [&] { ++rotations; });
    const std::vector<DeviceOrientation> expected = {
        DeviceOrientation::LandscapeLeft, DeviceOrientation::LandscapeRight, DeviceOrientation::Portrait};
    for (auto orientation : expected) {
        // Each F5 turns the device one step, through landscape left, landscape right and back to
        // portrait, and posts one orientation notification.
        keys.keyPressed(KeyTranslator::keyForSdlKeycode(SDLK_F5));
        EXPECT_EQ(orientation, Device::current().orientation());
    }
    EXPECT_EQ(3, rotations);
    // Escape takes first-responder status from the field.
    keys.keyPressed(DesktopKey::Escape);
    EXPECT_FALSE(field->isFirstResponder());
}

TEST(KeyTranslator, EditingKeysAndClipboardShortcuts) {
    struct Case {
        int keycode;
        KeyModifiers modifiers;
        DesktopKey key;
    };
    const KeyModifiers none;
    const KeyModifiers shift{true, false};
    const KeyModifiers control{false, true};
    // Arrow keys keep their meaning with Shift held. Ctrl with a, c, x or v, Ctrl+Insert,
    // Shift+Delete and Shift+Insert give the editing commands. A letter without Ctrl stays Other,
    // even with Shift.
    const Case cases[] = {
        {SDLK_LEFT, none, DesktopKey::Left},     {SDLK_RIGHT, shift, DesktopKey::Right},
        {SDLK_UP, none, DesktopKey::Up},         {SDLK_DOWN, none, DesktopKey::Down},
        {SDLK_HOME, control, DesktopKey::Home},  {SDLK_END, none, DesktopKey::End},
        {SDLK_DELETE, none, DesktopKey::Delete}, {SDLK_a, control, DesktopKey::SelectAll},
        {SDLK_c, control, DesktopKey::Copy},     {SDLK_x, control, DesktopKey::Cut},
        {SDLK_v, control, DesktopKey::Paste},    {SDLK_INSERT, control, DesktopKey::Copy},
        {SDLK_DELETE, shift, DesktopKey::Cut},   {SDLK_INSERT, shift, DesktopKey::Paste},
        {SDLK_a, none, DesktopKey::Other},       {SDLK_v, shift, DesktopKey::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyTranslator::keyForSdlKeycode(c.keycode, c.modifiers), c.key)
            << SDL_GetKeyName(c.keycode);
    // Left shift and right control each count for their modifier.
    const KeyModifiers both = KeyModifiers::fromSdl(KMOD_LSHIFT | KMOD_RCTRL);
    EXPECT_TRUE(both.shift);
    EXPECT_TRUE(both.control);
}

TEST_F(DesktopInputTest, KeysSelectCopyAndPasteInTheFocusedField) {
    auto field = std::make_shared<TextField>(Rect(0, 0, 200, 30));
    window->addSubview(field);
    field->setText("Harrow Lane");
    field->becomeFirstResponder();
    KeyTranslator keys(*window);
    const KeyModifiers shift{true, false};
    const KeyModifiers control{false, true};
    keys.keyPressed(DesktopKey::Home);
    // Home moves to the start, and the selection then covers the first word, which Ctrl+C puts on
    // the general pasteboard.
    keys.keyPressed(DesktopKey::Right, {true, true}); // Shift+Ctrl+Right: the first word
    EXPECT_EQ(field->selectedRange(), (CharacterRange{0, 6}));
    EXPECT_TRUE(keys.keyPressed(KeyTranslator::keyForSdlKeycode(SDLK_c, control), control));
    EXPECT_EQ(Pasteboard::general().string(), "Harrow");
    // End and a typed space come first, then Paste appends the copied word.
    keys.keyPressed(DesktopKey::End);
    keys.textTyped(" ");
    EXPECT_TRUE(keys.keyPressed(DesktopKey::Paste));
    EXPECT_EQ(field->text(), "Harrow Lane Harrow");
    // Shift+Left selects the last character and Delete removes it.
    keys.keyPressed(DesktopKey::Left, shift);
    keys.keyPressed(DesktopKey::Delete);
    EXPECT_EQ(field->text(), "Harrow Lane Harro");
    EXPECT_FALSE(keys.keyPressed(DesktopKey::Copy)) << "nothing selected";
}

TEST_F(DesktopInputTest, TheWheelScrollsWhatIsUnderThePointer) {
    auto list = std::make_shared<ScrollView>(Rect(0, 0, 320, 300));
    list->setContentSize({640, 3000});
    window->addSubview(list);
    // Scale 2 turns the pointer at (100, 100) into (50, 50), which is inside the list.
    PointerTranslator pointer(*window, 2.0);
    // One notch towards the person scrolls the content up by a step, then it glides on.
    EXPECT_TRUE(pointer.wheel(100, 100, 0, -1));
    EXPECT_EQ(list->contentOffset().y, PointerTranslator::kWheelStep);
    advance(2);
    const double rest = list->contentOffset().y;
    EXPECT_GT(rest, PointerTranslator::kWheelStep);
    // With Shift a vertical wheel goes sideways; below the list nothing scrolls.
    EXPECT_TRUE(pointer.wheel(100, 100, 0, -1, true));
    // The horizontal step lands on x, while y stays where the glide stopped. Pixel y 900 is point
    // 450, below the 300-point list.
    EXPECT_EQ(list->contentOffset(), Point(PointerTranslator::kWheelStep, rest));
    EXPECT_FALSE(pointer.wheel(100, 900, 0, -1));
    advance(2);
}

TEST(FrameThrottle, DrawsOnlyChangesAtMostSixtyTimesASecond) {
    FrameThrottle throttle;
    // With nothing changed nothing is drawn, and a change draws at once.
    EXPECT_FALSE(throttle.shouldDraw(0, false));
    EXPECT_TRUE(throttle.shouldDraw(0, true));
    throttle.didDraw(10.0);
    // Five milliseconds after the frame at 10.0 is too soon. The wait is the rest of the 1/60 s
    // frame, about 11.7 ms. With nothing changed, the wait is the full maximum passed in, 1.0.
    EXPECT_FALSE(throttle.shouldDraw(10.005, true));
    EXPECT_NEAR(1.0 / 60 - 0.005, throttle.waitTime(10.005, true, 1.0), 1e-9);
    EXPECT_EQ(1.0, throttle.waitTime(10.005, false, 1.0));
    EXPECT_TRUE(throttle.shouldDraw(10.0 + 1.0 / 60, true));
}

TEST(DesktopOptions, ScaleIsLeftToTheScreenUnlessGivenAndRejectsNonsense) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<double> scale;
        bool ok;
    };
    // An absent option leaves the scale to the screen. A value that is not a number, is out of
    // range like 9, or is missing gives an error and leaves scale unset.
    const std::vector<Case> cases = {
        {{}, std::nullopt, true},
        {{"--scale", "1"}, 1.0, true},
        {{"--scale=3"}, 3.0, true},
        {{"--scale", "1.5"}, 1.5, true},
        {{"--scale", "x"}, std::nullopt, false},
        {{"--scale", "9"}, std::nullopt, false},
        {{"--scale"}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        DesktopOptions options;
        std::vector<std::string> rest;
        const auto error = DesktopOptions::parse(c.arguments, options, &rest);
        EXPECT_EQ(c.ok, !error.has_value());
        EXPECT_EQ(c.scale, options.scale);
    }
    DesktopOptions options;
    std::vector<std::string> rest;
    // Arguments the parser does not own come back in rest, in their original order.
    DesktopOptions::parse({"--data", "/tmp/x", "--scale", "1.5"}, options, &rest);
    EXPECT_EQ((std::vector<std::string>{"--data", "/tmp/x"}), rest);
}

TEST_F(DesktopInputTest, WithoutADisplayTheWindowRefusesClearly) {
    const char* saved = std::getenv("DISPLAY");
    const std::string display = saved ? saved : "";
    const char* savedWayland = std::getenv("WAYLAND_DISPLAY");
    const std::string wayland = savedWayland ? savedWayland : "";
    // With both display variables unset, open refuses and reports that there is no display.
    // Afterwards, only the variables that were set are restored.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::string error;
    auto desktop = DesktopWindow::open(*window, 2.0, error);
    EXPECT_FALSE(desktop);
    EXPECT_NE(std::string::npos, error.find("no display"));
    if (saved)
        setenv("DISPLAY", display.c_str(), 1);
    if (savedWayland)
        setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    window->setTitle("Home");
    // titleFor joins a fixed name and the window's title with an em dash.
    EXPECT_EQ("Vantorra \u2014 Home", DesktopWindow::titleFor(*window));
}

TEST_F(DesktopInputTest, OpensAndDrawsWhenADisplayIsThere) {
    std::string reason;
    auto desktop = openOnDisplay(reason);
    // When the environment requires a display, failing to open one fails the test; otherwise the
    // test is skipped.
    if (!desktop && displayRequired())
        FAIL() << reason;
    if (!desktop)
        GTEST_SKIP() << reason;
    surface->setBackgroundColor(Color::redColor());
    // The first turns handle the window's own events (exposure); then the frame is drawn and nothing is due.
    for (int turn = 0; turn < 20 && window->needsRedraw(); ++turn)
        EXPECT_TRUE(desktop->pump(0.02));
    EXPECT_FALSE(window->needsRedraw());
    testsupport::TempDir dir("screen");
    // The screenshot goes to a temporary folder, and saving it must report success.
    EXPECT_TRUE(desktop->saveScreenshot((dir.path() / "screen.png").string()));
}

// Nothing moves on the screen: the status bar's clock alone brings a frame, one at each new minute, and
// a timer for that minute is all the idle program waits for. A hidden bar shows no clock and waits for
// nothing.
TEST_F(DesktopInputTest, AnIdleWindowRedrawsItsClockOnceAtEachNewMinuteWhenADisplayIsThere) {
    advance(25); // 12:00:25 in the pinned time zone
    std::string reason;
    auto desktop = openOnDisplay(reason);
    if (!desktop && displayRequired())
        FAIL() << reason;
    if (!desktop)
        GTEST_SKIP() << reason;
    surface->setBackgroundColor(Color::whiteColor()); // the black clock shows on white
    int frames = 0;
    desktop->setFrameObserver([&](double) { ++frames; });
    // This pumps at least once, so events the display sent are handled even when nothing needs
    // drawing. It then keeps pumping until no redraw is due, for at most 20 turns of 20 ms.
    const auto drawWhatIsDue = [&] {
        for (int turn = 0; turn < 20 && (turn == 0 || window->needsRedraw()); ++turn)
            ASSERT_TRUE(desktop->pump(0.02));
        ASSERT_FALSE(window->needsRedraw());
    };
    const auto clockShown = [&](int minute) {
        const char* binary = std::getenv("HV_BINARY_DIR");
        // Screenshots are kept under the build folder named by the environment, or else the
        // current folder, with one file per minute.
        const auto folder = std::filesystem::path(binary && *binary ? binary : ".") / "ui-previews";
        std::filesystem::create_directories(folder);
        const auto path = folder / ("idle-clock-" + std::to_string(minute) + ".png");
        EXPECT_TRUE(desktop->saveScreenshot(path.string()));
        auto image = Image::imageWithContentsOfFile(path);
        // The strip around the centred clock, as pixels to compare.
        std::vector<std::uint32_t> pixels;
        if (!image) {
            ADD_FAILURE() << "no screenshot";
            // An empty strip is returned if the screenshot cannot be read back.
            return pixels;
        }
        // The strip is 60 by 16 pixels, x 130 to 189 and y 2 to 17, with each pixel packed as red,
        // green and blue bytes.
        for (int y = 2; y < 18; ++y)
            for (int x = 130; x < 190; ++x) {
                const Color c = image->pixelColor(x, y);
                pixels.push_back(static_cast<std::uint32_t>(c.red() * 255) << 16 |
                                 static_cast<std::uint32_t>(c.green() * 255) << 8 |
                                 static_cast<std::uint32_t>(c.blue() * 255));
            }
        return pixels;
    };
    drawWhatIsDue();
    std::vector<std::vector<std::uint32_t>> clocks{clockShown(0)};
    std::vector<double> waits;
    for (int minute = 1; minute <= 3; ++minute) {
        SCOPED_TRACE(minute);
        // The first wait is 35 s, from 12:00:25 to the minute, and each later wait is 60 s.
        const auto wait = RunLoop::main().timeUntilNextTimer();
        ASSERT_TRUE(wait) << "a timer wakes the idle program for the next minute";
        waits.push_back(*wait);
        // The display may send the window an event of its own at any time (an exposure on a busy
        // machine), which draws a frame too: what counts is what the clock asks for.
        advance(*wait - 1);
        EXPECT_FALSE(window->needsRedraw()) << "nothing to draw within the minute";
        drawWhatIsDue();
        // The final second reaches the minute, so the redraw falls due.
        advance(1);
        EXPECT_TRUE(window->needsRedraw()) << "the new minute is due";
        const int before = frames;
        drawWhatIsDue();
        EXPECT_GE(frames, before + 1) << "a frame at the new minute";
        clocks.push_back(clockShown(minute));
        // Each strip must differ from the one before, which shows the frame drew a changed clock.
        EXPECT_NE(clocks[clocks.size() - 2], clocks.back()) << "the clock shows the new minute";
    }
    EXPECT_EQ(waits, (std::vector<double>{35, 60, 60}));

    // Hiding the bar removes the clock's timer. Nothing is waited for, and two idle minutes bring
    // no redraw.
    StatusBar::shared().setHidden(true);
    drawWhatIsDue();
    EXPECT_FALSE(RunLoop::main().timeUntilNextTimer()) << "no clock to wait for";
    advance(120);
    EXPECT_FALSE(window->needsRedraw()) << "a hidden bar's clock asks for nothing";
}

// How many times the calling thread has gone to sleep (and so woken again) so far.
long sleepsOfThisThread() {
    std::ifstream status("/proc/thread-self/status");
    // Reads the Linux per-thread status. The line starting with this field holds the count, and -1
    // means the field was not found.
    constexpr std::string_view kField = "voluntary_ctxt_switches:";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(kField, 0) == 0)
            return std::stol(line.substr(kField.size()));
    return -1;
}

// Nothing to do: the window's own loop sleeps until something comes, headless (SDL's dummy driver has
// no events of its own to wait on) as on a display. Seconds of idling with no timer due cost its thread
// a handful of wake-ups at most, and work another thread posts still wakes it.
class IdleWindowTest : public DesktopInputTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(IdleWindowTest, TheLoopSleepsUntilWorkComes) {
    // The test runs once for SDL's dummy driver and once for X, and only X needs a display of the
    // process's own.
    const std::string driver = GetParam();
    // On an X display of its own: another test's window on a shared one (covering, focus, clipboard)
    // would wake the loop with work it really has.
    std::string reason;
    if (driver == "x11" && !usePrivateDisplay(reason)) {
        if (displayRequired())
            FAIL() << reason;
        GTEST_SKIP() << reason;
    }
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    const std::string previous = saved ? saved : "";
    // The driver is forced for this open and the variable restored afterwards, as in
    // openOnDisplay.
    setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
    std::string error;
    auto desktop = DesktopWindow::open(*window, 1.0, error);
    if (saved)
        setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    ASSERT_TRUE(desktop) << error;
    // SDL keeps the video driver it first started in a process. A run that finds another driver
    // already active cannot test this one, so it skips.
    if (driver != SDL_GetCurrentVideoDriver())
        GTEST_SKIP() << "SDL's video runs on " << SDL_GetCurrentVideoDriver() << " in this process already";
    // The first frame, and whatever the display sends a new window.
    for (int turn = 0; turn < 20 && (turn < 3 || window->needsRedraw()); ++turn)
        ASSERT_TRUE(desktop->pump(0.02));
    ASSERT_FALSE(window->needsRedraw());
    // No timer means nothing will wake the loop, and value_or(60) counts that as far enough away.
    ASSERT_GT(RunLoop::main().timeUntilNextTimer().value_or(60), 3) << "no timer due in the idle stretch";

    std::atomic<bool> worked{false};
    // After three real seconds, another thread posts work to the main loop, which marks it done
    // and stops the run.
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        RunLoop::main().post([&] {
            worked = true;
            desktop->stop();
        });
    });
    // Voluntary context switches during run() count how often the loop slept and woke again. Three
    // idle seconds may cost at most three.
    const long before = sleepsOfThisThread();
    desktop->run();
    const long wakeUps = sleepsOfThisThread() - before;
    other.join();
    EXPECT_TRUE(worked);
    EXPECT_LE(wakeUps, 3) << "over three idle seconds";
}

INSTANTIATE_TEST_SUITE_P(Drivers, IdleWindowTest, ::testing::Values("dummy", "x11"));

TEST_F(DesktopInputTest, DroppedFilesAndWindowEventsReachTheProgramWhenADisplayIsThere) {
    std::string reason;
    auto desktop = openOnDisplay(reason);
    if (!desktop && displayRequired())
        FAIL() << reason;
    if (!desktop)
        GTEST_SKIP() << reason;
    struct Delegate : ApplicationDelegate {
        bool didFinishLaunchingWithOptions(const LaunchOptions&) override { return true; }
        void applicationWillTerminate() override { terminated = true; }
        bool terminated = false;
    };
    // The shared application is reset and launched with a delegate that records termination. The
    // window's own events are then drained until SDL's queue is empty or the pump ends.
    auto delegate = std::make_shared<Delegate>();
    Application::shared().reset();
    Application::shared().setDelegate(delegate);
    Application::shared().launch();
    std::vector<std::string> dropped;
    desktop->setFileDropHandler([&](const std::string& path) { dropped.push_back(path); });
    while (desktop->pump(0)) // the window's own events first
        if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
            break;

    // A dropped file and a focus loss pushed together are both handled in one pump. The handler
    // gets the path exactly as given, space included, and the application becomes inactive.
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.file = SDL_strdup("/tmp/code 128.png");
    SDL_PushEvent(&drop);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    EXPECT_TRUE(desktop->pump(0));
    EXPECT_EQ(dropped, std::vector<std::string>{"/tmp/code 128.png"});
    EXPECT_EQ(Application::shared().applicationState(), ApplicationState::Inactive);

    // A close request makes pump return false and calls the delegate's applicationWillTerminate.
    // The reset afterwards leaves the shared application fresh for other tests.
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    EXPECT_FALSE(desktop->pump(0)) << "closing ends the run";
    EXPECT_TRUE(delegate->terminated);
    Application::shared().reset();
}

TEST_F(DesktopInputTest, ClipboardWheelAndRotationReachTheWindowWhenADisplayIsThere) {
    std::string reason;
    auto desktop = openOnDisplay(reason);
    if (!desktop)
        GTEST_SKIP() << reason;
    struct Turning : ApplicationDelegate {
        bool didFinishLaunchingWithOptions(const LaunchOptions&) override { return true; }
        // Allowing every orientation but upside down lets the interface follow the device into
        // landscape.
        unsigned supportedInterfaceOrientationsForWindow(Window&) override {
            return kInterfaceOrientationMaskAllButUpsideDown;
        }
    };
    Application::shared().reset();
    Application::shared().setDelegate(std::make_shared<Turning>());
    auto root = std::make_shared<ViewController>();
    ViewController::setRootViewController(*window, root);
    auto list = std::make_shared<ScrollView>(Rect(0, 100, 320, 300));
    list->setContentSize({320, 3000});
    root->view()->addSubview(list);
    auto field = std::make_shared<TextField>(Rect(10, 40, 300, 30));
    root->view()->addSubview(field);
    field->setText("Copper Row 9");
    field->becomeFirstResponder();
    // Pumps until SDL's queue is empty or the run ends.
    auto drain = [&] {
        while (desktop->pump(0))
            if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
                break;
    };
    // Pushes one key-down event with the given modifiers into SDL's queue.
    auto key = [](int keycode, Uint16 modifiers) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = keycode;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    };
    drain();

    // Ctrl+A, Ctrl+C: the desktop's clipboard has the text.
    key(SDLK_a, KMOD_LCTRL);
    key(SDLK_c, KMOD_LCTRL);
    drain();
    char* copied = SDL_GetClipboardText();
    EXPECT_STREQ(copied, "Copper Row 9");
    SDL_free(copied);
    // Text another program copied comes in with Ctrl+V.
    SDL_SetClipboardText("Tin Street 4");
    // Right Ctrl works the same as left.
    key(SDLK_v, KMOD_RCTRL);
    drain();
    EXPECT_EQ(field->text(), "Tin Street 4");

    // The wheel over the list scrolls it.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    wheel.wheel.preciseY = -2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    // At scale 1, the pointer at (160, 250) is over the list, which covers y 100 to 400. Two
    // notches must scroll it at least two steps.
    wheel.wheel.mouseX = 160;
    wheel.wheel.mouseY = 250;
    SDL_PushEvent(&wheel);
    drain();
    EXPECT_GE(list->contentOffset().y, 2 * PointerTranslator::kWheelStep);

    // F5 turns the device; the interface follows and the window takes the landscape size.
    key(SDLK_F5, 0);
    drain();
    EXPECT_EQ(window->bounds().size, Size(568, 320));
    // One more pump lets the desktop window take the landscape size in pixels.
    ASSERT_TRUE(desktop->pump(0));
    EXPECT_EQ(desktop->sizeInPixels(), std::make_pair(568, 320));
    // The shared application and the root controller are cleared for the tests that follow.
    Application::shared().reset();
    ViewController::setRootViewController(*window, nullptr);
}

} // namespace
