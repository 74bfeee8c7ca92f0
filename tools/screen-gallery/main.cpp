// vantorra-screens: the screen gallery. Starts the sample services and the application in this
// process, headless on a virtual clock, renders every scene of the scene registry and every nib to a
// PNG, and prints one line per scene: storyboard, identifier, class, whether it is built or still a
// placeholder, and its picture. Exits with 1 when a scene cannot be built or drawn.
#include "app/HVFeatureScenes.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/AnalyticsEventQueue.h"
#include "core/service/ServiceFacade.h"
#include "core/service/User.h"
#include "shell/HVAppDelegate.h"
#include "shell/HVProgramSetup.h"
#include "tools/screen-gallery/CountingTransport.h"
#include "tools/screen-gallery/GalleryOptions.h"
#include "tools/screen-gallery/GalleryServices.h"
#include "tools/screen-gallery/ScreenGallery.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/CurlTransport.h"
#include "platform/services/PermissionStore.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "shell/HVTutorialVC_iphone.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#ifndef HV_RESOURCES_DIR
// The fallback is a relative folder, so it resolves against the working directory. It serves as
// the bundle root and as the folder for HVRestProtocol.json.
#define HV_RESOURCES_DIR "resources"
#endif
#ifndef HV_SAMPLE_FIXTURES
// The fallback fixtures folder handed to GalleryServices::start. It is also relative to the
// working directory.
#define HV_SAMPLE_FIXTURES "tools/sample-services/fixtures"
#endif

namespace {

using gallery::GalleryRow;

// The sample services did not start: nothing could be drawn against them.
constexpr int kServicesDidNotStart = 77;

// A working folder for this run (data, certificates, overlay), removed at the end.
class WorkFolder {
public:
    // Tries up to 100 names of the form vantorra-screens-<pid>-<attempt> in the temp folder. It
    // keeps the first one create_directory newly makes, and create_directory returns false for a
    // folder that already exists, so a leftover with the same pid is skipped. If all 100 fail, the
    // path stays empty and main reports it.
    WorkFolder() {
        for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
            auto candidate = std::filesystem::temp_directory_path() /
                             ("vantorra-screens-" + std::to_string(getpid()) + "-" + std::to_string(attempt));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error))
                m_path = candidate;
        }
    }
    // Errors go into the error_code, so removal never throws. This only runs when main's inner
    // block ends normally. Exits through finish() inside that block end the process with _Exit and
    // skip it.
    ~WorkFolder() {
        std::error_code error;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, error);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The same pinned world as the tests: a fixed day, en_US, one time zone, secrets in memory.
void pinEnvironment(const std::filesystem::path& dataFolder, double screenHeight) {
    // Called in main before the bundle, scenes or application are set up, so everything made later
    // sees these process-wide values.
    setenv("VANTORRA_SECRET_STORE", "memory", 1);
    platform::log::setMinimumLevel(platform::log::Level::Error);
    platform::RunLoop::main().bindToCurrentThread();
    // The shared clock is virtual and starts at a fixed instant. The gallery moves it on itself
    // instead of waiting in real time.
    platform::Clock::setShared(std::make_shared<platform::VirtualClock>(platform::Date(1768496400.0)));
    platform::Locale::setCurrent(platform::Locale("en_US"));
    // An unknown zone name leaves the current zone unchanged instead of failing.
    if (auto zone = platform::TimeZone::named("America/New_York"))
        platform::TimeZone::setCurrent(*zone);
    platform::AppPaths::setDataFolder(dataFolder);
    platform::AppPaths::ensureDataFolder();
    // User defaults live in the working data folder, so the coach-mark state written later and
    // anything the application saves go away with the WorkFolder.
    platform::UserDefaults::setStandardPath(dataFolder / platform::UserDefaults::kFileName);
    // The width is always 320 points. Only the height comes from the options.
    platform::Screen::main().setBounds(platform::Rect(0, 0, 320, screenHeight));
}

