#pragma once
// STORES: a map with one pin per listed store and, below it or over it, the list of store cards. The
// Stores tab's root (the initial scene of "StoreLocator~iphone") and "sStoreVC" of the same storyboard,
// which the drawer opens in choose-home-store mode and the deep-link router lands on.
//
// One query owns the list: the device's location, a ZIP code, or the map's area after a drag. Starting
// a query replaces the list with its page 1; the more-results row loads that query's next page, one
// request at a time; an answer of a query that has been replaced is dropped, and a store number is
// never listed twice. Coming back to the screen asks for the location again but does not page: the
// location starts a search only while no query owns the list yet (or the device's search found none).
//
// With a home store, row 0 is the home store's card and its own row further down is folded away. A row
// or a pin's callout opens the store's details ("StoreToDetail").
//
// The searches are in HVStoreVC_iphoneSearch.cpp, the map's pins and callout in HVStoreVC_iphoneMap.cpp.
#include "stores/HVStoreDetailDelegate.h"
#include "stores/views/HVStoreView.h"

#include "shell/HVHomeStoreChoosing.h"
#include "shell/HVNavigationHooks.h"
#include "shell/HVStoreLocatorLinking.h"
#include "shell/widgets/HVMoreSearchButtonCell.h"
#include "shell/widgets/HVTableViewController.h"

#include "core/service/LocationServiceTarget.h"
#include "core/util/GeoCoordinate.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TextField.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Annotation;
class AnnotationView;
class Button;
class MapView;
class MapViewDelegate;
class LayoutConstraint;
class PanGestureRecognizer;
class Toolbar;
class View;
} // namespace platform
class HVAnnotationView;
class HVMapAnnotation;
class HVStoreMapView;
class Store;
class StoreListCell;

