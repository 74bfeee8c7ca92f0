#pragma once
// The base of the trade catalogue searches (games, devices, consoles and accessories): a list of
// "GetTCSearch" hits twenty at a time, the search values built from the search type, a term and a
// device category, suggestions from the third typed character, and a chosen suggestion opened on the
// estimate (a device first fetched and checked for a usable variant). It also holds what the three
// screens have alike: their main view with the search bar, the result header and the list, the
// keyboard's hold on the list's bottom, the page request with its tag check, and the barcode scanner
// a scan segue opens. The subclass builds the views and lays them out, fills the header after each
// answer and walks its own way back; the consoles and accessories search keeps its own rows and its
// paging over the page request.
//
// Paging: one page request at a time; each new search carries a fresh "ServiceTag" and an answer
// carrying another tag is dropped; a page is appended only when it starts where the list ends, so
// the offset moves on only when a page arrives (a failed page is asked for again when its row is
// next built); the more-results row follows the products only while the total is not reached.
#include "trade/HVTradeSearchViews.h"

#include "shell/HVNavigationHooks.h"
#include "shell/widgets/HVMoreSearchButtonCell.h"
#include "shell/widgets/HVTableViewController.h"
#include "shell/widgets/HVTypeAheadVC.h"

#include "platform/foundation/Json.h"
#include "platform/ui/TextField.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Color;
class Label;
class LayoutConstraint;
class Segue;
class TableView;
class View;
class ViewController;
} // namespace platform
class HVTCProductCell;
class TradeCenterProduct;
class TradeCenterProductNonDevice;

