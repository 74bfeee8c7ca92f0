/*
 * Collects a member's shipping details for a reward order in a scrolling form of captioned text
 * fields with a confirm button, and passes them on to the order summary. The values come from a
 * JSON object handed to loadUserDetails or, when none was given, from the signed-in user, and they
 * are written into the fields at the next viewWillAppear. Each edit re-checks the form through
 * createUserDict and detailsComplete, which enables or disables the confirm button. The address
 * rows collapse to zero height when the product needs no address. Confirming either pops back to
 * an order summary already on the navigation stack or segues to a new one, handing over the
 * details and the product in both cases. layoutScene lays the views out by hand, reading the
 * constants of the row-height and scroll-bottom constraints as plain numbers.
 */
#include "rewards/HVRewardsShippingDetailsVC_iphone.h"

#include "rewards/HVRewardsOrderSummaryVC_iphone.h"
#include "rewards/HVRewardsStyle.h"

#include "shell/widgets/HVSceneLayout.h"

#include "core/model/Address.h"
#include "core/model/RewardProduct.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "core/util/NullValueCheck.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/CharacterRange.h"
#include "platform/ui/Font.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Segue.h"
#include "platform/ui/ViewAnimator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

using platform::LayoutAttribute;
using platform::LayoutConstraint;
namespace style = rewardsstyle;

namespace {

constexpr double kMargin = 16;
// Matched to m_fields and kKeys by position, so reordering one array without the others puts the
// wrong caption or key on a field.
constexpr const char* kCaptions[] = {
    "FIRST NAME", "LAST NAME", "E-MAIL", "ADDRESS LINE 1", "ADDRESS LINE 2 (OPTIONAL)",
    "ZIP CODE",   "CITY",      "STATE"};

// Builds the text as it would read after the edit. The character range is clamped to the text and
// converted to byte offsets before std::string::replace, which counts bytes. Example: "NY" with
// range {1,1} and an empty replacement gives "N".
std::string replaced(const std::string& text, platform::CharacterRange range,
                     const std::string& replacement) {
    const auto bytes = platform::byteRange(text, platform::clampRange(text, range));
    std::string out = text;
    out.replace(bytes.location, bytes.length, replacement);
    return out;
}

} // namespace

std::shared_ptr<HVRewardsShippingDetailsVC_iphone> HVRewardsShippingDetailsVC_iphone::create() {
    return std::make_shared<HVRewardsShippingDetailsVC_iphone>();
}

HVRewardsShippingDetailsVC_iphone::HVRewardsShippingDetailsVC_iphone() = default;
HVRewardsShippingDetailsVC_iphone::~HVRewardsShippingDetailsVC_iphone() = default;

void HVRewardsShippingDetailsVC_iphone::loadUserDetails(const platform::Json& details) {
    // Held until viewWillAppear because the fields are only built in viewDidLoad; m_needsPrefill
    // marks that they still have to be written.
    m_shippingDetails = std::make_shared<const platform::Json>(details);
    m_needsPrefill = true;
}

void HVRewardsShippingDetailsVC_iphone::loadView() {
    // HVSceneLayout gets layoutScene as the callback that places the subviews, on a root view
    // sized to the main screen.
    setView(HVSceneLayout::rootViewFor(
        std::static_pointer_cast<HVRewardsShippingDetailsVC_iphone>(shared_from_this()),
        platform::Screen::main().bounds(), &HVRewardsShippingDetailsVC_iphone::layoutScene));
}

void HVRewardsShippingDetailsVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    setTitle("REWARDS");
    buildViews();
}

