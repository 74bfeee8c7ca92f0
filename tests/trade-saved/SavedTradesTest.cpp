// The saved trades over the scripted transport: the sections by what the answer holds, totals exact
// in cents, the rows by tier, multi-select and the deletes, the refresh with its spinning icon, the
// headers' entrance, and the counts posted (also when the screen has gone before an answer).
#include "trade-estimate/TradeEstimateTestSupport.h"

#include "support/RowLook.h"

#include "trade/HVSavedTradeCell.h"
#include "trade/HVTradeCenterSavedTradesVC_iphone.h"
#include "trade/HVTradeCenterSummaryVC_iphone.h"

#include "core/model/TradeOffer.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextLayout.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numbers>

namespace {

using estimatetest::dollars;
using platform::Json;

// One quote scripted into the fake answer. Amounts are strings, as the answer carries them: credit
// and cash are the standard values, proCredit and proCash the ones sent as LmrCreditAmount and
// LmrCashAmount.
struct Quote {
    std::string id;
    bool expired;
    const char* credit;
    const char* cash;
    const char* proCredit;
    const char* proCash;
    const char* expiry = nullptr; // else long ago or far ahead, as `expired` says
};

// Builds the JSON the screen's GET of trade/quotes decodes. Each quote pairs a product titled
// "Quote <id>" with SKU "T<id>" and its amounts. The expiry is the explicit string when there is
// one, else a fixed past or far-future timestamp chosen by expired.
Json answerWith(const std::vector<Quote>& quotes) {
    Json list = Json::array();
    for (const auto& quote : quotes)
        list.push_back({{"TradeProduct",
                         {{"Title", "Quote " + quote.id},
                          {"SKU", "T" + quote.id},
                          {"Condition", "Good"},
                          {"Platform", "PX5"},
                          {"ImageURL", ""},
                          {"ModelName", ""},
                          {"ProductOptions", Json::array()}}},
                        {"TradeQuote",
                         {{"TradeQuoteId", quote.id},
                          {"CreditAmount", quote.credit},
                          {"CashAmount", quote.cash},
                          {"LmrCreditAmount", quote.proCredit},
                          {"LmrCashAmount", quote.proCash},
                          {"ExpirationDateUTC", quote.expiry    ? quote.expiry
                                                : quote.expired ? "2025-01-01T00:00:00Z"
                                                                : "2099-01-01T00:00:00Z"}}}});
    // The list is nested four levels deep under the profile response, at the path the screen reads
    // the quotes from.
    return {{"GetExtendedProfilesByOpenIDResponse",
             {{"ExtendedProfiles", {{"TradeQuotes", {{"ProductTradeQuote", list}}}}}}}};
}

class SavedTradesTest : public estimatetest::EstimateFixture {
protected:
    void SetUp() override {
        EstimateFixture::SetUp();
        // Counts each post of kUpdatedNotification; the tests treat updates rising above a
        // snapshot as the sign that a load has ended. The token is held in m_updates for the
        // fixture's lifetime.
        m_updates = platform::NotificationCenter::defaultCenter().addObserver(
            HVTradeCenterSavedTradesVC_iphone::kUpdatedNotification, [this] { ++updates; });
    }
    void scriptQuotes(const std::vector<Quote>& quotes) {
        // A new script replaces the GET reply, which lets tests change the answer between two
        // loads of the same screen.
        transport->on("GET", "trade/quotes", platform::FakeTransport::Reply::json(answerWith(quotes).dump()));
    }
    std::shared_ptr<HVTradeCenterSavedTradesVC_iphone> openSavedTrades() {
        navigation = HVNavigationController::create(
            std::make_shared<shelltest::StandIn>("HVTradeCenterSplashScreenVC_iphone"));
        tabs = std::make_shared<platform::TabBarController>();
        tabs->setViewControllers(
            {HVNavigationController::create(std::make_shared<shelltest::StandIn>("HVHomeVC_iphone")),
             navigation});
        platform::ViewController::setRootViewController(*shell->window, tabs);
        tabs->setSelectedIndex(1);
        advance(0.5);
        auto screen = std::dynamic_pointer_cast<HVTradeCenterSavedTradesVC_iphone>(
            platform::Storyboard::named(HVTradeCenterSavedTradesVC_iphone::kStoryboard)
                .instantiateViewControllerWithIdentifier(HVTradeCenterSavedTradesVC_iphone::kIdentifier));
        if (!screen)
            return nullptr;
        const int before = updates;
        navigation->pushViewController(screen, false);
        // The list has loaded once the counts are posted (the decoding runs on a worker).
        platform::RunLoop::main().runUntil([&] { return updates > before; }, 30.0);
        // Settling and 1.5 s more let the reload and the header entrances finish. Laying out the
        // view gives the cells their frames before tests measure them.
        settle();
        advance(1.5);
        screen->view()->layoutIfNeeded();
        return screen;
    }
    // GETs and refresh PUTs share the trade/quotes path, so only requests whose method is DELETE
    // are kept.
    std::vector<platform::HttpRequest> deletes() const {
        std::vector<platform::HttpRequest> result;
        for (const auto& request : transport->requestsMatching("trade/quotes"))
            if (request.method == "DELETE")
                result.push_back(request);
        return result;
    }
    static std::string headerText(HVTradeCenterSavedTradesVC_iphone& screen, int section) {
        auto header = screen.tableViewViewForHeaderInSection(*screen.tableView(), section);
        auto label = header ? std::dynamic_pointer_cast<platform::Label>(header->viewWithTag(1)) : nullptr;
        return label ? label->text() : "<none>";
    }

