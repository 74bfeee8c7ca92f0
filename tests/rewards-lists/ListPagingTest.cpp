// The member's lists page on while the pages asked for fall short of the total the server names: a
// short page keeps the more-results row, an empty one ends the paging.
#include "ListsTestSupport.h"

#include "shell/widgets/HVSegmentedControl.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace liststest;

// The shared list fixture is used unchanged.
class ListPagingTest : public ListsFixture {};

TEST_F(ListPagingTest, AShortPageKeepsTheMoreRowAndAnEmptyOneEndsThePaging) {
    struct Case {
        const char* name;
        const char* path;
        int size;
        // Builds a page body of `count` entries numbered from `first`, for this list's path.
        std::function<std::string(int count, int first)> page;
        // Opens the list's screen and returns its table, or null when the screen did not appear.
        std::function<std::shared_ptr<platform::TableView>()> open;
    };
    const std::vector<Case> cases = {
        {"card activity", kActivityPath, 25, [](int n, int first) { return activityPage(n, first); },
         [this] {
             auto screen = openMemberActivity();
             return screen ? screen->tableView() : nullptr;
         }},
        {"reward redemptions", kOrdersPath, 25, [](int n, int first) { return ordersPage(n, first); },
         [this] {
             // Redemptions are reached through the activity screen's second segment. Activity is
             // first scripted as an empty page, so its load does not consume the orders pages.
             script(kActivityPath, {{activityPage(0), 0}});
             auto screen = openMemberActivity();
             if (!screen)
                 return std::shared_ptr<platform::TableView>();
             screen->segControl()->setSelectedSegmentIndex(1);
             screen->valueChanged();
             pump();
             settle();
             return screen->tableView();
         }},
        {"coupons", kOffersPath, 20, [](int n, int first) { return offersPage(n, first); },
         [this] {
             auto screen = openCoupons();
             return screen ? screen->activeOffersTable() : nullptr;
         }},
        {"digital locker", kLockerPath, 20, [](int n, int first) { return lockerPage(n, first); },
         [this] {
             auto screen = openLocker();
             return screen ? screen->lockerItemTable() : nullptr;
         }},
    };
    // Two short pages, then an empty one, of a list whose total says there are many more.
    const int total = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (tabBar)
            popToHome();
        transport->clearRequests();
        // Pages of 10 from 0 and of 10 from 10, then an empty page from 20, all claiming a total
        // of 100. Only the empty page ends the paging.
        script(c.path, {{c.page(10, 0), total}, {c.page(10, 10), total}, {c.page(0, 20), total}});
        auto table = c.open();
        ASSERT_TRUE(table);
        // 10 entries plus the more-results row.
        EXPECT_EQ(table->numberOfRowsInSection(0), 11) << "the short page and the more-results row";
        for (int i = 0; i < 5; ++i)
            scrollToEnd(*table);
        const auto range = [&c](int page) {
            return "page=" + std::to_string(page) + ",size=" + std::to_string(c.size);
        };
        EXPECT_EQ(ranges(c.path), (std::vector<std::string>{range(1), range(2), range(3)}));
        // 20 entries, with no more-results row after the empty page.
        EXPECT_EQ(table->numberOfRowsInSection(0), 20) << "no more-results row after the empty page";
        // Clearing every rule also drops the sign-in answers, so sign-in is scripted again before
        // the next case.
        transport->removeAllRules();
        scriptSignIn("Pro");
    }
}

} // namespace
