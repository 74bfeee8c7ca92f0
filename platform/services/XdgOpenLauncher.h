#pragma once
// Hands URLs to the desktop through xdg-open, started directly with an argument vector (never a
// shell), not waited for by the caller: a background thread watches it and tells how the launch
// ended. An opener that ends with status 0 handed the URL on; one that ends otherwise
// (xdg-open's "no method available", "action failed", ...) opened nothing, however long it took to
// find that out. Only one still running after kJudgeWithinSeconds is taken to have handed the URL to
// a program it now waits for (a browser): how that program ends later says nothing of the link.
#include "platform/services/HandOffLauncher.h"

#include <filesystem>
#include <optional>

namespace platform {

class XdgOpenLauncher : public HandOffLauncher {
public:
    // Far beyond the seconds a busy desktop's opener takes to find that nothing opens a link.
    static constexpr double kJudgeWithinSeconds = 30;

    // `program` nullopt: "xdg-open" found on PATH.
    explicit XdgOpenLauncher(std::optional<std::filesystem::path> program = std::nullopt,
                             double judgeWithinSeconds = kJudgeWithinSeconds);

    bool launch(const std::string& url, OutcomeReport outcome = {}) override;
    bool isAvailable() const override;

private:
    std::optional<std::filesystem::path> program() const;
    std::optional<std::filesystem::path> m_program;
    double m_judgeWithinSeconds;
};

} // namespace platform
