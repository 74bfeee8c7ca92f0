#pragma once
// DETAILS of one store ("StoreDetailViewController" of "StoreLocator~iphone"): its name, address, phone,
// opening hours and a small map with its pin; call, directions and Maps, each after a question; making it
// the home store; and, for a loyalty member near the store, checking in.
//
// Opened by the store locator (the store, the locator as delegate, the choose-home-store mode and the
// device's coordinate) and by the drawer's check-in (the store and the check-in flag: the check-in starts
// as the view loads). Without the flag, a coordinate (handed over, or the location service's last fix)
// asks for the stores near it: when this store is among them within check-in range, the check-in
// control appears.
//
// A check-in sends where the device is now: a fix no older than the location service hands out, located
// first when there is none; without one nothing is sent and the customer is told why. One check-in at a
// time: the control is disabled until the answer comes.
//
// The map and its pin are laid out by HVStoreDetailVC_iphoneViews.cpp; the behaviour is here.
#include "stores/HVStoreDetailDelegate.h"

#include "shell/HVNavigationHooks.h"
#include "shell/HVStoreDetailsLinking.h"

#include "core/service/LocationServiceTarget.h"
#include "core/util/GeoCoordinate.h"
#include "platform/foundation/Json.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class MapViewDelegate;
class ScrollView;
class View;
} // namespace platform
class HVStoreMapView;
class Store;

