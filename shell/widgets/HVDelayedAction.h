#pragma once
// How the pressable widgets send the actions of their other targets: 0.2 s after the event, on the
// main run loop, so that the pressed look shows before a screen changes; nothing when the control is
// gone by then.
#include "platform/ui/Control.h"

namespace HVDelayedAction {

constexpr double kDelay = 0.2;

void send(platform::Control& control, const platform::Control::Action& action);

} // namespace HVDelayedAction