void HVRewardsShippingDetailsVC_iphone::buildViews() {
    view()->setBackgroundColor(style::offWhite());
    m_scrollView = std::make_shared<platform::ScrollView>();
    m_scrollView->setAlwaysBounceVertical(true);
    // Only its constant is used. layoutScene shortens the scroll view by that amount, and the
    // keyboard observers and makeRoomForKeyboard set it.
    m_scrollViewBottomConstraint =
        LayoutConstraint::make(m_scrollView, LayoutAttribute::Bottom, 0, "scrollViewBottomConstraint");
    view()->addSubview(m_scrollView);
    m_contentView = std::make_shared<platform::View>();
    m_scrollView->addSubview(m_contentView);
    auto delegate = std::weak_ptr<platform::TextFieldDelegate>(
        std::static_pointer_cast<HVRewardsShippingDetailsVC_iphone>(shared_from_this()));
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        auto row = std::make_shared<platform::View>();
        // Clipping hides the caption and field of a row whose height constraint has dropped to
        // zero.
        row->setClipsToBounds(true);
        m_rows[i] = row;
        m_rowHeights[i] = LayoutConstraint::make(row, LayoutAttribute::Height, kRowHeight);
        m_contentView->addSubview(row);
        m_captions[i] = style::makeLabel(kCaptions[i], style::kBold, 11, style::grey());
        row->addSubview(m_captions[i]);
        auto field = std::make_shared<platform::TextField>();
        field->setBorderStyle(platform::TextBorderStyle::RoundedRect);
        field->setBackgroundColor(platform::Color::whiteColor());
        field->setFont(platform::Font::fontWithName(style::kBook, 15));
        field->setTextColor(style::darkGrey());
        field->setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
        // Only the last field shows Done. When trailing rows are collapsed, an earlier field that
        // still shows Next also ends the chain, because textFieldShouldReturn skips the hidden
        // rows and confirms.
        field->setReturnKeyType(i + 1 == kFieldCount ? platform::ReturnKeyType::Done
                                                     : platform::ReturnKeyType::Next);
        field->setDelegate(delegate);
        m_fields[i] = field;
        row->addSubview(field);
    }
    field(kEmail)->setKeyboardType(platform::KeyboardType::EmailAddress);
    field(kZipCode)->setKeyboardType(platform::KeyboardType::NumbersAndPunctuation);
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    // Targets capture this weak lookup instead of the controller, so a control event that arrives
    // after the controller is gone does nothing.
    auto self = [weak] { return std::static_pointer_cast<HVRewardsShippingDetailsVC_iphone>(weak.lock()); };
    for (auto& each : m_fields)
        each->addTarget(
            this,
            [self](platform::Control&) {
                // Each keystroke re-runs the completeness check, so the button follows the form as
                // it is typed.
                if (auto form = self())
                    form->updateConfirmButton();
            },
            platform::ControlEvents::EditingChanged);
    m_confirmButton = style::makeRedButton("CONFIRM", 16);
    m_confirmButton->setTitleColor(platform::Color::withWhite(1, 0.5), platform::ControlState::Disabled);
    m_confirmButton->addTarget(
        this,
        [self](platform::Control&) {
            if (auto form = self())
                form->onConfirmAction();
        },
        platform::ControlEvents::TouchUpInside);
    m_contentView->addSubview(m_confirmButton);
}

bool HVRewardsShippingDetailsVC_iphone::requiresAddress() const {
    // With no product the form needs no address, so only the name and e-mail are required.
    return m_rewardProd && m_rewardProd->requiresAddress();
}

void HVRewardsShippingDetailsVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // Filled when handed new values (or at the first showing), so what the member typed survives a
    // visit to the summary and back.
    if (m_needsPrefill) {
        prefill();
        m_needsPrefill = false;
    }
    const bool address = requiresAddress();
    // Collapsed rows keep their text and createUserDict still sends it. detailsComplete just stops
    // requiring those values.
    for (Field row : {kAddressOne, kAddressTwo, kZipCode, kCity, kState})
        rowHeightConstraint(row)->setConstant(address ? kRowHeight : 0);
    updateConfirmButton();
    // Re-arms onConfirmAction after a return from the summary. Confirming set this flag to ignore
    // further taps during the transition.
    m_changingViews = false;
    view()->setNeedsLayout();
}

