// End to end: the program's wiring and the application delegate launch headless against the local
// sample services over TLS; the home screen's first promotions (its own ones, shown as it appears)
// fade the splash in half a second, whatever the services do, and the first frame with the five
// tabs is drawn to PNG.
#include "SampleServicesLaunch.h"

#include "core/model/Promo.h"
#include "core/service/AnalyticsEventQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/HVAppDelegate.h"
#include "shell/HVHomeVC_iphone.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shell/SplashViewController.h"
#include "support/TestEnvironment.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>

namespace {

using platform::RunLoop;

std::shared_ptr<HVHomeVC_iphone> homeScreen(HVTabBarController_iphone& tabBar) {
    auto navigation =
        std::dynamic_pointer_cast<platform::NavigationController>(tabBar.viewControllers().at(0));
    return navigation ? std::dynamic_pointer_cast<HVHomeVC_iphone>(navigation->viewControllers().front())
                      : nullptr;
}

TEST(LaunchEndToEndTest, LaunchesAgainstTheSampleServicesAndDrawsTheTabsAfterTheSplash) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.started()) << program.services.failure();
    program.configure();
    ASSERT_TRUE(program.launch());
    const auto& delegate = program.delegate;

    auto tabBar = HVUtilsUI::getRootTabBarController();
    ASSERT_TRUE(tabBar);
    EXPECT_FALSE(
        platform::UserDefaults::standard().stringForKey(HVAppDelegate::kUUIDKey).value_or("").empty());
    auto home = homeScreen(*tabBar);
    ASSERT_TRUE(home);

    // The splash lies over the tabs as the launch ends; the home screen's own promotions, shown as
    // it appeared, fade it over half a second of the clock.
    ASSERT_TRUE(delegate->splash());
    EXPECT_EQ(delegate->splash()->view()->superview(), tabBar->view().get());
    EXPECT_TRUE(home->showsDefaultPromos());
    RunLoop::main().advance(0.6);
    EXPECT_FALSE(delegate->splash());

    // The configuration and the banners come from the services; the banner's picture follows.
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

TEST(LaunchEndToEndTest, AStalledBannerRequestStillShowsTheHomeScreenWithinTheSplashsFade) {
    // The configuration, which carries the banners, is held back for the whole test, however slowly
    // it runs: the services let it go only as they stop at its end.
    shelltest::SampleServicesLaunch program({"--fault", "GetConfigInformation=delay:3600"});
    ASSERT_TRUE(program.started()) << program.services.failure();
    program.configure();
    ASSERT_TRUE(program.launch());
    const auto& delegate = program.delegate;
    auto tabBar = HVUtilsUI::getRootTabBarController();
    ASSERT_TRUE(tabBar);
    auto home = homeScreen(*tabBar);
    ASSERT_TRUE(home);
    ASSERT_TRUE(delegate->splash());
    auto splash = delegate->splash()->view();

    // Halfway through the fade the splash is half see-through; after it, gone.
    RunLoop::main().advance(0.25);
    EXPECT_GT(splash->presentationAlpha(), 0.2);
    EXPECT_LT(splash->presentationAlpha(), 0.8);
    RunLoop::main().advance(0.3);
    EXPECT_FALSE(delegate->splash());
    EXPECT_EQ(splash->superview(), nullptr);

    // The home screen with its own promotions is what the window shows, and what a tap reaches.
    EXPECT_TRUE(home->showsDefaultPromos());
    std::vector<std::string> ids;
    for (const auto& promo : home->promos())
        ids.push_back(promo->promoId());
    EXPECT_EQ(ids, (std::vector<std::string>{"promo0", "promo1", "promo2"}));
    EXPECT_EQ(home->callToActionButton()->currentTitle(), "START TRADING");
    platform::Window& window = *delegate->window();
    window.layoutIfNeeded();
    const platform::Point middle = window.bounds().center();
    auto reached = window.hitTest(middle, nullptr);
    ASSERT_TRUE(reached);
    EXPECT_TRUE(reached->isDescendantOfView(home->view().get())) << reached->className();
}

} // namespace
