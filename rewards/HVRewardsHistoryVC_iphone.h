/*
 * Declares the redemptions screen as a specialisation of HVDatedPointsListVC. It supplies the
 * title, the empty text, visible day-end dividers and the entry hooks, and every hook is backed by
 * m_orderAR.
 */
#pragma once
// REWARD REDEMPTIONS ("Classes"/"HVRewardsHistoryVC_iphone"): the member's points spent
// ("GetRewardsHistory"), one row per order line, grouped by day, newest day first.
#include "rewards/HVDatedPointsListVC.h"

class OrderItem;

class HVRewardsHistoryVC_iphone : public HVDatedPointsListVC {
public:
    static constexpr const char* kTitle = "REWARD REDEMPTIONS";
    static constexpr const char* kNoRedemptionsText = "You have no reward redemptions";

    static std::shared_ptr<HVRewardsHistoryVC_iphone> create();
    std::string className() const override { return "HVRewardsHistoryVC_iphone"; }

    // The first page again, with the loading overlay.
    void updateRewardsHistory() { loadFirstPage(); }

    const std::vector<std::shared_ptr<OrderItem>>& orderAR() const { return m_orderAR; }
    const std::shared_ptr<platform::TableView>& rewardsHistoryTableView() const { return tableView(); }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    const char* screenTitle() const override { return kTitle; }
    const char* emptyText() const override { return kNoRedemptionsText; }
    // false keeps the divider at the end of each day's group shown.
    bool hidesDayEndDividers() const override { return false; }
    // Grows as pages arrive, so the base sees the count of every line loaded so far.
    std::size_t entryCount() const override { return m_orderAR.size(); }
    std::string entryDate(std::size_t index) const override;
    void fillCell(HVTransactionsCell& cell, std::size_t index) const override;
    void requestEntries(int page, int size, PageArrived arrived, PageFailed failed) override;

private:
    // Order lines from every page in arrival order; only requestEntries fills it. It holds no
    // nulls, so entryDate and fillCell dereference without checks.
    std::vector<std::shared_ptr<OrderItem>> m_orderAR;
};
