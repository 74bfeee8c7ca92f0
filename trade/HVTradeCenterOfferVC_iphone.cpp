// The trade estimate's behaviour: the entry calls, the amounts by tier and product type, the banner,
// the promotion panel, the save with its sign-in gate and the hand-over to the summary. Its views
// and their placement are in HVTradeCenterOfferVC_iphoneViews.cpp.
#include "trade/HVTradeCenterOfferVC_iphone.h"

#include "trade/HVTradeCenterSummaryVC_iphone.h"
#include "trade/HVTradeHubReturn.h"

#include "shell/HVLoginVC_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVCountingLabel.h"

#include "core/model/Store.h"
#include "core/model/TradeCenterProduct.h"
#include "core/model/TradeCenterProductCondition.h"
#include "core/model/TradeCenterProductNonDevice.h"
#include "core/model/TradeCenterProductVariant.h"
#include "core/service/Profile.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Segue.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ViewAnimator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

// Path segment cut out of each non-device product's image URL before the image is loaded in
// parseNonDeviceTradeCenterProduct.
constexpr const char* kImagePathToDrop = "/common/GUI/recommerce";

// Lower-cases byte by byte through unsigned char, so negative chars never reach std::tolower; used
// to compare product types without regard to case.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Erases each occurrence found while scanning forward, resuming the search at the erase point; for
// example, withoutAll("aXbXc", "X") gives "abc". The empty-part guard stops the loop at once,
// since an empty string is found at every position and would loop forever.
std::string withoutAll(std::string text, const std::string& part) {
    for (auto at = text.find(part); !part.empty() && at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

// The current locale's currency symbol, as the formatted amounts show it.
std::string currencySymbol() {
    // Formats a default Money and keeps every character that is not a digit, '.', ',', '-' or a
    // space; if the amount formatted as "$0.00", the symbol would be "$".
    std::string symbol;
    for (char c : Money().formatted())
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != ',' && c != '-' && c != ' ')
            symbol += c;
    return symbol;
}

// Where a count starts: the label's amount without its symbol and mark, or 0 when it is none.
float countStart(const std::string& text) {
    // Drops '$', '*' and the grouping commas so strtod can read the whole amount; for example,
    // "$1,234.50*" becomes "1234.50", which gives 1234.5.
    std::string digits;
    for (char c : text)
        if (c != '$' && c != '*' && c != ',')
            digits += c;
    const char* begin = digits.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // Text that doesn't begin with a number leaves end at begin, so the count starts from 0.
    return end == begin ? 0.0f : static_cast<float>(value);
}

} // namespace

// ---- Making the screen ----

std::shared_ptr<HVTradeCenterOfferVC_iphone> HVTradeCenterOfferVC_iphone::create() {
    // Being owned by a shared_ptr from the start is what lets self() call shared_from_this and the
    // callbacks hold weak pointers.
    auto screen = std::make_shared<HVTradeCenterOfferVC_iphone>(Private());
    // Its saves lead on through the segues of its scene, however it was made.
    screen->setSceneOrigin(kStoryboard, kIdentifier);
    return screen;
}

HVTradeCenterOfferVC_iphone::HVTradeCenterOfferVC_iphone(Private) {}

HVTradeCenterOfferVC_iphone::~HVTradeCenterOfferVC_iphone() = default;

// Valid only on a screen made through create(); every callback in this file captures the weak
// pointer made from this rather than a raw this.
std::shared_ptr<HVTradeCenterOfferVC_iphone> HVTradeCenterOfferVC_iphone::self() {
    return std::static_pointer_cast<HVTradeCenterOfferVC_iphone>(shared_from_this());
}

// Only amounts above a default Money are formatted, with the trailing asterisk; zero or negative
// amounts show kNotAvailable instead.
std::string HVTradeCenterOfferVC_iphone::amountText(Money amount) {
    return amount > Money() ? amount.formatted() + "*" : kNotAvailable;
}

