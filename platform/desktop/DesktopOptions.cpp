/*
 * Reads --scale from the arguments, as "--scale 2" or "--scale=2", into DesktopOptions and passes
 * every other argument through, in order, to `remaining` when given.
 */
#include "platform/desktop/DesktopOptions.h"

#include <cstdlib>

namespace platform {

std::optional<std::string> DesktopOptions::parse(const std::vector<std::string>& arguments,
                                                 DesktopOptions& options,
                                                 std::vector<std::string>* remaining) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string value;
        bool isScale = false;
        if (argument == "--scale") {
            if (i + 1 >= arguments.size())
                return "--scale needs a value";
            // Takes the next argument as the value and skips it, so "--scale 2 file" leaves only
            // "file".
            value = arguments[++i];
            isScale = true;
        } else if (argument.rfind("--scale=", 0) == 0) {
            value = argument.substr(8);
            isScale = true;
        }
        if (!isScale) {
            if (remaining)
                remaining->push_back(argument);
            continue;
        }
        char* end = nullptr;
        const double scale = std::strtod(value.c_str(), &end);
        // strtod must use up the whole value, so "2x" is refused.
        if (value.empty() || *end != '\0' || !(scale >= 0.5 && scale <= 4))
            return "--scale takes a number from 0.5 to 4, not \"" + value + "\"";
        // A later --scale overrides an earlier one.
        options.scale = scale;
    }
    return std::nullopt;
}

} // namespace platform
