#pragma once
// The consoles and accessories search ("TradeCenter~iphone"/"TradeCenterConElectSearch_ID"). It opens
// on the names the hub hands in (the consoles' platform roll-ups, or the accessories' platforms); a
// tapped name lists that roll-up's or platform's products twenty at a time behind the more-results
// row; the field suggests products from the third character and searches on return (within a chosen
// roll-up); a scanned code searches by code. A product, or a suggestion, opens the estimate. Back walks
// the levels backwards before it leaves.
//
// Result pages and suggestions carry tags: only the latest search's pages and the latest question's
// suggestions are shown. The offset moves on only when a page arrives; one page at a time. The views,
// the page request, the keyboard and the scanner are the trade search base's; the levels, the rows
// and the paging over its own search values are this screen's.
#include "trade/HVTradeCenterSearchVC.h"

#include "shop/HVZXingScannerVC.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Button;
class Segue;
} // namespace platform

class HVTradeCenterConAccSearchVC_iphone : public HVTradeCenterSearchVC, public HVZXingScannerVCDelegate {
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
    static constexpr const char* kUnknownErrorToast = "Unknown error. Please try again.";
    static constexpr const char* kUnexpectedErrorToast = "Unexpected Error, Please try again.";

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
    std::string className() const override { return "HVTradeCenterConAccSearchVC_iphone"; }

    // Entry calls of the hub.
    void consolesSelected(const platform::Json& rollups);
    void accessoriesSelected(const platform::Json& platforms);
    void performSearchWithSearchTerm(const std::optional<std::string>& term) override;

    // Actions and callbacks.
    void zxResult(const std::string& text) override;
    void moreSearchResults() override;
    void handleNavBarBack() override;
    void onBarcodePicker();
    void dismissSpecialPromoAction();
    void keyboardDidShow() override;
    void keyboardDidHide() override;

    // TextFieldDelegate
    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::CharacterRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldClear(platform::TextField& field) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    void textFieldDidBeginEditing(platform::TextField& field) override;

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

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void layoutMainView() override;

private:
    std::weak_ptr<HVTradeCenterConAccSearchVC_iphone> weakSelf() {
        return std::static_pointer_cast<HVTradeCenterConAccSearchVC_iphone>(shared_from_this());
    }
    void enterProductType(const std::string& type);
    void showList(const platform::Json& names, bool rollups);
    void fetchNames(bool rollups);
    void listAnswered(const platform::Json& names, bool rollups);
    void listFailed();
    void preformSearch(bool nextPage = false);
    void searchAnswered(int tag, int offset,
                        const std::vector<std::shared_ptr<TradeCenterProductNonDevice>>& products,
                        std::int64_t total);
    void searchFailed(bool nextPage);
    // The names of the level are to be chosen again: a roll-up (consoles) or a platform (accessories).
    void chooseLevelAgain();
    void preformTypeAHead(const std::string& candidate);
    void typeAHeadAnswered(std::uint64_t question,
                           const std::vector<std::shared_ptr<TradeCenterProductNonDevice>>& products);
    void preloadSearchCells();
    void restoreRowsBeforeTyping();
    void showSearchResults();
    void hideSearchResults();
    void animateAction();
    void updateHeaderValue();
    void openEstimate(const std::shared_ptr<TradeCenterProductNonDevice>& product);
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
    std::uint64_t m_question = 0;
    // The more-results row of this screen's own rows.
    std::shared_ptr<HVMoreSearchButtonCell> m_moreCell;

    std::shared_ptr<platform::Button> m_scanButton;
    std::shared_ptr<platform::LayoutConstraint> m_searchResultsViewHeightConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_promoHeightConstraint;
};
