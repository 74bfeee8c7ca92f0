// How rows leave and come in: a deleted row goes the way its row animation names while the rows
// below it move up, and a reloaded section's rows give way to the new ones, leaving the other
// sections' cells as they are.
#include "UiTestSupport.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

// Sections of named rows ("s.r#generation"), every cell new.
class NamedRows : public TableViewDataSource, public TableViewDelegate {
public:
    // The section count is the size of `rows`, and each section's row count is the size of its
    // inner list. A section or row the table asks for must exist there, since the indexing is
    // unchecked.
    int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(rows.size()); }
    int tableViewNumberOfRowsInSection(TableView&, int s) override {
        return static_cast<int>(rows[static_cast<std::size_t>(s)].size());
    }
    // Each call makes a new cell and never reuses one, so tests can tell old cells from new ones
    // by identity. The text is the name, "#", then the generation: "d#0" before a reload, and
    // "z#1" after `generation` is set to 1.
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView&, const IndexPath& ip) override {
        auto cell = std::make_shared<TableViewCell>();
        cell->textLabel()->setText(
            rows[static_cast<std::size_t>(ip.section)][static_cast<std::size_t>(ip.row)] + "#" +
            std::to_string(generation));
        return cell;
    }
    std::vector<std::vector<std::string>> rows;
    int generation = 0;
};

class TableViewRowAnimationTest : public uitest::UiTest {
protected:
    // Any table from an earlier case is taken off the window, so each case sees only its own
    // table. Laying out builds the visible cells, and advance(1) lets a second pass before the
    // case reads them.
    void make(std::vector<std::vector<std::string>> rows) {
        if (table)
            table->removeFromSuperview();
        model = std::make_shared<NamedRows>();
        model->rows = std::move(rows);
        table = std::make_shared<TableView>(Rect(0, 0, 320, 440));
        table->setDataSource(model);
        table->setDelegate(model);
        window->addSubview(table);
        window->layoutIfNeeded();
        advance(1);
    }
    std::string textOf(const IndexPath& ip) {
        auto cell = table->cellForRowAtIndexPath(ip);
        return cell ? cell->textLabel()->text() : "";
    }
    // Both ends are excluded and their order does not matter. For example, between(100, 132, 88)
    // is true, but a value of exactly 88 or 132 is false, so a value still at its start or end
    // does not count as midway.
    static bool between(double value, double a, double b) {
        return value > std::min(a, b) && value < std::max(a, b);
    }
    struct BatchCells {
        std::shared_ptr<TableViewCell> row, section, last;
    };
    // Days {a b} {c} {d e}: deletes "b" and the day {c} in one batch; the cells of "b", "c" and "d".
    BatchCells deleteARowAndASectionInOneBatch(TableViewRowAnimation animation) {
        // The model is changed to its new contents before beginUpdates, so the counts the table
        // reads after the batch match the deletions. Three sections become two, and "d" moves from
        // section 2 to section 1.
        make({{"a", "b"}, {"c"}, {"d", "e"}});
        // These are the cells of "b" at {0,1}, "c" at {1,0} and "d" at {2,0}, captured before
        // anything moves.
        BatchCells cells{table->cellForRowAtIndexPath({0, 1}), table->cellForRowAtIndexPath({1, 0}),
                         table->cellForRowAtIndexPath({2, 0})};
        model->rows = {{"a"}, {"d", "e"}};
        table->beginUpdates();
        table->deleteRowsAtIndexPaths({{0, 1}}, animation);
        table->deleteSections({1}, animation);
        table->endUpdates();
        return cells;
    }

    std::shared_ptr<NamedRows> model;
    std::shared_ptr<TableView> table;
};

