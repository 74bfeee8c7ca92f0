#pragma once
// MEMBER ACTIVITY ("Popup~iphone"/"Pop_Up_Transactions_ID", pushed by the rewards home): two paged
// lists under one segmented control, the card activity (points earned, "GetCardActivity") and the
// reward redemptions (points spent, "GetRewardsHistory"), 25 entries a page in the server's order.
// The next page of the list on screen is asked for as soon as its more-results row comes into view;
// choosing a segment whose list is incomplete asks for its next page. A list is incomplete until its
// first answer, then while the pages received fall short of the total (an empty page ends it). Each list has
// its own in-flight flag that every path checks, so a list never has two page requests under way; an answer
// for the list not on screen is kept without touching the table.
#include "shell/widgets/HVTableViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
struct HttpResponse;
class TableView;
} // namespace platform
class HVSegmentedControl;
class OrderItem;
class RewardsEvent;

class HVMemberActivityVC_iphone : public HVTableViewController {
public:
    static constexpr const char* kStoryboard = "Popup~iphone";
    static constexpr const char* kSceneName = "Pop_Up_Transactions_ID";
    static constexpr const char* kTitle = "MEMBER ACTIVITY";
    static constexpr const char* kNoActivityText = "You have no card activity.";
    static constexpr const char* kNoRedemptionsText = "You have no reward redemption history.";
    static constexpr int kPageSize = 25;
    static constexpr double kMoreRowHeight = 44;

    enum ListKind : int { kTransactions = 0, kRedemptions = 1, kNoList = -1 };

    static std::shared_ptr<HVMemberActivityVC_iphone> create();
    std::string className() const override { return "HVMemberActivityVC_iphone"; }

    // The segment switch (index 0 card activity, 1 redemptions).
    void valueChanged();
    // Next page of the list on screen, unless that list already waits for one.
    void getMoreResults();
    // Next page of one list, unless it already waits for one.
    void updateCardActivity();
    void updateRewardsHistory();
    void showNoDataViewIfNeeded();

    const std::vector<std::shared_ptr<RewardsEvent>>& transactions() const { return m_transactions; }
    const std::vector<std::shared_ptr<OrderItem>>& redemptions() const { return m_redemptions; }
    ListKind currList() const { return m_currList; }
    // -1 until an answer has set it.
    std::int64_t transactionsTotalNumberOfResults() const { return m_lists[kTransactions].total; }
    std::int64_t redemptionsTotalNumberOfResults() const { return m_lists[kRedemptions].total; }
    bool isLoading(ListKind list) const { return list != kNoList && m_lists[list].loading; }

    const std::shared_ptr<HVSegmentedControl>& segControl() const { return m_segControl; }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }

    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    struct PagedList {
        std::int64_t total = -1;
        int pages = 0; // pages received; the next one asked for is the one after them
        bool loading = false;
        // An empty page ends the list even when the total says more.
        bool complete = false;
    };

    std::size_t count(ListKind list) const;
    bool isIncomplete(ListKind list) const;
    void pageArrived(ListKind list, std::size_t received, std::int64_t total);
    void pageFailed(ListKind list);
    void reloadShownList();

    std::vector<std::shared_ptr<RewardsEvent>> m_transactions;
    std::vector<std::shared_ptr<OrderItem>> m_redemptions;
    PagedList m_lists[2];
    ListKind m_currList = kTransactions;

    std::shared_ptr<HVSegmentedControl> m_segControl;
    std::shared_ptr<platform::TableView> m_tableView;
};
