#include "UiTestSupport.h"

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

#include <gmock/gmock.h>

using namespace platform;
using ::testing::ElementsAre;

namespace {

// A long list that counts the rows it builds and records the scrolling calls it hears.
class LongList : public TableViewDataSource, public TableViewDelegate {
public:
    explicit LongList(int rows) : rows(rows) {}
    int tableViewNumberOfRowsInSection(TableView&, int) override { return rows; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table,
                                                                  const IndexPath& ip) override {
        ++built;
        auto cell = table.dequeueReusableCellWithIdentifier("Row", ip);
        cell->textLabel()->setText("Shelf " + std::to_string(ip.row));
        return cell;
    }
    void scrollViewWillBeginDragging(ScrollView&) override { calls.push_back("willBeginDragging"); }
    void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
        calls.push_back(decelerate ? "didEndDragging decelerating" : "didEndDragging");
    }
    void scrollViewDidEndDecelerating(ScrollView&) override { calls.push_back("didEndDecelerating"); }
    int rows;
    int built = 0;
    std::vector<std::string> calls;
};

class Pages : public ScrollViewDelegate {
public:
    void scrollViewDidEndDecelerating(ScrollView& view) override {
        pages.push_back(static_cast<int>(view.contentOffset().x / view.bounds().width()));
    }
    std::vector<int> pages;
};

class WheelScrollingTest : public uitest::UiTest {
protected:
    std::shared_ptr<TableView> makeTable(const std::shared_ptr<LongList>& list) {
        auto table = std::make_shared<TableView>(Rect(0, 64, 320, 440));
        table->registerCellFactory("Row", [](const std::string& id) {
            return std::make_shared<TableViewCell>(TableViewCellStyle::Default, id);
        });
        table->setDataSource(list);
        table->setDelegate(list);
        window->addSubview(table);
        window->layoutIfNeeded();
        return table;
    }
};

TEST_F(WheelScrollingTest, AThousandRowListScrolledByTheWheelBuildsOnlyTheRowsThatCameIntoView) {
    auto list = std::make_shared<LongList>(1000);
    auto table = makeTable(list);
    const int shownAtStart = list->built;
    EXPECT_EQ(shownAtStart, 10); // 440 points of 44-point rows

    // A spin of the wheel: twenty notches, a frame apart, then the content glides to rest.
    for (int notch = 0; notch < 20; ++notch) {
        EXPECT_TRUE(window->scrollWheel({160, 300}, {0, 16}));
        advance(1.0 / 60);
    }
    advance(2);
    const double offset = table->contentOffset().y;
    EXPECT_GT(offset, 20 * 16) << "the release carried the content further";
    EXPECT_LT(offset, 44 * 40);
    EXPECT_FALSE(table->isDragging());
    EXPECT_FALSE(table->isDecelerating());
    // Rows built: those shown at the start and those that passed through the view, never the rest.
    EXPECT_LE(list->built, shownAtStart + static_cast<int>(offset / 44) + 2);
    EXPECT_EQ(table->indexPathsForVisibleRows().front().row, static_cast<int>(offset / 44));
    // The delegate heard a drag per notch, and the last deceleration's end.
    EXPECT_EQ(list->calls.front(), "willBeginDragging");
    EXPECT_EQ(list->calls.back(), "didEndDecelerating");
    EXPECT_EQ(std::count(list->calls.begin(), list->calls.end(), "willBeginDragging"), 20);

    // Turning back past the top bounces back to it.
    for (int notch = 0; notch < 200; ++notch)
        window->scrollWheel({160, 300}, {0, -16});
    advance(2);
    EXPECT_EQ(table->contentOffset().y, 0);
}

TEST_F(WheelScrollingTest, ANotchTurnsOnePageOfAPagingView) {
    auto pager = std::make_shared<ScrollView>(Rect(0, 0, 320, 300));
    pager->setPagingEnabled(true);
    pager->setContentSize({320 * 4, 300});
    auto pages = std::make_shared<Pages>();
    pager->setDelegate(pages);
    window->addSubview(pager);
    struct Turn {
        Point delta;
        int page;
    };
    // Sideways wheels and vertical ones (the pager cannot scroll vertically, so those are refused).
    const Turn turns[] = {{{16, 0}, 1}, {{16, 0}, 2}, {{-16, 0}, 1}, {{0, 16}, 1},
                          {{16, 0}, 2}, {{16, 0}, 3}, {{16, 0}, 3}};
    for (const auto& turn : turns) {
        window->scrollWheel({100, 100}, turn.delta);
        advance(1);
        EXPECT_EQ(pager->contentOffset().x, 320.0 * turn.page);
    }
    EXPECT_THAT(pages->pages, ElementsAre(1, 2, 1, 2, 3, 3));
}

TEST_F(WheelScrollingTest, TheWheelGoesToTheInnermostViewThatScrollsThatWay) {
    auto list = std::make_shared<LongList>(100);
    auto table = makeTable(list);
    // A sideways strip inside the list's header.
    auto strip = std::make_shared<ScrollView>(Rect(0, 0, 320, 100));
    strip->setContentSize({960, 100});
    table->setTableHeaderView(strip);
    window->layoutIfNeeded();
    const Point overStrip = strip->convertPointToView({50, 50}, nullptr);
    EXPECT_TRUE(window->scrollWheel(overStrip, {0, 16}));
    EXPECT_EQ(strip->contentOffset().x, 0);
    EXPECT_GT(table->contentOffset().y, 0);
    advance(2);
    table->setContentOffset({0, 0});
    window->layoutIfNeeded();
    EXPECT_TRUE(window->scrollWheel(overStrip, {16, 0}));
    EXPECT_GT(strip->contentOffset().x, 0);
    EXPECT_EQ(table->contentOffset().y, 0);
    advance(2);

    // Nothing scrolls where no scroll view is, nor while scrolling is off, nor while a finger drags.
    EXPECT_FALSE(window->scrollWheel({160, 20}, {0, 16}));
    table->setScrollEnabled(false);
    EXPECT_FALSE(window->scrollWheel({160, 300}, {0, 16}));
    table->setScrollEnabled(true);
    window->touchDown(1, {160, 400});
    window->touchMove(1, {160, 370});
    window->touchMove(1, {160, 340});
    EXPECT_TRUE(table->isTracking());
    EXPECT_FALSE(window->scrollWheel({160, 300}, {0, 16}));
    window->touchUp(1, {160, 340});
    advance(2);
}

} // namespace
