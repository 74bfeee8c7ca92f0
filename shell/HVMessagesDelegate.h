#pragma once
// The message inbox's delegate, and what the shell asks of the inbox ("sMessages" of "Popup~iphone")
// to become it. The inbox lives in a folder the shell does not include, so the shell finds this with
// a dynamic_cast on the screen it instantiated.
#include <memory>

class HVMessagesDelegate {
public:
    virtual ~HVMessagesDelegate() = default;
    virtual void didUpdateMessageList() = 0;
};

class HVMessagesDelegating {
public:
    virtual ~HVMessagesDelegating() = default;
    // Held weakly.
    virtual void setDelegate(std::weak_ptr<HVMessagesDelegate> delegate) = 0;
};
