#pragma once
// DIGITAL LOCKER ("Popup~iphone"/"Pop_Up_Digital_Locker_ID", opened by the dashboard drawer): the
// member's digital items from "GetDigitalLocker", 20 a page, each row with its title and purchase
// date, then a more-results row while more pages exist, which asks for the next page as soon as it is
// displayed. Pull to refresh empties the list and asks for page 1 again; a tapped item opens its page
// with the content code as text and as a QR code.
//
// Paging: one page request at a time (a refresh excepted, which starts a new generation: an answer
// of an older generation is dropped); the page count moves on only when a page arrives, so a failed
// page is asked for again; the more-results row follows while the pages fall short of the total,
// and an empty page ends the paging; an item already listed is not listed twice.
#include "rewards/HVRewardsPagedListVC.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class TableView;
class TextView;
} // namespace platform
class DigitalProduct;
class HVDigitalLockerItemCell;

class HVDigitalLockerVC_iphone : public HVRewardsPagedListVC {
public:
    static constexpr const char* kStoryboard = "Popup~iphone";
    static constexpr const char* kSceneName = "Pop_Up_Digital_Locker_ID";
    static constexpr const char* kTitle = "DIGITAL LOCKER";
    static constexpr const char* kFailureText = "Unable to update your digital locker.";
    static constexpr const char* kEmptyText = "You have no items in your digital locker.";
    static constexpr const char* kNextPageFailureText = "Unable to retrieve data.";

    // One row: an item, or the more-results row.
    struct LockerEntry {
        std::shared_ptr<DigitalProduct> item;
        std::shared_ptr<HVMoreSearchButtonCell> more;
    };

    static std::shared_ptr<HVDigitalLockerVC_iphone> create();
    std::string className() const override { return "HVDigitalLockerVC_iphone"; }

    // Page `currentPage` with the loading overlay: the first page, or page 1 again on a refresh.
    void updateDigitalLocker();
    void refreshData() override;

    const std::vector<LockerEntry>& lockerItems() const { return m_lockerItems; }
    const std::shared_ptr<platform::TableView>& lockerItemTable() const { return m_lockerItemTable; }
    const std::shared_ptr<platform::TextView>& lockerRedeemInstructionsTextView() const {
        return m_lockerRedeemInstructionsTextView;
    }

    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void requestPage(int page, bool nextPage) override;
    void pageArrived(int generation, int page, bool nextPage,
                     const std::vector<std::shared_ptr<DigitalProduct>>& items, int total);
    void pageFailed(int generation, bool nextPage) override;
    std::shared_ptr<platform::ViewController> detailPageForRow(std::size_t row) override;
    void preloadDigitalLockerCells(const std::vector<std::shared_ptr<DigitalProduct>>& items);
    bool lastRowIsMoreRow() const;

    std::vector<LockerEntry> m_lockerItems;
    bool m_firstAppeariance = true;
    std::shared_ptr<platform::TableView> m_lockerItemTable;
    std::shared_ptr<platform::TextView> m_lockerRedeemInstructionsTextView;
    std::shared_ptr<HVDigitalLockerItemCell> m_sizingCell;
};
