// The test-only automation channel the tour drives the program through: what it reads out of the
// window (only what is shown, never a secret), and input that takes the desktop's own way in.
#include "platform/desktop/DesktopAutomation.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/DrawnElements.h"
#include "platform/foundation/BackgroundWork.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/FrameImageDecoder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/OwedCompletions.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/Window.h"
#include "support/TestEnvironment.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <thread>

using namespace platform;

namespace {

std::shared_ptr<Label> label(const std::string& text, Rect frame) {
    auto view = std::make_shared<Label>(frame);
    view->setText(text);
    return view;
}

std::optional<Json> elementWithText(const Json& read, const std::string& text) {
    for (const auto& element : read["elements"])
        if (element["text"] == text)
            return element;
    return std::nullopt;
}

class AutomationChannelTest : public uitest::UiTest {};

TEST_F(AutomationChannelTest, ReadsOnlyWhatIsShownAndNeverASecret) {
    window->addSubview(label("Shown", Rect(10, 30, 100, 20)));
    auto hidden = label("Hidden", Rect(10, 60, 100, 20));
    hidden->setHidden(true);
    window->addSubview(hidden);
    auto faded = label("Faded", Rect(10, 90, 100, 20));
    faded->setAlpha(0);
    window->addSubview(faded);
    window->addSubview(label("Off the window", Rect(10, 600, 100, 20)));
    // A list that clips: its rows below the fold are not shown.
    auto list = std::make_shared<ScrollView>(Rect(0, 120, 320, 100));
    list->setContentSize({320, 400});
    list->addSubview(label("In view", Rect(10, 10, 100, 20)));
    list->addSubview(label("Below the fold", Rect(10, 150, 100, 20)));
    window->addSubview(list);
    // A label under an opaque panel is drawn over.
    window->addSubview(label("Behind", Rect(10, 240, 100, 20)));
    auto panel = std::make_shared<View>(Rect(0, 230, 320, 40));
    panel->setBackgroundColor(Color::whiteColor());
    window->addSubview(panel);
    auto password = std::make_shared<TextField>(Rect(10, 300, 200, 30));
    password->setSecureTextEntry(true);
    password->setText("hunter22");
    password->setPlaceholder("Password");
    window->addSubview(password);
    auto segments = std::make_shared<SegmentedControl>(std::vector<std::string>{"One", "Two"});
    segments->setFrame(Rect(0, 340, 320, 40));
    segments->setSelectedSegmentIndex(1);
    window->addSubview(segments);

    const Json read = drawn::describe(*window);
    const std::string text = read.dump();
    struct Case {
        const char* text;
        bool listed;
        bool covered;
    };
    for (const Case& c : std::vector<Case>{{"Shown", true, false},
                                           {"Hidden", false, false},
                                           {"Faded", false, false},
                                           {"Off the window", false, false},
                                           {"In view", true, false},
                                           {"Below the fold", false, false},
                                           {"Behind", true, true}}) {
        SCOPED_TRACE(c.text);
        const auto element = elementWithText(read, c.text);
        ASSERT_EQ(element.has_value(), c.listed) << text;
        if (element)
            EXPECT_EQ((*element)["covered"], c.covered);
    }
    auto shown = elementWithText(read, "Shown");
    EXPECT_EQ((*shown)["x"], 10);
    EXPECT_EQ((*shown)["y"], 30);
    auto inView = elementWithText(read, "In view");
    EXPECT_EQ((*inView)["y"], 130) << "window points, not the list's";

    EXPECT_EQ(text.find("hunter22"), std::string::npos) << "a secure field's text was read out";
    bool fieldSeen = false;
    for (const auto& element : read["elements"])
        if (element["kind"] == "field") {
            fieldSeen = true;
            EXPECT_EQ(element["placeholder"], "Password");
            EXPECT_EQ(element["length"], 8);
            EXPECT_EQ(element["secure"], true);
        }
    EXPECT_TRUE(fieldSeen);
    auto two = elementWithText(read, "Two");
    ASSERT_TRUE(two) << text;
    EXPECT_EQ((*two)["kind"], "segment");
    EXPECT_EQ((*two)["selected"], true);
    EXPECT_EQ((*two)["x"], 160);
    EXPECT_EQ((*elementWithText(read, "One"))["selected"], false);
}

class AutomationInputTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // SDL's headless driver: the channel needs no display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        desktop = DesktopWindow::open(*window, 2.0, error);
        ASSERT_TRUE(desktop) << error;
    }
    void TearDown() override {
        desktop.reset();
        UiTest::TearDown();
    }
    // A few turns of the desktop's loop: the queued events are handled.
    void pump() {
        for (int i = 0; i < 5; ++i)
            desktop->pump(0.01);
    }
    std::unique_ptr<DesktopWindow> desktop;
    testsupport::TempDir folder{"hvautomation"};
};

