#include "shell/HVAlertPermissionPrompter.h"

#include "platform/services/SettingPermissionPrompter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"

#include <memory>

void HVAlertPermissionPrompter::ask(platform::PermissionKind kind, Answer answer) {
    if (!platform::Window::keyWindow()) {
        platform::SettingPermissionPrompter().ask(kind, std::move(answer));
        return;
    }
    auto alert = platform::AlertView::create(message(kind), "", {}, kDenyTitle, {kAllowTitle});
    // The handler runs once, when a button dismisses the alert; index 0 is the cancel button.
    alert->setHandler([answer = std::move(answer)](platform::AlertView&, int buttonIndex) {
        if (answer)
            answer(buttonIndex != 0);
    });
    alert->show();
}
