#pragma once
// The program launched headless against the local sample services over TLS, as the run command
// starts it: the program's wiring (HVProgramSetup) over a libcurl transport that trusts the
// services' CA, then the application delegate. Everything shared is put back when it goes.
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
#include "platform/net/HostRoutes.h"
#include "platform/net/HttpTransport.h"
#include "platform/services/PushClient.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "shell/HVAppDelegate.h"
#include "shell/HVHomeVC_iphone.h"
#include "shell/HVProgramSetup.h"
#include "shell/HVShellHooks.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVTutorialVC_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shell/HVWebSite.h"
#include "support/SampleServices.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace shelltest {

class SampleServicesLaunch {
public:
    // Extra arguments go to the services' "serve" (faults, for example).
    explicit SampleServicesLaunch(std::vector<std::string> serviceArguments = {})
        : services(std::move(serviceArguments)) {}
    ~SampleServicesLaunch() {
        // The home screen's banner pictures still on their way would end after the process began to
        // exit (inside the transport's worker): let them arrive first.
        if (auto tabs = HVUtilsUI::getRootTabBarController(); tabs && !tabs->viewControllers().empty()) {
            auto navigation =
                std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers()[0]);
            auto home =
                navigation && !navigation->viewControllers().empty()
                    ? std::dynamic_pointer_cast<HVHomeVC_iphone>(navigation->viewControllers().front())
                    : nullptr;
            if (home)
                platform::RunLoop::main().runUntil(
                    [&home] {
                        const auto& promos = home->promos();
                        for (int i = 0; i < home->promoCount() && i < static_cast<int>(promos.size()); ++i)
                            if (!promos[static_cast<std::size_t>(i)]->image())
                                return false;
                        return true;
                    },
                    10.0);
        }
        platform::RunLoop::main().advance(1.0);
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
        platform::HostRoutes::set({});
        platform::SceneRegistry::shared().reset();
        platform::Image::clearNamedImageCache();
        Product::setWebHost("www.vantorra.com");
        HVWebSite::setSignInHost(HVWebSite::kDefaultSignInHost);
        HVTutorialVC_iphone::forgetSharedStateForTesting();
    }

    bool started() const { return services.started(); }

    // The program's wiring pointed at the services. Scenes registered after this replace the
    // shell's until launch() builds the screens.
    void configure() {
        platform::Bundle::configure(services.resourcesFolder(), services.overlayFolder());
        platform::CurlTransport::Options curl;
        curl.extraCAFile = services.caCertificate();
        auto transport = std::make_shared<platform::CurlTransport>(curl);
        // Pictures and the push inbox use the shared transport.
        platform::HttpTransport::setShared(transport);
        HVProgramSetup::configure({transport, nullptr});
    }

    // A new application delegate, launched. Unless `coachMarksSeen` is cleared, the customer has seen
    // the coach marks before (a first run's would lie over the window and take the first tap).
    bool launch() {
        if (coachMarksSeen) {
            platform::Json seen = platform::Json::object();
            for (const char* key : {HVTutorialVC_iphone::kSeenHome, HVTutorialVC_iphone::kSeenDashboard,
                                    HVTutorialVC_iphone::kSeenRewards, HVTutorialVC_iphone::kSeenGameLibrary})
                seen[key] = true;
            platform::UserDefaults::standard().setObject(seen, HVTutorialVC_iphone::kStateKey);
        }
        delegate = HVAppDelegate::create();
        delegate->services().installCrashReporter = [] {}; // no signal handlers inside the test runner
        delegate->setDebugFaults(HVProgramSetup::debugFaults());
        platform::Application::shared().setDelegate(delegate);
        return platform::Application::shared().launch();
    }

    // Waits up to `seconds` for the configuration answer of the launch (it stores the messages'
    // filters).
    static bool waitForConfiguration(double seconds) {
        return platform::RunLoop::main().runUntil(
            [] { return platform::UserDefaults::standard().arrayForKey("MessagesFilters").has_value(); },
            seconds);
    }

    // Signs the demo member in and waits up to `seconds` for the answer: none when it did not come,
    // otherwise whether the member is signed in.
    static std::optional<bool> signInDemoMember(double seconds) {
        auto facade = ServiceFacade::sharedInstance();
        facade->setUserName(testsupport::SampleServices::kDemoEmail,
                            testsupport::SampleServices::kDemoPassword);
        // Shared with the callbacks, which may come after the wait has given up.
        auto signedIn = std::make_shared<std::optional<bool>>();
        facade->getUserInformationOnSuccess(
            [signedIn](const std::shared_ptr<User>&, const platform::HttpResponse&) { *signedIn = true; },
            [signedIn](const auto&, const auto&) { *signedIn = false; });
        platform::RunLoop::main().runUntil([&] { return signedIn->has_value(); }, seconds);
        return *signedIn;
    }

    // Run between the wiring and the launch: the scenes a test registers, the doubles it puts in place.
    using SetUpStep = std::function<void()>;

    // The usual opening of a test of the launched program: the wiring, `steps`, the launch and the
    // configuration answer (waited for up to `seconds`). The failure says which step failed.
    ::testing::AssertionResult open(const std::vector<SetUpStep>& steps, double seconds = 60.0) {
        if (!started())
            return ::testing::AssertionFailure()
                   << "the sample services did not start: " << services.failure();
        configure();
        for (const auto& step : steps)
            step();
        if (!launch())
            return ::testing::AssertionFailure() << "the program did not launch";
        if (!waitForConfiguration(seconds))
            return ::testing::AssertionFailure() << "the configuration did not arrive";
        return ::testing::AssertionSuccess();
    }

    // The demo member signed in within `seconds`; the failure says whether an answer came.
    static ::testing::AssertionResult signInTheDemoMember(double seconds = 60.0) {
        const auto signedIn = signInDemoMember(seconds);
        if (!signedIn.has_value())
            return ::testing::AssertionFailure() << "the sign-in did not answer";
        if (!*signedIn)
            return ::testing::AssertionFailure() << "the sign-in failed";
        return ::testing::AssertionSuccess();
    }

    // open(), then the demo member signed in.
    ::testing::AssertionResult openSignedIn(const std::vector<SetUpStep>& steps, double seconds = 60.0) {
        if (auto opened = open(steps, seconds); !opened)
            return opened;
        return signInTheDemoMember(seconds);
    }

    // The navigation of tab `index`, selected, after `seconds` on the run loop; none without a tab bar.
    static std::shared_ptr<platform::NavigationController> selectTab(int index, double seconds = 1.0) {
        auto tabs = HVUtilsUI::getRootTabBarController();
        if (!tabs)
            return nullptr;
        tabs->setSelectedIndex(index);
        platform::RunLoop::main().advance(seconds);
        return std::dynamic_pointer_cast<platform::NavigationController>(
            tabs->viewControllers().at(static_cast<std::size_t>(index)));
    }

    // The screen on top of `navigation` once it is a `Screen`, waited for up to `seconds`; none when
    // it did not come.
    template <class Screen>
    static std::shared_ptr<Screen> waitForScreen(platform::NavigationController& navigation, double seconds) {
        std::shared_ptr<Screen> screen;
        platform::RunLoop::main().runUntil(
            [&] {
                return (screen = std::dynamic_pointer_cast<Screen>(navigation.topViewController())) !=
                       nullptr;
            },
            seconds);
        return screen;
    }

    testsupport::SampleServices services;
    std::shared_ptr<HVAppDelegate> delegate;
    bool coachMarksSeen = true;
};

} // namespace shelltest
