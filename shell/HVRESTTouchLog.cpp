/*
 * Forwards each REST client entry to the touch event manager's custom-string log.
 */
#include "shell/HVRESTTouchLog.h"

#include "core/service/TouchEventManager.h"

void HVRESTTouchLog::trackTouchEventWithCustomStr(const std::string& text) {
    TouchEventManager::trackTouchEventWithCustomStr(text);
}
