#pragma once
// The electronics search ("ELECTRONICS", "TradeCenter~iphone"/"TradeCenterDeviceSearch_ID"): the
// device categories handed in by the hub, a category's families, a family's devices (or a keyword's)
// over the trade search base's list, the way down kept as a stack of pages that the back button
// walks up again. A tapped device is fetched and opened on the estimate or the variant picker.
#include "trade/HVTradeCenterSearchVC.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class LayoutConstraint;
class Segue;
class View;
class ViewController;
} // namespace platform
class HVDeviceCategoryTableViewController;

class HVTradeCenterDeviceSearchVC_iphone : public HVTradeCenterSearchVC {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kStoryboard = "TradeCenter~iphone";
    static constexpr const char* kIdentifier = "TradeCenterDeviceSearch_ID";
    static constexpr const char* kTitle = "ELECTRONICS";
    static constexpr const char* kSearchCellIdentifier = "SearchTableViewCell";
    static constexpr int kSearchCellLabelTag = 101;
    static constexpr double kPromoHeight = 60;

    static std::shared_ptr<HVTradeCenterDeviceSearchVC_iphone> create();
    explicit HVTradeCenterDeviceSearchVC_iphone(Private);
    std::string className() const override { return "HVTradeCenterDeviceSearchVC_iphone"; }

    // The hub's categories, before the view is loaded.
    void loadCategoryArray(const std::vector<std::string>& names) { m_categoryArray = names; }
    const std::vector<std::string>& categoryArray() const { return m_categoryArray; }

    // Before the load only remembers the term (the load searches it); afterwards a keyword search of
    // every device, shown over the pages.
    void performSearchWithSearchTerm(const std::optional<std::string>& term) override;
    // The devices of one family of a category.
    void performSearchFromCategory(const std::string& category, const std::string& family);

    // The page stack, bottom first; the screen itself stands for its results.
    void pushTableViewOnToStack(const std::shared_ptr<platform::ViewController>& page);
    const std::vector<std::shared_ptr<platform::ViewController>>& pages() const { return m_pages; }
    const std::shared_ptr<HVDeviceCategoryTableViewController>& deviceTableView() const {
        return m_deviceTableView;
    }

    // A row of a page: the screen's "SearchTableViewCell" showing `text`.
    std::shared_ptr<platform::TableViewCell> getTableViewCellWithDefaultStyle(const std::string& text);
    // Fetches the device and opens it by its variants.
    void getDeviceDetails(const std::string& productName);
    const std::shared_ptr<TradeCenterProduct>& product() const { return m_product; }
    const std::optional<std::string>& deepLinkSearchTerm() const { return m_deepLinkSearchTerm; }

    void enableSearchResultsView(bool enable);
    void updateSearchResultsView();
    void handleNavBarBack() override;
    void dismissSpecialPromoAction();
    void onBarcodePicker();
    void hideSpecialPromo(bool animated);
    // Shows the loading overlay over the navigation view while a page fetches.
    void showLoading();

    void tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                          const platform::IndexPath& indexPath) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    bool textFieldShouldClear(platform::TextField& field) override;
    void prepareForSegue(platform::Segue& segue, const void* sender) override;

    const std::shared_ptr<platform::View>& specialPromoView() const { return m_specialPromoView; }
    const std::shared_ptr<platform::LayoutConstraint>& promoHeightConstraint() const {
        return m_promoHeightConstraint;
    }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void didUpdateDataWithSearchTerm(const std::string& term) override;
    void layoutMainView() override;

private:
    std::weak_ptr<HVTradeCenterDeviceSearchVC_iphone> weakSelf() {
        return std::static_pointer_cast<HVTradeCenterDeviceSearchVC_iphone>(shared_from_this());
    }
    void buildSearchBar();
    void buildResultsHeader();
    void buildSpecialPromo();
    // Puts the keyboard away and lays the list out to the bottom again.
    void dropKeyboard();

    std::vector<std::string> m_categoryArray;
    std::vector<std::shared_ptr<platform::ViewController>> m_pages;
    std::shared_ptr<HVDeviceCategoryTableViewController> m_deviceTableView;
    std::shared_ptr<TradeCenterProduct> m_product;
    std::optional<std::string> m_deepLinkSearchTerm;
    bool m_fetchingDevice = false;

    std::shared_ptr<platform::View> m_specialPromoView;
    std::shared_ptr<platform::LayoutConstraint> m_promoHeightConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_specialPromoVerticalConstraints;
};
