// The program's window on the desktop: the scale it takes on common displays when none is given, where
// it is placed, and the pointer mapped to the phone's points at a fractional scale.
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/PointerTranslator.h"
#include "platform/desktop/WindowFit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using platform::EdgeInsets;
using platform::Rect;
using platform::Size;
using platform::WindowFit;

// The phone screen in points; every scale multiplies this size.
constexpr Size kPhone{320, 568};

// Each case gives the display's usable area and the window manager's frame, and expects the
// largest step that still fits. For 1920x1080 with a panel: 1048 rows less the 37-row title bar
// leave 1011, and 1011 / 568 ≈ 1.78, so the step below is 1.75. Scales are held between kMinScale
// and kMaxScale, as in the 7680x4320 and 320x200 cases.
TEST(DesktopScaleTest, TheWindowTakesTheLargestScaleThatFitsTheDisplay) {
    struct Case {
        const char* display;
        Rect usable;      // the display less its panels
        EdgeInsets frame; // the window manager's title bar and borders
        double scale;
    };
    const Case cases[] = {
        {"1280x1024, bare", {0, 0, 1280, 1024}, {}, 1.80},
        {"1280x1024, panel and title bar", {0, 27, 1280, 997}, {30, 1, 1, 1}, 1.70},
        {"1920x1080, bare", {0, 0, 1920, 1080}, {}, 1.90},
        {"1920x1080, panel and title bar", {0, 32, 1920, 1048}, {37, 0, 0, 0}, 1.75},
        {"1366x768, panel and title bar", {0, 0, 1366, 740}, {28, 2, 2, 2}, 1.25},
        {"3840x2160, bare", {0, 0, 3840, 2160}, {}, 3.80},
        {"3840x2160, side panel and title bar", {64, 0, 3776, 2160}, {40, 0, 0, 0}, 3.70},
        {"7680x4320, at most 4", {0, 0, 7680, 4320}, {}, 4.0},
        {"800x480, below 1", {0, 0, 800, 480}, {}, 0.80},
        {"320x200, never below a half", {0, 0, 320, 200}, {}, 0.5},
        {"1136 rows, exactly 2", {0, 0, 1000, 1136}, {}, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        const double scale = WindowFit::scaleToFit(kPhone, c.usable, c.frame);
        EXPECT_NEAR(scale, c.scale, 1e-9);
        const Size pixels = WindowFit::pixelSize(kPhone, scale);
        // Pixel size is the point size times the scale, rounded: 320 × 1.25 = 400.
        EXPECT_EQ(pixels, Size(std::round(320 * c.scale), std::round(568 * c.scale)));
        // At the minimum scale the window may not fit at all; 568 × 0.5 = 284 rows exceed the 200
        // available, so placement is not checked.
        if (scale <= WindowFit::kMinScale)
            continue;
        // All of the window and its frame lies on the usable area, in the middle of it.
        const platform::Point origin = WindowFit::origin(pixels, c.usable, c.frame);
        // The window plus its frame, with the frame's top and left insets reaching out from the
        // window's origin.
        const Rect framed(origin.x - c.frame.left, origin.y - c.frame.top,
                          pixels.width + c.frame.left + c.frame.right,
                          pixels.height + c.frame.top + c.frame.bottom);
        EXPECT_GE(framed.minX(), c.usable.minX());
        EXPECT_GE(framed.minY(), c.usable.minY());
        EXPECT_LE(framed.maxX(), c.usable.maxX());
        EXPECT_LE(framed.maxY(), c.usable.maxY());
        // Centered to within one pixel, because the pixel size is rounded.
        EXPECT_NEAR(framed.midX(), c.usable.midX(), 1.0);
        EXPECT_NEAR(framed.midY(), c.usable.midY(), 1.0);
        // A step more and it would not fit.
        const double next = scale + WindowFit::kStep;
        // Skipped past kMaxScale, where the cap rather than the display's size stopped the scale.
        if (next <= WindowFit::kMaxScale)
            EXPECT_TRUE(320 * next + c.frame.left + c.frame.right > c.usable.width() + 1e-6 ||
                        568 * next + c.frame.top + c.frame.bottom > c.usable.height() + 1e-6);
    }
}

// The button covers points 100 to 160 across and 200 to 230 down. Each pixel position is divided
// by the scale, so at 1.25 pixel 198.75 maps to point 159 (inside) and pixel 201.25 to point 161
// (outside). Pressing and releasing at the same spot gives one TouchUpInside when that point is on
// the button.
TEST(DesktopScaleTest, APointerAtAFractionalScaleLandsOnThePointsBeneathIt) {
    auto window = std::make_shared<platform::Window>();
    auto button = std::make_shared<platform::Button>(Rect(100, 200, 60, 30));
    int taps = 0;
    button->addTarget(
        nullptr, [&](platform::Control&) { ++taps; }, platform::ControlEvents::TouchUpInside);
    window->addSubview(button);

    struct Case {
        double scale;
        double pixelX, pixelY; // where the pointer is pressed and released
        bool tapsTheButton;
    };
    const Case cases[] = {
        {1.8, 130 * 1.8, 215 * 1.8, true},         // the button's middle
        {1.8, 100 * 1.8 + 1, 200 * 1.8 + 1, true}, // just inside its top-left corner
        {1.8, 99 * 1.8, 215 * 1.8, false},         // a point left of it
        {1.25, 159 * 1.25, 229 * 1.25, true},      // just inside its bottom-right corner
        {1.25, 161 * 1.25, 215 * 1.25, false},     {3.7, 130 * 3.7, 215 * 3.7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + " at " + std::to_string(c.pixelX) + "," +
                     std::to_string(c.pixelY));
        platform::PointerTranslator pointer(*window, c.scale);
        const platform::Point points = pointer.toPoints(c.pixelX, c.pixelY);
        EXPECT_NEAR(points.x, c.pixelX / c.scale, 1e-9);
        EXPECT_NEAR(points.y, c.pixelY / c.scale, 1e-9);
        const int before = taps;
        pointer.press(c.pixelX, c.pixelY, false);
        pointer.release(c.pixelX, c.pixelY);
        EXPECT_EQ(taps - before, c.tapsTheButton ? 1 : 0);
    }
}

// With no scale asked for, the window fits SDL's dummy display: 768 / 568 ≈ 1.352, giving 1.35. An
// asked scale is used as given, and each open also sets the main screen's scale.
TEST(DesktopScaleTest, TheOpenWindowFitsItsDisplayUnlessAScaleIsGiven) {
    // SDL's headless display: 1024 x 768.
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    const std::string previous = saved ? saved : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    struct Case {
        std::optional<double> asked;
        double scale;
    };
    for (const Case& c : {Case{std::nullopt, 1.35}, Case{2.0, 2.0}, Case{1.5, 1.5}}) {
        SCOPED_TRACE(c.asked ? std::to_string(*c.asked) : "fitting");
        auto window = std::make_shared<platform::Window>();
        std::string error;
        auto desktop = platform::DesktopWindow::open(*window, c.asked, error);
        ASSERT_TRUE(desktop) << error;
        EXPECT_NEAR(desktop->scale(), c.scale, 1e-9);
        EXPECT_NEAR(platform::Screen::main().scale(), c.scale, 1e-9);
    }
    // Each open left the shared screen at its case's scale, so it is set to 2.0 before the test
    // ends.
    platform::Screen::main().setScale(2.0);
    // SDL_VIDEODRIVER is put back as it was: restored if it had a value, removed if it had none.
    if (saved)
        setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

} // namespace
