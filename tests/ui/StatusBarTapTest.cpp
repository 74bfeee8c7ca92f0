/*
 * Tests the status-bar tap that scrolls a list to its top. A fixture adds tables of forty rows
 * with a 64-point top inset, scrolled to 600. Their data source records the should and did hooks
 * and can refuse the scroll. The tests check that a press leaving the bar is no tap, that a tap
 * glides the only answering list to -64, which lists count as answering, and that the bar takes
 * touches only while shown.
 */
#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;
using ::testing::ElementsAre;

namespace {

// Forty plain rows; records the scroll-to-top hooks.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    int tableViewNumberOfRowsInSection(TableView&, int) override { return 40; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table,
                                                                  const IndexPath& ip) override {
        auto cell = table.dequeueReusableCellWithIdentifier("Cell", ip);
        cell->textLabel()->setText("row" + std::to_string(ip.row));
        return cell;
    }
    // Each ask is logged before the answer is given, so a refused tap still leaves "should" in the
    // log.
    bool scrollViewShouldScrollToTop(ScrollView&) override {
        hooks.push_back("should");
        return allow;
    }
    // Logged only once the glide has finished, as the first test checks.
    void scrollViewDidScrollToTop(ScrollView&) override { hooks.push_back("did"); }

    bool allow = true;
    std::vector<std::string> hooks;
};

class StatusBarTapTest : public uitest::UiTest {
protected:
    struct List {
        std::shared_ptr<Rows> rows = std::make_shared<Rows>();
        std::shared_ptr<TableView> table;
    };

    // A list below the bar, scrolled well down, with room above its content for a bar of 64 points.
    List addList(const Rect& frame, View* parent = nullptr) {
        // Each list gets its own Rows, so hooks and refusal are kept per list.
        List list;
        list.table = std::make_shared<TableView>(frame);
        list.table->registerCellFactory("Cell", [](const std::string& id) {
            return std::make_shared<TableViewCell>(TableViewCellStyle::Default, id);
        });
        list.table->setDataSource(list.rows);
        list.table->setDelegate(list.rows);
        list.table->setContentInset({64, 0, 0, 0});
        (parent ? parent : window.get())->addSubview(list.table);
        // Layout runs before the offset is set; 600 leaves the list far from its top at -64, the
        // negative of the top inset.
        window->layoutIfNeeded();
        list.table->setContentOffset({0, 600});
        return list;
    }

    // Ten points down, above every list here, since the lists start at y 20 or lower.
    static constexpr Point kOnTheBar{160, 10};
};

TEST_F(StatusBarTapTest, ATapOnTheBarScrollsTheOnlyAnsweringListToItsTopWithAnimation) {
    auto list = addList(Rect(0, 20, 320, 548));
    // A press that leaves the bar before it lifts is no tap.
    window->touchDown(1, kOnTheBar);
    // Lifting at y 300, off the bar, makes this no tap: no hook is asked and the offset stays at
    // 600.
    window->touchUp(1, {160, 300});
    advance(1);
    EXPECT_EQ(600, list.table->contentOffset().y);
    EXPECT_TRUE(list.rows->hooks.empty());

    window->tap(kOnTheBar);
    EXPECT_THAT(list.rows->hooks, ElementsAre("should"));
    // Halfway through the animation, the offset lies strictly between start and end, which shows a
    // glide and not a jump.
    advance(ScrollView::kAnimationDuration / 2);
    EXPECT_LT(list.table->contentOffset().y, 600);
    EXPECT_GT(list.table->contentOffset().y, -64);
    advance(ScrollView::kAnimationDuration);
    // Resting at -64 shows that the top inset counts: the first row sits just below the space kept
    // for the bar.
    EXPECT_EQ(Point(0, -64), list.table->contentOffset());
    EXPECT_THAT(list.rows->hooks, ElementsAre("should", "did"));
    EXPECT_EQ("row0", list.table->cellForRowAtIndexPath({0, 0})->textLabel()->text());
}

