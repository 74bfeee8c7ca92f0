#pragma once
// A launcher for tests: keeps every URL handed to it; can be made unavailable or failing.
#include "platform/services/HandOffLauncher.h"

#include <mutex>
#include <vector>

namespace platform {

class RecordingLauncher : public HandOffLauncher {
public:
    bool launch(const std::string& url) override;
    bool isAvailable() const override;

    void setAvailable(bool available);
    // Launches fail (and are still recorded as tried).
    void setFailing(bool failing);
    std::vector<std::string> launched() const;
    void clear();
    void setNotOpenedReport(NotOpenedReport report) override;
    // As a desktop whose opener started but found nothing to open the URL.
    void reportNotOpened(const std::string& url);

private:
    NotOpenedReport m_report;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_launched;
    bool m_available = true;
    bool m_failing = false;
};

} // namespace platform
