// A second search typed from the results' own search button, as a customer looks for one game and then
// another: the new results, the product page opened from them and the results again all rest without
// costing the program anything (settle() checks that at every rest).
#include "TourSteps.h"

namespace {

using namespace tour;

TEST(SearchAgainTour, ASecondSearchFromTheResultsAndThePagesOverItRestIdle) {
    TOUR_START(program, "search-again");
    tapAwayHints(program);
    ASSERT_TRUE(searchFor(program, "Tides"));
    program.settle();

    // The search button at the top right opens the field again over the results.
    auto searchButton = program.read().findImageButton("Icon_Search.png");
    ASSERT_TRUE(searchButton) << program.read().dump();
    program.tap(*searchButton);
    ASSERT_TRUE(searchFor(program, "Starfall"));
    std::optional<long long> found;
    ASSERT_TRUE(program.waitFor(
        [&](const Screen& screen) { return (found = resultCount(screen, "Starfall")).has_value(); }));
    EXPECT_GT(*found, 20) << "more results than one page: the list ends with its more-results row";
    program.settle();
    program.picture("second-results");

    // The first result's page over them, and back.
    std::optional<Drawn> firstTitle;
    for (const auto& label : program.read().all("label"))
        if (!firstTitle && label.y > 150 && label.text.find("Starfall") != std::string::npos &&
            label.text != "for Starfall")
            firstTitle = label;
    ASSERT_TRUE(firstTitle) << program.read().dump();
    program.tap(*firstTitle);
    allowLocationIfAsked(program, 10);
    ASSERT_TRUE(program.waitForText("PRE-OWNED", 60)) << program.read().dump();
    program.settle();
    program.picture("product");
    auto back = program.read().findImageButton("Icon_BackArrow.png");
    ASSERT_TRUE(back) << program.read().dump();
    program.tap(*back);
    ASSERT_TRUE(program.waitForText("for Starfall", 30)) << program.read().dump();
    program.settle();
    TOUR_QUIT(program);
}

} // namespace