// Which scroll views answer: only one on, shown, and inside the window and its clipping ancestors.
TEST_F(StatusBarTapTest, OnlyASingleShownListWithScrollsToTopOnAnswers) {
    struct Case {
        const char* name;
        // Changes the second list (and the first, for the cases that turn it off).
        std::function<void(TableView& first, TableView& second)> setup;
        bool firstScrolls;
    };
    const Case cases[] = {
        {"two lists on: neither", [](TableView&, TableView&) {}, false},
        {"the other turned off", [](TableView&, TableView& b) { b.setScrollsToTop(false); }, true},
        {"the only one left on turned off",
         [](TableView& a, TableView& b) {
             a.setScrollsToTop(false);
             b.setScrollsToTop(false);
         },
         false},
        {"the other hidden", [](TableView&, TableView& b) { b.setHidden(true); }, true},
        {"the other transparent", [](TableView&, TableView& b) { b.setAlpha(0); }, true},
        {"the other's parent hidden", [](TableView&, TableView& b) { b.superview()->setHidden(true); }, true},
        {"the other outside the window", [](TableView&, TableView& b) { b.setFrame(Rect(320, 0, 320, 200)); },
         true},
        {"the other clipped away by its parent",
         [](TableView&, TableView& b) {
             b.superview()->setClipsToBounds(true);
             // Zero height with clipping hides the whole second list, which leaves the first as
             // the only one answering.
             b.superview()->setFrame(Rect(0, 300, 320, 0));
         },
         true},
        {"the other only partly clipped: still shown",
         [](TableView&, TableView& b) {
             // A clip 30 points tall still shows part of the list, so two lists answer and neither
             // scrolls.
             b.superview()->setClipsToBounds(true);
             b.superview()->setFrame(Rect(0, 300, 320, 30));
         },
         false},
        {"the first's delegate refuses",
         [](TableView& a, TableView& b) {
             b.setScrollsToTop(false);
             // The data source is the Rows set in addList, so the cast reaches its refusal flag;
             // with the other list turned off, no list scrolls.
             std::static_pointer_cast<Rows>(a.dataSource())->allow = false;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the window between cases leaves only this case's two lists, since any other
        // answering scroll view would change the outcome.
        const auto previous = window->subviews();
        for (const auto& subview : previous)
            subview->removeFromSuperview();
        auto first = addList(Rect(0, 20, 320, 280));
        auto panel = std::make_shared<View>(Rect(0, 300, 320, 268));
        window->addSubview(panel);
        // The second list sits inside a panel at y 300, so cases can hide, move or clip it through
        // its parent.
        auto second = addList(Rect(0, 0, 320, 268), panel.get());
        c.setup(*first.table, *second.table);

        window->tap(kOnTheBar);
        advance(1);

        // The second list never scrolls: in every case it is off, not shown, or one of two that
        // answer.
        EXPECT_EQ(c.firstScrolls ? -64.0 : 600.0, first.table->contentOffset().y);
        EXPECT_EQ(600, second.table->contentOffset().y);
    }
}

TEST_F(StatusBarTapTest, TheShownBarTakesTheTouchAndTheHiddenOneLetsItThroughToTheViewBelow) {
    auto list = addList(Rect(0, 40, 320, 528));
    auto button = std::make_shared<Button>(Rect(0, 0, 320, 40));
    int taps = 0;
    button->addTarget(
        this, [&](Control&) { ++taps; }, ControlEvents::TouchUpInside);
    window->addSubview(button);

    window->tap(kOnTheBar);
    advance(1);
    EXPECT_EQ(0, taps);
    EXPECT_EQ(-64, list.table->contentOffset().y);
    // A hit test at the bar finds no view: the shown bar keeps the touch from the button below.
    EXPECT_EQ(nullptr, window->hitTest(kOnTheBar, nullptr));

    list.table->setContentOffset({0, 600});
    // Hiding the bar lets the same tap fall through to the button, and the list stays at 600.
    StatusBar::shared().setHidden(true);
    window->tap(kOnTheBar);
    advance(1);
    EXPECT_EQ(1, taps);
    EXPECT_EQ(600, list.table->contentOffset().y);
    EXPECT_EQ(button, window->hitTest(kOnTheBar, nullptr));
}

} // namespace
