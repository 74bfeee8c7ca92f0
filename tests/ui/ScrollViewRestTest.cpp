/*
 * Tests where a table, scroll view or grid comes to rest after its rows, insets, frame or refresh
 * state change. A fixture builds a 440-point table of 44-point rows at a chosen inset and offset,
 * and each case applies a change. The resulting offset and first shown row are compared with
 * numbers worked out as content height plus bottom inset minus view height. Cases with a drag, a
 * deceleration or an animated offset under way check that the change leaves the offset alone until
 * the motion ends. Further tests cover a refreshing control's inset, a glide to the top during a
 * view animation, and flow-layout grids.
 */
#include "UiTestSupport.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewAnimator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace platform;

namespace {

// Rows of 44 points whose number the test changes.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    // The count is read again on every reload or batch update, so setting count first changes the
    // content height by 44 points per row.
    int tableViewNumberOfRowsInSection(TableView&, int) override { return count; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table,
                                                                  const IndexPath& ip) override {
        // Text is set only when a cell is dequeued for an index path, so a cell moved up by a
        // batch update keeps its old label; that is why some cases expect row3 at index 0.
        auto cell = table.dequeueReusableCellWithIdentifier("Cell", ip);
        cell->textLabel()->setText("row" + std::to_string(ip.row));
        return cell;
    }
    int count = 100;
};

class ScrollViewRestTest : public uitest::UiTest {
protected:
    // A list 440 points high in the window, left at `offset`.
    void make(int rows, const EdgeInsets& inset, double offset) {
        // Detaching the previous case's table leaves one list in the window, so layout and touches
        // reach only this one.
        if (table)
            table->removeFromSuperview();
        model = std::make_shared<Rows>();
        model->count = rows;
        table = std::make_shared<TableView>(Rect(0, 0, 320, 440));
        table->registerCellFactory("Cell", [](const std::string& id) {
            return std::make_shared<TableViewCell>(TableViewCellStyle::Default, id);
        });
        table->setDataSource(model);
        table->setDelegate(model);
        // The inset is set before the offset, so the offset is judged against the final insets; an
        // offset of 3000 lies inside 100 rows, whose end is 4400 - 440 = 3960.
        table->setContentInset(inset);
        window->addSubview(table);
        window->layoutIfNeeded();
        table->setContentOffset({0, offset});
        window->layoutIfNeeded();
    }
    void reload(int rows) {
        model->count = rows;
        table->reloadData();
        window->layoutIfNeeded();
    }
    // A finger that pushes the list up and stays down.
    void dragUp() {
        // The finger goes from 400 to 300 in ten steps of 10 points at 60 frames a second and is
        // not lifted, so the table is still dragging when the change comes.
        window->touchDown(1, {160, 400});
        for (int y = 390; y >= 300; y -= 10) {
            advance(1.0 / 60);
            window->touchMove(1, {160, static_cast<double>(y)});
        }
    }
    std::string firstShownRow() {
        // The front of the visible index paths is taken as the top row; an empty list gives the
        // empty string that cases use for none shown.
        const auto rows = table->indexPathsForVisibleRows();
        if (rows.empty())
            return "";
        return table->cellForRowAtIndexPath(rows.front())->textLabel()->text();
    }

    std::shared_ptr<Rows> model;
    std::shared_ptr<TableView> table;
};

