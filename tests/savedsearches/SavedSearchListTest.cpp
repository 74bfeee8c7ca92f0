// The saved-search list: the empty state, multi-select with select all and bulk delete, swipe
// delete and edit, and reordering, over the scripted transport.
#include "savedsearches/SavedSearchesTestSupport.h"

#include "support/RowLook.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using namespace savedsearchtest;

class SavedSearchListTest : public SavedSearchesFixture {
public:
    void storeNumbered(int count) {
        std::vector<std::shared_ptr<WatchListItem>> items;
        for (int n = 1; n <= count; ++n)
            items.push_back(savedSearch("Search " + std::to_string(n), "term " + std::to_string(n)));
        store(items);
    }
    void answerAlert(int buttonIndex) {
        auto alert = platform::AlertView::visibleAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "Delete saved search");
        EXPECT_EQ(alert->message(), "Continue?");
        alert->dismissWithClickedButtonIndex(buttonIndex, false);
        settleAll();
    }
    static platform::Point centreInWindow(const platform::View& view) {
        return view.convertPointToView(view.bounds().center(), nullptr);
    }
    void tapInWindow(const platform::View& view) { shell->window->tap(centreInWindow(view)); }
    // The titles of the rows on screen, top to bottom.
    std::vector<std::string> shownTitles() {
        auto cells = list->tableView()->visibleCells();
        std::sort(cells.begin(), cells.end(),
                  [](const auto& a, const auto& b) { return a->frame().y() < b->frame().y(); });
        std::vector<std::string> titles;
        for (const auto& cell : cells)
            if (auto saved = std::dynamic_pointer_cast<HVWatchlistItemCell>(cell))
                titles.push_back(saved->titleLabel()->text());
        return titles;
    }
    // A finger put down at `start` (window points), resting there `rest` seconds, then moved to `end`
    // in `steps` steps a sixtieth of a second apart; still down.
    void fingerDownAndMove(platform::Point start, platform::Point end, int steps, double rest = 0) {
        auto& window = *shell->window;
        window.touchDown(1, start);
        advance(rest);
        for (int i = 1; i <= steps; ++i) {
            advance(1.0 / 60);
            window.touchMove(1, start + (end - start) * (static_cast<double>(i) / steps));
            // The desktop draws a frame between two movements of the mouse, laying the window out.
            window.layoutIfNeeded();
        }
    }
    void fingerUp(platform::Point at) {
        shell->window->touchUp(1, at);
        settleAll();
    }
    // A finger drawn 150 points leftwards across the row from near its right edge.
    void swipeLeft(HVWatchlistItemCell& cell) {
        const platform::Point start = cell.convertPointToView(
            platform::Point(cell.bounds().width() - 60, cell.bounds().height() / 2), nullptr);
        const platform::Point end = start + platform::Point(-150, 0);
        fingerDownAndMove(start, end, 10);
        fingerUp(end);
    }
    // The row swiped until its buttons stay open.
    void swipeOpen(int rowIndex) {
        auto cell = row(rowIndex);
        ASSERT_TRUE(cell);
        swipeLeft(*cell);
        ASSERT_TRUE(cell->isOpen());
    }
    static std::shared_ptr<platform::Button> swipeButtonTitled(HVWatchlistItemCell& cell,
                                                               const std::string& title) {
        for (const auto& button : cell.rightButtons())
            if (button->titleForState(platform::ControlState::Normal) == title)
                return button;
        return nullptr;
    }
    // The row swiped open and its button of that title tapped.
    void swipeButton(int rowIndex, const std::string& title) {
        swipeOpen(rowIndex);
        auto button = swipeButtonTitled(*row(rowIndex), title);
        ASSERT_TRUE(button) << title;
        tapInWindow(*button);
        settleAll();
    }
};

TEST_F(SavedSearchListTest, AnEmptyListShowsItsEmptyViewAndNoEditButton) {
    openList();
    EXPECT_EQ(list->navigationItem().title(), "SAVED SEARCHES");
    EXPECT_FALSE(list->emptyWatchListView()->isHidden());
    EXPECT_FALSE(list->navigationItem().rightBarButtonItem());
}

