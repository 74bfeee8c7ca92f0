#pragma once
// The "MY LIBRARY" screen, initial scene of "GameLibrary~iphone": the member's I HAVE, I WANT and I
// HAD lists, one shown at a time under the segments, each loaded 20 at a time with a more-results
// row; a row swiped left moves its game to another list or deletes it; a tap opens the product page.
// The footer adds games through the product search and opens the alerts, whose count shows in a badge.
//
// Paging: one page request per list at a time; a reload starts a new generation and older answers
// are dropped; the next page follows the rows loaded; an empty or short page ends the list; a game
// already listed is not listed twice. A first page shows only when its list is the one selected,
// and only the shown list's failure covers the table. Moves and deletes find their game by its key
// when the answer comes, so overlapping answers never remove another row.
#include "shell/HVNavigationHooks.h"
#include "shell/widgets/HVMoreSearchButtonCell.h"
#include "shell/widgets/HVTableViewController.h"

#include "platform/ui/SwipeableCell.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class TableView;
class View;
} // namespace platform
class GameLibraryItem;
class HVSegmentedControl;

class HVGameLibrary_iphoneViewController : public HVTableViewController,
                                           public platform::SwipeableCellDelegate,
                                           public HVMoreSearchButtonCellDelegate,
                                           public HVDismissing {
public:
    using Items = std::vector<std::shared_ptr<GameLibraryItem>>;

    static constexpr const char* kStoryboard = "GameLibrary~iphone";
    static constexpr const char* kSceneName = "HVGameLibrary_iphoneViewController";
    static constexpr const char* kDetailSegue = "GameLibraryToDetail";
    static constexpr const char* kTitle = "MY LIBRARY";
    static constexpr int kPageSize = 20;
    static constexpr int kHave = 0;
    static constexpr int kWant = 1;
    static constexpr int kHad = 2;
    static constexpr int kBadgeLabelTag = 88;
    static constexpr double kMoreRowHeight = 44;
    static constexpr double kFooterHeight = 50;
    static constexpr const char* kEmptyListText = "You have no items in this Game Library list.";
    static constexpr const char* kFailureText = "Unable to update your game libary.";

    static std::shared_ptr<HVGameLibrary_iphoneViewController> create();
    HVGameLibrary_iphoneViewController();
    ~HVGameLibrary_iphoneViewController() override;
    std::string className() const override { return "HVGameLibrary_iphoneViewController"; }

    // Every library screen reloads everything the next time it appears.
    static void listsShouldUpdate();
    static bool listsAreStale();

    // Loading a list's page: make it the shown list (ignored unless it is selected), from page 1.
    void updateHaveListSetToCurrList(bool setToCurrList, bool clearCache);
    void updateWantListSetToCurrList(bool setToCurrList, bool clearCache);
    void updateHadListSetToCurrList(bool setToCurrList, bool clearCache);
    void reloadCurrentListDataForType(int listType, bool scrollToTop);
    void moreSearchResults() override;
    void fetchAlerts();

    // Actions.
    void valueChanged();
    void haveBtnAction();
    void wantBtnAction();
    void hadBtnAction();
    void addItemBtnAction();
    void alertBtnAction();
    void willDismiss() override;
    // The swipe buttons: 0 deletes, 1 and 2 move (see HVGameLibraryCellTableViewCell).
    void swipeButtonTapped(int listType, const std::shared_ptr<GameLibraryItem>& item, int button);
    // False when another move is under way.
    bool moveItemToList(const std::shared_ptr<GameLibraryItem>& item, int fromList, int toList);
    // False when that game's delete is already under way.
    bool deleteItemFromList(const std::shared_ptr<GameLibraryItem>& item, int fromList);

    // platform::SwipeableCellDelegate.
    void swipeableCellDidTapRightButtonAtIndex(platform::SwipeableCell& cell, int index) override;

    // The table.
    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                          const platform::IndexPath& path) override;
    void prepareForSegue(platform::Segue& segue, const void* sender) override;

    const Items& product_haves() const { return m_lists[kHave].items; }
    const Items& product_wants() const { return m_lists[kWant].items; }
    const Items& product_hads() const { return m_lists[kHad].items; }
    const Items& listItems(int listType) const;
    std::int64_t totalCount(int listType) const;
    std::int64_t have_totalCount() const { return totalCount(kHave); }
    std::int64_t want_totalCount() const { return totalCount(kWant); }
    std::int64_t had_totalCount() const { return totalCount(kHad); }
    int currListType() const { return m_currListType; }
    const Items& currListData() const { return listItems(m_currListType); }
    // Whether the shown list shows its more-results row.
    bool showsMoreRow() const;
    bool gettingMoreResults() const;
    bool performingBtnAction() const { return m_performingBtnAction; }
    const std::shared_ptr<Items>& alerts() const { return m_alerts; }

    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<HVSegmentedControl>& segControl() const { return m_segControl; }
    const std::shared_ptr<platform::View>& footerView() const { return m_footerView; }
    const std::shared_ptr<platform::Button>& addItemControl() const { return m_addItemControl; }
    const std::shared_ptr<platform::Button>& alertsControl() const { return m_alertsControl; }
    const std::shared_ptr<platform::ImageView>& iconNotificationCircle() const {
        return m_iconNotificationCircle;
    }
    const std::shared_ptr<platform::LayoutConstraint>& addItemControlTrailingSpace() const {
        return m_addItemControlTrailingSpace;
    }
    // The badge's text ("" before any alerts arrived).
    std::string badgeText() const;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    struct LibraryList {
        Items items;
        std::int64_t total = -1;
        bool loading = false;
        bool exhausted = false;
        int generation = 0;
    };

    void buildViews();
    void layoutScreen();
    void loadList(int listType, bool fromFirstPage);
    void listPageArrived(int listType, int generation, bool fromFirstPage, const Items& items,
                         std::int64_t total);
    void listPageFailed(int listType, int generation);
    void showNoDataViewIfNeeded(int listType);
    void removeItem(int listType, const std::string& key);
    void refreshModifiedLists(int fromList, int toList);
    void setupAlertView();
    void drawAlertsNofitication();
    void openProduct(const std::shared_ptr<GameLibraryItem>& item);

    LibraryList m_lists[3];
    int m_currListType = kHave;
    bool m_performingBtnAction = false;
    bool m_fetchingProduct = false;
    std::set<std::string> m_deleting;
    std::shared_ptr<Items> m_alerts;

    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<HVSegmentedControl> m_segControl;
    std::shared_ptr<platform::View> m_footerView;
    std::shared_ptr<platform::Button> m_addItemControl;
    std::shared_ptr<platform::Button> m_alertsControl;
    std::shared_ptr<platform::ImageView> m_iconNotificationCircle;
    std::shared_ptr<platform::LayoutConstraint> m_addItemControlTrailingSpace;
};