void HVRewardsShippingDetailsVC_iphone::prefill() {
    if (m_shippingDetails) {
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            const platform::Json& details = *m_shippingDetails;
            // For each key: when the details are not an object or lack the key, the field is
            // blanked; a string value fills it; any other value type leaves the field as it was.
            if (!details.is_object() || !details.contains(kKeys[i]))
                m_fields[i]->setText("");
            else if (details[kKeys[i]].is_string())
                m_fields[i]->setText(details[kKeys[i]].get<std::string>());
        }
        // Handed-in details are used instead of the profile, never merged with it.
        return;
    }
    auto facade = ServiceFacade::existingInstance();
    auto user = facade ? facade->user() : nullptr;
    if (!user)
        return;
    field(kFirstName)->setText(user->firstName());
    field(kLastName)->setText(user->lastName());
    field(kEmail)->setText(user->email());
    // When the profile has no address, the address fields keep their current text.
    if (const auto& address = user->address()) {
        field(kAddressOne)->setText(address->addressLine1());
        field(kAddressTwo)->setText(address->addressLine2());
        field(kZipCode)->setText(address->postalCode());
        field(kCity)->setText(address->city());
        field(kState)->setText(address->stateOrProvince());
    }
}

void HVRewardsShippingDetailsVC_iphone::viewDidAppear(bool animated) {
    platform::ViewController::viewDidAppear(animated);
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    auto inset = [weak](double bottom) {
        // A weak capture, so a keyboard notification after the controller is gone changes nothing.
        if (auto self = std::static_pointer_cast<HVRewardsShippingDetailsVC_iphone>(weak.lock())) {
            self->m_scrollViewBottomConstraint->setConstant(bottom);
            self->view()->setNeedsLayout();
        }
    };
    // The tokens are kept only from here until viewWillDisappear resets them.
    m_keyboardShown = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Keyboard::DidShowNotification, std::function<void()>([inset] { inset(kKeyboardInset); }));
    m_keyboardHidden = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Keyboard::DidHideNotification, std::function<void()>([inset] { inset(0); }));
}

void HVRewardsShippingDetailsVC_iphone::viewWillDisappear(bool animated) {
    platform::ViewController::viewWillDisappear(animated);
    m_keyboardShown = {};
    m_keyboardHidden = {};
}

void HVRewardsShippingDetailsVC_iphone::layoutScene() {
    if (!m_scrollView)
        return;
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    const double inner = width - 2 * kMargin;
    // Clamped so that a bottom inset larger than the view never gives a negative height.
    m_scrollView->setFrame(
        {{0, 0}, {width, std::max(0.0, bounds.height() - m_scrollViewBottomConstraint->constant())}});
    // Rows stack downward from y = 8 at their current heights, so a collapsed row takes no space.
    // Example with rows of height 60 and the five address rows collapsed: y reaches 188, the
    // button sits at 204 and the content is 272 tall.
    double y = 8;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const double height = m_rowHeights[i]->constant();
        m_rows[i]->setFrame({{0, y}, {width, height}});
        m_rows[i]->setHidden(height <= 0);
        m_captions[i]->setFrame({{kMargin, 10}, {inner, 14}});
        m_fields[i]->setFrame({{kMargin, 26}, {inner, 34}});
        y += height;
    }
    y += 16;
    m_confirmButton->setFrame({{kMargin, y}, {inner, 44}});
    // Repeated from updateConfirmButton so that a relayout keeps a disabled button dimmed.
    m_confirmButton->setAlpha(m_confirmButton->isEnabled() ? 1 : 0.5);
    y += 44 + 24;
    m_contentView->setFrame({{0, 0}, {width, y}});
    m_scrollView->setContentSize({width, y});
}

std::string HVRewardsShippingDetailsVC_iphone::value(Field which) const {
    // Trimmed, so a field holding only spaces counts as empty in every check.
    return platform::text::trim(field(which)->text());
}

