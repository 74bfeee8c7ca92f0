// End to end: the program's wiring and the application delegate launch headless against the local
// sample services; a link given with --open-url while the Stores tab shows a pushed screen selects
// Home, pops the Stores stack, and half a second later reaches the search screen with its term and
// sort.
#include "DeepLinkTestSupport.h"

#include "app/VantorraCommandLine.h"
#include "core/model/Product.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/AnalyticsEventQueue.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/HttpTransport.h"
#include "platform/services/PushClient.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "shell/HVAppDelegate.h"
#include "shell/HVProgramSetup.h"
#include "shell/HVUtilsUI.h"
#include "support/SampleServices.h"

#include <gtest/gtest.h>

namespace {

using namespace deeplinktest;
using platform::RunLoop;

class DeepLinkEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override { routeLog().clear(); }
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
        routeLog().clear();
    }

    std::shared_ptr<HVAppDelegate> delegate;
};

TEST_F(DeepLinkEndToEndTest, OpenUrlOnTheStoresTabSelectsHomePopsStoresAndSearchesHalfASecondLater) {
    testsupport::SampleServices services;
    if (!services.started())
        GTEST_SKIP() << "the sample services did not start";
    platform::Bundle::configure(services.resourcesFolder(), services.overlayFolder());
    platform::CurlTransport::Options curl;
    curl.extraCAFile = services.caCertificate();
    auto transport = std::make_shared<platform::CurlTransport>(curl);
    platform::HttpTransport::setShared(transport);

    HVProgramSetup::configure({transport, nullptr});
    // The search screen comes with the shop; its double stands over the placeholder.
    platform::SceneRegistry::shared().registerScene("Popup~iphone", "Pop_Up_Search_ID",
                                                    [] { return std::make_shared<SearchDouble>(); });
    delegate = HVAppDelegate::create();
    delegate->services().installCrashReporter = [] {}; // no signal handlers inside the test runner
    delegate->setDebugFaults(HVProgramSetup::debugFaults());
    platform::Application::shared().setDelegate(delegate);
    ASSERT_TRUE(platform::Application::shared().launch());
    auto tabs = HVUtilsUI::getRootTabBarController();
    ASSERT_TRUE(tabs);
    ASSERT_TRUE(RunLoop::main().runUntil(
        [] { return platform::UserDefaults::standard().arrayForKey("MessagesFilters").has_value(); }, 30.0))
        << "the configuration did not arrive";
    RunLoop::main().advance(1.0);

    auto stores = std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers().at(3));
    auto home = std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers().at(0));
    ASSERT_TRUE(stores && home);
    tabs->setSelectedIndex(3);
    stores->pushViewController(std::make_shared<StandIn>("HVStoreDetailVC_iphone"), false);
    RunLoop::main().advance(1.0);
    ASSERT_EQ(stores->viewControllers().size(), 2u);

    VantorraCommandLine commandLine;
    ASSERT_FALSE(VantorraCommandLine::parse(
        {"--open-url", "vantorra://search?q=starfall%20drift&sortBy=priceAscending"}, commandLine));
    ASSERT_TRUE(commandLine.openURL);
    EXPECT_TRUE(platform::Application::shared().openURL(*commandLine.openURL));

    EXPECT_EQ(tabs->selectedIndex(), 0u);
    RunLoop::main().advance(0.45);
    EXPECT_EQ(stores->viewControllers().size(), 1u);
    EXPECT_TRUE(routeLog().empty()) << "routed before half a second had passed";
    EXPECT_EQ(home->viewControllers().size(), 1u);

    RunLoop::main().advance(0.1);
    EXPECT_EQ(routeLog(), std::vector<std::string>{"search:starfall drift|priceAscending|"});
    ASSERT_EQ(home->viewControllers().size(), 2u);
    EXPECT_EQ(home->viewControllers().back()->className(), "HVSearchVC_iphone");
    EXPECT_EQ(tabs->selectedIndex(), 0u);
}

} // namespace
