/*
 * Builds the push message settings screen and applies each switch change at once. loadView creates
 * a full-screen table; every viewWillAppear registers the switch row's nib and rebuilds all rows
 * from the stored categories: one per distinct key, sorted case-insensitively, then the master
 * row. Rows report switch changes through turnOnNotificationFor and turnOffNotificationFor, which
 * split on the master tag. Category tags update the muted-key array in user defaults and the push
 * client's tags; the master tag turns device notifications on or off as a whole. The table is
 * served from the prebuilt rows in m_notificationViewCells by index.
 */
#include "stores/views/HVMessageFilterSettingsVC_iphone.h"

#include "stores/views/HVMessageCategories.h"

#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVWidgetColor.h"

#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/PushClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Screen.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace {

using Cell = HVMessageNotificationSettingCell;

// A missing array gives an empty list, and entries that are not strings are skipped, so only
// string keys come back.
std::vector<std::string> mutedCategories() {
    std::vector<std::string> muted;
    if (auto list = platform::UserDefaults::standard().arrayForKey(Cell::kMessagesNotificationOffKey))
        for (const auto& entry : *list)
            if (entry.is_string())
                muted.push_back(entry.get<std::string>());
    return muted;
}

// Replaces the whole stored array, so callers read the list, change it and write it back in one
// step.
void storeMutedCategories(const std::vector<std::string>& muted) {
    platform::UserDefaults::standard().setObject(platform::Json(muted), Cell::kMessagesNotificationOffKey);
}

// For example, ("X", "ON") logs "X turning notifications ON" followed by three spaces.
void trackSwitch(const char* method, const char* state) {
    TouchEventManager::trackTouchEventWithCustomStr(std::string(method) + " turning notifications " + state +
                                                    "   ");
}

} // namespace

std::shared_ptr<HVMessageFilterSettingsVC_iphone> HVMessageFilterSettingsVC_iphone::create() {
    return std::make_shared<HVMessageFilterSettingsVC_iphone>();
}

// The nib name goes to the base class, but loadView below builds the hierarchy itself.
HVMessageFilterSettingsVC_iphone::HVMessageFilterSettingsVC_iphone() : HVTableViewController(kNibName) {
    navigationItem().setTitle(kTitle);
}

void HVMessageFilterSettingsVC_iphone::loadView() {
    // The nib: a list filling the screen, without lines below the last row.
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(platform::Color::whiteColor());
    m_tableView = std::make_shared<platform::TableView>(root->bounds());
    m_tableView->setBackgroundColor(platform::Color::whiteColor());
    m_tableView->setSeparatorColor(HVWidgetColor::ui(HVUtils::LightGrayColor()));
    m_tableView->setSeparatorInset({0, 0, 0, 0});
    m_tableView->setTableFooterView(std::make_shared<platform::View>());
    // Pins each of the table's four edges with a constant of 0.
    for (auto attribute : {platform::LayoutAttribute::Leading, platform::LayoutAttribute::Trailing,
                           platform::LayoutAttribute::Top, platform::LayoutAttribute::Bottom})
        platform::LayoutConstraint::make(m_tableView, attribute, 0);
    root->addSubview(m_tableView);
    setView(root);
    // The data source reads m_notificationViewCells, which stays empty until the first
    // viewWillAppear, so the table starts with zero rows.
    setTableDelegates(*m_tableView);
}

void HVMessageFilterSettingsVC_iphone::viewWillAppear(bool animated) {
    HVTableViewController::viewWillAppear(animated);
    // The nib must be registered before newRow loads it; repeat calls return early, so registering
    // on every appearance is harmless.
    Cell::registerNib();
    m_tableView->registerCellNib(Cell::kNibName, Cell::kReuseIdentifier);
    loadNotificationCells();
}

std::shared_ptr<HVMessageNotificationSettingCell> HVMessageFilterSettingsVC_iphone::newRow() {
    // Null when the loaded view is not a HVMessageNotificationSettingCell; callers skip such rows.
    return std::dynamic_pointer_cast<Cell>(platform::SceneRegistry::shared().loadNib(Cell::kNibName));
}

