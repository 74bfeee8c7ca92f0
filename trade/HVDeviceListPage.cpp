/*
 * Builds and runs a drill-down page's table. loadView makes a screen-sized white root holding a
 * plain table, viewDidLoad makes the page the table's delegates and loads it, and each appearance
 * or back step reloads it. There is one row per stored name. Each cell is asked of the parent
 * search screen first, and is built here under the fallback identifier only when there is no live
 * parent or the parent returns none.
 */
#include "trade/HVDeviceListPage.h"

#include "trade/HVTradeCenterDeviceSearchVC_iphone.h"
#include "trade/HVTradeStyle.h"

#include "shell/widgets/HVBrandFont.h"

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

HVDeviceListPage::HVDeviceListPage(std::vector<std::string> names, std::string fallbackIdentifier,
                                   bool familyInsets)
    : m_names(std::move(names)), m_fallbackIdentifier(std::move(fallbackIdentifier)),
      m_familyInsets(familyInsets) {}

void HVDeviceListPage::loadView() {
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(platform::Color::whiteColor());
    // The table is sized to the root when made; setPageFrame later resizes both.
    m_tableView = std::make_shared<platform::TableView>(root->bounds(), platform::TableViewStyle::Plain);
    // The lines run the whole width (the category page pulls them past both edges).
    m_tableView->setSeparatorInset(m_familyInsets ? platform::EdgeInsets{0, 0, 0, 0}
                                                  : platform::EdgeInsets{0, -20, 0, -20});
    m_tableView->setSeparatorColor(tradestyle::lightGrey());
    m_tableView->setSectionFooterHeight(0);
    m_tableView->setTableFooterView(std::make_shared<platform::View>());
    m_tableView->setRowHeight(kRowHeight);
    root->addSubview(m_tableView);
    setView(root);
}

// The view's frame is set first so that the table takes the view's new bounds.
void HVDeviceListPage::setPageFrame(const platform::Rect& frame) {
    view()->setFrame(frame);
    m_tableView->setFrame(view()->bounds());
}

void HVDeviceListPage::viewDidLoad() {
    HVTableViewController::viewDidLoad();
    setTableAnimationStyle(kSlideFromRight);
    // This runs after the base setup, and the first reload follows it so the row count comes from
    // this page.
    setTableDelegates(*m_tableView);
    m_tableView->reloadData();
}

void HVDeviceListPage::viewWillAppear(bool animated) {
    HVTableViewController::viewWillAppear(animated);
    m_tableView->reloadData();
}

// Before loadView there is no table to reload, and without a live parent the title stays as it
// was.
void HVDeviceListPage::reshow() {
    if (m_tableView)
        m_tableView->reloadData();
    if (auto parent = parentTableViewController())
        parent->setTitle(HVTradeCenterDeviceSearchVC_iphone::kTitle);
}

const std::string* HVDeviceListPage::nameAt(int row) const {
    // With 3 names, rows 0 to 2 resolve; row 3 or any negative row gives nullptr.
    if (row < 0 || static_cast<std::size_t>(row) >= m_names.size())
        return nullptr;
    return &m_names[static_cast<std::size_t>(row)];
}

int HVDeviceListPage::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_names.size());
}

std::shared_ptr<platform::TableViewCell>
HVDeviceListPage::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                 const platform::IndexPath& indexPath) {
    const std::string* name = nameAt(indexPath.row);
    const std::string text = name ? *name : std::string();
    std::shared_ptr<platform::TableViewCell> cell;
    if (auto parent = parentTableViewController())
        cell = parent->getTableViewCellWithDefaultStyle(text);
    // A cell from the search screen is used as it came; only the fallback cell is styled and
    // filled here.
    if (!cell) {
        cell = table.dequeueReusableCellWithIdentifier(m_fallbackIdentifier);
        if (!cell)
            cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                             m_fallbackIdentifier);
        cell->textLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 15));
        cell->textLabel()->setTextColor(tradestyle::grey());
        cell->textLabel()->setText(text);
    }
    cell->setSeparatorInset(platform::EdgeInsets{0, 0, 0, 0});
    return cell;
}
