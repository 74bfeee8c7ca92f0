// The hold-in-store screen's behaviour: the form, its checks, the three panes, the request and the
// confirmation's hand-offs. Its views and layout are in HVHOPSVC_iphoneViews.cpp.
#include "shop/HVHOPSVC_iphone.h"

#include "stores/views/HVStoreView.h"

#include "shell/HVNavigationController.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVScreenAction.h"

#include "core/model/Product.h"
#include "core/model/ProductVariant.h"
#include "core/model/Store.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/Profile.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "core/util/HVNumberFormatterUtils.h"
#include "core/util/HVUtils.h"
#include "platform/foundation/Json.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewAnimator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace {

// The call and directions alerts list "No" as the cancel button and "Yes" as the one other button,
// so alertViewDidDismissWithButtonIndex acts only when it reports this index.
constexpr int kYesButtonIndex = 1;
// The keyboard bar's starting frame; sizeToFit is called on the bar once its items are set.
constexpr double kToolbarWidth = 320;
constexpr double kToolbarHeight = 70;
// The height of the row of call and directions links on the confirmation card, and the height
// added to the card's host so that the row fits below the card.
constexpr double kConfirmationLabelHeight = 40;
constexpr const char* kConfirmationFont = "SolidoHV-Book";
constexpr double kConfirmationFontSize = 15;

// Changes the case one byte at a time, with the argument cast to unsigned char so std::toupper
// never gets a negative value. Under the default C locale only ASCII letters change, so "Jane Doe"
// becomes "JANE DOE".
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Tests for ASCII digits only, whatever the locale, and takes a plain char without a cast.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns true for an empty string, because std::all_of holds on an empty range; callers test for
// emptiness themselves.
bool allDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), isDigit);
}

// The store number of the request: the store's id read as a whole number, when it is one.
std::optional<long long> storeNumber(const Store& store) {
    // For example, "0123" gives 123, while "12a", "-5" and "" give no number.
    const std::string& id = store.storeId();
    if (id.empty() || !allDigits(id))
        return std::nullopt;
    long long number = 0;
    // Every character is already known to be a digit, so the parse stops only on overflow: an id
    // too long for long long reports result_out_of_range and is refused.
    const auto result = std::from_chars(id.data(), id.data() + id.size(), number);
    // Refuses ids made only of zeros, such as "0" or "000".
    if (result.ec != std::errc() || number <= 0)
        return std::nullopt;
    return number;
}

} // namespace

// ---- Making the screen ----

std::shared_ptr<HVHOPSVC_iphone> HVHOPSVC_iphone::create() {
    // The Private tag keeps construction inside create. init must run after make_shared has built
    // the object, because init calls self(), and shared_from_this needs an owning shared_ptr.
    auto screen = std::make_shared<HVHOPSVC_iphone>(Private());
    screen->init();
    return screen;
}

std::shared_ptr<HVHOPSVC_iphone> HVHOPSVC_iphone::initWithStore(const std::shared_ptr<Store>& store,
                                                                const std::shared_ptr<Product>& product,
                                                                int condition) {
    // setHold runs after init, so a store passed here replaces the home store that init may have
    // chosen. A null store clears it.
    auto screen = create();
    screen->setHold(store, product, condition);
    return screen;
}

// The variant is looked up only when a product is given; with a null product, m_productVariant
// keeps whatever it held before.
void HVHOPSVC_iphone::setHold(const std::shared_ptr<Store>& store, const std::shared_ptr<Product>& product,
                              int condition) {
    m_store = store;
    m_product = product;
    if (product)
        m_productVariant = product->getVariantForCondition(static_cast<VariantCondition>(condition));
    // This also sends the begin event to analytics, so each call of setHold records one event.
    fillProductSummary(condition);
}

HVHOPSVC_iphone::HVHOPSVC_iphone(Private) {}

HVHOPSVC_iphone::~HVHOPSVC_iphone() = default;

// Valid only while a shared_ptr owns the screen, which create guarantees.
std::shared_ptr<HVHOPSVC_iphone> HVHOPSVC_iphone::self() {
    return std::static_pointer_cast<HVHOPSVC_iphone>(shared_from_this());
}

