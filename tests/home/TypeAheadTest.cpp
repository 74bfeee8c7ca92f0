// Suggestions while the customer types: the home screen's rules (from the third character, hidden
// again below it, no leading space, a choice or the return key opens the search), and the list itself
// (distinct titles, only the latest question's answer, failures, trade-in products, each list type
// asking only its own request).
#include "HomeTestSupport.h"

#include "core/model/TradeCenterProductNonDevice.h"
#include "facade/FacadeTestSupport.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Device.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/widgets/HVTypeAheadVC.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace hometest;
using platform::FakeTransport;
using platform::RunLoop;

// The duplicate "Ember Circuit" is there on purpose: the list keeps each title once, so the three
// entries show as two suggestions.
constexpr const char* kTitles =
    R"([{"Title":"Ember Circuit"},{"Title":"Ember Circuit"},{"Title":"Ember Harbor"}])";

// startEditing must run before any typing, because the field only takes text once it is editing
// and the suggestion list only exists while the keyboard is up.
class HomeSearchFieldTest : public HomeFixture {
protected:
    // Launched, with the field being edited and the keyboard up.
    void startEditing() {
        launch();
        firstPictureArrives(); // the splash goes
        settle();
        auto field = home()->searchBarTextField();
        // Taps 20 points in from the field's left edge, at half its height, converted to window
        // coordinates (a nullptr target view means the window).
        window().tap(field->convertPointToView({20, field->bounds().height() / 2}, nullptr));
        settle();
        ASSERT_TRUE(field->isEditing());
        ASSERT_TRUE(home()->typeAheadVC()) << "the list comes with the keyboard";
    }
    // The count is cumulative over the whole test, so each step below gives the running total of
    // suggestion requests, not the requests that step alone made.
    std::size_t suggestionRequests() const { return transport->requestsMatching("catalog/typeahead").size(); }
    // The list counts as shown when its height constraint's constant is above zero.
    double suggestionsHeight() const { return home()->typeAHeadViewHeightConstraint()->constant(); }
};

TEST_F(HomeSearchFieldTest, SuggestionsComeFromTheThirdCharacterAndGoBelowIt) {
    transport->on("GET", "catalog/typeahead", FakeTransport::Reply::json(kTitles));
    startEditing();
    auto field = home()->searchBarTextField();
    // With the list up, the search bar grows past its fixed height, yet its bottom must stay above
    // the keyboard's top; the +1 allows for rounding.
    EXPECT_GT(home()->searchBar()->frame().height(), HVHomeVC_iphone::kSearchBarHeight);
    EXPECT_LE(home()->searchBar()->convertRectToView(home()->searchBar()->bounds(), nullptr).maxY(),
              platform::Keyboard::shared().frame().y() + 1)
        << "the suggestions stay above the keyboard";

    // A null text means a backspace. fieldAfter is the field's text after the step, requests is
    // the running count, and shown says whether the list is visible.
    struct Step {
        const char* action;
        const char* text;
        std::string fieldAfter;
        std::size_t requests;
        bool shown;
    };
    // Trace: a leading space is refused, so the field stays empty. "E" and "Em" send nothing.
    // "Emb" sends request 1 and shows the list. A backspace to "Em" hides the list but leaves the
    // count at 1. "Emb" again makes 2. An inner space is kept, so "Emb " makes 3.
    const Step steps[] = {
        {"a space first", " ", "", 0, false},     {"one letter", "E", "E", 0, false},
        {"two letters", "m", "Em", 0, false},     {"the third letter", "b", "Emb", 1, true},
        {"back to two", nullptr, "Em", 1, false}, {"three again", "b", "Emb", 2, true},
        {"a space inside", " ", "Emb ", 3, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.action);
        if (step.text)
            window().insertText(step.text);
        else
            window().deleteBackward();
        settle();
        EXPECT_EQ(field->text(), step.fieldAfter);
        EXPECT_EQ(suggestionRequests(), step.requests);
        EXPECT_EQ(suggestionsHeight() > 0, step.shown);
    }
    // The last request is the one for "Emb "; the expected query text has no trailing space.
    const auto last = transport->requestsMatching("catalog/typeahead").back();
    EXPECT_NE(last.url.find("search=Emb"), std::string::npos) << last.url << ": sent trimmed";
    // The duplicate collapses and the answer's order is kept.
    EXPECT_EQ(home()->typeAheadVC()->results(), (std::vector<std::string>{"Ember Circuit", "Ember Harbor"}));
}

