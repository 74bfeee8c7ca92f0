#pragma once
// HOME STORE: the stores near the device, or near a ZIP code the customer types, one of which the
// customer ticks and saves as the profile's home store. Made in code and registered as
// "Classes"/"HVChooseHomeStoreVC_iphone"; no screen opens it (the locator and the details choose the
// home store themselves).
//
// One query owns the list: the device's location when it arrives, or the ZIP code searched last. A new
// query replaces the list from page 1; the more-results row loads that query's next page once; a page
// answer of an older query is dropped and a store number is never listed twice.
#include "shell/widgets/HVMoreSearchButtonCell.h"

#include "core/service/LocationServiceTarget.h"
#include "core/util/GeoCoordinate.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Button;
class LayoutConstraint;
class Toolbar;
class View;
} // namespace platform
class Store;

class HVChooseHomeStoreVC_iphone : public platform::ViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate,
                                   public platform::TextFieldDelegate,
                                   public HVMoreSearchButtonCellDelegate,
                                   public LocationServiceTarget {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kStoryboard = "Classes";
    static constexpr const char* kIdentifier = "HVChooseHomeStoreVC_iphone";
    static constexpr const char* kTitle = "HOME STORE";
    static constexpr const char* kZipErrorTitle = "Error";
    static constexpr const char* kZipErrorMessage = "ZIP Code must be 5 digits";
    static constexpr int kPageSize = 20;
    static constexpr double kSaveBarHeight = 64;
    static constexpr double kSlideDuration = 0.5;

    // The screen, already asking the location service for the device's location.
    static std::shared_ptr<HVChooseHomeStoreVC_iphone> create();
    explicit HVChooseHomeStoreVC_iphone(Private);
    ~HVChooseHomeStoreVC_iphone() override;
    std::string className() const override { return "HVChooseHomeStoreVC_iphone"; }

    // LocationServiceTarget: the device's location starts a search near it.
    void LocationServiceDidUpdateWithCoordinate(const GeoCoordinate& coordinate) override;
    void LocationServiceFailedToUpdate() override {}

    void hideKeyboard();
    void onSearch();
    void onSaveAction();
    void willDismiss();
    // Ticks the profile's home store when it is listed.
    void setHomeStoreCellSelected();
    // The more-results row: the current query's next page (nothing while one is under way).
    void moreSearchResults() override;

    const std::vector<std::shared_ptr<Store>>& stores() const { return m_stores; }
    int totalStoreCount() const { return m_totalStoreCount; }
    int lastSelectedIdx() const { return m_lastSelectedIdx; }
    bool isSaveBarShown() const { return m_saveBarShown; }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<platform::TextField>& searchTextField() const { return m_searchTextField; }
    const std::shared_ptr<platform::View>& saveBtnView() const { return m_saveBtnView; }
    const std::shared_ptr<platform::Button>& saveButton() const { return m_saveButton; }

    // TableViewDataSource / TableViewDelegate.
    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForHeaderInSection(platform::TableView&, int) override { return 0.5; }
    std::shared_ptr<platform::View> tableViewViewForHeaderInSection(platform::TableView&, int) override;
    void tableViewWillDisplayCell(platform::TableView&, platform::TableViewCell&,
                                  const platform::IndexPath&) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

    // TextFieldDelegate.
    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::CharacterRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldReturn(platform::TextField& field) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    struct Query {
        std::optional<GeoCoordinate> coordinate;
        std::string zipCode;
    };
    std::shared_ptr<HVChooseHomeStoreVC_iphone> self();
    void startQuery(Query query);
    void loadNextPage();
    void pageArrived(int generation, const std::vector<std::shared_ptr<Store>>& stores, int total);
    void showSaveBar(bool shown);
    void layoutScreen();

    std::vector<std::shared_ptr<Store>> m_stores;
    int m_totalStoreCount = 0;
    int m_lastSelectedIdx = -1;
    std::optional<Query> m_query;
    int m_generation = 0;
    int m_pagesLoaded = 0;
    bool m_pageInFlight = false;
    bool m_saveBarShown = false;

    std::shared_ptr<platform::TextField> m_searchTextField;
    std::shared_ptr<platform::Toolbar> m_keyboardToolbar;
    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<platform::LayoutConstraint> m_tableViewBottomConstraint;
    std::shared_ptr<platform::View> m_saveBtnView;
    std::shared_ptr<platform::LayoutConstraint> m_saveBtnViewBottomConstraint;
    std::shared_ptr<platform::Button> m_saveButton;
};
