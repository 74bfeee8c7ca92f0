#pragma once
// The phone's system sounds, of which the program plays only the vibration (sound 4095). On the
// desktop a vibration is recorded, and the window shows a short flash through its handler.
#include <cstddef>
#include <functional>

namespace platform {

class Vibration {
public:
    static constexpr int kVibrateSoundID = 4095;

    // Any thread. Sounds other than the vibration are ignored.
    static void playSystemSound(int soundID);
    static void vibrate() { playSystemSound(kVibrateSoundID); }

    static std::size_t count();
    static void resetCount();
    // Called on the main thread for each vibration (the window's flash); nullptr removes it.
    static void setFlashHandler(std::function<void()> handler);
};

} // namespace platform
