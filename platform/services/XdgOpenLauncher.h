#pragma once
// Hands URLs to the desktop through xdg-open, started directly with an argument vector (never a
// shell), not waited for by the caller: a background thread watches it and tells how the launch
// ended. An opener that ends with status 0 handed the URL on; one still running after a short while
// handed it to a program it now waits for (a browser), which counts as handed on too; one that ends
// otherwise before then (xdg-open's "no method available", "action failed", ...) opened nothing.
#include "platform/services/HandOffLauncher.h"

#include <filesystem>
#include <optional>

namespace platform {

class XdgOpenLauncher : public HandOffLauncher {
public:
    // Short, as the person who asked waits for the answer; long enough for an opener that finds
    // nothing to say so.
    static constexpr double kDecideWithinSeconds = 2;

    // `program` nullopt: "xdg-open" found on PATH.
    explicit XdgOpenLauncher(std::optional<std::filesystem::path> program = std::nullopt,
                             double decideWithinSeconds = kDecideWithinSeconds);

    bool launch(const std::string& url, OutcomeReport outcome = {}) override;
    bool isAvailable() const override;

private:
    std::optional<std::filesystem::path> program() const;
    std::optional<std::filesystem::path> m_program;
    double m_decideWithinSeconds;
};

} // namespace platform
