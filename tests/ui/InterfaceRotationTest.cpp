/*
 * Drives interface rotation through the shared Application, the current Device and a test window,
 * with a delegate whose orientation mask each test can change. Pager screens log each rotation
 * callback together with the screen and view sizes they see at that moment, which shows that views
 * take landscape bounds between the will and did steps. The fixture resets the shared Application
 * before and after each test so that delegate and orientation state do not carry over. Time is
 * moved with advance() so that rotation animations finish and their did-rotate callbacks arrive.
 */
#include "UiTestSupport.h"

#include "platform/desktop/KeyTranslator.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

#include <gmock/gmock.h>

using namespace platform;
using ::testing::ElementsAre;

namespace {

// An application that lets screens turn, as the program's delegate does while a screen may rotate.
class TurningApplication : public ApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(const LaunchOptions&) override { return true; }
    // The mask the application allows for any window, changed by tests to make the application
    // portrait-only.
    unsigned supportedInterfaceOrientationsForWindow(Window&) override { return mask; }
    unsigned mask = kInterfaceOrientationMaskAllButUpsideDown;
};

// A screen that records what it hears of a rotation, with the bounds it sees at each step (inside a
// navigation controller its view is what the bars leave: 64 points less in height).
class Pager : public ViewController {
public:
    explicit Pager(unsigned orientations = kInterfaceOrientationMaskAllButUpsideDown)
        : m_orientations(orientations) {}
    unsigned supportedInterfaceOrientations() const override { return m_orientations; }
    void willRotateToInterfaceOrientation(InterfaceOrientation to, double duration) override {
        note("will " + std::to_string(int(to)) + " " + std::to_string(duration));
    }
    void willAnimateRotationToInterfaceOrientation(InterfaceOrientation to, double) override {
        note("animate " + std::to_string(int(to)));
    }
    void didRotateFromInterfaceOrientation(InterfaceOrientation from) override {
        note("did from " + std::to_string(int(from)));
    }
    // Records the screen size and the view's own bounds, so each log line shows what was visible
    // at that callback.
    void note(const std::string& what) {
        const Size screen = Screen::main().bounds().size;
        const Size mine = view()->bounds().size;
        heard.push_back(what + " screen " + std::to_string(int(screen.width)) + "x" +
                        std::to_string(int(screen.height)) + " view " + std::to_string(int(mine.width)) +
                        "x" + std::to_string(int(mine.height)));
    }
    std::vector<std::string> heard;

private:
    unsigned m_orientations;
};

class InterfaceRotationTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Application::shared().reset();
        Application::shared().setDelegate(app);
    }
    void TearDown() override {
        Application::shared().reset();
        UiTest::TearDown();
    }
    // Created per test and installed as the delegate in SetUp.
    std::shared_ptr<TurningApplication> app = std::make_shared<TurningApplication>();
};

TEST_F(InterfaceRotationTest, AnAllowedTurnGivesTheScreensLandscapeBoundsBetweenWillAndDidRotate) {
    auto pager = std::make_shared<Pager>();
    auto navigation = NavigationController::create(pager);
    ViewController::setRootViewController(*window, navigation);
    int deviceTurns = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(Device::OrientationDidChangeNotification,
                                                                 [&] { ++deviceTurns; });

    Device::current().setOrientation(DeviceOrientation::LandscapeLeft);
    // The device lying landscape-left gives a landscape-right interface.
    EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(pager->interfaceOrientation(), InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(window->bounds().size, Size(568, 320));
    EXPECT_EQ(navigation->view()->frame().size, Size(568, 320));
    EXPECT_EQ(deviceTurns, 1);
    // The will step still sees portrait sizes; by the animate step the screen is 568x320 and the
    // view inside the bars is 568x256. A quarter turn is logged as 0.3 seconds, and 3 is the
    // printed value of LandscapeRight.
    EXPECT_THAT(pager->heard, ElementsAre("will 3 0.300000 screen 320x568 view 320x504",
                                          "animate 3 screen 568x320 view 568x256"));
    advance(InterfaceRotation::kDuration);
    ASSERT_EQ(pager->heard.size(), 3u);
    // The did step comes only once the rotation's duration has passed, and 1 is the printed value
    // of Portrait.
    EXPECT_EQ(pager->heard[2], "did from 1 screen 568x320 view 568x256");

    // A half turn takes twice as long and keeps the landscape size; back upright in a quarter turn.
    pager->heard.clear();
    KeyTranslator keys(*window);
    keys.keyPressed(DesktopKey::RotateDevice); // to the device's landscape right
    EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientation::LandscapeLeft);
    // Going from one landscape side to the other is a half turn, so the logged duration doubles to
    // 0.6 and the sizes stay landscape.
    EXPECT_EQ(pager->heard.front(), "will 4 0.600000 screen 568x320 view 568x256");
    advance(2 * InterfaceRotation::kDuration);
    keys.keyPressed(DesktopKey::RotateDevice);
    advance(InterfaceRotation::kDuration);
    EXPECT_EQ(window->bounds().size, Size(320, 568));
    // The second press brings the device upright, a quarter turn from LandscapeLeft, printed as 4.
    EXPECT_EQ(pager->heard.back(), "did from 4 screen 320x568 view 320x504");
}