// A row deleted inside one batch: halfway through, it is on its way out as its animation says and
// the row below it on its way up; then it is gone and the row below sits in its place.
TEST_F(TableViewRowAnimationTest, ADeletedRowLeavesTheWayItsAnimationNames) {
    struct Case {
        const char* name;
        TableViewRowAnimation animation;
        double dx, dy; // where the leaving row ends, from its place
        bool fades;
    };
    // Right and Left slide the row a full width of 320 without fading. Top and Bottom shift it by
    // one row height of 44 while fading. Fade, Automatic and Middle fade it in place.
    const Case cases[] = {
        {"right", TableViewRowAnimation::Right, 320, 0, false},
        {"left", TableViewRowAnimation::Left, -320, 0, false},
        {"fade", TableViewRowAnimation::Fade, 0, 0, true},
        {"automatic", TableViewRowAnimation::Automatic, 0, 0, true},
        {"middle", TableViewRowAnimation::Middle, 0, 0, true},
        {"top", TableViewRowAnimation::Top, 0, -44, true},
        {"bottom", TableViewRowAnimation::Bottom, 0, 44, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make({{"a", "b", "c", "d", "e"}});
        auto leaving = table->cellForRowAtIndexPath({0, 2});
        auto below = table->cellForRowAtIndexPath({0, 3});
        ASSERT_TRUE(leaving && below);
        const Rect place = leaving->frame();
        // Removing "c" from the model before the batch makes row 2 read as "d" once the deletion
        // is applied.
        model->rows[0].erase(model->rows[0].begin() + 2);
        table->beginUpdates();
        table->deleteRowsAtIndexPaths({{0, 2}}, c.animation);
        table->endUpdates();
        // As soon as endUpdates returns, index path {0,2} already maps to the row below, although
        // that row is still drawn moving.
        EXPECT_EQ(table->cellForRowAtIndexPath({0, 2}), below);

        advance(TableView::kAnimationDuration / 2);
        EXPECT_EQ(leaving->superview(), table.get()) << "still on its way out";
        EXPECT_FALSE(leaving->isUserInteractionEnabled()) << "a leaving row takes no touches";
        // The presentation frame is where the row is drawn at this moment, and it is compared with
        // where the row stood before the deletion.
        const Rect midway = leaving->presentationFrame();
        if (c.dx != 0)
            EXPECT_TRUE(between(midway.x(), place.x(), place.x() + c.dx)) << midway.x();
        else
            EXPECT_DOUBLE_EQ(midway.x(), place.x());
        if (c.dy != 0)
            EXPECT_TRUE(between(midway.y(), place.y(), place.y() + c.dy)) << midway.y();
        else
            EXPECT_DOUBLE_EQ(midway.y(), place.y());
        if (c.fades)
            EXPECT_TRUE(between(leaving->presentationAlpha(), 0, 1)) << leaving->presentationAlpha();
        else
            EXPECT_DOUBLE_EQ(leaving->presentationAlpha(), 1);
        // The row below started at row 3, y 132, and ends at row 2, y 88, so halfway it lies
        // strictly between the two.
        EXPECT_TRUE(between(below->presentationFrame().y(), 44 * 3, 44 * 2)) << "the row below moves up";

        // Another full duration takes the clock past the end of every animation started by the
        // batch.
        advance(TableView::kAnimationDuration);
        EXPECT_EQ(leaving->superview(), nullptr);
        EXPECT_TRUE(leaving->isUserInteractionEnabled()) << "whole again for its next row";
        EXPECT_DOUBLE_EQ(below->presentationFrame().y(), 44 * 2);
        // Row 2 now holds "d", built in generation 0; textOf would give "" if no cell were there.
        EXPECT_EQ(textOf({0, 2}), "d#0");
    }
}

TEST_F(TableViewRowAnimationTest, RowsAndSectionsDeletedWithoutAnimationGoAtOnce) {
    // With None, both removed cells leave at once. "d" becomes {1,0} at y 44, right below "a", the
    // only row left in section 0.
    const auto [row, section, last] = deleteARowAndASectionInOneBatch(TableViewRowAnimation::None);
    EXPECT_EQ(row->superview(), nullptr);
    EXPECT_EQ(section->superview(), nullptr);
    EXPECT_EQ(table->cellForRowAtIndexPath({1, 0}), last);
    EXPECT_DOUBLE_EQ(last->frame().y(), 44);
}

// A whole section deleted in the same batch as a row of another leaves the same way.
TEST_F(TableViewRowAnimationTest, RowsAndSectionsDeletedInOneBatchSlideOutTogether) {
    const auto [row, section, last] = deleteARowAndASectionInOneBatch(TableViewRowAnimation::Right);
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->cellForRowAtIndexPath({1, 0}), last);

    advance(TableView::kAnimationDuration / 2);
    for (const auto& gone : {row, section}) {
        EXPECT_EQ(gone->superview(), table.get());
        EXPECT_TRUE(between(gone->presentationFrame().x(), 0, 320)) << gone->presentationFrame().x();
    }
    // "d" moves from y 132, below "a", "b" and "c", to 44, below "a" alone.
    EXPECT_TRUE(between(last->presentationFrame().y(), 44 * 3, 44)) << "the last section moves up";
    advance(TableView::kAnimationDuration);
    EXPECT_EQ(row->superview(), nullptr);
    EXPECT_EQ(section->superview(), nullptr);
    EXPECT_DOUBLE_EQ(last->presentationFrame().y(), 44);
    // "e" follows "d" into section 1 as its second row.
    EXPECT_EQ(textOf({1, 1}), "e#0");
}

