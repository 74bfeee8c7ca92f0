#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

using namespace platform;
using ::testing::ElementsAre;

namespace {

// A table of named rows in one section that records which rows were built.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    explicit Rows(int count) {
        for (int i = 0; i < count; ++i)
            names.push_back("row" + std::to_string(i));
    }
    int tableViewNumberOfRowsInSection(TableView&, int) override { return static_cast<int>(names.size()); }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table,
                                                                  const IndexPath& ip) override {
        built.push_back(ip.row);
        auto cell = table.dequeueReusableCellWithIdentifier("Cell", ip);
        cell->textLabel()->setText(names[static_cast<std::size_t>(ip.row)]);
        return cell;
    }
    bool tableViewCanEditRowAtIndexPath(TableView&, const IndexPath&) override { return true; }
    void tableViewCommitEditingStyle(TableView& table, TableViewCellEditingStyle,
                                     const IndexPath& ip) override {
        names.erase(names.begin() + ip.row);
        table.deleteRowsAtIndexPaths({ip}, TableViewRowAnimation::Fade);
    }
    bool tableViewCanMoveRowAtIndexPath(TableView&, const IndexPath&) override { return true; }
    void tableViewMoveRowAtIndexPath(TableView&, const IndexPath& from, const IndexPath& to) override {
        auto name = names[static_cast<std::size_t>(from.row)];
        names.erase(names.begin() + from.row);
        names.insert(names.begin() + to.row, name);
    }
    void tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath& ip) override {
        selected.push_back(ip.row);
    }

    std::vector<std::string> names;
    std::vector<int> built;
    std::vector<int> selected;
};

class TableViewTest : public uitest::UiTest {
protected:
    void make(int rows) {
        model = std::make_shared<Rows>(rows);
        table = std::make_shared<TableView>(Rect(0, 0, 320, 440));
        table->registerCellFactory("Cell", [](const std::string& id) {
            return std::make_shared<TableViewCell>(TableViewCellStyle::Default, id);
        });
        table->setDataSource(model);
        table->setDelegate(model);
        window->addSubview(table);
        window->layoutIfNeeded();
    }
    std::vector<std::string> visibleTexts() {
        std::vector<std::string> texts;
        for (const auto& ip : table->indexPathsForVisibleRows())
            texts.push_back(table->cellForRowAtIndexPath(ip)->textLabel()->text());
        return texts;
    }
    void tapAt(Point tablePoint) { window->tap(table->convertPointToView(tablePoint, nullptr)); }
    void drag(Point from, Point to, int steps = 10) {
        window->touchDown(1, from);
        for (int i = 1; i <= steps; ++i) {
            advance(1.0 / 60);
            window->touchMove(1, from + (to - from) * (static_cast<double>(i) / steps));
            // The desktop draws a frame between two movements of the mouse, laying the window out.
            window->layoutIfNeeded();
        }
        advance(0.2);
        window->touchUp(1, to);
    }

    std::shared_ptr<Rows> model;
    std::shared_ptr<TableView> table;
};

TEST_F(TableViewTest, BuildsOnlyVisibleRowsAndRow40OnlyAfterScrollingToIt) {
    make(1000);
    EXPECT_EQ(model->built.size(), 10u); // 440 / 44
    EXPECT_EQ(table->contentSize().height, 44000);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 40}), nullptr);
    EXPECT_EQ(std::count(model->built.begin(), model->built.end(), 40), 0);
    table->scrollToRowAtIndexPath({0, 40}, TableViewScrollPosition::Top, false);
    EXPECT_EQ(std::count(model->built.begin(), model->built.end(), 40), 1);
    ASSERT_NE(table->cellForRowAtIndexPath({0, 40}), nullptr);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), nullptr);
    EXPECT_LT(model->built.size(), 25u);
    auto cell = table->cellForRowAtIndexPath({0, 41});
    EXPECT_EQ(table->indexPathForCell(cell.get()), IndexPath(0, 41));
}