// Column widths are worked out from the headers and every row before anything prints. Each value
// is padded to its column's widest value plus two spaces. Example: CLASS is 5 characters and the
// longest class is 12, so a 5-character class gets 12 + 2 − 5 = 9 spaces.
void printTable(const std::vector<GalleryRow>& rows, const std::filesystem::path& folder, bool listOnly) {
    const std::vector<std::string> headers = {"STORYBOARD", "IDENTIFIER", "CLASS", "STATE", "PICTURE"};
    std::vector<std::size_t> widths;
    for (const auto& header : headers)
        widths.push_back(header.size());
    auto fields = [](const GalleryRow& row) {
        return std::vector<std::string>{row.storyboard, row.identifier, row.className, row.state,
                                        row.picture};
    };
    for (const auto& row : rows) {
        const auto values = fields(row);
        for (std::size_t i = 0; i < values.size(); ++i)
            widths[i] = std::max(widths[i], values[i].size());
    }
    auto print = [&](const std::vector<std::string>& values, const std::string& note) {
        std::string line;
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Index 4 is PICTURE. In list mode the loop stops before it, and each row's note
            // follows the STATE padding directly.
            if (listOnly && i == 4)
                break;
            line += values[i];
            line.append(widths[i] + 2 - values[i].size(), ' ');
        }
        line += note;
        // Trailing spaces are trimmed, so a row with an empty note does not end in padding.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        std::cout << line << "\n";
    };
    print(headers, listOnly ? "" : "NOTE");
    // Each comparison adds 0 or 1. A row counts under at most one state, and only "FAILED" rows
    // count as failed.
    std::size_t built = 0, placeholders = 0, nibs = 0, failed = 0;
    for (const auto& row : rows) {
        print(fields(row), row.note);
        built += row.state == "built";
        placeholders += row.state == "placeholder";
        nibs += row.state == "nib";
        failed += row.failed();
    }
    std::cout << built << " built, " << placeholders << " placeholders, " << nibs << " nibs, " << failed
              << " failed";
    if (!listOnly)
        std::cout << "; pictures in " << folder.string();
    std::cout << std::endl;
}

int finish(int status) {
    // As the program does: once what matters is written, end without static destructors, since
    // network worker threads may still be inside TLS code.
    std::cout.flush();
    // _Exit skips the stdio flushing that exit would do, so both streams are flushed by hand
    // first.
    std::cerr.flush();
    std::_Exit(status);
}

} // namespace

