#pragma once
// A launcher for tests: keeps every URL handed to it; can be made unavailable or failing. A launch
// that starts is told at once that it was handed on, unless told otherwise: every launch not opened,
// or its outcome held back until the test reports it.
#include "platform/services/HandOffLauncher.h"

#include <deque>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

class RecordingLauncher : public HandOffLauncher {
public:
    bool launch(const std::string& url, OutcomeReport outcome = {}) override;
    bool isAvailable() const override;

    void setAvailable(bool available);
    // Launches fail (and are still recorded as tried).
    void setFailing(bool failing);
    // How the launches that start from now on end; nullopt holds their outcomes back.
    void setOutcome(std::optional<LaunchOutcome> outcome);
    // Tells the oldest held launch of `url` how it ended; false when none is held.
    bool reportOutcome(const std::string& url, LaunchOutcome outcome);
    std::size_t heldCount() const;
    std::vector<std::string> launched() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_launched;
    std::deque<std::pair<std::string, OutcomeReport>> m_held;
    std::optional<LaunchOutcome> m_outcome = LaunchOutcome::HandedOn;
    bool m_available = true;
    bool m_failing = false;
};

} // namespace platform
