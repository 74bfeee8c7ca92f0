#pragma once
// The rewards catalogue screen ("REWARDS", the initial scene of "RewardsCatalog~iphone"): the
// member's available points counting up, a keyword field, and under them either the embedded
// catalogue of four segments or the results of a keyword search, paged by 20. Opened with a preset
// term (a promotion of the rewards home) it shows that term's results at once and never the
// catalogue. A tapped reward is fetched ("GetRewardProduct") and shown on the reward product page.
//
// Paging: one page request at a time; each new search starts a new generation and an older
// generation's answer is dropped; the page number moves on only when its page arrives, so a failed
// page is asked for again; the more-results row follows while the pages fall short of the total,
// and an empty page ends the list.
#include "rewards/HVRewardsCatalogSearching.h"
#include "rewards/HVRewardsCatalogVC_iphone.h"
#include "rewards/HVRewardsResultRows.h"
#include "shell/HVNavigationHooks.h"
#include "shell/widgets/HVMoreSearchButtonCell.h"
#include "shell/widgets/HVTableViewController.h"

#include "platform/ui/TextField.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
struct HttpResponse;
class Label;
class LayoutConstraint;
class NumberFormatter;
class TableView;
class View;
} // namespace platform
class HVRewardsPDPVC_iphone;
class RewardProduct;
class RewardsItem;