// Exit codes: 2 for bad options, 0 for help or a clean list, 1 for setup failures or any failed
// row, and kServicesDidNotStart when the sample services fail.
int main(int argc, char** argv) {
    gallery::GalleryOptions options;
    if (auto error =
            gallery::GalleryOptions::parse(std::vector<std::string>(argv + 1, argv + argc), options)) {
        std::cerr << "vantorra-screens: " << *error << "\n" << gallery::GalleryOptions::kUsage;
        return 2;
    }
    if (options.help) {
        std::cout << gallery::GalleryOptions::kUsage;
        return 0;
    }
    // The output folder is made only when pictures will be written. create_directories reports no
    // error for a folder that already exists.
    if (!options.listOnly) {
        std::error_code error;
        std::filesystem::create_directories(options.outputFolder, error);
        if (error) {
            std::cerr << "vantorra-screens: cannot make " << options.outputFolder.string() << ": "
                      << error.message() << "\n";
            return 1;
        }
    }

    int status = 0;
    {
        // The WorkFolder is destroyed at the end of this block, before the final finish(status).
        WorkFolder work;
        if (work.path().empty()) {
            std::cerr << "vantorra-screens: cannot make a working folder\n";
            return 1;
        }
        pinEnvironment(work.path() / "data", options.screenHeight);

        // List mode starts no services and launches no application. The bundle gets no overlay
        // folder, and the CountingTransport wraps nothing.
        if (options.listOnly) {
            platform::Bundle::configure(HV_RESOURCES_DIR, std::nullopt);
            HVProgramSetup::configure({});
            registerFeatureScenes();
            auto window = std::make_shared<platform::Window>();
            gallery::ScreenGallery screens(options, std::make_shared<gallery::CountingTransport>(nullptr),
                                           window);
            auto rows = screens.renderScenes();
            if (options.nibs) {
                auto nibs = screens.renderNibs();
                rows.insert(rows.end(), nibs.begin(), nibs.end());
            }
            printTable(rows, options.outputFolder, true);
            return finish(0);
        }

        std::string error;
        // On failure, error holds the reason. The distinct exit code separates this case from a
        // scene that failed.
        auto services = gallery::GalleryServices::start(
            work.path() / "services", HV_SAMPLE_FIXTURES,
            std::filesystem::path(HV_RESOURCES_DIR) / "HVRestProtocol.json", error, options.member);
        if (!services) {
            std::cerr << "vantorra-screens: the sample services did not start: " << error << "\n";
            return kServicesDidNotStart;
        }
        platform::Bundle::configure(HV_RESOURCES_DIR, services->overlayFolder());
        platform::CurlTransport::Options curl;
        // The services' CA certificate is given to curl as an extra certificate, for the HTTPS
        // connections to the sample services.
        curl.extraCAFile = services->caCertificate();
        // The same counting wrapper is handed to the application setup, the shared transport and
        // the ScreenGallery. That lets the gallery see the requests the application sends.
        auto transport =
            std::make_shared<gallery::CountingTransport>(std::make_shared<platform::CurlTransport>(curl));
        // Pictures and the push inbox go through the shared transport.
        platform::HttpTransport::setShared(transport);
        HVProgramSetup::configure({transport, nullptr});
        registerFeatureScenes();
        // The device stands among the sample stores unless the person placed it elsewhere, so the
        // screens that look around it find stores.
        if (!platform::ServiceSettings::value(platform::ServiceSettings::kLocationKey))
            platform::ServiceSettings::setOverride(platform::ServiceSettings::kLocationKey, "44.5,-122.5");
        // As if the person had allowed the location before: no permission question over the pictures.
        platform::PermissionStore::shared().setStatus(platform::PermissionKind::Location,
                                                      platform::AuthorizationStatus::AuthorizedWhenInUse);

        // The coach marks were seen: they would lie over every picture (the tutorial's own scene
        // shows its home mark).
        platform::Json seen = platform::Json::object();
        // All four coach marks are stored as seen in one JSON object under the tutorial's state
        // key.
        for (const char* key : {HVTutorialVC_iphone::kSeenHome, HVTutorialVC_iphone::kSeenDashboard,
                                HVTutorialVC_iphone::kSeenRewards, HVTutorialVC_iphone::kSeenGameLibrary})
            seen[key] = true;
        platform::UserDefaults::standard().setObject(seen, HVTutorialVC_iphone::kStateKey);

        auto window = std::make_shared<platform::Window>();
        window->makeKeyAndVisible();
        auto delegate = HVAppDelegate::create();
        delegate->setWindow(window);
        // The crash reporter installer is replaced by a no-op.
        delegate->services().installCrashReporter = [] {}; // no signal handlers for a picture run
        delegate->setDebugFaults(HVProgramSetup::debugFaults());
        AnalyticsEventFactory::setSessionSource(delegate);
        auto& application = platform::Application::shared();
        application.setDelegate(delegate);
        application.addWindow(window.get());
        if (!application.launch()) {
            std::cerr << "vantorra-screens: the application did not launch\n";
            return finish(1);
        }

        gallery::ScreenGallery screens(options, transport, window);
        screens.settleLaunch();
        // Unless running as a guest, signs the demo member in. It asks for the user information
        // and runs the main loop until a callback answers or waitSeconds pass. Only the success
        // callback sets signedIn, so a failure or a timeout both end with status 1.
        if (!options.guest) {
            auto facade = ServiceFacade::sharedInstance();
            facade->setUserName(gallery::GalleryServices::kDemoEmail, services->password());
            bool answered = false;
            bool signedIn = false;
            facade->getUserInformationOnSuccess(
                [&](const std::shared_ptr<User>&, const platform::HttpResponse&) {
                    answered = signedIn = true;
                },
                [&](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
                    answered = true;
                });
            platform::RunLoop::main().runUntil([&] { return answered; }, options.waitSeconds);
            if (!signedIn) {
                std::cerr << "vantorra-screens: the demo member could not sign in\n";
                return finish(1);
            }
            // The sign-in's own refreshes (member details, pre-orders, offers, saved trades).
            screens.waitForAnswers(options.waitSeconds);
            // Settles again, so the screens the sign-in changed are steady before the first scene
            // is drawn.
            screens.settleLaunch();
        }

        auto rows = screens.renderScenes();
        if (options.nibs) {
            auto nibs = screens.renderNibs();
            rows.insert(rows.end(), nibs.begin(), nibs.end());
        }
        printTable(rows, options.outputFolder, false);
        // The status is 1 when any row, scene or nib, failed.
        status =
            std::any_of(rows.begin(), rows.end(), [](const GalleryRow& row) { return row.failed(); }) ? 1 : 0;

        // Teardown: end the application, drop the delegate, then wait for queued analytics and
        // write user defaults. All of this happens before the working folder is removed at the
        // block's end.
        application.terminate();
        delegate.reset();
        application.reset();
        AnalyticsEventQueue::shared().waitUntilIdle();
        platform::UserDefaults::standard().synchronize();
    }
    return finish(status);
}
