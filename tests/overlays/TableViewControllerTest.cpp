#include "OverlaysTestSupport.h"

#include "platform/ui/Label.h"
#include "platform/ui/LayerAnimation.h"
#include "platform/ui/TableViewCell.h"

#include <map>
#include <optional>

using namespace platform;

namespace {

constexpr double kRow = 44;
constexpr double kTableHeight = 440; // ten rows

// A list screen of numbered rows whose table fills the top of its view. It notes, for every row put
// on screen, the delay of its entrance (nothing when it came in without one).
class NumberedRows : public HVTableViewController {
public:
    explicit NumberedRows(int count) : m_count(count) {}

    int tableViewNumberOfRowsInSection(TableView&, int) override { return m_count; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& tableView,
                                                                  const IndexPath& indexPath) override {
        auto cell = tableView.dequeueReusableCellWithIdentifier("Row");
        if (!cell)
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "Row");
        // A reused cell may still be finishing its last entrance.
        cell->layer().removeAllAnimations();
        cell->setAlpha(1);
        cell->setTransform(AffineTransform::identity());
        cell->textLabel()->setText("Row " + std::to_string(indexPath.row));
        return cell;
    }
    void tableViewWillDisplayCell(TableView& tableView, TableViewCell& cell,
                                  const IndexPath& indexPath) override {
        HVTableViewController::tableViewWillDisplayCell(tableView, cell, indexPath);
        auto fade = cell.layer().animationForKey("opacity");
        entrances[indexPath.row] = fade ? std::optional<double>(fade->delay()) : std::nullopt;
    }

    std::shared_ptr<TableView> table;
    std::map<int, std::optional<double>> entrances;

protected:
    void viewDidLoad() override {
        HVTableViewController::viewDidLoad();
        table = std::make_shared<TableView>(Rect(0, 0, 320, kTableHeight));
        table->setRowHeight(kRow);
        view()->addSubview(table);
        setTableDelegates(*table);
    }

private:
    int m_count;
};

class TableViewControllerTest : public overlaytest::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        rows = std::make_shared<NumberedRows>(300);
        rows->showInView(*window);
        window->layoutIfNeeded();
    }
    void TearDown() override {
        rows->removeFromHostView();
        rows.reset();
        OverlayTest::TearDown();
    }

    TableView& table() { return *rows->table; }

    // A finger moves the content by `distance` (up when positive); it rests before lifting unless
    // `fling`, so the list stops where the finger left it.
    void drag(double distance, bool fling = false) {
        const Point start(160, distance > 0 ? 420 : 20);
        window->touchDown(1, start);
        for (int step = 1; step <= 10; ++step) {
            advance(1.0 / 60);
            window->touchMove(1, start - Point(0, distance * step / 10));
        }
        if (!fling)
            advance(0.2);
        window->touchUp(1, start - Point(0, distance));
    }
    // The customer's last drag moved the content up, and the list has come to rest.
    void restAfterDraggingUp() {
        drag(100);
        advance(3);
        rows->entrances.clear();
    }
    // Scrolls without a finger (as a new page or a jump does) so that `row` is the last row shown.
    void showThrough(int row) { table().setContentOffset({0, (row + 1) * kRow - kTableHeight}); }
    int lastVisibleRow() { return table().indexPathsForVisibleRows().back().row; }
    std::shared_ptr<TableViewCell> cell(int row) { return table().cellForRowAtIndexPath({0, row}); }

    std::shared_ptr<NumberedRows> rows;
};

