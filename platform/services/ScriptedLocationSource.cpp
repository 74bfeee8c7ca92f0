/*
 * Holds at most one sink, the running manager's: start replaces it and stop clears it. deliver and
 * fail copy the sink under the lock and call it outside the lock. start gives its scripted answer
 * through those same two methods, so the answer takes the same path as a test's later deliver or
 * fail.
 */
#include "platform/services/ScriptedLocationSource.h"

namespace platform {

void ScriptedLocationSource::start(double desiredAccuracy, Sink sink) {
    std::optional<std::variant<Location, LocationError>> answer;
    {
        std::lock_guard lock(m_mutex);
        // A second start without a stop replaces the earlier sink, and the earlier one gets
        // nothing more.
        m_sink = sink;
        ++m_starts;
        m_desiredAccuracy = desiredAccuracy;
        answer = m_answer;
    }
    if (!answer)
        return;
    // The answer is sent only after the lock is released, because deliver and fail lock the same
    // std::mutex themselves and locking it twice would deadlock.
    if (const auto* location = std::get_if<Location>(&*answer))
        deliver(*location);
    else
        fail(std::get<LocationError>(*answer));
}

void ScriptedLocationSource::stop() {
    std::lock_guard lock(m_mutex);
    m_sink.reset();
    ++m_stops;
}

bool ScriptedLocationSource::deliver(const Location& location) {
    std::optional<Sink> sink;
    {
        std::lock_guard lock(m_mutex);
        sink = m_sink;
    }
    // A sink without the matching callback counts as not reported and returns false, as a stopped
    // source does.
    if (!sink || !sink->fix)
        return false;
    sink->fix(location);
    return true;
}

bool ScriptedLocationSource::fail(const LocationError& error) {
    std::optional<Sink> sink;
    {
        std::lock_guard lock(m_mutex);
        sink = m_sink;
    }
    if (!sink || !sink->failure)
        return false;
    sink->failure(error);
    return true;
}

void ScriptedLocationSource::answerEachStart(std::optional<std::variant<Location, LocationError>> answer) {
    std::lock_guard lock(m_mutex);
    m_answer = std::move(answer);
}

bool ScriptedLocationSource::isRunning() const {
    std::lock_guard lock(m_mutex);
    return m_sink.has_value();
}

int ScriptedLocationSource::startCount() const {
    std::lock_guard lock(m_mutex);
    return m_starts;
}

int ScriptedLocationSource::stopCount() const {
    std::lock_guard lock(m_mutex);
    return m_stops;
}

double ScriptedLocationSource::lastDesiredAccuracy() const {
    std::lock_guard lock(m_mutex);
    return m_desiredAccuracy;
}

} // namespace platform
