// The earlier activity and redemption lists: day sections newest first with dates compared as dates,
// the day headers' fade on the clock, the dividers of a day's last row, paging that asks a failed page
// again, and a refused page going through the sign-in screen and asked again after signing in.
#include "rewards-lists/ListsTestSupport.h"

#include "rewards/HVCardActivityVC_iphone.h"
#include "rewards/HVRewardsHistoryVC_iphone.h"
#include "rewards/HVTransactionsCell.h"
#include "shell/HVLoginVC_iphone.h"

#include "platform/foundation/Clock.h"
#include "platform/net/NetError.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace liststest;

// Noon UTC of each day, so that every time zone of the test machines reads the same day.
constexpr long long k2015_03_02 = 1425297600000LL;
constexpr long long k2015_03_01 = 1425211200000LL;
constexpr long long k2014_12_31 = 1420027200000LL;
constexpr long long k2015_01_02 = 1420200000000LL;

// Builds an activity answer with one entry per given date, each worth 100 base points and titled
// by its position, so a row's title shows which input date it came from after the screen regroups
// the rows.
std::string eventsOn(const std::vector<long long>& dates) {
    platform::Json entries = platform::Json::array();
    for (std::size_t i = 0; i < dates.size(); ++i)
        entries.push_back(
            {{"Title", "Purchase " + std::to_string(i)}, {"BasePoints", 100}, {"EventDate", dates[i]}});
    return platform::Json{{"Entries", entries}}.dump();
}

// Builds a redemptions answer the same way: one shipped order per date, numbered from 770000 by
// position, each with a single reward of 500 points titled by that position.
std::string ordersOn(const std::vector<long long>& dates) {
    platform::Json orders = platform::Json::array();
    for (std::size_t i = 0; i < dates.size(); ++i)
        orders.push_back({{"OrderNumber", 770000 + static_cast<int>(i)},
                          {"OrderDate", dates[i]},
                          {"OrderStatus", "Shipped"},
                          {"OrderItems", platform::Json::array({{{"Title", "Reward " + std::to_string(i)},
                                                                 {"ItemPoints", 500},
                                                                 {"Quantity", 1}}})}});
    return platform::Json{{"Orders", orders}}.dump();
}

class EarlierListsTest : public ListsFixture {
protected:
    // Pushes a new list screen onto the rewards tab without animation. Settling before and after
    // one more second on the main run loop lets the first page request and whatever it schedules
    // finish. Laying out the window makes the table build its rows and headers before the test
    // reads them.
    template <class Screen> std::shared_ptr<Screen> open() {
        showRewardsTab();
        // The rewards home is done with its own loading before the list goes on top of it.
        advance(2);
        auto screen = Screen::create();
        rewardsTab()->pushViewController(screen, false);
        settle();
        platform::RunLoop::main().advance(1);
        settle();
        shell.window->layoutIfNeeded();
        return screen;
    }
    // Each section's rows as "title|divider shown" (the more-results row as "more").
    static std::vector<std::vector<std::string>> rowsOf(HVDatedPointsListVC& screen) {
        auto& table = *screen.tableView();
        std::vector<std::vector<std::string>> sections;
        for (int s = 0; s < screen.numberOfSectionsInTableView(table); ++s) {
            std::vector<std::string> rows;
            for (int r = 0; r < screen.tableViewNumberOfRowsInSection(table, s); ++r) {
                // Each cell is asked of the screen's data source rather than taken from the
                // visible cells, so rows below the bottom of the screen are counted too.
                auto cell = screen.tableViewCellForRowAtIndexPath(table, {s, r});
                if (auto row = std::dynamic_pointer_cast<HVTransactionsCell>(cell))
                    rows.push_back(row->activityTitleLabel()->text() + "|" +
                                   (row->dividerView()->isHidden() ? "hidden" : "shown"));
                else
                    rows.push_back(std::dynamic_pointer_cast<HVMoreSearchButtonCell>(cell) ? "more" : "?");
            }
            sections.push_back(rows);
        }
        return sections;
    }
    // Class names of the rewards tab's navigation stack from root to top, used to check that
    // sign-in is pushed above the list and later removed alone.
    std::vector<std::string> stackOfRewardsTab() const {
        std::vector<std::string> names;
        for (const auto& controller : rewardsTab()->viewControllers())
            names.push_back(controller->className());
        return names;
    }
};

