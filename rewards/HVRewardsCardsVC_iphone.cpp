/*
 * Runs the membership card screen. The front face shows the tier's card image, the grouped account
 * number and its Code 128 barcode. Entering a PIN flips to a back face with four one-character
 * boxes and sends the PIN through the service facade. An accepted PIN stores the card number, PIN,
 * SVS number and balance on the user and flips back to the trade-credit panel. Three flags are
 * shared across the lifecycle methods, the text-field callbacks and the network and animation
 * callbacks: m_comingBackFromSubview, m_enteringPIN and m_requestInFlight. Every delayed callback
 * holds the screen weakly and does nothing once it is gone.
 */
#include "rewards/HVRewardsCardsVC_iphone.h"

#include "core/service/AnalyticsEventFactory.h"
#include "core/service/Profile.h"
#include "core/service/ServiceFacade.h"
#include "core/service/User.h"
#include "core/util/NullValueCheck.h"
#include "rewards/HVBarcodeImage.h"
#include "rewards/HVRewardsStyle.h"
#include "shell/widgets/HVKeyboardToolbar.h"

#include "platform/foundation/NumberFormatter.h"
#include "platform/net/HttpMessage.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimator.h"

#include <any>
#include <nlohmann/json.hpp>

namespace style = rewardsstyle;

namespace {

// Null while no facade exists; every caller checks the user before using it.
std::shared_ptr<User> currentUser() {
    auto facade = ServiceFacade::existingInstance();
    return facade ? facade->user() : nullptr;
}

// A user without a profile counts as holding 0, which the panel then shows in currency form.
double storedCredit(const User& user) {
    return user.profile() ? user.profile()->credit() : 0;
}

std::string currency(double amount) {
    return platform::NumberFormatter(platform::NumberFormatter::Style::Currency).stringFromNumber(amount);
}

// Characters, not bytes: a field holds one character of any script.
std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char byte : text)
        count += (byte & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

void showAlert(const std::string& title, const std::string& message) {
    // A single OK button and no delegate, so dismissing it calls nothing back here.
    platform::AlertView::create(title, message, {}, std::string("OK"))->show();
}

} // namespace

std::shared_ptr<HVRewardsCardsVC_iphone> HVRewardsCardsVC_iphone::create() {
    return std::make_shared<HVRewardsCardsVC_iphone>();
}

HVRewardsCardsVC_iphone::HVRewardsCardsVC_iphone() = default;
HVRewardsCardsVC_iphone::~HVRewardsCardsVC_iphone() = default;

std::weak_ptr<HVRewardsCardsVC_iphone> HVRewardsCardsVC_iphone::weakSelf() {
    // Needs the screen to be owned by a shared_ptr, as create() arranges; otherwise
    // shared_from_this throws.
    return std::static_pointer_cast<HVRewardsCardsVC_iphone>(shared_from_this());
}

std::string HVRewardsCardsVC_iphone::groupedCardNumber(const std::string& number) {
    // Numbers of 11 characters or fewer come back unchanged.
    if (number.size() <= 11)
        return number;
    std::string grouped = number;
    // Each insert shifts the text after it, so the indices already count the earlier spaces:
    // "123456789012" becomes "123 456789012", then "123 456 789012", then "123 456 789 012".
    for (std::size_t index : {3u, 7u, 11u})
        grouped.insert(index, " ");
    return grouped;
}

// Lifecycle.

void HVRewardsCardsVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    setTitle("MEMBERSHIP CARD");
    buildViews();
}

void HVRewardsCardsVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // Back from the help page the card shows what it showed; that holds for this one return only, so
    // a later visit (after leaving by another tab, say) is filled afresh.
    const bool back = m_comingBackFromSubview;
    m_comingBackFromSubview = false;
    if (!back)
        fillCard();
}

void HVRewardsCardsVC_iphone::viewDidDisappear(bool animated) {
    platform::ViewController::viewDidDisappear(animated);
    // Left for good or for another tab: the PIN and the trade-credit number leave the screen. The help
    // page opened from here keeps them, since coming back from it shows the card as it was.
    if (!m_comingBackFromSubview) {
        clearTradeCreditTexts();
        emptyPINFields();
    }
}

void HVRewardsCardsVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    layoutPage();
}

// Filling the card.

