// vantorra: the retailer's phone application in a phone-sized desktop window.
#include "app/HVFeatureScenes.h"
#include "app/StartupProbe.h"
#include "app/VantorraCommandLine.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/AnalyticsEventQueue.h"
#include "platform/desktop/DesktopAutomation.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DataFolderLock.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/ImageFileFrameSource.h"
#include "platform/services/PermissionStore.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextEngine.h"
#include "platform/ui/Window.h"
#include "shell/HVAppDelegate.h"
#include "shell/HVHomeVC_iphone.h"
#include "shell/HVProgramSetup.h"
#include "shell/SplashViewController.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#ifndef HV_DEFAULT_RESOURCES
#define HV_DEFAULT_RESOURCES "resources"
#endif

namespace {

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    // SDL's headless driver (tests run the program with it).
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::string_view(driver) == "dummy";
}

// The bundle's own environment variables still apply when the command line names no folder.
std::optional<std::filesystem::path> environmentPath(const char* name) {
    if (const char* value = std::getenv(name); value && *value)
        return std::filesystem::path(value);
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    VantorraCommandLine commandLine;
    if (auto error =
            VantorraCommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), commandLine)) {
        std::cerr << "vantorra: " << *error << "\n(vantorra --help lists the options)\n";
        return VantorraCommandLine::kUsageExitCode;
    }
    if (commandLine.help) {
        std::cout << VantorraCommandLine::kUsage;
        return 0;
    }

    // One program per data folder: each keeps its own copy of the stored values and writes them back
    // whole, so a second one would overwrite the first's. The hold is taken before anything reads or
    // writes the folder, and a refused program leaves it as it was. It lasts until the process ends
    // (the system drops it then, however the process ends).
    const auto dataFolder = commandLine.dataDir.value_or(platform::AppPaths::customerDataFolder());
    platform::AppPaths::setDataFolder(dataFolder);
    auto dataFolderLock = platform::DataFolderLock::take(dataFolder);
    if (dataFolderLock.state() == platform::DataFolderLock::State::InUse) {
        const auto holder = dataFolderLock.holder();
        std::cerr << "vantorra: vantorra already runs on the data folder " +
                         dataFolderLock.folder().string() +
                         (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string()) +
                         "; one program at a time may use a data folder (--data-dir names another)\n";
        return VantorraCommandLine::kDataFolderInUseExitCode;
    }
    if (dataFolderLock.state() != platform::DataFolderLock::State::Held) {
        std::cerr << "vantorra: " << dataFolderLock.failure() << "\n";
        return 1;
    }
    if (commandLine.checkOnly) {
        // The hold goes with this object: the folder is free for the start that follows.
        std::cout << "free" << std::endl;
        return 0;
    }
    dataFolderLock.keepUntilExit();

    platform::RunLoop::main().bindToCurrentThread();
    // The text engine reads the system's font configuration on a thread of its own: started now, that
    // runs while the program sets itself up, instead of holding up the first text laid out.
    platform::text::context();
    if (!platform::AppPaths::ensureDataFolder()) {
        std::cerr << "vantorra: cannot create the data folder " << dataFolder << "\n";
        return 1;
    }
    platform::UserDefaults::setStandardPath(dataFolder / platform::UserDefaults::kFileName);
    commandLine.applyToPermissions(platform::PermissionStore::shared());
    platform::Bundle::configure(
        commandLine.resources.value_or(environmentPath("VANTORRA_RESOURCES").value_or(HV_DEFAULT_RESOURCES)),
        commandLine.overlay ? commandLine.overlay : environmentPath("VANTORRA_RESOURCES_OVERLAY"));
    for (const auto& [key, value] : commandLine.settings)
        platform::ServiceSettings::setOverride(key, value);
    // The splash is the first thing drawn: its pictures decode while the rest is set up. Joined before
    // the launch (and on every way out of here), so it never outlives what it uses.
    std::jthread splashArtwork([] { SplashViewController::preloadArtwork(); });
    // The home screen lies under the splash from the start, with its own promotions until the server's
    // arrive: their pictures decode meanwhile too.
    std::jthread promoArtwork([] { HVHomeVC_iphone::preloadDefaultPromoArtwork(); });

    // A damaged resources overlay falls back to the resources folder's files; with no usable request
    // definitions at all the program cannot run, and says so instead of failing at its first request.
    if (const auto problem = HVProgramSetup::resourcesProblem({}); !problem.empty()) {
        std::cerr << "vantorra: " << problem << "\n";
        return VantorraCommandLine::kBadResourcesExitCode;
    }
    HVProgramSetup::configure({});
    registerFeatureScenes();

    auto window = std::make_shared<platform::Window>();
    window->makeKeyAndVisible();
    if (!hasDisplay()) {
        std::cerr << "vantorra needs a graphical display (DISPLAY or WAYLAND_DISPLAY); none was found.\n";
        return VantorraCommandLine::kNoDisplayExitCode;
    }
    std::string error;
    auto desktop = platform::DesktopWindow::open(*window, commandLine.desktop.scale, error);
    if (!desktop) {
        std::cerr << "vantorra: " << error << "\n";
        return VantorraCommandLine::kNoDisplayExitCode;
    }
    // The desktop's camera: a picture dropped on the window is what the open scanner sees.
    desktop->setFileDropHandler([](const std::string& path) {
        if (!platform::ImageFileFrameSource::shared()->submitFile(path))
            platform::log::info("a file was dropped on the window while no scanner was open");
    });

    auto delegate = HVAppDelegate::create();
    // The start-up benchmark's probe: the program ends once the home screen is on screen.
    auto probe = StartupProbe::fromEnvironment();
    if (probe) {
        desktop->setFrameObserver([&probe, &delegate, &desktop](double seconds) {
            if (probe->frameDrawn(seconds, delegate && !delegate->splash()))
                desktop->stop();
        });
    }
    delegate->setWindow(window);
    delegate->setDebugFaults(HVProgramSetup::debugFaults());
    AnalyticsEventFactory::setSessionSource(delegate);
    auto& application = platform::Application::shared();
    application.setDelegate(delegate);
    application.addWindow(window.get());
    splashArtwork.join();
    promoArtwork.join();
    application.launch();
    if (commandLine.openURL)
        application.openURL(*commandLine.openURL);

    // Tests that drive the whole program from outside turn this on through the environment.
    auto automation = platform::DesktopAutomation::fromEnvironment(*desktop, *window);

    desktop->run();
    // A window that went away unasked (its display ended, another program destroyed it) ends the
    // program the same way as a close; the person at the desktop is told why.
    if (const auto loss = desktop->loss())
        std::cerr << "vantorra: " << platform::describe(*loss) << "\n";
    automation.reset();
    desktop->setFrameObserver(nullptr);
    application.terminate();
    // The delegate and its screens go while everything they use is still there.
    delegate.reset();
    application.reset();
    // Once what termination saved is on disk, end without running static destructors: network
    // worker threads may still be inside TLS code that the library's exit handlers tear down.
    AnalyticsEventQueue::shared().waitUntilIdle();
    platform::UserDefaults::standard().synchronize();
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(0);
}