// Dates must order as calendar dates, newest first. As text, "12/31/2014" would outrank
// "03/02/2015", but here it comes after "01/02/2015". The empty key and the impossible
// "13/40/2015" follow every valid date, here in the order they were given.
TEST_F(EarlierListsTest, DaysSortAsDatesWithUndatedKeysLast) {
    EXPECT_EQ(
        HVDatedPointsListVC::sortDates(
            {"12/31/2014", "", "01/02/2015", "13/40/2015", "03/01/2015", "03/02/2015"}),
        (std::vector<std::string>{"03/02/2015", "03/01/2015", "01/02/2015", "12/31/2014", "", "13/40/2015"}));
}

TEST_F(EarlierListsTest, AnUnorderedAnswerGroupsByDayNewestFirst) {
    // Out of order on purpose, with 03/02 twice. A day's rows keep answer order, so Purchase 0 and
    // Purchase 2 share the first section, and Purchase 4, the 01/02 entry, lands third, ahead of
    // 12/31.
    const std::vector<long long> dates = {k2015_03_02, k2015_03_01, k2015_03_02, k2014_12_31, k2015_01_02};
    {
        SCOPED_TRACE("card activity: a day's last row drops its divider");
        // The total of 5 equals the entries given, so there is nothing more to ask for and no
        // more-results row.
        script(kActivityPath, {{eventsOn(dates), 5}});
        auto screen = open<HVCardActivityVC_iphone>();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->navigationItem().title(), "CARD ACTIVITY");
        EXPECT_EQ(screen->sortedDates(),
                  (std::vector<std::string>{"03/02/2015", "03/01/2015", "01/02/2015", "12/31/2014"}));
        // On card activity only the last row of each day hides its divider, so a one-row day shows
        // none.
        EXPECT_EQ(rowsOf(*screen),
                  (std::vector<std::vector<std::string>>{{"Purchase 0|shown", "Purchase 2|hidden"},
                                                         {"Purchase 1|hidden"},
                                                         {"Purchase 4|hidden"},
                                                         {"Purchase 3|hidden"}}));
        rewardsTab()->popViewControllerAnimated(false);
        settle();
    }
    {
        SCOPED_TRACE("redemptions: dividers as laid out");
        script(kOrdersPath, {{ordersOn(dates), 5}});
        auto screen = open<HVRewardsHistoryVC_iphone>();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->navigationItem().title(), "REWARD REDEMPTIONS");
        // For the same dates as orders, redemptions keep every divider shown, each day's last row
        // included.
        EXPECT_EQ(rowsOf(*screen),
                  (std::vector<std::vector<std::string>>{{"Reward 0|shown", "Reward 2|shown"},
                                                         {"Reward 1|shown"},
                                                         {"Reward 4|shown"},
                                                         {"Reward 3|shown"}}));
    }
}

// The day headers on the virtual clock: each shows its date and fades in over 0.35 s, the top one at
// once and each one below it a tenth of a second after the one above.
TEST_F(EarlierListsTest, DayHeadersFadeInOneAfterTheOtherFromTheTop) {
    script(kActivityPath, {{eventsOn({k2015_03_02, k2015_03_01, k2015_01_02, k2014_12_31}), 4}});
    auto screen = open<HVCardActivityVC_iphone>();
    ASSERT_TRUE(screen);
    auto& table = *screen->tableView();
    // The list shown afresh, as after a new page.
    table.reloadData();
    table.layoutIfNeeded();
    // Taken right after the reload that restarts the fades, so each moment below is measured from
    // when they began.
    const double start = platform::Clock::shared().monotonicNow();
    std::vector<std::string> days;
    for (int section = 0; section < 4; ++section) {
        auto header = table.headerViewForSection(section);
        ASSERT_TRUE(header) << section;
        // The header's date label is found by tag 1. A missing label records an empty string, so
        // the failing section shows in the comparison.
        auto day = std::dynamic_pointer_cast<platform::Label>(header->viewWithTag(1));
        days.push_back(day ? day->text() : "");
    }
    EXPECT_EQ(days, (std::vector<std::string>{"03/02/2015", "03/01/2015", "01/02/2015", "12/31/2014"}));
    EXPECT_EQ(screen->headerDelay(), 3);

    enum Look { Hidden, Fading, Shown };
    const auto lookOf = [&](int section) {
        const double alpha = table.headerViewForSection(section)->presentationAlpha();
        // Alpha below 0.01 counts as hidden and above 0.99 as shown, which leaves room for
        // rounding at the ends of a fade.
        return alpha < 0.01 ? Hidden : alpha > 0.99 ? Shown : Fading;
    };
    struct Moment {
        double at;
        std::vector<Look> looks; // of the four day headers, newest day first
    };
    // Header n fades from 0.1·n to 0.1·n + 0.35 s. At 0.40, header 0 finished at 0.35 while
    // headers 1 to 3 (0.10–0.45, 0.20–0.55, 0.30–0.65) are all mid-fade. At 0.60 only header 3 is
    // left, and by 1.00 all are done.
    const Moment moments[] = {
        {0.05, {Fading, Hidden, Hidden, Hidden}}, {0.15, {Fading, Fading, Hidden, Hidden}},
        {0.40, {Shown, Fading, Fading, Fading}},  {0.60, {Shown, Shown, Shown, Fading}},
        {1.00, {Shown, Shown, Shown, Shown}},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.at);
        // Advances only the remainder up to the moment's time counted from start, so time already
        // spent by earlier steps does not shift later checks.
        platform::RunLoop::main().advance(start + moment.at - platform::Clock::shared().monotonicNow());
        EXPECT_EQ((std::vector<Look>{lookOf(0), lookOf(1), lookOf(2), lookOf(3)}), moment.looks);
    }
}