// An entry call, made before the screen appears: it picks the device half that viewWillAppear
// shows. m_isGame and the non-device product are left as they were.
void HVTradeCenterOfferVC_iphone::tradeProduct(const std::shared_ptr<TradeCenterProduct>& product) {
    m_nonDeviceSelected = false;
    m_product = product;
}

// The other entry call: it picks the non-device half, and isGame decides whether the promotion
// panel may open.
void HVTradeCenterOfferVC_iphone::nonDeviceTradeProduct(
    const std::shared_ptr<TradeCenterProductNonDevice>& product, bool isGame) {
    m_isGame = isGame;
    m_nonDeviceSelected = true;
    m_nonDeviceProduct = product;
}

// ---- Setting up ----

void HVTradeCenterOfferVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    setTitle("TRADE");
    m_deviceCashTitleLabel->setText("Cash Value");
    m_deviceProTradeTitleLabel->setText("Trade Credit Value");
    m_deviceConditionTitleLabel->setText("Device Condition:");
    // The slider's starting position is recorded as the previous grade index, and the submit
    // button's default top spacing is kept so later layout can go back to it.
    m_prevSliderIndex = static_cast<int>(m_deviceConditionSlider->value());
    m_deviceSubmitBtnDefaultTop = m_deviceSubmitBtnTopConstraint->constant();
}

void HVTradeCenterOfferVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // A sign-in the gate opened and the customer left without signing in: a later sign-in elsewhere
    // must not save this estimate.
    if (m_signInObserver) {
        // Only an open wait is checked: if no one is signed in when the screen shows again, the
        // observer token is dropped.
        auto facade = ServiceFacade::sharedInstance();
        auto user = facade ? facade->user() : nullptr;
        if (!user || !user->isSignedIn())
            stopWaitingForSignIn();
    }
    if (m_nonDeviceSelected) {
        m_nonDeviceOfferScrollView->setHidden(false);
        m_deviceOfferScrollView->setHidden(true);
        view()->bringSubviewToFront(m_nonDeviceOfferScrollView.get());
        parseNonDeviceTradeCenterProduct();
        // The promotion opens only for games, and only until dismissSpecialPromoAction has stored
        // kHidePromoKey.
        m_promoOpen = m_isGame && !platform::UserDefaults::standard().boolForKey(kHidePromoKey);
    } else {
        m_nonDeviceOfferScrollView->setHidden(true);
        m_deviceOfferScrollView->setHidden(false);
        view()->bringSubviewToFront(m_deviceOfferScrollView.get());
        m_promoOpen = false;
    }
    // A closed promotion takes no room: its height and top spacing are set to zero, so the rows
    // below move up.
    if (!m_promoOpen) {
        m_noCaseRequiredViewHeightConstraint->setConstant(0);
        m_noCaseRequiredViewTopConstraint->setConstant(0);
    }
    m_noCaseRequiredView->setHidden(!m_promoOpen);
    view()->bringSubviewToFront(m_bannerView.get());
    // The banner is out of sight at each appearance, and the tap lock is released here, because a
    // successful save never clears it before the summary is pushed.
    m_bannerOnScreen = false;
    m_buttonSelected = false;

    // The condition explainer waits out of sight.
    if (m_conditionOpen) {
        m_conditionOpen = false;
        m_deviceOfferScrollView->setUserInteractionEnabled(true);
    }
    // The explainer is parked one view height below the screen, with its backdrop transparent, so
    // openConditionView can slide it up from there.
    m_conditionBackgroundImageView->setAlpha(0);
    m_conditionTopConstraint->setConstant(view()->bounds().height());
    m_conditionBottomConstraint->setConstant(-view()->bounds().height());
    view()->bringSubviewToFront(m_nonDeviceSelected ? m_nonDeviceOfferScrollView.get()
                                                    : m_deviceOfferScrollView.get());
    // The banner floats over either half.
    view()->bringSubviewToFront(m_bannerView.get());
    if (!m_nonDeviceSelected) {
        // The explainer opens on its own until the customer has chosen to hide it, which is
        // recorded under kHideConditionKey.
        if (!platform::UserDefaults::standard().boolForKey(kHideConditionKey))
            openConditionView(true);
        // The panel is filled once per product: coming back (after signing in, say) keeps the
        // grade and the answers the customer chose.
        if (m_filledProduct != m_product) {
            // Pointer identity decides whether the product is new; the same shared product
            // returning keeps the panel as it was.
            m_filledProduct = m_product;
            parseTradeCenterProduct();
        }
    }
    layoutScreen();
}