TEST_F(TableViewTest, ScrollingReusesCells) {
    make(1000);
    std::set<const TableViewCell*> seen;
    for (int y = 0; y < 4000; y += 100) {
        table->setContentOffset({0, static_cast<double>(y)});
        for (auto& cell : table->visibleCells())
            seen.insert(cell.get());
    }
    EXPECT_LE(seen.size(), 14u);
}

TEST_F(TableViewTest, TapSelectsTheRowUnderTheFinger) {
    make(20);
    tapAt({100, 44 * 3 + 10});
    EXPECT_THAT(model->selected, ElementsAre(3));
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(0, 3));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 3})->isSelected());
    table->deselectRowAtIndexPath({0, 3}, true);
    EXPECT_FALSE(table->indexPathForSelectedRow());
}

TEST_F(TableViewTest, SwipeToDeleteRemovesThatRow) {
    make(20);
    const Point start = table->convertPointToView({250, 44 * 2 + 20}, nullptr);
    drag(start, start + Point(-120, 2));
    auto cell = table->cellForRowAtIndexPath({0, 2});
    ASSERT_TRUE(cell->showingDeleteConfirmation());
    window->layoutIfNeeded();
    auto button = cell->deleteConfirmationButton();
    window->tap(button->convertPointToView(button->bounds().center(), nullptr));
    advance(1);
    EXPECT_EQ(model->names.size(), 19u);
    EXPECT_EQ(std::find(model->names.begin(), model->names.end(), "row2"), model->names.end());
    EXPECT_EQ(visibleTexts().at(2), "row3");
    EXPECT_EQ(visibleTexts().at(1), "row1");
}

TEST_F(TableViewTest, MultiSelectDeleteRemovesTheChosenRows) {
    make(30);
    table->setAllowsMultipleSelectionDuringEditing(true);
    table->setEditing(true, false);
    for (int row : {1, 4, 6, 4}) { // the second tap on row 4 deselects it
        tapAt({160, 44.0 * row + 20});
        advance(1);
    }
    auto chosen = table->indexPathsForSelectedRows();
    ASSERT_THAT(chosen, ElementsAre(IndexPath(0, 1), IndexPath(0, 6)));
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
        model->names.erase(model->names.begin() + it->row);
    table->deleteRowsAtIndexPaths(chosen, TableViewRowAnimation::Automatic);
    advance(1);
    const auto texts = visibleTexts();
    EXPECT_THAT(std::vector<std::string>(texts.begin(), texts.begin() + 6),
                ElementsAre("row0", "row2", "row3", "row4", "row5", "row7"));
    EXPECT_TRUE(table->indexPathsForSelectedRows().empty());
}

TEST_F(TableViewTest, EditingAnimatedSlidesTheRowsIntoTheirNewLayout) {
    const double indented = TableViewCell::kEditingControlWidth;
    for (const bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "animated" : "at once");
        make(5);
        for (const bool editing : {true, false}) {
            SCOPED_TRACE(editing ? "into editing" : "out of editing");
            auto cell = table->cellForRowAtIndexPath({0, 2});
            ASSERT_TRUE(cell);
            const auto& content = cell->contentView();
            const double from = editing ? 0 : indented;
            const double to = editing ? indented : 0;
            table->setEditing(editing, animated);
            EXPECT_DOUBLE_EQ(content->frame().x(), to) << "the layout itself changes at once";
            advance(TableView::kAnimationDuration / 2);
            const double midway = content->presentationFrame().x();
            if (animated) {
                EXPECT_GT(midway, std::min(from, to));
                EXPECT_LT(midway, std::max(from, to));
            } else {
                EXPECT_DOUBLE_EQ(midway, to);
            }
            advance(TableView::kAnimationDuration);
            EXPECT_DOUBLE_EQ(content->presentationFrame().x(), to);
        }
        table->removeFromSuperview();
    }
}

