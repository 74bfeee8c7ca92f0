// The retailer's messages, and the customer's own lists: a message opened (and so read) whose link in
// the program's own scheme leads to the store list; the pre-orders; a game moved from one list of the
// game library to another; a saved search made and run.
#include "TourSteps.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace tour;

// ", 4 unread" -> 4.
std::optional<int> unreadCount(const Screen& screen) {
    static const std::regex unread(", (\\d+) unread");
    for (const auto& label : screen.all("label")) {
        std::smatch match;
        if (std::regex_match(label.text, match, unread))
            return std::stoi(match[1]);
    }
    return std::nullopt;
}

TEST(InboxTour, AMessageOpenedIsReadAndItsLinkLeadsToTheStoreList) {
    TOUR_START(program, "inbox");
    tapAwayHints(program);
    ASSERT_TRUE(openDrawer(program));
    ASSERT_TRUE(program.tapText("MESSAGES")) << program.read().dump();
    std::optional<int> unread;
    ASSERT_TRUE(
        program.waitFor([&](const Screen& screen) { return (unread = unreadCount(screen)).has_value(); }, 60))
        << program.read().dump();
    ASSERT_GT(*unread, 0);
    program.settle();
    program.picture("messages");

    // The welcome message opened shows its page, with its link.
    auto row = program.read().find("Welcome to your Vantorra inbox");
    ASSERT_TRUE(row) << program.read().dump();
    program.tap(*row);
    std::optional<Drawn> link;
    ASSERT_TRUE(program.waitFor([&](const Screen& screen) {
        link = screen.find("Find a store near you", "link");
        return link.has_value();
    })) << program.read().dump();
    EXPECT_TRUE(program.read().has("Welcome!"));
    program.settle();
    program.picture("message");

    // Back in the list it counts as read.
    auto back = program.read().findImageButton("Icon_BackArrow.png");
    ASSERT_TRUE(back);
    program.tap(*back);
    ASSERT_TRUE(program.waitFor([&](const Screen& screen) { return unreadCount(screen) == *unread - 1; }, 30))
        << program.read().dump();

    // Its link, in the program's own scheme, opens the store list for its ZIP code.
    program.tap(*program.waitForText("Welcome to your Vantorra inbox"));
    link = std::nullopt;
    ASSERT_TRUE(program.waitFor([&](const Screen& screen) {
        link = screen.find("Find a store near you", "link");
        return link.has_value();
    })) << program.read().dump();
    EXPECT_EQ(link->details.value("href", ""), "vantorra://stores?zip=97201&type=Pro%20Store%20%26%20Arcade");
    program.settle();
    program.tap(*link);
    allowLocationIfAsked(program, 15);
    ASSERT_TRUE(program.waitFor(
        [](const Screen& screen) {
            for (const auto& field : screen.all("field"))
                if (field.details.value("placeholder", "") == "Search by ZIP Code" && field.text == "97201")
                    return screen.has("STORES") && !screen.all("pin").empty();
            return false;
        },
        60))
        << program.read().dump();
    program.settle();
    program.picture("stores-from-link");
    TOUR_QUIT(program);
}

// The inbox's check boxes in edit mode, top to bottom, those under the control bar too.
std::vector<Drawn> checkBoxes(const Screen& screen) {
    std::vector<Drawn> boxes;
    for (const auto& button : screen.all("button"))
        if (button.details.value("image", "").starts_with("checkbox_"))
            boxes.push_back(button);
    std::sort(boxes.begin(), boxes.end(), [](const Drawn& a, const Drawn& b) { return a.y < b.y; });
    return boxes;
}

// The check box at (about) the place of `box`, ticked.
bool tickedAt(const Screen& screen, const Drawn& box) {
    for (const auto& other : checkBoxes(screen))
        if (std::abs(other.midY() - box.midY()) < 2 && other.details.value("selected", false))
            return true;
    return false;
}

