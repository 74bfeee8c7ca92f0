/*
 * Tests the splash screen, its two pure network-status helpers and the cross-fade segue against
 * the platform layer. Each fixture owns a ShellWindow, whose destructor puts back the screen size,
 * scenes, alerts, the application and any resource overlay, so loops that change the screen height
 * leave nothing for later tests. The network tests build an `ifaddrs` chain in local vectors, pass
 * it to `flagsForInterfaces`, and feed the resulting flags to `networkStatusForFlags`, whose kind
 * string is checked. The cross-fade tests move time only through `advance` on the main run loop,
 * then read the destination's alpha, the navigation stack and the `HVSegueFinishing` hook at
 * chosen instants.
 */
#include "ShellTestSupport.h"

#include "core/util/HVUtils.h"
#include "shell/HVCrossFadeSegue.h"
#include "shell/HVNavigationHooks.h"
#include "shell/HVUtilsUI.h"
#include "shell/SplashViewController.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewAnimator.h"

#include <gtest/gtest.h>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <vector>

using namespace platform;
using shelltest::advance;

namespace {

// Built fresh for each test; the ShellWindow member gives it a key window at construction and
// resets the shared platform state when the test object is destroyed.
class SplashTest : public ::testing::Test {
protected:
    shelltest::ShellWindow shell;
};

// The cases pin the rule per screen height: at 480 points the short artwork replaces the tall one
// and the logo stays put, while at 568 and 667 the tall artwork stays and the logo moves 10 points
// down.
TEST_F(SplashTest, ShortScreensShowTheirOwnArtworkAndTallScreensMoveTheLogoDown) {
    struct Case {
        double screenHeight;
        bool expectShortArtwork;
        double logoShift;
    };
    // Both pictures go into the overlay before being loaded by name, and `addImage` empties the
    // named-image cache, so `imageNamed` reads these files and returns the very objects the splash
    // is later compared against.
    shell.addImage("splash", platform::Color::blueColor());
    shell.addImage("splash_white_960", platform::Color::whiteColor());
    auto tallArt = Image::imageNamed("splash");
    auto shortArt = Image::imageNamed("splash_white_960");
    ASSERT_TRUE(tallArt && shortArt);
    for (const Case& c : {Case{480, true, 0}, Case{568, false, 10}, Case{667, false, 10}}) {
        SCOPED_TRACE(c.screenHeight);
        Screen::main().setBounds(Rect(0, 0, 320, c.screenHeight));

        // Calling `view()` loads the screen, so the constraint's starting constant can be read
        // before `showInView`; the check on the next line shows the tall art is in place until
        // then.
        auto splash = SplashViewController::create();
        splash->view();
        const double logoTopBefore = splash->logoTopConstraint()->constant();
        EXPECT_EQ(splash->splashScreenImage()->image(), tallArt);

        splash->showInView(*shell.window);
        EXPECT_EQ(splash->splashScreenImage()->image(), c.expectShortArtwork ? shortArt : tallArt);
        // The check is relative to the starting constant, so the test holds whatever that is: a
        // constant of 100 before must read 110 after on a 568-point screen, and stay 100 on a
        // 480-point one.
        EXPECT_DOUBLE_EQ(splash->logoTopConstraint()->constant(), logoTopBefore + c.logoShift);
        // Each round takes its splash out again, so the next height's splash is the only one in
        // the window.
        splash->removeFromHostView();
    }
}

TEST_F(SplashTest, TheArtworkCoversTheWholeScreenOverTheBrandRedAndNoReleaseNotesShow) {
    for (double height : {480.0, 568.0, 667.0}) {
        SCOPED_TRACE(height);
        // The window follows the screen, as the phone's does.
        Screen::main().setBounds(Rect(0, 0, 320, height));
        // Setting both the screen and the window to the same rectangle lets one expected frame
        // stand for either host.
        shell.window->setFrame(Rect(0, 0, 320, height));
        auto splash = SplashViewController::create();
        splash->showInView(*shell.window);
        // Layout is forced before frames are read, so the constraints have been applied to the
        // splash and its image.
        splash->view()->layoutIfNeeded();
        EXPECT_EQ(splash->view()->frame(), Rect(0, 0, 320, height));
        // `RedColor` is a core colour; `uiColor` turns it into a platform colour so it can be
        // compared with the view's background.
        EXPECT_EQ(splash->view()->backgroundColor(), HVUtilsUI::uiColor(HVUtils::RedColor()));
        ASSERT_NE(splash->splashScreenImage(), nullptr);
        EXPECT_EQ(splash->splashScreenImage()->frame(), Rect(0, 0, 320, height));
        ASSERT_NE(splash->releaseNotesTextView(), nullptr);
        EXPECT_EQ(splash->releaseNotesTextView()->text(), "");
        splash->removeFromHostView();
    }
}

// The frame's y is in the coordinates of the logo's superview, so equality with the constant shows
// the constraint ties the logo's top that far below the top of its superview.
TEST_F(SplashTest, TheLogoFollowsItsTopConstraint) {
    auto splash = SplashViewController::create();
    splash->showInView(*shell.window);
    auto logo = splash->logoTopConstraint()->item();
    ASSERT_NE(logo, nullptr);
    splash->view()->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(logo->frame().y(), splash->logoTopConstraint()->constant());
}

// The cases pin these outcomes: not reachable gives NoNetwork; reachable with no connection to
// make gives WIFI whatever the cellular flag; a connection made on demand or on traffic with no
// intervention gives WIFI; otherwise a cellular route gives MOBILE and no cellular route gives
// NoNetwork.
TEST(SplashNetworkStatusTest, TheKindFollowsTheReachabilityFlags) {
    using Flags = SplashViewController::NetworkFlags;
    struct Case {
        const char* name;
        Flags flags; // reachable, required, on demand, on traffic, intervention, cellular
        const char* expected;
    };
    const Case cases[] = {
        {"nothing reachable", {false, false, false, false, false, false}, "NoNetwork"},
        {"unreachable even on a cellular route", {false, true, false, false, false, true}, "NoNetwork"},
        {"reachable, no connection to make", {true, false, false, false, false, false}, "WIFI"},
        {"reachable, no connection to make, cellular", {true, false, false, false, false, true}, "WIFI"},
        {"connection on demand", {true, true, true, false, false, false}, "WIFI"},
        {"connection on traffic", {true, true, false, true, false, false}, "WIFI"},
        {"on demand but the user must step in, cellular", {true, true, true, false, true, true}, "MOBILE"},
        {"connection to make, cellular", {true, true, false, false, false, true}, "MOBILE"},
        {"connection to make, no cellular route", {true, true, false, false, false, false}, "NoNetwork"},
        {"on traffic but the user must step in", {true, true, false, true, true, false}, "NoNetwork"},
    };
    // Streaming the case name labels any failure with the row it came from.
    for (const Case& c : cases)
        EXPECT_EQ(SplashViewController::networkStatusForFlags(c.flags), c.expected) << c.name;
}

// The cases pin the rule: an entry reaches only with a non-null address of family AF_INET or
// AF_INET6, both IFF_UP and IFF_RUNNING set and IFF_LOOPBACK clear; one such entry anywhere in the
// chain suffices, and the kind then reads WIFI.
TEST(SplashNetworkStatusTest, OnlyAnInterfaceBeyondLoopbackThatIsUpAndRunningWithAnAddressReaches) {
    struct Interface {
        int family; // AF_UNSPEC: no address at all
        unsigned flags;
    };
    struct Case {
        const char* name;
        std::vector<Interface> interfaces;
        bool reachable;
        const char* kind; // what the start event reports
    };
    // Both bits together; the cable-out and down cases each drop one of them.
    const unsigned upRunning = IFF_UP | IFF_RUNNING;
    const Case cases[] = {
        {"no interfaces", {}, false, "NoNetwork"},
        {"loopback only",
         {{AF_INET, upRunning | IFF_LOOPBACK}, {AF_INET6, upRunning | IFF_LOOPBACK}},
         false,
         "NoNetwork"},
        {"wired with an IPv4 address",
         {{AF_INET, upRunning | IFF_LOOPBACK}, {AF_INET, upRunning}},
         true,
         "WIFI"},
        {"wired with an IPv6 address only", {{AF_INET6, upRunning}}, true, "WIFI"},
        {"up but not running (cable out)", {{AF_INET, IFF_UP}}, false, "NoNetwork"},
        {"running but down", {{AF_INET, IFF_RUNNING}}, false, "NoNetwork"},
        {"link layer only, no address", {{AF_PACKET, upRunning}}, false, "NoNetwork"},
        {"an entry without any address", {{AF_UNSPEC, upRunning}}, false, "NoNetwork"},
        {"a later interface reaches",
         {{AF_INET, IFF_UP}, {AF_PACKET, upRunning}, {AF_INET6, upRunning}},
         true,
         "WIFI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both vectors are sized once and never grow, so the pointers stored in `ifa_addr` and
        // `ifa_next` stay valid through the call.
        std::vector<sockaddr_storage> addresses(c.interfaces.size());
        std::vector<ifaddrs> list(c.interfaces.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Zeroing the entry leaves its name, netmask and other pointers null, so only the
            // fields set below carry meaning.
            list[i] = ifaddrs{};
            // `sockaddr_storage` is large and aligned enough for every family; the vector
            // value-initialised it, so only the family differs from zero.
            addresses[i].ss_family = static_cast<sa_family_t>(c.interfaces[i].family);
            list[i].ifa_addr =
                c.interfaces[i].family == AF_UNSPEC ? nullptr : reinterpret_cast<sockaddr*>(&addresses[i]);
            list[i].ifa_flags = c.interfaces[i].flags;
            // Each entry points at the next and the last at null, giving the chain shape
            // `getifaddrs` produces.
            list[i].ifa_next = i + 1 < list.size() ? &list[i + 1] : nullptr;
        }
        // An empty vector's `data()` need not be null, so the no-interfaces case passes null
        // explicitly as the head of the chain.
        const auto flags = SplashViewController::flagsForInterfaces(list.empty() ? nullptr : list.data());
        EXPECT_EQ(flags.reachable, c.reachable);
        EXPECT_EQ(SplashViewController::networkStatusForFlags(flags), c.kind);
    }
}

// A screen that wants to hear when the cross-fade has pushed it.
class FinishingScreen : public ViewController, public HVSegueFinishing {
public:
    // Besides counting runs, the hook records whether the screen was already the navigation's top
    // when it ran, so the test can tell the push came before the call.
    void segueFinished() override {
        ++finishedCount;
        auto navigation = navigationController();
        onStackWhenFinished = navigation && navigation->topViewController().get() == this;
    }
    int finishedCount = 0;
    bool onStackWhenFinished = false;
};

// The source is the root of a navigation controller set as the window's root, so both views sit in
// a window and a push actually shows the destination.
class CrossFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        source = std::make_shared<ViewController>();
        navigation = NavigationController::create(source);
        ViewController::setRootViewController(*shell.window, navigation);
    }

