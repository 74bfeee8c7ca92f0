#pragma once
// The saved-search editor ("Shop~iphone"/"Shop_Create_Watchlist_Item_Screen_ID"): a card over the
// application with the title and search-term rows and the catalogue's facets as expandable rows.
// Opened new (from the list's add button), on a stored saved search (the list's Edit) or on the
// search screen's current search. Approve stores the saved search at the top of "WatchListArray";
// close stores it only when editing (the stored one stays until the editor replaces it).
//
// Chosen facet values are kept as (id, name) pairs, taken from the saved search itself when one is
// loaded, so a failed or overtaken facet request never loses them. Each facet request carries a tag;
// an answer that is not the newest is dropped.
#include "collection/HVWatchlistNewItemSearchTermCell.h"

#include "shop/HVFilterOptionsContainerCell.h"
#include "shop/HVSavedSearchEditing.h"

#include "shell/widgets/HVTableViewController.h"

#include "platform/foundation/Json.h"
#include "platform/ui/Image.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Button;
class ImageView;
class Label;
class TableView;
class View;
} // namespace platform
class Filter;
class HVWatchlistFilterHeaderView;
class HVWatchlistNewItemTitleCell;
class WatchListItem;

class HVCreateWatchlistItemVC_iphone : public HVTableViewController,
                                       public HVSavedSearchEditing,
                                       public HVWatchlistNewItemSearchTermCellDelegate,
                                       public HVFilterOptionsContainerCellDelegate {
public:
    static constexpr const char* kStoryboard = "Shop~iphone";
    static constexpr const char* kIdentifier = "Shop_Create_Watchlist_Item_Screen_ID";
    static constexpr const char* kAddedToast = "%@ added to Saved Searches";
    static constexpr double kCloseDuration = 0.25;
    // The facets shown, in this order.
    static const std::vector<std::string>& facetNames();

    static std::shared_ptr<HVCreateWatchlistItemVC_iphone> create();
    std::string className() const override { return "HVCreateWatchlistItemVC_iphone"; }
    // White on the card's red bar and the darkened application.
    platform::StatusBarStyle preferredStatusBarStyle() const override {
        return platform::StatusBarStyle::LightContent;
    }

    // The lowest "SavedSearchNN" not taken by a stored title (the saved search being edited aside).
    std::string defaultTitle() const;

    // Opening (the view is loaded first).
    void loadNewItem();
    void loadItemToEdit(const std::shared_ptr<WatchListItem>& item);
    void saveSearchWatchlist(const std::shared_ptr<WatchListItem>& item) override;
    void setDelegate(std::weak_ptr<HVCreateWatchlistItemVC_iphoneDelegate> delegate) override {
        m_delegate = std::move(delegate);
    }

    // Actions.
    void onApproveButtonAction();
    void onCloseButtonAction();
    void onDismissAction();
    void createWatchlistItem();
    void removeView();
    // A picture of the application behind the editor (its tab view).
    platform::ImagePtr makeWindowImage() const;

    // HVWatchlistNewItemSearchTermCellDelegate
    void searchTermUpdated(const std::string& text) override;
    // HVFilterOptionsContainerCellDelegate
    void containerSizeUpdated(const std::shared_ptr<HVFilterOptionsContainerCell>& cell) override;
    void filterSelected(const std::string& filterId, const std::string& filterName) override;
    void filterUnselected(const std::string& filterId, const std::string& filterName) override;

    // State, for tests.
    bool loadingWatchlistItem() const { return m_loadingWatchlistItem; }
    bool comingFromSearch() const { return m_comingFromSearch; }
    const platform::Json& searchValues() const { return *m_searchValues; }
    int searchServiceTag() const { return m_searchServiceTag; }
    std::vector<std::string> filterList() const;
    std::vector<std::string> filterNamesList() const;
    const std::vector<std::shared_ptr<Filter>>& defaultFilter() const { return m_defaultFilter; }
    const std::vector<std::shared_ptr<HVFilterOptionsContainerCell>>& facetRows() const {
        return m_facetRows;
    }
    const std::shared_ptr<HVWatchlistFilterHeaderView>& filterView() const { return m_filterView; }
    const std::shared_ptr<HVWatchlistNewItemTitleCell>& titleCell() const { return m_titleCell; }
    const std::shared_ptr<HVWatchlistNewItemSearchTermCell>& searchTermCell() const {
        return m_searchTermCell;
    }
    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }

    // The table.
    int numberOfSectionsInTableView(platform::TableView&) override { return 2; }
    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForHeaderInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::View> tableViewViewForHeaderInSection(platform::TableView&,
                                                                    int section) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

private:
    // A refresh after a term change rebuilds only the facet section, so the term's field, still in
    // the window, keeps the keyboard while the customer types.
    enum class Request { First, Item, Refresh, TermRefresh };
    // The first build of a loaded saved search's facets is animated this long.
    static constexpr double kItemBuildDuration = 0.05;
    void loadItem(const std::shared_ptr<WatchListItem>& item);
    void sendFacetRequest(Request kind, bool overlay);
    void facetsAnswered(Request kind, int tag, const std::vector<std::shared_ptr<Filter>>& filters);
    std::vector<std::shared_ptr<Filter>> namedPick(const std::vector<std::shared_ptr<Filter>>& filters,
                                                   std::vector<std::string>* names) const;
    void createFilterCells(bool onlyFacets = false);
    void updateFilterCells(bool onlyFacets);
    void reloadFacets(bool onlyFacets);
    std::shared_ptr<HVFilterOptionsContainerCell> makeRow(const std::shared_ptr<Filter>& facet, int load);
    void chosenChanged();
    // The term to send and store for what the term row shows: the loaded saved search's own while
    // the row shows it, else the row's text.
    std::string termFor(const std::string& shown) const;
    // After the first build of a loaded saved search: its values on again, then a refresh.
    void restoreChosenValues();
    void removeOverlay();

    std::weak_ptr<HVCreateWatchlistItemVC_iphoneDelegate> m_delegate;
    std::unique_ptr<platform::Json> m_searchValues;
    int m_searchServiceTag = 0;
    bool m_loadingWatchlistItem = false;
    bool m_comingFromSearch = false;
    bool m_closing = false;
    // The stored saved search being edited; replaced when the editor stores its result.
    std::shared_ptr<WatchListItem> m_editedItem;
    // The loaded saved search's term as it was given (entities and all); the row shows it decoded.
    std::string m_givenTerm;
    // (id, name); a value that joined from the stored selection of a newer answer has no name.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_chosen;
    std::vector<std::shared_ptr<Filter>> m_filtersArray;
    std::vector<std::shared_ptr<Filter>> m_defaultFilter;
    bool m_builtFacets = false;
    std::string m_lastSelectedCellTitle;
    std::vector<std::shared_ptr<HVFilterOptionsContainerCell>> m_facetRows;
    std::shared_ptr<HVWatchlistFilterHeaderView> m_filterView;
    std::shared_ptr<HVWatchlistNewItemTitleCell> m_titleCell;
    std::shared_ptr<HVWatchlistNewItemSearchTermCell> m_searchTermCell;

    std::shared_ptr<platform::View> m_titleView;
    std::shared_ptr<platform::Label> m_titleLabel;
    std::shared_ptr<platform::View> m_blackBackground;
    std::shared_ptr<platform::ImageView> m_backgroundImageView;
    std::shared_ptr<platform::ImageView> m_bluredBackgroundImageView;
    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<platform::Button> m_approveButton;
    std::shared_ptr<platform::Button> m_closeButton;
};