void HVMessageFilterSettingsVC_iphone::loadNotificationCells() {
    const platform::Json categories = HVMessageCategories::stored();
    // Cleared first so that repeated appearances replace the rows instead of adding to them.
    m_notificationViewCells = {};
    // Each key once, even when several stored categories share it.
    auto keys = HVMessageCategories::distinctKeys(categories);
    // Example: "sale", "News", "alerts" become "alerts", "News", "sale"; keys that compare equal
    // keep their incoming order.
    std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        return platform::text::caseInsensitiveCompare(a, b) < 0;
    });
    // Rows hold the controller only weakly because the controller owns the rows; shared_from_this
    // needs the controller already held by a shared_ptr, as create() makes it.
    std::weak_ptr<HVMessageNotificationSettingCellDelegate> weakSelf =
        std::static_pointer_cast<HVMessageFilterSettingsVC_iphone>(shared_from_this());
    for (const auto& key : keys) {
        const auto matching = HVMessageCategories::entriesWithKey(categories, key);
        auto row = matching.empty() ? nullptr : newRow();
        if (!row)
            continue;
        // Only the first matching entry supplies the row, and the tag comes from that entry's own
        // "Key" value, not from the loop's key.
        const auto& category = matching.front();
        row->loadTitleDescriptionTextTitleColorAndTag(
            HVMessageCategories::valueForKey(category, "Label"),
            HVMessageCategories::valueForKey(category, "Description"),
            HVWidgetColor::ui(HVMessageCategories::colorOf(category)),
            HVMessageCategories::valueForKey(category, "Key"));
        row->setDelegate(weakSelf);
        m_notificationViewCells.push_back(row);
    }
    // The master row is always last, and its kMasterTag routes its changes to the whole-device
    // methods.
    if (auto master = newRow()) {
        master->loadTitleDescriptionTextTitleColorAndTag(kMasterTitle, kMasterDescription,
                                                         platform::Color::blackColor(), Cell::kMasterTag);
        master->setDelegate(weakSelf);
        m_notificationViewCells.push_back(master);
    }
    m_tableView->reloadData();
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

// The master tag never touches the muted list.
void HVMessageFilterSettingsVC_iphone::turnOffNotificationFor(const std::string& tag) {
    if (tag == Cell::kMasterTag) {
        turnOffNotifications();
        return;
    }
    auto muted = mutedCategories();
    // An already muted key is not checked for, so the list can hold it twice;
    // turnOnNotificationFor's std::erase removes every copy.
    muted.push_back(tag);
    storeMutedCategories(muted);
    platform::PushClient::shared().removeTags(tag);
}

void HVMessageFilterSettingsVC_iphone::turnOnNotificationFor(const std::string& tag) {
    if (tag == Cell::kMasterTag) {
        turnOnNotifications();
        return;
    }
    auto muted = mutedCategories();
    // A tag that is not in the list leaves the list unchanged, but addTags is still called.
    std::erase(muted, tag);
    storeMutedCategories(muted);
    platform::PushClient::shared().addTags(tag);
}

void HVMessageFilterSettingsVC_iphone::turnOnNotifications() {
    trackSwitch("-[HVMessageFilterSettingsVC_iphone turnOnNotifications]", "ON");
    // The master row overwrites this flag from the push client's state each time it loads.
    platform::UserDefaults::standard().setBool(true, Cell::kNotificationsActiveKey);
    platform::PushClient::shared().setUserPushNotificationsEnabled(true);
}

void HVMessageFilterSettingsVC_iphone::turnOffNotifications() {
    trackSwitch("-[HVMessageFilterSettingsVC_iphone turnOffNotifications]", "OFF");
    platform::UserDefaults::standard().setBool(false, Cell::kNotificationsActiveKey);
    platform::PushClient::shared().setUserPushNotificationsEnabled(false);
    // No local notifications are ever scheduled on the desktop, so only the badge is left to clear.
    platform::Application::shared().setApplicationIconBadgeNumber(0);
}

int HVMessageFilterSettingsVC_iphone::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_notificationViewCells.size());
}

std::shared_ptr<platform::TableViewCell>
HVMessageFilterSettingsVC_iphone::tableViewCellForRowAtIndexPath(platform::TableView&,
                                                                 const platform::IndexPath& path) {
    // Out-of-range rows get a fresh blank cell instead of reading past the vector.
    if (path.row >= 0 && static_cast<std::size_t>(path.row) < m_notificationViewCells.size())
        return m_notificationViewCells[static_cast<std::size_t>(path.row)];
    return std::make_shared<platform::TableViewCell>();
}

double HVMessageFilterSettingsVC_iphone::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                                          const platform::IndexPath& path) {
    if (path.row >= 0 && static_cast<std::size_t>(path.row) < m_notificationViewCells.size())
        return m_notificationViewCells[static_cast<std::size_t>(path.row)]->frame().height();
    return 0;
}
