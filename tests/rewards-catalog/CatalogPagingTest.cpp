// The catalogue's segments and the keyword results page on while the pages asked for fall short of
// the total the server names: a short page keeps the more-results row, an empty one ends the paging.
#include "CatalogTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace catalogtest;

class CatalogPagingTest : public CatalogFixture {};

TEST_F(CatalogPagingTest, AShortPageKeepsTheMoreRowAndAnEmptyOneEndsThePaging) {
    // Shown lets one loop check both lists, through their table and the two readers captured from
    // each list.
    struct Shown {
        std::shared_ptr<platform::TableView> table;
        std::function<bool()> moreRowListed;
        std::function<std::size_t()> entries;
    };
    struct Case {
        const char* name;
        const char* url;
        std::function<Shown()> open;
    };
    // A total of 100 keeps every page short of the total, so only an empty page can end the
    // paging.
    const long long total = 100;
    const std::vector<Case> cases = {
        {"catalogue segment", kCoupons,
         [&] {
             answerNext(kCoupons, page(rewards("C", 1, 10), total));
             openCatalogue();
             auto list = catalogue();
             if (!list)
                 return Shown{};
             return Shown{list->rewardsTableView(), [list] { return list->moreRowListed(); },
                          [list] { return list->rewardResults().size(); }};
         }},
        {"keyword results", kSearch,
         [&] {
             // The keyword case first opens the catalogue with a complete two-item coupon page, so
             // that it asks for nothing more. Only then is the search answered with 10 of 100.
             answerNext(kCoupons, page(rewards("C", 1, 2), 2));
             auto shown = openCatalogue();
             if (!shown)
                 return Shown{};
             answerNext(kSearch, page(rewards("C", 1, 10), total));
             typeSearch("Coupon");
             pump();
             return Shown{shown->searchResultsTableView(), [shown] { return shown->moreRowListed(); },
                          [shown] { return shown->searchResults().size(); }};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Shown shown = c.open();
        ASSERT_TRUE(shown.table);
        EXPECT_EQ(shown.entries(), 10u);
        // 10 entries out of a total of 100 keep the more row listed.
        EXPECT_TRUE(shown.moreRowListed()) << "a short first page of a longer list";
        // A second short page, then an empty one.
        answerNext(c.url, page(rewards("C", 11, 10), total));
        scrollToEnd(*shown.table);
        pump();
        EXPECT_EQ(shown.entries(), 20u);
        EXPECT_TRUE(shown.moreRowListed());
        // An empty page with the same total of 100 ends the paging, even though 20 is far below
        // the total.
        answerNext(c.url, page(Json::array(), total));
        scrollToEnd(*shown.table);
        pump();
        EXPECT_FALSE(shown.moreRowListed()) << "an empty page ends the paging";
        // One more scroll after the end must send nothing. The range list therefore stops at three
        // requests of page size 20.
        scrollToEnd(*shown.table);
        pump();
        EXPECT_EQ(ranges(c.url),
                  (std::vector<std::string>{"page=1,size=20", "page=2,size=20", "page=3,size=20"}));
        EXPECT_EQ(shown.entries(), 20u);
        // Returns home, clears rules and recorded requests, and signs in again so the next case
        // starts clean.
        popToHome();
        transport->removeAllRules();
        transport->clearRequests();
        scriptSignIn("Pro");
    }
}

} // namespace
