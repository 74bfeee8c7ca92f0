#pragma once
// The trade estimate ("TRADE"): what the retailer pays for one item, as store trade credit and as
// cash, with the PRO member's values beside the regular ones, and the save that turns it into a
// trade quote on the customer's account (after signing in, for a guest) and opens its summary.
//
// The search screens hand it a game, console or accessory (nonDeviceTradeProduct) or a device with
// its chosen variant (tradeProduct) before it appears. A floating banner repeats the amounts once the
// page is scrolled down; a promotion panel on games can be closed for good.
#include "core/util/Money.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class View;
} // namespace platform
class HVCountingLabel;
class HVTradeCenterSummaryVC_iphone;
class TradeCenterProduct;
class TradeCenterProductCondition;
class TradeCenterProductNonDevice;

class HVTradeCenterOfferVC_iphone : public platform::ViewController,
                                    public platform::AlertViewDelegate,
                                    public platform::ScrollViewDelegate {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kStoryboard = "TradeCenter~iphone";
    static constexpr const char* kIdentifier = "HVTradeCenterOfferVC_iphone";
    static constexpr const char* kOtherOfferSegue = "Other Offer Accepted Segue";
    static constexpr const char* kDeviceOfferSegue = "Device Offer Accepted Segue";
    static constexpr const char* kHubClassName = "HVTradeCenterMainVC_iphone";
    static constexpr const char* kHidePromoKey = "Hide_Special_Promo";
    static constexpr const char* kSignInMessage = "You must sign in to save an estimated trade.";
    static constexpr const char* kSaveFailedToast = "Unable to save Trade Offer.";
    static constexpr const char* kNotAvailable = "N/A*";
    static constexpr int kSignInAlertTag = 300;
    // The banner shows once the page is scrolled this far down.
    static constexpr double kBannerOffset = 175;
    static constexpr double kBannerFadeDuration = 0.3;
    static constexpr double kCountDuration = 1.0;
    static constexpr double kPromoCloseDuration = 0.25;

    static std::shared_ptr<HVTradeCenterOfferVC_iphone> create();
    explicit HVTradeCenterOfferVC_iphone(Private);
    ~HVTradeCenterOfferVC_iphone() override;
    std::string className() const override { return "HVTradeCenterOfferVC_iphone"; }

    // The amount as the labels show it: "$12.00*", or "N/A*" when it is not above 0.
    static std::string amountText(Money amount);

    // Entry.
    void tradeProduct(const std::shared_ptr<TradeCenterProduct>& product);
    void nonDeviceTradeProduct(const std::shared_ptr<TradeCenterProductNonDevice>& product, bool isGame);

    // Actions (each writes its breadcrumb first).
    void onSaveOtherOffer();
    void onSaveDeviceOffer();
    void onCancelOfferAction();
    void dismissSpecialPromoAction();

    // Steps.
    void parseNonDeviceTradeCenterProduct();
    void setTextForCountingLbl(Money amount, const std::shared_ptr<platform::Label>& label);
    void SaveOtherOfferWebservice();
    void saveDeviceOfferWebservice();
    void onSignIn();

    // State.
    bool nonDeviceSelected() const { return m_nonDeviceSelected; }
    bool isGame() const { return m_isGame; }
    const std::shared_ptr<TradeCenterProduct>& product() const { return m_product; }
    const std::shared_ptr<TradeCenterProductNonDevice>& nonDeviceProduct() const {
        return m_nonDeviceProduct;
    }
    Money currentTradeValue() const { return m_currentTradeValue; }
    void setCurrentTradeValue(Money value) { m_currentTradeValue = value; }
    Money currentCashValue() const { return m_currentCashValue; }
    void setCurrentCashValue(Money value) { m_currentCashValue = value; }
    const std::string& expireDate() const { return m_expireDate; }
    // The device's condition grade being priced (its key, "1" to N) and that grade; the condition
    // slider moves it, and it starts on the variant's first grade.
    const std::string& selectedConditionKey() const { return m_selectedConditionKey; }
    void setSelectedConditionKey(std::string key) { m_selectedConditionKey = std::move(key); }
    std::shared_ptr<TradeCenterProductCondition> selectedCondition() const;
    bool buttonSelected() const { return m_buttonSelected; }
    bool bannerOnScreen() const { return m_bannerOnScreen; }
    bool waitsForSignIn() const { return m_signInObserver.has_value(); }
    std::shared_ptr<platform::ViewController> signInVC() const { return m_signInVC.lock(); }
    std::shared_ptr<HVTradeCenterSummaryVC_iphone> summaryVC() const { return m_summaryVC.lock(); }

    // Outlets.
    const std::shared_ptr<platform::ScrollView>& nonDeviceOfferScrollView() const {
        return m_nonDeviceOfferScrollView;
    }
    const std::shared_ptr<platform::View>& nonDeviceOfferContentView() const {
        return m_nonDeviceOfferContentView;
    }
    const std::shared_ptr<platform::ImageView>& nonDeviceImage() const { return m_nonDeviceImage; }
    const std::shared_ptr<platform::Label>& nonDeviceTitleLabel() const { return m_nonDeviceTitleLabel; }
    const std::shared_ptr<platform::Label>& nonDeviceConsoleLabel() const { return m_nonDeviceConsoleLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& nonDeviceTradeValueViewHeightConstraint() const {
        return m_nonDeviceTradeValueViewHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& nonDeviceTradeTitleLabel() const {
        return m_nonDeviceTradeTitleLabel;
    }
    const std::shared_ptr<HVCountingLabel>& nonDeviceTradeAmountLabel() const {
        return m_nonDeviceTradeAmountLabel;
    }
    const std::shared_ptr<platform::Label>& nonDeviceCashTradeTitleLabel() const {
        return m_nonDeviceCashTradeTitleLabel;
    }
    const std::shared_ptr<HVCountingLabel>& nonDeviceCashTradeAmountLabel() const {
        return m_nonDeviceCashTradeAmountLabel;
    }
    const std::shared_ptr<platform::Label>& nonDeviceSubTradeTitleLabel() const {
        return m_nonDeviceSubTradeTitleLabel;
    }
    const std::shared_ptr<platform::LayoutConstraint>& nonDeviceSubTradeTitleLabelHeightConstraint() const {
        return m_nonDeviceSubTradeTitleLabelHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& nonDeviceSubTradeAmountLabel() const {
        return m_nonDeviceSubTradeAmountLabel;
    }
    const std::shared_ptr<platform::LayoutConstraint>& nonDeviceSubTradeAmountLabelHeightConstraint() const {
        return m_nonDeviceSubTradeAmountLabelHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& nonDeviceSubCashTradeTitleLabel() const {
        return m_nonDeviceSubCashTradeTitleLabel;
    }
    const std::shared_ptr<platform::Label>& nonDeviceSubCashTradeAmountLabel() const {
        return m_nonDeviceSubCashTradeAmountLabel;
    }
    const std::shared_ptr<platform::Button>& nonDeviceSubmitBtn() const { return m_nonDeviceSubmitBtn; }
    const std::shared_ptr<platform::Button>& cancelButton() const { return m_cancelButton; }
    const std::shared_ptr<platform::View>& noCaseRequiredView() const { return m_noCaseRequiredView; }
    const std::shared_ptr<platform::LayoutConstraint>& noCaseRequiredViewHeightConstraint() const {
        return m_noCaseRequiredViewHeightConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& noCaseRequiredViewTopConstraint() const {
        return m_noCaseRequiredViewTopConstraint;
    }
    const std::shared_ptr<platform::Button>& promoCloseButton() const { return m_promoCloseButton; }
    const std::shared_ptr<platform::View>& bannerView() const { return m_bannerView; }
    const std::shared_ptr<platform::Label>& bannerTitleLabel() const { return m_bannerTitleLabel; }
    const std::shared_ptr<platform::Label>& bannerTradeValueLabel() const { return m_bannerTradeValueLabel; }
    const std::shared_ptr<platform::Label>& bannerCashValueLabel() const { return m_bannerCashValueLabel; }
    const std::shared_ptr<platform::ScrollView>& deviceOfferScrollView() const {
        return m_deviceOfferScrollView;
    }
    const std::shared_ptr<platform::Button>& deviceSubmitBtn() const { return m_deviceSubmitBtn; }

    // ScrollViewDelegate: the floating banner.
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    // AlertViewDelegate: the sign-in gate.
    void alertViewDidDismissWithButtonIndex(platform::AlertView& alert, int buttonIndex) override;

    void prepareForSegue(platform::Segue& segue, const void* sender) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    std::shared_ptr<HVTradeCenterOfferVC_iphone> self();
    // Views (HVTradeCenterOfferVC_iphoneViews.cpp).
    void buildViews();
    void buildNonDevicePanel();
    void buildDevicePanel();
    void buildBanner();
    void wireActions();
    void layoutScreen();
    void fillDevicePanel();
    // The save tap of either half: the guard, then the gate or the save.
    void saveTapped(bool device);
    void showSignInGate();
    void openSignIn();
    void stopWaitingForSignIn();
    void callSaveTradeOfferWebServiceWithParameters(const platform::Json& parameters,
                                                    const std::string& segue);
    void saveFinished(const platform::Json& answer, const std::string& segue);
    void saveFailed();
    void closePromoPanel();

    bool m_nonDeviceSelected = false;
    bool m_isGame = false;
    std::shared_ptr<TradeCenterProduct> m_product;
    std::shared_ptr<TradeCenterProductNonDevice> m_nonDeviceProduct;
    Money m_currentTradeValue;
    Money m_currentCashValue;
    std::string m_expireDate;
    std::string m_selectedConditionKey;
    bool m_buttonSelected = false;
    bool m_bannerOnScreen = false;
    bool m_promoOpen = false;
    std::optional<platform::ObserverToken> m_signInObserver;
    std::weak_ptr<platform::ViewController> m_signInVC;
    std::weak_ptr<HVTradeCenterSummaryVC_iphone> m_summaryVC;

    std::shared_ptr<platform::ScrollView> m_nonDeviceOfferScrollView;
    std::shared_ptr<platform::View> m_nonDeviceOfferContentView;
    std::shared_ptr<platform::LayoutConstraint> m_nonDeviceOfferContentViewHeightConstraint;
    std::shared_ptr<platform::View> m_nonDeviceView;
    std::shared_ptr<platform::ImageView> m_nonDeviceImage;
    std::shared_ptr<platform::Label> m_nonDeviceTitleLabel;
    std::shared_ptr<platform::Label> m_nonDeviceConsoleLabel;
    std::shared_ptr<platform::View> m_nonDeviceTradeValueView;
    std::shared_ptr<platform::LayoutConstraint> m_nonDeviceTradeValueViewHeightConstraint;
    std::shared_ptr<platform::Label> m_nonDeviceTradeTitleLabel;
    std::shared_ptr<HVCountingLabel> m_nonDeviceTradeAmountLabel;
    std::shared_ptr<platform::Label> m_nonDeviceCashTradeTitleLabel;
    std::shared_ptr<HVCountingLabel> m_nonDeviceCashTradeAmountLabel;
    std::shared_ptr<platform::Label> m_nonDeviceSubTradeTitleLabel;
    std::shared_ptr<platform::LayoutConstraint> m_nonDeviceSubTradeTitleLabelHeightConstraint;
    std::shared_ptr<platform::Label> m_nonDeviceSubTradeAmountLabel;
    std::shared_ptr<platform::LayoutConstraint> m_nonDeviceSubTradeAmountLabelHeightConstraint;
    std::shared_ptr<platform::Label> m_nonDeviceSubCashTradeTitleLabel;
    std::shared_ptr<platform::Label> m_nonDeviceSubCashTradeAmountLabel;
    std::shared_ptr<platform::Label> m_footnoteLabel;
    std::shared_ptr<platform::Button> m_nonDeviceSubmitBtn;
    std::shared_ptr<platform::Button> m_cancelButton;
    std::shared_ptr<platform::View> m_noCaseRequiredView;
    std::shared_ptr<platform::LayoutConstraint> m_noCaseRequiredViewHeightConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_noCaseRequiredViewTopConstraint;
    std::shared_ptr<platform::Label> m_promoTitleLabel;
    std::shared_ptr<platform::Label> m_promoTextLabel;
    std::shared_ptr<platform::Button> m_promoCloseButton;
    std::shared_ptr<platform::View> m_bannerView;
    std::shared_ptr<platform::Label> m_bannerTitleLabel;
    std::shared_ptr<platform::Label> m_bannerTradeValueLabel;
    std::shared_ptr<platform::Label> m_bannerCashValueLabel;
    std::shared_ptr<platform::ScrollView> m_deviceOfferScrollView;
    std::shared_ptr<platform::Label> m_deviceTitleLabel;
    std::shared_ptr<platform::Label> m_deviceVariantLabel;
    std::shared_ptr<platform::Label> m_deviceTradeAmountLabel;
    std::shared_ptr<platform::Label> m_deviceCashAmountLabel;
    std::shared_ptr<platform::Button> m_deviceSubmitBtn;
    std::shared_ptr<platform::Button> m_deviceCancelButton;
};