class HVRewardsSearchVC_iphone : public HVTableViewController,
                                 public platform::TextFieldDelegate,
                                 public HVMoreSearchButtonCellDelegate,
                                 public HVRewardsCatalogVCDelegate,
                                 public HVRewardsCatalogSearching,
                                 public HVNavBarBackHandling {
public:
    static constexpr const char* kStoryboard = "RewardsCatalog~iphone";
    static constexpr const char* kSceneName = "HVRewardsSearchVC_iphone";
    static constexpr const char* kCatalogSegue = "To Rewards Catalog Segue";
    static constexpr const char* kPDPSegue = "To Rewards PDP Segue";
    static constexpr int kResultsCount = 20;
    static constexpr const char* kUnableToLoadResults = "Unable to load results.";
    static constexpr double kCountDuration = 1.0;
    static constexpr double kPointsBarHeight = 44;
    static constexpr double kResultsHeaderHeight = 44;

    static std::shared_ptr<HVRewardsSearchVC_iphone> create();
    HVRewardsSearchVC_iphone();
    ~HVRewardsSearchVC_iphone() override;
    std::string className() const override { return "HVRewardsSearchVC_iphone"; }

    // HVRewardsCatalogSearching: before the screen is shown.
    void loadSearchTerm(const std::string& term) override;
    void handleNavBarBack() override;
    void moreSearchResults() override;
    void selectedProductKey(const std::string& rewardKey) override;
    void getRewardsProductFromKey(const std::string& rewardKey);
    void willDismiss();
    bool textFieldShouldReturn(platform::TextField& field) override;

    const std::string& searchTerm() const { return m_searchTerm; }
    const std::vector<std::shared_ptr<RewardsItem>>& searchResults() const { return m_searchResults; }
    bool moreRowListed() const { return m_moreRowListed; }
    int pageNumber() const { return m_pageNumber; }
    std::int64_t totalNumberOfResultsCount() const { return m_totalNumberOfResultsCount; }
    bool showingSearchResults() const { return m_showingSearchResults; }
    bool searchFromPromo() const { return m_searchFromPromo; }
    const std::shared_ptr<HVRewardsCatalogVC_iphone>& rewardCatalogVC() const { return m_rewardCatalogVC; }
    const std::shared_ptr<RewardProduct>& rewardProd() const { return m_rewardProd; }
    const std::shared_ptr<HVRewardsPDPVC_iphone>& rewardPDP() const { return m_rewardPDP; }

    const std::shared_ptr<platform::TextField>& searchTextField() const { return m_searchTextField; }
    const std::shared_ptr<platform::View>& availablePointsView() const { return m_availablePointsView; }
    const std::shared_ptr<platform::LayoutConstraint>& availablePointsViewTopConstraint() const {
        return m_availablePointsViewTopConstraint;
    }
    const std::shared_ptr<platform::Label>& availablePointsValueLabel() const {
        return m_availablePointsValueLabel;
    }
    const std::shared_ptr<platform::View>& catalogContainerView() const { return m_catalogContainerView; }
    const std::shared_ptr<platform::View>& searchResultsView() const { return m_searchResultsView; }
    const std::shared_ptr<platform::Label>& searchResultsCountLabel() const {
        return m_searchResultsCountLabel;
    }
    const std::shared_ptr<platform::Label>& searchKeywordLabel() const { return m_searchKeywordLabel; }
    const std::shared_ptr<platform::TableView>& searchResultsTableView() const {
        return m_searchResultsTableView;
    }
    const std::shared_ptr<platform::LayoutConstraint>& searchResultsTableViewTopConstraint() const {
        return m_searchResultsTableViewTopConstraint;
    }

    // Table.
    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void loadView() override;
    void prepareForSegue(platform::Segue& segue, const void* sender) override;

private:
    void layoutScene();
    std::shared_ptr<HVRewardsSearchVC_iphone> weakSelf();
    std::shared_ptr<platform::View> navigationView();
    void buildViews();
    void startSearch(const std::string& term);
    void preformSearch();
    void searchAnswered(int generation, int page, const std::vector<std::shared_ptr<RewardsItem>>& items,
                        const platform::HttpResponse& response);
    void searchFailed(int generation);
    void updateAvailablePointsText();
    void updatePointsWidths();
    void updateResultsLabels();
    void preloadCells();
    void setResultsLayout();
    void setCatalogueLayout();
    void animateResultsIn();
    void animateResultsOut();
    void animateAction();
    void setTextForCountingLbl(std::int64_t number, platform::Label& label);

    std::shared_ptr<platform::View> m_searchBar;
    std::shared_ptr<platform::TextField> m_searchTextField;
    std::shared_ptr<platform::View> m_availablePointsView;
    std::shared_ptr<platform::LayoutConstraint> m_availablePointsViewTopConstraint;
    std::shared_ptr<platform::Label> m_availablePointsTitleLabel;
    std::shared_ptr<platform::LayoutConstraint> m_availablePointsTitleWidthConstraint;
    std::shared_ptr<platform::Label> m_availablePointsValueLabel;
    std::shared_ptr<platform::LayoutConstraint> m_availablePointsValueWidthConstraint;
    std::shared_ptr<platform::View> m_catalogContainerView;
    std::shared_ptr<platform::View> m_searchResultsView;
    std::shared_ptr<platform::Label> m_searchResultsCountLabel;
    std::shared_ptr<platform::LayoutConstraint> m_searchResultsCountWidthConstraint;
    std::shared_ptr<platform::Label> m_searchForLabel;
    std::shared_ptr<platform::LayoutConstraint> m_searchForLabelWidthConstraint;
    std::shared_ptr<platform::Label> m_searchKeywordLabel;
    std::shared_ptr<platform::TableView> m_searchResultsTableView;
    std::shared_ptr<platform::LayoutConstraint> m_searchResultsTableViewTopConstraint;

    std::shared_ptr<HVRewardsCatalogVC_iphone> m_rewardCatalogVC;
    std::shared_ptr<RewardProduct> m_rewardProd;
    std::shared_ptr<HVRewardsPDPVC_iphone> m_rewardPDP;
    std::shared_ptr<platform::NumberFormatter> m_numberFormatter;
    std::string m_searchTerm;
    std::vector<std::shared_ptr<RewardsItem>> m_searchResults;
    bool m_moreRowListed = false;
    HVRewardsResultRows m_rows; // the reward rows and the more-results row
    int m_pageNumber = 0;       // pages received of the current search
    std::int64_t m_totalNumberOfResultsCount = 0;
    bool m_listEnded = false; // an empty page came
    int m_generation = 0;
    bool m_pageInFlight = false;
    bool m_openingProduct = false;
    bool m_showingSearchResults = false;
    bool m_searchFromPromo = false;
    bool m_firstTimeFromPromo = false;
};
