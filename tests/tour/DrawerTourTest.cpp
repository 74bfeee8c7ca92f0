// The drawer on every tab: the member, back from the rewards catalogue (which hides the whole tab bar),
// opens it and closes it again with a tap on the dimmed strip beside it, and afterwards the tab bar is
// still there and switches tabs; the same after a screen opened from the drawer was left with its back
// arrow (which opens the drawer again). One program per tab and per screen, so the journeys run side by
// side.
#include "TourKeyring.h"
#include "TourSteps.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace tour;

// A tab, and the tab tapped after its drawer closed: together they go round the whole tab bar.
struct TabCase {
    const char* title;
    const char* next;
};

void PrintTo(const TabCase& tab, std::ostream* out) {
    *out << tab.title << " then " << tab.next;
}

class DrawerOnTab : public ::testing::TestWithParam<TabCase> {};

TEST_P(DrawerOnTab, OpensAndClosesByTheStripAndTheTabBarStillSwitchesTabs) {
    const TabCase& tab = GetParam();
    TOUR_START(program, "drawer");
    ASSERT_TRUE(signInAndLeaveTheRewardsCatalogue(program));

    openTab(program, tab.title);
    allowLocationIfAsked(program, 3);
    tapAwayHints(program, 3);
    program.settle();
    ASSERT_TRUE(tabBarShown(program.read()));
    ASSERT_TRUE(openMembersDrawer(program)) << program.read().dump();
    program.picture(std::string("open-on-") + tab.title);
    closeDrawerByTheStrip(program);
    EXPECT_TRUE(tabBarShown(program.read())) << "after the drawer closed";
    program.picture(std::string("closed-on-") + tab.title);

    EXPECT_TRUE(tabBarSwitchesTo(program, {tab.next}));
    TOUR_QUIT(program);
}

INSTANTIATE_TEST_SUITE_P(DrawerTour, DrawerOnTab,
                         ::testing::Values(TabCase{"Rewards", "Home"}, TabCase{"Home", "Shop"},
                                           TabCase{"Shop", "Trade"}, TabCase{"Trade", "Stores"},
                                           TabCase{"Stores", "Rewards"}),
                         [](const ::testing::TestParamInfo<TabCase>& info) {
                             return std::string(info.param.title);
                         });

// A member reaches the inbox through the drawer header's button.
bool tapMessagesButton(TourProgram& program) {
    std::optional<Drawn> messages;
    if (!program.waitFor([&](const Screen& screen) {
            for (const auto& button : screen.all("button"))
                if (button.details.value("label", "") == "Messages")
                    messages = button;
            return messages.has_value();
        }))
        return false;
    program.tap(*messages);
    return true;
}

// The settings row is below the drawer's other rows.
bool tapSettingsRow(TourProgram& program) {
    if (!scrollTo(program, "SETTINGS", "label", 150))
        return false;
    program.picture("drawer-scrolled");
    return program.tapText("SETTINGS", 30, "label");
}

// A screen the drawer opens, how the member reaches it, and the tabs tapped once the drawer it came
// back to closed (the whole round after the inbox).
struct DestinationCase {
    const char* name;
    bool (*reach)(TourProgram&);
    std::vector<std::string> tabsAfter;
};

void PrintTo(const DestinationCase& destination, std::ostream* out) {
    *out << destination.name;
}

class DrawerDestination : public ::testing::TestWithParam<DestinationCase> {};

TEST_P(DrawerDestination, LeftWithItsBackArrowOpensTheDrawerAgainAndTheTabBarStillSwitchesTabs) {
    const DestinationCase& destination = GetParam();
    TOUR_START(program, "drawer");
    ASSERT_TRUE(signInAndLeaveTheRewardsCatalogue(program));

    openTab(program, "Rewards");
    program.settle();
    ASSERT_TRUE(openMembersDrawer(program)) << program.read().dump();
    ASSERT_TRUE(destination.reach(program)) << program.read().dump();
    std::optional<Drawn> backArrow;
    ASSERT_TRUE(program.waitFor([&](const Screen& screen) {
        return !screen.has("SAVED TRADES") && (backArrow = screen.findImageButton("Icon_BackArrow.png"));
    })) << program.read().dump();
    program.settle();
    program.tap(*backArrow);
    ASSERT_TRUE(program.waitForText("SAVED TRADES", 30, "label")) << "the back arrow opens the drawer again";
    program.settle();
    closeDrawerByTheStrip(program);
    EXPECT_TRUE(tabBarShown(program.read())) << "after coming back from " << destination.name;

    // Each tapped tab is selected in turn.
    EXPECT_TRUE(tabBarSwitchesTo(program, destination.tabsAfter));
    TOUR_QUIT(program);
}