void HVRewardsCardsVC_iphone::fillCard() {
    // Returns before viewDidLoad has run, since the views it writes are created by buildViews.
    if (!isViewLoaded())
        return;
    auto user = currentUser();
    const std::string number = user ? user->accountNumber() : std::string();
    // Runs before the resets below and reads the panels' current frame heights.
    placePanels();
    m_membershipCardFrontView->setAlpha(1);
    // Whatever face an earlier flip left showing, the front starts opaque and on top, and the back
    // transparent.
    m_membershipCardBackView->setAlpha(0);
    m_membershipCardFrontView->superview()->bringSubviewToFront(m_membershipCardFrontView.get());
    m_memberBarCodeViewCenterXConstraint->setConstant(0);
    // The barcode is centred again and the PIN form moved one screen width to the right, out of
    // view.
    m_pinEntryForumViewLeadingConstraint->setConstant(view()->bounds().width());
    for (const auto& frame : {m_memeberBarCodeView, m_creditBarCodeView}) {
        frame->setClipsToBounds(true);
        frame->layer().setCornerRadius(5);
    }

    // No user counts as a guest. Only the Basic and Pro tiers set the image and tier text; any
    // other tier leaves whatever the labels held.
    const int tier = user ? user->userType() : User::kGuest;
    if (tier == User::kBasic) {
        m_lumoraRewardsCardImageView->setImage(platform::Image::imageNamed("lumora_card_basic_portrait"));
        m_memberNumberLabel->setTextColor(platform::Color::whiteColor());
        m_memberTypeLabel->setText("BASIC");
        m_memberTypeLabel->setTextColor(style::lightGrey());
    } else if (tier == User::kPro) {
        m_lumoraRewardsCardImageView->setImage(platform::Image::imageNamed("lumora_card_pro_portrait"));
        m_memberNumberLabel->setTextColor(platform::Color::whiteColor());
        m_memberTypeLabel->setText("PRO");
        m_memberTypeLabel->setTextColor(style::red());
    }
    // The widths are fitted after the texts change, so the constraints match the new words.
    m_memberTypeLabelConstraint->setConstant(style::fittedWidth(*m_memberTypeLabel, style::kBook, 2));
    m_memberLabelWidthConstraint->setConstant(style::fittedWidth(*m_memberLabel, style::kBook, 2));

    m_memberNumberLabel->setText(groupedCardNumber(number));
    // An empty number draws no barcode, and the image view keeps what it showed before.
    if (!number.empty())
        HVBarcodeImage::drawCode128(number, *m_memberBarcodeImageView);

    // Without a user, the trade-credit labels keep their contents; they are emptied when the
    // screen goes away.
    if (user)
        showTradeCredit(user->pin(), storedCredit(*user), user->svsNumber());
    // The boxes report their edits and deletes back to this screen through a weak pointer.
    for (const auto& field : m_pinFields)
        field->setCustomDelegate(weakSelf());
    m_enteringPIN = false;
    view()->setNeedsLayout();
    layoutViewIfNeeded();
}

// The panels follow whether a PIN is stored: the trade-credit panel with one, the invitation without.
void HVRewardsCardsVC_iphone::placePanels() {
    auto user = currentUser();
    if (user && user->pinStored()) {
        // A panel is hidden by moving its bottom down by its own height: a 120-tall panel gets
        // -120.
        m_enterPINViewBottomConstraint->setConstant(-m_enterPINView->frame().height());
        m_tradeCreditViewBottomConstraint->setConstant(0);
    } else {
        m_enterPINViewBottomConstraint->setConstant(0);
        m_tradeCreditViewBottomConstraint->setConstant(-m_tradeCreditView->frame().height());
    }
}

void HVRewardsCardsVC_iphone::showTradeCredit(const std::string& pin, double credit,
                                              const std::string& svsNumber) {
    // Each fill starts masked; only revealPIN shows the digits. An empty PIN leaves the label
    // blank instead of masked.
    m_pinRevealed = false;
    m_pinValueLabel->setText(pin.empty() ? std::string() : kMaskedPIN);
    m_creditValueLabel->setText(currency(credit));
    if (!svsNumber.empty())
        HVBarcodeImage::drawCode128(svsNumber, *m_creditBarCodeImageView);
    m_creditNumberLabel->setText(svsNumber);
}

void HVRewardsCardsVC_iphone::clearTradeCreditTexts() {
    if (!isViewLoaded())
        return;
    m_pinRevealed = false;
    m_pinValueLabel->setText("");
    m_creditValueLabel->setText("");
    m_creditNumberLabel->setText("");
    m_creditBarCodeImageView->setImage(nullptr);
}