// The fields in form order. The completeness check, delegate wiring and resigning of the keyboard
// all walk this list.
std::vector<std::shared_ptr<platform::TextField>> HVHOPSVC_iphone::fields() const {
    return {m_firstNameTextField, m_lastNameTextField, m_emailTextField, m_phoneNumberTextField};
}

void HVHOPSVC_iphone::init() {
    // 1. The title, and the interface file's views.
    setTitle(kDetailsTitle);
    // Loads the screen's views first, so that every outlet used below is set.
    view();
    // Every callback created in init holds this weak pointer. The notification centre and the bar
    // buttons therefore never keep the screen alive, and a callback that fires after the screen is
    // gone does nothing.
    std::weak_ptr<HVHOPSVC_iphone> weak = self();

    // 2. The keyboard, for the screen's whole life.
    auto& center = platform::NotificationCenter::defaultCenter();
    // The tokens stay in m_observers for the screen's lifetime. Destroying the screen drops them
    // with it.
    m_observers.push_back(center.addObserver(platform::Keyboard::DidShowNotification, [weak] {
        if (auto screen = weak.lock())
            screen->keyboardDidShow();
    }));
    m_observers.push_back(center.addObserver(platform::Keyboard::DidHideNotification, [weak] {
        if (auto screen = weak.lock())
            screen->keyboardDidHide();
    }));

    // 3.
    m_pleaseHoldLabel->setText(kPleaseHoldText);

    // 4. The customer's details (a guest's are empty).
    auto facade = ServiceFacade::sharedInstance();
    // Either the facade or the user may be missing; in both cases the fields stay empty and
    // Continue starts disabled.
    std::shared_ptr<User> user = facade ? facade->user() : nullptr;
    if (user) {
        m_firstNameTextField->setText(user->firstName());
        m_lastNameTextField->setText(user->lastName());
        m_emailTextField->setText(user->email());
        // The stored number goes in as it is. If it is not ten digits, validationMessage rejects
        // it when Continue is pressed.
        m_phoneNumberTextField->setText(user->getPrimaryPhoneNumber());
    }

    // 5. The phone field's keyboard bar.
    m_keyboardToolbar =
        std::make_shared<platform::Toolbar>(platform::Rect(0, 0, kToolbarWidth, kToolbarHeight));
    auto cancel = platform::BarButtonItem::withTitle("Cancel", platform::BarButtonItemStyle::Done,
                                                     [weak](platform::BarButtonItem&) {
                                                         if (auto screen = weak.lock())
                                                             screen->hideKeyboard();
                                                     });
    // The bar's Continue goes through onContinueAction, the same as the button, so the same tap
    // guard and checks apply.
    auto proceed = platform::BarButtonItem::withTitle("Continue", platform::BarButtonItemStyle::Done,
                                                      [weak](platform::BarButtonItem&) {
                                                          if (auto screen = weak.lock())
                                                              screen->onContinueAction();
                                                      });
    const platform::Color red = HVUtilsUI::uiColor(HVUtils::RedColor());
    cancel->setTintColor(red);
    proceed->setTintColor(red);
    m_keyboardToolbar->setItems(
        {cancel, platform::BarButtonItem::withSystemItem(platform::BarButtonSystemItem::FlexibleSpace),
         proceed});
    m_keyboardToolbar->sizeToFit();
    // Only the phone field gets this bar. The other fields move on through textFieldShouldReturn.
    m_phoneNumberTextField->setInputAccessoryView(m_keyboardToolbar);

    // 6.
    view()->addSubview(m_hopsScrollView);

    // 7.
    if (user && user->profile())
        if (auto home = user->profile()->homeStore())
            m_store = home;

    // 8.
    m_userInformationOpen = true;
    // Exactly one of the three pane flags is true at a time. placePanes and handleNavBarBack
    // decide what to show or do from them.
    m_confirmInformationOpen = false;
    m_requestSentOpen = false;
    // After the wiring, the Continue button's state is set from the prefilled details.
    wireActions();
    checkTextFieldState();
}