TEST_F(HomeSearchFieldTest, AnOldSystemVersionGetsTheSameSearchBarAndButtons) {
    // The reported version is process-wide: the next test gets the usual one back.
    struct RestoreVersion {
        std::string saved = platform::Device::current().systemVersion();
        ~RestoreVersion() { platform::Device::current().setSystemVersion(saved); }
    } restoreVersion;
    // "6.1" is the old system version under test; the screen must still build the same search bar
    // and buttons.
    platform::Device::current().setSystemVersion("6.1");
    transport->on("GET", "catalog/typeahead", FakeTransport::Reply::json(kTitles));
    startEditing();
    auto screen = home();
    EXPECT_EQ(screen->searchBarTopConstraint()->constant(), 44);
    EXPECT_LE(screen->searchBar()->convertRectToView(screen->searchBar()->bounds(), nullptr).maxY(),
              platform::Keyboard::shared().frame().y() + 1)
        << "the suggestions stay above the keyboard";
    ASSERT_TRUE(screen->cartButton());
    ASSERT_TRUE(screen->searchButton());
    // Both buttons are expected as direct children of the screen's root view.
    EXPECT_EQ(screen->cartButton()->superview(), screen->view().get());
    EXPECT_EQ(screen->searchButton()->superview(), screen->view().get());
}

TEST_F(HomeSearchFieldTest, AChosenSuggestionOrTheReturnKeyOpensTheSearchScreen) {
    transport->on("GET", "catalog/typeahead", FakeTransport::Reply::json(kTitles));
    startEditing();
    window().insertText("Emb");
    settle();
    auto list = home()->typeAheadVC();
    ASSERT_EQ(list->results().size(), 2u);
    // Index path {0, 1} is section 0, row 1, which is "Ember Harbor", the second distinct title.
    list->tableView()->userSelectRowAtIndexPath({0, 1});
    settle();
    EXPECT_EQ(searchLog(), std::vector<std::string>{"search:Ember Harbor||"});
    EXPECT_EQ(tab(0)->topViewController()->className(), "HVSearchVC_iphone");
    EXPECT_FALSE(list->tableView()->indexPathForSelectedRow()) << "the row lets go of its highlight";

    // Clearing the shared indicator and popping back to the root puts the home screen in front
    // again for the return-key half.
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
    tab(0)->popToRootViewControllerAnimated(false);
    settle();
    // The log is emptied so the final check sees only the search that the return key starts.
    searchLog().clear();
    EXPECT_EQ(home()->searchBarTextField()->text(), "") << "the field is emptied when the screen goes";
    auto field = home()->searchBarTextField();
    window().tap(field->convertPointToView({20, field->bounds().height() / 2}, nullptr));
    window().insertText("quiet harbor");
    window().pressReturn();
    settle();
    EXPECT_EQ(searchLog(), std::vector<std::string>{"search:quiet harbor||"});
}

// The list on its own, over the facade and the scripted transport.
class TypeAheadListTest : public facadetest::FacadeFixture {
protected:
    // The toast handler collects every toast text, so tests can check whether a failure was
    // reported and how often.
    void SetUp() override {
        FacadeFixture::SetUp();
        startFacade();
        HVWidgetToast::setHandler([this](const std::string& text) { toasts.push_back(text); });
    }
    void TearDown() override {
        // Resetting the handler stops later tests from pushing into this fixture's vector after it
        // is gone.
        HVWidgetToast::setHandler(nullptr);
        FacadeFixture::TearDown();
    }

    // Each list gets its own 300 by 200 frame and the shared recorder as a weak delegate. The
    // layout pass gives its table view a size before rows are asked for.
    std::shared_ptr<HVTypeAheadVC> list(int type) {
        auto made = HVTypeAheadVC::initWithTypeAndFrame(type, {0, 0, 300, 200});
        made->setDelegate(std::weak_ptr<HVTypeAheadDelegate>(recorder));
        made->view()->layoutIfNeeded();
        return made;
    }
    // Answers under way land (decoded on a worker, then handed to the main queue).
    void land(double seconds = 0.1) {
        settle();
        RunLoop::main().advance(seconds);
        settle();
    }

    // String choices and product choices land in separate vectors, so a test can tell which
    // callback fired.
    struct Recorder : HVTypeAheadDelegate {
        void didSelectString(const std::string& string, const platform::IndexPath&) override {
            chosen.push_back(string);
        }
        void didSelectValue(const std::shared_ptr<TradeCenterProductNonDevice>& value,
                            const platform::IndexPath&) override {
            chosenProducts.push_back(value);
        }
        std::vector<std::string> chosen;
        std::vector<std::shared_ptr<TradeCenterProductNonDevice>> chosenProducts;
    };