    // With HV_LOOKS_DIR set, the window as drawn is kept there under `name`.
    void keepPicture(const std::string& name) {
        const char* folder = std::getenv("HV_LOOKS_DIR");
        // An unset or empty HV_LOOKS_DIR skips the drawing, so the tests run the same without it.
        if (!folder || !*folder)
            return;
        shell->window->layoutIfNeeded();
        // Drawn at scale 2.0 into <folder>/<name>.png.
        platform::ViewRenderer::writePng(*shell->window, std::filesystem::path(folder) / (name + ".png"),
                                         2.0);
    }

    int updates = 0;

private:
    platform::ObserverToken m_updates;
};

TEST_F(SavedTradesTest, SectionsHeadersTotalsAndEditFollowTheQuotes) {
    struct Case {
        const char* label;
        std::vector<Quote> quotes;
        int sections;
        std::vector<std::string> headers;
        bool totalsShown;
        bool edit;
    };
    const Quote activeA{"A1", false, "10.00", "8.00", "11.00", "8.80"};
    const Quote activeB{"A2", false, "5.50", "4.40", "6.05", "4.84"};
    const Quote expiredC{"E1", true, "3.00", "2.40", "3.30", "2.64"};
    // The section count equals the number of non-empty groups. Active comes first even when the
    // answer lists the expired quote first, as in "both". Totals show only when there is an active
    // quote. Edit appears whenever there is any quote.
    const Case cases[] = {
        {"none", {}, 0, {}, false, false},
        {"only expired", {expiredC}, 1, {"Expired (1)"}, false, true},
        {"only active", {activeA, activeB}, 1, {"Active (2)"}, true, true},
        {"both", {expiredC, activeA, activeB}, 2, {"Active (2)", "Expired (1)"}, true, true},
    };
    setTier(User::kBasic);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        scriptQuotes(c.quotes);
        auto screen = openSavedTrades();
        ASSERT_TRUE(screen);
        auto& table = *screen->tableView();
        EXPECT_EQ(screen->numberOfSectionsInTableView(table), c.sections);
        for (int section = 0; section < c.sections; ++section) {
            EXPECT_EQ(headerText(*screen, section), c.headers[static_cast<std::size_t>(section)]);
            auto header = screen->tableViewViewForHeaderInSection(table, section);
            // The expected colour is chosen by whether the header text starts with "Active".
            const bool active = c.headers[static_cast<std::size_t>(section)].starts_with("Active");
            EXPECT_EQ(header->backgroundColor(),
                      active ? platform::Color(94 / 255.0, 85 / 255.0, 81 / 255.0, 1)
                             : platform::Color(184 / 255.0, 179 / 255.0, 178 / 255.0, 1));
        }
        // The totals view counts as shown exactly when its top constraint is 0.
        EXPECT_EQ(screen->activeTradeValueViewTopConstraint()->constant() == 0, c.totalsShown);
        EXPECT_EQ(screen->navigationItem().rightBarButtonItem() != nullptr, c.edit);
    }
}

TEST_F(SavedTradesTest, NoQuotesShowTheTextAndPostZeroCounts) {
    // Non-zero counts are preset, so the empty answer must overwrite both with 0 and post exactly
    // once.
    facade->user()->setSaveTradesCount(4);
    facade->user()->setActiveSaveTradesCount(2);
    scriptQuotes({});
    auto screen = openSavedTrades();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(shelltest::findLabel(*shell->window, HVTradeCenterSavedTradesVC_iphone::kNoTradesText));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(facade->user()->saveTradesCount(), 0);
    EXPECT_EQ(facade->user()->activeSaveTradesCount(), 0);
}

TEST_F(SavedTradesTest, TotalsByTierAreExactInCents) {
    // Ten quotes of 0.10 and one of 0.20: single-precision sums drift from 1.20.
    std::vector<Quote> quotes;
    for (int i = 0; i < 10; ++i)
        quotes.push_back({"T" + std::to_string(i), false, "0.10", "0.07", "0.11", "0.09"});
    // The expired quote carries large values, so it must not enter the totals.
    quotes.push_back({"X", true, "100.00", "80.00", "110.00", "88.00"});
    struct Case {
        int tier;
        const char* title;
        std::int64_t credit;
        std::int64_t cash;
    };
    // Expected totals are in cents. Ten active quotes give credit 10 × 0.10 = 1.00 and cash 0.70
    // at the standard tier, and 1.10 and 0.90 with the pro values. Guests get the same as basic.
    for (const Case c : {Case{User::kPro, "PRO: ", 110, 90}, Case{User::kBasic, "Trade: ", 100, 70},
                         Case{User::kGuest, "Trade: ", 100, 70}}) {
        SCOPED_TRACE(c.title);
        setTier(c.tier);
        scriptQuotes(quotes);
        auto screen = openSavedTrades();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->tradeTitleLabel()->text(), c.title);
        // Money values are compared exactly, so any rounding drift in the sums fails.
        EXPECT_EQ(screen->totalTradeCreditValue(), dollars(c.credit));
        EXPECT_EQ(screen->totalTradeCashValue(), dollars(c.cash));
        EXPECT_EQ(screen->tradeValueLabel()->text(), dollars(c.credit).formatted());
        EXPECT_EQ(screen->cashValueLabel()->text(), dollars(c.cash).formatted());
    }
}