// In edit mode two messages are ticked, the oldest one's check box reached above the control bar at
// the end of the list, and deleted after the question; the list shows from its top again.
TEST(InboxTour, TwoMessagesTickedInEditModeAreDeleted) {
    TOUR_START(program, "inbox-edit");
    tapAwayHints(program);
    ASSERT_TRUE(openDrawer(program));
    ASSERT_TRUE(program.tapText("MESSAGES")) << program.read().dump();
    ASSERT_TRUE(program.waitForText("5 messages", 60, "label")) << program.read().dump();
    program.settle();
    const std::string newest = "Your Starfall Drift pre-order is ready for pick-up";
    const auto first = program.read().find(newest, "label");
    ASSERT_TRUE(first) << program.read().dump();

    // EDIT; at the end of the list the oldest message's check box lies whole above the control bar.
    ASSERT_TRUE(program.tapText("EDIT", 30, "button")) << program.read().dump();
    const auto selectAll = program.waitForText("SELECT ALL", 10, "button");
    ASSERT_TRUE(selectAll) << program.read().dump();
    for (int drag = 0; drag < 3; ++drag)
        program.drag(200, 400, 200, 150);
    program.settle();
    const Screen end = program.read();
    const auto oldest = end.find("Welcome to your Vantorra inbox", "label");
    ASSERT_TRUE(oldest) << end.dump();
    const auto boxes = checkBoxes(end);
    ASSERT_GE(boxes.size(), 2u) << end.dump();
    const Drawn last = boxes.back();
    EXPECT_TRUE(last.midY() > oldest->y - 52 && last.midY() < oldest->y + 104) << "not the oldest row's box\n"
                                                                               << end.dump();
    EXPECT_LE(last.y + last.h, selectAll->y) << "the box runs under the control bar\n" << end.dump();
    EXPECT_FALSE(last.covered) << end.dump();
    EXPECT_TRUE(last.details.value("reachable", false)) << end.dump();
    program.tap(last);
    ASSERT_TRUE(program.waitFor([&](const Screen& screen) { return tickedAt(screen, last); }, 10))
        << program.read().dump();
    // The row above it too.
    const Drawn above = boxes[boxes.size() - 2];
    program.tap(above);
    ASSERT_TRUE(program.waitFor([&](const Screen& screen) { return tickedAt(screen, above); }, 10))
        << program.read().dump();
    program.settle();
    program.picture("two-ticked");

    // Deleted after the question: three are left, shown from the list's top again.
    ASSERT_TRUE(program.tapText("DELETE", 10, "button")) << program.read().dump();
    ASSERT_TRUE(program.waitForText("Delete Messages", 10)) << program.read().dump();
    program.settle();
    ASSERT_TRUE(program.tapText("Yes", 10, "button")) << program.read().dump();
    ASSERT_TRUE(program.waitFor([](const Screen& screen) { return screen.has("3 messages"); }, 30))
        << program.read().dump();
    program.settle();
    const Screen after = program.read();
    program.picture("after-delete");
    EXPECT_FALSE(after.find("Welcome to your Vantorra inbox", "label")) << after.dump();
    EXPECT_FALSE(after.find("The Vantorra arcade club meets on Saturdays", "label")) << after.dump();
    EXPECT_TRUE(after.find("EDIT", "button")) << "edit mode ended\n" << after.dump();
    const auto top = after.find(newest, "label");
    ASSERT_TRUE(top) << after.dump();
    EXPECT_NEAR(top->y, first->y, 1) << "the list's first row is not whole at its top\n" << after.dump();
    TOUR_QUIT(program);
}

