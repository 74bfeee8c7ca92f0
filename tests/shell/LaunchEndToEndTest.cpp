// End to end: the program's wiring and the application delegate launch headless against the local
// sample services over TLS; once the home screen has its banner the splash fades, and the first
// frame with the five tabs is drawn to PNG.
#include "SampleServicesLaunch.h"

#include "core/model/Promo.h"
#include "core/service/AnalyticsEventQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/HVAppDelegate.h"
#include "shell/HVHomeVC_iphone.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "support/TestEnvironment.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>

namespace {

using platform::RunLoop;

TEST(LaunchEndToEndTest, LaunchesAgainstTheSampleServicesAndDrawsTheTabsAfterTheSplash) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.started()) << program.services.failure();
    program.configure();
    ASSERT_TRUE(program.launch());
    const auto& delegate = program.delegate;

    auto tabBar = HVUtilsUI::getRootTabBarController();
    ASSERT_TRUE(tabBar);
    ASSERT_TRUE(delegate->splash()) << "the splash covers the tabs until the home screen has its banner";
    EXPECT_FALSE(
        platform::UserDefaults::standard().stringForKey(HVAppDelegate::kUUIDKey).value_or("").empty());

    // The configuration and the banners come from the services; the banner's picture follows.
    auto home = std::dynamic_pointer_cast<HVHomeVC_iphone>(
        std::dynamic_pointer_cast<platform::NavigationController>(tabBar->viewControllers().at(0))
            ->viewControllers()
            .front());
    ASSERT_TRUE(home);
    // The built-in promotions show at once with their own pictures; wait for the services' ones.
    const bool arrived = RunLoop::main().runUntil(
        [&] {
            return !home->showsDefaultPromos() && !home->promos().empty() && home->promos().front()->image();
        },
        30.0);
    std::string failures; // the failure analytics tell what went wrong
    for (const auto& event : AnalyticsEventQueue::shared().queuedEvents())
        if (event.value("event", "") == "httpNetworkError")
            failures += "\n" + event.dump();
    ASSERT_TRUE(arrived) << "promos " << home->promos().size() << failures;
    EXPECT_FALSE(home->showsDefaultPromos());
    EXPECT_TRUE(RunLoop::main().runUntil(
        [] { return platform::UserDefaults::standard().arrayForKey("MessagesFilters").has_value(); }, 30.0));

    // The splash fades over half a second of the clock.
    RunLoop::main().advance(0.6);
    EXPECT_FALSE(delegate->splash());

    std::vector<std::string> titles;
    for (const auto& controller : tabBar->viewControllers())
        titles.push_back(controller->tabBarItem().title());
    EXPECT_EQ(titles, (std::vector<std::string>{"Home", "Shop", "Trade", "Stores", "Rewards"}));

    // The whole screen as the window shows it, status bar included.
    testsupport::TempDir folder("hvlaunch");
    const auto picture = folder.path() / "first-frame.png";
    platform::Window& window = *delegate->window();
    window.layoutIfNeeded();
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(window.bounds().width() * 2),
                                   static_cast<int>(window.bounds().height() * 2));
    platform::ViewRenderer::renderWindow(window, surface, 2.0);
    auto frame = platform::Image::fromSurface(surface, 2.0); // takes the surface
    ASSERT_TRUE(frame && frame->writePng(picture));
    auto image = platform::Image::imageWithContentsOfFile(picture.string());
    ASSERT_TRUE(image);
    EXPECT_NEAR(image->size().height / image->size().width, 568.0 / 320.0, 0.01);
    // Kept with HV_SCREENSHOT=<file> ctest -R LaunchEndToEnd (the README's picture comes from HomeEndToEnd).
    if (const char* keep = std::getenv("HV_SCREENSHOT"); keep && *keep)
        std::filesystem::copy_file(picture, keep, std::filesystem::copy_options::overwrite_existing);
}

} // namespace
