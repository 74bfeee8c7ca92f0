#pragma once
// The desktop's stand-in for the phone vibrating when the scanner reads a code: a short white flash
// over the key window.
class HVScanFlash {
public:
    static constexpr double kFadeDuration = 0.25;
    static constexpr int kFlashViewTag = 4095;

    // Main thread. Lays a white view over the key window and fades it out; nothing without a window.
    static void flashKeyWindow();
};
