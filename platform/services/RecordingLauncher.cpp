/*
 * Records each launch and settles its outcome under one mutex, then calls the outcome report after
 * the lock is released. A report that calls back into the launcher therefore cannot deadlock on
 * the non-recursive mutex. Launches whose outcome is held back wait in a queue until reportOutcome
 * takes the oldest one for the same URL.
 */
#include "platform/services/RecordingLauncher.h"

namespace platform {

bool RecordingLauncher::launch(const std::string& url, OutcomeReport outcome) {
    std::optional<LaunchOutcome> told;
    {
        std::lock_guard lock(m_mutex);
        // The URL is recorded before the availability checks, so refused launches also appear in
        // launched().
        m_launched.push_back(url);
        if (!m_available || m_failing)
            return false;
        // With no preset outcome `told` stays nullopt, so the report is only queued and not called
        // below.
        if (!m_outcome)
            m_held.emplace_back(url, std::move(outcome));
        told = m_outcome;
    }
    if (told && outcome)
        outcome(*told);
    return true;
}

bool RecordingLauncher::isAvailable() const {
    std::lock_guard lock(m_mutex);
    return m_available;
}

void RecordingLauncher::setAvailable(bool available) {
    std::lock_guard lock(m_mutex);
    m_available = available;
}

void RecordingLauncher::setFailing(bool failing) {
    std::lock_guard lock(m_mutex);
    m_failing = failing;
}

void RecordingLauncher::setOutcome(std::optional<LaunchOutcome> outcome) {
    std::lock_guard lock(m_mutex);
    m_outcome = outcome;
}

bool RecordingLauncher::reportOutcome(const std::string& url, LaunchOutcome outcome) {
    OutcomeReport report;
    {
        std::lock_guard lock(m_mutex);
        auto held = m_held.begin();
        // Searching from the front finds the oldest held launch of this URL, and launches of other
        // URLs keep their places.
        while (held != m_held.end() && held->first != url)
            ++held;
        if (held == m_held.end())
            return false;
        report = std::move(held->second);
        m_held.erase(held);
    }
    if (report)
        report(outcome);
    return true;
}

std::size_t RecordingLauncher::heldCount() const {
    std::lock_guard lock(m_mutex);
    return m_held.size();
}

std::vector<std::string> RecordingLauncher::launched() const {
    std::lock_guard lock(m_mutex);
    return m_launched;
}

// Only the record of launched URLs is cleared; held outcomes and the availability, failing and
// outcome settings remain.
void RecordingLauncher::clear() {
    std::lock_guard lock(m_mutex);
    m_launched.clear();
}

} // namespace platform