// Rows whose editing is set per case: their style, whether they may be edited or moved, and
// whether the table's delegate lets their content move right.
class EditingRows : public Rows {
public:
    using Rows::Rows;
    bool tableViewCanEditRowAtIndexPath(TableView&, const IndexPath&) override { return editable; }
    bool tableViewCanMoveRowAtIndexPath(TableView&, const IndexPath&) override { return movable; }
    TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(TableView&, const IndexPath&) override {
        return style;
    }
    bool tableViewShouldIndentWhileEditingRowAtIndexPath(TableView&, const IndexPath&) override {
        return indents;
    }
    TableViewCellEditingStyle style = TableViewCellEditingStyle::Delete;
    bool editable = true;
    bool movable = false;
    bool indents = true;
};

TEST_F(TableViewTest, EditingMovesTheContentRightUnlessTheRowOrTheDelegateSaysNo) {
    using Style = TableViewCellEditingStyle;
    struct Case {
        const char* name;
        Style style;
        bool editable;
        bool movable;
        bool delegateIndents;
        bool cellIndents;
        double indentation;
    };
    const double room = TableViewCell::kEditingControlWidth;
    const Case cases[] = {
        {"delete control", Style::Delete, true, false, true, true, room},
        {"no control of the table's", Style::None, true, false, true, true, room},
        {"only the reorder grip", Style::None, false, true, true, true, room},
        {"the delegate keeps it in place", Style::None, true, true, false, true, 0},
        {"the row keeps itself in place", Style::None, true, false, true, false, 0},
        {"a row that takes no part", Style::None, false, false, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rows = std::make_shared<EditingRows>(3);
        rows->style = c.style;
        rows->editable = c.editable;
        rows->movable = c.movable;
        rows->indents = c.delegateIndents;
        table = std::make_shared<TableView>(Rect(0, 0, 320, 440));
        table->registerCellFactory("Cell", [&c](const std::string& id) {
            auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, id);
            cell->setShouldIndentWhileEditing(c.cellIndents);
            return cell;
        });
        table->setDataSource(rows);
        table->setDelegate(rows);
        window->addSubview(table);
        window->layoutIfNeeded();
        table->setEditing(true, false);
        auto cell = table->cellForRowAtIndexPath({0, 1});
        ASSERT_TRUE(cell);
        const double grip = c.movable ? TableViewCell::kReorderControlWidth : 0;
        EXPECT_DOUBLE_EQ(cell->contentView()->frame().x(), c.indentation);
        EXPECT_DOUBLE_EQ(cell->contentView()->frame().width(), 320 - c.indentation - grip);
        EXPECT_GE(cell->textLabel()->convertRectToView(cell->textLabel()->bounds(), cell.get()).minX(),
                  c.indentation);
        table->setEditing(false, false);
        EXPECT_DOUBLE_EQ(cell->contentView()->frame().x(), 0) << "back when editing ends";
        EXPECT_DOUBLE_EQ(cell->contentView()->frame().width(), 320);
        table->removeFromSuperview();
    }
}

// The lifted row stays under the finger whatever lays the table out meanwhile: a frame drawn, or
// its screen setting its frame again.
TEST_F(TableViewTest, ReorderingMovesTheRowThroughTheDataSource) {
    make(10);
    table->setEditing(true, false);
    window->layoutIfNeeded();
    auto cell = table->cellForRowAtIndexPath({0, 1});
    auto grip = cell->reorderControl();
    ASSERT_NE(grip, nullptr);
    const Point start = grip->convertPointToView(grip->bounds().center(), nullptr);
    window->touchDown(1, start);
    for (int i = 1; i <= 10; ++i) {
        advance(1.0 / 60);
        window->touchMove(1, start + Point(0, 44 * 3 * i / 10.0));
        table->setFrame(table->frame());
        window->layoutIfNeeded();
        EXPECT_DOUBLE_EQ(cell->frame().y(), 44 + 44 * 3 * i / 10.0) << "the row follows the finger";
    }
    window->touchUp(1, start + Point(0, 44 * 3));
    advance(1);
    EXPECT_THAT(std::vector<std::string>(model->names.begin(), model->names.begin() + 5),
                ElementsAre("row0", "row2", "row3", "row4", "row1"));
    EXPECT_EQ(table->indexPathForCell(cell.get()), IndexPath(0, 4));
    EXPECT_EQ(visibleTexts().at(4), "row1");
}

