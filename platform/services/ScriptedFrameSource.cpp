/*
 * Keeps one sink per reader key. push copies the sinks under the lock and calls them outside it,
 * so a sink may start or stop readers without deadlocking. Every sink in one push receives the
 * same shared, immutable copy of the frame.
 */
#include "platform/services/ScriptedFrameSource.h"

#include <memory>
#include <vector>

namespace platform {

void ScriptedFrameSource::start(const void* key, Sink sink) {
    std::lock_guard lock(m_mutex);
    // Starting again with the same key replaces that key's sink, and it still counts as a start.
    m_sinks[key] = std::move(sink);
    ++m_starts;
}

void ScriptedFrameSource::stop(const void* key) {
    std::lock_guard lock(m_mutex);
    m_sinks.erase(key);
}

bool ScriptedFrameSource::push(const CameraFrame& frame) {
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& [key, sink] : m_sinks)
            sinks.push_back(sink);
    }
    auto shown = std::make_shared<const CameraFrame>(frame);
    for (const auto& sink : sinks)
        sink(shown);
    return !sinks.empty();
}

bool ScriptedFrameSource::isRunning() const {
    std::lock_guard lock(m_mutex);
    return !m_sinks.empty();
}

int ScriptedFrameSource::startCount() const {
    std::lock_guard lock(m_mutex);
    return m_starts;
}

} // namespace platform
