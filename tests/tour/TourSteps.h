#pragma once
// Steps that several journeys of the tour share, each done as a customer does it: through what the
// window shows.
#include "TourProgram.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tour {

// "$1,234.56" -> 123456 cents; nullopt for anything else.
std::optional<std::int64_t> cents(const std::string& text);
// "13,000" -> 13000; nullopt for anything else.
std::optional<long long> wholeNumber(const std::string& text);

// Every tab's title drawn in the tab bar at the window's bottom, where a tap reaches it.
::testing::AssertionResult tabBarShown(const Screen& screen);
// The tab shown selected: on Home the bar wears the home look (every tab in its accent colour), on the
// others the selected tab's picture is the white one.
::testing::AssertionResult tabSelected(const Screen& screen, const std::string& title);
// Taps each tab in turn and waits until it shows selected, with the whole tab bar in place, each at
// rest; a tab's first visit that asks for the location has it allowed. False (with what went wrong
// added to the test) at the first that fails.
bool tabBarSwitchesTo(TourProgram& program, const std::vector<std::string>& titles);

// The first-run hints lie over a screen until tapped away: waits for them and taps, when they come (they
// have not when `seconds` have passed and the program rests without them).
void tapAwayHints(TourProgram& program, double seconds = 30);
// Answers the location question with OK when the program asks it (it has not when `seconds` have passed
// and the program rests without it).
void allowLocationIfAsked(TourProgram& program, double seconds = 3);
// The tab bar's tab with that title.
void openTab(TourProgram& program, const std::string& title);
// Opens the drawer with the navigation bar's drawer button.
bool openDrawer(TourProgram& program);
// Opens a member's drawer and waits until it rests with its rows shown (a member's first opening lays
// the drawer's hints over it: tapped away); false when the rows never show.
bool openMembersDrawer(TourProgram& program);
// Closes the open drawer as a customer does: a tap on the dimmed strip right of it; waits until `row`
// of the drawer is gone and the screen beside it rests.
void closeDrawerByTheStrip(TourProgram& program, const std::string& row = "SAVED TRADES");
// Signs the demo member in from the drawer, as a guest on the home screen does; true when the home
// screen shows the member's trade credit afterwards. With `mistypeFirst`, the password goes out
// first without its last character: the refusal's alert must leave both texts in the form, and only
// the missing character is typed before the second try.
bool signInFromDrawer(TourProgram& program, bool mistypeFirst = false);
// The start of the drawer's journeys: the member signs in from the drawer, then looks into the rewards
// catalogue (which hides the whole tab bar) and comes back to the rewards home. False (with what went
// wrong added to the test) when any of it fails.
bool signInAndLeaveTheRewardsCatalogue(TourProgram& program);
// In the open drawer of a signed-in member: scrolls down to SIGN OUT, taps it and Yes, and waits until
// the drawer no longer names the member; false (with what went wrong added to the test) when that fails.
bool signOutFromDrawer(TourProgram& program);
// On the membership card: taps ENTER PIN, types the demo PIN into its four boxes and waits for the
// trade credit to show; false when it does not.
bool unlockTradeCredit(TourProgram& program, const Drawn& enterPin);
// Drags the content under (x, 400) up until `text` shows whole in the window; false when it never
// does.
bool scrollTo(TourProgram& program, const std::string& text, const std::string& kind = {}, double x = 300);
// The label just right of `label` on its line (a value next to its caption), if any.
std::optional<Drawn> valueRightOf(const Screen& screen, const Drawn& label);
// The label just below `label` (starting within `gap` points under it), if any.
std::optional<Drawn> valueBelow(const Screen& screen, const Drawn& label, double gap = 12);

// Types `term` into the search field on screen (the home screen's, or the one the results' search
// button opens) and sends it; false (with what went wrong added to the test) when no field shows or
// no results for it come.
bool searchFor(TourProgram& program, const std::string& term);
// Searches for `term` from the home screen's field and opens the first result's page; its title as the
// results list showed it, or nullopt (with what went wrong added to the test) when that fails.
std::optional<Drawn> openFirstResult(TourProgram& program, const std::string& term);
// On a product page: puts its pre-owned copy paid online in the cart and waits until the navigation
// bar's cart button counts `count`; false when that never shows.
bool addPreOwnedToCart(TourProgram& program, int count = 1);

// The number of results the search screen's header shows before "for TERM" ("96" before "for Legends").
std::optional<long long> resultCount(const Screen& screen, const std::string& term);
// Whether the text of `label` shows again where `label` was (within a point).
bool shownWhereItWas(const Screen& screen, const Drawn& label);
// Clicks the status bar and waits until `label` shows where it was: a list scrolled back to its top;
// false when it does not within `seconds`.
bool statusBarBringsBack(TourProgram& program, const Drawn& label, double seconds = 10);

// Starts the program for a journey, failing the test when it cannot.
#define TOUR_START(program, ...)                                                                             \
    TourProgram program(__VA_ARGS__);                                                                        \
    ASSERT_TRUE(program.failure().empty()) << program.failure()

// The journey ends as a person closes the program: it saves and ends with status 0.
#define TOUR_QUIT(program)                                                                                   \
    do {                                                                                                     \
        const auto status = program.quit();                                                                  \
        ASSERT_TRUE(status.has_value()) << "the program did not end when asked";                             \
        EXPECT_EQ(*status, 0);                                                                               \
    } while (false)

} // namespace tour