class HVStoreDetailVC_iphone : public platform::ViewController,
                               public platform::AlertViewDelegate,
                               public LocationServiceTarget,
                               public HVStoreDetailsLinking,
                               public HVDismissing {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kStoryboard = "StoreLocator~iphone";
    static constexpr const char* kIdentifier = "StoreDetailViewController";

    static constexpr const char* kDetailsTitle = "DETAILS";
    static constexpr const char* kHomeStoreTitle = "HOME STORE";
    static constexpr const char* kChooseHomeStoreTitle = "CHOOSE HOME STORE";
    static constexpr const char* kYourHomeStoreText = "YOUR HOME STORE";
    static constexpr const char* kMakeHomeStoreText = "MAKE THIS MY HOME STORE";
    static constexpr const char* kCheckInText = "CHECK IN";

    // The three questions before a hand-off.
    static constexpr int kCallTag = 103;
    static constexpr int kDirectionsTag = 104;
    static constexpr int kMapsTag = 105;
    static constexpr const char* kCallTitle = "Call Store?";
    static constexpr const char* kDirectionsMessage = "Get Directions?";
    static constexpr const char* kMapsMessage = "Open in Maps?";

    // Check-in texts.
    static constexpr const char* kBonusMessage = "You just scored 5 bonus points for checking in!";
    static constexpr const char* kBonusTitle = "Great!";
    static constexpr const char* kBonusShown = "You just scored 5 points for checking in!";
    static constexpr const char* kCheckedInMessage =
        "We've got you checked in! You can check-in at each store but points are only earned once per day.";
    static constexpr const char* kErrorTitle = "Error";
    static constexpr const char* kNoCheckInLinkMessage = "Unable to check in at the current store.";
    static constexpr const char* kCheckInFailedTitle = "Check In Failed";
    static constexpr const char* kCheckInFailedMessage =
        "We could not check you in at this store. Please try again.";
    static constexpr const char* kNoLocationMessage =
        "We could not find where you are, so you have not been checked in. Turn on location services "
        "and try again.";

    static constexpr double kCheckInHeight = 60;
    static constexpr double kMapRegionMeters = 500;
    // The store block with up to two hours lines; each further line adds kHoursLinePitch.
    static constexpr double kStoreViewBaseHeight = 166;
    static constexpr double kHoursLinePitch = 20;
    static constexpr double kHoursLineTop = 9;
    static constexpr double kHoursLineWidth = 156;

    static std::shared_ptr<HVStoreDetailVC_iphone> create();
    explicit HVStoreDetailVC_iphone(Private);
    ~HVStoreDetailVC_iphone() override;
    std::string className() const override { return "HVStoreDetailVC_iphone"; }

    // Set before the view loads.
    void setStore(std::shared_ptr<Store> store) override;
    void setIsCheckIn(bool isCheckIn) override { m_isCheckIn = isCheckIn; }
    // The device's coordinate (an invalid one is ignored).
    void setCoord(GeoCoordinate coordinate);
    void setDelegate(std::weak_ptr<HVStoreDetailDelegate> delegate) { m_delegate = std::move(delegate); }
    void chooseHomeStoreActive() { m_isChooseHomeStoreActive = true; }

    // Actions.
    void handleCallBtn();
    void handleDirectionsButton();
    void onLaunchMapButton();
    void handleSetHomeStore();
    void handleCheckInBtn();

    // Steps.
    void checkStoreIsInRange(std::optional<GeoCoordinate> coordinate);
    void setupUI();
    void setupHomeStoreView();
    // No message: the answer had none.
    void showCheckInDialogWithMessage(const std::optional<std::string>& message);
    // HVDismissing: tells the delegate and pops.
    void willDismiss() override;

    // LocationServiceTarget: the fix a check-in waits for, or why there is none.
    void LocationServiceDidUpdateWithCoordinate(const GeoCoordinate& coordinate) override;
    void LocationServiceFailedToUpdate() override;

    // State.
    const std::shared_ptr<Store>& store() const { return m_store; }
    bool isCheckIn() const { return m_isCheckIn; }
    bool isChooseHomeStoreActive() const { return m_isChooseHomeStoreActive; }
    const std::optional<GeoCoordinate>& coord() const { return m_coord; }
    const std::shared_ptr<Store>& homeStore() const { return m_homeStore; }
    std::shared_ptr<HVStoreDetailDelegate> delegate() const { return m_delegate.lock(); }
    bool modalShowing() const { return m_modalShowing; }
    bool checkInInFlight() const { return m_checkInInFlight; }

    // Views.
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<platform::View>& storeView() const { return m_storeView; }
    const std::shared_ptr<platform::Label>& titleLbl() const { return m_titleLbl; }
    const std::shared_ptr<platform::Label>& addressLbl() const { return m_addressLbl; }
    const std::shared_ptr<platform::Label>& cityStateLbl() const { return m_cityStateLbl; }
    const std::shared_ptr<platform::Label>& phoneLbl() const { return m_phoneLbl; }
    const std::shared_ptr<platform::View>& storeHoursView() const { return m_storeHoursView; }
    const std::shared_ptr<platform::Label>& storeHoursLabel() const { return m_storeHoursLabel; }
    // The hours lines now in storeHoursView.
    std::vector<std::shared_ptr<platform::Label>> hoursLabels() const;
    const std::shared_ptr<platform::LayoutConstraint>& storeViewHeightConstraint() const {
        return m_storeViewHeightConstraint;
    }
    const std::shared_ptr<HVStoreMapView>& mapView() const { return m_mapView; }
    const std::shared_ptr<platform::Button>& callButton() const { return m_callButton; }
    const std::shared_ptr<platform::Button>& directionsButton() const { return m_directionsButton; }
    const std::shared_ptr<platform::Button>& mapsButton() const { return m_mapsButton; }
    const std::shared_ptr<platform::Button>& checkInControl() const { return m_checkInControl; }
    const std::shared_ptr<platform::LayoutConstraint>& checkInHeightConstraint() const {
        return m_checkInHeightConstraint;
    }
    const std::shared_ptr<platform::Button>& homeStoreControl() const { return m_homeStoreControl; }
    const std::shared_ptr<platform::ImageView>& homeStoreIcon() const { return m_homeStoreIcon; }
    const std::shared_ptr<platform::ImageView>& currentHomeStoreIcon() const {
        return m_currentHomeStoreIcon;
    }
    const std::shared_ptr<platform::Label>& homeStoreLabel() const { return m_homeStoreLabel; }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    // AlertViewDelegate: the three questions.
    void alertViewDidDismissWithButtonIndex(platform::AlertView& alert, int buttonIndex) override;

    std::shared_ptr<HVStoreDetailVC_iphone> self();
    // Views (HVStoreDetailVC_iphoneViews.cpp).
    void buildViews();
    void wireActions();
    void layoutScreen();
    void layoutHours();
    // Makes the map show the store with one pin (none without a usable position).
    void placeStorePin();
    void updateCheckInControl();

    void confirm(int tag, const std::string& title, const std::string& message);
    void sendCheckIn(const GeoCoordinate& coordinate);
    void checkInSucceeded(const platform::Json& answer);
    void checkInFailed(const std::string& message);
    void finishCheckIn();

    std::shared_ptr<Store> m_store;
    bool m_isCheckIn = false;
    bool m_isChooseHomeStoreActive = false;
    std::optional<GeoCoordinate> m_coord;
    std::shared_ptr<Store> m_homeStore;
    std::weak_ptr<HVStoreDetailDelegate> m_delegate;
    bool m_modalShowing = false;
    bool m_checkInInFlight = false;
    bool m_awaitingFix = false;

    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::View> m_storeView;
    std::shared_ptr<platform::Label> m_titleLbl;
    std::shared_ptr<platform::Label> m_addressLbl;
    std::shared_ptr<platform::Label> m_cityStateLbl;
    std::shared_ptr<platform::Label> m_phoneLbl;
    std::shared_ptr<platform::View> m_storeHoursView;
    std::shared_ptr<platform::Label> m_storeHoursLabel;
    std::vector<std::shared_ptr<platform::Label>> m_hoursLabels;
    std::shared_ptr<platform::LayoutConstraint> m_storeViewHeightConstraint;
    std::shared_ptr<HVStoreMapView> m_mapView;
    // The map's delegate, which makes the pin's view.
    std::shared_ptr<platform::MapViewDelegate> m_mapDelegate;
    std::shared_ptr<platform::View> m_actionsView;
    std::shared_ptr<platform::Button> m_callButton;
    std::shared_ptr<platform::Button> m_directionsButton;
    std::shared_ptr<platform::Button> m_mapsButton;
    std::shared_ptr<platform::Button> m_checkInControl;
    std::shared_ptr<platform::LayoutConstraint> m_checkInHeightConstraint;
    std::shared_ptr<platform::Button> m_homeStoreControl;
    std::shared_ptr<platform::ImageView> m_homeStoreIcon;
    std::shared_ptr<platform::ImageView> m_currentHomeStoreIcon;
    std::shared_ptr<platform::Label> m_homeStoreLabel;
};
