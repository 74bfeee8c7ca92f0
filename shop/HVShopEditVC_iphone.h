#pragma once
// A "CUSTOMIZED" list of ten placeholder lines the customer can put in another order by dragging
// their grips; rows are neither deleted nor added. The order lasts while the list is shown: every
// appearance starts from the first order again. No screen opens it yet; it is registered as
// "Classes"/"HVShopEditVC_iphone".
#include "shell/widgets/HVTableViewController.h"

#include <memory>
#include <string>
#include <vector>

class HVShopEditVC_iphone : public HVTableViewController {
public:
    static constexpr const char* kStoryboard = "Classes";
    static constexpr const char* kIdentifier = "HVShopEditVC_iphone";
    static constexpr const char* kTitle = "CUSTOMIZED";

    static std::shared_ptr<HVShopEditVC_iphone> create();
    std::string className() const override { return "HVShopEditVC_iphone"; }

    // The lines in the order shown, as first laid out on every appearance.
    static const std::vector<std::string>& defaultLines();

    const std::shared_ptr<platform::TableView>& editTableView() const { return m_editTableView; }
    const std::vector<std::string>& editTableArray() const { return m_editTableArray; }

    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    platform::TableViewCellEditingStyle
    tableViewEditingStyleForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    bool tableViewCanMoveRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
        return true;
    }
    void tableViewMoveRowAtIndexPath(platform::TableView&, const platform::IndexPath& from,
                                     const platform::IndexPath& to) override;

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<platform::TableView> m_editTableView;
    std::vector<std::string> m_editTableArray;
};
