/*
 * Turns the gallery's arguments into GalleryOptions and decides which scenes pass the --only
 * filters. parse reads the arguments left to right and takes the next argument as the value of any
 * option that needs one. It stops at the first bad argument and returns its error text; options
 * set before that stay set. selects matches each filter, letter case ignored, as a substring of
 * the scene's names.
 */
#include "tools/screen-gallery/GalleryOptions.h"

#include "platform/foundation/Text.h"

#include <charconv>

namespace gallery {
namespace {

// Accepts only text that is wholly a number above 0: "2.5" gives 2.5, while "2x", "0", "-1" and a
// parsed NaN (for which value > 0 is false) all give nullopt.
std::optional<double> positiveNumber(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::string> GalleryOptions::parse(const std::vector<std::string>& arguments,
                                                 GalleryOptions& options) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Moves i onto the value, so the loop does not read it again as a name. At the end of the
        // arguments it gives nullopt, and the caller reports the missing value.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size())
                return std::nullopt;
            return arguments[++i];
        };
        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--guest") {
            options.guest = true;
        } else if (name == "--no-nibs") {
            options.nibs = false;
        } else if (name == "--list") {
            options.listOnly = true;
        } else if (name == "--short-screen") {
            options.screenHeight = 480;
        } else if (name == "--first-visit") {
            options.firstVisit = true;
        } else if (name == "--product") {
            auto text = value();
            if (!text || text->empty())
                return name + " needs a value";
            options.productId = *text;
        } else if (name == "--device") {
            auto text = value();
            if (!text || text->empty())
                return name + " needs a value";
            options.deviceName = *text;
        } else if (name == "--search") {
            auto text = value();
            if (!text)
                return name + " needs a value";
            options.searchTerm = *text;
            // Unlike the other values, an empty term is allowed here: it turns the results off, so
            // the search screen shows its empty bar.
            options.searchResults = !text->empty();
        } else if (name == "--out" || name == "--only" || name == "--member") {
            auto text = value();
            if (!text || text->empty())
                return name + " needs a value";
            if (name == "--out")
                options.outputFolder = *text;
            else if (name == "--member")
                options.member = *text;
            else
                options.only.push_back(*text);
        } else if (name == "--scale" || name == "--wait") {
            auto text = value();
            auto number = text ? positiveNumber(*text) : std::nullopt;
            if (!number)
                return name + " needs a number above 0";
            if (name == "--scale") {
                // With positiveNumber this keeps the scale above 0 and at most 4: 4 passes and 4.5
                // fails.
                if (*number > 4)
                    return "--scale is at most 4";
                options.scale = *number;
            } else {
                options.waitSeconds = *number;
            }
        } else {
            return "unknown argument " + name;
        }
    }
    return std::nullopt;
}

bool GalleryOptions::selects(const std::string& storyboard, const std::string& identifier,
                             const std::string& className) const {
    if (only.empty())
        return true;
    // The path is matched as well, so "Rewards/Cat" can match storyboard Rewards with identifier
    // Catalog, which neither name holds alone.
    const std::string path = storyboard + "/" + identifier;
    for (const auto& filter : only) {
        const std::string wanted = platform::text::toLower(filter);
        for (const std::string* field : {&storyboard, &identifier, &className, &path})
            if (platform::text::toLower(*field).find(wanted) != std::string::npos)
                return true;
    }
    return false;
}

} // namespace gallery