TEST_F(SavedTradesTest, RowsShowTheValuesOfTheCustomersTier) {
    struct Case {
        const char* label;
        int tier;
        Quote quote;
        const char* creditTitle;
        const char* credit;
        const char* cash;
    };
    // A pro customer whose pro values equal the standard ones gets the plain caption. A pro
    // customer with different pro values gets "PRO Trade Credit Value:" and the pro amounts. A
    // basic customer always gets the standard amounts.
    const Case cases[] = {
        {"pro, same values",
         User::kPro,
         {"P1", false, "9.00", "7.00", "9.00", "7.00"},
         "Trade Credit Value:",
         "$9.00",
         "$7.00"},
        {"pro, other values",
         User::kPro,
         {"P2", false, "9.00", "7.00", "9.90", "7.70"},
         "PRO Trade Credit Value:",
         "$9.90",
         "$7.70"},
        {"basic",
         User::kBasic,
         {"P3", false, "9.00", "7.00", "9.90", "7.70"},
         "Trade Credit Value:",
         "$9.00",
         "$7.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        setTier(c.tier);
        scriptQuotes({c.quote});
        auto screen = openSavedTrades();
        ASSERT_TRUE(screen);
        auto cell =
            std::dynamic_pointer_cast<HVSavedTradeCell>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->cellID(), c.quote.id);
        EXPECT_EQ(cell->title()->text(), "Quote " + c.quote.id);
        EXPECT_EQ(cell->proValueTitle()->text(), c.creditTitle);
        EXPECT_EQ(cell->proValue()->text(), c.credit);
        EXPECT_EQ(cell->cashValue()->text(), c.cash);
        // The caption's width constraint must stay above 1 point, so the caption keeps room.
        EXPECT_GT(cell->proValueTitleWidthConstraint()->constant(), 1);
        // Out of multi-select mode the checkbox is outside the row's left edge.
        EXPECT_LE(cell->checkBtn()->frame().maxX(), 0);
    }
}

TEST_F(SavedTradesTest, TheCheckboxSlidesInAndOutOverAQuarterOfASecond) {
    scriptQuotes(
        {{"C1", false, "4.00", "3.00", "4.40", "3.30"}, {"C2", true, "2.00", "1.00", "2.00", "1.00"}});
    auto screen = openSavedTrades();
    ASSERT_TRUE(screen);
    // Centre x of the box off the row's left edge (−kOffset/2) and inside it (kOffset/2 + 7). Each
    // startEditing call flips the mode: the first enters, the second leaves.
    const double outside = -HVSavedTradeCell::kOffset / 2;
    const double inside = HVSavedTradeCell::kOffset / 2 + 7;
    constexpr double kSlide = 0.25;
    for (const bool entering : {true, false}) {
        SCOPED_TRACE(entering ? "EDIT" : "DONE");
        screen->startEditing();
        for (const int section : {0, 1}) {
            auto cell = std::dynamic_pointer_cast<HVSavedTradeCell>(
                screen->tableView()->cellForRowAtIndexPath({section, 0}));
            ASSERT_TRUE(cell);
            const auto& box = cell->checkBtn();
            const double from = entering ? outside : inside;
            const double to = entering ? inside : outside;
            // The model centre jumps to the target at once, while the presentation centre starts
            // from the old spot.
            EXPECT_DOUBLE_EQ(box->center().x, to);
            EXPECT_DOUBLE_EQ(box->presentationCenter().x, from) << "it starts where it was";
        }
        // Halfway through the 0.25 s slide the box must lie strictly between the two spots. Just
        // after the slide ends it must be at the target.
        advance(kSlide / 2);
        for (const int section : {0, 1}) {
            const auto box = std::dynamic_pointer_cast<HVSavedTradeCell>(
                                 screen->tableView()->cellForRowAtIndexPath({section, 0}))
                                 ->checkBtn();
            EXPECT_GT(box->presentationCenter().x, outside) << "on its way";
            EXPECT_LT(box->presentationCenter().x, inside) << "on its way";
        }
        advance(kSlide / 2 + 0.01);
        for (const int section : {0, 1}) {
            const auto box = std::dynamic_pointer_cast<HVSavedTradeCell>(
                                 screen->tableView()->cellForRowAtIndexPath({section, 0}))
                                 ->checkBtn();
            EXPECT_DOUBLE_EQ(box->presentationCenter().x, entering ? inside : outside) << "in place";
        }
        // Lets everything settle before the next toggle.
        advance(1);
    }
}

