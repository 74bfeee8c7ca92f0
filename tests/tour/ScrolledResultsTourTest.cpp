// Search results read far down: a click on the status bar brings their top back, and a filter picked
// while the list is far down shows the rows it leaves, not an empty list.
#include "TourSteps.h"

namespace {

using namespace tour;

// The titles of the result rows in view, top to bottom (the list starts under the sort bar).
std::vector<Drawn> rowTitles(const Screen& screen) {
    std::vector<Drawn> titles;
    for (const auto& label : screen.all("label"))
        if (label.y > 150 && label.y + label.h < 519 && label.text.find("Legends") != std::string::npos &&
            label.text != "for Legends")
            titles.push_back(label);
    return titles;
}

// A hand pushing the list up, page after page.
void scrollFarDown(TourProgram& program) {
    for (int i = 0; i < 4; ++i)
        program.drag(160, 470, 160, 170);
    program.settle();
}

TEST(ScrolledResultsTour, TheStatusBarBringsBackTheTopAndAFilterFarDownShowsItsRows) {
    TOUR_START(program, "scrolled-results");
    tapAwayHints(program);
    ASSERT_TRUE(searchFor(program, "Legends"));
    std::optional<long long> everything;
    ASSERT_TRUE(program.waitFor(
        [&](const Screen& screen) { return (everything = resultCount(screen, "Legends")).has_value(); }, 60))
        << program.read().dump();
    program.settle();
    const auto firstRows = rowTitles(program.read());
    ASSERT_FALSE(firstRows.empty()) << program.read().dump();
    const Drawn top = firstRows.front();

    // Read far down, the first row has gone by; a click on the status bar brings it back in its place.
    scrollFarDown(program);
    const Screen down = program.read();
    ASSERT_FALSE(rowTitles(down).empty()) << down.dump();
    ASSERT_FALSE(shownWhereItWas(down, top)) << "the list did not scroll\n" << down.dump();
    program.picture("scrolled-down");
    EXPECT_TRUE(statusBarBringsBack(program, top)) << "the status bar did not bring back the top\n"
                                                   << program.read().dump();
    program.settle();
    program.picture("status-bar-top");

    // Far down again, one platform picked in the filter: its rows show at once.
    scrollFarDown(program);
    ASSERT_TRUE(program.tapText("FILTER"));
    ASSERT_TRUE(program.tapText("Platform"));
    ASSERT_TRUE(program.tapText("Nova 4"));
    std::optional<long long> narrowed;
    ASSERT_TRUE(program.waitFor(
        [&](const Screen& screen) {
            narrowed = resultCount(screen, "Legends");
            return narrowed && *narrowed < *everything;
        },
        60))
        << program.read().dump();
    ASSERT_TRUE(program.tapText("DONE"));
    ASSERT_TRUE(program.waitForText("FILTER", 30));
    program.settle();
    const Screen filtered = program.read();
    program.picture("filtered-far-down");
    EXPECT_FALSE(rowTitles(filtered).empty()) << "no rows of the " << *narrowed << " in view\n"
                                              << filtered.dump();
    TOUR_QUIT(program);
}

} // namespace
