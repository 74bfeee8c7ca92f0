#pragma once
// The games search ("GAMES", "TradeCenter~iphone"/"TradeCenterGameSearch_ID"): two faces. The search
// face has the search bar at the top (the field with suggestions from the third character, and the
// scan button) and the keyboard up; the result face has the header with the count and the term at
// the top over the list of games. A result or a suggestion opens the estimate; a scanned code is
// searched as a product code, or opened as a web page when it is one. Back on the result face
// returns to an empty search face; back on the search face leaves.
#include "trade/HVTradeCenterSearchVC.h"

#include "shop/HVZXingScannerVC.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Button;
class Label;
class LayoutConstraint;
class Segue;
class View;
} // namespace platform

class HVTradeCenterGameSearchVC_iphone : public HVTradeCenterSearchVC, public HVZXingScannerVCDelegate {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kStoryboard = "TradeCenter~iphone";
    static constexpr const char* kIdentifier = "TradeCenterGameSearch_ID";
    static constexpr const char* kBarcodeScanSegue = "Games To Barcode Scan Segue";
    static constexpr const char* kScannerStoryboard = HVZXingScannerVC::kStoryboard;
    static constexpr const char* kScannerScene = HVZXingScannerVC::kIdentifier;
    static constexpr const char* kTitle = "GAMES";

    static std::shared_ptr<HVTradeCenterGameSearchVC_iphone> create();
    explicit HVTradeCenterGameSearchVC_iphone(Private);
    std::string className() const override { return "HVTradeCenterGameSearchVC_iphone"; }

    // Remembers the term as the screen's current one, then searches (or pages) as the base does.
    void performSearchWithSearchTerm(const std::optional<std::string>& term) override;
    // Searches the field's text and puts the keyboard away.
    void preformSearch();
    // The scanner's code: a web address is opened as a page, anything else searched as a code.
    void zxResult(const std::string& text) override;
    void handleNavBarBack() override;
    void dashBoardOpening();
    void dashBoardClosing();
    void onBarcodePicker();
    void dismissSpecialPromoAction();

    void tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                          const platform::IndexPath& indexPath) override;
    void prepareForSegue(platform::Segue& segue, const void* sender) override;

    const std::optional<std::string>& deepLinkSearchTerm() const { return m_deepLinkSearchTerm; }
    bool firstAppearance() const { return m_firstAppearance; }
    bool firstSearch() const { return m_firstSearch; }

    const std::shared_ptr<platform::Button>& scanButton() const { return m_scanButton; }
    const std::shared_ptr<platform::Label>& searchValueLabel() const { return m_resultsHeader.valueLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& searchBarTopSpaceConstraints() const {
        return m_searchBarTopSpaceConstraints;
    }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void didUpdateDataWithSearchTerm(const std::string& term) override;
    void layoutMainView() override;

private:
    std::weak_ptr<HVTradeCenterGameSearchVC_iphone> weakSelf() {
        return std::static_pointer_cast<HVTradeCenterGameSearchVC_iphone>(shared_from_this());
    }
    void buildSearchBar();
    void buildResultsHeader();
    void takeKeyboard();
    void giveUpKeyboard();
    void searchScannedCode(const std::string& code);

    std::optional<std::string> m_deepLinkSearchTerm;
    bool m_firstAppearance = false;
    bool m_firstSearch = false;
    bool m_takeKeyboardOnAppear = false;

    std::shared_ptr<platform::Button> m_scanButton;
    std::shared_ptr<platform::View> m_selectConsolesView;
    std::shared_ptr<platform::LayoutConstraint> m_searchBarTopSpaceConstraints;
    std::shared_ptr<platform::LayoutConstraint> m_selectConsolesViewTopSpaceConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_promoTopSpaceConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_promoHeightConstraint;
};
