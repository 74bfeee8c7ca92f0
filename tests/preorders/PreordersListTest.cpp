// The pre-orders list over the scripted transport: its sections and count, the status filter and the
// sort it sends, answers that come back out of order, a failure after a success, the panel and a row.
#include "PreordersTestSupport.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"

namespace {

using namespace preorderstest;
using platform::FakeTransport;
using platform::Json;

// Each test begins with the fixture's stored statuses and sort choices, so the first list request
// already carries sortBy=ReleaseDate.
class PreordersListTest : public PreordersFixture {};

// Each case gives an answer, the header texts expected in order, and the count label. Entries with
// IsOpen true go to Active and the others to Inactive. For example, "both kinds" has two open
// entries and one closed, which gives headers "Active (2)" and "Inactive (1)" and a count of "3".
TEST_F(PreordersListTest, SectionsFollowWhichListsHavePreorders) {
    struct Case {
        const char* name;
        Json answer;
        std::vector<std::string> headers;
        std::string count;
    };
    const std::vector<Case> cases = {
        {"only inactive",
         Json::array({preorderJson("Quartz Rally", "Completed", false),
                      preorderJson("Ember Trail", "Completed", false)}),
         {"Inactive (2)"},
         "2"},
        {"both kinds",
         Json::array({preorderJson("Quartz Rally", "Completed", false),
                      preorderJson("Ember Trail", "Open", true), preorderJson("Lantern Keep", "Open", true)}),
         {"Active (2)", "Inactive (1)"},
         "3"},
        {"only active", Json::array({preorderJson("Ember Trail", "Open", true)}), {"Active (1)"}, "1"},
        {"none", Json::array(), {}, "0"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Earlier rules are dropped first, so this case's answer is the only one the transport can
        // give.
        transport->removeAllRules();
        answerPreorders(test.answer);
        // A new screen and navigation are built each pass, so rows from one case can't carry into
        // the next.
        auto screen = showList();
        EXPECT_EQ(headers(*screen), test.headers);
        EXPECT_EQ(screen->totalPreorderLabel()->text(), test.count);
        EXPECT_EQ(screen->numberOfSectionsInTableView(*screen->tableView()),
                  static_cast<int>(test.headers.size()));
        // The no-data text appears only when no section is shown; with any section, the helper
        // reads "" because the overlay is inactive or not in a view.
        EXPECT_EQ(noDataText(), test.headers.empty() ? "You have no pre-orders." : "");
    }
}

// "Quartz Rally" comes first in the answer but is inactive, so it lands in section 1, and the open
// "Ember Trail" takes section 0.
TEST_F(PreordersListTest, SectionsListActiveFirstAndHeadersCarryTheirColours) {
    answerPreorders(Json::array(
        {preorderJson("Quartz Rally", "Completed", false), preorderJson("Ember Trail", "Open", true)}));
    auto screen = showList();
    auto& table = *screen->tableView();
    EXPECT_EQ(screen->preorderAtIndexPath({0, 0})->title(), "Ember Trail");
    ASSERT_TRUE(screen->preorderAtIndexPath({1, 0}));
    EXPECT_EQ(screen->preorderAtIndexPath({1, 0})->title(), "Quartz Rally");
    // The inactive list holds one entry, so row 1 of section 1 gives null rather than an entry.
    EXPECT_FALSE(screen->preorderAtIndexPath({1, 1})) << "a row beyond its list";
    const auto active = screen->tableViewViewForHeaderInSection(table, 0)->backgroundColor();
    const auto inactive = screen->tableViewViewForHeaderInSection(table, 1)->backgroundColor();
    // Only the red channel of each header colour is checked, scaled to 0–255 with half a unit of
    // tolerance.
    EXPECT_NEAR(active.red() * 255, 94, 0.5);
    EXPECT_NEAR(inactive.red() * 255, 184, 0.5);
    EXPECT_EQ(screen->tableViewHeightForHeaderInSection(table, 0), 30);
    EXPECT_EQ(screen->tableViewHeightForFooterInSection(table, 0), 0.5);
    // The rows on screen are the pre-orders' rows.
    table.layoutIfNeeded();
    auto row = std::dynamic_pointer_cast<HVPreordersCell>(table.cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->titleLabel()->text(), "Ember Trail");
}

// Each tap sends one request right away, and the filter parameter joins the ticked keys with
// commas in the order they were ticked. Open gives "Open", then Ready gives "Open,ReadyForPickup",
// unticking Open gives "ReadyForPickup", and unticking Ready gives "": sent but empty, unlike the
// first load's "<absent>".
TEST_F(PreordersListTest, StatusTogglesSendTheChosenKeysInTheOrderChosen) {
    answerPreorders(Json::array({preorderJson("Ember Trail", "Open", true)}));
    auto screen = showList();
    // Before any choice the request has no filter key at all, so queryValue reports "<absent>".
    EXPECT_EQ(lastQuery("filter"), "<absent>");
    EXPECT_EQ(lastQuery("sortBy"), "ReleaseDate");
    screen->onFilterAction();
    advance(0.5);
    ASSERT_TRUE(screen->isFilterShowing());
    EXPECT_EQ(screen->filterTitleLabel()->text(), "DONE");

    auto open = statusRow(*screen, "Open");
    auto ready = statusRow(*screen, "ReadyForPickup");
    ASSERT_TRUE(open && ready);
    EXPECT_FALSE(open->isTicked());
    const auto tapRow = [&](const std::shared_ptr<HVMessageFilterCell>& row) {
        // The tap goes through the row's own control with TouchUpInside, the same path a finger
        // takes, rather than calling the screen.
        row->tapControl()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
        advance(0.3);
        settle();
    };
    struct Step {
        std::shared_ptr<HVMessageFilterCell> row;
        std::string filter;
    };
    const std::vector<Step> steps = {
        {open, "Open"}, {ready, "Open,ReadyForPickup"}, {open, "ReadyForPickup"}, {ready, ""}};
    // The running count lets each step require exactly one new request.
    std::size_t sent = preorderRequests().size();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.filter);
        tapRow(step.row);
        EXPECT_EQ(preorderRequests().size(), ++sent) << "each toggle asks at once";
        EXPECT_EQ(lastQuery("filter"), step.filter);
        EXPECT_EQ(lastQuery("sortBy"), "ReleaseDate");
    }
    // Open was ticked in the first step and unticked in the third, so it ends unticked.
    EXPECT_FALSE(open->isTicked());