TEST_F(TableViewControllerTest, RowsComeInOnlyAtTheBottomAfterADragTowardsLaterRows) {
    // No drag yet: rows brought in by a jump come in plainly.
    showThrough(12);
    EXPECT_EQ(rows->entrances.at(12), std::nullopt);

    // A drag back towards the first rows: still plain, and rows at the top never animate.
    drag(-60);
    advance(3);
    rows->entrances.clear();
    showThrough(lastVisibleRow() + 1);
    for (const auto& [row, entrance] : rows->entrances)
        EXPECT_EQ(entrance, std::nullopt) << "row " << row;

    // After a drag towards later rows, the next row at the bottom comes in.
    restAfterDraggingUp();
    const int next = lastVisibleRow() + 1;
    showThrough(next);
    EXPECT_NE(rows->entrances.at(next), std::nullopt);
    // Rows coming back in at the top come in plainly.
    advance(2);
    rows->entrances.clear();
    table().setContentOffset({0, table().contentOffset().y - 3 * kRow});
    ASSERT_FALSE(rows->entrances.empty());
    for (const auto& [row, entrance] : rows->entrances)
        EXPECT_EQ(entrance, std::nullopt) << "row " << row;
}

TEST_F(TableViewControllerTest, EachStyleStartsItsRowWhereItSaysAndEndsInPlace) {
    struct Case {
        int style;
        std::vector<std::string> keys; // animated properties, sorted
        Rect startFrame;               // shown at the start, relative to the row's place
        double startScale;
    };
    const Rect place(0, 0, 320, kRow);
    const std::vector<Case> cases = {
        {0, {"opacity", "position"}, place.offsetBy(80, 0), 1},
        {7, {"opacity", "position"}, place.offsetBy(80, 0), 1},
        {1, {"opacity"}, place, 1},
        {2, {"opacity", "position"}, place.offsetBy(0, kRow), 1},
        {3, {"opacity", "transform"}, place, 1.05},
        {4, {}, place, 1},
    };
    restAfterDraggingUp();
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        rows->setTableAnimationStyle(c.style);
        HVTableViewController::setStaggerAccumulator(0);
        const int row = lastVisibleRow() + 1;
        showThrough(row);
        auto entering = cell(row);
        ASSERT_NE(entering, nullptr);
        const Rect home = table().rectForRowAtIndexPath({0, row});
        auto keys = entering->layer().animationKeys();
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, c.keys);
        if (c.style == 4) {
            EXPECT_EQ(entering->presentationAlpha(), 1);
            EXPECT_EQ(entering->presentationFrame(), home);
            continue;
        }
        for (const auto& key : keys)
            EXPECT_DOUBLE_EQ(entering->layer().animationForKey(key)->duration(), 0.35) << key;
        // Waiting for its turn it shows where it starts from.
        EXPECT_EQ(entering->presentationAlpha(), 0);
        EXPECT_NEAR(entering->presentationTransform().a, c.startScale, 1e-9);
        if (c.style != 3)
            EXPECT_EQ(entering->presentationFrame(), c.startFrame.offsetBy(0, home.y()));
        advance(0.1 + 0.35 + 0.01);
        EXPECT_EQ(entering->presentationAlpha(), 1);
        EXPECT_EQ(entering->presentationFrame(), home);
        EXPECT_EQ(entering->presentationTransform(), AffineTransform::identity());
    }
}

TEST_F(TableViewControllerTest, TheReloadIndexKeepsRowsJustBeforeANewPagePlain) {
    struct Case {
        int reloadIdx;
        int row;
        bool animates;
        int reloadIdxAfter;
    };
    restAfterDraggingUp();
    for (const Case& c : {Case{20, 17, false, 20}, Case{20, 15, false, 20}, Case{20, 14, true, -1},
                          Case{20, 20, true, -1}, Case{20, 26, true, -1}, Case{-1, 31, true, -1}}) {
        SCOPED_TRACE("reloadIdx " + std::to_string(c.reloadIdx) + ", row " + std::to_string(c.row));
        showThrough(c.row - 1);
        advance(2);
        rows->entrances.clear();
        rows->setReloadIdx(c.reloadIdx);
        showThrough(c.row);
        ASSERT_EQ(rows->entrances.size(), 1u);
        EXPECT_EQ(rows->entrances.at(c.row).has_value(), c.animates);
        EXPECT_EQ(rows->reloadIdx(), c.reloadIdxAfter);
    }
}