void HVHOPSVC_iphone::wireActions() {
    // Turns a member function into a button action bound to this screen, through HVScreenAction.
    const auto on = [screen = self()](void (HVHOPSVC_iphone::*action)()) {
        return HVScreenAction::calling(screen, action);
    };
    const auto tapped = platform::ControlEvents::TouchUpInside;
    m_continueBtn->addTarget(this, on(&HVHOPSVC_iphone::onContinueAction), tapped);
    m_cancelBtn->addTarget(this, on(&HVHOPSVC_iphone::onCancelAction), tapped);
    m_finishedBtn->addTarget(this, on(&HVHOPSVC_iphone::onFinishedAction), tapped);
    m_summaryCancelBtn->addTarget(this, on(&HVHOPSVC_iphone::onCancelAction), tapped);
    m_continueShoppingBtn->addTarget(this, on(&HVHOPSVC_iphone::onContinueShoppingAction), tapped);
    std::weak_ptr<platform::TextFieldDelegate> delegate = self();
    for (const auto& field : fields()) {
        field->setDelegate(delegate);
        // EditingChanged fires on each keystroke, so the Continue button follows the field
        // contents as the customer types.
        field->addTarget(this, on(&HVHOPSVC_iphone::onTextFieldEditing),
                         platform::ControlEvents::EditingChanged);
    }
}

// Joins the platform names with commas. For example {"A", "B"} gives "for A, B", and an empty list
// gives an empty line.
std::string HVHOPSVC_iphone::consoleLine(const std::vector<std::string>& platforms) {
    if (platforms.empty())
        return "";
    std::string joined;
    for (const auto& name : platforms)
        joined += (joined.empty() ? "" : ", ") + name;
    return "for " + joined;
}

void HVHOPSVC_iphone::fillProductSummary(int condition) {
    auto facade = ServiceFacade::sharedInstance();
    // The image and title are filled only when a product is set. Without one, the outlets keep
    // their current content.
    if (m_product) {
        if (facade)
            facade->loadImageFromURL(m_product->getBoxArtURL(), m_productImage);
        m_productTitle->setText(HVUtils::stringByDecodingXMLEntities(m_product->name()));
    }
    if (m_productVariant) {
        m_productConsole->setText(consoleLine(m_productVariant->platforms()));
        m_productType->setText(Store::conditionName(m_productVariant->variantCondition()));
        const auto& price = m_productVariant->variantPrice();
        // A variant with no price shows an empty price rather than a zero.
        m_productPrice->setText(price ? HVNumberFormatterUtils::getFormattedCurrencyStringFromNumber(*price)
                                      : "");
    }

    // The SKU for the analytics event is the first variant whose condition matches the integer
    // passed in. It stays empty when none matches.
    std::string sku;
    if (m_product)
        for (const auto& variant : m_product->productsVariant())
            if (variant && static_cast<int>(variant->variantCondition()) == condition) {
                sku = variant->variantSKU();
                break;
            }
    AnalyticsEventFactory::hopsBeginWithStore(m_store ? m_store->storeId() : std::string(),
                                              m_product ? m_product->productID() : std::string(), sku);
}

// ---- Appearing and the panes ----

void HVHOPSVC_iphone::viewWillAppear(bool animated) {
    // Runs on every appearance. The panes are placed again from the flags, using the current
    // width, and the tap guard is reopened.
    platform::ViewController::viewWillAppear(animated);
    placePanes();
    m_tapGuard.rearm();
    view()->setNeedsLayout();
}

// The pane that shows at 0, the ones before it off to the left and the ones after it off to the right.
void HVHOPSVC_iphone::placePanes() {
    // For example, with a width of 375 and the summary open, the form sits at -375, the summary at
    // 0 and the confirmation at 375. When more than one flag is set, the confirmation wins over
    // the summary, and the summary over the form.
    const double width = view()->bounds().width();
    if (m_requestSentOpen) {
        m_userInputLeftConstraint->setConstant(-width);
        m_confirmInformationLeftConstraint->setConstant(-width);
        m_requestSentViewleftConstraint->setConstant(0);
    } else if (m_confirmInformationOpen) {
        m_userInputLeftConstraint->setConstant(-width);
        m_confirmInformationLeftConstraint->setConstant(0);
        m_requestSentViewleftConstraint->setConstant(width);
    } else {
        m_userInputLeftConstraint->setConstant(0);
        m_confirmInformationLeftConstraint->setConstant(width);
        m_requestSentViewleftConstraint->setConstant(width);
    }
}

