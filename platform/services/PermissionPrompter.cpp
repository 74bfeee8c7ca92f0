/*
 * Supplies the question text for each permission kind, and keeps the process-wide prompter behind
 * a mutex.
 */
#include "platform/services/PermissionPrompter.h"

#include "platform/foundation/Bundle.h"
#include "platform/services/SettingPermissionPrompter.h"

#include <mutex>

namespace platform {
namespace {
std::mutex g_mutex;
std::shared_ptr<PermissionPrompter> g_shared;
} // namespace

std::string PermissionPrompter::message(PermissionKind kind) {
    // A bundle without a display name is shown as "This app".
    std::string app = Bundle::main().displayName();
    if (app.empty())
        app = "This app";
    switch (kind) {
    case PermissionKind::Location:
        return "Allow \"" + app + "\" to access your location while you are using the app?";
    case PermissionKind::Camera:
        return "\"" + app + "\" would like to access the camera.";
    case PermissionKind::Calendar:
        return "\"" + app + "\" would like to access your calendar.";
    }
    // This is reached only for a value outside the enum, and gives an empty question.
    return {};
}

// The default prompter is created lazily. After setShared(nullptr), the next call builds a fresh
// SettingPermissionPrompter.
std::shared_ptr<PermissionPrompter> PermissionPrompter::shared() {
    std::lock_guard lock(g_mutex);
    if (!g_shared)
        g_shared = std::make_shared<SettingPermissionPrompter>();
    return g_shared;
}

void PermissionPrompter::setShared(std::shared_ptr<PermissionPrompter> prompter) {
    std::lock_guard lock(g_mutex);
    g_shared = std::move(prompter);
}

} // namespace platform
