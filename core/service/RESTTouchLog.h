#pragma once
// The touch log's entry point as the REST client sees it. Entries never hold answer bodies or
// secrets: only what helps to reproduce a fault (lengths, statuses).
#include <string>

class RESTTouchLog {
public:
    virtual ~RESTTouchLog() = default;
    virtual void trackTouchEventWithCustomStr(const std::string& text) = 0;
};
