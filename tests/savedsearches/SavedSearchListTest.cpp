// The saved-search list: the empty state, multi-select with select all and bulk delete, swipe
// delete and edit, and reordering, over the scripted transport.
#include "savedsearches/SavedSearchesTestSupport.h"

#include "support/RowLook.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"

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
    void swipeButton(int rowIndex, int button) {
        auto cell = row(rowIndex);
        ASSERT_TRUE(cell);
        cell->open(false);
        tap(cell->rightButtons()[static_cast<std::size_t>(button)]);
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
    swipeButton(0, 0);
    answerAlert(0);
    EXPECT_EQ(storedTitles().size(), 3u);
    EXPECT_FALSE(list->watchlistItems()[0]->cellSelected());
    swipeButton(1, 0);
    answerAlert(1);
    EXPECT_EQ(storedTitles(), (std::vector<std::string>{"Search 1", "Search 3"}));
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

TEST_F(SavedSearchListTest, ReorderingIsStoredAndKeepsIdenticalSavedSearches) {
    store({savedSearch("Twin", "same"), savedSearch("Twin", "same"), savedSearch("Other", "else")});
    openList();
    list->startEditing();
    settleAll(1);
    // As the table reports a row dragged by its reorder control.
    list->tableView()->moveRowAtIndexPath({0, 2}, {0, 0});
    list->tableViewMoveRowAtIndexPath(*list->tableView(), {0, 2}, {0, 0});
    settleAll();
    EXPECT_EQ(storedTitles(), (std::vector<std::string>{"Other", "Twin", "Twin"}));
}

TEST_F(SavedSearchListTest, SwipeEditOpensTheEditorAndTheSearchComesBackOnTop) {
    storeNumbered(3);
    openList();
    swipeButton(2, 1);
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
