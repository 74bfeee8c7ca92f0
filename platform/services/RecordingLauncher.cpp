#include "platform/services/RecordingLauncher.h"

namespace platform {

bool RecordingLauncher::launch(const std::string& url) {
    std::lock_guard lock(m_mutex);
    m_launched.push_back(url);
    return m_available && !m_failing;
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

std::vector<std::string> RecordingLauncher::launched() const {
    std::lock_guard lock(m_mutex);
    return m_launched;
}

void RecordingLauncher::clear() {
    std::lock_guard lock(m_mutex);
    m_launched.clear();
}

void RecordingLauncher::setNotOpenedReport(NotOpenedReport report) {
    std::lock_guard lock(m_mutex);
    m_report = std::move(report);
}

void RecordingLauncher::reportNotOpened(const std::string& url) {
    NotOpenedReport report;
    {
        std::lock_guard lock(m_mutex);
        report = m_report;
    }
    if (report)
        report(url);
}

} // namespace platform
