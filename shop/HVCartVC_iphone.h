#pragma once
// The cart: a header row with the item count and a check-out button, one row per cart line, and a
// footer row with the total, a check-out button and continue shopping. An empty cart shows "You have
// no items in your cart.". Check-out hands the whole cart to the retailer's mobile web cart.
// The initial scene of "Cart~iphone"; the navigation bar's cart button opens it.
#include "shop/HVCartCellDelegates.h"

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

class HVCartCheckOutCell;
class HVCartTopCheckOutCell;
namespace platform {
class URLOpener;
}

class HVCartVC_iphone : public platform::ViewController,
                        public platform::TableViewDataSource,
                        public platform::TableViewDelegate,
                        public HVCartProductCellDelegate,
                        public HVCartTopCheckOutCellDelegate,
                        public HVCartCheckOutCellDelegate {
public:
    static constexpr const char* kStoryboard = "Cart~iphone";
    static constexpr const char* kIdentifier = "HVCartVC_iphone";
    static constexpr const char* kEmptyCartText = "You have no items in your cart.";
    static constexpr const char* kProductFailedToast = "Unable to load product.";
    static constexpr std::size_t kShopTabIndex = 1;

    static std::shared_ptr<HVCartVC_iphone> create();
    std::string className() const override { return "HVCartVC_iphone"; }

    void preloadCartCells();
    void updateCart();
    void checkoutAction();
    // The opener check-out hands the link to (nullptr: the shared one).
    void setURLOpener(platform::URLOpener* opener) { m_opener = opener; }

    // HVCartProductCellDelegate, HVCartTopCheckOutCellDelegate, HVCartCheckOutCellDelegate
    void gotoProductPage(const std::shared_ptr<Product>& product) override;
    void itemRemoved() override;
    void priceIncreaseBy(Money delta) override;
    void topCheckOut() override { checkoutAction(); }
    void checkOut() override { checkoutAction(); }
    void goToShopping() override;

    // TableViewDataSource, TableViewDelegate
    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

    const std::vector<std::shared_ptr<platform::TableViewCell>>& cartCells() const { return m_cartCells; }
    const std::shared_ptr<platform::TableView>& cartTableView() const { return m_cartTableView; }
    const std::shared_ptr<platform::View>& mainView() const { return m_mainView; }
    std::shared_ptr<HVCartTopCheckOutCell> headerCell() const;
    std::shared_ptr<HVCartCheckOutCell> footerCell() const;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void showRowsOrEmptyCart(bool scrollToTop);

    std::shared_ptr<platform::View> m_mainView;
    std::shared_ptr<platform::TableView> m_cartTableView;
    std::vector<std::shared_ptr<platform::TableViewCell>> m_cartCells;
    platform::URLOpener* m_opener = nullptr;
    bool m_isOpeningProduct = false;
};