class HVTradeCenterSearchVC : public HVTableViewController,
                              public platform::TextFieldDelegate,
                              public HVTypeAheadDelegate,
                              public HVMoreSearchButtonCellDelegate,
                              public HVNavBarBackHandling {
public:
    static constexpr int kPageSize = 20;
    static constexpr double kKeyboardHeight = 216;
    static constexpr const char* kFailureToast = "Unable to retrieve data.";
    static constexpr const char* kNoVariantTitle = "Error";
    static constexpr const char* kNoVariantMessage = "Item cannot be selected at this time.";
    static constexpr const char* kGamesOfferSegue = "Games To Offer Segue";
    static constexpr const char* kElectronicsOfferSegue = "Electronics To Offer Segue";
    static constexpr const char* kElectronicsDetailsSegue = "Electronics To Details Segue";
    static constexpr const char* kHidePromoKey = "Hide_Special_Promo";
    static constexpr double kSearchBarHeight = 50;
    static constexpr double kResultsHeaderHeight = 44;
    static constexpr double kSlideDuration = 0.25;

    using Products = std::vector<std::shared_ptr<TradeCenterProductNonDevice>>;

    HVTradeCenterSearchVC();
    ~HVTradeCenterSearchVC() override;

    // 0 games, 1 accessories, 2 consoles, 3 devices.
    int searchType() const { return m_searchType; }
    void setSearchType(int type) { m_searchType = type; }
    // The "productType" of a search type, or nullopt for another number.
    static std::optional<std::string> getSearchTypeStr(int type);

    // A new search for `term`, or the next page when `term` is the current one and the list is
    // partly loaded. Before the view is loaded it only stores the term; the load runs it.
    virtual void performSearchWithSearchTerm(const std::optional<std::string>& term);
    // The same for a device family within a category.
    virtual void performSearchWithSearchTermInCategory(const std::optional<std::string>& term,
                                                       const std::string& category);
    // A new search with these values (offset 0, a fresh tag); nullptr: the base values alone.
    void performSearchWithParams(const platform::Json* params);
    // The next page of the current search (nothing while one is on its way or all are listed).
    void getMoreSearchResults();
    void moreSearchResults() override { getMoreSearchResults(); }

    platform::Json buildBaseSearchParams() const;
    platform::Json buildParamsWithSearchTerm(const std::optional<std::string>& term) const;
    platform::Json buildParamsWithSearchTermInCategory(const std::optional<std::string>& term,
                                                       const std::string& category) const;
    static std::string getSearchTermFromParams(const platform::Json& params);

    // The offset the next page starts at: the number of products listed.
    int getCurrentOffset() const { return static_cast<int>(m_searchResults.size()); }
    // The count a header shows: the server's total less what a one-page answer left out.
    std::int64_t getTotalNumberOfResults() const { return m_totalNumberofResults - m_resultsModifier; }
    std::int64_t totalNumberofResults() const { return m_totalNumberofResults; }
    std::int64_t resultsModifier() const { return m_resultsModifier; }
    // The product at a row, or nullptr (the more-results row, or past the list).
    std::shared_ptr<TradeCenterProductNonDevice> getValueAtIndex(int index) const;
    const std::vector<std::shared_ptr<TradeCenterProductNonDevice>>& searchResults() const {
        return m_searchResults;
    }
    bool moreRowListed() const { return m_moreRowListed; }
    const std::optional<std::string>& searchTerm() const { return m_searchTerm; }
    const std::string& searchCategory() const { return m_searchCategory; }
    int serviceTag() const { return m_serviceTag; }
    bool pageInFlight() const { return m_pageInFlight; }

    // Empties the list (and forgets the total's correction).
    void clearCurrentData();
    void clearSearchResults() { clearCurrentData(); }

    // Suggestions.
    void setEnableTypeAhead(bool enable);
    void handleTypeAhead(const platform::Json& params);
    const std::shared_ptr<HVTypeAheadVC>& typeAheadVC() const { return m_typeAheadVC; }
    void didSelectValue(const std::shared_ptr<TradeCenterProductNonDevice>& value,
                        const platform::IndexPath& indexPath) override;
    void didSelectString(const std::string& string, const platform::IndexPath& indexPath) override;

    // TextFieldDelegate
    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::CharacterRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    void textFieldDidBeginEditing(platform::TextField& field) override;

    // The list ends above the keyboard while it is up.
    virtual void keyboardDidShow();
    virtual void keyboardDidHide();

    // The list.
    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView& table, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

    const std::shared_ptr<HVMoreSearchButtonCell>& moreCell() const { return m_moreCell; }
    const std::shared_ptr<platform::ViewController>& barCodeScanner() const { return m_barCodeScanner; }

    // The views.
    const std::shared_ptr<platform::View>& mainSearchView() const { return m_mainSearchView; }
    const std::shared_ptr<platform::View>& searchBarView() const { return m_searchBarView; }
    const std::shared_ptr<platform::TextField>& searchTextField() const { return m_searchTextField; }
    const std::shared_ptr<platform::TableView>& searchTable() const { return m_searchTable; }
    const std::shared_ptr<platform::LayoutConstraint>& searchTableBottomConstraint() const {
        return m_searchTableBottomConstraint;
    }
    const std::shared_ptr<platform::View>& searchResultsView() const { return m_resultsHeader.view; }
    const std::shared_ptr<platform::Label>& searchResultsCountLabel() const {
        return m_resultsHeader.countLabel;
    }
    const std::shared_ptr<platform::Label>& searchResultsValueLabel() const {
        return m_resultsHeader.valueLabel;
    }
    const std::shared_ptr<platform::LayoutConstraint>& searchResultsTopSpaceConstraint() const {
        return m_resultsHeader.topSpace;
    }
    const std::shared_ptr<platform::LayoutConstraint>& searchResultCountsWidthConstraint() const {
        return m_resultsHeader.countWidth;
    }

    // A scanned code that reads as a web address is outside input: it is opened only when the link
    // check accepts it as a web page, unchanged. Says whether the code was a web address (opened or
    // refused); anything else is for the caller to search as a product code.
    static bool openScannedWebAddress(const std::string& text);

protected:
    // Connects the list (its cells, its delegates) and the field the subclass built.
    void viewDidLoad() override;

    // The main view: a clipping container the size of `frame`, laid out by layoutMainView, pinned to
    // its parent's edges when `pinned`. The subclass adds it to its root.
    void buildMainView(const platform::Rect& frame, bool pinned);
    // The list on `background`: plain, without separator lines or a footer; its bottom constant is
    // where the keyboard pushes it up from.
    void buildSearchTable(const platform::Color& background);
    virtual void layoutMainView() {}
    void layoutResultsHeader() { tradesearch::layoutResultsHeader(m_resultsHeader); }
    // Shows `count` in the result header, the count's width fitted to it.
    void showResultsCount(std::int64_t count);
    // The field gives up the keyboard and the list reaches down to the bottom again.
    void putKeyboardAway() {
        tradesearch::putKeyboardAway(m_searchTextField.get(), m_searchTableBottomConstraint.get());
    }
    // Keeps the scanner a scan segue opens and makes this screen (a scanner delegate) its delegate.
    void adoptScanner(platform::Segue& segue);

    // What the field would hold with `replacement` typed after its text, and its length in
    // characters (a deletion counts one less).
    struct Typed {
        std::string text;
        std::size_t length = 0;
    };
    static Typed typedText(const platform::TextField& field, const std::string& replacement);

    // Asks for one page of `values` (which carry `tag` as their "ServiceTag") behind the loading
    // overlay. `answered` gets the products and the total only when the answer echoes the tag and
    // the tag is still the latest; `failed` runs on the main queue for a failure of the latest tag.
    // Both run only while the screen lives; removing the overlay is theirs.
    void requestPage(const platform::Json& values, int tag,
                     std::function<void(const Products&, std::int64_t total)> answered,
                     std::function<void()> failed);
    // A fresh tag: answers of every earlier one are dropped.
    int newServiceTag() { return ++m_serviceTag; }

    // Called after every answer that was listed, with the term of its search.
    virtual void didUpdateDataWithSearchTerm(const std::string& term) { didUpdateData(); }
    virtual void didUpdateData() {}

    // Sets the term (and category) of the search about to be sent through performSearchWithParams.
    void rememberSearchTerm(const std::optional<std::string>& term, const std::string& category = {}) {
        m_searchTerm = term;
        m_searchCategory = category;
    }
    // Performs the segue when this scene has it and its destination scene exists; says whether it did.
    bool performSegueIfRegistered(const std::string& identifier, const void* sender = nullptr);
    // The view the loading overlay covers: the navigation controller's, else the screen's own.
    std::shared_ptr<platform::View> overlayHost();
    // A chosen device: fetched, then opened on the estimate or the variant picker by its variants.
    void openDeviceNamed(const std::string& productName);
    // What to do with a fetched device (the variant rules); the alert when none can be priced.
    void openDevice(const std::shared_ptr<TradeCenterProduct>& device);

    std::weak_ptr<HVTradeCenterSearchVC> weakBase() {
        return std::static_pointer_cast<HVTradeCenterSearchVC>(shared_from_this());
    }

private:
    void sendPage(platform::Json params, bool newSearch);
    void pageAnswered(int tag, int offset, const platform::Json& params,
                      const std::vector<std::shared_ptr<TradeCenterProductNonDevice>>& products,
                      std::int64_t total);
    void pageFailed(int tag);
    void updateTableData(const std::vector<std::shared_ptr<TradeCenterProductNonDevice>>& products);
    bool partlyLoaded() const;
    // A new search for `term` within `category` with the values `params` builds, or the next page
    // when it is the current search and the list is partly loaded.
    void searchOrNextPage(const std::optional<std::string>& term, const std::string& category,
                          const std::function<platform::Json()>& params);

    int m_searchType = -1;
    std::vector<std::shared_ptr<TradeCenterProductNonDevice>> m_searchResults;
    bool m_moreRowListed = false;
    std::int64_t m_totalNumberofResults = 0;
    std::int64_t m_resultsModifier = 0;
    std::optional<std::string> m_searchTerm;
    std::string m_searchCategory;
    // The values of the current search, which its next pages repeat with their own offset.
    std::unique_ptr<platform::Json> m_currentParams;
    int m_serviceTag = 0;
    bool m_pageInFlight = false;
    bool m_openingDevice = false;
    std::shared_ptr<HVTypeAheadVC> m_typeAheadVC;
    std::shared_ptr<HVTCProductCell> m_protoTypeCell;
    std::shared_ptr<HVMoreSearchButtonCell> m_moreCell;
    std::shared_ptr<platform::ViewController> m_barCodeScanner;

protected:
    // The views the subclass builds in its loadView.
    std::shared_ptr<platform::View> m_mainSearchView;
    std::shared_ptr<platform::View> m_searchBarView;
    std::shared_ptr<platform::TextField> m_searchTextField;
    std::shared_ptr<platform::TableView> m_searchTable;
    std::shared_ptr<platform::LayoutConstraint> m_searchTableBottomConstraint;
    tradesearch::ResultsHeader m_resultsHeader;
};