TEST_F(TableViewControllerTest, RowsBroughtInByTheFingerOrItsFlingComeInAtOnce) {
    struct Case {
        int style;
        bool fling;
        float staggerAfter; // the shared stagger starts at 0.5
    };
    for (const Case& c : {Case{0, false, 0}, Case{1, true, 0}, Case{3, false, 0}, Case{2, false, 0.5f},
                          Case{2, true, 0.5f}}) {
        SCOPED_TRACE("style " + std::to_string(c.style) + (c.fling ? ", fling" : ""));
        rows->setTableAnimationStyle(c.style);
        HVTableViewController::setStaggerAccumulator(0.5f);
        rows->entrances.clear();
        drag(120, c.fling);
        if (c.fling) {
            // Rows that arrive while the list glides on after the finger left.
            ASSERT_TRUE(table().isDecelerating());
            rows->entrances.clear();
            for (int tick = 0; tick < 20 && table().isDecelerating(); ++tick)
                advance(1.0 / 60);
        }
        ASSERT_FALSE(rows->entrances.empty());
        for (const auto& [row, entrance] : rows->entrances) {
            ASSERT_TRUE(entrance.has_value()) << "row " << row;
            EXPECT_EQ(*entrance, 0) << "row " << row;
        }
        EXPECT_FLOAT_EQ(HVTableViewController::staggerAccumulator(), c.staggerAfter);
        advance(5);
    }
}

TEST_F(TableViewControllerTest, RowsArrivingAtRestComeInATenthApartUpToTheCap) {
    const std::vector<double> expected = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.99, 0.99};
    for (int style : {0, 3}) {
        SCOPED_TRACE("style " + std::to_string(style));
        rows->setTableAnimationStyle(style);
        restAfterDraggingUp();
        HVTableViewController::setStaggerAccumulator(0);
        std::vector<double> delays;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const int row = lastVisibleRow() + 1;
            showThrough(row);
            ASSERT_TRUE(rows->entrances.at(row).has_value()) << "row " << row;
            delays.push_back(*rows->entrances.at(row));
        }
        ASSERT_EQ(delays.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(delays[i], expected[i], 1e-6) << "row " << i + 1 << " of the batch";
        advance(3);
    }
}

TEST_F(TableViewControllerTest, ATappedRowIsLetGoAFifthOfASecondLater) {
    const Point onRow3 = table().convertPointToView({160, 3 * kRow + 20}, nullptr);
    window->tap(onRow3);
    EXPECT_EQ(table().indexPathForSelectedRow(), IndexPath(0, 3));
    advance(0.19);
    EXPECT_EQ(table().indexPathForSelectedRow(), IndexPath(0, 3));
    advance(0.02);
    EXPECT_EQ(table().indexPathForSelectedRow(), std::nullopt);
    EXPECT_FALSE(cell(3)->isSelected());

    // A screen gone by then leaves nothing behind.
    window->tap(onRow3);
    rows->removeFromHostView();
    rows.reset();
    advance(1);
    rows = std::make_shared<NumberedRows>(1);
    rows->showInView(*window);
}

TEST_F(TableViewControllerTest, TheBaseHasNoRowsNoFootersAndStartsWithoutAReloadIndex) {
    auto base = std::make_shared<HVTableViewController>();
    EXPECT_EQ(base->reloadIdx(), -1);
    base->setReloadIdx(12);
    base->view();
    EXPECT_EQ(base->reloadIdx(), -1) << "loading the view clears it";
    EXPECT_EQ(base->tableAnimationStyle(), 0);
    EXPECT_EQ(base->totalNumResults(), 0);

    TableView plain(Rect(0, 0, 320, 200));
    EXPECT_EQ(base->tableViewNumberOfRowsInSection(plain, 0), 0);
    EXPECT_NE(base->tableViewCellForRowAtIndexPath(plain, {0, 0}), nullptr);
    EXPECT_EQ(base->tableViewHeightForFooterInSection(plain, 0), 0);
    auto footer = base->tableViewViewForFooterInSection(plain, 0);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->frame(), Rect());
}

} // namespace