void HVRewardsCardsVC_iphone::revealPIN(bool revealed) {
    auto user = currentUser();
    const std::string pin = user ? user->pin() : std::string();
    // With no PIN, or one that isn't stored, there is nothing to reveal: the flag drops to false
    // and the label stays as it is.
    if (pin.empty() || !user->pinStored()) {
        m_pinRevealed = false;
        return;
    }
    m_pinRevealed = revealed;
    m_pinValueLabel->setText(revealed ? pin : std::string(kMaskedPIN));
}

// PIN entry.

void HVRewardsCardsVC_iphone::onEnterPINAction() {
    AnalyticsEventFactory::tradeCardAddBegin();
    // While this is set, Back cancels the entry instead of leaving the screen.
    m_enteringPIN = true;

    auto weak = weakSelf();
    // Wires hideKeyboard and onPINEntry as the toolbar's two actions, with "Done" passed between
    // them; both hold the screen weakly.
    m_pinToolbar = HVKeyboardToolbar::make(
        platform::Rect(0, 0, 320, 70),
        HVKeyboardToolbar::calling(weak, &HVRewardsCardsVC_iphone::hideKeyboard), "Done",
        HVKeyboardToolbar::calling(weak, &HVRewardsCardsVC_iphone::onPINEntry));
    m_pinToolbar->sizeToFit();
    for (const auto& field : m_pinFields)
        field->setInputAccessoryView(m_pinToolbar);

    // Keyboard observers exist only from here until the PIN is accepted or Back cancels the entry.
    observeKeyboard();

    auto front = m_membershipCardFrontView;
    auto back = m_membershipCardBackView;
    // The front fades out while both faces flip from the right. When the front's flip ends, the
    // back is brought forward.
    platform::ViewAnimator::animate(kFadeDuration, [front, back] {
        front->setAlpha(0);
        back->setAlpha(1);
    });
    platform::ViewAnimator::transition(
        *front, kFlipDuration, platform::AnimationOptions::TransitionFlipFromRight,
        [front, back] { front->superview()->bringSubviewToFront(back.get()); });
    platform::ViewAnimator::transition(*back, kFlipDuration,
                                       platform::AnimationOptions::TransitionFlipFromRight, [] {});

    // The reverse of fillCard: the form slides in to 0, the barcode moves out by one width, and
    // the invitation drops below by its height.
    m_pinEntryForumViewLeadingConstraint->setConstant(0);
    m_memberBarCodeViewCenterXConstraint->setConstant(view()->bounds().width());
    m_enterPINViewBottomConstraint->setConstant(-m_enterPINView->frame().height());
    animateAction();
}

void HVRewardsCardsVC_iphone::animateAction() {
    view()->setNeedsLayout();
    // The constraint constants are set before this call; laying out inside the animation makes the
    // change move instead of jump.
    platform::ViewAnimator::animate(kLayoutDuration, [this] { layoutViewIfNeeded(); });
}

void HVRewardsCardsVC_iphone::hideKeyboard() {
    // The room kept for the keyboard goes before the boxes resign, so the page grows back as the
    // keyboard leaves.
    m_scrollViewBottomConstraint->setConstant(0);
    for (const auto& field : m_pinFields)
        field->resignFirstResponder();
    animateAction();
    scrollToTop();
}

// The fields were scrolled up above the keyboard: with the keyboard gone, the page goes back to its
// top, so the card shows whole under the title bar.
void HVRewardsCardsVC_iphone::scrollToTop() {
    m_scrollView->setContentOffset({m_scrollView->contentOffset().x, 0}, true);
}

void HVRewardsCardsVC_iphone::observeKeyboard() {
    auto weak = weakSelf();
    auto& center = platform::NotificationCenter::defaultCenter();
    // Clearing first keeps a single pair of observers however often PIN entry starts.
    m_keyboardObservers.clear();
    m_keyboardObservers.push_back(
        center.addObserver(platform::Keyboard::WillShowNotification,
                           platform::NotificationCenter::Handler([weak](const auto& note) {
                               if (auto self = weak.lock())
                                   self->keyboardDidShow(note);
                           })));
    m_keyboardObservers.push_back(
        center.addObserver(platform::Keyboard::DidHideNotification, std::function<void()>([weak] {
                               if (auto self = weak.lock())
                                   self->keyboardDidHide();
                           })));
}