TEST_F(EarlierListsTest, AFailedNextPageIsAskedAgainAndTheLastPageEndsThePaging) {
    // Replies in order, with a total of 45: 20 entries, then a failure, then 20 more starting at
    // 20, then the last 5 starting at 40.
    script(kActivityPath,
           {{activityPage(20), 45}, failure(), {activityPage(20, 20), 45}, {activityPage(5, 40), 45}});
    auto screen = open<HVCardActivityVC_iphone>();
    ASSERT_TRUE(screen);
    ASSERT_EQ(rowsOf(*screen).back().back(), "more") << "the oldest day ends with the more-results row";
    // Three requests: the first meets the failure, the second asks page 2 again and gets it, and
    // the third gets page 3. That is why the expected ranges hold page 2 twice.
    for (int attempt = 0; attempt < 3; ++attempt) {
        screen->moreSearchResults();
        settle();
    }
    EXPECT_EQ(ranges(kActivityPath), (std::vector<std::string>{"page=1,size=20", "page=2,size=20",
                                                               "page=2,size=20", "page=3,size=20"}));
    // 20 + 20 + 5 rows make the total of 45, so the more-results row is gone.
    EXPECT_EQ(screen->eventAR().size(), 45u);
    std::size_t rows = 0;
    for (const auto& section : rowsOf(*screen)) {
        rows += section.size();
        for (const auto& row : section)
            EXPECT_NE(row, "more");
    }
    EXPECT_EQ(rows, 45u);
    // With all 45 loaded, a further call sends nothing.
    screen->moreSearchResults();
    settle();
    EXPECT_EQ(ranges(kActivityPath).size(), 4u) << "nothing is asked for after the last page";
}