    shelltest::ShellWindow shell;
    std::shared_ptr<ViewController> source;
    std::shared_ptr<NavigationController> navigation;
};

TEST_F(CrossFadeTest, TheNextScreenFadesInOverHalfASecondThenIsPushedAndTold) {
    auto destination = std::make_shared<FinishingScreen>();
    HVCrossFadeSegue segue("splash to main page", source, destination);
    segue.perform();

    // While fading, the destination's view lies inside the source's view, fully transparent, and
    // nothing has been pushed yet.
    EXPECT_EQ(destination->view()->superview(), source->view().get());
    EXPECT_DOUBLE_EQ(destination->view()->presentationAlpha(), 0);
    // A quarter second is half of the fade; the wide 0.1 to 0.9 window leaves room for an easing
    // curve while still proving the alpha is on its way.
    advance(0.25);
    const double halfway = destination->view()->presentationAlpha();
    EXPECT_GT(halfway, 0.1);
    EXPECT_LT(halfway, 0.9);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(destination->finishedCount, 0);

    // 0.25 plus 0.3 is 0.55 seconds, past the half-second fade, so the push and the hook have had
    // their turn.
    advance(0.3);
    EXPECT_EQ(navigation->topViewController(), destination);
    EXPECT_DOUBLE_EQ(destination->view()->alpha(), 1);
    EXPECT_EQ(destination->finishedCount, 1);
    EXPECT_TRUE(destination->onStackWhenFinished);
    // Pushed without the slide: it is shown at once, inside the navigation controller's view.
    EXPECT_TRUE(destination->isVisible());
    EXPECT_TRUE(destination->view()->isDescendantOfView(navigation->view().get()));
    EXPECT_FALSE(destination->view()->isDescendantOfView(source->view().get()));

    // Two more seconds pass to show the hook runs once and is not repeated.
    advance(2);
    EXPECT_EQ(destination->finishedCount, 1);
}

TEST_F(CrossFadeTest, AScreenWithoutTheHookIsJustPushed) {
    auto destination = std::make_shared<ViewController>();
    HVCrossFadeSegue(std::string("fade"), source, destination).perform();
    // A hundredth of a second past the segue's own duration is enough for the push to have
    // happened.
    advance(HVCrossFadeSegue::kDuration + 0.01);
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(navigation->topViewController(), destination);
}

TEST_F(CrossFadeTest, AnInterruptedFadePushesNothing) {
    auto destination = std::make_shared<FinishingScreen>();
    HVCrossFadeSegue("fade", source, destination).perform();
    advance(0.1);
    auto view = destination->view();
    // A new alpha animation on the same view, 0.1 seconds into the fade, takes it over; the fade
    // then ends unfinished and, as checked below, pushes nothing and does not call the hook.
    ViewAnimator::animate(0.1, [view] { view->setAlpha(0.5); });
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(destination->finishedCount, 0);
}

} // namespace
