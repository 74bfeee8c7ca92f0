#pragma once
// The estimate summary ("TRADE"): one saved trade estimate with the product's picture, name and
// details, its trade-credit and cash amounts (the PRO member's amounts in a second row where they
// differ), the day it expires, what to do next, and the home store's card with its
// distance from the device.
//
// Two ways in, one entry call each before the view loads:
// - right after a save on the trade estimate (loadProduct / loadNonDeviceProduct): the tab bar
//   stays, the back button goes, and the screen offers the saved trades and another trade;
// - from the saved trades (showProduct): a back button, no tab bar, no follow-up buttons.
// Leaving the summary other than through its own links (switching tabs, for instance) takes the
// Trade tab back to its first screen.
//
// The distance comes from the screen's own location manager: the first fix asks "StoreSearch" for
// the stores around it and fades the home store's distance in when it is among them.
#include "core/service/LocationServiceTarget.h"
#include "core/util/Money.h"
#include "platform/services/LocationManager.h"

#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class LocationSource;
class NavigationController;
class PermissionStore;
class ScrollView;
class View;
} // namespace platform
namespace tradeamounts {
struct Row;
} // namespace tradeamounts
class HVStoreView;
class TradeCenterProduct;
class TradeCenterProductNonDevice;

class HVTradeCenterSummaryVC_iphone : public platform::ViewController,
                                      public platform::LocationManagerDelegate,
                                      public LocationServiceTarget {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kStoryboard = "TradeCenter~iphone";
    static constexpr const char* kIdentifier = "tradeCenterSummary";
    static constexpr const char* kInstructionsSegue = "Summary To Trade Instructions Segue";
    static constexpr const char* kTermsSegue = "Summary To Disclosures Segue";
    static constexpr const char* kSavedTradesStoryboard = "SavedTrades~iphone";
    static constexpr const char* kSavedTradesIdentifier = "TradeCenterSavedTrades_ID";

    static constexpr const char* kExpiresText = "This estimate expires Today.";
    static constexpr const char* kNotAvailable = "N/A*";
    static constexpr const char* kTradeTitle = "Trade Credit Value:";
    static constexpr const char* kCashTitle = "Cash Value:";
    static constexpr const char* kProTradeTitle = "PRO Trade Credit Value:";
    static constexpr const char* kProCashTitle = "PRO Cash Value:";
    static constexpr const char* kRegularSubTitle = "Regular Value:";
    static constexpr const char* kProSubTitle = "PRO Member Value:";
    static constexpr const char* kEstimateInformation =
        "This estimate is good for the rest of the business day.\nBefore bringing in your trade items, "
        "review our \nTrade Instructions.";
    static constexpr const char* kSavedInformation =
        "Show this summary and product you are trading to a game advisor. Before bringing in your trade "
        "items, review our trade instructions.";
    static constexpr const char* kErrorTitle = "Error";
    static constexpr const char* kDeniedMessage =
        "Location services are currently disabled. Check Privacy Settings to enable location services.";
    static constexpr const char* kNetworkMessage =
        "Please check your network connection or that you are not in airplane mode";
    static constexpr const char* kUnknownMessage = "Unknown error. Please try again.";
    static constexpr double kLocationDistanceFilter = 1500;
    // Where the store card sits in the home-store area, under its heading.
    static constexpr double kStoreCardTop = 20;

    static std::shared_ptr<HVTradeCenterSummaryVC_iphone> create();
    explicit HVTradeCenterSummaryVC_iphone(Private);
    ~HVTradeCenterSummaryVC_iphone() override;
    std::string className() const override { return "HVTradeCenterSummaryVC_iphone"; }

    // Where the summaries made from now on take their fixes and permission from (tests); nullptr:
    // the desktop's location and the shared permission store.
    static void setLocationSource(std::shared_ptr<platform::LocationSource> source,
                                  platform::PermissionStore* permissions = nullptr);

    // The amount as shown: "$12.00*", or "N/A*" when it is not above 0.
    static std::string amountText(Money amount);
    // The expiry line for the server's expiry text ("2026-12-24T05:00:00Z"): the day in the customer's
    // calendar ("This estimate expires Dec 24, 2026."), or "Today" for today and for no expiry.
    static std::string expiresText(const std::string& expDate);
    // The alert's message and button for a location error code.
    static std::pair<std::string, std::string> locationErrorAlert(int code);

    // Entry, from the device estimate: the amounts serve the PRO member as well.
    void loadProduct(const std::shared_ptr<TradeCenterProduct>& product, const std::string& selectedCondition,
                     Money baseTradeValue, Money baseCashValue, const std::string& expDate);
    // Entry, from the estimate of a game, console or accessory.
    void loadNonDeviceProduct(const std::shared_ptr<TradeCenterProductNonDevice>& product,
                              Money baseTradeValue, Money baseCashValue, Money baseProTradeValue,
                              Money baseProCashValue, const std::string& expDate);
    // Entry, from the saved trades.
    void showProduct(const std::shared_ptr<TradeCenterProductNonDevice>& product,
                     const std::string& productDetails, Money baseTradeValue, Money baseCashValue,
                     Money baseProTradeValue, Money baseProCashValue, const std::string& expDate);
    // Unused entry points kept with the screen.
    void readyForQuickJump();

    // Actions (each writes its breadcrumb first).
    void onViewSavedTradesAction();
    void onTradeAnotherProductAction();
    void onTradeInstructionsAction();
    void onTermsAndConditions();

    // LocationManagerDelegate.
    void locationManagerDidUpdateLocations(platform::LocationManager& manager,
                                           const std::vector<platform::Location>& locations) override;
    void locationManagerDidFailWithError(platform::LocationManager& manager,
                                         const platform::LocationError& error) override;
    // LocationServiceTarget: the screen never asks the shared service.
    void LocationServiceDidUpdateWithCoordinate(const GeoCoordinate& coordinate) override {}

    // State.
    const std::shared_ptr<TradeCenterProduct>& product() const { return m_product; }
    const std::string& selectedCondition() const { return m_selectedCondition; }
    const std::shared_ptr<TradeCenterProductNonDevice>& nonDeviceProduct() const {
        return m_nonDeviceProduct;
    }
    const std::string& productDetails() const { return m_productDetails; }
    Money currentTradeValue() const { return m_currentTradeValue; }
    Money currentCashValue() const { return m_currentCashValue; }
    Money currentProTradeValue() const { return m_currentProTradeValue; }
    Money currentProCashValue() const { return m_currentProCashValue; }
    const std::string& expiresString() const { return m_expiresString; }
    const std::string& imageURL() const { return m_imageURL; }
    bool showingDevice() const { return m_showingDevice; }
    bool shouldShowTabBar() const { return m_shouldShowTabBar; }
    bool comingFromSaveTrades() const { return m_comingFromSaveTrades; }
    bool firstAppearance() const { return m_firstAppearance; }
    bool comingBackFromAnotherScreen() const { return m_comingBackFromAnotherScreen; }
    bool shouldDismissView() const { return m_shouldDismissView; }
    platform::LocationManager* locationMgr() const { return m_locationMgr.get(); }
    const std::shared_ptr<HVStoreView>& storeView() const { return m_storeView; }

    // Outlets.
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<platform::LayoutConstraint>& scrollViewBottomConstraint() const {
        return m_scrollViewBottomConstraint;
    }
    const std::shared_ptr<platform::View>& contentView() const { return m_contentView; }
    const std::shared_ptr<platform::LayoutConstraint>& contentViewHeightConstraint() const {
        return m_contentViewHeightConstraint;
    }
    const std::shared_ptr<platform::View>& titleView() const { return m_titleView; }
    const std::shared_ptr<platform::Label>& titleHeadingLabel() const { return m_titleHeadingLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& titleViewHeightConstraint() const {
        return m_titleViewHeightConstraint;
    }
    const std::shared_ptr<platform::ImageView>& productImageView() const { return m_productImageView; }
    const std::shared_ptr<platform::Label>& productTitleLabel() const { return m_productTitleLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& productTitleLabelHeightConstraint() const {
        return m_productTitleLabelHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& productDetailsLabel() const { return m_productDetailsLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& offerValueViewHeightConstraint() const {
        return m_offerValueViewHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& tradeTitleLabel() const { return m_tradeTitleLabel; }
    const std::shared_ptr<platform::Label>& tradeValueLabel() const { return m_tradeValueLabel; }
    const std::shared_ptr<platform::Label>& cashTradeTitleLabel() const { return m_cashTradeTitleLabel; }
    const std::shared_ptr<platform::Label>& cashTradeValueLabel() const { return m_cashTradeValueLabel; }
    const std::shared_ptr<platform::Label>& tradeSubTitleLabel() const { return m_tradeSubTitleLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& tradeSubTitleLabelHeightConstraint() const {
        return m_tradeSubTitleLabelHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& tradeSubValueLabel() const { return m_tradeSubValueLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& tradeSubValueLabelHeightConstraint() const {
        return m_tradeSubValueLabelHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& cashSubTitleLabel() const { return m_cashSubTitleLabel; }
    const std::shared_ptr<platform::Label>& cashSubValueLabel() const { return m_cashSubValueLabel; }
    const std::shared_ptr<platform::Label>& expiresValueLabel() const { return m_expiresValueLabel; }
    const std::shared_ptr<platform::View>& homeStoreView() const { return m_homeStoreView; }
    const std::shared_ptr<platform::LayoutConstraint>& homeStoreViewHeightConstraint() const {
        return m_homeStoreViewHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& homeStoreViewTitleLabel() const {
        return m_homeStoreViewTitleLabel;
    }
    const std::shared_ptr<platform::ImageView>& homeStoreViewTitleImageView() const {
        return m_homeStoreViewTitleImageView;
    }
    const std::shared_ptr<platform::Label>& saveTradeInformationLabel() const {
        return m_saveTradeInformationLabel;
    }
    const std::shared_ptr<platform::LayoutConstraint>& saveTradeInformationHeightConstraint() const {
        return m_saveTradeInformationHeightConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& saveTradesButtonViewHeightConstraint() const {
        return m_saveTradesButtonViewHeightConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& savedTradesHeightConstraint() const {
        return m_savedTradesHeightConstraint;
    }
    const std::shared_ptr<platform::View>& tradeAnotherProductView() const {
        return m_tradeAnotherProductView;
    }
    const std::shared_ptr<platform::LayoutConstraint>& tradeAnotherProductViewHeightConstraint() const {
        return m_tradeAnotherProductViewHeightConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& tradeAnotherButtonHeightConstraint() const {
        return m_tradeAnotherButtonHeightConstraint;
    }
    const std::shared_ptr<platform::Button>& viewSavedTradesButton() const { return m_viewSavedTradesButton; }
    const std::shared_ptr<platform::Button>& tradeAnotherButton() const { return m_tradeAnotherButton; }
    const std::shared_ptr<platform::Button>& instructionsButton() const { return m_instructionsButton; }
    const std::shared_ptr<platform::Button>& termsButton() const { return m_termsButton; }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void entered(bool shouldShowTabBar, bool showingDevice, bool comingFromSaveTrades,
                 const std::string& expDate);
    std::shared_ptr<HVTradeCenterSummaryVC_iphone> self();
    // Views (HVTradeCenterSummaryVC_iphoneViews.cpp).
    void buildViews();
    void wireActions();
    void layoutScreen();
    // The amount row: trade credit and cash.
    tradeamounts::Row amountRow() const;
    // Steps of loading and of the first appearance.
    void showAmounts();
    void layoutForEstimate();
    void layoutForSavedTrades();
    void setUpHomeStore();
    void showTabBar(bool show);
    void hideBackButton();
    void setNetworkActivity(bool on);
    void storesArrived(const std::vector<std::shared_ptr<class Store>>& stores);

    std::shared_ptr<TradeCenterProduct> m_product;
    std::string m_selectedCondition;
    std::shared_ptr<TradeCenterProductNonDevice> m_nonDeviceProduct;
    std::string m_productDetails;
    Money m_currentTradeValue;
    Money m_currentCashValue;
    Money m_currentProTradeValue;
    Money m_currentProCashValue;
    std::string m_expiresString;
    std::string m_imageURL;
    bool m_showingDevice = false;
    bool m_shouldShowTabBar = false;
    bool m_comingFromSaveTrades = false;
    bool m_firstAppearance = false;
    bool m_comingBackFromAnotherScreen = false;
    bool m_shouldDismissView = false;
    double m_scrollViewBottomConstraintDefaultValue = 0;
    double m_productTileLabelheightConstraintValue = 0;
    std::unique_ptr<platform::LocationManager> m_locationMgr;
    std::shared_ptr<class Store> m_homeStore;
    std::shared_ptr<HVStoreView> m_storeView;
    std::weak_ptr<platform::NavigationController> m_navigation;

    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::LayoutConstraint> m_scrollViewBottomConstraint;
    std::shared_ptr<platform::View> m_contentView;
    std::shared_ptr<platform::LayoutConstraint> m_contentViewHeightConstraint;
    std::shared_ptr<platform::View> m_titleView;
    std::shared_ptr<platform::LayoutConstraint> m_titleViewHeightConstraint;
    std::shared_ptr<platform::ImageView> m_titleImageView;
    std::shared_ptr<platform::Label> m_titleHeadingLabel;
    std::shared_ptr<platform::Label> m_titleSubLabel;
    std::shared_ptr<platform::View> m_productView;
    std::shared_ptr<platform::ImageView> m_productImageView;
    std::shared_ptr<platform::Label> m_productTitleLabel;
    std::shared_ptr<platform::LayoutConstraint> m_productTitleLabelHeightConstraint;
    std::shared_ptr<platform::Label> m_productDetailsLabel;
    std::shared_ptr<platform::View> m_offerValueView;
    std::shared_ptr<platform::LayoutConstraint> m_offerValueViewHeightConstraint;
    std::shared_ptr<platform::Label> m_tradeTitleLabel;
    std::shared_ptr<platform::Label> m_tradeValueLabel;
    std::shared_ptr<platform::Label> m_cashTradeTitleLabel;
    std::shared_ptr<platform::Label> m_cashTradeValueLabel;
    std::shared_ptr<platform::Label> m_tradeSubTitleLabel;
    std::shared_ptr<platform::LayoutConstraint> m_tradeSubTitleLabelHeightConstraint;
    std::shared_ptr<platform::Label> m_tradeSubValueLabel;
    std::shared_ptr<platform::LayoutConstraint> m_tradeSubValueLabelHeightConstraint;
    std::shared_ptr<platform::Label> m_cashSubTitleLabel;
    std::shared_ptr<platform::Label> m_cashSubValueLabel;
    std::shared_ptr<platform::Label> m_expiresValueLabel;
    std::shared_ptr<platform::View> m_saveTradesButtonView;
    std::shared_ptr<platform::LayoutConstraint> m_saveTradesButtonViewHeightConstraint;
    std::shared_ptr<platform::Label> m_saveTradeInformationLabel;
    std::shared_ptr<platform::LayoutConstraint> m_saveTradeInformationHeightConstraint;
    std::shared_ptr<platform::Button> m_instructionsButton;
    std::shared_ptr<platform::Button> m_termsButton;
    std::shared_ptr<platform::Button> m_viewSavedTradesButton;
    std::shared_ptr<platform::LayoutConstraint> m_savedTradesHeightConstraint;
    std::shared_ptr<platform::View> m_homeStoreView;
    std::shared_ptr<platform::LayoutConstraint> m_homeStoreViewHeightConstraint;
    std::shared_ptr<platform::Label> m_homeStoreViewTitleLabel;
    std::shared_ptr<platform::ImageView> m_homeStoreViewTitleImageView;
    std::shared_ptr<platform::View> m_tradeAnotherProductView;
    std::shared_ptr<platform::LayoutConstraint> m_tradeAnotherProductViewHeightConstraint;
    std::shared_ptr<platform::Button> m_tradeAnotherButton;
    std::shared_ptr<platform::LayoutConstraint> m_tradeAnotherButtonHeightConstraint;
};
