// The drawer on every tab: the member opens it and closes it again with a tap on the dimmed strip
// beside it, and afterwards the tab bar is still there and switches tabs; the same after a screen
// opened from the drawer was left with its back arrow (which opens the drawer again).
#include "TourKeyring.h"
#include "TourSteps.h"

#include <array>
#include <cctype>
#include <cmath>

namespace {

using namespace tour;

constexpr std::array<const char*, 5> kTabs = {"Home", "Shop", "Trade", "Stores", "Rewards"};
// Rewards first: its catalogue hides the whole tab bar, and the rewards home shows it again.
constexpr std::array<const char*, 5> kDrawerTabs = {"Rewards", "Home", "Shop", "Trade", "Stores"};
constexpr double kWindowHeight = 568;
constexpr double kTabBarHeight = 49;

// Every tab's title drawn in the tab bar at the window's bottom, where a tap reaches it.
::testing::AssertionResult tabBarShown(const Screen& screen) {
    for (const char* title : kTabs) {
        auto tab = screen.find(title, "label");
        if (!tab || tab->y < kWindowHeight - kTabBarHeight || tab->y + tab->h > kWindowHeight ||
            !tab->details.value("reachable", false))
            return ::testing::AssertionFailure() << "no tab bar with \"" << title << "\"\n" << screen.dump();
    }
    return ::testing::AssertionSuccess();
}

// The tab's own picture drawn above its title (not the bar's background or selection mark).
std::string tabPicture(const Screen& screen, const std::string& title) {
    auto tab = screen.find(title, "label");
    if (!tab)
        return "";
    for (const auto& image : screen.all("image"))
        if (image.y >= kWindowHeight - kTabBarHeight && image.y < tab->y && image.midX() > tab->x &&
            image.midX() < tab->x + tab->w && image.details.value("image", "").rfind("icon_", 0) == 0)
            return image.details.value("image", "");
    return "";
}

// The tab shown selected: on Home the bar wears the home look (every tab in its accent colour), on the
// others the selected tab's picture is the white one.
::testing::AssertionResult tabSelected(const Screen& screen, const std::string& title) {
    std::string lower = title;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool home = title == "Home";
    const std::string picture = tabPicture(screen, home ? "Shop" : title);
    const std::string expected = home ? "icon_shop_accent" : "icon_" + lower + "_white";
    if (picture.rfind(expected, 0) != 0)
        return ::testing::AssertionFailure() << title << " is not selected (" << picture << ")\n"
                                             << screen.dump();
    return ::testing::AssertionSuccess();
}

// The drawer is open once its rows show.
bool drawerOpen(TourProgram& program) {
    if (!openDrawer(program) || !program.waitForText("SAVED TRADES", 30, "label"))
        return false;
    // A member's first opening lays the drawer's hints over it.
    tapAwayHints(program, 3);
    program.settle();
    return program.read().has("SAVED TRADES");
}

// Closes the open drawer as a customer does: a tap on the dimmed strip right of it.
void closeDrawerByTheStrip(TourProgram& program) {
    program.tap(305, 300);
    program.waitFor([](const Screen& screen) { return !screen.has("SAVED TRADES"); }, 10);
    program.settle();
}

TEST(DrawerTour, OpensAndClosesTheDrawerOnEveryTabAndTheTabBarStillSwitchesTabs) {
    TOUR_START(program, "drawer");
    tapAwayHints(program);
    ASSERT_TRUE(signInFromDrawer(program)) << program.read().dump();
    program.settle();

    // Into the rewards catalogue and back, as a member looking around does.
    openTab(program, "Rewards");
    tapAwayHints(program, 3);
    ASSERT_TRUE(program.tapText("REDEEM REWARDS")) << program.read().dump();
    std::optional<Drawn> back;
    ASSERT_TRUE(program.waitFor([&](const Screen& screen) {
        return screen.has("AVAILABLE POINTS:") && (back = screen.findImageButton("Icon_BackArrow.png"));
    })) << program.read().dump();
    program.settle();
    program.tap(*back);
    ASSERT_TRUE(program.waitForText("REDEEM REWARDS", 30)) << program.read().dump();

    for (const char* title : kDrawerTabs) {
        SCOPED_TRACE(title);
        openTab(program, title);
        allowLocationIfAsked(program, 3);
        tapAwayHints(program, 3);
        program.settle();
        ASSERT_TRUE(tabBarShown(program.read()));
        ASSERT_TRUE(drawerOpen(program)) << program.read().dump();
        program.picture(std::string("open-on-") + title);
        closeDrawerByTheStrip(program);
        EXPECT_TRUE(tabBarShown(program.read())) << "after the drawer closed";
        program.picture(std::string("closed-on-") + title);
    }

    // A screen opened from the drawer, left with its back arrow: the drawer is back, closed by the strip.
    for (const char* destination : {"SETTINGS", "MESSAGES"}) {
        SCOPED_TRACE(destination);
        openTab(program, "Rewards");
        program.settle();
        ASSERT_TRUE(drawerOpen(program)) << program.read().dump();
        if (std::string(destination) == "MESSAGES") {
            // A member reaches the inbox through the header's button.
            std::optional<Drawn> messages;
            ASSERT_TRUE(program.waitFor([&](const Screen& screen) {
                for (const auto& button : screen.all("button"))
                    if (button.details.value("label", "") == "Messages")
                        messages = button;
                return messages.has_value();
            })) << program.read().dump();
            program.tap(*messages);
        } else {
            // Below the other rows.
            ASSERT_TRUE(scrollTo(program, destination, "label", 150)) << program.read().dump();
            program.picture("drawer-scrolled");
            ASSERT_TRUE(program.tapText(destination, 30, "label"));
        }
        std::optional<Drawn> backArrow;
        ASSERT_TRUE(program.waitFor([&](const Screen& screen) {
            return !screen.has("SAVED TRADES") && (backArrow = screen.findImageButton("Icon_BackArrow.png"));
        })) << program.read().dump();
        program.settle();
        program.tap(*backArrow);
        ASSERT_TRUE(program.waitForText("SAVED TRADES", 30, "label"))
            << "the back arrow opens the drawer again";
        program.settle();
        closeDrawerByTheStrip(program);
        EXPECT_TRUE(tabBarShown(program.read())) << "after coming back from " << destination;
    }

    // The tab bar still switches tabs: each tapped tab is selected in turn.
    for (const char* title : {"Home", "Shop", "Trade", "Stores", "Rewards", "Home"}) {
        SCOPED_TRACE(title);
        openTab(program, title);
        program.settle();
        ASSERT_TRUE(program.waitFor([&](const Screen& screen) { return tabSelected(screen, title); }, 10))
            << tabSelected(program.read(), title).message();
        ASSERT_TRUE(tabBarShown(program.read()));
    }
    TOUR_QUIT(program);
}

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
    ASSERT_TRUE(drawerOpen(program)) << program.read().dump();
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
        program.tap(305, 300);
        program.waitFor([](const Screen& screen) { return !screen.has("MESSAGES"); }, 10);
        program.settle();
    }
    TOUR_QUIT(program);
}

} // namespace