void HVHOPSVC_iphone::animateAction() {
    // setNeedsLayout is called before the animation block, so the layoutIfNeeded inside it
    // animates the constraint constants changed just before.
    view()->setNeedsLayout();
    std::weak_ptr<HVHOPSVC_iphone> weak = self();
    platform::ViewAnimator::animate(
        kSlideDuration,
        [weak] {
            if (auto screen = weak.lock())
                screen->view()->layoutIfNeeded();
        },
        [weak](bool) {
            // The guard reopens only when the slide has finished, so taps made during a slide are
            // ignored.
            if (auto screen = weak.lock())
                screen->m_tapGuard.rearm();
        });
}

// ---- The form ----

void HVHOPSVC_iphone::checkTextFieldState() {
    const auto all = fields();
    // Only emptiness is checked here; the format checks run in validationMessage when Continue is
    // pressed.
    const bool complete =
        std::all_of(all.begin(), all.end(), [](const auto& field) { return !field->text().empty(); });
    if (complete)
        setContinueButtonActive();
    else
        setContinueButtonInActive();
}

void HVHOPSVC_iphone::setContinueButtonActive() {
    m_continueBtn->setEnabled(true);
    m_continueBtn->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::RedColor()));
    m_continueBtn->setTitleColor(platform::Color::whiteColor(), platform::ControlState::Normal);
}

void HVHOPSVC_iphone::setContinueButtonInActive() {
    m_continueBtn->setEnabled(false);
    m_continueBtn->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::LightGrayColor()));
    m_continueBtn->setTitleColor(HVUtilsUI::uiColor(HVUtils::GrayColor()), platform::ControlState::Normal);
    // The disabled state gets the gray title too, because setEnabled(false) makes the button draw
    // that state.
    m_continueBtn->setTitleColor(HVUtilsUI::uiColor(HVUtils::GrayColor()), platform::ControlState::Disabled);
}

void HVHOPSVC_iphone::onTextFieldEditing() {
    TouchEventManager::trackTouchEvent("-[HVHOPSVC_iphone onTextFieldEditing:]");
    checkTextFieldState();
}

void HVHOPSVC_iphone::hideKeyboard() {
    TouchEventManager::trackTouchEvent("-[HVHOPSVC_iphone hideKeyboard:]");
    // Resigns all four fields, since the screen does not keep track of which one is active.
    for (const auto& field : fields())
        field->resignFirstResponder();
    checkTextFieldState();
}

bool HVHOPSVC_iphone::textFieldShouldChangeCharactersInRange(platform::TextField& field,
                                                             platform::CharacterRange,
                                                             const std::string& replacement) {
    // Only the phone field is filtered. An empty replacement is a deletion and is always allowed.
    if (&field != m_phoneNumberTextField.get() || replacement.empty())
        return true;
    // A typed letter or symbol is refused; a pasted text with a digit in it goes in whole.
    return std::any_of(replacement.begin(), replacement.end(), isDigit);
}

void HVHOPSVC_iphone::scrollToEditingField() {
    // -1 means no field is editing, and the scroll position is then left alone. Otherwise each
    // field has a fixed vertical offset; for example, the phone field scrolls to 260. The x offset
    // is kept.
    double offset = -1;
    if (m_firstNameTextField->isEditing())
        offset = 0;
    else if (m_lastNameTextField->isEditing())
        offset = 79;
    else if (m_emailTextField->isEditing())
        offset = 142;
    else if (m_phoneNumberTextField->isEditing())
        offset = 260;
    if (offset >= 0)
        m_hopsScrollView->setContentOffset({m_hopsScrollView->contentOffset().x, offset}, true);
}