// The inbox read down to its last message: a click on the status bar brings back the first one.
TEST(InboxTour, AClickOnTheStatusBarBringsTheScrolledListBackToItsTop) {
    TOUR_START(program, "inbox-status-bar");
    tapAwayHints(program);
    ASSERT_TRUE(openDrawer(program));
    ASSERT_TRUE(program.tapText("MESSAGES")) << program.read().dump();
    ASSERT_TRUE(program.waitFor([](const Screen& screen) { return unreadCount(screen).has_value(); }, 60))
        << program.read().dump();
    program.settle();
    // The sample inbox's six messages, more than the list shows at once.
    const std::vector<std::string> titles = {"Welcome to your Vantorra inbox",
                                             "The Vantorra arcade club meets on Saturdays",
                                             "Pro members earn double points this week",
                                             "Trade-in night at Riverside Commons on Friday",
                                             "Your Starfall Drift pre-order is ready for pick-up",
                                             "Holiday opening hours"};
    auto topmost = [&](const Screen& screen) {
        std::optional<Drawn> first;
        for (const auto& title : titles)
            if (auto row = screen.find(title, "label"); row && (!first || row->y < first->y))
                first = row;
        return first;
    };
    const auto top = topmost(program.read());
    ASSERT_TRUE(top) << program.read().dump();

    for (int i = 0; i < 2; ++i)
        program.drag(160, 470, 160, 170);
    program.settle();
    ASSERT_FALSE(shownWhereItWas(program.read(), *top)) << "the list did not scroll\n"
                                                        << program.read().dump();
    program.picture("scrolled-down");
    EXPECT_TRUE(statusBarBringsBack(program, *top)) << "the status bar did not bring back the top\n"
                                                    << program.read().dump();
    program.settle();
    program.picture("status-bar-top");
    TOUR_QUIT(program);
}

TEST(CollectionTour, PreOrdersListAndAGameMovesBetweenLibraryLists) {
    TOUR_START(program, "collection");
    tapAwayHints(program);
    ASSERT_TRUE(signInFromDrawer(program)) << program.read().dump();

    // The member's pre-orders.
    ASSERT_TRUE(openDrawer(program));
    tapAwayHints(program, 10);
    ASSERT_TRUE(program.tapText("PRE-ORDERS")) << program.read().dump();
    ASSERT_TRUE(program.waitFor(
        [](const Screen& screen) {
            return screen.findContaining("Active (", "label") &&
                   screen.findContaining("Release Date", "label");
        },
        60))
        << program.read().dump();
    program.settle();
    program.picture("pre-orders");

    // The game library: the first game of "I have" moved to "I want" with a swipe.
    auto back = program.read().findImageButton("Icon_BackArrow.png");
    ASSERT_TRUE(back);
    program.tap(*back);
    if (!program.waitForTextWhileItMayCome("GAME LIBRARY", 10))
        ASSERT_TRUE(openDrawer(program));
    ASSERT_TRUE(program.tapText("GAME LIBRARY")) << program.read().dump();
    tapAwayHints(program, 15);
    ASSERT_TRUE(program.waitFor(
        [](const Screen& screen) {
            auto have = screen.find("I HAVE", "segment");
            return have && have->details.value("selected", false) && screen.all("label").size() > 6;
        },
        60))
        << program.read().dump();
    program.settle();
    const Screen have = program.read();
    program.picture("game-library");
    // The first row: its title and platform, under the list picker.
    std::optional<Drawn> title;
    for (const auto& label : have.all("label"))
        if (!title && label.y > 114 && label.x > 80 && label.h > 20)
            title = label;
    ASSERT_TRUE(title) << have.dump();
    auto platform = valueBelow(have, *title, 4);
    ASSERT_TRUE(platform) << have.dump();
    program.drag(280, title->y + 20, 60, title->y + 20);
    ASSERT_TRUE(program.waitForText("I WANT", 10, "button")) << program.read().dump();
    program.settle();
    ASSERT_TRUE(program.tapText("I WANT", 30, "button")) << program.read().dump();
    // It leaves the list: the row under it moves up into its place.
    auto next = valueBelow(have, *platform, 100);
    ASSERT_TRUE(next) << have.dump();
    ASSERT_TRUE(program.waitFor(
        [&](const Screen& screen) {
            auto moved = screen.find(next->text, "label");
            return !screen.find("I WANT", "button") && moved && moved->y < next->y - 20;
        },
        30))
        << "the game stayed in the list\n"
        << program.read().dump();
    program.tap(*have.find("I WANT", "segment"));
    ASSERT_TRUE(program.waitFor(
        [&](const Screen& screen) {
            auto want = screen.find("I WANT", "segment");
            if (!want || !want->details.value("selected", false))
                return false;
            auto moved = screen.find(title->text, "label");
            return moved && valueBelow(screen, *moved, 4) &&
                   valueBelow(screen, *moved, 4)->text == platform->text;
        },
        30))
        << title->text << " is not in the list of wanted games\n"
        << program.read().dump();
    program.settle();
    program.picture("game-moved");
    TOUR_QUIT(program);
}