// Reloading one section: its old rows give way to the new ones as the animation says; the other
// section's cells stay the very same, untouched.
TEST_F(TableViewRowAnimationTest, AReloadedSectionsRowsGiveWayToTheNewOnes) {
    struct Case {
        const char* name;
        TableViewRowAnimation animation;
        double dx; // where the old rows end, across
        bool oldFade;
        bool newFadeIn;
    };
    // Only the None case drops the old rows at once and shows the new ones fully opaque from the
    // start.
    const Case cases[] = {
        {"automatic", TableViewRowAnimation::Automatic, 0, true, true},
        {"fade", TableViewRowAnimation::Fade, 0, true, true},
        {"right", TableViewRowAnimation::Right, 320, false, true},
        {"none", TableViewRowAnimation::None, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make({{"term"}, {"x", "y"}});
        auto kept = table->cellForRowAtIndexPath({0, 0});
        std::vector<std::shared_ptr<TableViewCell>> old{table->cellForRowAtIndexPath({1, 0}),
                                                        table->cellForRowAtIndexPath({1, 1})};
        // Raising the generation marks every cell built from now on with "#1". The third row makes
        // the reloaded section's count change from 2 to 3.
        model->generation = 1;
        model->rows[1] = {"x", "y", "z"};
        table->reloadSections({1}, c.animation);
        EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), kept) << "the other section keeps its cell";
        EXPECT_EQ(textOf({1, 2}), "z#1");

        advance(TableView::kAnimationDuration / 2);
        EXPECT_DOUBLE_EQ(kept->presentationAlpha(), 1);
        // Section 0's cell is expected to stay exactly at its rest frame, (0, 0, 320, 44), while
        // section 1 animates.
        EXPECT_EQ(kept->presentationFrame(), Rect(0, 0, 320, 44));
        for (const auto& cell : old) {
            if (c.animation == TableViewRowAnimation::None) {
                EXPECT_EQ(cell->superview(), nullptr) << "gone at once";
                continue;
            }
            EXPECT_EQ(cell->superview(), table.get()) << "still on its way out";
            if (c.oldFade)
                EXPECT_TRUE(between(cell->presentationAlpha(), 0, 1)) << cell->presentationAlpha();
            if (c.dx != 0)
                EXPECT_TRUE(between(cell->presentationFrame().x(), 0, c.dx)) << cell->presentationFrame().x();
        }
        // All three rows of the reloaded section are new cells. When they fade in, their drawn
        // alpha lies strictly between 0 and 1 halfway through.
        for (int row = 0; row < 3; ++row) {
            auto fresh = table->cellForRowAtIndexPath({1, row});
            ASSERT_TRUE(fresh);
            if (c.newFadeIn)
                EXPECT_TRUE(between(fresh->presentationAlpha(), 0, 1)) << row;
            else
                EXPECT_DOUBLE_EQ(fresh->presentationAlpha(), 1) << row;
        }

        advance(TableView::kAnimationDuration);
        for (const auto& cell : old)
            EXPECT_EQ(cell->superview(), nullptr);
        for (int row = 0; row < 3; ++row)
            EXPECT_DOUBLE_EQ(table->cellForRowAtIndexPath({1, row})->presentationAlpha(), 1) << row;
        EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), kept);
    }
}

// A data source that hands back the same cell for a reloaded row keeps it on screen.
TEST_F(TableViewRowAnimationTest, ACellShownAgainByTheReloadStays) {
    // This data source returns one cell object for every index path, so the cell on screen is also
    // the one handed back for the reload.
    class Kept : public NamedRows {
    public:
        std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView&, const IndexPath&) override {
            return cell;
        }
        std::shared_ptr<TableViewCell> cell = std::make_shared<TableViewCell>();
    };
    auto kept = std::make_shared<Kept>();
    kept->rows = {{"only"}};
    // The table is built here instead of through make, because make would install a plain
    // NamedRows model.
    model = kept;
    table = std::make_shared<TableView>(Rect(0, 0, 320, 440));
    table->setDataSource(model);
    table->setDelegate(model);
    window->addSubview(table);
    window->layoutIfNeeded();
    // The same object is both the outgoing and the incoming cell. The checks below expect it to
    // end up on the table, opaque, taking touches, and at its rest frame.
    table->reloadSections({0}, TableViewRowAnimation::Automatic);
    advance(1);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), kept->cell);
    EXPECT_EQ(kept->cell->superview(), table.get());
    EXPECT_DOUBLE_EQ(kept->cell->presentationAlpha(), 1);
    EXPECT_TRUE(kept->cell->isUserInteractionEnabled());
    EXPECT_EQ(kept->cell->frame(), Rect(0, 0, 320, 44));
}

} // namespace
