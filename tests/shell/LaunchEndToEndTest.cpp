// End to end: the program's wiring and the application delegate launch headless against the local
// sample services over TLS; once the home screen has its banner the splash fades, and the first
// frame with the five tabs is drawn to PNG.
#include "core/model/Product.h"
#include "core/model/Promo.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/AnalyticsEventQueue.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/HttpTransport.h"
#include "platform/render/ViewRenderer.h"
#include "platform/services/PushClient.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/Window.h"
#include "shell/HVAppDelegate.h"
#include "shell/HVHomeVC_iphone.h"
#include "shell/HVProgramSetup.h"
#include "shell/HVShellHooks.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "support/SampleServices.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

using platform::RunLoop;

class LaunchEndToEndTest : public ::testing::Test {
protected:
    void TearDown() override {
        RunLoop::main().advance(1.0);
        platform::Application::shared().reset();
        delegate.reset();
        platform::AlertView::dismissAll();
        AnalyticsEventFactory::setSessionSource(nullptr);
        TouchEventManager::setTouchLogChangedHandler(nullptr);
        platform::PushClient::setShared(nullptr);
        HVShellHooks::shared() = HVShellHooks{};
        ServiceFacade::clearSharedInstanceForTesting();
        ServiceFacade::configureSharedInstance({}); // lets go of the transport
        AnalyticsEventQueue::shared().waitUntilIdle();
        AnalyticsEventQueue::shared().removeAllEvents();
        platform::HttpTransport::setShared(nullptr);
        platform::SceneRegistry::shared().reset();
        platform::Image::clearNamedImageCache();
        Product::setWebHost("www.vantorra.com");
    }

    std::shared_ptr<HVAppDelegate> delegate;
};

TEST_F(LaunchEndToEndTest, LaunchesAgainstTheSampleServicesAndDrawsTheTabsAfterTheSplash) {
    testsupport::SampleServices services;
    if (!services.started())
        GTEST_SKIP() << "the sample services did not start";
    platform::Bundle::configure(services.resourcesFolder(), services.overlayFolder());
    platform::CurlTransport::Options curl;
    curl.extraCAFile = services.caCertificate();
    auto transport = std::make_shared<platform::CurlTransport>(curl);
    // Pictures and the push inbox use the shared transport.
    platform::HttpTransport::setShared(transport);

    HVProgramSetup::configure({transport, nullptr});
    delegate = HVAppDelegate::create();
    delegate->services().installCrashReporter = [] {}; // no signal handlers inside the test runner
    delegate->setDebugFaults(HVProgramSetup::debugFaults());
    platform::Application::shared().setDelegate(delegate);
    ASSERT_TRUE(platform::Application::shared().launch());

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
    const bool arrived = RunLoop::main().runUntil(
        [&] { return !home->promos().empty() && home->promos().front()->image(); }, 30.0);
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

    testsupport::TempDir folder("hvlaunch");
    const auto picture = folder.path() / "first-frame.png";
    ASSERT_TRUE(platform::ViewRenderer::writePng(*delegate->window(), picture, 2.0));
    auto image = platform::Image::imageWithContentsOfFile(picture.string());
    ASSERT_TRUE(image);
    EXPECT_NEAR(image->size().height / image->size().width, 568.0 / 320.0, 0.01);
    // Where the README's picture comes from: HV_SCREENSHOT=docs/screenshot.png ctest -R LaunchEndToEnd
    if (const char* keep = std::getenv("HV_SCREENSHOT"); keep && *keep)
        std::filesystem::copy_file(picture, keep, std::filesystem::copy_options::overwrite_existing);
}

} // namespace
