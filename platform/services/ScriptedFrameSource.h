#pragma once
// A camera for tests: frames are pushed by the test, from any thread, to the running readers.
#include "platform/services/FrameSource.h"

#include <map>
#include <mutex>

namespace platform {

class ScriptedFrameSource : public FrameSource {
public:
    void start(const void* key, Sink sink) override;
    void stop(const void* key) override;

    // Hands the frame to every running reader; false when none runs.
    bool push(const CameraFrame& frame);
    bool isRunning() const;
    int startCount() const;

private:
    mutable std::mutex m_mutex;
    std::map<const void*, Sink> m_sinks;
    int m_starts = 0;
};

} // namespace platform
