/*
 * Declares one controller that is at once the table's data source and delegate, the delegate of
 * each watchlist cell, of swipeable cells and of alert views. Every table, cell, swipe and alert
 * callback therefore lands on this object and shares its item vector and mode flags. Rows have one
 * fixed height taken from the cell class and show no built-in insert or delete badge. Rows can be
 * dragged only while multi-select is on. The read-only accessors expose the items, the mode and
 * the widgets for tests.
 */
#pragma once
// "SAVED SEARCHES" ("Shop~iphone"/"HVEditWatchlistVC_iphone"): the saved searches stored on the
// device, top row first. A tap runs one on the search screen; EDIT turns on multi-select (check
// boxes, select all, delete, reorder); a swipe offers "Delete" and "Edit"; the add button opens the
// editor for a new one. Every change rewrites the whole stored list.
#include "collection/HVWatchlistItemCell.h"

#include "shell/widgets/HVTableViewController.h"

#include "platform/ui/AlertView.h"

#include <memory>
#include <vector>

namespace platform {
class BarButtonItem;
class Button;
class Label;
class TableView;
class View;
} // namespace platform
class WatchListItem;

class HVEditWatchlistVC_iphone : public HVTableViewController,
                                 public HVWatchlistItemCellDelegate,
                                 public platform::SwipeableCellDelegate,
                                 public platform::AlertViewDelegate {
public:
    static constexpr const char* kStoryboard = "Shop~iphone";
    static constexpr const char* kIdentifier = "HVEditWatchlistVC_iphone";
    static constexpr const char* kCreateSegue = "Watchlist To Create Watchlist Item Segue";
    static constexpr const char* kTitle = "SAVED SEARCHES";
    static constexpr int kSelectAllTag = 27;
    static constexpr int kDeselectAllTag = 28;
    // showDeleteAlert takes a tag, and this value lets the single
    // alertViewDidDismissWithButtonIndex callback tell which alert closed.
    static constexpr int kSwipeDeleteAlertTag = 1001;
    // Height of the bar that layoutControlBar shows or hides. Changing it moves the bar's extent
    // and nothing else declared here.
    static constexpr double kControlBarHeight = 50;

    static std::shared_ptr<HVEditWatchlistVC_iphone> create();
    std::string className() const override { return "HVEditWatchlistVC_iphone"; }

    // Actions.
    void startEditing();
    void addNewItemToWatchList();
    void onSelectAll();
    void onDelete();
    void handleDelete();
    void setEditing(bool editing, bool animated);

    // HVWatchlistItemCellDelegate
    void updateCellSelectionStatus(HVWatchlistItemCell& cell) override;
    // SwipeableCellDelegate
    void swipeableCellDidTapRightButtonAtIndex(platform::SwipeableCell& cell, int index) override;
    // AlertViewDelegate
    void alertViewDidDismissWithButtonIndex(platform::AlertView& alert, int buttonIndex) override;

    void prepareForSegue(platform::Segue& segue, const void* sender) override;

    // State, for tests.
    const std::vector<std::shared_ptr<WatchListItem>>& watchlistItems() const { return m_watchlistItems; }
    bool isMultiEditing() const { return m_isMultiEditing; }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<platform::View>& emptyWatchListView() const { return m_emptyWatchListView; }
    const std::shared_ptr<platform::Button>& selectBtn() const { return m_selectBtn; }
    const std::shared_ptr<platform::Button>& deleteBtn() const { return m_deleteBtn; }
    const std::shared_ptr<platform::Button>& addBtn() const { return m_addBtn; }
    const std::shared_ptr<platform::BarButtonItem>& editButton() const { return m_editButton; }
    const std::shared_ptr<platform::BarButtonItem>& doneButton() const { return m_doneButton; }

    // The table.
    int tableViewNumberOfRowsInSection(platform::TableView&, int) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    // Reads the cell's own constant, so a change to the watchlist cell's height needs no edit in
    // this class.
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
        return HVWatchlistItemCell::kHeight;
    }
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                          const platform::IndexPath& indexPath) override;
    // Returns None for every row, so editing mode draws no insert or delete badge. Removal has to
    // come from elsewhere, such as the swipe buttons.
    platform::TableViewCellEditingStyle
    tableViewEditingStyleForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
        return platform::TableViewCellEditingStyle::None;
    }
    // Every row reports editable. Whether a row can actually be dragged is decided separately by
    // tableViewCanMoveRowAtIndexPath.
    bool tableViewCanEditRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
        return true;
    }
    // Reordering follows the multi-select flag: outside that mode no row offers a drag handle,
    // even though all rows are editable.
    bool tableViewCanMoveRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
        return m_isMultiEditing;
    }
    void tableViewMoveRowAtIndexPath(platform::TableView&, const platform::IndexPath& from,
                                     const platform::IndexPath& to) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

private:
    void store();
    void refreshChrome(bool animated);
    void enableDeleteBtn(bool enabled);
    void setSelectAll(bool selectAll);
    void showDeleteAlert(int tag);
    std::vector<std::shared_ptr<HVWatchlistItemCell>> visibleRows() const;
    void layoutControlBar(bool shown);

    // Backs the table, with row i showing element i. The reference that watchlistItems() returns
    // stays bound to this member, so callers see later changes to it.
    std::vector<std::shared_ptr<WatchListItem>> m_watchlistItems;
    std::shared_ptr<WatchListItem> m_itemToEdit;
    bool m_isEditingWatchlistItem = false;
    // Read by tableViewCanMoveRowAtIndexPath and reported by isMultiEditing. Toggling it changes
    // which rows can be dragged.
    bool m_isMultiEditing = false;
    bool m_buttonSelected = false;
    bool m_controlBarMoving = false;
    std::shared_ptr<WatchListItem> m_swipedItem;
    std::shared_ptr<platform::BarButtonItem> m_editButton;
    std::shared_ptr<platform::BarButtonItem> m_doneButton;
    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<platform::View> m_emptyWatchListView;
    std::shared_ptr<platform::View> m_controlView;
    std::shared_ptr<platform::Button> m_selectBtn;
    std::shared_ptr<platform::Button> m_deleteBtn;
    std::shared_ptr<platform::Button> m_addBtn;
};