TEST_F(AutomationInputTest, TapsTypingAndKeysTakeTheDesktopsWayIn) {
    int taps = 0;
    auto button = std::make_shared<Button>(Rect(20, 40, 100, 40));
    button->addTarget(
        this, [&](Control&) { ++taps; }, ControlEvents::TouchUpInside);
    window->addSubview(button);
    auto field = std::make_shared<TextField>(Rect(20, 100, 200, 30));
    window->addSubview(field);
    DesktopAutomation automation(folder.path() / "unused.sock", *desktop, *window);

    // Points, not pixels: the window is at two pixels per point.
    EXPECT_EQ(automation.perform("tap 70 60"), "ok");
    pump();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(automation.perform("tap 70 300"), "ok");
    pump();
    EXPECT_EQ(taps, 1) << "a tap beside the button";

    EXPECT_EQ(automation.perform("tap 100 115"), "ok");
    pump();
    ASSERT_TRUE(field->isFirstResponder());
    EXPECT_EQ(automation.perform("type Zoë plays"), "ok");
    pump();
    EXPECT_EQ(field->text(), "Zoë plays");
    EXPECT_EQ(automation.perform("key Backspace"), "ok");
    EXPECT_EQ(automation.perform("key Left"), "ok");
    EXPECT_EQ(automation.perform("key Left shift"), "ok");
    EXPECT_EQ(automation.perform("key Backspace"), "ok");
    pump();
    EXPECT_EQ(field->text(), "Zoë ply") << "the selected \"a\" goes";

    for (const char* wrong : {"frobnicate", "tap 10", "key NoSuchKey", "key A hyper", "screenshot"}) {
        SCOPED_TRACE(wrong);
        EXPECT_EQ(automation.perform(wrong).rfind("error: ", 0), 0u);
    }

    const auto picture = folder.path() / "window.png";
    EXPECT_EQ(automation.perform("screenshot " + picture.string()), "ok");
    auto frame = FrameImageDecoder::decodeFile(picture);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, 640);
    EXPECT_EQ(frame->height, 1136);
}

// Each read says what will still change the picture by itself, so that a test can wait for the
// screen to rest rather than for the clock: animations in the window (one waiting out its delay too,
// none on a hidden view), background work whose answer comes back, timers ticking at frame rate, and
// the next delayed call.
TEST_F(AutomationInputTest, EachReadSaysWhatStillRunsUntilTheWindowRests) {
    DesktopAutomation automation(folder.path() / "unused.sock", *desktop, *window);
    const auto running = [&] {
        const auto read = Json::parse(automation.perform("read"), nullptr, false);
        EXPECT_TRUE(read.is_object() && read.contains("running"));
        return read.value("running", Json::object());
    };
    // Whatever else of the process works meanwhile is not this test's.
    const long otherWork = static_cast<long>(BackgroundWork::count());
    auto shown = std::make_shared<View>(Rect(0, 100, 50, 50));
    window->addSubview(shown);
    auto hidden = std::make_shared<View>(Rect(0, 200, 50, 50));
    hidden->setHidden(true);
    window->addSubview(hidden);
    EXPECT_EQ(running()["animations"], Json::array());
    EXPECT_EQ(running()["tickers"], 0);

    // One on a hidden view shows nothing; a fade that waits five seconds before it starts is still to
    // come, and its start is the next delayed call.
    ViewAnimator::animate(0.25, [&] { hidden->setAlpha(0); });
    EXPECT_EQ(running()["animations"], Json::array());
    advance(0.3);
    ViewAnimator::animate(0.25, 5.0, AnimationOptions::CurveLinear, [&] { shown->setAlpha(0); });
    EXPECT_EQ(running()["animations"], Json::array({"View opacity"})) << "named by its view and key";
    ASSERT_TRUE(running()["nextTimer"].is_number());
    EXPECT_DOUBLE_EQ(running()["nextTimer"].get<double>(), 5.0);
    advance(5.0);
    EXPECT_EQ(running()["animations"].size(), 1u) << "it runs";
    advance(0.3);
    EXPECT_EQ(running()["animations"], Json::array()) << "it ended";

    // A repeating timer that steps something on screen (a glide, stars filling) still changes it; a
    // caret's blink goes on at rest.
    auto glide = Timer::scheduledTimer(1.0 / 30, true, [](Timer&) {});
    auto stars = Timer::scheduledTimer(0.25, true, [](Timer&) {});
    auto blink = Timer::scheduledTimer(0.5, true, [](Timer&) {});
    EXPECT_EQ(running()["tickers"], 2);
    glide->invalidate();
    stars->invalidate();
    EXPECT_EQ(running()["tickers"], 0);
    blink->invalidate();

    auto delayed = RunLoop::main().after(2.0, [] {});
    ASSERT_TRUE(running()["nextTimer"].is_number());
    EXPECT_DOUBLE_EQ(running()["nextTimer"].get<double>(), 2.0);
    delayed->invalidate();

    // A task on the background pool counts until it has run, and so does what it queues on the way.
    std::promise<void> release;
    auto released = release.get_future().share();
    std::atomic<bool> followed{false};
    DispatchQueue::global().async([released, &followed] {
        released.wait();
        DispatchQueue::global().async([&followed] { followed = true; });
    });
    EXPECT_EQ(running()["work"].get<long>(), otherWork + 1);
    release.set_value();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return followed.load(); }, 10));
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return static_cast<long>(BackgroundWork::count()) == otherWork; }, 10));
    EXPECT_EQ(running()["work"].get<long>(), otherWork);
}