// ---- Amounts ----

void HVTradeCenterOfferVC_iphone::parseNonDeviceTradeCenterProduct() {
    // The non-device half is filled again at each appearance, so counting labels run again from
    // whatever they show.
    const auto& product = m_nonDeviceProduct;
    if (!product)
        return;
    // 1.
    m_nonDeviceTitleLabel->setText(product->productName());
    m_bannerTitleLabel->setText(product->productName());
    m_nonDeviceConsoleLabel->setText(product->platform());
    // 2.
    if (auto facade = ServiceFacade::sharedInstance())
        facade->loadImageFromURL(
            std::optional<std::string>(withoutAll(product->imageURL(), kImagePathToDrop)), m_nonDeviceImage);

    // 3. The rows, by the first rule that applies.
    auto facade = ServiceFacade::sharedInstance();
    // With no service facade or user, the non-pro rule below applies.
    auto user = facade ? facade->user() : nullptr;
    const Money regularTrade = product->bestBaseCreditPrice();
    const Money regularCash = product->bestBaseCashPrice();
    const Money proTrade = product->proBestCreditPrice();
    const Money proCash = product->proBestCashPrice();
    Money mainTrade = regularTrade;
    Money mainCash = regularCash;
    // The console rule is tested before the user type, so a pro user trading a console still sees
    // only regular values.
    if (lower(product->productType()) == "consoles") {
        // 4. Consoles show the regular values alone.
        if (m_nonDeviceSubTradeTitleLabelHeightConstraint->constant() > 0 ||
            m_nonDeviceSubTradeAmountLabelHeightConstraint->constant() > 0) {
            // The container loses the two sub-row heights once; the guard keeps later appearances
            // from shrinking it again. For example, heights of 200, 30 and 40 give 130 and 0, 0,
            // and on the next visit both rows are 0, so nothing changes.
            m_nonDeviceTradeValueViewHeightConstraint->setConstant(
                m_nonDeviceTradeValueViewHeightConstraint->constant() -
                m_nonDeviceSubTradeTitleLabelHeightConstraint->constant() -
                m_nonDeviceSubTradeAmountLabelHeightConstraint->constant());
            m_nonDeviceSubTradeTitleLabelHeightConstraint->setConstant(0);
            m_nonDeviceSubTradeAmountLabelHeightConstraint->setConstant(0);
        }
        setTextForCountingLbl(regularTrade, m_nonDeviceTradeAmountLabel);
        setTextForCountingLbl(regularCash, m_nonDeviceCashTradeAmountLabel);
    } else if (user && user->userType() == User::kPro) {
        m_nonDeviceTradeTitleLabel->setText("PRO Trade Credit Value:");
        m_nonDeviceCashTradeTitleLabel->setText("PRO Cash Value:");
        m_nonDeviceSubTradeTitleLabel->setText("Regular Value:");
        m_nonDeviceSubCashTradeTitleLabel->setText("Regular Value:");
        mainTrade = proTrade;
        mainCash = proCash;
        setTextForCountingLbl(proTrade, m_nonDeviceTradeAmountLabel);
        setTextForCountingLbl(proCash, m_nonDeviceCashTradeAmountLabel);
        setTextForCountingLbl(regularTrade, m_nonDeviceSubTradeAmountLabel);
        setTextForCountingLbl(regularCash, m_nonDeviceSubCashTradeAmountLabel);
    } else {
        m_nonDeviceTradeTitleLabel->setText("Trade Credit Value:");
        m_nonDeviceCashTradeTitleLabel->setText("Cash Value:");
        m_nonDeviceSubTradeTitleLabel->setText("PRO Member Value:");
        m_nonDeviceSubCashTradeTitleLabel->setText("PRO Member Value:");
        // The main trade-credit amount shows at once.
        m_nonDeviceTradeAmountLabel->setText(amountText(regularTrade));
        setTextForCountingLbl(regularCash, m_nonDeviceCashTradeAmountLabel);
        setTextForCountingLbl(proTrade, m_nonDeviceSubTradeAmountLabel);
        setTextForCountingLbl(proCash, m_nonDeviceSubCashTradeAmountLabel);
    }
    // 6. The banner mirrors the main row.
    m_bannerCashValueLabel->setText(mainCash > Money() ? "Cash Value " + mainCash.formatted() + "*"
                                                       : "Cash Value N/A*");
    m_bannerTradeValueLabel->setText(mainTrade > Money() ? "Trade Value " + mainTrade.formatted() + "*"
                                                         : "Trade Value N/A*");
    // 7. Nothing to save when neither regular value is above 0.
    m_nonDeviceSubmitBtn->setHidden(!(regularTrade > Money()) && !(regularCash > Money()));
}

