/*
 * Holds every setting the gallery reads from its arguments, each field starting at the default its
 * usage text names. It also parses the arguments and filters scenes by them.
 */
#pragma once
// The command line of the screen gallery.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gallery {

struct GalleryOptions {
    // The help text. The defaults it names have to be kept in step with the field initialisers
    // below, since nothing ties the two together.
    static constexpr const char* kUsage =
        R"usage(usage: vantorra-screens [options]
  Renders every scene of the scene registry and every nib to a PNG, headless, against the sample
  services (started in this process), and prints one line per scene. Exits with 1 when a scene
  cannot be built or drawn, and with 77 when the sample services cannot start.
    --out DIR        folder for the pictures (default: screens); made when missing
    --guest          stay a guest (default: signed in as the sample services' demo member)
    --member M       the demo member's membership: pro (default), basic, pro-lapsed, pro-soon,
                     non-member
    --only TEXT      only scenes whose storyboard, identifier, class or storyboard/identifier
                     contains TEXT (letter case ignored; nibs have the storyboard "(nib)");
                     may be repeated
    --no-nibs        leave out the nibs
    --list           print the table without rendering
    --scale N        pixels per point (default 2)
    --short-screen   the 3.5-inch screen (320 x 480) instead of 320 x 568
    --wait SECONDS   the longest real time to wait for a scene's requests (default 20)
    --product KEY    the product the product page shows (default COM-10096)
    --search TERM    the term the search screen shows the results of (default Legends);
                     "" shows its empty search bar
    --device NAME    the trade estimate shows this sample device (its first variant, the
                     condition explainer closed) instead of a sample game
    --first-visit    the Trade Center hub, reached from the landing, shows its first-visit
                     tutorial (default: the tutorial has been seen)
)usage";

    std::filesystem::path outputFolder = "screens";
    bool guest = false;
    // The usage text lists a few memberships, but parse accepts any non-empty value.
    std::string member = "pro";
    // Every --only value in the order given; an empty list selects every scene.
    std::vector<std::string> only;
    bool nibs = true;
    bool listOnly = false;
    // Pixels per point; after parsing it is above 0 and at most 4.
    double scale = 2;
    // Points: 568 by default, 480 with --short-screen.
    double screenHeight = 568;
    // Real seconds, above 0.
    double waitSeconds = 20;
    std::string productId = "COM-10096";
    std::string searchTerm = "Legends";
    // Follows searchTerm: it is false only after --search with an empty value.
    bool searchResults = true;
    // Empty unless --device gives a non-empty name.
    std::string deviceName;
    bool firstVisit = false;
    // Set by -h or --help; parse keeps reading the arguments after it.
    bool help = false;

    // An error text, or nullopt.
    static std::optional<std::string> parse(const std::vector<std::string>& arguments,
                                            GalleryOptions& options);
    // Whether a scene (or a nib, with an empty storyboard) passes the --only filters.
    bool selects(const std::string& storyboard, const std::string& identifier,
                 const std::string& className) const;
};

} // namespace gallery