void HVHOPSVC_iphone::textFieldDidBeginEditing(platform::TextField& field) {
    // The phone field's larger inset is set as soon as editing begins, without waiting for
    // keyboardDidShow.
    if (&field == m_phoneNumberTextField.get()) {
        m_hopsScrollViewBottomConstraint->setConstant(kPhoneKeyboardInset);
        animateAction();
    }
    scrollToEditingField();
    checkTextFieldState();
}

void HVHOPSVC_iphone::textFieldDidEndEditing(platform::TextField&) {
    checkTextFieldState();
}

bool HVHOPSVC_iphone::textFieldShouldReturn(platform::TextField& field) {
    if (&field == m_firstNameTextField.get()) {
        m_lastNameTextField->becomeFirstResponder();
    } else if (&field == m_lastNameTextField.get()) {
        m_emailTextField->becomeFirstResponder();
    } else if (&field == m_emailTextField.get()) {
        m_phoneNumberTextField->becomeFirstResponder();
    } else if (&field == m_phoneNumberTextField.get()) {
        // Enables the button before calling onContinueAction. That call still runs the full
        // validation and shows any error.
        setContinueButtonActive();
        onContinueAction();
    }
    // Returns false in every case; the focus moves are made here instead.
    return false;
}

void HVHOPSVC_iphone::keyboardDidShow() {
    // The inset depends on whether the phone field is the one being edited when the keyboard
    // appears.
    m_hopsScrollViewBottomConstraint->setConstant(m_phoneNumberTextField->isEditing() ? kPhoneKeyboardInset
                                                                                      : kKeyboardInset);
    animateAction();
    scrollToEditingField();
}

void HVHOPSVC_iphone::keyboardDidHide() {
    // The inset goes back to zero without animation, and the view is laid out on its next pass.
    m_hopsScrollViewBottomConstraint->setConstant(0);
    view()->setNeedsLayout();
}

std::string HVHOPSVC_iphone::validationMessage(const std::string& firstName, const std::string& lastName,
                                               const std::string& email, const std::string& phone) {
    // The checks run in this order, so a form with an empty field reports only that, even if the
    // phone is also wrong.
    if (firstName.empty() || lastName.empty() || email.empty() || phone.empty())
        return kAllFieldsRequired;
    // Ten digits and nothing else: what the store's system dials, and what the summary formats.
    if (phone.size() != 10 || !allDigits(phone))
        return kInvalidPhone;
    // Only the first '@' is looked at. "a@" and "@b" fail, "a@b" passes, and so does "a@b@",
    // because its first '@' is neither the first nor the last character.
    const auto at = email.find('@');
    if (at == std::string::npos || at == 0 || at == email.size() - 1)
        return kInvalidEmail;
    return "";
}

void HVHOPSVC_iphone::showError(const std::string& message) {
    // The screen hears of the dismissal, which lowers the guard: the next Continue checks the form
    // again even when the keyboard never comes back up.
    std::weak_ptr<platform::AlertViewDelegate> delegate = self();
    platform::AlertView::create(kErrorTitle, message, delegate, std::string("OK"))->show();
}

void HVHOPSVC_iphone::onContinueAction() {
    TouchEventManager::trackTouchEvent("-[HVHOPSVC_iphone onContinueAction:]");
    // accept closes the guard until it is reopened: by the alert's dismissal on an error, or by
    // animateAction's completion once the summary has slid in.
    if (!m_tapGuard.accept())
        return;
    // The inset is cleared before the animation below, so its first step closes the keyboard gap.
    // The slide to the summary starts only in the completion.
    m_hopsScrollViewBottomConstraint->setConstant(0);
    for (const auto& field : fields())
        field->resignFirstResponder();

    const std::string message = validationMessage(m_firstNameTextField->text(), m_lastNameTextField->text(),
                                                  m_emailTextField->text(), m_phoneNumberTextField->text());
    if (!message.empty()) {
        showError(message);
        return;
    }
    // Analytics is sent only after the form has passed every check.
    AnalyticsEventFactory::hopsPersonalWithUserFirstName(
        m_firstNameTextField->text(), m_lastNameTextField->text(), m_phoneNumberTextField->text(),
        m_emailTextField->text(), m_product ? m_product->productID() : std::string(),
        m_productVariant ? m_productVariant->variantSKU() : std::string());

    view()->setNeedsLayout();
    std::weak_ptr<HVHOPSVC_iphone> weak = self();
    platform::ViewAnimator::animate(
        kContinueDuration,
        [weak] {
            if (auto screen = weak.lock())
                screen->view()->layoutIfNeeded();
        },
        [weak](bool) {
            // If the screen is gone by the time the first animation ends, nothing more happens.
            auto screen = weak.lock();
            if (!screen)
                return;
            screen->loadConfirmInformationView();
            const double width = screen->view()->bounds().width();
            // Moves the form off to the left and brings the summary to 0.
            // loadConfirmInformationView has already set the flags that placePanes would use
            // later.
            screen->m_userInputLeftConstraint->setConstant(-width);
            screen->m_confirmInformationLeftConstraint->setConstant(0);
            screen->animateAction();
        });
}

