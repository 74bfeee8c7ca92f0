#pragma once
// The command line of the program:
//   vantorra [--data-dir DIR] [--resources DIR] [--overlay DIR] [--scale N] [--set KEY=VALUE]...
//            [--reset-permissions] [--open-url URL] [--check-only] [--help]
#include "platform/desktop/DesktopOptions.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class PermissionStore;
} // namespace platform

struct VantorraCommandLine {
    static constexpr int kUsageExitCode = 64; // bad arguments (EX_USAGE)
    static constexpr int kNoDisplayExitCode = 2;
    static constexpr int kBadResourcesExitCode = 78; // no usable protocol definition (EX_CONFIG)
    static constexpr int kDataFolderInUseExitCode =
        75; // another program runs on the data folder (EX_TEMPFAIL)
    static constexpr const char* kUsage = R"(usage: vantorra [options]
  --data-dir DIR    where the program keeps its data (default: $VANTORRA_DATA_DIR, else
                    $XDG_DATA_HOME/vantorra); one program at a time may use a folder
  --resources DIR   the resources folder (default: $VANTORRA_RESOURCES, else the source tree's)
  --overlay DIR     a folder whose resources take precedence (the sample services write one;
                    default: $VANTORRA_RESOURCES_OVERLAY)
  --scale N         pixels per point of the phone-sized window, 0.5 to 4 (default: the
                    largest at which the window fits the screen)
  --set KEY=VALUE   a device-service setting for this run only, not stored (may be repeated):
                    DesktopLocation=LAT,LON[,ACCURACY]  DesktopPermissionAnswer=allow|deny
                    DesktopCameraImage=FILE
  --reset-permissions
                    forgets the answers to the location, camera and calendar questions, so that
                    each is asked again (the phone would change them in its privacy settings)
  --open-url URL    opens a vantorra: link once the application has launched
  --check-only      checks the options and that the data folder is free, prints "free" and ends
                    without starting (tools/run asks this before it starts the sample services)
  --help            shows this text
The extra trusted CA file comes from $VANTORRA_EXTRA_CA.
)";

    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> resources;
    std::optional<std::filesystem::path> overlay;
    platform::DesktopOptions desktop;
    std::vector<std::pair<std::string, std::string>> settings;
    std::optional<std::string> openURL;
    bool resetPermissions = false;
    bool checkOnly = false;
    bool help = false;

    // Forgets the remembered permission answers when the command line asks for it.
    void applyToPermissions(platform::PermissionStore& permissions) const;

    // An error text when an argument is unknown, lacks its value or has a bad one.
    static std::optional<std::string> parse(const std::vector<std::string>& arguments,
                                            VantorraCommandLine& commandLine);
};