TEST_F(SavedSearchListTest, RowsShowTitleAndFilterNames) {
    store(
        {savedSearch("Handhelds", "pocket", {"platform-pulsex", "condition-used"}, {"Pulse X", "Pre-Owned"}),
         savedSearch("Plain", "tiles")});
    openList();
    EXPECT_TRUE(list->emptyWatchListView()->isHidden());
    EXPECT_EQ(list->navigationItem().rightBarButtonItem(), list->editButton());
    EXPECT_EQ(row(0)->titleLabel()->text(), "Handhelds");
    EXPECT_EQ(row(0)->filterLabel()->text(), "Pulse X, Pre-Owned");
    EXPECT_EQ(row(1)->filterLabel()->text(), "");
}

TEST_F(SavedSearchListTest, SelectAllFollowsTheMarksAndDrivesTheDeleteButton) {
    storeNumbered(3);
    openList();
    list->startEditing();
    settleAll(1);
    EXPECT_EQ(list->navigationItem().rightBarButtonItem(), list->doneButton());
    EXPECT_EQ(list->selectBtn()->titleForState(platform::ControlState::Normal), "SELECT ALL");
    EXPECT_EQ(list->selectBtn()->tag(), HVEditWatchlistVC_iphone::kSelectAllTag);
    EXPECT_FALSE(list->deleteBtn()->isEnabled());
    tap(row(1)->checkBtn());
    EXPECT_TRUE(list->deleteBtn()->isEnabled());
    EXPECT_EQ(list->selectBtn()->tag(), HVEditWatchlistVC_iphone::kSelectAllTag);
    tap(list->selectBtn());
    EXPECT_EQ(list->selectBtn()->titleForState(platform::ControlState::Normal), "DESELECT ALL");
    EXPECT_EQ(list->selectBtn()->tag(), HVEditWatchlistVC_iphone::kDeselectAllTag);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(row(i)->isChecked());
    // Unticking one row brings "SELECT ALL" back and keeps the delete button on.
    tap(row(2)->checkBtn());
    EXPECT_EQ(list->selectBtn()->titleForState(platform::ControlState::Normal), "SELECT ALL");
    EXPECT_EQ(list->selectBtn()->tag(), HVEditWatchlistVC_iphone::kSelectAllTag);
    EXPECT_TRUE(list->deleteBtn()->isEnabled());
    // DONE clears every mark.
    list->startEditing();
    settleAll(1);
    for (const auto& item : list->watchlistItems())
        EXPECT_FALSE(item->cellSelected());
}

TEST_F(SavedSearchListTest, DeletingEverySavedSearchStoresAnEmptyListWithOneEventEach) {
    storeNumbered(12);
    openList();
    list->startEditing();
    settleAll(1);
    tap(list->selectBtn());
    tap(list->deleteBtn());
    tap(list->deleteBtn());
    settleAll();
    EXPECT_EQ(platform::AlertView::visibleAlert()->numberOfButtons(), 2);
    answerAlert(1);
    EXPECT_FALSE(platform::AlertView::visibleAlert()) << "one alert for two taps";
    const auto stored = platform::UserDefaults::standard().arrayForKey(WatchListItem::kDefaultsKey);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, Json::array());
    const auto events = savedSearchEvents();
    ASSERT_EQ(events.size(), 12u);
    for (const auto& event : events)
        EXPECT_EQ(event.value("status", ""), "delete");
    EXPECT_FALSE(list->isMultiEditing());
    EXPECT_FALSE(list->emptyWatchListView()->isHidden());
    EXPECT_FALSE(list->navigationItem().rightBarButtonItem());
}