    // The same key chosen twice is held once.
    screen->filterSelected("Completed");
    // The filter was empty after the last step, so Completed is the only value left, and it alone
    // is sent.
    screen->filterSelected("Completed");
    settle();
    EXPECT_EQ(screen->filterValues(), std::vector<std::string>{"Completed"});
    EXPECT_EQ(lastQuery("filter"), "Completed");

    // DONE only closes the panel; with a key chosen the underline shows under FILTER.
    const std::size_t before = preorderRequests().size();
    // The count is compared with the one taken just before, showing that closing the panel sends
    // no request.
    screen->onFilterAction();
    advance(0.5);
    EXPECT_FALSE(screen->isFilterShowing());
    EXPECT_EQ(screen->filterTitleLabel()->text(), "FILTER");
    EXPECT_EQ(screen->filterUnderlineViewTrailingConstraint()->constant(), 0);
    EXPECT_EQ(preorderRequests().size(), before);
}

TEST_F(PreordersListTest, ASortChoiceAsksAgainAndCancelChangesNothing) {
    answerPreorders(Json::array({preorderJson("Ember Trail", "Open", true)}));
    auto screen = showList();
    EXPECT_EQ(screen->sortByLabel()->text(), "Sort by Release Date");
    const std::size_t before = preorderRequests().size();

    // Opening the sort sheet with the fixture's three choices shows four buttons.
    screen->onSortByAction();
    advance(0.5);
    auto sheet = platform::ActionSheet::visibleSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->numberOfButtons(), 4);
    // Pressing "Title" sends one new request with sortBy=Title and relabels the bar.
    ASSERT_TRUE(platform::ActionSheet::pressButtonWithTitle("Title"));
    advance(0.5);
    settle();
    EXPECT_EQ(preorderRequests().size(), before + 1);
    EXPECT_EQ(lastQuery("sortBy"), "Title");
    EXPECT_EQ(screen->sortByLabel()->text(), "Sort by Title");
    const auto& marked = screen->sortByLabel()->attributedText();
    ASSERT_TRUE(marked);
    // The colour is read at index 8, the first character after "Sort by ", where the chosen title
    // begins. Its red channel must be 239 on the 0–255 scale, and it must differ from the colour
    // of the prefix at index 0.
    const auto red = marked->colorAt(std::string("Sort by ").size());
    ASSERT_TRUE(red);
    EXPECT_NEAR(red->red() * 255, 239, 0.5);
    EXPECT_NE(marked->colorAt(0), red);

    screen->onSortByAction();
    advance(0.5);
    // Cancel leaves both the request count and the label at the Title choice made above.
    ASSERT_TRUE(platform::ActionSheet::pressButtonWithTitle("Cancel"));
    advance(0.5);
    settle();
    EXPECT_EQ(preorderRequests().size(), before + 1) << "Cancel sends nothing";
    EXPECT_EQ(screen->sortByLabel()->text(), "Sort by Title");
}