    // Held by shared_ptr because the lists keep only a weak_ptr to it.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::vector<std::string> toasts;
};

TEST_F(TypeAheadListTest, TitlesAreShownOnceEachInAnswerOrder) {
    // Entries without a string "Title" (empty, null, or keyed differently) are skipped. A
    // top-level object instead of an array gives no titles, and so does an empty array.
    const std::pair<const char*, std::vector<std::string>> answers[] = {
        {kTitles, {"Ember Circuit", "Ember Harbor"}},
        {R"([{"Title":"Neon Rally"},{},{"Title":null},{"Name":"x"},{"Title":"Iron Garden"}])",
         {"Neon Rally", "Iron Garden"}},
        {R"({"Title":"not a list"})", {}},
        {"[]", {}},
    };
    for (const auto& [answer, expected] : answers) {
        SCOPED_TRACE(answer);
        // Clearing the rules leaves only this answer's rule to match.
        transport->removeAllRules();
        transport->on("GET", "catalog/typeahead", FakeTransport::Reply::json(answer));
        auto titles = list(HVTypeAheadVC::kTypeProductTitles);
        // Seeding "earlier" lets the wait below notice that an answer arrived, even when the
        // expected list is empty.
        titles->setResults({"earlier"});
        // The surrounding blanks and newline are trimmed before sending, which is why the URL
        // holds "search=emb".
        titles->performTypeAheadWithString("  emb\n");
        RunLoop::main().runUntil([&] { return titles->results() != std::vector<std::string>{"earlier"}; },
                                 5.0);
        land();
        EXPECT_EQ(titles->results(), expected);
        // The table is reloaded as well, so its row count follows the results.
        EXPECT_EQ(titles->tableView()->numberOfRowsInSection(0), static_cast<int>(expected.size()));
        EXPECT_NE(transport->lastRequest()->url.find("search=emb"), std::string::npos);
    }
    EXPECT_TRUE(toasts.empty());
}

