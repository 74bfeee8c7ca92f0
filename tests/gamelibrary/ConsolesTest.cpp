// The consoles owned: taps on the tick boxes and the primary markers against what the profile held,
// and what each change saves.
#include "GameLibraryTestSupport.h"

#include "collection/HVChooseConsoleVC_iphone.h"
#include "collection/HVSelectConsoleCell.h"
#include "core/service/Profile.h"
#include "core/service/ServiceFacade.h"
#include "core/service/User.h"

namespace {

using namespace gamelibrarytest;

// Opens the console chooser over the shared user's profile. The profile outlives each case, so
// store rewrites all three values before every screen is shown.
class ConsolesTest : public GameLibraryFixture {
protected:
    // The profile is fetched from the shared user each time, never cached, so a replaced profile
    // is still seen.
    std::shared_ptr<Profile> profile() const { return ServiceFacade::sharedInstance()->user()->profile(); }
    void store(std::vector<std::string> platforms, int type, const std::string& name) {
        profile()->setPlatforms(std::move(platforms));
        profile()->setPrimaryConsoleType(type);
        profile()->setPrimaryConsoleName(name);
    }
    std::shared_ptr<HVChooseConsoleVC_iphone> showConsoles() {
        auto screen = std::dynamic_pointer_cast<HVChooseConsoleVC_iphone>(
            platform::SceneRegistry::shared().instantiate("Classes", "HVChooseConsoleVC_iphone"));
        EXPECT_TRUE(screen);
        navigation = std::make_shared<platform::NavigationController>(
            std::make_shared<shelltest::StandIn>("HVHomeVC_iphone"));
        platform::ViewController::setRootViewController(*shell->window, navigation);
        navigation->pushViewController(screen, false);
        advance(0.5);
        screen->tableView()->layoutIfNeeded();
        return screen;
    }
    // Scrolls the row to the middle and lays the table out first, so a row off screen, such as
    // index 10, has a cell to return.
    static std::shared_ptr<HVSelectConsoleCell> row(HVChooseConsoleVC_iphone& screen, int index) {
        screen.tableView()->scrollToRowAtIndexPath({0, index}, platform::TableViewScrollPosition::Middle,
                                                   false);
        screen.tableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<HVSelectConsoleCell>(
            screen.tableView()->cellForRowAtIndexPath({0, index}));
    }
};

// Rows: 0 Switchback Trio, 4 PC, 6 Nova 5, 10 Pulse X.
TEST_F(ConsolesTest, TapsAgainstTheProfilesConsoles) {
    struct Case {
        const char* name;
        std::vector<std::string> stored;
        int storedType;
        std::string storedName;
        int row;
        bool primaryMarker; // the primary marker, else the tick box
        std::vector<std::string> platforms;
        int type;
        std::string primaryName;
    };
    // The types go Nova 5 = 10, Switchback Trio = 5, PC = 1, Pulse X = 14. For example, unticking
    // PC (row 4) in Pulse X, PC, Nova 5 leaves Pulse X first, so it becomes primary with type 14.
    const std::vector<Case> cases = {
        {"first tick on an empty profile is primary", {}, 0, "", 6, false, {"Nova 5"}, 10, "Nova 5"},
        {"a second tick keeps the primary",
         {"Nova 5"},
         10,
         "Nova 5",
         10,
         false,
         {"Nova 5", "Pulse X"},
         10,
         "Nova 5"},
        {"marker on an unticked console ticks it and moves the primary",
         {"Nova 5"},
         10,
         "Nova 5",
         0,
         true,
         {"Nova 5", "Switchback Trio"},
         5,
         "Switchback Trio"},
        {"marker on the primary changes nothing",
         {"Nova 5"},
         10,
         "Nova 5",
         6,
         true,
         {"Nova 5"},
         10,
         "Nova 5"},
        {"unticking the primary moves it to the earliest tick",
         {"Pulse X", "PC", "Nova 5"},
         1,
         "PC",
         4,
         false,
         {"Pulse X", "Nova 5"},
         14,
         "Pulse X"},
        {"unticking the last console leaves none", {"Pulse X"}, 14, "Pulse X", 10, false, {}, 0, ""},
        {"a name in another case ticks its row once and unticks",
         {"pulse x", "PULSE X"},
         14,
         "pulse x",
         10,
         false,
         {},
         0,
         ""},
        {"a name outside the twelve is dropped at the next save",
         {"Lantern Box", "PC"},
         1,
         "PC",
         6,
         false,
         {"PC", "Nova 5"},
         1,
         "PC"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        store(test.stored, test.storedType, test.storedName);
        auto screen = showConsoles();
        auto cell = row(*screen, test.row);
        ASSERT_TRUE(cell);
        if (test.primaryMarker)
            cell->onPrimaryConsoleAction();
        else
            cell->onSelectConsoleAction();
        // Matches only the marker-on-primary case: row 6 is Nova 5, which is already primary under
        // type 10.
        if (test.primaryMarker && test.row == 6 && test.storedType == 10) {
            // Nothing to save: the profile keeps what it had.
            EXPECT_EQ(profile()->platforms(), test.platforms);
            continue;
        }
        EXPECT_EQ(profile()->platforms(), test.platforms);
        EXPECT_EQ(profile()->primaryConsoleType(), test.type);
        EXPECT_EQ(profile()->primaryConsoleName(), test.primaryName);
        // The header expected is the one for the case's resulting type, so the screen must have
        // refreshed its header after the change.
        const auto header = HVChooseConsoleVC_iphone::consoleForType(test.type);
        EXPECT_EQ(screen->headerBackgroundName(), header.background);
        EXPECT_EQ(screen->headerLogoName(), header.logo);
    }
}

TEST_F(ConsolesTest, WithoutAPrimaryTheHeaderIsGeneric) {
    store({}, 0, "");
    auto screen = showConsoles();
    EXPECT_EQ(screen->headerBackgroundName(), "grad_generic");
    EXPECT_EQ(screen->headerLogoName(), "select_console_unknown_logo");
    // The table always lists 12 consoles, whatever the profile holds.
    EXPECT_EQ(screen->tableViewNumberOfRowsInSection(*screen->tableView(), 0), 12);
}

TEST_F(ConsolesTest, TheRowsNameTheSampleWorldsPlatforms) {
    store({}, 0, "");
    auto screen = showConsoles();
    const std::vector<std::string> expected = {
        "Switchback Trio", "Switchback Duo", "Switchback", "Switchback Plus", "PC",      "Nova 4",
        "Nova 5",          "Nova Go 2",      "Nova Go",    "Pulse One",       "Pulse X", "Retro/Arcade"};
    std::vector<std::string> shown;
    // All twelve rows are read through row, which scrolls each into view.
    for (int index = 0; index < 12; ++index) {
        auto cell = row(*screen, index);
        ASSERT_TRUE(cell);
        shown.push_back(cell->consoleLabel()->text());
    }
    EXPECT_EQ(shown, expected);
}

} // namespace