// A list at rest never shows an offset past its content: a change of rows, insets or size brings
// it back within, not to the top. A scroll under way keeps its course and comes to rest within.
TEST_F(ScrollViewRestTest, AListAtRestComesBackWithinItsContentAfterAChange) {
    using Step = std::function<void()>;
    // Sixteen rows make 704 points of content, so the last offset in the 440-point view is 704 -
    // 440 = 264, where row6 (264 / 44 = 6) shows first.
    const Step reloadWith16 = [this] { reload(16); };
    struct Case {
        const char* name;
        int rows;
        EdgeInsets inset;
        double offset;
        Step motion; // a scroll under way when the change comes: it keeps its course
        Step change;
        // The y offset expected once everything has settled; negative values rest inside the top
        // inset.
        double restsAt;
        const char* firstRow; // "" : none shows
    };
    // With insets 64 and 49, the end is 704 + 49 - 440 = 313 (row7); five rows cannot fill the
    // view and rest at minus the top inset, -64; an offset of 200 is below 264 and stays, showing
    // row4.
    const Case cases[] = {
        {"a reload with fewer rows ends at their last", 100, {}, 3000, nullptr, reloadWith16, 264, "row6"},
        {"too few rows to fill the view rest at the top",
         100,
         {},
         3000,
         nullptr,
         [this] { reload(5); },
         0,
         "row0"},
        {"no rows at all rest at the top", 100, {}, 3000, nullptr, [this] { reload(0); }, 0, ""},
        {"an offset still inside the content stays", 100, {}, 200, nullptr, reloadWith16, 200, "row4"},
        {"the end counts the bottom inset", 100, {64, 0, 49, 0}, 3000, nullptr, reloadWith16, 313, "row7"},
        {"a short list rests below the top inset",
         100,
         {64, 0, 49, 0},
         3000,
         nullptr,
         [this] { reload(5); },
         -64,
         "row0"},
        {"deleting the rows at the end of a scrolled list",
         12,
         {},
         88,
         nullptr,
         [this] {
             // The model is updated before the delete so the table reads ten rows afterwards;
             // twelve rows ended at 528 - 440 = 88, while ten fill 440 exactly and rest at 0.
             model->count = 10;
             table->deleteRowsAtIndexPaths({{0, 10}, {0, 11}}, TableViewRowAnimation::Fade);
         },
         0,
         "row0"},
        {"deleting the first rows in a batch: the fourth row shows first",
         12,
         {},
         88,
         nullptr,
         [this] {
             // Nine rows are 396 points, shorter than the view, so the list rests at 0; the cell
             // labelled row3 moves up to index 0 without being relabelled.
             model->count = 9;
             table->beginUpdates();
             table->deleteRowsAtIndexPaths({{0, 0}, {0, 1}, {0, 2}}, TableViewRowAnimation::Right);
             table->endUpdates();
         },
         0,
         "row3"},
        {"the bottom inset taken away",
         16,
         {0, 0, 100, 0},
         364,
         nullptr,
         [this] { table->setContentInset({}); },
         264,
         "row6"},
        {"the view grown taller",
         16,
         {},
         264,
         nullptr,
         [this] {
             // At 600 points high the end becomes 704 - 600 = 104, and 104 / 44 puts row2 first.
             table->setFrame(Rect(0, 0, 320, 600));
             window->layoutIfNeeded();
         },
         104,
         "row2"},
        {"the view grown and shrunk back: the offset comes back",
         16,
         {},
         264,
         nullptr,
         [this] {
             // With no other change in between, shrinking back to 440 returns the offset to 264.
             table->setFrame(Rect(0, 0, 320, 600));
             window->layoutIfNeeded();
             table->setFrame(Rect(0, 0, 320, 440));
             window->layoutIfNeeded();
         },
         264,
         "row6"},
        {"the view grown, scrolled and shrunk back: the offset stays where it was scrolled",
         16,
         {},
         264,
         nullptr,
         [this] {
             table->setFrame(Rect(0, 0, 320, 600));
             window->layoutIfNeeded();
             // An offset set while the view is tall wins over the earlier 264: 50 lies inside the
             // content, stays there after the shrink, and shows row1.
             table->setContentOffset({0, 50});
             table->setFrame(Rect(0, 0, 320, 440));
             window->layoutIfNeeded();
         },
         50,
         "row1"},
        // Other content stands at the offset the growing took: the rows shown stay in place.
        {"the view grown, reloaded with more rows and shrunk back",
         16,
         {},
         264,
         nullptr,
         [this] {
             // Reloading while the view is tall fixes the offset at 104, and shrinking leaves it
             // there, even though 20 rows would allow up to 880 - 440 = 440.
             table->setFrame(Rect(0, 0, 320, 600));
             window->layoutIfNeeded();
             reload(20);
             table->setFrame(Rect(0, 0, 320, 440));
             window->layoutIfNeeded();
         },
         104,
         "row2"},
        {"the view grown, reloaded with as many rows and shrunk back",
         16,
         {},
         264,
         nullptr,
         [this] {
             table->setFrame(Rect(0, 0, 320, 600));
             window->layoutIfNeeded();
             // A reload with the same sixteen rows still counts as other content, so the offset
             // stays at 104 rather than going back to 264.
             reload(16);
             table->setFrame(Rect(0, 0, 320, 440));
             window->layoutIfNeeded();
         },
         104,
         "row2"},
        {"the view grown, its first row deleted and one added at its end, and shrunk back",
         16,
         {},
         264,
         nullptr,
         [this] {
             table->setFrame(Rect(0, 0, 320, 600));
             window->layoutIfNeeded();
             table->beginUpdates();
             // Deleting index 0 and inserting index 15 keeps sixteen rows; at 104 the row at index
             // 2 is the old row3 cell, moved up without being relabelled.
             table->deleteRowsAtIndexPaths({{0, 0}}, TableViewRowAnimation::None);
             table->insertRowsAtIndexPaths({{0, 15}}, TableViewRowAnimation::None);
             table->endUpdates();
             window->layoutIfNeeded();
             table->setFrame(Rect(0, 0, 320, 440));
             window->layoutIfNeeded();
         },
         104,
         "row3"},
        {"a finger dragging: the content follows it until the release",
         100,
         {},
         3000,
         [this] {
             dragUp();
             // The change must arrive while the finger is still down, so the drag is checked to be
             // under way first.
             ASSERT_TRUE(table->isDragging());
         },
         reloadWith16,
         264,
         "row6"},
        {"decelerating: the glide goes on and ends within",
         100,
         {},
         3000,
         [this] {
             dragUp();
             // Lifting at the last point reached after a fast upward drag leaves the table gliding
             // when the reload arrives.
             window->touchUp(1, {160, 300});
             ASSERT_TRUE(table->isDecelerating());
         },
         reloadWith16,
         264,
         "row6"},
        {"gliding to an offset set in code",
         100,
         {},
         3000,
         [this] {
             // The target 3200 is inside the end of 3960 for 100 rows; after 0.1 s the animation
             // is still running when the rows drop to 16.
             table->setContentOffset({0, 3200}, true);
             advance(0.1);
         },
         reloadWith16,
         264,
         "row6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.rows, c.inset, c.offset);
        if (c.motion)
            c.motion();
        // The offset is read after the motion has started, so the check below tells whether the
        // change itself moved it.
        const double before = table->contentOffset().y;
        c.change();
        if (c.motion) {
            EXPECT_EQ(table->contentOffset().y, before);
            // Only a drag still holds the finger down; the other motions have no touch to lift.
            if (table->isDragging())
                window->touchUp(1, {160, 300});
            // Two seconds are allowed for any deceleration or animation to finish before the
            // resting offset is read.
            advance(2);
            window->layoutIfNeeded();
        }
        EXPECT_EQ(table->contentOffset().y, c.restsAt);
        EXPECT_EQ(firstShownRow(), c.firstRow);
    }
}

// The inset that holds a refreshing control open counts as content: the control stays in view, and
// the list glides back over it when the refreshing ends.
TEST_F(ScrollViewRestTest, ARefreshingControlStaysInViewAndTheListGlidesBackWhenItEnds) {
    // whileRefreshing is the offset right after the reload with the control still open; afterwards
    // is where the offset settles once refreshing ends.
    struct Case {
        const char* name;
        double offset;
        int rows;
        double whileRefreshing;
        double afterwards;
    };
    const Case cases[] = {
        {"a list scrolled past the rows it gets", 3000, 16, 264, 264},
        {"a short list showing the control", -RefreshControl::kHeight, 5, -RefreshControl::kHeight, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh 100-row table at the top, and the control is begun before
        // scrolling so its inset is already in place when the offset is set.
        make(100, {}, 0);
        auto refresh = std::make_shared<RefreshControl>();
        table->addSubview(refresh);
        refresh->beginRefreshing();
        table->setContentOffset({0, c.offset});

        // With 16 rows the end is 264, as in the other test; with 5 rows only the control's inset
        // keeps the offset at -kHeight.
        reload(c.rows);
        EXPECT_EQ(table->contentOffset().y, c.whileRefreshing);

        refresh->endRefreshing();
        // The mid-glide check runs only where the resting offset changes: halfway through the
        // animation, the offset lies strictly between the two values.
        if (c.whileRefreshing != c.afterwards) {
            advance(ScrollView::kAnimationDuration / 2);
            EXPECT_GT(table->contentOffset().y, c.whileRefreshing);
            EXPECT_LT(table->contentOffset().y, c.afterwards);
        }
        advance(1);
        EXPECT_EQ(table->contentOffset().y, c.afterwards);
    }
}

// A view animation that brings the offset back within (the view grown, the bottom inset taken away),
// then the screen's own glide to the top: what shows goes there in small steps, never back, the view's
// own frame growing all the while without a jump.
TEST_F(ScrollViewRestTest, AGlideToTheTopDuringAViewAnimationThatBringsTheOffsetWithinMovesSmoothly) {
    struct Case {
        const char* name;
        EdgeInsets inset;
        std::function<void(ScrollView&)> change; // run inside a 0.25 s view animation
    };
    const Case cases[] = {
        {"the view grown", {}, [](ScrollView& view) { view.setFrame(Rect(0, 0, 320, 455)); }},
        {"the bottom inset taken away", {0, 0, 260, 0}, [](ScrollView& view) { view.setContentInset({}); }},
    };
    constexpr double kSmallStep = 25;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases start with the same end, 518 - 195 = 323 with no inset and 518 + 260 - 455 =
        // 323 with it; after the change both end at 518 - 455 = 63, so 138 lies outside and must
        // come back.
        const Rect frame = c.inset.bottom > 0 ? Rect(0, 0, 320, 455) : Rect(0, 0, 320, 195);
        auto view = std::make_shared<ScrollView>(frame);
        view->setContentSize({320, 518});
        view->setContentInset(c.inset);
        window->addSubview(view);
        view->setContentOffset({0, 138});

        // The change runs inside a 0.25 s view animation, and the animated scroll to the top
        // starts right after it, so the two run together.
        ViewAnimator::animate(0.25, [&] { c.change(*view); });
        view->setContentOffset({0, 0}, true);
        double shown = 138;
        double height = view->presentationFrame().height();
        // Forty frames at 60 a second cover about 0.67 s, well past the 0.25 s view animation.
        for (int frameIndex = 0; frameIndex < 40; ++frameIndex) {
            advance(1.0 / 60);
            const double now = view->presentationContentOffset().y;
            // The shown offset may only fall, and by at most 25 points per frame; a snap from 138
            // to the clamped 63, or a rebound, would break these checks.
            EXPECT_LE(now, shown) << "frame " << frameIndex;
            EXPECT_LE(shown - now, kSmallStep) << "frame " << frameIndex;
            EXPECT_NEAR(view->presentationFrame().minY(), 0, 1e-6) << "frame " << frameIndex;
            // The frame on screen never shrinks: it stays 455 in the inset case and grows from 195
            // to 455 in the other.
            EXPECT_GE(view->presentationFrame().height(), height - 1e-6) << "frame " << frameIndex;
            shown = now;
            height = view->presentationFrame().height();
        }
        EXPECT_EQ(view->contentOffset().y, 0);
        EXPECT_EQ(view->presentationContentOffset().y, 0);
        view->removeFromSuperview();
    }
}

// Items that come back fewer: the grid rests at its new end, or at its start when they all fit.
TEST_F(ScrollViewRestTest, AGridReloadedWithFewerItemsRestsWithinThem) {
    class Items : public CollectionViewDataSource {
    public:
        int collectionViewNumberOfItemsInSection(CollectionView&, int) override { return count; }
        std::shared_ptr<CollectionViewCell>
        collectionViewCellForItemAtIndexPath(CollectionView& view, const IndexPath& ip) override {
            return view.dequeueReusableCellWithReuseIdentifier("Item", ip);
        }
        int count = 0;
    };
    struct Case {
        ScrollDirection direction;
        int before;
        Point offset;
        int after;
        Point restsAt;
    };
    // Items fill the 320 x 200 view: pages side by side, or rows of three 100-point squares.
    const Case cases[] = {
        {ScrollDirection::Horizontal, 5, {1280, 0}, 2, {320, 0}},
        {ScrollDirection::Horizontal, 5, {1280, 0}, 1, {0, 0}},
        {ScrollDirection::Vertical, 30, {0, 800}, 9, {0, 100}},
        {ScrollDirection::Vertical, 30, {0, 800}, 3, {0, 0}},
    };
    // Pages of 320: five make 1600 with end 1280, two make 640 with end 320, and one fits at 0.
    // Rows hold three 100-point squares: thirty make 1000 - 200 = 800, nine make 300 - 200 = 100,
    // and three make one row at 0.
    for (const auto& c : cases) {
        // The new count differs in every case, so it names the case.
        SCOPED_TRACE(c.after);
        auto items = std::make_shared<Items>();
        items->count = c.before;
        CollectionViewFlowLayout layout;
        layout.setScrollDirection(c.direction);
        layout.setItemSize(c.direction == ScrollDirection::Horizontal ? Size(320, 200) : Size(100, 100));
        layout.setMinimumLineSpacing(0);
        layout.setMinimumInteritemSpacing(0);
        auto grid = std::make_shared<CollectionView>(Rect(0, 0, 320, 200), layout);
        grid->registerCellFactory(
            "Item", [](const std::string& id) { return std::make_shared<CollectionViewCell>(id); });
        grid->setDataSource(items);
        window->addSubview(grid);
        window->layoutIfNeeded();
        grid->setContentOffset(c.offset);

        items->count = c.after;
        grid->reloadData();
        window->layoutIfNeeded();
        EXPECT_EQ(grid->contentOffset(), c.restsAt);
        // Some cell must still show, which rules out an offset left past the new end.
        EXPECT_FALSE(grid->visibleCells().empty());
        grid->removeFromSuperview();
    }
}

} // namespace
