#pragma once
// Asks the person whether the program may use the location, the camera or the calendar. The window
// installs a prompter that shows an alert; without one, the answer comes from a setting
// (SettingPermissionPrompter), and tests install a ScriptedPermissionPrompter.
#include "platform/services/Permissions.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class PermissionPrompter {
public:
    using Answer = std::function<void(bool allowed)>;
    virtual ~PermissionPrompter() = default;

    // Called on the main thread. `answer` must be called exactly once, on the main thread
    // (later, as an alert would, or at once).
    virtual void ask(PermissionKind kind, Answer answer) = 0;

    // The question an alert shows for `kind`.
    static std::string message(PermissionKind kind);

    static std::shared_ptr<PermissionPrompter> shared();
    // nullptr goes back to the setting-driven prompter.
    static void setShared(std::shared_ptr<PermissionPrompter> prompter);
};

} // namespace platform
