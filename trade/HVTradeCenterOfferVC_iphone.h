/*
 * Declares one screen object that serves both halves of the estimate: items that are not devices,
 * and devices. Each half has its own scroll view, and both share the two current amounts, the
 * banner and the save path. On the device half, a slider move reaches
 * updateOfferValueBasedOffSliderPosition, which takes the grade at the slider's position, rebuilds
 * that grade's question rows, adds the adjustments of changed answers to the base prices, shows
 * the result and lets updateDeviceSubmitButton allow or block the save. Question rows report back
 * through questionChecked, which moves both amounts by the question's adjustment. The grade data
 * sits in parallel vectors indexed by slider position and is rebuilt by parseTradeCenterProduct,
 * so that call needs a product handed in and the views built.
 */
#pragma once
// The trade estimate ("TRADE"): what the retailer pays for one item, as store trade credit and as
// cash, with the PRO member's values beside the regular ones, and the save that turns it into a
// trade quote on the customer's account (after signing in, for a guest) and opens its summary.
//
// The search screens hand it a game, console or accessory (nonDeviceTradeProduct) or a device with
// its chosen variant (tradeProduct) before it appears. A floating banner repeats the amounts once the
// page is scrolled down; a promotion panel on games can be closed for good.
//
// A device is priced by the grade of its condition, chosen on a slider with one stop per grade (the
// worst grade at the left end, the best at the right, where the slider starts), and by yes/no
// questions of that grade that move both amounts. An explainer pages through every grade over a
// blurred picture of the screen; it opens by itself until the customer has closed it once.
#include "trade/HVTCConditionOptionsView.h"

#include "core/util/Money.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Button;
class Image;
class ImageView;
class Label;
class LayoutConstraint;
class PageControl;
class Slider;
class View;
} // namespace platform
namespace tradeamounts {
struct Row;
} // namespace tradeamounts
class HVCountingLabel;
class HVTradeCenterSummaryVC_iphone;
class TradeCenterProduct;
class TradeCenterProductCondition;
class TradeCenterProductNonDevice;
class TradeCenterQuestion;

