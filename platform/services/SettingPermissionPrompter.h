#pragma once
// The prompter used when no window asks the person: the setting DesktopPermissionAnswer decides
// ("deny" refuses; anything else, or nothing, allows). The answer arrives on the next turn of the
// main run loop, as an alert's would.
#include "platform/services/PermissionPrompter.h"

namespace platform {

class SettingPermissionPrompter : public PermissionPrompter {
public:
    void ask(PermissionKind kind, Answer answer) override;
};

} // namespace platform