std::shared_ptr<HVStoreView> HVHOPSVC_iphone::addStoreCard(const std::shared_ptr<platform::View>& host) {
    // Iterates over a copy of the subview list, since removeFromSuperview changes the host's own
    // list. Clearing first stops repeated visits from stacking cards.
    for (const auto& subview : std::vector(host->subviews()))
        subview->removeFromSuperview();
    // With no store, the host is left empty and null is returned. The confirmation's link row
    // depends on that null.
    if (!m_store)
        return nullptr;
    auto card = HVStoreView::initWithStore(m_store);
    const auto& title = card->titleView();
    const platform::Rect frame = title->frame();
    // The card's title is stretched to the screen's width before basicStoreView arranges the card.
    title->setFrame(platform::Rect(frame.x(), frame.y(), view()->bounds().width(), frame.height()));
    card->basicStoreView();
    host->addSubview(card);
    return card;
}

void HVHOPSVC_iphone::loadConfirmInformationView() {
    setTitle(kSummaryTitle);
    m_confirmInformationOpen = true;
    m_userInformationOpen = false;
    m_requestSentOpen = false;
    // Shows the name as "FIRST LAST" in capitals; for example, "Jane" and "Doe" give "JANE DOE".
    m_usersNameLabel->setText(upper(m_firstNameTextField->text() + " " + m_lastNameTextField->text()));
    m_userEmailLabel->setText(upper(m_emailTextField->text()));
    m_userPhoneNumberLabel->setText(HVUtils::formatPhoneNumber(m_phoneNumberTextField->text()));
    addStoreCard(m_selectedStoreView);
    // The new pane is read from its top, whatever the form was scrolled to.
    m_hopsScrollView->setContentOffset({0, 0}, false);
    view()->setNeedsLayout();
}

// ---- Sending ----

void HVHOPSVC_iphone::onFinishedAction() {
    TouchEventManager::trackTouchEvent("-[HVHOPSVC_iphone onFinishedAction:]");
    if (!m_tapGuard.accept())
        return;
    holdProduct();
}

void HVHOPSVC_iphone::holdProduct() {
    // A hold names one store and one SKU; without either there is nothing the store could hold.
    const auto number = m_store ? storeNumber(*m_store) : std::nullopt;
    const std::string sku = m_productVariant ? m_productVariant->variantSKU() : std::string();
    auto facade = ServiceFacade::sharedInstance();
    // Each early return reopens the guard, so the customer can tap Finished again after the toast.
    if (!number || sku.empty() || !facade) {
        m_tapGuard.rearm();
        HVUtilsUI::displayToast(kHoldFailed);
        return;
    }
    // The request asks for exactly one item, with the store number as a one-element list.
    platform::Json payload = {
        {"SKU", sku},
        {"EmailAddress", m_emailTextField->text()},
        {"FirstName", m_firstNameTextField->text()},
        {"LastName", m_lastNameTextField->text()},
        {"PhoneNumber", m_phoneNumberTextField->text()},
        {"Quantity", 1},
        {"StoreNumbers", platform::Json::array({*number})},
    };
    auto navigation = navigationController();
    // The indicator covers the navigation controller's view when there is one, so the bar is
    // blocked too.
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigation ? navigation->view()
                                                                                 : view());

    std::weak_ptr<HVHOPSVC_iphone> weak = self();
    facade->holdProduct(
        payload,
        [weak](const platform::Json&, const platform::HttpResponse&) {
            // The indicator is removed even when the screen is already gone, so it is never left
            // on screen.
            auto screen = weak.lock();
            if (!screen) {
                HVActivityIndicator::sharedInstance()->removeActivityIndicator();
                return;
            }
            const double width = screen->view()->bounds().width();
            // Slides the summary off to the left and brings the confirmation in, then fills it.
            // The guard reopens when animateAction's slide ends.
            screen->m_confirmInformationLeftConstraint->setConstant(-width);
            screen->m_requestSentViewleftConstraint->setConstant(0);
            screen->loadRequestSentView();
            screen->animateAction();
            HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        },
        [weak](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            // The guard is reopened only if the screen still exists. The toast is shown either
            // way.
            HVActivityIndicator::sharedInstance()->removeActivityIndicator();
            if (auto screen = weak.lock())
                screen->m_tapGuard.rearm();
            HVUtilsUI::displayToast(kHoldFailed);
        });
}