void HVTradeCenterOfferVC_iphone::setTextForCountingLbl(Money amount,
                                                        const std::shared_ptr<platform::Label>& label) {
    // A missing label is skipped, and non-positive amounts show kNotAvailable without a count.
    if (!label)
        return;
    if (!(amount > Money())) {
        label->setText(kNotAvailable);
        return;
    }
    const std::string text = amountText(amount);
    auto counting = std::dynamic_pointer_cast<HVCountingLabel>(label);
    // A plain label just takes the final text.
    if (!counting) {
        label->setText(text);
        return;
    }
    // The count starts from the amount the label shows now, so a refill runs from the old value to
    // the new one; for example, "$1,200.00*" to 1500 counts 1200 → 1500 over kCountDuration,
    // easing out.
    const float start = countStart(counting->text());
    counting->setMethod(CountingMethodEaseOut);
    counting->setFormat(currencySymbol() + "%.2f*");
    // The count ends on the very text every other label shows (grouping included).
    std::weak_ptr<HVCountingLabel> weak = counting;
    counting->setCompletionBlock([weak, text] {
        if (auto done = weak.lock())
            done->setText(text);
    });
    counting->countFrom(start, static_cast<float>(amount.toDouble()), kCountDuration);
}

// ---- Banner and promotion ----

void HVTradeCenterOfferVC_iphone::scrollViewDidScroll(platform::ScrollView& scrollView) {
    // The explainer's pages scroll sideways; only the two panels drive the banner.
    if (&scrollView != m_nonDeviceOfferScrollView.get() && &scrollView != m_deviceOfferScrollView.get())
        return;
    // The fades capture the screen weakly, so a running animation doesn't keep a closed screen
    // alive.
    std::weak_ptr<HVTradeCenterOfferVC_iphone> weak = self();
    const auto& banner = m_bannerView;
    // m_bannerOnScreen is set only when the fade-in ends, so scrolling above kBannerOffset during
    // a fade-in doesn't start a fade-out; the banner is just left to finish appearing.
    if (scrollView.contentOffset().y >= kBannerOffset) {
        if (banner->isHidden()) {
            banner->setAlpha(0);
            banner->setHidden(false);
            platform::ViewAnimator::animate(
                kBannerFadeDuration, [banner] { banner->setAlpha(1); },
                [weak](bool) {
                    if (auto screen = weak.lock())
                        screen->m_bannerOnScreen = true;
                });
        }
    } else if (m_bannerOnScreen) {
        // The flag is cleared before the fade, and the completion hides the banner only if the
        // flag is still clear at the end.
        m_bannerOnScreen = false;
        platform::ViewAnimator::animate(
            kBannerFadeDuration, [banner] { banner->setAlpha(0); },
            [weak, banner](bool) {
                auto screen = weak.lock();
                // A scroll back down in the meantime keeps it.
                if (screen && !screen->m_bannerOnScreen)
                    banner->setHidden(true);
            });
    }
}

