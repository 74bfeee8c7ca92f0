#pragma once
// A fixture for the settings, about and debug screens: a facade over the scripted transport (the
// customer a guest unless a test signs in), a push client on a fake push service, the shell's scenes
// and nibs, a recording launcher behind the URL opener, and a navigation controller of the shell as
// the window's root, on which the screens are pushed.
#include "facade/FacadeTestSupport.h"
#include "shell/ShellTestSupport.h"

#include "core/service/AnalyticsEventQueue.h"
#include "core/service/TouchEventManager.h"
#include "shell/HVNavigationController.h"
#include "shell/HVShellHooks.h"
#include "shell/HVShellScenes.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/ViewRenderer.h"
#include "platform/services/FakePushService.h"
#include "platform/services/PushClient.h"
#include "platform/services/RecordingLauncher.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace settingstest {

// HV_SETTINGS_PICTURES=<folder> keeps the drawn window under the name given, for a look at the
// states the screen gallery does not reach (open sections, the toast, the short screen).
inline void keepPicture(platform::View& window, const std::string& name) {
    const char* folder = std::getenv("HV_SETTINGS_PICTURES");
    if (!folder || !*folder)
        return;
    window.layoutIfNeeded();
    platform::ViewRenderer::writePng(window, std::filesystem::path(folder) / (name + ".png"), 2.0);
}

class ScreenFixture : public facadetest::FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        ServiceFacade::configureSharedInstance(options());
        facade = startFacade();
        pushDefaults = platform::UserDefaults::inMemory();
        pushService = std::make_shared<platform::FakePushService>();
        pushClient = std::make_shared<platform::PushClient>(*pushDefaults, pushService);
        platform::PushClient::setShared(pushClient);
        previousLauncher = platform::URLOpener::shared().launcher();
        launcher = std::make_shared<platform::RecordingLauncher>();
        platform::URLOpener::shared().setLauncher(launcher);
        TouchEventManager::resetInMemoryLog();
        AnalyticsEventQueue::shared().removeAllEvents();
        HVShellHooks::shared() = HVShellHooks{};
        platform::SceneRegistry::shared().reset();
        registerShellScenes();
        shell = std::make_unique<shelltest::ShellWindow>();
    }

    void TearDown() override {
        nav.reset();
        settle();
        shell.reset();
        HVShellHooks::shared() = HVShellHooks{};
        platform::URLOpener::shared().setLauncher(previousLauncher);
        platform::PushClient::setShared(nullptr);
        AnalyticsEventQueue::shared().removeAllEvents();
        FacadeFixture::TearDown();
    }

    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }

    // The 3.5-inch screen (the window follows the screen as the phone's does).
    void useScreenHeight(double height) {
        platform::Screen::main().setBounds(platform::Rect(0, 0, 320, height));
        shell->window->setFrame(platform::Rect(0, 0, 320, height));
    }

    // The screen pushed on a navigation controller of the shell that is the window's root.
    template <typename Screen> std::shared_ptr<Screen> show(std::shared_ptr<Screen> screen) {
        nav = HVNavigationController::create(std::make_shared<shelltest::StandIn>("HVHomeVC_iphone"));
        platform::ViewController::setRootViewController(*shell->window, nav);
        advance(1);
        nav->pushViewController(screen, false);
        advance(1);
        shell->window->layoutIfNeeded();
        return screen;
    }

    // A tap in the middle of the view, then time for the control's delayed action and any push.
    void tap(const std::shared_ptr<platform::View>& view) {
        shell->window->layoutIfNeeded();
        shell->window->tap(view->convertPointToView(view->bounds().center(), nullptr));
        advance(1);
    }

    // The answers under way land, then the main queue runs dry.
    void land() {
        settle();
        advance(1);
        settle();
    }

    std::shared_ptr<ServiceFacade> facade;
    std::unique_ptr<platform::UserDefaults> pushDefaults;
    std::shared_ptr<platform::FakePushService> pushService;
    std::shared_ptr<platform::PushClient> pushClient;
    std::shared_ptr<platform::HandOffLauncher> previousLauncher;
    std::shared_ptr<platform::RecordingLauncher> launcher;
    std::unique_ptr<shelltest::ShellWindow> shell;
    std::shared_ptr<HVNavigationController> nav;
};

} // namespace settingstest