// Static so it can judge any details object. A key that is missing, not a string, or blank after
// trimming counts as empty. Its key strings must match those createUserDict writes from kKeys.
// Address line two is never required, and the state is measured in characters, not bytes.
bool HVRewardsShippingDetailsVC_iphone::detailsComplete(const platform::Json& details, bool requiresAddress,
                                                        std::size_t shortestState) {
    const auto text = [&details](const char* key) {
        return details.is_object() && details.contains(key) && details[key].is_string()
                   ? platform::text::trim(details[key].get<std::string>())
                   : std::string();
    };
    if (text("firstname").empty() || text("lastname").empty() || text("email").empty())
        return false;
    // Without an address requirement, the address values are not looked at, even when filled.
    if (!requiresAddress)
        return true;
    const std::string state = text("state");
    return !text("addressone").empty() && !text("zipcode").empty() && !text("city").empty() &&
           !state.empty() && platform::characterCount(state) >= shortestState;
}

bool HVRewardsShippingDetailsVC_iphone::completeForm() const {
    return detailsComplete(createUserDict(), requiresAddress(), kShortestState);
}

void HVRewardsShippingDetailsVC_iphone::updateConfirmButton() {
    if (!m_confirmButton)
        return;
    m_confirmButton->setEnabled(completeForm());
    m_confirmButton->setAlpha(m_confirmButton->isEnabled() ? 1 : 0.5);
}

int HVRewardsShippingDetailsVC_iphone::indexOf(const platform::TextField& which) const {
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (m_fields[i].get() == &which)
            return static_cast<int>(i);
    return -1;
}

void HVRewardsShippingDetailsVC_iphone::textFieldDidBeginEditing(platform::TextField& which) {
    const int index = indexOf(which);
    if (index >= 0) {
        makeRoomForKeyboard();
        // Moved without animation, right after makeRoomForKeyboard has laid out the shorter scroll
        // view.
        m_scrollView->setContentOffset({m_scrollView->contentOffset().x, offsetToShow(index)}, false);
    }
    updateConfirmButton();
}

// The keyboard's room is taken as soon as a field is edited, before the form scrolls to it: an offset
// set while the form still reached below the keyboard would lie past the content's end once the
// keyboard came, and be taken back.
void HVRewardsShippingDetailsVC_iphone::makeRoomForKeyboard() {
    if (m_scrollViewBottomConstraint->constant() != kKeyboardInset)
        m_scrollViewBottomConstraint->setConstant(kKeyboardInset);
    layoutViewIfNeeded();
}

// The row at the top of the form, or the form at its end when the rows below are too few to fill it.
double HVRewardsShippingDetailsVC_iphone::offsetToShow(int index) const {
    // Capped at the maximum offset. Example: when the last row's top lies below the furthest the
    // form can scroll, the form stops at its end instead of overscrolling.
    return std::min(m_rows[static_cast<std::size_t>(index)]->frame().y(),
                    m_scrollView->maximumContentOffset().y);
}

// Edits apply where they are made. Deleting is always allowed. What is typed or pasted into the state
// field must be letters, kept as typed, and is refused once the rest of the field already holds two
// characters; into the ZIP code field, digits of any number.
bool HVRewardsShippingDetailsVC_iphone::textFieldShouldChangeCharactersInRange(
    platform::TextField& which, platform::CharacterRange range, const std::string& replacement) {
    const int index = indexOf(which);
    // Deletions (an empty replacement) and edits to any other field pass without checks.
    if ((index != kState && index != kZipCode) || replacement.empty())
        return true;
    const auto allowed = [index](unsigned char c) {
        // Checked byte by byte, so a multibyte character passes only if every one of its bytes
        // does.
        return index == kState ? std::isalpha(c) != 0 : std::isdigit(c) != 0;
    };
    if (!std::all_of(replacement.begin(), replacement.end(), allowed))
        return false;
    // The length is taken from the text with the edited range removed. With kShortestState at 2,
    // "NY" refuses another letter unless the edit replaces a selection.
    if (index == kState && platform::characterCount(replaced(which.text(), range, "")) >= kShortestState)
        return false;
    return true;
}