// In multi-select mode every row's content stands right of its check box and inside the row, for
// active and expired quotes alike, and DONE brings it back where it was.
TEST_F(SavedTradesTest, CheckBoxesStandBesideTheRowsContentAndDoneBringsItBack) {
    setTier(User::kPro);
    scriptQuotes({{"K1", false, "1250.00", "990.00", "1375.00", "1089.00"},
                  {"K2", true, "25.00", "20.00", "27.50", "22.00"}});
    auto screen = openSavedTrades();
    ASSERT_TRUE(screen);
    // Row 0 of section 0 is an active quote and row 0 of section 1 an expired one.
    const auto rowAt = [&](int section) {
        return std::dynamic_pointer_cast<HVSavedTradeCell>(
            screen->tableView()->cellForRowAtIndexPath({section, 0}));
    };
    // Collects the row's visible subviews in a fixed order, so the frames before and after editing
    // line up index by index.
    const auto shownOf = [](HVSavedTradeCell& cell) {
        std::vector<std::shared_ptr<platform::View>> views;
        for (const std::shared_ptr<platform::View>& view :
             {std::shared_ptr<platform::View>(cell.image()), std::shared_ptr<platform::View>(cell.title()),
              std::shared_ptr<platform::View>(cell.descriptionLbl()),
              std::shared_ptr<platform::View>(cell.proValueTitle()),
              std::shared_ptr<platform::View>(cell.proValue()),
              std::shared_ptr<platform::View>(cell.cashValueTitle()),
              std::shared_ptr<platform::View>(cell.cashValue()),
              std::shared_ptr<platform::View>(cell.refreshOfferButton()),
              std::shared_ptr<platform::View>(cell.disclosureArrowBtn())})
            if (!view->isHidden())
                views.push_back(view);
        return views;
    };
    // Frames in row coordinates, taken out of multi-select mode as the reference.
    std::map<int, std::vector<platform::Rect>> before;
    for (const int section : {0, 1}) {
        auto cell = rowAt(section);
        ASSERT_TRUE(cell);
        for (const auto& view : shownOf(*cell))
            before[section].push_back(rowlook::frameInRow(*view, *cell));
    }

    screen->startEditing();
    advance(1);
    rowlook::keepPicture(*shell->window, "trade-saved", "saved-trades-editing");
    for (const int section : {0, 1}) {
        SCOPED_TRACE(section);
        auto cell = rowAt(section);
        ASSERT_TRUE(cell);
        const platform::Rect box = rowlook::frameInRow(*cell->checkBtn(), *cell);
        EXPECT_GE(box.minX(), 0) << "the check box shows";
        const auto shown = shownOf(*cell);
        ASSERT_EQ(shown.size(), before[section].size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const platform::Rect frame = rowlook::frameInRow(*shown[i], *cell);
            EXPECT_FALSE(rowlook::cover(*cell->checkBtn(), *shown[i], *cell));
            EXPECT_GE(frame.minX(), box.maxX()) << "starts right of the check box";
            // Content may move right by at most kOffset, the room the box needs.
            EXPECT_LE(frame.minX() - before[section][i].minX(), HVSavedTradeCell::kOffset)
                << "moves no further than the check box needs";
            EXPECT_LE(frame.maxX(), cell->bounds().width()) << "ends inside the row";
        }
    }

    // The second call leaves multi-select mode.
    screen->startEditing();
    advance(1);
    rowlook::keepPicture(*shell->window, "trade-saved", "saved-trades-done");
    for (const int section : {0, 1}) {
        SCOPED_TRACE(section);
        auto cell = rowAt(section);
        ASSERT_TRUE(cell);
        EXPECT_LE(rowlook::frameInRow(*cell->checkBtn(), *cell).maxX(), 0) << "the check box is away";
        std::vector<platform::Rect> after;
        for (const auto& view : shownOf(*cell))
            after.push_back(rowlook::frameInRow(*view, *cell));
        // Frames must match exactly, so the layout fully returns.
        EXPECT_EQ(after, before[section]) << "the content is back in place";
    }
}

TEST_F(SavedTradesTest, MoneyValuesStayWholeInBothModesWhileCaptionsGiveWay) {
    struct Case {
        const char* label;
        int tier;
        Quote quote;
        const char* credit;
        const char* cash;
    };
    // Four-figure amounts include a thousands separator. The expired row also shows the pro
    // amounts for a pro customer.
    const Case cases[] = {
        {"pro", User::kPro, {"W1", false, "25.00", "20.00", "27.50", "22.00"}, "$27.50", "$22.00"},
        {"pro, four figures",
         User::kPro,
         {"W2", false, "1250.00", "990.00", "1375.00", "1089.00"},
         "$1,375.00",
         "$1,089.00"},
        {"basic", User::kBasic, {"W3", false, "25.00", "20.00", "27.50", "22.00"}, "$25.00", "$20.00"},
        {"expired",
         User::kPro,
         {"W4", true, "1250.00", "990.00", "1375.00", "1089.00"},
         "$1,375.00",
         "$1,089.00"},
    };
    for (const auto& c : cases) {
        setTier(c.tier);
        scriptQuotes({c.quote});
        auto screen = openSavedTrades();
        ASSERT_TRUE(screen);
        // Each screen is checked out of multi-select mode and then in it.
        for (const bool editing : {false, true}) {
            SCOPED_TRACE(std::string(c.label) + (editing ? ", editing" : ""));
            if (editing) {
                screen->startEditing();
                advance(1);
            }
            auto cell = std::dynamic_pointer_cast<HVSavedTradeCell>(
                screen->tableView()->cellForRowAtIndexPath({0, 0}));
            ASSERT_TRUE(cell);
            cell->layoutIfNeeded();
            keepPicture(std::string("saved-trades-") + c.quote.id + (editing ? "-editing" : ""));
            ASSERT_EQ(cell->proValue()->text(), c.credit);
            ASSERT_EQ(cell->cashValue()->text(), c.cash);
            const double rowRight = cell->contentView()->bounds().width();
            for (const auto& [caption, value] : {std::pair{cell->proValueTitle(), cell->proValue()},
                                                 std::pair{cell->cashValueTitle(), cell->cashValue()}}) {
                // The width the value text needs in its font. A frame at least that wide means the
                // value is not cut. The caption may shrink, but it must keep some width and end
                // before the value starts.
                const double needed = platform::TextLayout::lineWidth(value->text(), value->font());
                EXPECT_GE(value->frame().width(), needed) << value->text() << " is cut";
                EXPECT_LE(value->frame().maxX(), rowRight) << value->text() << " runs off the row";
                EXPECT_LE(caption->frame().maxX(), value->frame().minX())
                    << caption->text() << " runs into " << value->text();
                EXPECT_GT(caption->frame().width(), 0) << caption->text() << " is gone";
            }
        }
        // Leaves multi-select mode before the next case opens its screen.
        screen->startEditing();
        advance(1);
    }
}