// Each read also names the animation completions not yet run, by where each was asked for and what it
// waits for, and those that nothing will bring any more, so that a test can tell a screen at rest that
// will never get one (whatever the completion guards stays stuck): one whose view went is told
// unfinished on the next pass and owes nothing more.
TEST_F(AutomationInputTest, EachReadNamesTheCompletionsStillOwed) {
    DesktopAutomation automation(folder.path() / "unused.sock", *desktop, *window);
    const auto running = [&](const char* key) {
        const auto read = Json::parse(automation.perform("read"), nullptr, false);
        return read.value("running", Json::object()).value(key, Json());
    };
    const auto owed = [&] { return running("completionsOwed"); };
    const auto stuck = [&] { return running("completionsStuck"); };
    auto staying = std::make_shared<View>(Rect(0, 100, 50, 50));
    auto going = std::make_shared<View>(Rect(0, 200, 50, 50));
    window->addSubview(staying);
    window->addSubview(going);
    EXPECT_EQ(owed(), Json::array());

    std::vector<bool> completions;
    ViewAnimator::animate(
        1.0, [&] { staying->setAlpha(0); }, [&](bool finished) { completions.push_back(finished); });
    ViewAnimator::animate(
        1.0, [&] { going->setAlpha(0); }, [&](bool finished) { completions.push_back(finished); });
    const Json both = owed();
    ASSERT_EQ(both.size(), 2u) << both.dump();
    for (const auto& entry : both) {
        EXPECT_EQ(entry.get<std::string>().rfind("AutomationChannelTest.cpp:", 0), 0u) << entry;
        EXPECT_NE(entry.get<std::string>().find("1 s block: View opacity (running)"), std::string::npos)
            << entry;
    }
    // What their animations will bring is not stuck, even one waiting out a long delay on a hidden view.
    auto hidden = std::make_shared<View>(Rect(0, 300, 50, 50));
    hidden->setHidden(true);
    window->addSubview(hidden);
    ViewAnimator::animate(
        0.25, 5.0, AnimationOptions::None, [&] { hidden->setAlpha(0); }, [](bool) {});
    EXPECT_EQ(owed().size(), 3u);
    EXPECT_EQ(stuck(), Json::array());
    hidden->layer().removeAllAnimations();
    advance(0);

    advance(0.5);
    going->removeFromSuperview();
    going.reset();
    advance(0);
    EXPECT_EQ(completions, std::vector<bool>{false}) << "the block of the view that went";
    EXPECT_EQ(owed().size(), 1u);
    advance(0.5);
    EXPECT_EQ(completions, (std::vector<bool>{false, true}));
    EXPECT_EQ(owed(), Json::array());

    // One that nothing will bring any more is stuck.
    OwedCompletions::enter("a waiter dropped unsettled");
    EXPECT_EQ(stuck(),
              Json::array({"a waiter dropped unsettled; lost: what it waited for went without ending"}));
}

TEST_F(AutomationInputTest, TheSocketIsTheUsersOnlyAndAnswersALinePerCommand) {
    window->addSubview(label("Hello", Rect(10, 30, 100, 20)));
    const auto path = folder.path() / "automation.sock";
    DesktopAutomation automation(path, *desktop, *window);
    ASSERT_TRUE(automation.isListening());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A client on another thread; the commands run on this (main) thread as the loop turns.
    auto replies = std::async(std::launch::async, [&path] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            return std::string("no connection");
        const std::string commands = "read\nbogus\n";
        ::send(fd, commands.data(), commands.size(), 0);
        std::string received;
        char chunk[4096];
        while (std::count(received.begin(), received.end(), '\n') < 2) {
            const ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
            if (n <= 0)
                break;
            received.append(chunk, static_cast<std::size_t>(n));
        }
        ::close(fd);
        return received;
    });
    while (replies.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        desktop->pump(0.01);
    const std::string received = replies.get();
    const auto newline = received.find('\n');
    ASSERT_NE(newline, std::string::npos) << received;
    const auto read = Json::parse(received.substr(0, newline), nullptr, false);
    ASSERT_FALSE(read.is_discarded()) << received;
    EXPECT_TRUE(elementWithText(read, "Hello"));
    EXPECT_EQ(received.substr(newline + 1).rfind("error: unknown command bogus", 0), 0u) << received;
}

} // namespace