TEST_F(SavedSearchListTest, ASwipeDeleteAnsweredNoKeepsTheRowAndYesDeletesOnlyTheSwipedOne) {
    storeNumbered(3);
    openList();
    swipeButton(0, "Delete");
    answerAlert(0);
    EXPECT_EQ(storedTitles().size(), 3u);
    EXPECT_FALSE(list->watchlistItems()[0]->cellSelected());
    swipeButton(1, "Delete");
    answerAlert(1);
    EXPECT_EQ(storedTitles(), (std::vector<std::string>{"Search 1", "Search 3"}));
}

// Swiped to the left, a row shows "Delete" at its right edge and "Edit" just inside it, both clear of
// the content that slid away.
TEST_F(SavedSearchListTest, ASwipedRowShowsDeleteAtItsEdgeAndEditInsideIt) {
    storeNumbered(3);
    openList();
    swipeOpen(1);
    rowlook::keepPicture(*shell->window, "savedsearches", "saved-searches-swiped");
    auto cell = row(1);
    auto del = swipeButtonTitled(*cell, "Delete");
    auto edit = swipeButtonTitled(*cell, "Edit");
    ASSERT_TRUE(del && edit);
    const platform::Rect deleteFrame = rowlook::frameInRow(*del, *cell);
    const platform::Rect editFrame = rowlook::frameInRow(*edit, *cell);
    EXPECT_DOUBLE_EQ(deleteFrame.maxX(), cell->bounds().width()) << "Delete is outermost";
    EXPECT_DOUBLE_EQ(editFrame.maxX(), deleteFrame.minX()) << "Edit is inside Delete";
    EXPECT_LE(rowlook::frameInRow(*cell->contentView(), *cell).maxX(), editFrame.minX());
}

// In multi-select mode a row does not open its swipe buttons: a finger drawn across it leaves it shut.
TEST_F(SavedSearchListTest, InMultiSelectModeASwipeOpensNothing) {
    storeNumbered(3);
    openList();
    tapInWindow(*list->editButton()->customView());
    settleAll(1);
    ASSERT_TRUE(list->isMultiEditing());
    auto cell = row(1);
    swipeLeft(*cell);
    EXPECT_FALSE(cell->isOpen());
    EXPECT_EQ(cell->contentView()->frame().x(), platform::TableViewCell::kEditingControlWidth);
}

// A swiped-open row, as the platform's swipeable rows behave: a tap on the rest of it closes its
// buttons and runs nothing, and the next tap runs its saved search.
TEST_F(SavedSearchListTest, ATapOnAnOpenRowClosesItAndRunsNothing) {
    storeNumbered(3);
    openList();
    swipeOpen(1);
    auto cell = row(1);
    // On what is left of the row beside its buttons.
    const platform::Point onTheRow = cell->convertPointToView({40, cell->bounds().height() / 2}, nullptr);
    shell->window->tap(onTheRow);
    settleAll(1);
    EXPECT_FALSE(cell->isOpen());
    EXPECT_EQ(cell->contentView()->frame().x(), 0) << "the row slid back";
    EXPECT_EQ(navigation->topViewController(), list) << "no search was opened";
    EXPECT_TRUE(savedSearchEvents().empty());
    shell->window->tap(onTheRow);
    settleAll(1);
    EXPECT_NE(navigation->topViewController(), list) << "closed, the row runs its search again";
    ASSERT_EQ(savedSearchEvents().size(), 1u);
    EXPECT_EQ(savedSearchEvents()[0].value("search_title", ""), "Search 2");
}

