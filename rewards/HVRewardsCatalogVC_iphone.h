#pragma once
// The rewards catalogue embedded in the catalogue screen: four segments (COUPONS, MERCH, DIGITAL,
// SWEEPS), each its own request paged by 20 and kept for the life of the screen, so that a segment
// shown again needs no request. One request tag for all four drops an answer once a newer request
// has gone out; a page number moves on only when its page arrives, so a failed or dropped page is
// asked for again. A tapped reward of the segment's own category hands its key to the delegate.
#include "rewards/HVRewardsResultRows.h"
#include "shell/widgets/HVMoreSearchButtonCell.h"
#include "shell/widgets/HVTableViewController.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
struct HttpResponse;
class TableView;
class View;
} // namespace platform
class HVSegmentedControl;
class RewardsItem;

class HVRewardsCatalogVCDelegate {
public:
    virtual ~HVRewardsCatalogVCDelegate() = default;
    virtual void selectedProductKey(const std::string& rewardKey) = 0;
};

class HVRewardsCatalogVC_iphone : public HVTableViewController, public HVMoreSearchButtonCellDelegate {
public:
    static constexpr const char* kSceneName = "HVRewardsCatalogVC_iphone";
    static constexpr int kPageSize = 20;
    static constexpr const char* kUnableToUpdate = "Unable to update rewards catalog.";
    static constexpr const char* kNoRewards = "There are currently no rewards for this category.";
    static constexpr double kBeyondRowHeight = 40;

    // One segment as the catalogue keeps it.
    struct Segment {
        const char* title;       // "COUPONS"
        const char* cacheKey;    // "Coupions"
        const char* requestName; // "GetCouponRewards"
        const char* category;    // "Coupons": the category word of its entries
    };
    static const Segment kSegments[4];

    // What the catalogue holds for one segment.
    struct CacheEntry {
        std::optional<std::vector<std::shared_ptr<RewardsItem>>> items; // none before the first answer
        int pageNumber = 0;                                             // pages received
        std::int64_t totalNumberOfResults = 0;
        bool ended = false; // an empty page came: nothing more to ask for
    };

    static std::shared_ptr<HVRewardsCatalogVC_iphone> create();
    HVRewardsCatalogVC_iphone();
    ~HVRewardsCatalogVC_iphone() override;
    std::string className() const override { return "HVRewardsCatalogVC_iphone"; }

    void displayCatalog() { m_shouldLoad = true; }
    std::shared_ptr<HVRewardsCatalogVCDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<HVRewardsCatalogVCDelegate> delegate) { m_delegate = std::move(delegate); }

    void valueChanged();
    void moreSearchResults() override;
    void willDismiss();

    int currentSection() const { return m_currentSection; }
    int serviceTag() const { return m_serviceTag; }
    const CacheEntry& cacheEntry(const std::string& cacheKey) const { return m_rewardItemsDict.at(cacheKey); }
    // The rewards listed, in order; the more-results row follows them when `moreRowListed`.
    const std::vector<std::shared_ptr<RewardsItem>>& rewardResults() const { return m_rewardResults; }
    bool moreRowListed() const { return m_moreRowListed; }
    bool pageInFlight() const;
    const std::shared_ptr<HVSegmentedControl>& segControl() const { return m_segControl; }
    const std::shared_ptr<platform::TableView>& rewardsTableView() const { return m_rewardsTableView; }
    const std::shared_ptr<platform::View>& noDataView() const { return m_noDataView; }

    // Table.
    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loadView() override;

private:
    void layoutScene();
    std::shared_ptr<HVRewardsCatalogVC_iphone> weakSelf();
    void buildViews();
    void updateTable();
    // Asks for the next page of the segment shown (its first page when nothing is kept yet).
    void preformSearch();
    void callCouponWebService();
    void requestPage(int section);
    void pageAnswered(int section, int page, int tag, const std::vector<std::shared_ptr<RewardsItem>>& items,
                      const platform::HttpResponse& response);
    void pageFailed(int section, int tag);
    bool categoryHasPreloadedData(const std::string& cacheKey) const;
    void preloadCells();
    bool displayMoreCellIfNeededForCategory(const std::string& cacheKey) const;
    std::shared_ptr<platform::View> navigationView();

    std::shared_ptr<HVSegmentedControl> m_segControl;
    std::shared_ptr<platform::TableView> m_rewardsTableView;
    std::shared_ptr<platform::View> m_noDataView;
    std::weak_ptr<HVRewardsCatalogVCDelegate> m_delegate;
    std::map<std::string, CacheEntry> m_rewardItemsDict;
    std::vector<std::shared_ptr<RewardsItem>> m_rewardResults;
    bool m_moreRowListed = false;
    HVRewardsResultRows m_rows; // the reward rows and the more-results row
    int m_currentSection = 0;
    int m_serviceTag = 0;
    // The request whose answer counts: its section and tag (section -1: none under way).
    int m_pendingSection = -1;
    int m_pendingTag = -1;
    bool m_shouldLoad = false;
    bool m_firstTime = false;
};