void HVTradeCenterOfferVC_iphone::dismissSpecialPromoAction() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterOfferVC_iphone dismissSpecialPromoAction:]");
    // The space is collapsed first and the layout pass runs inside the animation, so the rows
    // below slide up; the panel is hidden only once that has finished.
    m_noCaseRequiredViewHeightConstraint->setConstant(0);
    m_noCaseRequiredViewTopConstraint->setConstant(0);
    m_promoOpen = false;
    std::weak_ptr<HVTradeCenterOfferVC_iphone> weak = self();
    platform::ViewAnimator::animate(
        kPromoCloseDuration,
        [weak] {
            if (auto screen = weak.lock())
                screen->layoutScreen();
        },
        [weak](bool) {
            if (auto screen = weak.lock())
                screen->m_noCaseRequiredView->setHidden(true);
        });
    // Stored so that later appearances keep the promotion closed.
    platform::UserDefaults::standard().setBool(true, kHidePromoKey);
}

// ---- Save and the sign-in gate ----

void HVTradeCenterOfferVC_iphone::onSaveOtherOffer() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterOfferVC_iphone onSaveOtherOffer:]");
    saveTapped(false);
}

void HVTradeCenterOfferVC_iphone::onSaveDeviceOffer() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterOfferVC_iphone onSaveDeviceOffer:]");
    saveTapped(true);
}

void HVTradeCenterOfferVC_iphone::saveTapped(bool device) {
    // One save at a time: a repeated tap is ignored until the sign-in alert is dismissed, a save
    // fails, or the screen appears again.
    if (m_buttonSelected)
        return;
    m_buttonSelected = true;
    auto facade = ServiceFacade::sharedInstance();
    auto user = facade ? facade->user() : nullptr;
    // A missing user counts as a guest, and both go through the sign-in gate instead of saving.
    if (!user || user->userType() == User::kGuest) {
        showSignInGate();
        return;
    }
    if (device)
        saveDeviceOfferWebservice();
    else
        SaveOtherOfferWebservice();
}

void HVTradeCenterOfferVC_iphone::showSignInGate() {
    // The delegate is held weakly, and the tag lets alertViewDidDismissWithButtonIndex pick out
    // this alert from any other.
    auto alert = platform::AlertView::create(
        "", kSignInMessage, std::weak_ptr<platform::AlertViewDelegate>(self()), "Cancel", {"OK"});
    alert->setTag(kSignInAlertTag);
    alert->show();
}

void HVTradeCenterOfferVC_iphone::alertViewDidDismissWithButtonIndex(platform::AlertView& alert,
                                                                     int buttonIndex) {
    if (alert.tag() != kSignInAlertTag)
        return;
    // Either button re-enables saving; any button other than Cancel continues to sign-in.
    m_buttonSelected = false;
    if (buttonIndex != alert.cancelButtonIndex())
        openSignIn();
}