void HVRewardsCardsVC_iphone::stopObservingKeyboard() {
    m_keyboardObservers.clear();
}

void HVRewardsCardsVC_iphone::keyboardDidShow(const platform::Notification& notification) {
    // Stays 0 when the note lacks the frame key or holds another type, and the page then gets no
    // room at the bottom.
    double height = 0;
    if (auto found = notification.userInfo.find(platform::Keyboard::FrameBeginUserInfoKey);
        found != notification.userInfo.end())
        if (const auto* frame = std::any_cast<platform::Rect>(&found->second))
            height = frame->height();
    // The scroll view ends the keyboard's height above the bottom: a 216-tall keyboard leaves 216
    // points below it.
    m_scrollViewBottomConstraint->setConstant(height);
    view()->setNeedsLayout();
    // The first empty box takes focus, so typing always fills the leftmost gap. The loop stops at
    // that box even when it is already focused.
    for (const auto& field : m_pinFields)
        if (field->text().empty()) {
            if (!field->isFirstResponder())
                field->becomeFirstResponder();
            break;
        }
    auto weak = weakSelf();
    platform::ViewAnimator::animate(
        kLayoutDuration, [this] { layoutViewIfNeeded(); },
        [weak](bool) {
            // Cancel or Back may have put the keyboard away meanwhile: the page then stays at rest.
            auto self = weak.lock();
            if (!self || self->editingFieldIndex() < 0)
                return;
            const auto& scroll = self->m_scrollView;
            // Scrolls to a fixed offset that lifts the boxes above the keyboard.
            scroll->setContentOffset({scroll->contentOffset().x, kKeyboardScrollY}, true);
        });
}

int HVRewardsCardsVC_iphone::editingFieldIndex() const {
    for (std::size_t i = 0; i < m_pinFields.size(); ++i)
        if (m_pinFields[i]->isFirstResponder())
            return static_cast<int>(i);
    // No box is editing.
    return -1;
}

void HVRewardsCardsVC_iphone::pickNext() {
    const int index = editingFieldIndex();
    // Moving on stops at the fourth box, index 3; from there nothing happens.
    if (index >= 0 && index < 3)
        m_pinFields[static_cast<std::size_t>(index + 1)]->becomeFirstResponder();
}

void HVRewardsCardsVC_iphone::pickPrevious() {
    const int index = editingFieldIndex();
    if (index > 0)
        m_pinFields[static_cast<std::size_t>(index - 1)]->becomeFirstResponder();
}

bool HVRewardsCardsVC_iphone::textFieldShouldBeginEditing(platform::TextField& textField) {
    // Right after a backspace the box may take focus freely, once; the flag is then cleared.
    if (m_backSpacePressed) {
        m_backSpacePressed = false;
        return true;
    }
    // Only the first empty box among the first three may be edited, or the fourth once those are
    // all filled. With "4", "", "" the second is allowed, and tapping any other box moves focus to
    // it instead.
    std::shared_ptr<SolidoBoldTextField> allowed = m_pinFields[3];
    for (std::size_t i = 0; i < 3; ++i)
        if (m_pinFields[i]->text().empty()) {
            allowed = m_pinFields[i];
            break;
        }
    if (allowed.get() == &textField)
        return true;
    allowed->becomeFirstResponder();
    return false;
}

bool HVRewardsCardsVC_iphone::textFieldShouldChangeCharactersInRange(platform::TextField& textField,
                                                                     platform::CharacterRange range,
                                                                     const std::string& replacement) {
    // Deleting one character goes through to the box unchanged.
    if (range.length == 1 && replacement.empty())
        return true;
    const std::size_t length = characterCount(textField.text());
    // A box never holds more than one character: an empty box typed "5" gives 0 + 1 - 0 = 1, so it
    // is set to "5". A box holding "5" typed "7" gives 1 + 1 - 0 = 2 and stays "5".
    if (length + characterCount(replacement) - std::min(range.length, length) <= 1)
        textField.setText(replacement);
    showCarets();
    // Returning false stops the box from applying the keystroke itself. Focus moves on even when a
    // key is refused.
    pickNext();
    return false;
}

