/*
 * Checks HVPullToRefreshViewController through a subclass that counts its reloads. A pull past the
 * trigger starts refreshing and reloads, the list reloads once more when it settles while
 * refreshing, and scrolling stays off until the screen ends the refresh and turns it back on
 * itself. The fixture shows a fresh screen on the window for each test and takes it down
 * afterwards. The refresh control exists as soon as the controller does and keeps a single
 * ValueChanged action.
 */
#include "OverlaysTestSupport.h"

#include "shell/widgets/HVPullToRefreshViewController.h"

#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableViewCell.h"

#include <vector>

using namespace platform;

namespace {

// A refreshable list that counts its reloads and ends them when told.
class RefreshingRows : public HVPullToRefreshViewController {
public:
    int tableViewNumberOfRowsInSection(TableView&, int) override { return 40; }
    void refreshData() override {
        ++reloads;
        // table is null until viewDidLoad runs, so a reload before then is recorded as not during
        // a drag.
        duringDrag.push_back(table && table->isDragging());
    }

    std::shared_ptr<TableView> table;
    int reloads = 0;
    // For each reload, whether the finger was still on the list.
    std::vector<bool> duringDrag;

protected:
    // The base's viewDidLoad runs first; then the table is built, passed to setTableDelegates, and
    // the refresh control is put inside it.
    void viewDidLoad() override {
        HVPullToRefreshViewController::viewDidLoad();
        table = std::make_shared<TableView>(Rect(0, 0, 320, 500));
        view()->addSubview(table);
        setTableDelegates(*table);
        table->addSubview(refreshControl());
    }
};

class PullToRefreshTest : public overlaytest::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        rows = std::make_shared<RefreshingRows>();
        rows->showInView(*window);
        window->layoutIfNeeded();
    }
    void TearDown() override {
        // rows may already be null, since a test can destroy the screen itself.
        if (rows)
            rows->removeFromHostView();
        rows.reset();
        OverlayTest::TearDown();
    }
    // A long pull down from the top of the list.
    void pull() {
        // Starts at y 60 and moves in 10-point steps to y 360, thirty moves over half a second,
        // holds still for 0.3 s, lifts, then waits a second for the list to settle.
        window->touchDown(1, {160, 60});
        for (int y = 70; y <= 360; y += 10) {
            advance(1.0 / 60);
            window->touchMove(1, {160, static_cast<double>(y)});
        }
        advance(0.3);
        window->touchUp(1, {160, 360});
        advance(1);
    }

    std::shared_ptr<RefreshingRows> rows;
};

TEST_F(PullToRefreshTest, TheControlExistsFromTheStartAndStaysTheSameAfterLoading) {
    auto fresh = std::make_shared<RefreshingRows>();
    auto control = fresh->refreshControl();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->actionCount(ControlEvents::ValueChanged), 1u);
    // Loading the view must not add a second ValueChanged action to the same control.
    fresh->view();
    EXPECT_EQ(fresh->refreshControl(), control);
    EXPECT_EQ(control->actionCount(ControlEvents::ValueChanged), 1u);
}

TEST_F(PullToRefreshTest, APullReloadsAndAgainWhenTheListComesToRestAndItCannotScrollMeanwhile) {
    pull();
    // Once when the pull passes the trigger, once more when the list has settled while refreshing.
    EXPECT_EQ(rows->duringDrag, (std::vector<bool>{true, false}));
    EXPECT_TRUE(rows->refreshControl()->isRefreshing());
    EXPECT_FALSE(rows->table->isScrollEnabled());

    // The data arrived: the screen ends the refreshing and lets the list scroll again.
    rows->refreshControl()->endRefreshing();
    // Ending the refresh does not turn scrolling back on here, so the test does it by hand.
    rows->table->setScrollEnabled(true);
    advance(1);
    window->touchDown(1, {160, 400});
    for (int y = 390; y >= 200; y -= 10) {
        advance(1.0 / 60);
        window->touchMove(1, {160, static_cast<double>(y)});
    }
    advance(0.3);
    window->touchUp(1, {160, 200});
    advance(2);
    // A drag from y 400 up to y 200 now moves the content, and no reload is added: the count stays
    // 2.
    EXPECT_GT(rows->table->contentOffset().y, 0);
    EXPECT_TRUE(rows->table->isScrollEnabled());
    EXPECT_EQ(rows->reloads, 2);
}

TEST_F(PullToRefreshTest, TheEndOfAGlideReloadsAgainOnlyWhileRefreshing) {
    struct Case {
        bool refreshing;
        int reloads;
        bool scrollEnabledAfterScroll;
    };
    // Resting: the end of a glide reloads nothing and scrolling stays on. Refreshing: it reloads
    // once, and the next scroll callback switches scrolling off.
    for (const Case& c : {Case{false, 0, true}, Case{true, 1, false}}) {
        SCOPED_TRACE(c.refreshing ? "refreshing" : "resting");
        rows->reloads = 0;
        rows->table->setScrollEnabled(true);
        if (c.refreshing)
            rows->refreshControl()->beginRefreshing();
        else
            rows->refreshControl()->endRefreshing();
        rows->scrollViewDidEndDecelerating(*rows->table);
        EXPECT_EQ(rows->reloads, c.reloads);
        rows->scrollViewDidScroll(*rows->table);
        EXPECT_EQ(rows->table->isScrollEnabled(), c.scrollEnabledAfterScroll);
        // The value-changed action alone reloads only while refreshing, too.
        rows->sendRefreashDataCall();
        // The direct call adds as many reloads again: none while resting, and a second one, 2 in
        // all, while refreshing.
        EXPECT_EQ(rows->reloads, 2 * c.reloads);
    }
}

TEST_F(PullToRefreshTest, AControlThatOutlivesItsScreenReloadsNothing) {
    auto control = rows->refreshControl();
    rows->removeFromHostView();
    rows.reset();
    // The local shared_ptr keeps the control alive after its screen is destroyed; by then it holds
    // no ValueChanged action, so the send reloads nothing.
    control->sendActionsForControlEvents(ControlEvents::ValueChanged);
    EXPECT_EQ(control->actionCount(ControlEvents::ValueChanged), 0u);
}

} // namespace
