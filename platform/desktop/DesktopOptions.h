#pragma once
// The desktop window's command-line options: --scale N (pixels per point; without it the window takes the
// largest scale at which it fits the screen).
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct DesktopOptions {
    std::optional<double> scale;

    // Reads the options it knows and leaves the rest in `remaining`; an error message when a value is bad.
    static std::optional<std::string> parse(const std::vector<std::string>& arguments,
                                            DesktopOptions& options,
                                            std::vector<std::string>* remaining = nullptr);
};

} // namespace platform