// While a row is held by its grip the others slide aside: the rows between the slot it left and the
// one it would land in move up (or down) by its height as it passes their middles, so exactly one
// slot is open, under it, and it is drawn above them all; carried back, they return. Let go, it lands
// in the open slot.
TEST_F(TableViewTest, ARowHeldByItsGripHasTheOthersMakeRoomWhereItWouldLand) {
    make(10);
    table->setEditing(true, false);
    window->layoutIfNeeded();
    auto held = table->cellForRowAtIndexPath({0, 1});
    std::vector<std::shared_ptr<TableViewCell>> cells;
    for (int row = 0; row < 7; ++row)
        cells.push_back(table->cellForRowAtIndexPath({0, row}));
    auto grip = held->reorderControl();
    ASSERT_NE(grip, nullptr);
    const Point start = grip->convertPointToView(grip->bounds().center(), nullptr);
    window->touchDown(1, start);
    struct Step {
        double down;              // how far the finger has moved from where it took the grip
        std::vector<double> tops; // where rows 0 to 6 stand once the others have slid (the held one too)
    };
    const std::vector<Step> steps = {
        {12, {0, 56, 88, 132, 176, 220, 264}},  // not yet past row 2's middle
        {30, {0, 74, 44, 132, 176, 220, 264}},  // past it: row 2 takes the slot left
        {140, {0, 184, 44, 88, 132, 220, 264}}, // three slots down: rows 2 to 4 moved up
        {-40, {44, 4, 88, 132, 176, 220, 264}}, // above its own slot, at the top: row 0 moved down
        {-40, {44, 4, 88, 132, 176, 220, 264}}, // held still there
        {0, {0, 44, 88, 132, 176, 220, 264}},   // carried back: all in their places
        {88, {0, 132, 44, 88, 176, 220, 264}},  // two slots down, and let go there
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.down);
        // Moved in small steps, a frame laid out between two, as the desktop does.
        for (int i = 0; i < 4; ++i) {
            advance(1.0 / 60);
            window->touchMove(1, start + Point(0, step.down));
            table->setFrame(table->frame());
            window->layoutIfNeeded();
        }
        advance(TableView::kAnimationDuration);
        window->layoutIfNeeded();
        std::vector<double> tops;
        for (const auto& cell : cells)
            tops.push_back(cell->layer().presentation().position.y - 22);
        EXPECT_EQ(tops, step.tops);
        EXPECT_EQ(table->subviews().back(), held) << "the held row is drawn above the others";
    }
    window->touchUp(1, start + Point(0, 88));
    advance(1);
    EXPECT_THAT(std::vector<std::string>(model->names.begin(), model->names.begin() + 5),
                ElementsAre("row0", "row2", "row3", "row1", "row4"));
    EXPECT_EQ(held->frame().y(), 132);
    EXPECT_EQ(cells[2]->frame().y(), 44);
}

