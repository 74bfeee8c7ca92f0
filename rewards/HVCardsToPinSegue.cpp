/*
 * A segue whose perform does nothing, so following it changes no screen.
 */
#include "rewards/HVCardsToPinSegue.h"

void HVCardsToPinSegue::perform() {}
