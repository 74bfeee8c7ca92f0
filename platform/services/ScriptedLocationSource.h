#pragma once
// A location source for tests: the test delivers fixes and errors when it wants (from any thread),
// or has every start answered at once. Thread-safe.
#include "platform/services/LocationSource.h"

#include <mutex>
#include <optional>
#include <variant>

namespace platform {

class ScriptedLocationSource : public LocationSource {
public:
    void start(double desiredAccuracy, Sink sink) override;
    void stop() override;

    // Reports to the running manager; false (and nothing reported) while stopped.
    bool deliver(const Location& location);
    bool fail(const LocationError& error);
    // Every later start reports this at once (nullopt: wait for deliver() or fail()).
    void answerEachStart(std::optional<std::variant<Location, LocationError>> answer);

    bool isRunning() const;
    int startCount() const;
    int stopCount() const;
    double lastDesiredAccuracy() const;

private:
    mutable std::mutex m_mutex;
    std::optional<Sink> m_sink;
    std::optional<std::variant<Location, LocationError>> m_answer;
    int m_starts = 0;
    int m_stops = 0;
    double m_desiredAccuracy = 0;
};

} // namespace platform