TEST_F(SavedTradesTest, SelectAllSendsEveryIdAndLeavingClearsTheMarks) {
    std::vector<Quote> quotes;
    // i % 3 == 0 marks M0, M3 and M6 expired, which leaves six active quotes.
    for (int i = 0; i < 9; ++i)
        quotes.push_back({"M" + std::to_string(i), i % 3 == 0, "4.00", "3.00", "4.40", "3.30"});
    scriptQuotes(quotes);
    transport->on("DELETE", "trade/quotes", platform::FakeTransport::Reply::json("{}"));
    auto screen = openSavedTrades();
    ASSERT_TRUE(screen);
    screen->startEditing();
    advance(1);
    EXPECT_TRUE(screen->isMultiEditing());
    // Nothing is marked yet, so Delete is disabled.
    EXPECT_FALSE(screen->deleteButton()->isEnabled());

    // Nothing marked: Delete sends nothing.
    screen->onDelete();
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    settle();
    advance(1);
    EXPECT_TRUE(deletes().empty());

    // Marks cleared by leaving.
    screen->startEditing();
    advance(1);
    // Select all, then leaving the mode, must clear every active quote's mark.
    screen->onSelectAll();
    screen->startEditing();
    advance(1);
    for (const auto& trade : screen->trades())
        EXPECT_FALSE(trade->selectedTrade());

    screen->startEditing();
    advance(1);
    screen->onSelectAll();
    // Select all enables Delete and swaps the Select all button for Deselect all.
    EXPECT_TRUE(screen->deleteButton()->isEnabled());
    EXPECT_TRUE(screen->selectAllButton()->isHidden());
    EXPECT_FALSE(screen->deselectAllButton()->isHidden());
    // Two calls raise one question; once Yes is pressed, no alert remains.
    screen->onDelete();
    screen->onDelete();
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    EXPECT_FALSE(platform::AlertView::visibleAlert()) << "one question for two taps";
    settle();
    advance(1.5);
    const auto sent = deletes();
    ASSERT_EQ(sent.size(), 1u);
    // URL and body are joined, so each id, expired ones included, may appear in either. All nine
    // must be sent in the single request.
    const std::string target = sent[0].url + " " + sent[0].body;
    for (const auto& quote : quotes)
        EXPECT_NE(target.find(quote.id), std::string::npos) << quote.id;
    EXPECT_FALSE(screen->isMultiEditing());
}

TEST_F(SavedTradesTest, ASwipeDeletesOnlyTheSwipedQuote) {
    scriptQuotes(
        {{"S1", false, "4.00", "3.00", "4.40", "3.30"}, {"S2", false, "5.00", "4.00", "5.50", "4.40"}});
    transport->on("DELETE", "trade/quotes", platform::FakeTransport::Reply::json("{}"));
    auto screen = openSavedTrades();
    ASSERT_TRUE(screen);
    auto& table = *screen->tableView();
    // The first swipe (row 1, S2) asks the question. The second swipe, made while it is open,
    // raises nothing, and No sends nothing.
    screen->tableViewCommitEditingStyle(table, platform::TableViewCellEditingStyle::Delete, {0, 1});
    screen->tableViewCommitEditingStyle(table, platform::TableViewCellEditingStyle::Delete, {0, 0});
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("No"));
    EXPECT_FALSE(platform::AlertView::visibleAlert())
        << "a second swipe while asking opens no second question";
    settle();
    advance(1);
    EXPECT_TRUE(deletes().empty());

    // Yes on row 1 sends one DELETE that names S2 and not S1.
    screen->tableViewCommitEditingStyle(table, platform::TableViewCellEditingStyle::Delete, {0, 1});
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    settle();
    advance(1.5);
    const auto sent = deletes();
    ASSERT_EQ(sent.size(), 1u);
    const std::string target = sent[0].url + " " + sent[0].body;
    EXPECT_NE(target.find("S2"), std::string::npos);
    EXPECT_EQ(target.find("S1"), std::string::npos);
}