// A title's entities are decoded on its row only: the choice goes back as the answer gave it, so the
// search asks for exactly that title.
TEST_F(TypeAheadListTest, TitlesAreShownDecodedAndHandedBackAsTheAnswerGaveThem) {
    transport->on("GET", "catalog/typeahead",
                  FakeTransport::Reply::json(R"([{"Title":"Tides &amp; Tempests"},{"Title":"Tidewater"}])"));
    auto titles = list(HVTypeAheadVC::kTypeProductTitles);
    titles->performTypeAheadWithString("Tid");
    RunLoop::main().runUntil([&] { return !titles->results().empty(); }, 5.0);
    land();
    ASSERT_EQ(titles->tableView()->numberOfRowsInSection(0), 2);
    // Laying out the table lets cellForRowAtIndexPath return the visible cells.
    titles->tableView()->layoutIfNeeded();
    std::vector<std::string> shown;
    for (int row = 0; row < 2; ++row) {
        auto cell = titles->tableView()->cellForRowAtIndexPath({0, row});
        ASSERT_TRUE(cell);
        shown.push_back(cell->textLabel()->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Tides & Tempests", "Tidewater"}));
    titles->tableView()->userSelectRowAtIndexPath({0, 0});
    // The row showed "&", but the delegate gets the raw "&amp;" text.
    EXPECT_EQ(recorder->chosen, std::vector<std::string>{"Tides &amp; Tempests"});
}

TEST_F(TypeAheadListTest, OnlyTheAnswerToTheLatestQuestionIsShown) {
    // The "(&|$)" ending keeps "Emb" from matching "Embe". The "Emb" answer comes 2 s late on the
    // main queue, and the "Embe" answer comes at once.
    transport->onRegex("GET", "typeahead.*search=Emb(&|$)",
                       FakeTransport::Reply::json(R"([{"Title":"Old Answer"}])").after(2).onMainQueue());
    transport->onRegex("GET", "typeahead.*search=Embe(&|$)",
                       FakeTransport::Reply::json(R"([{"Title":"Ember Rally"}])"));
    auto titles = list(HVTypeAheadVC::kTypeProductTitles);
    titles->performTypeAheadWithString("Emb");
    titles->performTypeAheadWithString("Embe");
    RunLoop::main().runUntil([&] { return !titles->results().empty(); }, 60.0);
    EXPECT_EQ(titles->results(), std::vector<std::string>{"Ember Rally"});
    // Advancing 2.5 s lets the delayed "Emb" answer arrive, 0.5 s after its 2 s delay.
    RunLoop::main().advance(2.5);
    land();
    EXPECT_EQ(titles->results(), std::vector<std::string>{"Ember Rally"}) << "the older answer came late";

    // A late failure of an older question says nothing either; the latest one's does.
    transport->removeAllRules();
    // The same race with failures: "Lun" fails 2 s late, "Luna" fails at once. Only "Luna"'s
    // failure may raise the single expected toast.
    transport->onRegex("GET", "search=Lun(&|$)", FakeTransport::Reply::status(500).after(2).onMainQueue());
    transport->onRegex("GET", "search=Luna(&|$)", FakeTransport::Reply::status(500));
    titles->performTypeAheadWithString("Lun");
    titles->performTypeAheadWithString("Luna");
    RunLoop::main().runUntil([&] { return !toasts.empty(); }, 60.0);
    RunLoop::main().advance(2.5);
    land();
    EXPECT_EQ(toasts, std::vector<std::string>{"Unable to load Type-A-Head."});
    EXPECT_EQ(titles->results(), std::vector<std::string>{"Ember Rally"}) << "a failure keeps what is shown";
}

TEST_F(TypeAheadListTest, EachTypeAsksOnlyItsOwnRequest) {
    // No transport rule is set and nothing may be sent: the trade list ignores a search string,
    // and the title list ignores a parameter dictionary.
    auto titles = list(HVTypeAheadVC::kTypeProductTitles);
    auto trades = list(HVTypeAheadVC::kTypeTradeProducts);
    trades->performTypeAheadWithString("Ember");
    titles->performTypeAheadWithParameters({{"keyword", "Ember"}});
    land();
    EXPECT_EQ(transport->requestCount(), 0u);
}

TEST_F(TypeAheadListTest, TradeInSuggestionsHandBackTheChosenProduct) {
    // The middle result has no ProductName. TotalNumberOfResults arrives as a string.
    transport->on(
        "GET", "trade/search",
        FakeTransport::Reply::json(R"({"Results":[{"ProductName":"Pulse X Console","ProductId":"t1"},)"
                                   R"({"ProductId":"t2"},{"ProductName":"Nova 5 Pad","ProductId":"t3"}],)"
                                   R"("TotalNumberOfResults":"3"})"));
    auto trades = list(HVTypeAheadVC::kTypeTradeProducts);
    trades->performTypeAheadWithParameters({{"keyword", "pu"}, {"offset", "0"}});
    RunLoop::main().runUntil([&] { return !trades->results().empty(); }, 5.0);
    land();
    ASSERT_EQ(trades->results(), (std::vector<std::string>{"Pulse X Console", "Nova 5 Pad"}));
    // The nameless t2 is dropped from both the titles and the products, so the two lists stay
    // aligned and row 1 maps to "Nova 5 Pad".
    ASSERT_EQ(trades->tradeCenterProducts().size(), 2u) << "a product without a name has no row";
    EXPECT_NE(transport->lastRequest()->url.find("keyword=pu"), std::string::npos);

    // A trade row reports through didSelectValue with the product, never through didSelectString.
    trades->tableView()->userSelectRowAtIndexPath({0, 1});
    ASSERT_EQ(recorder->chosenProducts.size(), 1u);
    EXPECT_EQ(recorder->chosenProducts[0]->productName(), "Nova 5 Pad");
    EXPECT_TRUE(recorder->chosen.empty());
    // The row stays highlighted until the delayed deselect, so 0.25 s is enough to pass it.
    EXPECT_TRUE(trades->tableView()->indexPathForSelectedRow());
    RunLoop::main().advance(0.25);
    EXPECT_FALSE(trades->tableView()->indexPathForSelectedRow()) << "deselected 0.2 s later";

    // A failed request leaves the suggestions as they were, without a word.
    transport->removeAllRules();
    // Unlike the title list, a failed trade request raises no toast.
    transport->on("GET", "trade/search", FakeTransport::Reply::status(503));
    trades->performTypeAheadWithParameters({{"keyword", "pul"}});
    land();
    EXPECT_EQ(trades->results().size(), 2u);
    EXPECT_TRUE(toasts.empty());

    // Rows read the list's font and colour.
    trades->tableView()->layoutIfNeeded();
    auto cell = trades->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), "Pulse X Console");
    // The row's font is read from the list.
    EXPECT_EQ(cell->textLabel()->font().fontName(), "SolidoHV-Book");
    EXPECT_EQ(cell->reuseIdentifier(), HVTypeAheadVC::kCellIdentifier);
}

} // namespace
