#pragma once
// Settings of the desktop stand-ins for device services (where the "device" is, which answer the
// permission prompts give, which image the camera sees). Each is a text in user defaults; a
// command-line option can override it for one run without storing it.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class UserDefaults;

class ServiceSettings {
public:
    // "latitude,longitude" or "latitude,longitude,accuracy in metres".
    static constexpr const char* kLocationKey = "DesktopLocation";
    // "allow" or "deny": how the permission prompts answer when no window asks the person.
    static constexpr const char* kPermissionAnswerKey = "DesktopPermissionAnswer";
    // An image file the camera shows when the scanner starts.
    static constexpr const char* kCameraImageKey = "DesktopCameraImage";

    // The override if one is set, else the stored text (nullopt when neither exists or it is empty).
    static std::optional<std::string> value(std::string_view key);
    // Reads stored values from `defaults` instead of the standard store (tests); nullptr restores it.
    static void setDefaults(UserDefaults* defaults);
    // A value for this run only (command line); nullopt removes the override.
    static void setOverride(std::string_view key, std::optional<std::string> value);
    static void clearOverrides();
};

} // namespace platform