TEST_F(SavedTradesTest, RefreshingAnExpiredQuoteLoadsAgainAndAFailureSaysSo) {
    scriptQuotes({{"R1", true, "4.00", "3.00", "4.40", "3.30"}});
    auto screen = openSavedTrades();
    ASSERT_TRUE(screen);
    struct Case {
        bool succeeds;
        bool toast;
    };
    // A failing refresh (status 500) comes first and must show the toast; the succeeding one must
    // not. Either way the list loads again exactly once, which is one more post.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.succeeds);
        transport->on("PUT", "trade/quotes/R1/refresh",
                      c.succeeds ? platform::FakeTransport::Reply::json("{}")
                                 : platform::FakeTransport::Reply::status(500));
        const int before = updates;
        screen->tableView()->userSelectRowAtIndexPath({0, 0});
        settle();
        advance(0.5);
        EXPECT_EQ(transport->requestsMatching("trade/quotes/R1/refresh").empty(), false);
        EXPECT_EQ(toastShowing(HVTradeCenterSavedTradesVC_iphone::kRefreshFailedToast), c.toast);
        settle();
        advance(1.5);
        EXPECT_EQ(updates, before + 1) << "the list loads again";
        advance(3);
    }
}

TEST_F(SavedTradesTest, RowsAskedForDuringAReloadComeFromTheListsOnShow) {
    scriptQuotes({{"O1", false, "4.00", "3.00", "4.40", "3.30"},
                  {"O2", false, "5.00", "4.00", "5.50", "4.40"},
                  {"O3", false, "6.00", "5.00", "6.60", "5.50"}});
    auto screen = openSavedTrades();
    ASSERT_TRUE(screen);
    auto& table = *screen->tableView();
    const auto quoteOfRow = [&](const platform::IndexPath& indexPath) {
        auto cell = std::dynamic_pointer_cast<HVSavedTradeCell>(
            screen->tableViewCellForRowAtIndexPath(table, indexPath));
        return cell && cell->trade() ? cell->trade()->tradeQuoteID() : std::string("<none>");
    };

    scriptQuotes(
        {{"N1", false, "4.00", "3.00", "4.40", "3.30"}, {"N2", true, "5.00", "4.00", "5.50", "4.40"}});
    const int before = updates;
    // Starts a fetch of the new answer; until it is posted, the row count and cells still come
    // from O1..O3.
    screen->loadSavedTrades();
    // Until the answer arrives the table still shows the old rows, and every one it asks for is there.
    ASSERT_EQ(screen->tableViewNumberOfRowsInSection(table, 0), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(quoteOfRow({0, row}), "O" + std::to_string(row + 1));

    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return updates > before; }, 30.0));
    settle();
    advance(1.5);
    // After the answer, N1 is the only active row and N2 the only expired one. Every visible cell
    // must hold one of the new quotes.
    ASSERT_EQ(screen->numberOfSectionsInTableView(table), 2);
    ASSERT_EQ(screen->tableViewNumberOfRowsInSection(table, 0), 1);
    ASSERT_EQ(screen->tableViewNumberOfRowsInSection(table, 1), 1);
    EXPECT_EQ(quoteOfRow({0, 0}), "N1");
    EXPECT_EQ(quoteOfRow({1, 0}), "N2");
    for (const auto& cell : table.visibleCells())
        if (auto row = std::dynamic_pointer_cast<HVSavedTradeCell>(cell))
            EXPECT_TRUE(row->trade()->tradeQuoteID().starts_with("N")) << "a row on screen kept an old quote";
}

} // namespace

namespace {

// Reads the animated opacity of the layer. std::get throws if the value is not a double.
double presentedOpacity(platform::View& view) {
    return std::get<double>(view.layer().presentationValue(platform::LayerProperty::Opacity));
}
// Reads the animated transform of the layer, with the same rule for the value type.
platform::AffineTransform presentedTransform(platform::View& view) {
    return std::get<platform::AffineTransform>(
        view.layer().presentationValue(platform::LayerProperty::Transform));
}

TEST_F(SavedTradesTest, HeadersSettleInOneAfterAnotherWaitingAtMostJustUnderASecond) {
    scriptQuotes(
        {{"H1", false, "4.00", "3.00", "4.40", "3.30"}, {"H2", true, "5.00", "4.00", "5.50", "4.40"}});
    auto screen = openSavedTrades();
    ASSERT_TRUE(screen);
    auto& table = *screen->tableView();
    // Twelve headers appearing in a row without dragging: the first at the top of the list, the
    // others further down.
    std::vector<std::shared_ptr<platform::View>> headers;
    for (int i = 0; i < 12; ++i) {
        // Twelve headers 148 points apart, starting at the current scroll offset. They alternate
        // between sections 0 and 1.
        headers.push_back(
            std::make_shared<platform::View>(platform::Rect(0, table.contentOffset().y + 148 * i, 320, 30)));
        screen->tableViewWillDisplayHeaderView(table, *headers.back(), i % 2);
    }
    // The entrance starts at scale 1.05 and opacity 0.
    EXPECT_EQ(presentedTransform(*headers[0]), platform::AffineTransform::makeScale(1.05, 1.05));
    EXPECT_EQ(presentedOpacity(*headers[0]), 0);
    // The one at the top comes at once, the n-th below it after n tenths of a second, from the tenth
    // on after 0.99 s; each grows clear in 0.35 s.
    const double waits[] = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.99, 0.99};
    double now = 0;
    for (double at : {0.05, 0.5, 0.95, 1.4}) {
        advance(at - now);
        now = at;
        for (std::size_t i = 0; i < headers.size(); ++i) {
            SCOPED_TRACE("header " + std::to_string(i + 1) + " at " + std::to_string(at));
            // Between its wait and its wait + 0.35 s a header is mid-fade and is not checked.
            // Header 3, which waits 0.2 s, is unchecked at 0.5 s (below 0.55) and must be fully
            // shown at 0.95 s.
            if (at < waits[i])
                EXPECT_EQ(presentedOpacity(*headers[i]), 0);
            else if (at > waits[i] + 0.35)
                EXPECT_EQ(presentedOpacity(*headers[i]), 1);
        }
    }
    // The last header's fade ends at 0.99 + 0.35 = 1.34 s, so by 1.4 s its scale is back to
    // identity.
    EXPECT_TRUE(presentedTransform(*headers[11]).isIdentity());
}

