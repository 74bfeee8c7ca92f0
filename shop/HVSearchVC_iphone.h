#pragma once
// The product search screen ("Popup~iphone"/"Pop_Up_Search_ID"): a search bar (the field with
// title suggestions from the third character, and the scan button) over a blurred snapshot of the
// screen it came from. The first answer slides the bar away and shows the facet panel and the sort
// bar over the results, listed twenty at a time with a trailing more-results row that asks for the
// next page as soon as it is built. A tapped result is fetched ("COM-" + id) and shown on the
// product page. The navigation bar carries a search button (back to a new search) and a cart button;
// its back button leaves to the tab's root, or one level when asked.
//
// Paging: one page request at a time, none while a search that replaces the list is under way; an
// answer whose result tag is not the latest is dropped; the more-results row follows a page while the
// total reaches the end of the pages listed; an empty page, or an answer without paging values, ends
// the paging; a row already listed (the same product in the same condition) is not listed again.
// After any failure the row spins only while its page is on its way, else it waits for a tap. The
// search button closes a search: whatever is still on its way for it is dropped when it lands.
//
// A sort or facet change that fails leaves the list as it was, so the sort bar, the facet panel and
// the search values go back to what the list was searched with.
#include "shop/HVFilterView.h"
#include "shop/HVSavedSearchEditing.h"
#include "shop/HVSortView.h"
#include "shop/HVZXingScannerVC.h"

#include "shell/HVBackgroundImageReceiving.h"
#include "shell/HVNavigationHooks.h"
#include "shell/HVSearchPerforming.h"
#include "shell/widgets/HVMoreSearchButtonCell.h"
#include "shell/widgets/HVTableViewController.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Button;
class ImageView;
class LayoutConstraint;
class TableView;
class View;
} // namespace platform
class Filter;
class HVNavigationController;
class HVSearchProductCell;
class Product;
class WatchListItem;

class HVSearchVC_iphoneDelegate {
public:
    virtual ~HVSearchVC_iphoneDelegate() = default;
    virtual void searchFinishedAnimating() = 0;
};

