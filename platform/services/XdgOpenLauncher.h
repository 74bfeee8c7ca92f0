#pragma once
// Hands URLs to the desktop through xdg-open, started directly with an argument vector (never a
// shell), not waited for; a background thread reaps it when it ends. An opener that ends soon with
// xdg-open's "no method available" (3) or "action failed" (4) found nothing to open the URL, which
// is reported.
#include "platform/services/HandOffLauncher.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {

class XdgOpenLauncher : public HandOffLauncher {
public:
    // Longer than this, the opener handed the URL on to something that ran (a browser it waited
    // for): how that ends says nothing about the hand-off.
    static constexpr double kReportWithinSeconds = 30;

    // `program` nullopt: "xdg-open" found on PATH.
    explicit XdgOpenLauncher(std::optional<std::filesystem::path> program = std::nullopt);

    bool launch(const std::string& url) override;
    bool isAvailable() const override;
    void setNotOpenedReport(NotOpenedReport report) override;

private:
    struct Reporting {
        std::mutex mutex;
        NotOpenedReport report;
    };
    std::optional<std::filesystem::path> program() const;
    std::optional<std::filesystem::path> m_program;
    // Shared with the threads that reap openers, which may outlive the launcher.
    std::shared_ptr<Reporting> m_reporting = std::make_shared<Reporting>();
};

} // namespace platform
