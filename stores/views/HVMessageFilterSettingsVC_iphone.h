#pragma once
// The "PUSH MESSAGE SETTINGS" screen: one switch per message category, which adds or removes that
// category's push tag for the device and keeps the muted keys under "MessagesNotificationOff", and
// the master switch "Push Notifications" last, which turns the device's notifications on or off as
// a whole ("NotificationsActive"). Rows are rebuilt from the stored categories on every appearance;
// every change takes effect at once. Settings and the inbox push it ("Classes" scene).
#include "stores/views/HVMessageNotificationSettingCell.h"

#include "shell/widgets/HVTableViewController.h"

#include <memory>
#include <string>
#include <vector>

class HVMessageFilterSettingsVC_iphone : public HVTableViewController,
                                         public HVMessageNotificationSettingCellDelegate {
public:
    static constexpr const char* kStoryboard = "Classes";
    static constexpr const char* kIdentifier = "HVMessageFilterSettingsVC_iphone";
    static constexpr const char* kNibName = "HVMessageFilterSettingsVC~iphone";
    static constexpr const char* kTitle = "PUSH MESSAGE SETTINGS";
    static constexpr const char* kMasterTitle = "Push Notifications";
    static constexpr const char* kMasterDescription =
        "This toggle affects delivery of OS notifications and alerts only";

    // `new`: titled, its view from the nib.
    static std::shared_ptr<HVMessageFilterSettingsVC_iphone> create();
    HVMessageFilterSettingsVC_iphone();
    std::string className() const override { return "HVMessageFilterSettingsVC_iphone"; }

    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    const std::vector<std::shared_ptr<platform::TableViewCell>>& notificationViewCells() const {
        return m_notificationViewCells;
    }

    // HVMessageNotificationSettingCellDelegate.
    void turnOnNotificationFor(const std::string& tag) override;
    void turnOffNotificationFor(const std::string& tag) override;
    // The master switch's effects.
    void turnOnNotifications();
    void turnOffNotifications();

    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;

private:
    void loadNotificationCells();
    std::shared_ptr<HVMessageNotificationSettingCell> newRow();

    std::shared_ptr<platform::TableView> m_tableView;
    std::vector<std::shared_ptr<platform::TableViewCell>> m_notificationViewCells;
};
