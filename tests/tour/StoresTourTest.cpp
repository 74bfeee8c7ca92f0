// The store locator as a member uses it: stores listed and pinned on the map around the desktop's
// position, one store's details, and check-in: accepted a mile from the store, refused far from any.
#include "TourSteps.h"

namespace {

using namespace tour;

// The services' answer to a first check-in of the day, as the store screen words it.
constexpr const char* kFirstCheckIn = "You just scored 5 points for checking in!";

// The rows of the store list under the map: each store name with its distance ("1.0 Mi") beside it.
std::vector<std::pair<Drawn, Drawn>> storeRows(const Screen& screen) {
    std::vector<std::pair<Drawn, Drawn>> rows;
    for (const auto& label : screen.all("label")) {
        if (label.text.size() < 4 || label.text.compare(label.text.size() - 3, 3, " Mi") != 0 || label.h < 15)
            continue;
        for (const auto& name : screen.all("label"))
            if (name.x < label.x && std::abs(name.y - label.y) < 1 && name.h >= 15)
                rows.emplace_back(name, label);
    }
    return rows;
}

TEST(StoresTour, ListsAndMapsStoresOpensOneAndChecksInNearIt) {
    TOUR_START(program, "stores");
    tapAwayHints(program);
    ASSERT_TRUE(signInFromDrawer(program)) << program.read().dump();

    openTab(program, "Stores");
    allowLocationIfAsked(program, 15);
    std::vector<std::pair<Drawn, Drawn>> rows;
    ASSERT_TRUE(program.waitFor(
        [&](const Screen& screen) {
            rows = storeRows(screen);
            return rows.size() >= 2 && screen.all("pin").size() >= 3;
        },
        60))
        << program.read().dump();
    program.settle();
    const Screen locator = program.read();
    rows = storeRows(locator);
    ASSERT_GE(rows.size(), 2u) << locator.dump();
    // Nearest first, and each listed store has its pin on the map.
    EXPECT_EQ(rows.front().second.text, "1.0 Mi");
    for (const auto& [name, distance] : rows) {
        bool pinned = false;
        for (const auto& pin : locator.all("pin"))
            pinned = pinned || pin.text == name.text;
        EXPECT_TRUE(pinned) << name.text << " has no pin\n" << locator.dump();
    }
    EXPECT_TRUE(locator.find("Current Location", "pin")) << locator.dump();
    program.picture("store-map");

    // The nearest store's details, with the check-in a member within range is offered.
    const std::string store = rows.front().first.text;
    program.tap(rows.front().first);
    ASSERT_TRUE(program.waitForText("DETAILS", 30)) << program.read().dump();
    ASSERT_TRUE(program.waitForText("CHECK IN", 30)) << program.read().dump();
    program.settle();
    const Screen details = program.read();
    EXPECT_TRUE(details.find(store, "label")) << details.dump();
    EXPECT_TRUE(details.find(store, "pin")) << details.dump();
    EXPECT_TRUE(details.has("STORE HOURS")) << details.dump();
    program.picture("store-details");
    ASSERT_TRUE(program.tapText("CHECK IN"));
    ASSERT_TRUE(program.waitForText(kFirstCheckIn, 30)) << program.read().dump();
    program.settle();
    EXPECT_TRUE(program.read().has("Great!"));
    program.picture("checked-in");
    ASSERT_TRUE(program.tapText("OK"));
    TOUR_QUIT(program);
}

TEST(StoresTour, CheckInFarFromEveryStoreIsRefused) {
    // The desktop stands in the middle of the country, hundreds of miles from the sample stores.
    TOUR_START(program, "stores-far", Options{.arguments = {"--set", "DesktopLocation=39.5,-98.35,30"}});
    tapAwayHints(program);
    ASSERT_TRUE(signInFromDrawer(program)) << program.read().dump();
    ASSERT_TRUE(openDrawer(program));
    tapAwayHints(program, 10);
    std::optional<Drawn> checkIn;
    ASSERT_TRUE(program.waitFor([&](const Screen& screen) {
        for (const auto& button : screen.all("button"))
            if (button.details.value("label", "") == "Check In")
                checkIn = button;
        return checkIn.has_value();
    })) << program.read().dump();
    program.settle();
    program.tap(*checkIn);
    allowLocationIfAsked(program, 10);
    ASSERT_TRUE(program.waitForText("No Stores Nearby for Check In", 60)) << program.read().dump();
    program.settle();
    program.picture("refused");
    ASSERT_TRUE(program.tapText("OK"));
    TOUR_QUIT(program);
}

} // namespace
