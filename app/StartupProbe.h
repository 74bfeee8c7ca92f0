#pragma once
// For the start-up benchmark: when VANTORRA_STARTUP_PROBE names a file, the program writes there when
// its first frame was on screen and when the home screen was (the splash gone), as seconds of the
// system's monotonic clock, and how long each frame took to draw; once the home screen is shown it
// ends as if the window had been closed.
//   first-frame 12345.678901
//   frame 0.004211
//   home-frame 12346.012345
#include <cstdio>
#include <memory>
#include <string>

class StartupProbe {
public:
    // Null unless the environment asks for one.
    static std::unique_ptr<StartupProbe> fromEnvironment();
    explicit StartupProbe(const std::string& path);
    ~StartupProbe();
    StartupProbe(const StartupProbe&) = delete;
    StartupProbe& operator=(const StartupProbe&) = delete;

    bool isOpen() const { return m_file != nullptr; }
    // After each frame: how long it took, and whether the home screen is what it showed. True once
    // the home screen has been drawn (the program may end).
    bool frameDrawn(double drawSeconds, bool homeShown);

    // The system's monotonic clock, which the benchmark reads too.
    static double monotonicSeconds();

private:
    std::FILE* m_file = nullptr;
    bool m_firstDrawn = false;
    bool m_homeDrawn = false;
};
