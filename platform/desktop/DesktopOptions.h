#pragma once
// The desktop window's command-line options: --scale N (pixels per point, default 2).
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct DesktopOptions {
    double scale = 2.0;

    // Reads the options it knows and leaves the rest in `remaining`; an error message when a value is bad.
    static std::optional<std::string> parse(const std::vector<std::string>& arguments,
                                            DesktopOptions& options,
                                            std::vector<std::string>* remaining = nullptr);
};

} // namespace platform