// ---- The confirmation ----

std::string HVHOPSVC_iphone::compactPhoneNumber(const std::string& phone) {
    // For example, "5551234567" gives "(555)123-4567". Anything shorter than ten characters is
    // returned unchanged, and characters past the tenth are left out.
    if (phone.size() < 10)
        return phone;
    return "(" + phone.substr(0, 3) + ")" + phone.substr(3, 3) + "-" + phone.substr(6, 4);
}

void HVHOPSVC_iphone::loadRequestSentView() {
    // The confirmation is left forwards only: continue shopping, or another tab.
    if (auto navigation = std::dynamic_pointer_cast<HVNavigationController>(navigationController()))
        if (const auto& back = navigation->currBackView())
            back->setHidden(true);
    // Both the custom back view and the system back button are hidden, and handleNavBarBack does
    // nothing on this pane.
    navigationItem().setHidesBackButton(true);

    setTitle(kSubmittedTitle);
    m_requestSentOpen = true;
    m_userInformationOpen = false;
    m_confirmInformationOpen = false;
    m_requestUserNameLabel->setText(upper(m_firstNameTextField->text() + " " + m_lastNameTextField->text()));
    m_requestUserEmailLabel->setText(upper(m_emailTextField->text()));
    m_requestUserPhoneNumberLabel->setText(compactPhoneNumber(m_phoneNumberTextField->text()));

    // A card is returned only when m_store is set, so the m_store dereference below is only
    // reached with a store.
    if (auto card = addStoreCard(m_requestSelectedStoreView)) {
        const double width = view()->bounds().width();
        // The host grows by one row of links, placed directly below the card.
        const double height = card->frame().height() + kConfirmationLabelHeight;
        const platform::Rect host = m_requestSelectedStoreView->frame();
        m_requestSelectedStoreView->setFrame(platform::Rect(host.x(), host.y(), width, height));
        std::weak_ptr<HVHOPSVC_iphone> weak = self();
        const auto makeLink = [&](int tag, const std::string& text, double x,
                                  platform::TextAlignment alignment) {
            // Each link is half the width less 15. With a width of 320, the phone link spans 15 to
            // 160 and the directions link spans 160 to 305.
            auto label = std::make_shared<platform::Label>(platform::Rect(
                x, height - kConfirmationLabelHeight, width / 2 - 15, kConfirmationLabelHeight));
            label->setFont(HVBrandFont::fontWithName(kConfirmationFont, kConfirmationFontSize));
            label->setTextColor(HVUtilsUI::uiColor(HVUtils::RedColor()));
            label->setBackgroundColor(platform::Color::clearColor());
            label->setText(text);
            label->setTextAlignment(alignment);
            label->setTag(tag);
            label->setUserInteractionEnabled(true);
            label->addGestureRecognizer(
                std::make_shared<platform::TapGestureRecognizer>([weak, tag](platform::GestureRecognizer&) {
                    if (auto screen = weak.lock())
                        screen->onStoreTapGesture(tag);
                }));
            m_requestSelectedStoreView->addSubview(label);
            return label;
        };
        auto phone = makeLink(kCallTag, HVUtils::formatPhoneNumber(m_store->getPhoneNumber()), 15,
                              platform::TextAlignment::Left);
        makeLink(kDirectionsTag, kDirectionsText, phone->frame().x() + phone->frame().width(),
                 platform::TextAlignment::Right);
    }
    m_hopsScrollView->setContentOffset({0, 0}, false);
    view()->setNeedsLayout();

    // The complete event is sent each time this pane is filled.
    AnalyticsEventFactory::hopsCompleteWithStore(
        m_store ? m_store->storeId() : std::string(), m_product ? m_product->productID() : std::string(),
        m_productVariant ? m_productVariant->variantSKU() : std::string());
}