TEST(CollectionTour, ASavedSearchIsMadeAndRun) {
    TOUR_START(program, "saved-search");
    tapAwayHints(program);
    openTab(program, "Shop");
    ASSERT_TRUE(program.tapText("MY SAVED SEARCHES")) << program.read().dump();
    ASSERT_TRUE(program.tapText("ADD A SAVED SEARCH")) << program.read().dump();
    ASSERT_TRUE(program.waitForText("NEW SEARCH", 30)) << program.read().dump();
    program.settle();
    std::optional<Drawn> titleField, termField;
    for (const auto& field : program.read().all("field")) {
        if (field.details.value("placeholder", "") == "Words to search for")
            termField = field;
        else if (!titleField)
            titleField = field;
    }
    ASSERT_TRUE(titleField && termField) << program.read().dump();
    program.tap(*titleField);
    program.type("Nova legends");
    program.tap(*termField);
    program.type("Legends");
    program.key("Return");
    // The term narrows the filters by a request of its own: they are read once its answer is in,
    // or a value tapped could be rebuilt into another under the finger.
    program.settle();
    ASSERT_TRUE(program.tapText("Platform")) << program.read().dump();
    ASSERT_TRUE(program.tapText("Nova 4")) << program.read().dump();
    ASSERT_TRUE(program.waitForText("Platform (1)", 30)) << program.read().dump();
    program.settle();
    program.picture("editor");
    ASSERT_TRUE(program.tapText("SAVE"));

    // Listed under its title with its filter, and run with a tap.
    auto saved = program.waitForText("Nova legends", 30, "label");
    ASSERT_TRUE(saved) << program.read().dump();
    EXPECT_TRUE(program.read().has("Nova 4"));
    program.settle();
    program.picture("list");
    program.tap(*saved);
    ASSERT_TRUE(program.waitForText("for Legends", 60)) << program.read().dump();
    ASSERT_TRUE(program.waitFor([](const Screen& screen) {
        return screen.findContaining("Legends", "label") && screen.has("Nova 4");
    }));
    program.settle();
    const Screen results = program.read();
    int rows = 0;
    for (const auto& label : results.all("label")) {
        if (label.y < 150 || label.y > 519)
            continue;
        for (const char* other : {"Nova 5", "PC", "Pulse One", "Pulse X", "Switchback"})
            EXPECT_NE(label.text, other) << "a row of another platform is listed";
        rows += label.text == "Nova 4";
    }
    EXPECT_GE(rows, 2) << results.dump();
    program.picture("results");
    TOUR_QUIT(program);
}

// The title a saved search made without one takes: the first free number.
std::string savedSearchTitle(int number) {
    return "SavedSearch" + std::string(number < 10 ? "0" : "") + std::to_string(number);
}

// The saved searches' titles shown whole between the navigation bar and `below`, top to bottom.
std::vector<std::string> listedInView(const Screen& screen, const Drawn& below) {
    std::map<double, std::string> byPlace;
    for (const auto& label : screen.all("label"))
        if (label.text.rfind("SavedSearch", 0) == 0 && label.y >= 64 && label.y + label.h <= below.y)
            byPlace[label.y] = label.text;
    std::vector<std::string> listed;
    for (const auto& [y, title] : byPlace)
        listed.push_back(title);
    return listed;
}

bool listsTitle(const std::vector<std::string>& listed, const std::string& title) {
    return std::find(listed.begin(), listed.end(), title) != listed.end();
}