class HVTradeCenterOfferVC_iphone : public platform::ViewController,
                                    public platform::AlertViewDelegate,
                                    public platform::CollectionViewDataSource,
                                    public platform::CollectionViewDelegate,
                                    public HVTCConditionOptionsViewDelegate {
    // A key that only the class can name: the public constructor needs one, and its explicit
    // default constructor stops callers from passing {} in its place, so code outside the class
    // goes through create().
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kStoryboard = "TradeCenter~iphone";
    static constexpr const char* kIdentifier = "HVTradeCenterOfferVC_iphone";
    static constexpr const char* kOtherOfferSegue = "Other Offer Accepted Segue";
    static constexpr const char* kDeviceOfferSegue = "Device Offer Accepted Segue";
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
    // The user-defaults flag that is set to true when each closing animation of the condition
    // explainer ends (onCloseConditionAction).
    static constexpr const char* kHideConditionKey = "HideTradeCenterCondition";
    // Reuse identifier of the explainer's page cells, dequeued once per grade in
    // collectionViewCellForItemAtIndexPath.
    static constexpr const char* kConditionPageIdentifier = "ConditionPage";
    static constexpr const char* kCannotBeSavedText =
        "The answers above leave this device with no trade value, so this estimate cannot be saved.";
    // Where the save button sits below the message while the estimate cannot be saved.
    static constexpr double kUnsaveableButtonTop = 80;
    // Length of each step in updateDeviceSubmitButton. Blocking moves the button and then fades
    // the message in. Unblocking fades the message out, moves the button back and then enables it.
    // Either switch therefore takes two steps, 0.5 seconds.
    static constexpr double kSaveButtonDuration = 0.25;
    // Used for the explainer's slide in and also for the fades of its blurred background, both in
    // and out.
    static constexpr double kConditionOpenDuration = 0.25;
    // The slide out on close; at 0.4 seconds it outlasts the 0.25-second fade of the background,
    // which is gone before the panel is down.
    static constexpr double kConditionCloseDuration = 0.4;
    // A stop's tap target.
    static constexpr double kStopButtonWidth = 46;
    // Each stop's button is centred on its stop: a stop at x 100 gets a button from x 77 to 123,
    // 40 high around the track's middle.
    static constexpr double kStopButtonHeight = 40;

    // Builds the screen in shared ownership; the device half calls shared_from_this, which needs
    // the object to be owned by a shared_ptr.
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
    // The counting way of showing an amount: a grade change sends both device amounts here, while
    // answers to questions set the label text at once.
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
    // Assigning an amount does not refresh any label; the device half shows amounts through
    // showDeviceAmounts.
    void setCurrentTradeValue(Money value) { m_currentTradeValue = value; }
    Money currentCashValue() const { return m_currentCashValue; }
    void setCurrentCashValue(Money value) { m_currentCashValue = value; }
    const std::string& expireDate() const { return m_expireDate; }
    // The grade shown at the slider's position (its key, "1" to N, and the grade): the one the
    // amounts, the save and the summary use. Empty and null while no grade is shown.
    std::string selectedConditionKey() const;
    // Looks the shown key up in the selected variant's grades; null when there is no product, no
    // variant, or no grade under that key.
    std::shared_ptr<TradeCenterProductCondition> selectedCondition() const;

    // The device half.
    void parseTradeCenterProduct();
    // The one place where a grade change reaches the screen: slider moves, stop taps and refills
    // all end here.
    void updateOfferValueBasedOffSliderPosition();
    // Blocks the save while neither amount is above zero, moving the button down and fading a
    // message in, and undoes that otherwise; it runs after every change of the amounts.
    void updateDeviceSubmitButton();
    // Runs on each move of the slider, so the grade follows the thumb before it is released.
    void valueChanged();
    // On release the slider snaps to the nearest whole stop and the grade is shown again.
    void onSliderUpdateEnd();
    // tag is a stop's position plus one, as placeStops sets it.
    void conditionBtnSelected(int tag);
    void onShowConditionAction();
    void onCloseConditionAction();
    void handleConditionChange() {}
    // Called by a question row after its answer changed. It expects the question's current state
    // to be the new one, and moves both amounts by the adjustment, taking it back out when the
    // answer returns to its default.
    void questionChecked(const std::shared_ptr<TradeCenterQuestion>& question) override;
    // A picture of the whole program's screen, for the explainer's background.
    std::shared_ptr<const platform::Image> makeImage();

    // The grades in position order (position 0 at the slider's left end).
    const std::vector<std::string>& conditionKeys() const { return m_conditionKeys; }
    const std::vector<std::string>& conditionTitles() const { return m_conditionTitles; }
    const std::vector<std::string>& conditionDescriptions() const { return m_conditionDescriptions; }
    // The questions of each grade, by position.
    const std::vector<std::vector<std::shared_ptr<TradeCenterQuestion>>>& questionDict() const {
        return m_questionDict;
    }
    // One button per stop, tagged position + 1; the button under the thumb is hidden.
    const std::vector<std::shared_ptr<platform::Button>>& conditionBtns() const { return m_conditionBtns; }
    // The rows of the grade shown, top to bottom, rebuilt on every grade update.
    const std::vector<std::shared_ptr<HVTCConditionOptionsView>>& questionViews() const {
        return m_questionViews;
    }
    // The answers of the grade shown, by question id.
    const std::map<std::string, bool>& questionsAnswered() const { return m_questionsAnswered; }
    // The position last shown; each slider update sets it before the grade is looked up.
    int prevSliderIndex() const { return m_prevSliderIndex; }
    // Where the stop of `position` sits in the slider's container (x of its centre).
    double stopCenterX(int position) const;
    // True from the start of the explainer's opening until a close begins.
    bool conditionViewOpen() const { return m_conditionOpen; }
    bool buttonSelected() const { return m_buttonSelected; }
    bool bannerOnScreen() const { return m_bannerOnScreen; }
    // True while a sign-in observer token is held.
    bool waitsForSignIn() const { return m_signInObserver.has_value(); }
    // Both screens are held weakly, so these return null once nothing else owns them.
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
    // Set to kUnsaveableButtonTop while the estimate cannot be saved, and back to the stored
    // default top once it can.
    const std::shared_ptr<platform::LayoutConstraint>& deviceSubmitBtnTopConstraint() const {
        return m_deviceSubmitBtnTopConstraint;
    }
    const std::shared_ptr<platform::Label>& deviceEstimateCanNotBeSavedLabel() const {
        return m_deviceEstimateCanNotBeSavedLabel;
    }
    const std::shared_ptr<platform::Label>& deviceTitleLbl() const { return m_deviceTitleLabel; }
    // Returns the variant label, which shows the selected variant's title.
    const std::shared_ptr<platform::Label>& deviceDescriptionLbl() const { return m_deviceVariantLabel; }
    const std::shared_ptr<platform::Label>& deviceCashTitleLabel() const { return m_deviceCashTitleLabel; }
    const std::shared_ptr<HVCountingLabel>& deviceCashAmountLabel() const { return m_deviceCashAmountLabel; }
    const std::shared_ptr<platform::Label>& deviceProTradeTitleLabel() const {
        return m_deviceProTradeTitleLabel;
    }
    const std::shared_ptr<HVCountingLabel>& deviceProTradeAmountLabel() const {
        return m_deviceProTradeAmountLabel;
    }
    const std::shared_ptr<platform::Label>& deviceConditionTitleLabel() const {
        return m_deviceConditionTitleLabel;
    }
    const std::shared_ptr<platform::Label>& deviceConditionLabel() const { return m_deviceConditionLabel; }
    // Set to the grade name's measured one-line width, rounded up, plus one point.
    const std::shared_ptr<platform::LayoutConstraint>& deviceConditionWidthConstraint() const {
        return m_deviceConditionWidthConstraint;
    }
    const std::shared_ptr<platform::Label>& deviceConditionDescriptionLabel() const {
        return m_deviceConditionDescriptionLabel;
    }
    const std::shared_ptr<platform::Button>& conditionInfoButton() const { return m_conditionInfoButton; }
    const std::shared_ptr<platform::View>& deviceConditionBtnContainerView() const {
        return m_deviceConditionBtnContainerView;
    }
    const std::shared_ptr<platform::ImageView>& deviceConditionSliderBackgroundView() const {
        return m_deviceConditionSliderBackgroundView;
    }
    const std::shared_ptr<platform::Slider>& deviceConditionSlider() const { return m_deviceConditionSlider; }
    const std::shared_ptr<platform::View>& deviceQuestionView() const { return m_deviceQuestionView; }
    // The summed height of the question rows of the grade shown.
    const std::shared_ptr<platform::LayoutConstraint>& deviceQuestionViewHeightConstraint() const {
        return m_deviceQuestionViewHeightConstraint;
    }
    // Includes the question area's height: each grade update lowers it by the old area height and
    // raises it by the new one.
    const std::shared_ptr<platform::LayoutConstraint>& deviceOfferContentHeightConstraint() const {
        return m_deviceOfferContentHeightConstraint;
    }
    const std::shared_ptr<platform::View>& conditionView() const { return m_conditionView; }
    // Both are 0 while the explainer is open; on close the top gets the panel's height and the
    // bottom its negative, which slides the panel down out of view.
    const std::shared_ptr<platform::LayoutConstraint>& conditionTopConstraint() const {
        return m_conditionTopConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& conditionBottomConstraint() const {
        return m_conditionBottomConstraint;
    }
    const std::shared_ptr<platform::View>& collectionShadowView() const { return m_collectionShadowView; }
    // Shows the blurred picture once the background blur finishes; its alpha goes to 1 on open and
    // to 0 on close.
    const std::shared_ptr<platform::ImageView>& conditionBackgroundImageView() const {
        return m_conditionBackgroundImageView;
    }
    const std::shared_ptr<platform::CollectionView>& conditionCollectionView() const {
        return m_conditionCollectionView;
    }
    // One page per grade, set to the shown grade when the customer opens the explainer.
    const std::shared_ptr<platform::PageControl>& conditionPageControl() const {
        return m_conditionPageControl;
    }
    const std::shared_ptr<platform::Button>& conditionCloseButton() const { return m_conditionCloseButton; }
    // The latest blurred picture, kept when a blur completes; a later opening's blur replaces it.
    const std::shared_ptr<const platform::Image>& backgroundImage() const { return m_backgroundImage; }

    // ScrollViewDelegate: the floating banner, and the explainer's page.
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    // Reacts only to the explainer's collection view, whose settled page moves the page control.
    void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;
    // The explainer's pages.
    int numberOfSectionsInCollectionView(platform::CollectionView&) override { return 1; }
    // One page per grade title.
    int collectionViewNumberOfItemsInSection(platform::CollectionView&, int section) override;
    std::shared_ptr<platform::CollectionViewCell>
    collectionViewCellForItemAtIndexPath(platform::CollectionView& collectionView,
                                         const platform::IndexPath& indexPath) override;
    // Each page is the size of the collection view, so page n starts at n times its width.
    platform::Size collectionViewSizeForItemAtIndexPath(platform::CollectionView& collectionView,
                                                        const platform::IndexPath&) override;
    void collectionViewDidSelectItemAtIndexPath(platform::CollectionView&,
                                                const platform::IndexPath&) override {}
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
    // What both halves' layouts share: the side margin, the product panel's height, the buttons' height.
    static constexpr double kMargin = 15;
    static constexpr double kProductHeight = 130;
    static constexpr double kButtonHeight = 44;
    // A half's scroll view (the screen shows one of the two) and the content view it scrolls.
    void buildHalf(std::shared_ptr<platform::ScrollView>& scrollView,
                   std::shared_ptr<platform::View>& contentView, bool hidden);
    void buildNonDevicePanel();
    void buildDevicePanel();
    void buildBanner();
    void wireActions();
    // The device half runs this inside animation blocks, so constraint changes made just before it
    // are animated.
    void layoutScreen();
    void buildConditionView();
    void layoutDevicePanel(double width);
    void layoutConditionView();
    // The amount rows of the game half and of the device half.
    tradeamounts::Row nonDeviceAmountRow() const;
    tradeamounts::Row deviceAmountRow() const;
    // Device half (HVTradeCenterOfferVC_iphoneDevice.cpp).
    void showDeviceAmounts(bool counting);
    // Needs the track's frame laid out, which is why the refill lays the view out first.
    void placeStops();
    // byItself marks an opening the screen makes on its own: it skips the jump to the shown
    // grade's page and is not turned away while the non-device half is selected.
    void openConditionView(bool byItself);
    // m_prevSliderIndex kept within the grade range; -1 when there are no grades.
    int shownPosition() const;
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

    // With this set, a tap on the explainer's button brings the non-device scroll view forward
    // instead of opening the explainer.
    bool m_nonDeviceSelected = false;
    bool m_isGame = false;
    std::shared_ptr<TradeCenterProduct> m_product;
    std::shared_ptr<TradeCenterProductNonDevice> m_nonDeviceProduct;
    // The amounts shown. On the device half these are the grade's base prices plus each changed
    // answer's adjustment, applied equally to both.
    Money m_currentTradeValue;
    Money m_currentCashValue;
    std::string m_expireDate;
    // The device half: the grades by position, the product the panel was filled for.
    std::vector<std::string> m_conditionKeys;
    // Parallel to m_conditionKeys: entry n of each list belongs to the grade at position n.
    std::vector<std::string> m_conditionTitles;
    std::vector<std::string> m_conditionDescriptions;
    // Each grade's questions, indexed the same way; answers are read from the question objects
    // each time, so they come back when the customer returns to a grade.
    std::vector<std::vector<std::shared_ptr<TradeCenterQuestion>>> m_questionDict;
    std::vector<std::shared_ptr<platform::Button>> m_conditionBtns;
    // The grey dots drawn at the stops, removed and rebuilt together with the buttons by
    // placeStops.
    std::vector<std::shared_ptr<platform::View>> m_stopDots;
    std::vector<std::shared_ptr<HVTCConditionOptionsView>> m_questionViews;
    // Keyed by the question id in decimal; cleared on each grade update, so it holds only the
    // answers of the grade shown.
    std::map<std::string, bool> m_questionsAnswered;
    // The next update reads it to show again the stop it hid.
    int m_prevSliderIndex = 0;
    std::shared_ptr<TradeCenterProduct> m_filledProduct;
    // The save button's top, restored when the estimate can be saved again.
    double m_deviceSubmitBtnDefaultTop = 0;
    // Checked by the opening animation's completion, so a close that begins first keeps the
    // background from fading back in.
    bool m_conditionOpen = false;
    std::shared_ptr<const platform::Image> m_backgroundImage;
    bool m_buttonSelected = false;
    bool m_bannerOnScreen = false;
    bool m_promoOpen = false;
    // Holding a token means the screen is waiting for a sign-in; waitsForSignIn reports it.
    std::optional<platform::ObserverToken> m_signInObserver;
    // Weak, so this screen never keeps the sign-in screen or the summary alive.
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
    std::shared_ptr<platform::View> m_deviceOfferContentView;
    std::shared_ptr<platform::LayoutConstraint> m_deviceOfferContentHeightConstraint;
    std::shared_ptr<platform::View> m_deviceView;
    std::shared_ptr<platform::ImageView> m_deviceImageView;
    std::shared_ptr<platform::Label> m_deviceTitleLabel;
    std::shared_ptr<platform::Label> m_deviceVariantLabel;
    std::shared_ptr<platform::View> m_deviceValueView;
    std::shared_ptr<platform::Label> m_deviceProTradeTitleLabel;
    std::shared_ptr<HVCountingLabel> m_deviceProTradeAmountLabel;
    std::shared_ptr<platform::Label> m_deviceCashTitleLabel;
    std::shared_ptr<HVCountingLabel> m_deviceCashAmountLabel;
    std::shared_ptr<platform::View> m_deviceConditionPanel;
    std::shared_ptr<platform::Label> m_deviceConditionTitleLabel;
    std::shared_ptr<platform::Label> m_deviceConditionLabel;
    std::shared_ptr<platform::LayoutConstraint> m_deviceConditionWidthConstraint;
    std::shared_ptr<platform::Button> m_conditionInfoButton;
    std::shared_ptr<platform::Label> m_deviceConditionDescriptionLabel;
    std::shared_ptr<platform::View> m_deviceConditionBtnContainerView;
    std::shared_ptr<platform::ImageView> m_deviceConditionSliderBackgroundView;
    std::shared_ptr<platform::Slider> m_deviceConditionSlider;
    std::shared_ptr<platform::View> m_deviceQuestionView;
    std::shared_ptr<platform::LayoutConstraint> m_deviceQuestionViewHeightConstraint;
    std::shared_ptr<platform::Label> m_deviceEstimateCanNotBeSavedLabel;
    std::shared_ptr<platform::Button> m_deviceSubmitBtn;
    std::shared_ptr<platform::LayoutConstraint> m_deviceSubmitBtnTopConstraint;
    std::shared_ptr<platform::Button> m_deviceCancelButton;
    std::shared_ptr<platform::Label> m_deviceFootnoteLabel;
    std::shared_ptr<platform::View> m_conditionView;
    std::shared_ptr<platform::LayoutConstraint> m_conditionTopConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_conditionBottomConstraint;
    std::shared_ptr<platform::ImageView> m_conditionBackgroundImageView;
    std::shared_ptr<platform::View> m_collectionShadowView;
    std::shared_ptr<platform::Label> m_conditionHeaderLabel;
    std::shared_ptr<platform::CollectionView> m_conditionCollectionView;
    std::shared_ptr<platform::PageControl> m_conditionPageControl;
    std::shared_ptr<platform::Button> m_conditionCloseButton;
};
