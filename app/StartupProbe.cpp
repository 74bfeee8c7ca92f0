/*
 * Records start-up timing to the file the environment names. After each frame, frameDrawn writes
 * the first frame's clock time once, that frame's draw time, and the home frame's clock time. It
 * flushes on every call so the lines survive an abrupt end.
 */
#include "app/StartupProbe.h"

#include <cstdlib>
#include <ctime>

std::unique_ptr<StartupProbe> StartupProbe::fromEnvironment() {
    const char* path = std::getenv("VANTORRA_STARTUP_PROBE");
    if (!path || !*path)
        return nullptr;
    auto probe = std::make_unique<StartupProbe>(path);
    return probe->isOpen() ? std::move(probe) : nullptr;
}

StartupProbe::StartupProbe(const std::string& path) : m_file(std::fopen(path.c_str(), "w")) {}

StartupProbe::~StartupProbe() {
    if (m_file)
        std::fclose(m_file);
}

double StartupProbe::monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

bool StartupProbe::frameDrawn(double drawSeconds, bool homeShown) {
    // Once the home frame is written, or when there is no file, later frames write nothing and
    // keep returning the same answer.
    if (!m_file || m_homeDrawn)
        return m_homeDrawn;
    const double now = monotonicSeconds();
    if (!m_firstDrawn) {
        m_firstDrawn = true;
        std::fprintf(m_file, "first-frame %.6f\n", now);
    }
    std::fprintf(m_file, "frame %.6f\n", drawSeconds);
    if (homeShown) {
        m_homeDrawn = true;
        std::fprintf(m_file, "home-frame %.6f\n", now);
    }
    std::fflush(m_file);
    return m_homeDrawn;
}