// Pages asked for that fall short of the total keep the more-results row, however short each page
// is; a page that comes back empty ends the paging.
TEST_F(EarlierListsTest, AShortPageKeepsTheMoreRowAndAnEmptyOneEndsThePaging) {
    // Runs the same paging rules on both lists, each with its own path, page builder and screen.
    struct Case {
        const char* name;
        const char* path;
        std::function<std::string(int count, int first)> page;
        std::function<std::shared_ptr<HVDatedPointsListVC>()> open;
    };
    const std::vector<Case> cases = {
        {"card activity", kActivityPath, [](int n, int first) { return activityPage(n, first); },
         [this] { return std::shared_ptr<HVDatedPointsListVC>(open<HVCardActivityVC_iphone>()); }},
        {"reward redemptions", kOrdersPath, [](int n, int first) { return ordersPage(n, first); },
         [this] { return std::shared_ptr<HVDatedPointsListVC>(open<HVRewardsHistoryVC_iphone>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // When a tab bar already exists, the rewards tab goes back to its home, so this case opens
        // its screen as the first one did.
        if (tabBar)
            popToHome();
        transport->clearRequests();
        // Totals of 100 with pages of 10, 10 and 0 rows. After each short page fewer than 100 rows
        // are loaded, so the more-results row stays. The empty third page stops the paging, so
        // four calls give only three ranges.
        script(c.path, {{c.page(10, 0), 100}, {c.page(10, 10), 100}, {c.page(0, 20), 100}});
        auto screen = c.open();
        ASSERT_TRUE(screen);
        ASSERT_FALSE(rowsOf(*screen).empty());
        EXPECT_EQ(rowsOf(*screen).back().back(), "more") << "a short first page of a longer list";
        for (int attempt = 0; attempt < 4; ++attempt) {
            screen->moreSearchResults();
            settle();
        }
        EXPECT_EQ(ranges(c.path),
                  (std::vector<std::string>{"page=1,size=20", "page=2,size=20", "page=3,size=20"}));
        std::size_t rows = 0;
        for (const auto& section : rowsOf(*screen)) {
            rows += section.size();
            for (const auto& row : section)
                EXPECT_NE(row, "more");
        }
        EXPECT_EQ(rows, 20u);
        // Removing every rule also drops the sign-in replies, so they are scripted again for the
        // next case.
        transport->removeAllRules();
        scriptSignIn("Pro");
    }
}

TEST_F(EarlierListsTest, ARefusedPageKeepsSignInOnTopAndIsAskedAgainAfterSigningIn) {
    // A failure carrying the cancelled-authentication code stands for the refused page.
    const auto refused =
        platform::FakeTransport::Reply::failure({.code = platform::NetError::kUserCancelledAuthentication});
    struct Case {
        const char* name;
        bool nextPage;
        std::vector<std::string> ranges;
    };
    // First page: page 1 is refused, then asked again. Next page: page 1 loads, page 2 is refused,
    // then page 2 is asked again.
    const Case cases[] = {
        {"the first page", false, {"page=1,size=20", "page=1,size=20"}},
        {"a next page", true, {"page=1,size=20", "page=2,size=20", "page=2,size=20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transport->clearRequests();
        // Answers in order: (page 1,) the refusal, then the page asked again.
        transport->on("GET", kActivityPath,
                      platform::FakeTransport::Reply::json(activityPage(20, 20))
                          .header("X-Content-Range", countHeader(40))
                          .times(1));
        // The refusal arrives 1.5 s after its request, so the advance(2) below is what lets it
        // land and bring up sign-in.
        transport->on("GET", kActivityPath, platform::FakeTransport::Reply(refused).after(1.5).times(1));
        if (c.nextPage)
            script(kActivityPath, {{activityPage(20), 40}});
        auto screen = open<HVCardActivityVC_iphone>();
        ASSERT_TRUE(screen);
        if (c.nextPage)
            screen->moreSearchResults();
        advance(2);
        auto signIn = std::dynamic_pointer_cast<HVLoginVC_iphone>(screen->signInVC());
        ASSERT_NE(signIn, nullptr);
        EXPECT_TRUE(signIn->reauthLayout());
        advance(2);
        EXPECT_EQ(stackOfRewardsTab(),
                  (std::vector<std::string>{"HVRewardsHomeVC_iphone", "HVCardActivityVC_iphone",
                                            "HVLoginVC_iphone"}));
        EXPECT_EQ(rewardsTab()->topViewController(), signIn);
        // The expected ranges end with the retried request, so one fewer must be recorded while
        // sign-in is still shown.
        EXPECT_EQ(ranges(kActivityPath).size() + 1, c.ranges.size()) << "nothing asked before signing in";

        // Signing in on that screen takes it away, and only it; the list asks for its page again.
        scriptSignIn("Pro");
        signIn->mUserNameTextField()->setText("Robin@Example.com");
        signIn->mPasswordTextField()->setText(facadetest::kPassword);
        signIn->logIn();
        settle();
        advance(1);
        EXPECT_EQ(stackOfRewardsTab(),
                  (std::vector<std::string>{"HVRewardsHomeVC_iphone", "HVCardActivityVC_iphone"}));
        EXPECT_EQ(ranges(kActivityPath), c.ranges);
        // 40 rows when page 2 came after page 1, and 20 when only the retried first page arrived.
        EXPECT_EQ(screen->eventAR().size(), c.nextPage ? 40u : 20u);
        // A later sign-in with nothing refused asks for nothing.
        platform::NotificationCenter::defaultCenter().post("user.onSignIn");
        settle();
        EXPECT_EQ(ranges(kActivityPath).size(), c.ranges.size());
        // Back to the root, so the next case opens its list from the rewards home.
        rewardsTab()->popToRootViewControllerAnimated(false);
        settle();
    }
}

} // namespace
