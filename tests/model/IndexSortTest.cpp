/*
 * Checks the three sort helpers in IndexSort on a small type shaped like a view. The helpers order
 * by tag, by frame origin x and by frame origin y. Each takes the list by value and returns a
 * sorted copy, so the test also checks that the caller's list keeps its order after every call,
 * and that an empty list sorts to an empty list.
 */
#include "core/util/IndexSort.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Just what the orders read of a view: its tag and where its frame starts.
struct Placed {
    std::string name;
    int tagValue = 0;
    double x = 0;
    double y = 0;
    struct Origin {
        double x;
        double y;
    };
    struct Frame {
        Origin origin;
    };
    // tag() and frame().origin are the only accessors the sort templates are given here.
    int tag() const { return tagValue; }
    Frame frame() const { return {{x, y}}; }
};

// Turning views into names makes a failed comparison readable.
std::vector<std::string> names(const std::vector<std::shared_ptr<Placed>>& views) {
    std::vector<std::string> result;
    for (const auto& view : views)
        result.push_back(view->name);
    return result;
}

TEST(IndexSort, OrdersByTagOrOriginAndLeavesTheListGivenAsItWas) {
    const std::vector<std::shared_ptr<Placed>> stars = {
        std::make_shared<Placed>(Placed{"third", 3, 40, 0}),
        std::make_shared<Placed>(Placed{"first", 1, 80, 12}),
        std::make_shared<Placed>(Placed{"fifth", 5, -4, 6}),
        std::make_shared<Placed>(Placed{"second", 2, 12.5, -20}),
    };
    struct Case {
        const char* order;
        // A plain function pointer fits each template instantiation because all three take and
        // return the vector by value.
        std::vector<std::shared_ptr<Placed>> (*sort)(std::vector<std::shared_ptr<Placed>>);
        std::vector<std::string> expected;
    } cases[] = {
        {"tag", sortByObjectTag<std::shared_ptr<Placed>>, {"first", "second", "third", "fifth"}},
        {"origin x", sortByUIViewOriginX<std::shared_ptr<Placed>>, {"fifth", "second", "third", "first"}},
        {"origin y", sortByUIViewOriginY<std::shared_ptr<Placed>>, {"second", "third", "fifth", "first"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        EXPECT_EQ(names(c.sort(stars)), c.expected);
        // The input order third, first, fifth, second must survive every sort.
        EXPECT_EQ(names(stars), (std::vector<std::string>{"third", "first", "fifth", "second"}));
    }
    EXPECT_TRUE(sortByObjectTag(std::vector<std::shared_ptr<Placed>>{}).empty());
}

} // namespace
