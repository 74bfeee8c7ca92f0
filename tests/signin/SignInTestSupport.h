#pragma once
// The sign-in screen over the scripted transport: the shell's scenes, a key window whose root stands
// in for the tab bar, the shared facade, a recorder in place of the browser, and the analytics
// queue and touch log emptied. Helpers type into the fields and press the screen's buttons through
// the window, as a customer would.
#include "facade/FacadeTestSupport.h"
#include "shell/ShellTestSupport.h"

#include "core/model/Product.h"
#include "core/service/AnalyticsEventQueue.h"
#include "core/service/TouchEventManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/RecordingLauncher.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TextField.h"
#include "shell/HVLoginVC_iphone.h"
#include "shell/HVShellScenes.h"
#include "shell/HVWebSite.h"
#include "shell/widgets/HVActivityIndicator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace signintest {

inline constexpr const char* kEmail = "robin@example.com";
// The press of a brand button reaches its screen this much later.
inline constexpr double kButtonDelay = 0.25;

class SignInFixture : public facadetest::FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        facade = startFacade();
        registerShellScenes();
        AnalyticsEventQueue::shared().waitUntilIdle();
        AnalyticsEventQueue::shared().removeAllEvents();
        TouchEventManager::resetInMemoryLog();
        launcher = std::make_shared<platform::RecordingLauncher>();
        platform::URLOpener::shared().setLauncher(launcher);
        platform::StatusBar::shared().reset();
        root = std::make_shared<shelltest::StandIn>("HVTabBarController_iphone");
        platform::ViewController::setRootViewController(*shell.window, root);
    }

    void TearDown() override {
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        platform::Keyboard::shared().reset();
        platform::URLOpener::shared().setLauncher(nullptr);
        AnalyticsEventQueue::shared().waitUntilIdle();
        AnalyticsEventQueue::shared().removeAllEvents();
        HVWebSite::setSignInHost(HVWebSite::kDefaultSignInHost);
        Product::setWebHost("www.vantorra.com");
        FacadeFixture::TearDown();
    }

    // A fresh scene as the program makes it: the screen in its own navigation controller.
    std::shared_ptr<HVLoginVC_iphone> makeScreen() {
        navigation = std::dynamic_pointer_cast<platform::NavigationController>(
            platform::Storyboard::named(HVLoginVC_iphone::kStoryboard)
                .instantiateViewControllerWithIdentifier(HVLoginVC_iphone::kSceneIdentifier));
        if (!navigation)
            return nullptr;
        return std::dynamic_pointer_cast<HVLoginVC_iphone>(navigation->viewControllers().front());
    }

    // Presented over the root, as the application delegate presents it, in the re-authentication
    // and/or trade-in layout when asked.
    std::shared_ptr<HVLoginVC_iphone> present(bool reauth = false, bool trade = false) {
        auto screen = makeScreen();
        if (screen) {
            if (reauth)
                screen->showReauthLayout();
            if (trade)
                screen->showTradeCenterLayout();
            root->presentViewController(navigation, false);
            screen->view()->layoutIfNeeded();
        }
        return screen;
    }

    void advance(double seconds) { platform::RunLoop::main().advance(seconds); }

    // Focuses the field (bringing the keyboard up) and types.
    void type(platform::TextField& field, const std::string& text) {
        if (!field.isFirstResponder())
            field.becomeFirstResponder();
        shell.window->insertText(text);
    }
    void fill(HVLoginVC_iphone& screen, const std::string& email, const std::string& password) {
        if (!email.empty())
            type(*screen.mUserNameTextField(), email);
        if (!password.empty())
            type(*screen.mPasswordTextField(), password);
        advance(platform::Keyboard::kAnimationDuration + 0.05); // the keyboard has finished sliding in
    }
    // A tap in the middle of a view, through the window.
    void tap(platform::View& view) {
        shell.window->tap(view.convertPointToView(view.bounds().center(), nullptr));
        advance(kButtonDelay);
    }

    // Answers the sign-in with the given status (a customer and a token for 200).
    void answerSignIn(int status) {
        transport->removeAllRules();
        if (status == 200)
            scriptSignIn();
        else
            transport->on("GET", "user/information",
                          platform::FakeTransport::Reply::json(R"({"Message":"no"})", status));
    }
    std::size_t signInRequests() const { return transport->requestsMatching("user/information").size(); }
    // Waits for the answer and lets the screens react.
    void settleAnswer() {
        settle();
        advance(1.0);
    }

    static std::vector<std::string> eventNames() {
        AnalyticsEventQueue::shared().waitUntilIdle();
        std::vector<std::string> names;
        for (const auto& event : AnalyticsEventQueue::shared().queuedEvents())
            names.push_back(event.value("event", ""));
        return names;
    }
    static std::string allEvents() {
        AnalyticsEventQueue::shared().waitUntilIdle();
        std::string text;
        for (const auto& event : AnalyticsEventQueue::shared().queuedEvents())
            text += event.dump() + "\n";
        return text;
    }

    shelltest::ShellWindow shell;
    std::shared_ptr<ServiceFacade> facade;
    std::shared_ptr<platform::RecordingLauncher> launcher;
    std::shared_ptr<shelltest::StandIn> root;
    std::shared_ptr<platform::NavigationController> navigation;
};

} // namespace signintest
