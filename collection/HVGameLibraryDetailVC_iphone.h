#pragma once
// The library's "ALERTS" screen (registered under its class name; segue "GameLibraryToDetail"): the
// suggestions the services make after a purchase, trade or return, each accepted into its suggested
// list ("GameLibraryAdd") or dismissed ("GameLibraryDelete" with the list "None"); either way it
// leaves the list, which is the library's own alerts list. One request at a time; the row is found
// again by identity when the answer comes.
#include "collection/HVGameLibraryDetailCell.h"
#include "shell/widgets/HVTableViewController.h"

#include <memory>
#include <vector>

namespace platform {
class TableView;
}
class GameLibraryItem;

class HVGameLibraryDetailVC_iphone : public HVTableViewController, public HVGameLibraryDetailCellDelegate {
public:
    using Items = std::vector<std::shared_ptr<GameLibraryItem>>;

    static constexpr const char* kStoryboard = "GameLibrary~iphone";
    static constexpr const char* kSceneName = "HVGameLibraryDetailVC_iphone";
    static constexpr const char* kTitle = "ALERTS";
    static constexpr const char* kNoAlertsText = "You have no game library alerts.";
    static constexpr const char* kDismissList = "None";

    static std::shared_ptr<HVGameLibraryDetailVC_iphone> create();
    HVGameLibraryDetailVC_iphone();
    std::string className() const override { return "HVGameLibraryDetailVC_iphone"; }

    void setAlerts(const std::shared_ptr<Items>& alerts) { m_alerts = alerts; }
    std::shared_ptr<Items> alerts() const { return m_alerts.lock(); }
    bool performingAction() const { return m_performingAction; }

    void onCellActionButton(HVGameLibraryDetailCell& cell) override;
    void onCellClose(HVGameLibraryDetailCell& cell) override;

    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    bool shouldPerformAction();
    void handle(HVGameLibraryDetailCell& cell, bool accept);
    void removeAlert(const std::shared_ptr<GameLibraryItem>& alert);

    std::weak_ptr<Items> m_alerts;
    bool m_performingAction = false;
    std::shared_ptr<platform::TableView> m_tableView;
};
