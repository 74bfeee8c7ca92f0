// A link in the program's own scheme given on the command line lands on its screen.
#include "TourSteps.h"

namespace {

using namespace tour;

// One case per link: its name (used in the program's label and as the test name), the link given
// with --open-url, and the check that its screen is on show.
struct LinkCase {
    const char* name;
    const char* link;
    std::function<bool(const Screen&)> landed;
};

class DeepLinkTour : public ::testing::TestWithParam<LinkCase> {};

// True only when a field with the ZIP placeholder holds exactly `zip` and STORES is shown; the
// first such field decides the answer.
bool zipShown(const Screen& screen, const std::string& zip) {
    for (const auto& field : screen.all("field"))
        if (field.details.value("placeholder", "") == "Search by ZIP Code" && field.text == zip)
            return screen.has("STORES");
    return false;
}

TEST_P(DeepLinkTour, LandsOnItsScreen) {
    const LinkCase& link = GetParam();
    // The program's label is "link-" plus the case name, for example "link-stores".
    TOUR_START(program, std::string("link-") + link.name, Options{.arguments = {"--open-url", link.link}});
    // The first-run hints may lie over the screen the link opened.
    tapAwayHints(program, 15);
    // A location prompt, if one comes within five seconds, is allowed so that it does not hide the
    // landed screen.
    allowLocationIfAsked(program, 5);
    // Waits up to 60 seconds; on failure the link and the whole read are printed.
    ASSERT_TRUE(program.waitFor(link.landed, 60)) << link.link << "\n" << program.read().dump();
    program.settle();
    program.picture("landed");
    TOUR_QUIT(program);
}

// Each case's name becomes its test name, so names must stay unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    Links, DeepLinkTour,
    ::testing::Values(LinkCase{"stores", "vantorra://stores?zip=97201",
                               [](const Screen& screen) {
                                   // Besides the ZIP in the field, at least one map pin must be
                                   // drawn.
                                   return zipShown(screen, "97201") && !screen.all("pin").empty();
                               }},
                      LinkCase{"search", "vantorra://search?q=starfall%20drift&sortBy=priceAscending",
                               [](const Screen& screen) {
                                   // The query text and the up price-sort button, matching
                                   // sortBy=priceAscending, must both show.
                                   return screen.has("SEARCH") &&
                                          screen.findContaining("starfall drift", "label") &&
                                          screen.findImageButton("price_sort_background_up");
                               }},
                      LinkCase{"messages", "vantorra://messages",
                               [](const Screen& screen) {
                                   return screen.has("MESSAGES") &&
                                          screen.has("Welcome to your Vantorra inbox");
                               }}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

} // namespace