class HVSearchVC_iphone : public HVTableViewController,
                          public platform::TextFieldDelegate,
                          public HVFilterViewDelegate,
                          public HVSortViewDelegate,
                          public HVMoreSearchButtonCellDelegate,
                          public HVZXingScannerVCDelegate,
                          public HVCreateWatchlistItemVC_iphoneDelegate,
                          public HVSearchPerforming,
                          public HVBackgroundImageReceiving,
                          public HVNavBarBackHandling,
                          public HVDismissing {
public:
    static constexpr const char* kStoryboard = "Popup~iphone";
    static constexpr const char* kIdentifier = "Pop_Up_Search_ID";
    static constexpr const char* kTypeAheadCellIdentifier = "TypeAHeadCell";
    static constexpr const char* kBarcodeScanSegue = "Barcode Scan Segue";
    static constexpr const char* kWatchlistEditorScene = "Shop_Create_Watchlist_Item_Screen_ID";
    static constexpr int kTypeAheadLabelTag = 101;
    static constexpr int kTypeAheadBackgroundTag = 100;
    static constexpr int kDefaultResultsPerPage = 20;
    static constexpr double kKeyboardInset = 216.0;
    static constexpr double kSearchBarHeight = 50;
    static constexpr double kSortViewHeight = 40;
    static constexpr double kSlideDuration = 0.25;
    static constexpr double kBlurRadius = 10.0;
    static constexpr double kBlurTintAlpha = 0.87;
    static constexpr double kTypeAheadRowHeight = 44;
    static constexpr const char* kNoDataText = "No search data to display at this time.";
    static constexpr const char* kFiltersFailedText = "Unable to load Filters.";
    static constexpr const char* kSortFailedText = "Unable to retrieve data.";
    static constexpr const char* kMoreFailedText = "UNABLE TO FETCH MORE SEARCH RESULTS";
    static constexpr const char* kProductFailedText = "Unable to load product.";
    static constexpr const char* kTypeAheadFailedText = "Unable to load Type-A-Head.";

    static std::shared_ptr<HVSearchVC_iphone> create();
    HVSearchVC_iphone();
    ~HVSearchVC_iphone() override;
    std::string className() const override { return "HVSearchVC_iphone"; }

    // Operations offered to other screens.
    void setBackgroundImage(platform::ImagePtr image) override;
    void setShouldPopToPreviousViewController(bool value) { m_shouldPopToPreviousViewController = value; }
    bool shouldPopToPreviousViewController() const { return m_shouldPopToPreviousViewController; }
    void handleNavBarBack() override;
    void willDismiss() override;
    void performSearch();
    void moreSearchResults() override;
    void parseSearch(const platform::Json&) {}
    std::shared_ptr<HVSearchVC_iphoneDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<HVSearchVC_iphoneDelegate> delegate) { m_delegate = std::move(delegate); }

    // Entry operations: a search decided outside the screen (the view must be loaded first).
    void performSearchWithSearchTerm(const std::string& term, const std::string& sortBy,
                                     const std::vector<std::string>& filters, bool forShop) override;
    void performSearchFilterCategoryName(const std::string& filterName, const std::string& categoryName,
                                         bool forShop) override;
    void searchInCategory(const std::string& filterName, const std::string& categoryName);
    void performSearchWithWatchListItem(const std::shared_ptr<WatchListItem>& item);
    // HVZXingScannerVCDelegate: a scanned barcode.
    void zxResult(const std::string& text) override;
    // The saved-search editor's word after a save; nothing to do.
    void didSuccessfullyaddWatchlistItem() override {}
    void prepareForSegue(platform::Segue& segue, const void* sender) override;
    const std::shared_ptr<HVZXingScannerVC>& barCodeScanner() const { return m_barCodeScanner; }

    // Buttons.
    void onSearchCloseAction();
    void onCartAction();
    void onBarcodePicker();
    void enableSearchBtn();
    void disableSearchBtn();
    void showSearchBtn();
    void hideSearchBtn();
    void removeBackBtn();

    // Notifications.
    void dashBoardOpening();
    void dashBoardClosing();
    void keyboardDidShow();
    void keyboardDidHide();

    // HVSortViewDelegate
    void sortPriceAscending() override;
    void sortPriceDescending() override;
    void sortBestSellers() override;
    void sortReleaseDateAscending() override;
    void sortReleaseDateDescending() override;
    // HVFilterViewDelegate
    void filterOpen() override;
    void filterClosed() override;
    void filtersUpdated(const std::vector<std::string>& filterList) override;
    void addItemToWatchlist(const std::shared_ptr<WatchListItem>& item) override;
    // TextFieldDelegate
    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::CharacterRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    // The list.
    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView& table, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    void tableViewWillDisplayCell(platform::TableView& table, platform::TableViewCell& cell,
                                  const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                          const platform::IndexPath& indexPath) override;

    // State, for the entry operations and tests.
    const platform::Json& searchValues() const { return *m_searchValues; }
    int searchServiceTag() const { return m_searchServiceTag; }
    int resultsPerPage() const { return m_resultsPerPage; }
    int pageNumber() const { return m_pageNumber; }
    int searchResultsOffset() const { return m_searchResultsOffset; }
    std::int64_t totalNumberOfResults() const { return m_totalNumberOfResults; }
    const std::vector<std::shared_ptr<Product>>& searchArray() const { return m_searchArray; }
    // The products listed, in order; moreRowListed() tells whether the more-results row follows them.
    const std::vector<std::shared_ptr<Product>>& productCellArray() const { return m_productCellArray; }
    bool moreRowListed() const { return m_moreRowListed; }
    const std::vector<std::shared_ptr<Filter>>& filterArray() const { return m_filterArray; }
    const std::vector<std::shared_ptr<Filter>>& performSearchFilters() const {
        return m_performSearchFilters;
    }
    bool hasPerformSearchFilters() const { return m_hasPerformSearchFilters; }
    const std::string& searchItem() const { return m_searchItem; }
    const std::string& shopFilterItem() const { return m_shopFilterItem; }
    const std::vector<std::string>& typeAHeadArray() const { return m_typeAHeadArray; }
    bool showingProducts() const { return m_showingProducts; }
    bool showingFilters() const { return m_showingFilters; }
    bool typeAHeadActive() const { return m_typeAHeadActive; }
    bool gettingMoreResults() const { return m_gettingMoreResults; }
    bool sortAction() const { return m_sortAction; }
    bool filterAction() const { return m_filterAction; }
    bool firstSearch() const { return m_firstSearch; }
    bool presetSearch() const { return m_presetSearch; }
    bool returningFromBarcodeScan() const { return m_returningFromBarcodeScan; }
    bool returningFromWatchList() const { return m_returningFromWatchList; }
    bool dashboardIsOpen() const { return m_dashboardIsOpen; }
    double sortViewOpenHeightValue() const { return m_sortViewOpenHeightValue; }
    const platform::ImagePtr& backgroundImage() const { return m_backgroundImage; }

    // Outlets.
    const std::shared_ptr<platform::ImageView>& backgroundBluredImageView() const {
        return m_backgroundBluredImageView;
    }
    const std::shared_ptr<platform::View>& searchMainView() const { return m_searchMainView; }
    const std::shared_ptr<platform::View>& searchBarView() const { return m_searchBarView; }
    const std::shared_ptr<platform::TextField>& searchTextField() const { return m_searchTextField; }
    const std::shared_ptr<platform::Button>& scanButton() const { return m_scanButton; }
    const std::shared_ptr<platform::TableView>& searchTableView() const { return m_searchTableView; }
    const std::shared_ptr<HVSortView>& sortView() const { return m_sortView; }
    const std::shared_ptr<HVFilterView>& filterView() const { return m_filterView; }
    const std::shared_ptr<HVMoreSearchButtonCell>& moreCell() const { return m_moreCell; }
    const std::shared_ptr<platform::Button>& searchBtn() const { return m_searchBtn; }
    const std::shared_ptr<platform::Button>& cartBtn() const { return m_cartBtn; }
    const std::shared_ptr<platform::View>& backButton() const { return m_backButton; }
    const std::shared_ptr<platform::LayoutConstraint>& searchBarVerticalConstraint() const {
        return m_searchBarVerticalConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& searchTableVerticalConstraint() const {
        return m_searchTableVerticalConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& searchTableBottomConstraint() const {
        return m_searchTableBottomConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& sortViewVerticalConstraint() const {
        return m_sortViewVerticalConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& sortViewHeightConstraint() const {
        return m_sortViewHeightConstraint;
    }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    // Views (HVSearchVC_iphoneViews.cpp).
    void buildSearchBar();
    void layoutMainView();
    void addSearchButton();
    void removeNavBarButtons();
    std::shared_ptr<HVNavigationController> navController() const;
    std::shared_ptr<platform::View> navigationView() const;
    void takeKeyboard();
    void giveUpKeyboard();
    void hideNavigationBarShadow();
    void layoutNow();
    // The search bar out of view and the panel and sort bar in, and back.
    void animateSearchbarOut();
    void animateSearchbarIn();

    // Requests and answers (HVSearchVC_iphoneSearch.cpp).
    int nextTag();
    void preformTypeAHead(const std::string& text);
    void startTermSearch(const std::string& term);
    void searchAnswered(int tag, const std::vector<std::shared_ptr<Product>>& products,
                        const std::vector<std::shared_ptr<Filter>>& filters,
                        const platform::Json& pagination);
    void searchFailed(int tag);
    void moreAnswered(int tag, const std::vector<std::shared_ptr<Product>>& products,
                      const platform::Json& pagination);
    void moreFailed(int tag);
    void readPagination(const platform::Json& pagination, std::size_t received);
    void preloadProductCells();
    void applySort(const char* touch, const char* sortBy, const char* direction);
    // The search button closed the search: whatever is still on its way for it is dropped.
    void dropAnswersOnTheirWay();
    // The sort bar's look for the current "sortBy" and "sortDirection".
    void showSortInBar();
    // The sort and facet values a list was searched with ("filter" may be absent).
    struct ListOrder {
        std::string sortBy;
        std::string sortDirection;
        std::optional<std::string> filter;
        // The sort bar's directions when the list arrived.
        bool priceAscending = false;
        bool releaseDateAscending = true;
    };
    ListOrder currentOrder() const;
    void restoreListedOrder();
    void openProduct(const std::shared_ptr<Product>& product, const platform::IndexPath& indexPath);
    void runAfterFacetFetch(std::function<void()> next);

    std::weak_ptr<HVSearchVC_iphone> weakSelf() {
        return std::static_pointer_cast<HVSearchVC_iphone>(shared_from_this());
    }

    std::unique_ptr<platform::Json> m_searchValues;
    int m_searchServiceTag = 0;
    int m_resultsPerPage = kDefaultResultsPerPage;
    int m_pageNumber = 1;
    int m_searchResultsOffset = 0;
    std::int64_t m_totalNumberOfResults = 0;
    // The last accepted answer carried paging values.
    bool m_pagingKnown = false;
    // The tag of the search that replaces the list while it is under way (0: none).
    int m_replacingTag = 0;
    // What the search under way asks for, and what the list shows.
    ListOrder m_sentOrder;
    ListOrder m_listedOrder;
    // Raised for every suggestion question and every search: only the latest question's answer counts.
    int m_typeAheadQuestion = 0;
    std::vector<std::shared_ptr<Product>> m_searchArray;
    std::vector<std::shared_ptr<Product>> m_productCellArray;
    bool m_moreRowListed = false;
    std::vector<std::shared_ptr<Filter>> m_filterArray;
    std::vector<std::shared_ptr<Filter>> m_performSearchFilters;
    bool m_hasPerformSearchFilters = false;
    std::string m_searchItem;
    std::string m_shopFilterItem;
    std::vector<std::string> m_typeAHeadArray;
    std::shared_ptr<HVFilterView> m_filterView;
    std::shared_ptr<HVMoreSearchButtonCell> m_moreCell;
    std::shared_ptr<HVZXingScannerVC> m_barCodeScanner;
    std::shared_ptr<HVSearchProductCell> m_prototypeSearchCell;
    std::shared_ptr<platform::Button> m_searchBtn;
    std::shared_ptr<platform::Button> m_cartBtn;
    std::weak_ptr<HVNavigationController> m_navController;
    std::shared_ptr<platform::View> m_backButton;
    platform::ImagePtr m_backgroundImage;
    double m_sortViewOpenHeightValue = kSortViewHeight;
    std::weak_ptr<HVSearchVC_iphoneDelegate> m_delegate;
    bool m_shouldPopToPreviousViewController = false;

    bool m_showingProducts = false;
    bool m_showingFilters = false;
    bool m_typeAHeadActive = false;
    bool m_gettingMoreResults = false;
    bool m_sortAction = false;
    bool m_filterAction = false;
    bool m_firstSearch = false;
    bool m_presetSearch = false;
    bool m_returningFromBarcodeScan = false;
    bool m_returningFromWatchList = false;
    bool m_dashboardIsOpen = false;
    bool m_openingProduct = false;
    bool m_takeKeyboardOnAppear = false;

    std::shared_ptr<platform::ImageView> m_backgroundBluredImageView;
    std::shared_ptr<platform::View> m_searchMainView;
    std::shared_ptr<platform::View> m_searchBarView;
    std::shared_ptr<platform::TextField> m_searchTextField;
    std::shared_ptr<platform::Button> m_scanButton;
    std::shared_ptr<platform::TableView> m_searchTableView;
    std::shared_ptr<HVSortView> m_sortView;
    std::shared_ptr<platform::LayoutConstraint> m_searchBarVerticalConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_searchTableVerticalConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_searchTableBottomConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_sortViewVerticalConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_sortViewHeightConstraint;
};