// EDIT with a row open closes the row first: the row shows its check box and grip, and where its
// Delete stood is its grip, not a button. A tick elsewhere and a tap there delete nothing.
TEST_F(SavedSearchListTest, EditClosesAnOpenRowFirst) {
    storeNumbered(3);
    openList();
    swipeOpen(2);
    auto cell = row(2);
    const platform::Point deleteSpot = centreInWindow(*swipeButtonTitled(*cell, "Delete"));
    tapInWindow(*list->editButton()->customView());
    settleAll(1);
    ASSERT_TRUE(list->isMultiEditing());
    rowlook::keepPicture(*shell->window, "savedsearches", "saved-searches-edit-after-swipe");
    EXPECT_FALSE(cell->isOpen());
    EXPECT_EQ(cell->contentView()->frame().x(), platform::TableViewCell::kEditingControlWidth);
    EXPECT_GE(rowlook::frameInRow(*cell->checkBtn(), *cell).minX(), 0) << "its check box shows";
    tapInWindow(*row(0)->checkBtn());
    shell->window->tap(deleteSpot);
    settleAll(1);
    EXPECT_FALSE(platform::AlertView::visibleAlert()) << "no Delete was under the finger";
    EXPECT_EQ(storedTitles().size(), 3u);
    // DONE: the list as it was, nothing left open.
    tapInWindow(*list->doneButton()->customView());
    settleAll(1);
    EXPECT_FALSE(list->isMultiEditing());
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"Search 1", "Search 2", "Search 3"}));
    ASSERT_TRUE(row(2));
    EXPECT_FALSE(row(2)->isOpen());
    EXPECT_EQ(storedTitles(), (std::vector<std::string>{"Search 1", "Search 2", "Search 3"}));
}

// A row's own Delete, confirmed, deletes that saved search alone, even with others ticked in
// multi-select mode at the time.
TEST_F(SavedSearchListTest, ARowsOwnDeleteDeletesThatRowAlone) {
    storeNumbered(3);
    openList();
    list->startEditing();
    settleAll(1);
    tapInWindow(*row(0)->checkBtn());
    ASSERT_TRUE(list->watchlistItems()[0]->cellSelected());
    auto cell = row(2);
    list->swipeableCellDidTapRightButtonAtIndex(*cell, 1);
    answerAlert(1);
    EXPECT_EQ(storedTitles(), (std::vector<std::string>{"Search 1", "Search 2"}));
    const auto events = savedSearchEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value("search_title", ""), "Search 3");
}

TEST_F(SavedSearchListTest, CheckBoxesStandBesideTheTextsAndDoneBringsTheTextsBack) {
    store({savedSearch("Kingdom Rally", "kingdom", {"platform-pulsex", "condition-used"},
                       {"Pulse X", "Pre-Owned"}),
           savedSearch("Starfall Frontier and every Hollow Harbor sequel", "starfall",
                       {"platform-nova5", "products-games", "condition-new"}, {"Nova 5", "Games", "New"}),
           savedSearch("Ember Circuit", "ember")});
    openList();
    const auto textsOf = [](HVWatchlistItemCell& cell) {
        return std::vector<platform::Rect>{rowlook::frameInRow(*cell.titleLabel(), cell),
                                           rowlook::frameInRow(*cell.filterLabel(), cell)};
    };
    std::vector<std::vector<platform::Rect>> before;
    for (int i = 0; i < 3; ++i)
        before.push_back(textsOf(*row(i)));

    list->startEditing();
    settleAll(1);
    rowlook::keepPicture(*shell->window, "savedsearches", "saved-searches-editing");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto cell = row(i);
        ASSERT_TRUE(cell->reorderControl());
        const platform::Rect box = rowlook::frameInRow(*cell->checkBtn(), *cell);
        const platform::Rect grip = rowlook::frameInRow(*cell->reorderControl(), *cell);
        EXPECT_GE(box.minX(), 0) << "the check box shows";
        const std::shared_ptr<platform::Label> labels[] = {cell->titleLabel(), cell->filterLabel()};
        for (std::size_t t = 0; t < std::size(labels); ++t) {
            const auto& label = *labels[t];
            const platform::Rect text = rowlook::frameInRow(label, *cell);
            EXPECT_FALSE(rowlook::cover(*cell->checkBtn(), label, *cell)) << label.text();
            EXPECT_GE(text.minX(), box.maxX()) << label.text() << " starts right of the check box";
            EXPECT_LE(text.minX() - before[static_cast<std::size_t>(i)][t].minX(),
                      HVWatchlistItemCell::kOffset)
                << label.text() << " moves no further than the check box needs";
            EXPECT_LE(text.maxX(), grip.minX()) << label.text() << " ends before the reorder grip";
        }
    }

    list->startEditing();
    settleAll(1);
    rowlook::keepPicture(*shell->window, "savedsearches", "saved-searches-done");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto cell = row(i);
        EXPECT_LE(rowlook::frameInRow(*cell->checkBtn(), *cell).maxX(), 0) << "the check box is away";
        const auto after = textsOf(*cell);
        for (std::size_t t = 0; t < after.size(); ++t)
            EXPECT_EQ(after[t], before[static_cast<std::size_t>(i)][t]) << "the texts are back in place";
    }
}