void HVTradeCenterOfferVC_iphone::openSignIn() {
    // Only one observer is registered however often the gate opens; onSignIn or viewWillAppear
    // drop it.
    if (!m_signInObserver) {
        std::weak_ptr<HVTradeCenterOfferVC_iphone> weak = self();
        m_signInObserver = platform::NotificationCenter::defaultCenter().addObserver("user.onSignIn", [weak] {
            if (auto screen = weak.lock())
                screen->onSignIn();
        });
    }
    auto navigation = navigationController();
    if (!navigation)
        return;
    auto scene = platform::Storyboard::named("Home~iphone")
                     .instantiateViewControllerWithIdentifier("SignInViewController");
    // The scene is a navigation controller around the sign-in screen; only the screen is pushed.
    std::shared_ptr<platform::ViewController> signIn = scene;
    // The screen is taken out of its container, and the container's stack is emptied before the
    // screen is pushed onto this navigation stack; an empty container or a missing screen ends
    // here with nothing pushed.
    if (auto container = std::dynamic_pointer_cast<platform::NavigationController>(scene)) {
        signIn = container->viewControllers().empty() ? nullptr : container->viewControllers().front();
        if (signIn)
            container->setViewControllers({}, false);
    }
    if (!signIn)
        return;
    // Sign-in screens of the expected type are switched to their trade layout before they are
    // shown.
    if (auto login = std::dynamic_pointer_cast<HVLoginVC_iphone>(signIn))
        login->showTradeCenterLayout();
    m_signInVC = signIn;
    navigation->pushViewController(signIn, true);
}

void HVTradeCenterOfferVC_iphone::stopWaitingForSignIn() {
    // Releasing the token ends the wait; viewWillAppear tests this same member to know whether a
    // wait is open.
    m_signInObserver.reset();
}

void HVTradeCenterOfferVC_iphone::onSignIn() {
    // The wait ends first, so only one save follows each sign-in; then the stack pops back here
    // without animation before the save starts.
    stopWaitingForSignIn();
    if (auto navigation = navigationController())
        navigation->popToViewController(this, false);
    // The save runs now; taps wait for its end, as after a tap of its own.
    m_buttonSelected = true;
    // The half on screen chooses the save, which matches the button that opened the gate, since
    // each half has its own button.
    if (m_nonDeviceSelected)
        SaveOtherOfferWebservice();
    else
        saveDeviceOfferWebservice();
}

namespace {

// Builds the body shared by both saves; the store number is added only when the user has a profile
// with a home store, and amounts go as plain text.
platform::Json saveValues(const std::string& sku, Money credit, Money cash, Money proCredit, Money proCash) {
    platform::Json values = platform::Json::object();
    values["SKU"] = sku;
    auto facade = ServiceFacade::sharedInstance();
    auto user = facade ? facade->user() : nullptr;
    if (auto profile = user ? user->profile() : nullptr)
        if (auto home = profile->homeStore())
            values["Store Number"] = home->storeId();
    values["Credit Amout"] = credit.plainText();
    values["Cash Amount"] = cash.plainText();
    values["Pro Credit Amout"] = proCredit.plainText();
    values["Pro Cash Amount"] = proCash.plainText();
    return values;
}

} // namespace

void HVTradeCenterOfferVC_iphone::SaveOtherOfferWebservice() {
    // The spinner shows before any check, so saveFailed always has one to remove, even when the
    // product is missing.
    if (auto navigation = navigationController())
        HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigation->view());
    const auto& product = m_nonDeviceProduct;
    if (!product) {
        saveFailed();
        return;
    }
    platform::Json values =
        saveValues(product->productSKU(), product->bestBaseCreditPrice(), product->bestBaseCashPrice(),
                   product->proBestCreditPrice(), product->proBestCashPrice());
    // A non-device offer sends a null question list.
    values["Questions"] = nullptr;
    callSaveTradeOfferWebServiceWithParameters(values, kOtherOfferSegue);
}

