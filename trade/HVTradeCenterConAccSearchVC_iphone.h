#pragma once
// The consoles and accessories search ("TradeCenter~iphone"/"TradeCenterConElectSearch_ID"). It opens
// on the names the hub hands in (the consoles' platform roll-ups, or the accessories' platforms); a
// tapped name lists that roll-up's or platform's products twenty at a time behind the more-results
// row; the field suggests products from the third character and searches on return (within a chosen
// roll-up); a scanned code searches by code. A product, or a suggestion, opens the estimate. Back walks
// the levels backwards before it leaves.
//
// Result pages and suggestions carry tags: only the latest search's pages and the latest question's
// suggestions are shown. The offset moves on only when a page arrives; one page at a time.
#include "trade/HVTradeSearchViews.h"

#include "shop/HVZXingScannerVC.h"

#include "shell/HVNavigationHooks.h"
#include "shell/widgets/HVMoreSearchButtonCell.h"
#include "shell/widgets/HVTableViewController.h"

#include "platform/foundation/Json.h"
#include "platform/ui/TextField.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Button;
class Label;
class LayoutConstraint;
class Segue;
class TableView;
class View;
} // namespace platform
class HVTCProductCell;
class TradeCenterProductNonDevice;

class HVTradeCenterConAccSearchVC_iphone : public HVTableViewController,
                                           public platform::TextFieldDelegate,
                                           public HVMoreSearchButtonCellDelegate,
                                           public HVNavBarBackHandling,
                                           public HVZXingScannerVCDelegate {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kStoryboard = "TradeCenter~iphone";
    static constexpr const char* kIdentifier = "TradeCenterConElectSearch_ID";
    static constexpr const char* kOfferSegue = "ConAcc To Offer Segue";
    static constexpr const char* kBarcodeScanSegue = "ConAcc To Barcode Scan Segue";
    static constexpr const char* kTypeAheadCellIdentifier = "TypeAHeadCell";
    static constexpr const char* kSearchCellIdentifier = "SearchTableViewCell";
    static constexpr int kLabelTag = 101;
    static constexpr int kBackgroundTag = 100;
    static constexpr int kPageSize = 20;
    static constexpr double kKeyboardHeight = 216;
    static constexpr double kResultsHeaderHeight = 44;
    static constexpr double kSearchBarHeight = 50;
    static constexpr double kSlideDuration = 0.25;
    static constexpr const char* kFailureToast = "Unable to retrieve data.";
    static constexpr const char* kUnknownErrorToast = "Unknown error. Please try again.";
    static constexpr const char* kUnexpectedErrorToast = "Unexpected Error, Please try again.";
    static constexpr const char* kHidePromoKey = "Hide_Special_Promo";

    // One row of the list: a name (a roll-up or a platform), a suggestion, a product, or the
    // more-results row.
    struct Row {
        enum class Kind { Name, Suggestion, Product, More };
        Kind kind = Kind::Name;
        std::string name;
        std::shared_ptr<TradeCenterProductNonDevice> product;
    };

    static std::shared_ptr<HVTradeCenterConAccSearchVC_iphone> create();
    explicit HVTradeCenterConAccSearchVC_iphone(Private);
    ~HVTradeCenterConAccSearchVC_iphone() override;
    std::string className() const override { return "HVTradeCenterConAccSearchVC_iphone"; }

    // Entry calls of the hub.
    void consolesSelected(const platform::Json& rollups);
    void accessoriesSelected(const platform::Json& platforms);
    void performSearchWithSearchTerm(const std::optional<std::string>& term);

    // Actions and callbacks.
    void zxResult(const std::string& text) override;
    void moreSearchResults() override;
    void handleNavBarBack() override;
    void onBarcodePicker();
    void dismissSpecialPromoAction();
    void keyboardDidShow();
    void keyboardDidHide();

    // TextFieldDelegate
    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::CharacterRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldClear(platform::TextField& field) override;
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
    void prepareForSegue(platform::Segue& segue, const void* sender) override;

    // State.
    const std::string& productType() const { return m_productType; }
    bool consolesActive() const { return m_consolesActive; }
    bool accessoriesActive() const { return m_accessoriesActive; }
    const std::string& searchPlaceHolderText() const { return m_searchPlaceHolderText; }
    const platform::Json& searchValues() const { return *m_searchValues; }
    const std::vector<Row>& searchCellsArray() const { return m_searchCellsArray; }
    const std::vector<std::string>& typeAHeadArray() const { return m_typeAHeadArray; }
    const std::vector<std::shared_ptr<TradeCenterProductNonDevice>>& nonDeviceProductArray() const {
        return m_nonDeviceProductArray;
    }
    const std::shared_ptr<TradeCenterProductNonDevice>& nonDeviceproduct() const {
        return m_nonDeviceproduct;
    }
    const std::optional<std::string>& deepLinkSearchTerm() const { return m_deepLinkSearchTerm; }
    int currentoffset() const { return m_currentoffset; }
    std::int64_t totalNumberOfResults() const { return m_totalNumberOfResults; }
    bool platformRollupSelectionActive() const { return m_platformRollupSelectionActive; }
    bool platformSelectionActive() const { return m_platformSelectionActive; }
    bool platformRollupSelected() const { return m_platformRollupSelected; }
    bool platformSelected() const { return m_platformSelected; }
    bool typeAHeadActive() const { return m_typeAHeadActive; }
    bool firstSearch() const { return m_firstSearch; }
    bool showingSearchResults() const { return m_showingSearchResults; }
    bool gettingMoreResults() const { return m_gettingMoreResults; }
    const std::shared_ptr<platform::ViewController>& barCodeScanner() const { return m_barCodeScanner; }

    // Outlets.
    const std::shared_ptr<platform::TextField>& searchTextField() const { return m_searchTextField; }
    const std::shared_ptr<platform::TableView>& searchTable() const { return m_searchTable; }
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
    const std::shared_ptr<platform::LayoutConstraint>& searchTableBottomConstraint() const {
        return m_searchTableBottomConstraint;
    }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::weak_ptr<HVTradeCenterConAccSearchVC_iphone> weakSelf() {
        return std::static_pointer_cast<HVTradeCenterConAccSearchVC_iphone>(shared_from_this());
    }
    void enterProductType(const std::string& type);
    void showList(const platform::Json& names, bool rollups);
    void getPlatformRollups();
    void getPlatforms();
    void listAnswered(const platform::Json& names, bool rollups);
    void preformSearch(bool nextPage = false);
    void searchAnswered(int tag, int offset,
                        const std::vector<std::shared_ptr<TradeCenterProductNonDevice>>& products,
                        std::int64_t total);
    void searchFailed(int tag, bool nextPage);
    void preformTypeAHead(const std::string& candidate);
    void typeAHeadAnswered(std::uint64_t question,
                           const std::vector<std::shared_ptr<TradeCenterProductNonDevice>>& products);
    void preloadSearchCells();
    void restoreRowsBeforeTyping();
    void showSearchResults();
    void hideSearchResults();
    void animateAction();
    void hideKeyboard();
    void layoutMainView();
    void layoutResultsHeader();
    void updateHeaderValue();
    void openEstimate(const std::shared_ptr<TradeCenterProductNonDevice>& product);
    bool performSegueIfRegistered(const std::string& identifier);
    std::shared_ptr<platform::View> overlayHost();
    std::string capitalizedType() const;

    std::string m_productType;
    bool m_consolesActive = false;
    bool m_accessoriesActive = false;
    std::string m_searchPlaceHolderText;
    std::unique_ptr<platform::Json> m_searchValues;
    std::vector<Row> m_searchCellsArray;
    std::vector<Row> m_nonTypeAheadCellsArray;
    std::vector<std::string> m_searchResultsArray;
    std::vector<std::shared_ptr<TradeCenterProductNonDevice>> m_nonDeviceProductArray;
    std::vector<std::string> m_typeAHeadArray;
    std::vector<std::shared_ptr<TradeCenterProductNonDevice>> m_typeAHeadProducts;
    std::shared_ptr<TradeCenterProductNonDevice> m_nonDeviceproduct;
    std::optional<std::string> m_deepLinkSearchTerm;
    int m_currentoffset = 0;
    std::int64_t m_totalNumberOfResults = 0;
    double m_tradeProductCellHeight = 0;
    double m_searchCellHeight = 0;
    bool m_platformRollupSelectionActive = false;
    bool m_platformSelectionActive = false;
    bool m_platformRollupSelected = false;
    bool m_platformSelected = false;
    bool m_typeAHeadActive = false;
    bool m_firstSearch = true;
    bool m_showingSearchResults = false;
    bool m_gettingMoreResults = false;
    int m_searchTag = 0;
    std::uint64_t m_question = 0;
    std::shared_ptr<HVMoreSearchButtonCell> m_moreCell;
    std::shared_ptr<platform::ViewController> m_barCodeScanner;

    std::shared_ptr<platform::View> m_mainSearchView;
    std::shared_ptr<platform::View> m_searchBarView;
    std::shared_ptr<platform::TextField> m_searchTextField;
    std::shared_ptr<platform::Button> m_scanButton;
    std::shared_ptr<platform::TableView> m_searchTable;
    tradesearch::ResultsHeader m_resultsHeader;
    std::shared_ptr<platform::LayoutConstraint> m_searchTableBottomConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_searchResultsViewHeightConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_promoHeightConstraint;
};
