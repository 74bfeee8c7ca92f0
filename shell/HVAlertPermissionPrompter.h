#pragma once
// Asks for a permission with an alert over the key window, as the phone does: "Don't Allow" refuses
// and "OK" allows. Without a window to show it on, the setting-driven prompter answers.
#include "platform/services/PermissionPrompter.h"

class HVAlertPermissionPrompter : public platform::PermissionPrompter {
public:
    static constexpr const char* kDenyTitle = "Don't Allow";
    static constexpr const char* kAllowTitle = "OK";

    void ask(platform::PermissionKind kind, Answer answer) override;
};
