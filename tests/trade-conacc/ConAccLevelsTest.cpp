// The consoles and accessories search's levels: the names handed in, a name's results, keyword
// results within a chosen roll-up, a product to the estimate, back with the keyboard up or down at
// both levels, the search field's enabled rules and the value label's fallbacks.
#include "ConAccTestSupport.h"

namespace {

using namespace conacctest;

class ConAccLevelsTest : public ConAccFixture {};

TEST_F(ConAccLevelsTest, ALevelTransitionTable) {
    // Every search answers with three hits out of a total of three, so no case ever needs a second
    // page.
    transport->on("GET", "trade/search", page(0, 3, 3));
    struct Case {
        const char* name;
        bool consoles;
        std::function<void(ConAccLevelsTest&)> act;
        bool firstSearch;
        std::vector<std::pair<std::string, std::string>> sent; // values of the last result request
        std::string top;                                       // the class on top afterwards
    };
    // Each case opens a fresh screen and then acts on it. An empty `sent` means no search may be
    // sent at all. In the consoles list, row 1 is "Pulse"; in the accessories list, row 2 is
    // "Pulse X".
    const std::vector<Case> cases = {
        {"tap a roll-up",
         true,
         [](ConAccLevelsTest& t) { t.tapRow(1); },
         false,
         {{"platformRollup", "Pulse"}},
         "HVTradeCenterConAccSearchVC_iphone"},
        {"tap a platform",
         false,
         [](ConAccLevelsTest& t) { t.tapRow(2); },
         false,
         {{"platform", "Pulse X"}},
         "HVTradeCenterConAccSearchVC_iphone"},
        {"return on the list",
         true,
         [](ConAccLevelsTest& t) {
             // The field is made first responder before typing, so the typed text and the return
             // both reach it.
             t.raiseKeyboard();
             t.typeInto("ed");
             t.shell->window->pressReturn();
             t.settleAll();
         },
         false,
         {{"keyword", "ed"}},
         "HVTradeCenterConAccSearchVC_iphone"},
        {"return within a roll-up",
         true,
         [](ConAccLevelsTest& t) {
             // Row 0 picks the roll-up "Nova", so the keyword search that follows still carries it
             // as platformRollup.
             t.tapRow(0);
             t.raiseKeyboard();
             t.typeInto("ed");
             t.shell->window->pressReturn();
             t.settleAll();
         },
         false,
         {{"keyword", "ed"}, {"platformRollup", "Nova"}},
         "HVTradeCenterConAccSearchVC_iphone"},
        {"tap a product",
         true,
         [](ConAccLevelsTest& t) {
             t.tapRow(0);
             // After the roll-up pick the rows are products, so row 1 opens the estimate. The
             // one-second advance lets that push finish.
             t.tapRow(1);
             t.advance(1);
         },
         false,
         {{"platformRollup", "Nova"}},
         "HVTradeCenterOfferVC_iphone"},
        {"back on results, keyboard down",
         true,
         [](ConAccLevelsTest& t) {
             t.tapRow(0);
             // Back from results with the keyboard down returns to the list level, where
             // firstSearch is true again. The last request seen is still the roll-up search.
             t.conacc->handleNavBarBack();
             t.settleAll();
         },
         true,
         {{"platformRollup", "Nova"}},
         "HVTradeCenterConAccSearchVC_iphone"},
        {"back on the list, keyboard down",
         true,
         [](ConAccLevelsTest& t) {
             t.conacc->handleNavBarBack();
             t.settleAll(1);
         },
         true,
         {},
         "HVTradeCenterMainVC_iphone"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Requests are cleared per case so that `searches()` holds only this case's requests.
        // `open` also builds a new navigation stack each time.
        transport->clearRequests();
        open(test.consoles);
        test.act(*this);
        EXPECT_EQ(navigation->topViewController()->className(), test.top);
        EXPECT_EQ(conacc->firstSearch(), test.firstSearch);
        const auto sent = searches();
        if (test.sent.empty()) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_FALSE(sent.empty());
        // Every search's productType follows the consoles flag the screen was opened with.
        EXPECT_EQ(queryValue(sent.back(), "productType"), test.consoles ? "consoles" : "accessories");
        for (const auto& [key, value] : test.sent)
            EXPECT_EQ(queryValue(sent.back(), key), value) << key;
    }
}

TEST_F(ConAccLevelsTest, BackWithTheKeyboardUpFetchesTheListAgainOrRerunsTheResults) {
    transport->on("GET", "trade/search", page(0, 3, 3));
    // The list level, keyboard up: the list is fetched again and the screen stays.
    open(true);
    // With the keyboard up, back at the list level keeps the screen. `open` hands the names in
    // without fetching, so the single roll-ups request is the refetch.
    raiseKeyboard();
    conacc->handleNavBarBack();
    settleAll();
    EXPECT_EQ(navigation->topViewController(), conacc);
    EXPECT_EQ(transport->requestsMatching("trade/platformrollups").size(), 1u);
    EXPECT_EQ(names(), (std::vector<std::string>{"Nova", "Pulse", "Switchback", "PC"}));
    EXPECT_TRUE(conacc->platformRollupSelectionActive());

    // The results of a roll-up, keyboard up: the results are asked again within the roll-up.
    tapRow(0);
    raiseKeyboard();
    // Counting first lets the test check that back sends exactly one new search.
    const auto before = searches().size();
    conacc->handleNavBarBack();
    settleAll();
    ASSERT_EQ(searches().size(), before + 1);
    EXPECT_EQ(queryValue(searches().back(), "platformRollup"), "Nova");
    // The rerun keeps only the roll-up and drops the keyword. It also empties the field and leaves
    // firstSearch false.
    EXPECT_FALSE(queryValue(searches().back(), "keyword").has_value());
    EXPECT_EQ(products(), 3u);
    EXPECT_EQ(conacc->searchTextField()->text(), "");
    EXPECT_FALSE(conacc->firstSearch());

    // Keyboard down on those results: back to the roll-ups, fetched again, without the roll-up.
    conacc->handleNavBarBack();
    settleAll();
    EXPECT_EQ(transport->requestsMatching("trade/platformrollups").size(), 2u);
    EXPECT_TRUE(conacc->firstSearch());
    EXPECT_FALSE(conacc->searchValues().contains("platformRollup"));
    EXPECT_EQ(kinds(), std::vector<Kind>(4, Kind::Name));
}

TEST_F(ConAccLevelsTest, TheSearchFieldIsDisabledAfterAPlatformPickOrAKeywordSearchUntilBackOrAFailure) {
    struct Case {
        const char* name;
        bool consoles;
        bool fail;
        std::function<void(ConAccLevelsTest&)> act;
        bool enabled;
    };
    // A roll-up pick keeps the field enabled, while a platform pick or a keyword search disables
    // it. Going back, or a failed page answered with status 500, enables it again.
    const std::vector<Case> cases = {
        {"roll-up pick", true, false, [](ConAccLevelsTest& t) { t.tapRow(0); }, true},
        {"platform pick", false, false, [](ConAccLevelsTest& t) { t.tapRow(0); }, false},
        {"keyword search", true, false,
         [](ConAccLevelsTest& t) {
             t.raiseKeyboard();
             t.typeInto("ed");
             t.shell->window->pressReturn();
             t.settleAll();
         },
         false},
        {"platform pick, then back", false, false,
         [](ConAccLevelsTest& t) {
             t.tapRow(0);
             t.conacc->handleNavBarBack();
             t.settleAll();
         },
         true},
        {"platform pick that fails", false, true, [](ConAccLevelsTest& t) { t.tapRow(0); }, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The search rule is set per case: a 500 status for the failing case, a page of three for
        // the others.
        transport->on("GET", "trade/search", test.fail ? FakeTransport::Reply::status(500) : page(0, 3, 3));
        open(test.consoles);
        test.act(*this);
        EXPECT_EQ(conacc->searchTextField()->isEnabled(), test.enabled);
        // After a failed platform pick, the screen stays at platform selection with no platform
        // chosen and all six platform names still listed.
        if (test.fail) {
            EXPECT_TRUE(conacc->platformSelectionActive());
            EXPECT_FALSE(conacc->platformSelected());
            EXPECT_EQ(names(), (std::vector<std::string>{"Nova 5", "Nova 4", "Pulse X", "Pulse One",
                                                         "Switchback", "PC"}));
        }
    }
}

TEST_F(ConAccLevelsTest, TheValueLabelShowsTheKeywordRollupOrPlatformElseTheProductType) {
    transport->on("GET", "trade/search", page(0, 3, 3));
    struct Case {
        bool consoles;
        std::optional<std::string> deepLink;
        std::function<void(ConAccLevelsTest&)> act;
        std::string shown;
    };
    // In order: roll-up row 2 shows "Switchback", accessories row 5 shows "PC", and a scanned code
    // is shown as the keyword. A rerun without keyword falls back to the product type in capitals.
    // The last two cases act only through a deep-link term.
    const std::vector<Case> cases = {
        {true, std::nullopt, [](ConAccLevelsTest& t) { t.tapRow(2); }, "Switchback"},
        {false, std::nullopt, [](ConAccLevelsTest& t) { t.tapRow(5); }, "PC"},
        {true, std::nullopt, [](ConAccLevelsTest& t) { t.conacc->zxResult("743100000005"); }, "743100000005"},
        // A page whose values hold no keyword, roll-up or platform names the product type: the
        // results of a scanned code, left through back with the keyboard up.
        {true, std::nullopt,
         [](ConAccLevelsTest& t) {
             t.conacc->zxResult("743100000005");
             t.settleAll();
             t.raiseKeyboard();
             t.conacc->handleNavBarBack();
         },
         "CONSOLES"},
        {false, std::nullopt,
         [](ConAccLevelsTest& t) {
             t.conacc->zxResult("743100000005");
             t.settleAll();
             t.raiseKeyboard();
             t.conacc->handleNavBarBack();
         },
         "ACCESSORIES"},
        {true, std::string(""), [](ConAccLevelsTest&) {}, ""},
        {false, std::string("dock"), [](ConAccLevelsTest&) {}, "dock"},
    };
    for (const auto& test : cases) {
        // The cases have no names, so the expected text doubles as the trace label.
        SCOPED_TRACE(test.shown);
        open(test.consoles);
        if (test.deepLink)
            conacc->performSearchWithSearchTerm(test.deepLink);
        settleAll();
        test.act(*this);
        settleAll();
        EXPECT_EQ(conacc->searchResultsValueLabel()->text(), test.shown);
    }
}

} // namespace