// Carried past the table's edge (over a bar below it, off the window), the held row takes the list to
// its end and stays in view at that edge, and the rows in view slide into the slots it passed: every
// slot in view has its row drawn, and only the one under the held row stands open.
TEST_F(TableViewTest, EveryRowInViewIsDrawnWhereverTheHeldRowIsCarried) {
    struct Case {
        const char* name;
        double offset; // how far the list is scrolled
        int held;
        double carried; // how far the finger moves from where it took the grip
    };
    const std::vector<Case> cases = {
        {"down past the bottom edge", 0, 1, 480},       {"down off the window", 0, 1, 900},
        {"a slot below the bottom edge", 0, 8, 88},     {"up past the top edge, scrolled", 440, 15, -400},
        {"up off the window, scrolled", 440, 15, -900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make(20);
        table->setEditing(true, false);
        table->setContentOffset({0, c.offset});
        window->layoutIfNeeded();
        auto held = table->cellForRowAtIndexPath({0, c.held});
        ASSERT_NE(held, nullptr);
        auto grip = held->reorderControl();
        const Point start = grip->convertPointToView(grip->bounds().center(), nullptr);
        window->touchDown(1, start);
        for (int i = 1; i <= 8; ++i) {
            advance(1.0 / 60);
            window->touchMove(1, start + Point(0, c.carried * i / 8));
            window->layoutIfNeeded();
        }
        // Held there until the list rests at its end and the rows have slid.
        advance(3);
        window->layoutIfNeeded();
        const double offset = table->contentOffset().y;
        EXPECT_EQ(offset, c.carried > 0 ? 440 : 0) << "the list scrolled to its end";
        // Each slot in view (44 points from the list's offset) has a row other than the held one, shown,
        // but the one under the held row.
        for (double top = offset; top < offset + 440; top += 44) {
            int drawn = 0;
            for (const auto& cell : table->visibleCells())
                if (cell != held && cell->alpha() == 1 && !cell->isHidden() &&
                    cell->layer().presentation().position.y - 22 == top)
                    ++drawn;
            EXPECT_EQ(drawn, top == held->frame().y() ? 0 : 1) << "the slot at " << top;
        }
        EXPECT_EQ(held->frame().y(), c.carried > 0 ? offset + 396 : offset) << "the held row shows whole";
        window->touchUp(1, start + Point(0, c.carried));
        advance(1);
        table->removeFromSuperview();
    }
}

// A row held by its grip with the finger near the top or bottom of what shows (the table less its
// insets, under bars above and below it), or past that edge, scrolls the list that way on the run
// loop's clock, faster the nearer the finger is to the edge, until the finger leaves that band or the
// list reaches its end. The row goes along under the finger, never beyond what shows, and let go it
// lands in the slot shown. Nothing repeats on the clock once the list stops.
TEST_F(TableViewTest, ARowHeldAtTheEdgeOfWhatShowsScrollsTheList) {
    // Bars of 64 points above the table and 49 below: rows show between 64 and 519 in the window.
    constexpr double kTop = 64;
    constexpr double kBottom = 568 - 49;
    constexpr double kFirstOffset = -kTop;             // at rest at its top
    constexpr double kLastOffset = 20 * 44 + 49 - 568; // at rest at its end
    enum class Scroll { Still, Down, Up };
    struct Hold {
        double finger; // where the finger is held (window)
        double seconds;
        Scroll scroll;
        bool faster = false; // faster than during the hold before
        bool toEnd = false;  // the list reaches its end that way and rests there
    };
    struct Case {
        const char* name;
        bool scrolled; // the list at its end, else at its top
        int held;
        std::vector<Hold> holds;
        std::optional<int> lands; // where the row lands, when known before (else the slot shown)
    };
    const std::vector<Case> cases = {
        {"at the bottom edge, nearer and nearer",
         false,
         2,
         {{kBottom - 30, 0.3, Scroll::Down}, {kBottom - 5, 0.3, Scroll::Down, true}},
         {}},
        {"below the list's end, over the bar", false, 2, {{kBottom + 30, 3, Scroll::Down, false, true}}, 19},
        {"at the top edge, the list scrolled", true, 17, {{kTop + 20, 0.5, Scroll::Up}}, {}},
        {"under the top bar, the list scrolled", true, 17, {{kTop - 30, 3, Scroll::Up, false, true}}, 0},
        {"in the middle", false, 2, {{300, 1, Scroll::Still}}, 5},
        {"carried out of the band",
         false,
         2,
         {{kBottom - 10, 0.5, Scroll::Down}, {300, 1, Scroll::Still}},
         {}},
    };
    const auto fastTimers = [] { return RunLoop::main().repeatingTimerCount(0.1); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make(20);
        table->setFrame(Rect(0, 0, 320, 568));
        table->setContentInset({kTop, 0, 568 - kBottom, 0});
        table->setEditing(true, false);
        table->setContentOffset({0, c.scrolled ? kLastOffset : kFirstOffset});
        window->layoutIfNeeded();
        const std::size_t timersAtRest = fastTimers();
        auto held = table->cellForRowAtIndexPath({0, c.held});
        ASSERT_NE(held, nullptr);
        const std::string name = held->textLabel()->text();
        auto grip = held->reorderControl();
        Point finger = grip->convertPointToView(grip->bounds().center(), nullptr);
        window->touchDown(1, finger);
        double lastSpeed = 0;
        for (const auto& hold : c.holds) {
            SCOPED_TRACE(hold.finger);
            // Carried there in a few frames, then held still, a frame laid out every sixtieth.
            const Point from = finger;
            finger = Point(from.x, hold.finger);
            for (int i = 1; i <= 6; ++i) {
                advance(1.0 / 60);
                window->touchMove(1, from + (finger - from) * (i / 6.0));
                window->layoutIfNeeded();
            }
            const double before = table->contentOffset().y;
            double previous = before;
            const int frames = static_cast<int>(std::lround(hold.seconds * 60));
            for (int frame = 0; frame < frames; ++frame) {
                advance(1.0 / 60);
                window->layoutIfNeeded();
                const double now = table->contentOffset().y;
                if (hold.scroll == Scroll::Down)
                    ASSERT_GE(now, previous) << "frame " << frame;
                if (hold.scroll == Scroll::Up)
                    ASSERT_LE(now, previous) << "frame " << frame;
                previous = now;
                ASSERT_GE(now, kFirstOffset);
                ASSERT_LE(now, kLastOffset);
                const Rect shown = held->convertRectToView(held->bounds(), nullptr);
                ASSERT_GE(shown.minY(), kTop - 1e-9) << "frame " << frame << ": the row shows whole";
                ASSERT_LE(shown.maxY(), kBottom + 1e-9) << "frame " << frame << ": the row shows whole";
                ASSERT_NEAR(shown.midY(), std::clamp(finger.y, kTop + 22, kBottom - 22), 1e-6)
                    << "frame " << frame << ": the row stays under the finger";
            }
            const double moved = table->contentOffset().y - before;
            switch (hold.scroll) {
            case Scroll::Still:
                EXPECT_EQ(moved, 0);
                EXPECT_EQ(fastTimers(), timersAtRest) << "nothing steps the list";
                break;
            case Scroll::Down:
                EXPECT_GT(moved, 0);
                break;
            case Scroll::Up:
                EXPECT_LT(moved, 0);
                break;
            }
            if (hold.faster)
                EXPECT_GT(std::fabs(moved) / hold.seconds, lastSpeed);
            lastSpeed = std::fabs(moved) / hold.seconds;
            if (hold.toEnd) {
                EXPECT_EQ(table->contentOffset().y, hold.scroll == Scroll::Up ? kFirstOffset : kLastOffset);
                EXPECT_EQ(fastTimers(), timersAtRest) << "the list rests at its end";
            } else if (hold.scroll != Scroll::Still) {
                EXPECT_GT(table->contentOffset().y, kFirstOffset) << "still on its way";
                EXPECT_LT(table->contentOffset().y, kLastOffset) << "still on its way";
            }
        }
        // Let go: the row lands in the slot it is shown over, and the list stays where it is.
        const int shownSlot = static_cast<int>(std::lround(held->frame().y() / 44));
        const double offset = table->contentOffset().y;
        window->touchUp(1, finger);
        advance(1);
        EXPECT_EQ(shownSlot, c.lands.value_or(shownSlot));
        EXPECT_EQ(model->names.at(static_cast<std::size_t>(shownSlot)), name);
        EXPECT_EQ(table->indexPathForCell(held.get()), IndexPath(0, shownSlot));
        EXPECT_EQ(held->frame().y(), shownSlot * 44);
        EXPECT_EQ(table->contentOffset().y, offset);
        EXPECT_EQ(fastTimers(), timersAtRest);
        table->removeFromSuperview();
    }
}

TEST_F(TableViewTest, InsertAndDeleteKeepVisibleCellsOnTheirRows) {
    make(10);
    auto row5 = table->cellForRowAtIndexPath({0, 5});
    model->names.insert(model->names.begin(), "new");
    table->insertRowsAtIndexPaths({{0, 0}}, TableViewRowAnimation::None);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 6}), row5);
    EXPECT_EQ(visibleTexts().front(), "new");
    model->names.erase(model->names.begin(), model->names.begin() + 2);
    table->deleteRowsAtIndexPaths({{0, 0}, {0, 1}}, TableViewRowAnimation::None);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 4}), row5);
    EXPECT_EQ(visibleTexts().front(), "row1");
}