// With no stored sort choices, the sort bar collapses to a height of 0, the request carries no
// sortBy key, and the sort action opens no sheet.
TEST_F(PreordersListTest, WithoutStoredSortChoicesTheSortBarCollapsesAndNoSortIsSent) {
    platform::UserDefaults::standard().removeObjectForKey("PreorderSortBy");
    answerPreorders(Json::array());
    auto screen = showList();
    EXPECT_EQ(screen->sortViewHeightConstraint()->constant(), 0);
    EXPECT_EQ(lastQuery("sortBy"), "<absent>");
    screen->onSortByAction();
    advance(0.5);
    EXPECT_FALSE(platform::ActionSheet::visibleSheet());
}

TEST_F(PreordersListTest, AnOlderAnswerArrivingLastIsDropped) {
    answerPreorders(Json::array({preorderJson("Ember Trail", "Open", true)}));
    auto screen = showList();
    // The first toggle's answer is slow, the second's quick: the second is the one to show.
    transport->on("GET", kPreordersPath,
                  FakeTransport::Reply::json(Json::array({preorderJson("Newest A", "Open", true),
                                                          preorderJson("Newest B", "Completed", false)})
                                                 .dump())
                      .after(0.1)
                      .times(1));
    // Each rule answers once (times(1)). One reply lands after 0.1 s and the other after 2 s, so
    // by the first check only the quick reply has arrived, and by the second both have.
    transport->on("GET", kPreordersPath,
                  FakeTransport::Reply::json(Json::array({preorderJson("Stale", "Open", true)}).dump())
                      .after(2)
                      .times(1));
    // Two filter changes in a row send two requests before either answer has arrived.
    screen->filterSelected("Open");
    screen->filterSelected("Completed");
    advance(0.5);
    settle();
    EXPECT_EQ(titles(*screen), (std::vector<std::string>{"Newest A", "Newest B"}));
    // Two more seconds let the slow reply arrive; the rows and the count must still come from the
    // quick one.
    advance(2);
    settle();
    EXPECT_EQ(titles(*screen), (std::vector<std::string>{"Newest A", "Newest B"}))
        << "the answer to the older filter must not replace the newer rows";
    EXPECT_EQ(screen->totalPreorderLabel()->text(), "2");
    // The activity indicator must end inactive even though a dropped answer came in after the one
    // that was shown.
    EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
}

