#pragma once
// CARD ACTIVITY ("Classes"/"HVCardActivityVC_iphone"): the member's points earned ("GetCardActivity"),
// grouped by day, newest day first; a day's last row drops its divider line.
#include "rewards/HVDatedPointsListVC.h"

class RewardsEvent;

class HVCardActivityVC_iphone : public HVDatedPointsListVC {
public:
    static constexpr const char* kTitle = "CARD ACTIVITY";
    static constexpr const char* kNoActivityText = "You have no card activity";

    static std::shared_ptr<HVCardActivityVC_iphone> create();
    std::string className() const override { return "HVCardActivityVC_iphone"; }

    // The first page again, with the loading overlay.
    void updateEvents() { loadFirstPage(); }

    const std::vector<std::shared_ptr<RewardsEvent>>& eventAR() const { return m_eventAR; }
    const std::shared_ptr<platform::TableView>& activityTableView() const { return tableView(); }

protected:
    void viewWillAppear(bool animated) override;
    const char* screenTitle() const override { return kTitle; }
    const char* emptyText() const override { return kNoActivityText; }
    bool hidesDayEndDividers() const override { return true; }
    std::size_t entryCount() const override { return m_eventAR.size(); }
    std::string entryDate(std::size_t index) const override;
    void fillCell(HVTransactionsCell& cell, std::size_t index) const override;
    void requestEntries(int page, int size, PageArrived arrived, PageFailed failed) override;

private:
    std::vector<std::shared_ptr<RewardsEvent>> m_eventAR;
};
