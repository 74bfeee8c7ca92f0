#pragma once
// The REST client's entries go to the application's touch log.
#include "core/service/RESTTouchLog.h"

class HVRESTTouchLog : public RESTTouchLog {
public:
    void trackTouchEventWithCustomStr(const std::string& text) override;
};
