// The desktop window's events as the application's lifecycle, checked without a display.
#include "platform/desktop/LifecycleEventMapper.h"
#include "platform/ui/Application.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// name gives the test's instance name, type is the SDL event type, and windowEvent is the
// window-event byte read alongside it. action is what actionFor must return.
struct EventCase {
    const char* name;
    std::uint32_t type;
    std::uint8_t windowEvent;
    LifecycleAction action;
};

// Each row of the table below runs as its own test.
class LifecycleEventMapperTableTest : public ::testing::TestWithParam<EventCase> {};

// Tests only the mapping; nothing is applied to the Application.
TEST_P(LifecycleEventMapperTableTest, MapsTheEvent) {
    EXPECT_EQ(LifecycleEventMapper::actionFor(GetParam().type, GetParam().windowEvent), GetParam().action);
}

// Restored maps like FocusGained, and both Close and Quit terminate. Other window events, and
// non-window events such as a dropped file, map to None.
INSTANTIATE_TEST_SUITE_P(
    Events, LifecycleEventMapperTableTest,
    ::testing::Values(
        EventCase{"FocusLost", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, LifecycleAction::ResignActive},
        EventCase{"FocusGained", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED,
                  LifecycleAction::BecomeActive},
        EventCase{"Minimized", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, LifecycleAction::EnterBackground},
        EventCase{"Restored", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, LifecycleAction::BecomeActive},
        EventCase{"Close", SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE, LifecycleAction::Terminate},
        EventCase{"Quit", SDL_QUIT, 0, LifecycleAction::Terminate},
        EventCase{"Exposed", SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, LifecycleAction::None},
        EventCase{"Maximized", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MAXIMIZED, LifecycleAction::None},
        EventCase{"Enter", SDL_WINDOWEVENT, SDL_WINDOWEVENT_ENTER, LifecycleAction::None},
        // A key event whose byte happens to equal a window event id is not one.
        EventCase{"KeyDown", SDL_KEYDOWN, SDL_WINDOWEVENT_FOCUS_LOST, LifecycleAction::None},
        EventCase{"DropFile", SDL_DROPFILE, 0, LifecycleAction::None}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

// Logs each lifecycle callback as one word. Launching reports success so the application goes on
// running.
class Recorder : public ApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(const LaunchOptions&) override { return true; }
    void applicationWillResignActive() override { calls.push_back("resign"); }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    void applicationDidBecomeActive() override { calls.push_back("active"); }
    void applicationWillTerminate() override { calls.push_back("terminate"); }
    std::vector<std::string> calls;
};

// The fixture drives the shared Application, so SetUp resets it, installs the recorder and
// launches. It then clears the launch callbacks so each test sees only its own. TearDown resets
// the application again so no state reaches the next test.
class LifecycleEventMapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::shared().reset();
        Application::shared().setDelegate(recorder);
        Application::shared().launch();
        recorder->calls.clear();
    }
    void TearDown() override { Application::shared().reset(); }
    // Maps a window event and applies the resulting action to the shared application, as an event
    // loop would.
    void window(std::uint8_t event) {
        LifecycleEventMapper::apply(LifecycleEventMapper::actionFor(SDL_WINDOWEVENT, event),
                                    Application::shared());
    }
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

// Losing focus resigns and minimising enters the background. Restoring comes back through
// foreground and active, and the final FocusGained adds no calls.
TEST_F(LifecycleEventMapperTest, MinimisingAndRestoringGoesThroughTheBackground) {
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED); // already active: nothing more
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"resign", "background", "foreground", "active"}));
    EXPECT_EQ(Application::shared().applicationState(), ApplicationState::Active);
}

// Closing resigns and then terminates. Here actionFor takes SDL_QUIT alone, and neither that Quit
// nor the later focus event adds a call.
TEST_F(LifecycleEventMapperTest, ClosingTerminatesOnceAndLaterEventsAreIgnored) {
    window(SDL_WINDOWEVENT_CLOSE);
    LifecycleEventMapper::apply(LifecycleEventMapper::actionFor(SDL_QUIT), Application::shared());
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"resign", "terminate"}));
}

} // namespace