// Saved searches made until the list runs past the screen, EDIT, and the first one's grip carried with
// the mouse below the list's end and held there: the list scrolls to its end under it, the held row
// staying in view above the bar; let go there, it is the last, and still after a restart.
TEST(CollectionTour, ASavedSearchHeldBelowTheListsEndGoesLastAndStaysThereAfterARestart) {
    TOUR_START(program, "saved-search-order");
    tapAwayHints(program);
    openTab(program, "Shop");
    ASSERT_TRUE(program.tapText("MY SAVED SEARCHES")) << program.read().dump();
    constexpr int kSearches = 7;
    for (int made = 0; made < kSearches; ++made) {
        SCOPED_TRACE(made);
        ASSERT_TRUE(program.tapText("ADD A SAVED SEARCH")) << program.read().dump();
        ASSERT_TRUE(program.waitForText("NEW SEARCH", 30)) << program.read().dump();
        ASSERT_TRUE(program.tapText("SAVE", 30, "button")) << program.read().dump();
        ASSERT_TRUE(program.waitForText("ADD A SAVED SEARCH", 30)) << program.read().dump();
        program.settle();
    }
    ASSERT_TRUE(program.tapText("EDIT", 30, "button")) << program.read().dump();
    program.settle();
    const Screen editing = program.read();
    const auto first = editing.find(savedSearchTitle(kSearches), "label");
    const auto bar = editing.find("SELECT ALL", "button");
    ASSERT_TRUE(first && bar) << editing.dump();
    ASSERT_FALSE(listsTitle(listedInView(editing, *bar), savedSearchTitle(1))) << "the list fits the screen";
    std::optional<Drawn> grip;
    for (const auto& label : editing.all("label"))
        if (label.text == "\u2261" && std::abs(label.midY() - first->midY()) < 20)
            grip = label;
    ASSERT_TRUE(grip) << editing.dump();

    // Held over the bar below the list's end: the list goes to its end, the held row along with it,
    // whole in view above the bar, the last saved search making room above it.
    const auto heldLast = [&](const Screen& screen) {
        const auto listed = listedInView(screen, *bar);
        return listed.size() >= 2 && listed[listed.size() - 1] == savedSearchTitle(kSearches) &&
               listed[listed.size() - 2] == savedSearchTitle(1);
    };
    const double belowTheEnd = bar->midY();
    program.press(grip->midX(), grip->midY());
    program.moveTo(grip->midX(), grip->midY(), grip->midX(), belowTheEnd, 12);
    const bool scrolled = program.waitFor(heldLast, 30);
    const Screen held = program.read();
    program.picture("held");
    program.release(grip->midX(), belowTheEnd);
    ASSERT_TRUE(scrolled) << "the list did not scroll to its end under the held row\n" << held.dump();
    const auto heldRow = held.find(savedSearchTitle(kSearches), "label");
    ASSERT_TRUE(heldRow) << held.dump();
    EXPECT_GE(heldRow->y, 64) << "under the navigation bar";
    EXPECT_LE(heldRow->y + heldRow->h, bar->y) << "under the bar";

    // Let go there, it is the last.
    program.settle();
    EXPECT_TRUE(heldLast(program.read())) << program.read().dump();
    program.picture("dropped");
    ASSERT_TRUE(program.tapText("DONE", 30, "button")) << program.read().dump();
    program.settle();
    TOUR_QUIT(program);

    // And so after a restart, at the list's end.
    ASSERT_TRUE(program.restart()) << program.failure();
    tapAwayHints(program, 5);
    openTab(program, "Shop");
    ASSERT_TRUE(program.tapText("MY SAVED SEARCHES")) << program.read().dump();
    ASSERT_TRUE(program.waitForText(savedSearchTitle(kSearches - 1), 30, "label")) << program.read().dump();
    ASSERT_TRUE(scrollTo(program, savedSearchTitle(kSearches), "label", 150)) << program.read().dump();
    program.settle();
    const Screen again = program.read();
    const auto add = again.find("ADD A SAVED SEARCH", "button");
    ASSERT_TRUE(add) << again.dump();
    const auto listed = listedInView(again, *add);
    ASSERT_GE(listed.size(), 2u) << again.dump();
    EXPECT_EQ(listed[listed.size() - 1], savedSearchTitle(kSearches)) << again.dump();
    EXPECT_EQ(listed[listed.size() - 2], savedSearchTitle(1)) << again.dump();
    TOUR_QUIT(program);
}

} // namespace
