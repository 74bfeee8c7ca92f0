/*
 * Delays an action by weakly holding the control and running it on the main run loop after kDelay;
 * the action is skipped if the control has gone.
 */
#include "shell/widgets/HVDelayedAction.h"

#include "platform/foundation/RunLoop.h"

namespace HVDelayedAction {

void send(platform::Control& control, const platform::Control::Action& action) {
    std::weak_ptr<platform::View> weakControl = control.weak_from_this();
    platform::RunLoop::main().after(kDelay, [weakControl, action] {
        if (auto strong = std::dynamic_pointer_cast<platform::Control>(weakControl.lock()))
            action(*strong);
    });
}

} // namespace HVDelayedAction