void HVRewardsCardsVC_iphone::textFieldDidDelete() {
    const int index = editingFieldIndex();
    // After a delete leaves a later box empty, the box before it is emptied too and takes focus.
    // With "1", "2" and focus on the empty third box, a delete leaves "1", "" with focus on the
    // second.
    if (index > 0 && m_pinFields[static_cast<std::size_t>(index)]->text().empty()) {
        const auto& previous = m_pinFields[static_cast<std::size_t>(index - 1)];
        previous->setText("");
        previous->becomeFirstResponder();
    }
    showCarets();
}

void HVRewardsCardsVC_iphone::emptyPINFields() {
    // The null check covers boxes that haven't been built yet, since this also runs from
    // viewDidDisappear and Back.
    for (const auto& field : m_pinFields)
        if (field)
            field->setText("");
    showCarets();
}

// A box that holds its character takes no more: it draws no caret, which would stand on its dot.
void HVRewardsCardsVC_iphone::showCarets() {
    for (const auto& field : m_pinFields)
        if (field)
            field->setTintColor(field->text().empty() ? std::optional<platform::Color>()
                                                      : std::optional(platform::Color::clearColor()));
}

void HVRewardsCardsVC_iphone::onPINEntry() {
    // One check at a time: a second Done while the first is answered would send the PIN again.
    if (m_requestInFlight)
        return;
    std::string pin;
    // Every box must hold exactly one character; the first box that doesn't shows the alert and
    // nothing is sent. The PIN joins the boxes in order.
    for (const auto& field : m_pinFields) {
        if (characterCount(field->text()) != 1) {
            showAlert(kIncorrectPINTitle, "");
            return;
        }
        pin += field->text();
    }
    AnalyticsEventFactory::tradeCardPINSupplied();
    auto facade = ServiceFacade::existingInstance();
    // Without a facade the method returns before setting the flag, so nothing is left waiting.
    if (!facade)
        return;
    // Cleared only by pinAccepted or pinRefused, one of which runs for each request while the
    // screen lives.
    m_requestInFlight = true;
    auto weak = weakSelf();
    platform::Json parameters = platform::Json::object();
    parameters["pin"] = pin;
    facade->getLoyaltyCardWithParameters(
        parameters,
        [weak, pin](const platform::Json& answer, const platform::HttpResponse&) {
            if (auto self = weak.lock())
                self->pinAccepted(pin, answer);
        },
        [weak](const std::optional<platform::NetError>& error,
               const std::optional<platform::HttpResponse>& response) {
            if (auto self = weak.lock())
                self->pinRefused(response, error ? error->message : std::string());
        });
}

void HVRewardsCardsVC_iphone::pinAccepted(const std::string& pin, const platform::Json& answer) {
    m_requestInFlight = false;
    auto user = currentUser();
    // Without a user the flag is still cleared, but nothing is stored and the back face stays up.
    if (!user)
        return;
    // The card number first: a changed card clears the stored trade credit, which must not take the
    // PIN just checked with it.
    user->setAccountNumber(getStringAttributeForKey(answer, "CardNumber"));
    user->setPin(pin);
    user->setSvsNumber(getStringAttributeForKey(answer, "SVSNumber"));
    // The balance goes to the profile when there is one, but is shown either way.
    const double credit = getDoubleAttributeForKey(answer, "Balance");
    if (user->profile())
        user->profile()->setCredit(credit);

    // The PIN and SVS number are read back from the user, so the panel shows what was stored.
    showTradeCredit(user->pin(), credit, user->svsNumber());
    m_enteringPIN = false;

    auto weak = weakSelf();
    auto fields = m_pinFields;
    // The boxes resign inside a very short animation. Its completion then removes the keyboard
    // room, drops the observers, flips to the front and empties the boxes, in that order.
    platform::ViewAnimator::animate(
        0.01,
        [fields] {
            for (const auto& field : fields)
                field->resignFirstResponder();
        },
        [weak](bool) {
            auto self = weak.lock();
            if (!self)
                return;
            self->m_scrollViewBottomConstraint->setConstant(0);
            self->stopObservingKeyboard();
            self->showCardFront();
            self->emptyPINFields();
        });
}

void HVRewardsCardsVC_iphone::pinRefused(const std::optional<platform::HttpResponse>& response,
                                         const std::string& description) {
    m_requestInFlight = false;
    AnalyticsEventFactory::tradeCardPINFailure(description);
    // The typed characters stay in their fields, the member correcting them from the last one.
    std::optional<std::string> message;
    // A message in the response's header wins; an absent or empty one falls back to the fixed
    // text.
    if (response)
        message = response->headers.get("x-error-message");
    showAlert("", message && !message->empty() ? *message : std::string(kUnverifiedPINMessage));
}

