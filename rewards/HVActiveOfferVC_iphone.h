#pragma once
// MY COUPONS (made in code, "Classes"/"HVActiveOfferVC_iphone"; the dashboard drawer and the
// "offers" deep link open it): the member's in-store coupons from "GetInStoreOffers", 20 a page, each
// row prepared once when its page arrives and kept for the screen's lifetime, then a more-results row
// while more pages exist, which asks for the next page as soon as it is displayed. Every page stores
// the coupon count on the member and posts "InStoreOffersUpdated". Pull to refresh asks for page 1
// again; a tapped coupon opens its page with the code and its barcode.
//
// Paging: one page request at a time (a refresh excepted, which starts a new generation: an answer
// of an older generation is dropped); the page count moves on only when a page arrives, so a failed
// page is asked for again; the more-results row follows while the pages fall short of the total,
// and an empty page ends the paging; a coupon already listed is not listed twice.
#include "rewards/HVRewardsPagedListVC.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class TableView;
} // namespace platform
class ActiveOffer;

class HVActiveOfferVC_iphone : public HVRewardsPagedListVC {
public:
    static constexpr const char* kNibName = "HVActiveOfferVC~iphone";
    static constexpr const char* kTitle = "MY COUPONS";
    static constexpr const char* kFailureText = "Unable to update coupons.";
    static constexpr const char* kNoCouponsText = "You do not have any coupons.";
    static constexpr const char* kOffersUpdatedNotification = "InStoreOffersUpdated";

    // The screen built and ready to be shown (init).
    static std::shared_ptr<HVActiveOfferVC_iphone> create();
    std::string className() const override { return "HVActiveOfferVC_iphone"; }

    // Page `currentPage` with the loading overlay: the first page, or page 1 again on a refresh.
    void updateOffers();
    void refreshData() override;

    const std::vector<std::shared_ptr<platform::TableViewCell>>& offerItems() const { return m_offerItems; }
    bool hasLoadedData() const { return m_hasLoadedData; }
    const std::shared_ptr<platform::TableView>& activeOffersTable() const { return m_activeOffersTable; }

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
                     const std::vector<std::shared_ptr<ActiveOffer>>& offers, int total);
    void pageFailed(int generation, bool nextPage) override;
    std::shared_ptr<platform::ViewController> detailPageForRow(std::size_t row) override;
    void preloadCells(const std::vector<std::shared_ptr<ActiveOffer>>& offers);
    bool lastRowIsMoreRow() const;

    std::vector<std::shared_ptr<platform::TableViewCell>> m_offerItems;
    bool m_hasLoadedData = false;
    std::shared_ptr<platform::TableView> m_activeOffersTable;
};