void HVHOPSVC_iphone::onStoreTapGesture(int tag) {
    // Taps are ignored with no store, or while the guard is closed. An accepted tap keeps the
    // guard closed until its alert is dismissed.
    if (!m_store || !m_tapGuard.accept())
        return;
    std::weak_ptr<platform::AlertViewDelegate> delegate = self();
    std::shared_ptr<platform::AlertView> alert;
    if (tag == kCallTag) {
        alert = platform::AlertView::create(kCallTitle, HVUtils::formatPhoneNumber(m_store->getPhoneNumber()),
                                            delegate, std::string("No"), {"Yes"});
        alert->setTag(kCallTag);
        alert->show();
        // The event is recorded when the alert is shown, whatever the answer.
        AnalyticsEventFactory::callStoreEvent(m_store->storeId());
    } else if (tag == kDirectionsTag) {
        alert = platform::AlertView::create(kDirectionsTitle, kDirectionsMessage, delegate, std::string("No"),
                                            {"Yes"});
        alert->setTag(kDirectionsTag);
        alert->show();
        AnalyticsEventFactory::getDirectionsEvent(m_store->storeId());
    } else {
        // A tag that is neither link reopens the guard at once, since no alert will do it.
        m_tapGuard.rearm();
    }
}

void HVHOPSVC_iphone::alertViewDidDismissWithButtonIndex(platform::AlertView& alert, int buttonIndex) {
    // Every dismissal reopens the guard, error alerts included. Only a "Yes" on a call or
    // directions alert launches anything.
    m_tapGuard.rearm();
    if (buttonIndex != kYesButtonIndex || !m_store)
        return;
    if (alert.tag() == kCallTag)
        HVUtilsUI::launchPhoneUIWithNumber(*m_store);
    else if (alert.tag() == kDirectionsTag)
        HVUtilsUI::launchMapsWithCoordinate(*m_store);
}

// ---- Leaving ----

void HVHOPSVC_iphone::handleNavBarBack() {
    // On the form, back leaves the screen. On the summary, it returns to the form without
    // animation. On the confirmation, it does nothing.
    m_tapGuard.rearm();
    if (m_userInformationOpen) {
        if (auto navigation = navigationController())
            navigation->popViewControllerAnimated(true);
        return;
    }
    if (m_confirmInformationOpen) {
        setTitle(kDetailsTitle);
        m_userInformationOpen = true;
        m_confirmInformationOpen = false;
        m_requestSentOpen = false;
        placePanes();
        view()->setNeedsLayout();
        view()->layoutIfNeeded();
    }
}

void HVHOPSVC_iphone::onCancelAction() {
    TouchEventManager::trackTouchEvent("-[HVHOPSVC_iphone onCancelAction:]");
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void HVHOPSVC_iphone::onContinueShoppingAction() {
    TouchEventManager::trackTouchEvent("-[HVHOPSVC_iphone onContinueShoppingAction:]");
    auto navigation = navigationController();
    // Takes this screen's own tab bar controller, or the root one when there is none.
    std::shared_ptr<platform::TabBarController> tabs = tabBarController();
    if (!tabs)
        tabs = HVUtilsUI::getRootTabBarController();
    if (tabs)
        tabs->setSelectedIndex(kShopTabIndex);
    // The tab is switched first, then this navigation stack goes back to its root.
    if (navigation)
        navigation->popToRootViewControllerAnimated(true);
}
