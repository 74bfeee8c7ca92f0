#pragma once
// A page of the electronics drill-down (the categories, or the families of one category): a list of
// names in a table of its own, laid over the device search's result table. The search screen builds
// the rows (its "SearchTableViewCell"); the page keeps the names and hears taps and the back step.
#include "shell/widgets/HVTableViewController.h"

#include "platform/foundation/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
struct Rect;
class TableView;
} // namespace platform
class HVTradeCenterDeviceSearchVC_iphone;

class HVDeviceListPage : public HVTableViewController {
public:
    static constexpr double kRowHeight = 44;

    const std::vector<std::string>& names() const { return m_names; }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    std::shared_ptr<HVTradeCenterDeviceSearchVC_iphone> parentTableViewController() const {
        return m_parent.lock();
    }
    virtual void
    setParentTableViewController(const std::shared_ptr<HVTradeCenterDeviceSearchVC_iphone>& parent) {
        m_parent = parent;
    }

    // Lays the page (and its table) over `frame` of the result table.
    void setPageFrame(const platform::Rect& frame);
    // The page is back on top of the stack.
    virtual void onNavBack() = 0;

    int tableViewNumberOfRowsInSection(platform::TableView&, int) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
        return kRowHeight;
    }

protected:
    // Makes the view and its table; `familyInsets`: the family page's plain zero separator inset.
    HVDeviceListPage(std::vector<std::string> names, std::string fallbackIdentifier, bool familyInsets);
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // The name at a tapped row, or nullptr beyond the names.
    const std::string* nameAt(int row) const;
    // Titles the screen "ELECTRONICS" and shows the names again.
    void reshow();

private:
    std::vector<std::string> m_names;
    std::string m_fallbackIdentifier;
    bool m_familyInsets = false;
    std::shared_ptr<platform::TableView> m_tableView;
    std::weak_ptr<HVTradeCenterDeviceSearchVC_iphone> m_parent;
};
