/*
 * Ignores which permission is asked and answers from the setting. The answer is posted to the main
 * queue, never called from inside ask.
 */
#include "platform/services/SettingPermissionPrompter.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Text.h"
#include "platform/services/ServiceSettings.h"

namespace platform {

void SettingPermissionPrompter::ask(PermissionKind, Answer answer) {
    const auto setting = ServiceSettings::value(ServiceSettings::kPermissionAnswerKey);
    // Only "deny", trimmed and in any case, refuses: " DENY " refuses, while "no" or no setting at
    // all allows.
    const bool allowed = !setting || !text::equalsIgnoringCase(text::trim(*setting), "deny");
    DispatchQueue::main().async([answer = std::move(answer), allowed] { answer(allowed); });
}

} // namespace platform