void HVTradeCenterOfferVC_iphone::saveDeviceOfferWebservice() {
    if (auto navigation = navigationController())
        HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigation->view());
    // Without a product or a chosen grade the save fails at once, with the toast.
    auto condition = selectedCondition();
    if (!m_product || !condition) {
        saveFailed();
        return;
    }
    // A device offer sends the grade's SKU and the current values in both the regular and the pro
    // fields.
    platform::Json values = saveValues(condition->sku(), m_currentTradeValue, m_currentCashValue,
                                       m_currentTradeValue, m_currentCashValue);
    platform::Json answers = platform::Json::array();
    for (const auto& [identifier, answer] : m_questionsAnswered)
        answers.push_back({{"QuestionId", identifier}, {"Answer", answer}});
    values["Questions"] = answers;
    callSaveTradeOfferWebServiceWithParameters(values, kDeviceOfferSegue);
}

void HVTradeCenterOfferVC_iphone::callSaveTradeOfferWebServiceWithParameters(const platform::Json& parameters,
                                                                             const std::string& segue) {
    auto facade = ServiceFacade::sharedInstance();
    if (!facade) {
        saveFailed();
        return;
    }
    std::weak_ptr<HVTradeCenterOfferVC_iphone> weak = self();
    // Success continues to saveFinished with the segue for the half that saved, and any failure
    // goes to saveFailed; the error details are not used.
    facade->saveTradeOffer(
        parameters,
        [weak, segue](const platform::Json& answer, const platform::HttpResponse&) {
            if (auto screen = weak.lock())
                screen->saveFinished(answer, segue);
        },
        [weak](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            if (auto screen = weak.lock())
                screen->saveFailed();
        });
}

void HVTradeCenterOfferVC_iphone::saveFinished(const platform::Json& answer, const std::string& segue) {
    // Cleared first, so a reply without an expiry hands an empty date to the summary rather than
    // one left from an earlier save.
    m_expireDate.clear();
    if (answer.is_object()) {
        auto response = answer.find("CreateTradeQuoteResponse");
        if (response != answer.end() && response->is_object()) {
            auto expiry = response->find("ExpirationDateUTC");
            if (expiry != response->end() && expiry->is_string())
                m_expireDate = expiry->get<std::string>();
        }
    }
    // The segue runs before the spinner is removed, and m_buttonSelected stays set until
    // viewWillAppear runs again.
    performSegueWithIdentifier(segue, this);
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

void HVTradeCenterOfferVC_iphone::saveFailed() {
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
    HVUtilsUI::displayToast(kSaveFailedToast);
    // The toast first, then the button works again.
    m_buttonSelected = false;
}

// ---- Leaving ----

void HVTradeCenterOfferVC_iphone::prepareForSegue(platform::Segue& segue, const void*) {
    // Segues to any other screen are left alone.
    auto summary =
        std::dynamic_pointer_cast<HVTradeCenterSummaryVC_iphone>(segue.destinationViewController());
    if (!summary)
        return;
    m_summaryVC = summary;
    // The device summary gets the grade key and the current values, while the non-device summary
    // gets the product's four best prices again, the same ones that were saved.
    if (segue.identifier() == kDeviceOfferSegue) {
        summary->loadProduct(m_product, selectedConditionKey(), m_currentTradeValue, m_currentCashValue,
                             m_expireDate);
    } else if (segue.identifier() == kOtherOfferSegue && m_nonDeviceProduct) {
        summary->loadNonDeviceProduct(m_nonDeviceProduct, m_nonDeviceProduct->bestBaseCreditPrice(),
                                      m_nonDeviceProduct->bestBaseCashPrice(),
                                      m_nonDeviceProduct->proBestCreditPrice(),
                                      m_nonDeviceProduct->proBestCashPrice(), m_expireDate);
    }
    // The summary keeps the bottom bar visible when it is pushed.
    summary->setHidesBottomBarWhenPushed(false);
}

void HVTradeCenterOfferVC_iphone::onCancelOfferAction() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterOfferVC_iphone onCancelOfferAction:]");
    // Without a navigation controller, cancelling does nothing.
    if (auto navigation = navigationController())
        HVTradeHubReturn::popToHub(*navigation);
}