TEST_F(SavedTradesTest, AnExpiredRowsRefreshIconStandsClearOfItsLabel) {
    scriptQuotes({{"R1", true, "5.00", "4.00", "5.50", "4.40"}});
    auto screen = openSavedTrades();
    ASSERT_TRUE(screen);
    auto cell =
        std::dynamic_pointer_cast<HVSavedTradeCell>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    cell->layoutIfNeeded();
    const auto& button = cell->refreshOfferButton();
    button->layoutIfNeeded();
    const auto& content = cell->contentView();
    const auto& label = button->titleLabel();
    // The title is moved into content-view coordinates to compare it with the icon's frame, which
    // is used as it is.
    const platform::Rect title = label->convertRectToView(label->bounds(), content.get());
    const platform::Rect icon = cell->refreshOfferImage()->frame();
    ASSERT_EQ(label->text(), "REFRESH");
    // The label gets its full line height, within 1 point.
    EXPECT_GE(title.height(), label->font().lineHeight() - 1) << "the label has its room";
    EXPECT_LE(icon.maxY(), title.minY()) << "the icon stands above the label";
    EXPECT_NEAR(icon.midX(), title.midX(), 1) << "centred over it";
    // Clear of the quote's texts too.
    for (const auto& text : {cell->title(), cell->descriptionLbl(), cell->proValue(), cell->cashValue()}) {
        const platform::Rect frame = text->frame();
        // A text stands apart if it ends left of both the icon and the title, or starts below
        // both.
        const bool apart = frame.maxX() <= std::min(icon.minX(), title.minX()) ||
                           frame.minY() >= std::max(icon.maxY(), title.maxY());
        EXPECT_TRUE(apart) << text->text();
    }
    const auto within = [](const platform::Rect& outer, const platform::Rect& inner) {
        return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
               inner.maxY() <= outer.maxY();
    };
    EXPECT_TRUE(within(content->bounds(), icon));
    EXPECT_TRUE(within(content->bounds(), title));
    // A tap on the icon is the button's.
    EXPECT_TRUE(within(button->frame(), icon));
}

TEST_F(SavedTradesTest, AHeaderHeldAtTheTopOverItsRowsIsWhollyShownAfterAReload) {
    // One active quote followed by six expired ones gives the expired section enough rows to
    // scroll under its header.
    std::vector<Quote> quotes = {{"T1", false, "4.00", "3.00", "4.40", "3.30"}};
    for (int i = 0; i < 6; ++i)
        quotes.push_back({"X" + std::to_string(i), true, "5.00", "4.00", "5.50", "4.40"});
    scriptQuotes(quotes);
    auto screen = openSavedTrades();
    ASSERT_TRUE(screen);
    auto& table = *screen->tableView();
    // Scrolled so that the expired quotes' header is held at the top over their second row.
    table.setContentOffset({0, table.rectForHeaderInSection(1).y() + 30 + 118 + 40});
    advance(2);
    const int before = updates;
    screen->loadSavedTrades();
    platform::RunLoop::main().runUntil([&] { return updates > before; }, 30.0);
    settle();
    table.layoutIfNeeded();
    advance(0.05);
    // After the reload the header held at the top must be fully opaque and untransformed, not part
    // way through the entrance.
    auto pinned = table.headerViewForSection(1);
    ASSERT_TRUE(pinned);
    EXPECT_GT(pinned->frame().y(), table.rectForHeaderInSection(1).y()) << "held at the top";
    EXPECT_EQ(presentedOpacity(*pinned), 1) << "no rows show through it";
    EXPECT_TRUE(presentedTransform(*pinned).isIdentity());
}