bool HVRewardsShippingDetailsVC_iphone::textFieldShouldReturn(platform::TextField& which) {
    const int index = indexOf(which);
    // The next field that is shown; the last one confirms.
    for (int next = index + 1; next < kFieldCount; ++next) {
        // Rows collapsed to zero height are skipped, so Next never lands on a hidden field.
        if (m_rowHeights[static_cast<std::size_t>(next)]->constant() <= 0)
            continue;
        const auto& target = m_fields[static_cast<std::size_t>(next)];
        target->becomeFirstResponder();
        auto scroll = m_scrollView;
        const double y = offsetToShow(next);
        // The captured shared pointer keeps the scroll view alive until the animation runs.
        platform::ViewAnimator::animate(0.25, [scroll, y] {
            scroll->setContentOffset({scroll->contentOffset().x, y});
        });
        updateConfirmButton();
        return false;
    }
    updateConfirmButton();
    // From the last shown field, Return confirms. onConfirmAction still refuses an incomplete
    // form.
    onConfirmAction();
    return false;
}

bool HVRewardsShippingDetailsVC_iphone::textFieldShouldClear(platform::TextField& which) {
    // Clearing any field except address line two disables the button at once. The next edit or
    // showing checks the form again.
    if (indexOf(which) != kAddressTwo && m_confirmButton)
        m_confirmButton->setEnabled(false);
    return true;
}

void HVRewardsShippingDetailsVC_iphone::dismissKeyboardAction() {
    TouchEventManager::trackTouchEvent("-[HVRewardsShippingDetailsVC_iphone dismissKeyboardAction:]");
    m_scrollViewBottomConstraint->setConstant(0);
    for (auto& each : m_fields)
        each->resignFirstResponder();
    view()->setNeedsLayout();
}

void HVRewardsShippingDetailsVC_iphone::onConfirmAction() {
    TouchEventManager::trackTouchEvent("-[HVRewardsShippingDetailsVC_iphone onConfirmAction:]");
    // Re-checked here because Return from the last field reaches this method even while the button
    // is disabled.
    if (m_changingViews || !completeForm())
        return;
    m_changingViews = true;
    finishForumAction();
}

void HVRewardsShippingDetailsVC_iphone::finishForumAction() {
    // The inset is reset and every field resigns first responder before leaving, so the form comes
    // back without the keyboard's room taken.
    m_scrollViewBottomConstraint->setConstant(0);
    for (auto& each : m_fields)
        each->resignFirstResponder();
    auto navigation = navigationController();
    if (!navigation)
        return;
    // The summary found first on the stack is reused and given fresh details. Popping to it
    // removes this form and everything above the summary.
    for (const auto& screen : navigation->viewControllers())
        if (auto summary = std::dynamic_pointer_cast<HVRewardsOrderSummaryVC_iphone>(screen)) {
            summary->loadUserDetails(createUserDict());
            summary->loadProduct(m_rewardProd);
            navigation->popToViewController(summary.get(), true);
            return;
        }
    // When no summary is on the stack, prepareForSegue hands the details and product to the new
    // one.
    performSegueWithIdentifier(kOrderSegue, this);
}

void HVRewardsShippingDetailsVC_iphone::prepareForSegue(platform::Segue& segue, const void*) {
    // Other segues receive nothing from this form.
    if (segue.identifier() != kOrderSegue)
        return;
    if (auto summary =
            std::dynamic_pointer_cast<HVRewardsOrderSummaryVC_iphone>(segue.destinationViewController())) {
        summary->loadUserDetails(createUserDict());
        summary->loadProduct(m_rewardProd);
    }
}

platform::Json HVRewardsShippingDetailsVC_iphone::createUserDict() const {
    // Every field is written under its kKeys entry as trimmed text, including fields in collapsed
    // rows.
    platform::Json details = platform::Json::object();
    for (std::size_t i = 0; i < kFieldCount; ++i)
        details[kKeys[i]] = value(static_cast<Field>(i));
    return details;
}