// A finger on a grip in multi-select mode, slowly, quickly or after resting on it first: the row
// lifts and follows, and where it is let go is the new order, on screen, in the store and after a
// restart. Two identical saved searches both stay.
TEST_F(SavedSearchListTest, DraggingAGripMovesTheRowAndStoresTheNewOrder) {
    struct Case {
        const char* name;
        int from;
        double rows; // how far the finger goes, in rows (down is positive)
        int steps;
        double rest;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"slowly down", 0, 2, 40, 0, {"Search 2", "Twin", "Search 1", "Twin"}},
        {"quickly up", 3, -3, 2, 0, {"Twin", "Search 1", "Search 2", "Twin"}},
        {"after resting on the grip", 1, 1, 12, 1.0, {"Search 1", "Twin", "Search 2", "Twin"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store({savedSearch("Search 1", "one"), savedSearch("Search 2", "two"), savedSearch("Twin", "same"),
               savedSearch("Twin", "same")});
        openList();
        tapInWindow(*list->editButton()->customView());
        settleAll(1);
        ASSERT_TRUE(list->isMultiEditing());
        auto dragged = row(c.from);
        ASSERT_TRUE(dragged && dragged->reorderControl());
        const double top = dragged->frame().y();
        const platform::Point start = centreInWindow(*dragged->reorderControl());
        const platform::Point end = start + platform::Point(0, c.rows * HVWatchlistItemCell::kHeight);
        fingerDownAndMove(start, end, c.steps, c.rest);
        // Held still a moment, a frame laid out now and then: the others have slid aside.
        for (int frame = 0; frame < 30; ++frame) {
            advance(1.0 / 60);
            shell->window->layoutIfNeeded();
        }
        EXPECT_NEAR(dragged->frame().y() - top, end.y - start.y, 1) << "the row follows the finger";
        EXPECT_EQ(list->tableView()->subviews().back(), dragged) << "the held row is drawn above the rest";
        // Every other saved search in a slot of its own, and the one slot left open under the held row.
        std::set<double> slots;
        for (const auto& cell : list->tableView()->visibleCells())
            if (cell != dragged)
                slots.insert(cell->layer().presentation().position.y - HVWatchlistItemCell::kHeight / 2);
        std::vector<double> open;
        for (int slot = 0; slot < 4; ++slot)
            if (!slots.count(slot * HVWatchlistItemCell::kHeight))
                open.push_back(slot * HVWatchlistItemCell::kHeight);
        EXPECT_EQ(slots.size(), 3u) << "no saved search lies on another or out of its slot";
        ASSERT_EQ(open.size(), 1u);
        EXPECT_NEAR(dragged->frame().y(), open.front(), HVWatchlistItemCell::kHeight / 2)
            << "the open slot is the one under the held row";
        if (&c == &cases[0])
            rowlook::keepPicture(*shell->window, "savedsearches", "saved-searches-lifted");
        fingerUp(end);
        EXPECT_EQ(shownTitles(), c.order);
        EXPECT_EQ(storedTitles(), c.order);
        // Started again: the list reads the file afresh.
        platform::UserDefaults::setStandardPath(dataFile());
        openList();
        EXPECT_EQ(shownTitles(), c.order);
    }
}

// More saved searches than the list shows, in multi-select mode: a grip carried down over the SELECT
// ALL / DELETE bar or on below the window, or up under the navigation bar when the list is scrolled,
// takes the list to its end, and leaves every slot in view with its saved search drawn, the one
// sliding into the last (or first) slot in view too; only the slot the held row lands in may stand open.
TEST_F(SavedSearchListTest, ARowCarriedPastTheListsEdgeLeavesNoOtherSlotInViewEmpty) {
    const double windowHeight = shell->window->bounds().height();
    const double height = HVWatchlistItemCell::kHeight;
    struct Case {
        const char* name;
        bool scrolled; // the list at its end, the row carried up
        double past;   // how far past the list's edge the finger ends
        int lands;     // where the held row lands (from the end when negative)
    };
    const Case cases[] = {
        {"down over the bar", false, 40, -1},
        {"down off the window", false, windowHeight, -1},
        {"up under the navigation bar, scrolled", true, 30, 0},
        {"up off the window, scrolled", true, windowHeight, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeNumbered(12);
        openList();
        tapInWindow(*list->editButton()->customView());
        settleAll(1);
        ASSERT_TRUE(list->isMultiEditing());
        auto table = list->tableView();
        if (c.scrolled) {
            table->setContentOffset({0, table->contentSize().height - table->bounds().height()});
            settleAll(1);
        }
        auto cells = table->visibleCells();
        std::sort(cells.begin(), cells.end(),
                  [](const auto& a, const auto& b) { return a->frame().y() < b->frame().y(); });
        // The first row wholly in view going down, the last one going up.
        std::shared_ptr<platform::TableViewCell> dragged;
        for (const auto& cell : cells)
            if (cell->frame().y() >= table->bounds().minY() && cell->frame().maxY() <= table->bounds().maxY())
                if (!dragged || c.scrolled)
                    dragged = cell;
        ASSERT_TRUE(dragged && dragged->reorderControl());
        const std::string title = shownTitles().at(
            static_cast<std::size_t>(std::find(cells.begin(), cells.end(), dragged) - cells.begin()));
        const platform::Point start = centreInWindow(*dragged->reorderControl());
        const platform::Rect shown = table->bounds();
        const double edge =
            table->convertPointToView({0, c.scrolled ? shown.minY() : shown.maxY()}, nullptr).y;
        const platform::Point end(start.x, c.scrolled ? edge - c.past : edge + c.past);
        fingerDownAndMove(start, end, 20);
        // Held there until the list has come to its end and the rows have slid.
        for (int frame = 0; frame < 180; ++frame) {
            advance(1.0 / 60);
            shell->window->layoutIfNeeded();
        }
        const platform::Rect inView = table->bounds();
        EXPECT_EQ(inView.minY(),
                  c.scrolled ? table->minimumContentOffset().y : table->maximumContentOffset().y);
        std::vector<double> open;
        for (double top = std::floor(inView.minY() / height) * height; top < inView.maxY(); top += height) {
            int drawn = 0;
            for (const auto& cell : table->visibleCells())
                if (cell != dragged && cell->alpha() == 1 &&
                    cell->layer().presentation().position.y - height / 2 == top)
                    ++drawn;
            EXPECT_LE(drawn, 1) << "two rows in the slot at " << top;
            if (drawn == 0)
                open.push_back(top);
        }
        if (!c.scrolled && c.past > 100)
            rowlook::keepPicture(*shell->window, "savedsearches", "saved-searches-carried-off");
        fingerUp(end);
        const auto stored = storedTitles();
        ASSERT_EQ(stored.size(), 12u);
        const int lands = c.lands < 0 ? static_cast<int>(stored.size()) + c.lands : c.lands;
        EXPECT_EQ(stored.at(static_cast<std::size_t>(lands)), title);
        const double landing = lands * height;
        EXPECT_LE(open.size(), 1u) << "slots left open in view: " << testing::PrintToString(open);
        for (double top : open)
            EXPECT_EQ(top, landing) << "the slot at " << top << " stands open, not under the held row";
    }
}

// Nine saved searches in multi-select mode, the first one's grip carried below the list's end, over
// the SELECT ALL / DELETE bar, and held there: the list scrolls on its own to its end while the held
// row stays whole in view above the bar; let go there, the saved search is the last one, on screen, in
// the store and after a restart.
TEST_F(SavedSearchListTest, ARowHeldBelowTheListsEndScrollsTheListToItsEnd) {
    storeNumbered(9);
    openList();
    tapInWindow(*list->editButton()->customView());
    settleAll(1);
    ASSERT_TRUE(list->isMultiEditing());
    auto table = list->tableView();
    const double end = table->maximumContentOffset().y;
    ASSERT_GT(end, 0) << "more saved searches than the list shows";
    ASSERT_EQ(table->contentOffset().y, 0);
    auto dragged = row(0);
    ASSERT_TRUE(dragged && dragged->reorderControl());
    const platform::Rect listInWindow = table->convertRectToView(table->bounds(), nullptr);
    const platform::Point start = centreInWindow(*dragged->reorderControl());
    const platform::Point below(start.x, listInWindow.maxY() + 25);
    fingerDownAndMove(start, below, 20);
    bool pictured = false;
    for (int frame = 0; frame < 150; ++frame) {
        advance(1.0 / 60);
        shell->window->layoutIfNeeded();
        const platform::Rect shown = dragged->convertRectToView(dragged->bounds(), nullptr);
        ASSERT_GE(shown.minY(), listInWindow.minY() - 1e-9) << "frame " << frame;
        ASSERT_LE(shown.maxY(), listInWindow.maxY() + 1e-9) << "frame " << frame << ": not under the bar";
        const double offset = table->contentOffset().y;
        if (!pictured && offset > end / 3 && offset < end) {
            rowlook::keepPicture(*shell->window, "savedsearches", "saved-searches-autoscrolling");
            pictured = true;
        }
    }
    EXPECT_TRUE(pictured) << "the list was seen on its way";
    EXPECT_EQ(table->contentOffset().y, end) << "held 2.5 seconds, the list is at its end";
    fingerUp(below);
    const std::vector<std::string> order = {"Search 2", "Search 3", "Search 4", "Search 5", "Search 6",
                                            "Search 7", "Search 8", "Search 9", "Search 1"};
    EXPECT_EQ(storedTitles(), order);
    EXPECT_EQ(table->contentOffset().y, end);
    ASSERT_TRUE(row(8));
    EXPECT_EQ(row(8)->titleLabel()->text(), "Search 1");
    EXPECT_EQ(shownTitles().back(), "Search 1");
    // Started again: the list reads the file afresh.
    platform::UserDefaults::setStandardPath(dataFile());
    openList();
    std::vector<std::string> listed;
    for (const auto& item : list->watchlistItems())
        listed.push_back(item->title());
    EXPECT_EQ(listed, order);
    list->tableView()->setContentOffset({0, list->tableView()->maximumContentOffset().y});
    shell->window->layoutIfNeeded();
    EXPECT_EQ(shownTitles().back(), "Search 1");
}

TEST_F(SavedSearchListTest, SwipeEditOpensTheEditorAndTheSearchComesBackOnTop) {
    storeNumbered(3);
    openList();
    swipeButton(2, "Edit");
    settleAll(1);
    auto opened = std::dynamic_pointer_cast<HVCreateWatchlistItemVC_iphone>(navigation->topViewController());
    ASSERT_TRUE(opened) << "Edit opens the editor";
    EXPECT_EQ(opened->titleCell()->titleTextField()->text(), "Search 3");
    EXPECT_EQ(storedTitles().size(), 3u);
    opened->onCloseButtonAction();
    settleAll(1);
    EXPECT_EQ(navigation->topViewController(), list);
    EXPECT_EQ(storedTitles(), (std::vector<std::string>{"Search 3", "Search 1", "Search 2"}));
    EXPECT_EQ(row(0)->titleLabel()->text(), "Search 3");
}

} // namespace
