#pragma once
// Hands URLs to the desktop through xdg-open, started directly with an argument vector (never a
// shell), not waited for; a background thread reaps it when it ends.
#include "platform/services/HandOffLauncher.h"

#include <filesystem>
#include <optional>

namespace platform {

class XdgOpenLauncher : public HandOffLauncher {
public:
    // `program` nullopt: "xdg-open" found on PATH.
    explicit XdgOpenLauncher(std::optional<std::filesystem::path> program = std::nullopt);

    bool launch(const std::string& url) override;
    bool isAvailable() const override;

private:
    std::optional<std::filesystem::path> program() const;
    std::optional<std::filesystem::path> m_program;
};

} // namespace platform