TEST_F(InterfaceRotationTest, APortraitOnlyScreenOrApplicationKeepsTheInterfaceUpright) {
    struct Case {
        const char* name;
        unsigned applicationMask;
        unsigned screenMask;
    };
    const Case cases[] = {
        {"portrait-only screen", kInterfaceOrientationMaskAllButUpsideDown,
         kInterfaceOrientationMaskPortrait},
        {"portrait-only application", kInterfaceOrientationMaskPortrait,
         kInterfaceOrientationMaskAllButUpsideDown},
    };
    for (const auto& c : cases) {
        // Either the application's mask or the screen's mask alone blocks the turn.
        app->mask = c.applicationMask;
        auto screen = std::make_shared<Pager>(c.screenMask);
        ViewController::setRootViewController(*window, NavigationController::create(screen));
        int deviceTurns = 0;
        auto token = NotificationCenter::defaultCenter().addObserver(Device::OrientationDidChangeNotification,
                                                                     [&] { ++deviceTurns; });
        Device::current().setOrientation(DeviceOrientation::LandscapeRight);
        advance(1);
        EXPECT_TRUE(screen->heard.empty()) << c.name;
        EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientation::Portrait) << c.name;
        EXPECT_EQ(window->bounds().size, Size(320, 568)) << c.name;
        // The device notification fires even though the interface does not turn.
        EXPECT_EQ(deviceTurns, 1) << c.name << ": the device still turned";
        // Resets the device to upright so the next case starts from portrait.
        Device::current().reset();
    }
}

TEST_F(InterfaceRotationTest, PresentingAndDismissingATurningScreenFollowsTheDevice) {
    // A portrait-only list under a pager that may turn, presented while the device lies sideways.
    auto list = std::make_shared<Pager>(kInterfaceOrientationMaskPortrait);
    ViewController::setRootViewController(*window, list);
    Device::current().setOrientation(DeviceOrientation::LandscapeLeft);
    // The portrait-only root keeps the interface upright although the device is sideways.
    EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientation::Portrait);

    auto pager = std::make_shared<Pager>();
    list->presentViewController(NavigationController::create(pager), true);
    advance(1);
    // Once the turning screen is presented, the interface follows the device to LandscapeRight.
    EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(pager->view()->bounds().size, Size(568, 256)) << "below the navigation bar";
    // The list under the presented screen takes the window's landscape bounds too.
    EXPECT_EQ(list->view()->bounds().size, Size(568, 320)) << "the screen below turned with the window";
    EXPECT_EQ(pager->heard.back(), "did from 1 screen 568x320 view 568x256");

    // Gone again with the device still sideways: the list is upright.
    list->dismissViewController(true);
    advance(1);
    // Dismissing leaves the portrait-only list on top again, so the interface returns upright
    // while the device is still sideways.
    EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientation::Portrait);
    EXPECT_EQ(list->view()->bounds().size, Size(320, 568));
}

} // namespace