TEST_F(SavedTradesTest, TheRefreshIconTurnsWholeTurnsUntilTheListShowsTheAnswer) {
    scriptQuotes({{"R1", true, "4.00", "3.00", "4.40", "3.30"}});
    // The refresh answer is held back 5 s, so the icon spins through all the samples below.
    transport->on("PUT", "trade/quotes/R1/refresh", platform::FakeTransport::Reply::json("{}").after(5));
    auto screen = openSavedTrades();
    ASSERT_TRUE(screen);
    auto cell =
        std::dynamic_pointer_cast<HVSavedTradeCell>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    auto icon = cell->refreshOfferImage();
    screen->tableView()->userSelectRowAtIndexPath({0, 0});
    // Quarter turns every quarter second, on past the first whole turn.
    double now = 0;
    for (double at : {0.25, 0.5, 0.75, 1.25, 2.75}) {
        advance(at - now);
        now = at;
        SCOPED_TRACE(at);
        // One whole turn per second. The transform's a and b are cos and sin of 2π·t, so 0.25 s
        // gives a = 0, b = 1, and 1.25 s is a quarter turn past the first whole one.
        const double angle = 2 * std::numbers::pi * at;
        const auto shown = presentedTransform(*icon);
        EXPECT_NEAR(shown.a, std::cos(angle), 1e-6);
        EXPECT_NEAR(shown.b, std::sin(angle), 1e-6);
    }
    // The answer loads the list again and the icon stands still.
    const int before = updates;
    // The delayed answer arrives at 5 s and triggers a reload. After it, each visible row's
    // transform must be identical 0.3 s apart.
    advance(2.5);
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return updates > before; }, 30.0));
    settle();
    advance(0.5);
    for (const auto& visible : screen->tableView()->visibleCells())
        if (auto row = std::dynamic_pointer_cast<HVSavedTradeCell>(visible)) {
            const auto still = presentedTransform(*row->refreshOfferImage());
            advance(0.3);
            EXPECT_EQ(presentedTransform(*row->refreshOfferImage()), still);
        }
}

TEST_F(SavedTradesTest, ARefreshWhoseReloadFailsLeavesNoIconSpinning) {
    scriptQuotes({{"R1", true, "4.00", "3.00", "4.40", "3.30"}});
    auto screen = openSavedTrades();
    ASSERT_TRUE(screen);
    auto cell =
        std::dynamic_pointer_cast<HVSavedTradeCell>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    auto icon = cell->refreshOfferImage();
    transport->on("PUT", "trade/quotes/R1/refresh", platform::FakeTransport::Reply::json("{}"));
    // The refresh succeeds but the reload it triggers fails.
    transport->on("GET", "trade/quotes", platform::FakeTransport::Reply::status(500));
    screen->tableView()->userSelectRowAtIndexPath({0, 0});
    // The rotation starts as soon as the row is selected, before any answer.
    ASSERT_TRUE(icon->layer().animationForKey("rotationAnimation"));
    settle();
    advance(0.5);
    settle();
    advance(1.5);
    ASSERT_TRUE(screen->tableView()->visibleCells().empty()) << "the failed load empties the list";
    // The row is off the screen, kept for reuse: its icon no longer turns (nor keeps the window drawing).
    EXPECT_FALSE(icon->layer().animationForKey("rotationAnimation"));
    advance(3);
    // No layer animation may still be running anywhere.
    EXPECT_EQ(platform::Layer::runningAnimationCount(), 0u);
}

TEST_F(SavedTradesTest, ADeleteAnsweredAfterTheScreenHasGoneLeavesTheCountsAsTheServerHasThem) {
    scriptQuotes({{"G1", false, "4.00", "3.00", "4.40", "3.30"},
                  {"G2", false, "5.00", "4.00", "5.50", "4.40"},
                  {"G3", true, "6.00", "5.00", "6.60", "5.50"}});
    // The delete is answered 2 s late, after the screen has been popped and released.
    transport->on("DELETE", "trade/quotes", platform::FakeTransport::Reply::json("{}").after(2));
    auto screen = openSavedTrades();
    ASSERT_TRUE(screen);
    auto user = ServiceFacade::sharedInstance()->user();
    ASSERT_EQ(user->activeSaveTradesCount(), 2);
    ASSERT_EQ(user->saveTradesCount(), 3);
    screen->tableViewCommitEditingStyle(*screen->tableView(), platform::TableViewCellEditingStyle::Delete,
                                        {0, 0});
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    settle();
    // The customer leaves before the answer; the server then holds one active and one expired quote.
    navigation->popViewControllerAnimated(false);
    advance(0.5);
    const std::weak_ptr<HVTradeCenterSavedTradesVC_iphone> gone = screen;
    screen.reset();
    advance(0.5);
    // The weak pointer shows that nothing else kept the screen alive.
    ASSERT_TRUE(gone.expired());
    // The GET now answers with what the server holds after the delete. The counts must follow it
    // even though no screen exists: 1 active, 2 in all.
    scriptQuotes(
        {{"G2", false, "5.00", "4.00", "5.50", "4.40"}, {"G3", true, "6.00", "5.00", "6.60", "5.50"}});
    const int before = updates;
    advance(2);
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return updates > before; }, 30.0));
    settle();
    EXPECT_EQ(user->activeSaveTradesCount(), 1);
    EXPECT_EQ(user->saveTradesCount(), 2);
}

TEST_F(SavedTradesTest, AnActiveQuoteOpensItsSummaryWithTheDayItExpires) {
    // The clock is pinned to Jan 15, 2026.
    scriptQuotes({{"D1", false, "4.00", "3.00", "4.40", "3.30", "2026-01-24T17:00:00Z"}});
    auto screen = openSavedTrades();
    ASSERT_TRUE(screen);
    screen->tableView()->userSelectRowAtIndexPath({0, 0});
    advance(1);
    auto summary = std::dynamic_pointer_cast<HVTradeCenterSummaryVC_iphone>(navigation->topViewController());
    ASSERT_TRUE(summary);
    // Touching the view loads it, so the summary's labels exist before they are read.
    summary->view();
    EXPECT_EQ(summary->expiresValueLabel()->text(), "This estimate expires Jan 24, 2026.");
}

} // namespace