class HVStoreVC_iphone : public HVTableViewController,
                         public platform::TextFieldDelegate,
                         public platform::GestureRecognizerDelegate,
                         public LocationServiceTarget,
                         public HVStoreDetailDelegate,
                         public HVMoreSearchButtonCellDelegate,
                         public HVStoreLocatorLinking,
                         public HVHomeStoreChoosing,
                         public HVDismissing {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kStoryboard = "StoreLocator~iphone";
    static constexpr const char* kIdentifier = "sStoreVC";
    static constexpr const char* kDetailSegue = "StoreToDetail";
    static constexpr const char* kStoreCellIdentifier = "storecell";
    static constexpr const char* kHomeStoreCellIdentifier = "homestorecell";

    static constexpr const char* kTitle = "STORES";
    static constexpr const char* kChooseHomeStoreTitle = "CHOOSE HOME STORE";
    static constexpr const char* kHomeStoreTitle = "HOME STORE";
    static constexpr const char* kListTitle = "LIST";
    static constexpr const char* kMapTitle = "MAP";
    static constexpr const char* kStoreInformationToast = "Unable to update store information.";
    static constexpr const char* kStoresToast = "Unable to update stores.";
    static constexpr const char* kZipLengthMessage = "Zip Code must be 5 digits";
    static constexpr const char* kUnknownLocationTitle = "Unknown Location";
    static constexpr const char* kUnknownLocationMessage =
        "Please verify you have entered the ZIP Code correctly.";
    static constexpr const char* kCalloutImage = "image_callout.png";
    static constexpr const char* kCalloutDownImage = "image_callout_down.png";
    static constexpr const char* kCalloutArrowImage = "Icon_NavArrow_Small";
    static constexpr const char* kUserLocationImage = "icon_user_location";

    static constexpr int kPageSize = 20;
    static constexpr int kCardTag = 8888;
    static constexpr int kCalloutTag = 99;
    static constexpr std::size_t kMaxFittedPins = 11;
    static constexpr double kRowHeight = 76;
    static constexpr double kSwitchDuration = 0.5;
    static constexpr double kFailureRegionMeters = 24140.1;
    static constexpr double kMyLocationRegionMeters = 16093.4;
    static constexpr double kSearchBarHeight = 50;

    static std::shared_ptr<HVStoreVC_iphone> create();
    explicit HVStoreVC_iphone(Private);
    ~HVStoreVC_iphone() override;
    std::string className() const override { return "HVStoreVC_iphone"; }

    // HVHomeStoreChoosing: set before the view loads.
    void chooseHomeStoreActive() override { m_isChooseHomeStoreActive = true; }
    // The drawer's switch: keeps the list.
    void toggleMapMode() override { toggleMapMode(false); }
    bool isInListView() const override { return m_isInListView; }
    // The toggle button's switch (`fromButton`) loads the current query's first page again.
    void toggleMapMode(bool fromButton);
    // HVStoreLocatorLinking: "list" in any letter case shows the list; a ZIP text is searched.
    void setZipCode(const std::string& zipCode, const std::string& displayType) override;
    void setZipCodeAndDisplayType(const std::string& zipCode, const std::string& displayType) {
        setZipCode(zipCode, displayType);
    }

    // LocationServiceTarget.
    void LocationServiceDidUpdateWithCoordinate(const GeoCoordinate& coordinate) override;
    void LocationServiceFailedToUpdate() override;
    // HVStoreDetailDelegate.
    void didFinish() override { m_blockAnnotationTouches = false; }
    void homestoreDidUpdate() override;
    // HVDismissing: only an instance the drawer pushed leaves this way.
    void willDismiss() override;
    // HVMoreSearchButtonCellDelegate: the more row's button.
    void moreSearchResults() override { getMoreResults(); }

    // Searching (HVStoreVC_iphoneSearch.cpp).
    void onSearch();
    void hideKeyboard();
    void getMoreResults();
    void handleRedoSearchInArea();
    void handleNoResults();
    void resetTableViewData();
    // Appends the stores whose numbers are not listed yet; how many were added.
    std::size_t insertNewStoreObjects(const std::vector<std::shared_ptr<Store>>& stores);

    // The map (HVStoreVC_iphoneMap.cpp).
    void handleAnnotations();
    void fitMapToAnnotations();
    void showStoreDetails(int storeIdx);
    void handleMyLocationBtn();
    void didDragMap(platform::GestureRecognizer& recognizer);
    // The open callout (tag 99 on a pin's view), or null.
    std::shared_ptr<HVAnnotationView> openCallout() const;
    std::vector<std::shared_ptr<HVMapAnnotation>> storeAnnotations() const;

    // State, for the screen's tests.
    const std::vector<std::shared_ptr<Store>>& stores() const { return m_stores; }
    std::int64_t totalStoreCount() const { return m_totalStoreCount; }
    const std::optional<GeoCoordinate>& currCoord() const { return m_currCoord; }
    bool searchingWithZipCode() const { return m_query && m_query->kind == QueryKind::Zip; }
    bool isParsingStores() const { return m_isParsingStores; }
    bool mapNeedsUpdate() const { return m_mapNeedsUpdate; }
    bool blockAnnotationTouches() const { return m_blockAnnotationTouches; }
    bool isChooseHomeStoreActive() const { return m_isChooseHomeStoreActive; }
    bool isAnimating() const { return m_isAnimating; }
    const std::optional<platform::IndexPath>& selectedStore() const { return m_selectedStore; }
    // Whether the list ends with the more row.
    bool hasMoreRow() const;
    // The row of stores[0] (1 with a home store).
    int firstStoreRow() const;

    // Outlets.
    const std::shared_ptr<HVStoreMapView>& mapView() const { return m_mapView; }
    const std::shared_ptr<platform::TableView>& storeTableView() const { return m_storeTableView; }
    const std::shared_ptr<platform::TextField>& searchField() const { return m_searchField; }
    const std::shared_ptr<platform::Button>& mapToggleBtn() const { return m_mapToggleBtn; }
    const std::shared_ptr<platform::Button>& userLocationBtn() const { return m_userLocationBtn; }
    const std::shared_ptr<platform::LayoutConstraint>& tableViewTopConstraint() const {
        return m_tableViewTopConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& tableViewHeightConstraint() const {
        return m_tableViewHeightConstraint;
    }
    const std::shared_ptr<platform::Toolbar>& keyboardToolbar() const { return m_keyboardToolbar; }
    double mapHeight() const;

    // Table.
    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                          const platform::IndexPath& path) override;

    // TextFieldDelegate.
    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::CharacterRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    void textFieldDidBeginEditing(platform::TextField& field) override;

    // The map's delegate calls (the map's types and the location service's cannot meet in one file,
    // so a small delegate object in HVStoreVC_iphoneMap.cpp hands them over).
    std::shared_ptr<platform::AnnotationView>
    mapViewViewForAnnotation(const std::shared_ptr<platform::Annotation>&);
    void mapViewRegionDidChange();
    void mapViewDidSelectAnnotationView(platform::AnnotationView& view);
    void mapViewDidDeselectAnnotationView(platform::AnnotationView& view);
    // GestureRecognizerDelegate: the drag watch runs beside the map's own pan.
    bool gestureRecognizerShouldRecognizeSimultaneously(platform::GestureRecognizer&,
                                                        platform::GestureRecognizer&) override {
        return true;
    }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void prepareForSegue(platform::Segue& segue, const void* sender) override;

private:
    enum class QueryKind { Device, Zip, Area };
    struct Query {
        QueryKind kind = QueryKind::Device;
        GeoCoordinate coordinate;
        std::string zipCode;
    };

    std::shared_ptr<HVStoreVC_iphone> self();
    void layoutScene();
    // Moves the list to its mode's place over the switch's half second.
    void animateListTop(double target);
    // Replaces the current query and loads its page 1.
    void startQuery(Query query);
    void requestPage(int page);
    void pageArrived(int generation, int page, const std::vector<std::shared_ptr<Store>>& stores,
                     std::int64_t total, std::optional<GeoCoordinate> center);
    void pageFailed(int generation, int page);
    void finishRequest();
    void updateNoDataView();
    void stopMoreRowSpin();
    std::shared_ptr<Store> homeStore() const;
    // The store a list row shows (the home store for row 0 when there is one).
    std::shared_ptr<Store> storeForRow(int row) const;
    // A new row of `identifier` holding `store`'s card, as the home store's card or with a disclosure arrow.
    std::shared_ptr<StoreListCell> storeCardRow(const char* identifier, const std::shared_ptr<Store>& store,
                                                double width, bool home);
    void removeAllPins();
    void revealCallout(platform::View& callout);
    // Map steps for the files that cannot see the map's types.
    void makeMapDelegate();
    void showUserLocation(GeoCoordinate coordinate);
    GeoCoordinate mapCentre() const;
    void centreMapOn(GeoCoordinate coordinate, double meters);
    void askForLocation();

    std::vector<std::shared_ptr<Store>> m_stores;
    std::int64_t m_totalStoreCount = 0;
    std::optional<GeoCoordinate> m_currCoord;
    std::optional<Query> m_query;
    int m_generation = 0;
    int m_nextPage = 1;
    bool m_pagingEnded = false;
    bool m_isParsingStores = false;
    bool m_overlayShown = false;
    bool m_mapNeedsUpdate = false;
    // A drag ended and its area search has not started yet.
    bool m_areaSearchPending = false;
    bool m_blockAnnotationTouches = false;
    bool m_firstAnnotationsLoaded = false;
    bool m_isInListView = false;
    bool m_isAnimating = false;
    bool m_isChooseHomeStoreActive = false;
    std::optional<platform::IndexPath> m_selectedStore;

    std::shared_ptr<platform::View> m_searchBar;
    std::shared_ptr<platform::TextField> m_searchField;
    std::shared_ptr<platform::Toolbar> m_keyboardToolbar;
    std::shared_ptr<platform::Button> m_mapToggleBtn;
    std::shared_ptr<HVStoreMapView> m_mapView;
    std::shared_ptr<platform::MapViewDelegate> m_mapDelegate;
    std::shared_ptr<platform::Button> m_userLocationBtn;
    std::shared_ptr<platform::View> m_listContainer;
    std::shared_ptr<platform::TableView> m_storeTableView;
    std::shared_ptr<platform::LayoutConstraint> m_tableViewTopConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_tableViewHeightConstraint;
    std::shared_ptr<platform::PanGestureRecognizer> m_panRec;
};