TEST_F(PreordersListTest, AFailureAfterASuccessKeepsTheRowsUnderTheFailureText) {
    answerPreorders(
        Json::array({preorderJson("Ember Trail", "Open", true), preorderJson("Quartz Rally", "Open", true),
                     preorderJson("Lantern Keep", "Completed", false)}));
    auto screen = showList();
    ASSERT_EQ(screen->totalPreorderLabel()->text(), "3");
    // A 500 reply is scripted for the refresh that follows a good load of three entries.
    transport->on("GET", kPreordersPath, FakeTransport::Reply::status(500, "{}"));
    screen->refreshData();
    settle();
    advance(0.5);
    // After the failure, the failure text shows and the count reads "0", yet the three earlier
    // entries stay, two in section 0 and one in section 1.
    EXPECT_EQ(noDataText(), "Unable to update your pre-orders.");
    EXPECT_EQ(screen->totalPreorderLabel()->text(), "0");
    EXPECT_EQ(titles(*screen), (std::vector<std::string>{"Ember Trail", "Quartz Rally", "Lantern Keep"}));
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(1), 1);
    EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());

    // A later success takes the failure text away.
    answerPreorders(Json::array({preorderJson("Ember Trail", "Open", true)}));
    // onSignIn is called directly to reload; the success that follows clears the failure text and
    // replaces the rows.
    screen->onSignIn();
    settle();
    advance(0.5);
    EXPECT_EQ(noDataText(), "");
    EXPECT_EQ(titles(*screen), std::vector<std::string>{"Ember Trail"});
}

TEST_F(PreordersListTest, SignInReloadsTheList) {
    answerPreorders(Json::array());
    auto screen = showList();
    const std::size_t before = preorderRequests().size();
    // Posting "user.onSignIn" on the default notification center makes the list send exactly one
    // more request.
    platform::NotificationCenter::defaultCenter().post("user.onSignIn");
    settle();
    EXPECT_EQ(preorderRequests().size(), before + 1);
}

// While the panel is open, back closes it instead of popping the screen: the bottom constraint
// goes from 0 to defaultTableViewHeight. A second back, with the panel closed, pops the list.
TEST_F(PreordersListTest, BackWithThePanelOpenClosesThePanelAndStays) {
    answerPreorders(Json::array());
    auto screen = showList();
    screen->onFilterAction();
    advance(0.5);
    ASSERT_TRUE(screen->isFilterShowing());
    EXPECT_EQ(screen->filterViewBottomConstraint()->constant(), 0);
    // When open, the panel's bottom edge is more than 100 points below the filter bar's bottom
    // edge.
    EXPECT_GT(screen->filterView()->frame().maxY(), screen->filterTitleBar()->frame().maxY() + 100)
        << "the open panel hangs below the filter bar";
    screen->handleNavBarBack();
    advance(0.5);
    EXPECT_FALSE(screen->isFilterShowing());
    EXPECT_EQ(screen->filterTitleLabel()->text(), "FILTER");
    EXPECT_EQ(screen->filterViewBottomConstraint()->constant(), screen->defaultTableViewHeight());
    // Once closed, the panel's bottom edge is at or above the filter bar's bottom edge.
    EXPECT_LE(screen->filterView()->frame().maxY(), screen->filterTitleBar()->frame().maxY());
    EXPECT_EQ(navigation->topViewController(), screen);

    screen->handleNavBarBack();
    advance(0.5);
    EXPECT_NE(navigation->topViewController(), screen) << "with the panel closed, back leaves";
}

TEST_F(PreordersListTest, ARowOpensItsPreordersDetails) {
    answerPreorders(Json::array(
        {preorderJson("Quartz Rally", "Completed", false), preorderJson("Ember Trail", "Open", true)}));
    auto screen = showList();
    // Selecting row 0 of section 1 pushes the details of the inactive entry, "Quartz Rally".
    screen->tableViewDidSelectRowAtIndexPath(*screen->tableView(), {1, 0});
    advance(0.6);
    auto details = std::dynamic_pointer_cast<HVPreorderDetailsVC_iphone>(navigation->topViewController());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->selectedPreorder()->title(), "Quartz Rally");
    // The touch log was reset in SetUp, so an entry naming the selection handler can only come
    // from this selection.
    EXPECT_NE(TouchEventManager::touchLog().find("-[HVPreOrders_iphone tableView:didSelectRowAtIndexPath:]"),
              std::string::npos);
}

} // namespace
