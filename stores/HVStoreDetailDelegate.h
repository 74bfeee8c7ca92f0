#pragma once
// What the store details tell the screen that opened them (the store locator).
class HVStoreDetailDelegate {
public:
    virtual ~HVStoreDetailDelegate() = default;
    // The details are being left.
    virtual void didFinish() = 0;
    // The customer made the shown store the home store.
    virtual void homestoreDidUpdate() = 0;
};
