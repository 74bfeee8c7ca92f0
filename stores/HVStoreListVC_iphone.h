#pragma once
// PICK UP AT STORE: for one product, the stores with its availability as new and as pre-owned. One
// store card at a time expands to show its hold buttons; a hold button opens the hold-in-store screen
// for that store and condition. A ZIP field searches around another ZIP code; the list pages by 20
// through the more-results row. The product page opens it ("StoreLocator~iphone"/
// "StoreListViewController") and hands over the first page through HVStoreListLinking.
//
// Paging: one page request at a time; a ZIP search starts a new generation and answers of an older
// one are dropped; the next page is the one after the last page that arrived; a short or empty page
// ends the list; a store already listed is not listed again.
#include "stores/views/HVStoreView.h"

#include "shell/HVStoreListLinking.h"
#include "shell/widgets/HVMoreSearchButtonCell.h"
#include "shell/widgets/HVTableViewController.h"

#include "core/service/LocationServiceTarget.h"
#include "platform/ui/TextField.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Toolbar;
class View;
} // namespace platform
class Product;
class Store;

class HVStoreListVC_iphone : public HVTableViewController,
                             public HVStoreListLinking,
                             public HVStoreViewDelegate,
                             public HVMoreSearchButtonCellDelegate,
                             public platform::TextFieldDelegate,
                             public LocationServiceTarget {
public:
    static constexpr const char* kStoryboard = "StoreLocator~iphone";
    static constexpr const char* kIdentifier = "StoreListViewController";
    static constexpr const char* kTitle = "PICK UP AT STORE";
    static constexpr const char* kNoLocationText = "Current location unavailable, please search by zipcode.";
    static constexpr const char* kNoStoresText = "No matching stores found.";
    // A ZIP search that reached no service, and one the service failed.
    static constexpr const char* kNoConnectivityToast = "Unable to update data due to no connectivity.";
    static constexpr const char* kFailureToast = "Unable to retrieve data.";
    static constexpr int kPageSize = 20;
    // Row heights: an expanded card with hold buttons, one without, a closed card, the more row, and
    // a plain card.
    static constexpr double kExpandedWithButtons = 250;
    static constexpr double kExpandedWithoutButtons = 190;
    static constexpr double kClosedHeight = 110;
    static constexpr double kMoreRowHeight = 40;
    static constexpr double kPlainHeight = 69;
    static constexpr double kSearchBarHeight = 50;

    static std::shared_ptr<HVStoreListVC_iphone> create();
    HVStoreListVC_iphone();
    ~HVStoreListVC_iphone() override;
    std::string className() const override { return "HVStoreListVC_iphone"; }

    // HVStoreListLinking: set before the view loads.
    void setType(int type) override { m_type = type; }
    void setStores(std::vector<std::shared_ptr<Store>> stores, std::int64_t totalCount,
                   std::optional<GeoCoordinate> coord) override;
    void setProduct(const std::shared_ptr<Product>& product) override { m_product = product; }
    void setConditionStatus(int conditionStatus) override { m_conditionStatus = conditionStatus; }

    // Keeps the stores; when there are any, the expanded heights are recomputed and the list reloaded.
    void setStores(std::vector<std::shared_ptr<Store>> stores);
    // Expands the row of the store with the same number (before the view loads).
    void setSelectedStore(const std::shared_ptr<Store>& store);

    // Searching and paging.
    void onSearch();
    void callWebservices();
    void zipcodeSearch(int page);
    void coordinateSearch(int page);
    void hideKeyboard();
    void calculateCellHeights();
    void handleNoDataView();

    // HVStoreViewDelegate
    void setCellSelected(const std::shared_ptr<platform::TableViewCell>& cell) override;
    void productCondition(int condition, const std::shared_ptr<Store>& store) override;
    // HVMoreSearchButtonCellDelegate
    void moreSearchResults() override { callWebservices(); }
    // TextFieldDelegate
    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::CharacterRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    // LocationServiceTarget: the list never asks for the location.
    void LocationServiceDidUpdateWithCoordinate(const GeoCoordinate&) override {}
    void LocationServiceFailedToUpdate() override {}

    // Table.
    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) override;
    std::optional<platform::IndexPath>
    tableViewWillSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
        return std::nullopt;
    }

    // State, for the screen's tests.
    int type() const { return m_type; }
    const std::vector<std::shared_ptr<Store>>& stores() const { return m_stores; }
    std::shared_ptr<Product> product() const { return m_product.lock(); }
    int conditionStatus() const { return m_conditionStatus; }
    const std::optional<GeoCoordinate>& coord() const { return m_coord; }
    int selectedIdx() const { return m_selectedIdx; }
    const std::vector<double>& cellHeights();
    bool shouldClearData() const { return m_shouldClearData; }
    bool isRequestInFlight() const { return m_requestInFlight; }
    // Whether the list ends with the more row.
    bool hasMoreRow() const;

    // Outlets.
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<platform::View>& tableViewContainer() const { return m_tableViewContainer; }
    const std::shared_ptr<platform::TextField>& searchTextField() const { return m_searchTextField; }
    const std::shared_ptr<platform::Toolbar>& keyboardToolbar() const { return m_keyboardToolbar; }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<HVStoreListVC_iphone> self();
    // Appends a page that arrived: stores already listed are skipped, and a short page ends the list.
    void appendPage(const std::vector<std::shared_ptr<Store>>& page, std::int64_t total, int pageNumber,
                    bool replace);
    void finishRequest();
    void layoutScene();

    int m_type = 0;
    std::vector<std::shared_ptr<Store>> m_stores;
    std::weak_ptr<Product> m_product;
    int m_conditionStatus = 0;
    std::optional<GeoCoordinate> m_coord;
    int m_selectedIdx = -1;
    bool m_shouldPreSelectCell = false;
    std::optional<std::vector<double>> m_cellHeights;
    bool m_shouldClearData = false;

    // Paging: the search the listed stores came from (a ZIP code, or the coordinate when empty), its
    // generation, the next page to ask for, and whether the list is complete.
    std::string m_listedZip;
    int m_generation = 0;
    int m_nextPage = 1;
    bool m_pagingEnded = false;
    bool m_requestInFlight = false;
    // The loading overlay of a ZIP search is up.
    bool m_overlayShown = false;

    std::shared_ptr<platform::View> m_searchBar;
    std::shared_ptr<platform::TextField> m_searchTextField;
    std::shared_ptr<platform::Toolbar> m_keyboardToolbar;
    std::shared_ptr<platform::View> m_tableViewContainer;
    std::shared_ptr<platform::TableView> m_tableView;
};