// The card turns back to its front, the form and barcode return, and the panels follow the store.
void HVRewardsCardsVC_iphone::showCardFront() {
    auto front = m_membershipCardFrontView;
    auto back = m_membershipCardBackView;
    // The front turns opaque at once while the back fades. When the front's flip ends, the back is
    // hidden again and the front brought forward, the reverse of onEnterPIN.
    front->setAlpha(1);
    platform::ViewAnimator::animate(kFadeDuration, [back] { back->setAlpha(0); });
    platform::ViewAnimator::transition(*front, kFlipDuration,
                                       platform::AnimationOptions::TransitionFlipFromRight, [front, back] {
                                           back->setAlpha(0);
                                           front->superview()->bringSubviewToFront(front.get());
                                       });
    platform::ViewAnimator::transition(*back, kFlipDuration,
                                       platform::AnimationOptions::TransitionFlipFromRight, [] {});
    // The form goes back out to the right and the barcode back to the centre, as in fillCard.
    m_pinEntryForumViewLeadingConstraint->setConstant(view()->bounds().width());
    m_memberBarCodeViewCenterXConstraint->setConstant(0);
    placePanels();
    animateAction();
    scrollToTop();
}

// Back, hide and help.

void HVRewardsCardsVC_iphone::handleNavBarBack() {
    // Outside PIN entry, Back leaves the screen. The credit texts and boxes are cleared first, and
    // the help-page flag is reset so no stale return is assumed.
    if (!m_enteringPIN) {
        m_comingBackFromSubview = false;
        clearTradeCreditTexts();
        emptyPINFields();
        if (auto navigation = navigationController())
            navigation->popViewControllerAnimated(true);
        return;
    }
    // During PIN entry, Back only cancels it: the observers go, the keyboard hides, the boxes
    // empty and the card flips to its front, while the screen stays.
    m_enteringPIN = false;
    stopObservingKeyboard();
    m_membershipCardFrontView->setAlpha(1);
    hideKeyboard();
    emptyPINFields();
    showCardFront();
}

void HVRewardsCardsVC_iphone::onDeleteStoredPIN() {
    auto alert = platform::AlertView::create(
        "Do not display your Trade Credit #/PIN?",
        "NOTE: You will need to re-enter your PIN if you want to display it again.", weakSelf(),
        std::string("Cancel"), {"OK"});
    // The tag lets the dismissal handler tell this alert from any other that reports here.
    alert->setTag(kHidePINAlertTag);
    alert->show();
}

void HVRewardsCardsVC_iphone::alertViewDidDismissWithButtonIndex(platform::AlertView& alertView,
                                                                 int buttonIndex) {
    // Only this alert, dismissed with a button index above zero, goes on.
    if (alertView.tag() != kHidePINAlertTag || buttonIndex <= 0)
        return;
    if (auto user = currentUser())
        user->resetTradeCredit();
    // The trade-credit panel slides down by its own height first. Once it is gone, the labels are
    // cleared and a second animation raises the invitation.
    m_tradeCreditViewBottomConstraint->setConstant(-m_tradeCreditView->frame().height());
    auto weak = weakSelf();
    view()->setNeedsLayout();
    platform::ViewAnimator::animate(
        kLayoutDuration, [this] { layoutViewIfNeeded(); },
        [weak](bool) {
            auto self = weak.lock();
            if (!self)
                return;
            // Out of sight, and out of the labels too.
            self->clearTradeCreditTexts();
            self->m_enterPINViewBottomConstraint->setConstant(0);
            self->animateAction();
        });
    // The button sits at the end of the page, and the page shrinks by what the invitation is shorter:
    // left at its new end, it would hold the card against the title bar. At rest it starts at its top.
    scrollToTop();
}

void HVRewardsCardsVC_iphone::onNoPINAction() {
    AnalyticsEventFactory::rewardsButtonTap("View Member Card", "");
    performSegueWithIdentifier(kNoPINSegue, this);
    // Tells viewDidDisappear to keep the PIN and credit texts, and viewWillAppear to skip
    // refilling on the next return.
    m_comingBackFromSubview = true;
}