INSTANTIATE_TEST_SUITE_P(
    DrawerTour, DrawerDestination,
    ::testing::Values(DestinationCase{"SETTINGS", tapSettingsRow, {"Home"}},
                      DestinationCase{"MESSAGES",
                                      tapMessagesButton,
                                      {"Home", "Shop", "Trade", "Stores", "Rewards", "Home"}}),
    [](const ::testing::TestParamInfo<DestinationCase>& info) { return std::string(info.param.name); });

// The guest's MESSAGES row shows its unread count on a red badge centred on the row, at the first
// start and after a member signed out, however the member had scrolled the drawer; closing and opening
// it again keeps it there.
::testing::AssertionResult messagesBadgeOnItsRow(const Screen& screen) {
    auto row = screen.find("MESSAGES", "label");
    if (!row)
        return ::testing::AssertionFailure() << "no MESSAGES row\n" << screen.dump();
    std::optional<Drawn> count;
    for (const auto& label : screen.all("label"))
        if (wholeNumber(label.text) && label.x > row->x + row->w && label.x < 270 &&
            (!count || std::abs(label.midY() - row->midY()) < std::abs(count->midY() - row->midY())))
            count = label;
    if (!count)
        return ::testing::AssertionFailure() << "no unread count beside MESSAGES\n" << screen.dump();
    if (std::abs(count->midY() - row->midY()) > 1)
        return ::testing::AssertionFailure()
               << "the count " << count->describe() << " is not centred on " << row->describe() << "\n"
               << screen.dump();
    return ::testing::AssertionSuccess();
}

TEST(DrawerTour, TheGuestsMessagesCountSitsOnItsRowAfterAMemberSignedOut) {
    TourKeyring keyring;
    REQUIRE_KEYRING(keyring);
    Options options;
    options.keyringService = keyring.service();
    TOUR_START(program, "drawer-sign-out", options);
    tapAwayHints(program);
    ASSERT_TRUE(openDrawer(program));
    ASSERT_TRUE(program.waitFor([](const Screen& screen) { return messagesBadgeOnItsRow(screen); }))
        << messagesBadgeOnItsRow(program.read()).message();
    program.settle();
    EXPECT_TRUE(messagesBadgeOnItsRow(program.read())) << "at a guest's first start";
    closeDrawerByTheStrip(program);

    // Signed in, and started again: the drawer is a member's from its start.
    ASSERT_TRUE(signInFromDrawer(program)) << program.read().dump();
    program.settle();
    TOUR_QUIT(program);
    ASSERT_TRUE(program.restart()) << program.failure();
    tapAwayHints(program, 5);
    ASSERT_TRUE(openMembersDrawer(program)) << program.read().dump();
    ASSERT_TRUE(program.waitForText("Robin Okafor", 30)) << program.read().dump();
    // Scrolled down to its last row, where SIGN OUT is.
    ASSERT_TRUE(signOutFromDrawer(program));

    for (const char* opening : {"after-sign-out", "again"}) {
        SCOPED_TRACE(opening);
        ASSERT_TRUE(openDrawer(program));
        ASSERT_TRUE(program.waitForText("MESSAGES", 30, "label")) << program.read().dump();
        program.settle();
        EXPECT_TRUE(messagesBadgeOnItsRow(program.read()));
        program.picture(std::string("guest-messages-") + opening);
        closeDrawerByTheStrip(program, "MESSAGES");
    }
    TOUR_QUIT(program);
}

} // namespace