// Heights changed inside begin/endUpdates move the rows.
class TallRows : public Rows {
public:
    using Rows::Rows;
    double tableViewHeightForRowAtIndexPath(TableView&, const IndexPath& ip) override {
        return ip.row == tall ? 100 : -1;
    }
    int tall = -1;
};

TEST_F(TableViewTest, EndUpdatesReadsHeightsAgain) {
    auto tall = std::make_shared<TallRows>(10);
    table = std::make_shared<TableView>(Rect(0, 0, 320, 440));
    table->registerCellFactory("Cell", [](const std::string& id) {
        return std::make_shared<TableViewCell>(TableViewCellStyle::Default, id);
    });
    table->setDataSource(tall);
    table->setDelegate(tall);
    window->addSubview(table);
    window->layoutIfNeeded();
    tall->tall = 1;
    table->beginUpdates();
    table->endUpdates();
    advance(1);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 2}).y(), 144);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2})->frame().y(), 144);
    EXPECT_EQ(table->contentSize().height, 44 * 9 + 100);
}

} // namespace

namespace {

// Two sections with titled headers; rows read from a nested list.
class Sections : public TableViewDataSource, public TableViewDelegate {
public:
    int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(rows.size()); }
    int tableViewNumberOfRowsInSection(TableView&, int s) override {
        return rows[static_cast<std::size_t>(s)];
    }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView&, const IndexPath& ip) override {
        ++built;
        auto cell = std::make_shared<TableViewCell>();
        cell->textLabel()->setText(std::to_string(ip.section) + "." + std::to_string(ip.row) + "#" +
                                   std::to_string(generation));
        return cell;
    }
    std::optional<std::string> tableViewTitleForHeaderInSection(TableView&, int s) override {
        return "Section " + std::to_string(s);
    }
    void tableViewWillDisplayHeaderView(TableView&, View&, int s) override { headers.push_back(s); }
    std::vector<int> rows{2, 3};
    std::vector<int> headers;
    int built = 0;
    int generation = 0;
};

TEST_F(TableViewTest, SectionsHeadersAndPartialReloads) {
    auto sections = std::make_shared<Sections>();
    table = std::make_shared<TableView>(Rect(0, 0, 320, 440));
    table->setDataSource(sections);
    table->setDelegate(sections);
    auto header = std::make_shared<View>(Rect(0, 0, 320, 50));
    table->setTableHeaderView(header);
    window->addSubview(table);
    window->layoutIfNeeded();
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->rectForHeaderInSection(0), Rect(0, 50, 320, 22));
    EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}), Rect(0, 50 + 22 + 88 + 22, 320, 44));
    EXPECT_THAT(sections->headers, ElementsAre(0, 1));
    ASSERT_NE(table->headerViewForSection(1), nullptr);
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 50 + 22 + 88 + 22 + 50}), IndexPath(1, 1));
    EXPECT_FALSE(table->indexPathForRowAtPoint({10, 60})); // on a header

    sections->generation = 1;
    sections->built = 0;
    table->reloadRowsAtIndexPaths({{1, 2}}, TableViewRowAnimation::Fade);
    EXPECT_EQ(sections->built, 1);
    EXPECT_EQ(table->cellForRowAtIndexPath({1, 2})->textLabel()->text(), "1.2#1");
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->textLabel()->text(), "0.0#0");
    table->reloadSections({0}, TableViewRowAnimation::None);
    EXPECT_EQ(sections->built, 3);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->textLabel()->text(), "0.0#1");

    sections->rows = {3};
    table->deleteSections({0}, TableViewRowAnimation::None);
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2})->textLabel()->text(), "1.2#1");
}

} // namespace
