/*
 * Builds and drives the store card. The nib's root is the card's only subview and holds every
 * outlet. A tap on the card reaches the delegate as a cell selection, and the hold and call
 * buttons are wired to the card's own actions. A presentation hides or shows parts of the nib,
 * then finishPresentation sizes the card and calls setupViewWithStore. That method first restores
 * every button and constraint, then hides buttons by what the store can hold. The call button asks
 * through an alert, and m_buttonSelected blocks further asks until the alert is dismissed.
 */
#include "stores/views/HVStoreView.h"

#include "stores/views/HVStoreViewNib.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVPlusMinusView.h"
#include "shell/widgets/HVScreenAction.h"
#include "shell/widgets/HVWidgetColor.h"

#include "core/model/Store.h"
#include "core/service/TouchEventManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewAnimator.h"

namespace {

// This is matched against the dismissal index in alertViewDidDismissWithButtonIndex. The alert is
// made with "No" as its cancel title and "Yes" as its only other button.
constexpr int kYesButtonIndex = 1;
// The title area of the home-store row: a warm off-white.
const platform::Color kHomeStoreBackground{248 / 255.0, 247 / 255.0, 246 / 255.0, 1.0};

// These are keys of the store's availability map, used by the availability icons, the hold buttons
// and hasAvailability.
const char* const kConditionNewName = "New";
const char* const kConditionPreOwnedName = "Pre-Owned";

// Null when the store lists no variant under that name.
std::shared_ptr<ProductVariant> variantNamed(const Store& store, const char* name) {
    const auto& availability = store.availability();
    const auto found = availability.find(name);
    return found == availability.end() ? nullptr : found->second;
}

// A missing variant counts as out of stock.
bool inStock(const std::shared_ptr<ProductVariant>& variant) {
    return variant && variant->isInStock();
}

// A variant can be held only when it is in stock and its hops flag is on. The hold buttons follow
// this rule, while the availability icons follow stock alone.
bool holdable(const std::shared_ptr<ProductVariant>& variant) {
    return inStock(variant) && variant->variantHopsEnabled();
}

} // namespace

// The order matters. The nib must be loaded before wire adds targets to its buttons. Also, wire
// calls shared_from_this, which needs the card already owned by a shared_ptr, so it cannot run in
// the constructor. The Private tag keeps other code from making a card that skips these steps.
std::shared_ptr<HVStoreView> HVStoreView::initWithStore(const std::shared_ptr<Store>& store) {
    auto card = std::make_shared<HVStoreView>(Private());
    card->loadNib();
    card->m_store = store;
    card->wire();
    card->m_buttonSelected = false;
    return card;
}

HVStoreView::HVStoreView(Private) {}

void HVStoreView::loadNib() {
    // Falls back to a new HVStoreViewNib when the registry gives nothing of that type, so m_nib is
    // never null after this.
    m_nib = std::dynamic_pointer_cast<HVStoreViewNib>(
        platform::SceneRegistry::shared().loadNib(kNibName, nullptr));
    if (!m_nib)
        m_nib = std::make_shared<HVStoreViewNib>();
    setClipsToBounds(true);
    setBackgroundColor(platform::Color::clearColor());
    // The card takes the nib's size, with its own origin at zero.
    setFrame(platform::Rect(0, 0, m_nib->frame().width(), m_nib->frame().height()));
    m_mainView = m_nib;
    addSubview(m_nib);
}

void HVStoreView::wire() {
    // The tap handler holds the card weakly, so the recognizer attached to the card does not keep
    // it alive.
    std::weak_ptr<HVStoreView> weak = std::static_pointer_cast<HVStoreView>(shared_from_this());
    auto tap = std::make_shared<platform::TapGestureRecognizer>([weak](platform::GestureRecognizer&) {
        if (auto card = weak.lock())
            card->handleSelected();
    });
    // With the card as its delegate, gestureRecognizerShouldReceiveTouch stops taps on the buttons
    // from also selecting the card.
    tap->setDelegate(std::weak_ptr<platform::GestureRecognizerDelegate>(weak.lock()));
    addGestureRecognizer(tap);

    const auto on = [card = weak.lock()](void (HVStoreView::*action)()) {
        return HVScreenAction::calling(card, action);
    };
    const auto tapped = platform::ControlEvents::TouchUpInside;
    m_nib->buyNewButton->addTarget(this, on(&HVStoreView::onBuyNewBtn), tapped);
    m_nib->buyPreownedButton->addTarget(this, on(&HVStoreView::onPreownedBtn), tapped);
    m_nib->callStoreButton->addTarget(this, on(&HVStoreView::onCallStoreBtn), tapped);
}

void HVStoreView::layoutSubviews() {
    // The nib's root always covers the card.
    m_nib->setFrame(bounds());
}

void HVStoreView::setStore(const std::shared_ptr<Store>& store) {
    m_store = store;
    setupViewWithStore();
}

// Every button and constraint is restored before the store is read, because a store shown earlier
// may have hidden them. Only after that are buttons hidden for this store.
void HVStoreView::setupViewWithStore() {
    auto& nib = *m_nib;
    // The nib's height is kept from the first fill, so a card that lost its buttons for one store
    // gets them back when filled with another.
    if (m_startingButtonContainerHeight == 0)
        m_startingButtonContainerHeight = nib.buttonContainerView->frame().height();
    nib.buttonContainerView->setHidden(false);
    nib.buttonContainerHeightConstraint->setConstant(m_startingButtonContainerHeight);
    nib.callButtonTopConstraint->setConstant(kCallButtonTopWithButtons);

    const double width = frame().width();
    // Two buttons share the width less 16 points of margin, less 1.5 each for the gap. A 320-point
    // card gives (320 − 16) × 0.5 − 1.5 = 150.5 each, and a lone button gets 320 − 16 = 304.
    const double halfWidth = (width - 16) * 0.5 - 1.5;
    nib.buyNewButton->setHidden(false);
    nib.buyPreownedButton->setHidden(false);
    nib.buyNewButtonWidthConstraint->setConstant(halfWidth);
    nib.buyPreownedButtonWidth->setConstant(halfWidth);
    m_nib->setNeedsLayout();

    // Without a store the layout is still reset, but the labels keep whatever text they had.
    if (!m_store)
        return;
    nib.homeStoreNameLabel->setText(m_store->getMall());
    nib.homeStoreStreetAddressLabel->setText(m_store->getSingleLineAddress());
    nib.homeStoreCityStateLabel->setText(m_store->getCityStateZip());
    nib.homeStoreDistanceLabel->setText(m_store->getDistanceInMiles());

    // Nothing of a store the card showed before stays highlighted.
    nib.availabilityNewIcon->setHighlighted(false);
    nib.availabilityPreownedIcon->setHighlighted(false);
    // A store with no availability entries leaves both icons off and both hold buttons shown.
    if (m_store->availability().empty())
        return;
    const auto newVariant = variantNamed(*m_store, kConditionNewName);
    const auto preownedVariant = variantNamed(*m_store, kConditionPreOwnedName);
    nib.availabilityNewIcon->setHighlighted(inStock(newVariant));
    nib.availabilityPreownedIcon->setHighlighted(inStock(preownedVariant));

    const bool newHoldable = holdable(newVariant);
    const bool preownedHoldable = holdable(preownedVariant);
    // If both are holdable, both half-width buttons stay. If one is holdable, the other button is
    // hidden and this one takes the full width. If neither is, the whole container is hidden at
    // zero height and the call button moves up to kCallButtonTopAlone.
    if (newHoldable && !preownedHoldable) {
        nib.buyPreownedButton->setHidden(true);
        nib.buyNewButtonWidthConstraint->setConstant(width - 16);
    } else if (!newHoldable && preownedHoldable) {
        nib.buyNewButton->setHidden(true);
        nib.buyPreownedButtonWidth->setConstant(width - 16);
    } else if (!newHoldable && !preownedHoldable) {
        nib.buttonContainerView->setHidden(true);
        nib.buttonContainerHeightConstraint->setConstant(0);
        nib.callButtonTopConstraint->setConstant(kCallButtonTopAlone);
    }
}

void HVStoreView::finishPresentation(double height) {
    // Every presentation sets the radio button's width to zero.
    m_nib->radioSelectedWidthConstraint->setConstant(0);
    const platform::Rect current = frame();
    // The width comes from the nib's title area, not from the card's current frame.
    // setupViewWithStore then reads this new width to size the buttons.
    setFrame(platform::Rect(current.x(), current.y(), m_nib->titleView->frame().width(), height));
    m_nib->setFrame(bounds());
    m_nib->setNeedsLayout();
    if (m_store)
        setupViewWithStore();
}

void HVStoreView::hideBehindArrow(bool hideArrow) {
    // A hidden arrow also gets a zero width constraint so its space closes. A shown arrow keeps
    // the constraint's current value.
    m_nib->expandableView->setHidden(true);
    m_nib->homeStoreOpenDot->setHidden(true);
    m_nib->homeStoreHours->setHidden(true);
    m_nib->disclosureArrow->setHidden(hideArrow);
    if (hideArrow)
        m_nib->disclosureArrowWidthConstraint->setConstant(0);
}

void HVStoreView::tradeCenterLook(double lineOffset) {
    auto& nib = *m_nib;
    hideBehindArrow(true);
    // The offset moves both address lines down together: 2 points in the trade-center look with
    // distance, 4 without.
    nib.homeStoreStreetAddressTopConstraint->setConstant(HVStoreViewNib::kStreetTop + lineOffset);
    nib.homeStoreCityStateTopConstraint->setConstant(HVStoreViewNib::kCityTop + lineOffset);
    const platform::Color gray = HVWidgetColor::ui(HVUtils::GrayColor());
    nib.homeStoreStreetAddressLabel->setTextColor(gray);
    nib.homeStoreCityStateLabel->setTextColor(gray);
    nib.homeStoreNameLabel->setFont(HVBrandFont::fontWithName(HVBrandFont::kBold, 16));
    nib.homeStoreStreetAddressLabel->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 14));
    nib.homeStoreCityStateLabel->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 14));
}

void HVStoreView::basicStoreView() {
    hideBehindArrow(true);
    finishPresentation(m_nib->titleView->frame().height());
}

void HVStoreView::basicStoreViewWithDisclosureArrow() {
    hideBehindArrow(false);
    finishPresentation(m_nib->titleView->frame().height());
}

void HVStoreView::basicStoreForTradeCenterWithDistance() {
    tradeCenterLook(2);
    finishPresentation(m_nib->titleView->frame().height());
}

void HVStoreView::basicStoreForTradeCenterWithoutDistance() {
    tradeCenterLook(4);
    m_nib->homeStoreDistanceLabel->setHidden(true);
    finishPresentation(m_nib->titleView->frame().height());
}

void HVStoreView::homeStoreView() {
    auto& nib = *m_nib;
    nib.expandableView->setHidden(true);
    nib.homeStoreOpenDot->setHidden(true);
    nib.homeStoreHours->setHidden(true);
    nib.homeStoreDistanceLabel->setHidden(true);
    nib.homeStoreLabel->setHidden(false);
    nib.homeStoreIcon->setHidden(false);
    // Both address lines turn bold at their current point size.
    for (const auto& label : {nib.homeStoreStreetAddressLabel, nib.homeStoreCityStateLabel})
        label->setFont(HVBrandFont::fontWithName(HVBrandFont::kBold, label->font().pointSize()));
    nib.titleView->setBackgroundColor(kHomeStoreBackground);
    nib.titleView->setAlpha(1);
    finishPresentation(nib.titleView->frame().height());
}

void HVStoreView::productAvailability() {
    auto& nib = *m_nib;
    nib.disclosureArrow->setHidden(true);
    nib.homeStoreHours->setHidden(true);
    nib.homeStoreOpenDot->setHidden(true);
    nib.expandableView->setHidden(false);
    // The plus/minus sign is made once and reused when this presentation is picked again.
    if (!m_plusMinusView) {
        m_plusMinusView = std::make_shared<HVPlusMinusView>(platform::Rect(0, 0, 0, 0));
        nib.expandableView->addSubview(m_plusMinusView);
    }
    m_plusMinusView->makePlusNonAnimating();
    const double titleHeight = nib.titleView->frame().height();
    const double availabilityHeight = nib.subView->frame().height();
    // Centres the expandable view over the title and availability areas. With heights of 60 and 40
    // and a 30-point expandable view, the top is (60 + 40 − 30) / 2 = 35.
    nib.expandableViewTopConstraint->setConstant(
        (titleHeight + availabilityHeight - nib.expandableView->frame().height()) / 2);
    // The card is tall enough for the title, availability and button areas stacked.
    finishPresentation(titleHeight + availabilityHeight + nib.buttonView->frame().height());
}

void HVStoreView::fadeInDistance(const std::string& distance) {
    const auto& label = m_nib->homeStoreDistanceLabel;
    label->setText(distance);
    label->setHidden(false);
    // Starting from alpha 0 makes the fade run even when the label was already showing.
    label->setAlpha(0);
    platform::ViewAnimator::animate(kFadeInDuration, [label] { label->setAlpha(1); });
}

void HVStoreView::setSelected(bool selected) {
    // The flag is kept even when the card has no plus/minus sign, which only productAvailability
    // creates.
    m_isSelected = selected;
    if (!m_plusMinusView)
        return;
    if (selected)
        m_plusMinusView->makeMinusAnimating();
    else
        m_plusMinusView->makePlusAnimating();
}

bool HVStoreView::hasAvailability() const {
    if (!m_store)
        return false;
    // Unlike the hold buttons, this ignores the hops flag: stock of either condition is enough.
    return inStock(variantNamed(*m_store, kConditionNewName)) ||
           inStock(variantNamed(*m_store, kConditionPreOwnedName));
}

void HVStoreView::handleSelected() {
    // Sends the cell the card was given, which is null if that cell no longer exists.
    if (auto listener = delegate())
        listener->setCellSelected(cell());
}

void HVStoreView::onBuyNewBtn() {
    TouchEventManager::trackTouchEvent("-[HVStoreView onBuyNewBtn:]");
    if (auto listener = delegate())
        listener->productCondition(kConditionNew, m_store);
}

void HVStoreView::onPreownedBtn() {
    TouchEventManager::trackTouchEvent("-[HVStoreView onPreownedBtn:]");
    if (auto listener = delegate())
        listener->productCondition(kConditionPreOwned, m_store);
}

void HVStoreView::onCallStoreBtn() {
    // Every tap is tracked, including taps the guard below then ignores.
    TouchEventManager::trackTouchEvent("-[HVStoreView onCallStoreBtn:]");
    // One question at a time: a second tap while it is up does nothing.
    if (m_buttonSelected || !m_store)
        return;
    m_buttonSelected = true;
    // The card itself answers the alert and is held weakly.
    std::weak_ptr<platform::AlertViewDelegate> self =
        std::static_pointer_cast<HVStoreView>(shared_from_this());
    // The store's phone number is the alert's message.
    platform::AlertView::create(kCallAlertTitle, m_store->getPhoneNumber(), self, std::string("No"), {"Yes"})
        ->show();
}

void HVStoreView::alertViewDidDismissWithButtonIndex(platform::AlertView&, int buttonIndex) {
    if (buttonIndex == kYesButtonIndex && m_store)
        HVUtilsUI::launchPhoneUIWithNumber(*m_store);
    // Cleared whichever button was chosen, so the next tap can ask again.
    m_buttonSelected = false;
}

bool HVStoreView::gestureRecognizerShouldReceiveTouch(platform::GestureRecognizer&,
                                                      const platform::Touch& touch) {
    // Any touch that lands on a Control, such as the hold and call buttons, is refused by the
    // card's tap recognizer.
    return !std::dynamic_pointer_cast<platform::Control>(touch.view());
}

// Outlets.
const std::shared_ptr<platform::View>& HVStoreView::mainView() const {
    return m_mainView;
}
const std::shared_ptr<platform::View>& HVStoreView::titleView() const {
    return m_nib->titleView;
}

const std::shared_ptr<platform::Button>& HVStoreView::radioSelectedButton() const {
    return m_nib->radioSelectedButton;
}

const std::shared_ptr<platform::LayoutConstraint>& HVStoreView::radioSelectedLeadingConstraint() const {
    return m_nib->radioSelectedLeadingConstraint;
}

const std::shared_ptr<platform::LayoutConstraint>& HVStoreView::radioSelectedWidthConstraint() const {
    return m_nib->radioSelectedWidthConstraint;
}

const std::shared_ptr<platform::Label>& HVStoreView::homeStoreNameLabel() const {
    return m_nib->homeStoreNameLabel;
}

const std::shared_ptr<platform::Label>& HVStoreView::homeStoreStreetAddressLabel() const {
    return m_nib->homeStoreStreetAddressLabel;
}

const std::shared_ptr<platform::LayoutConstraint>& HVStoreView::homeStoreStreetAddressTopConstraint() const {
    return m_nib->homeStoreStreetAddressTopConstraint;
}

const std::shared_ptr<platform::Label>& HVStoreView::homeStoreCityStateLabel() const {
    return m_nib->homeStoreCityStateLabel;
}

const std::shared_ptr<platform::LayoutConstraint>& HVStoreView::homeStoreCityStateTopConstraint() const {
    return m_nib->homeStoreCityStateTopConstraint;
}

const std::shared_ptr<platform::Label>& HVStoreView::homeStoreDistanceLabel() const {
    return m_nib->homeStoreDistanceLabel;
}

const std::shared_ptr<platform::ImageView>& HVStoreView::homeStoreOpenDot() const {
    return m_nib->homeStoreOpenDot;
}

const std::shared_ptr<platform::Label>& HVStoreView::homeStoreHours() const {
    return m_nib->homeStoreHours;
}

const std::shared_ptr<platform::Label>& HVStoreView::homeStoreLabel() const {
    return m_nib->homeStoreLabel;
}

const std::shared_ptr<platform::ImageView>& HVStoreView::homeStoreIcon() const {
    return m_nib->homeStoreIcon;
}

const std::shared_ptr<platform::ImageView>& HVStoreView::disclosureArrow() const {
    return m_nib->disclosureArrow;
}

const std::shared_ptr<platform::LayoutConstraint>& HVStoreView::disclosureArrowWidthConstraint() const {
    return m_nib->disclosureArrowWidthConstraint;
}

const std::shared_ptr<platform::View>& HVStoreView::expandableView() const {
    return m_nib->expandableView;
}

const std::shared_ptr<platform::LayoutConstraint>& HVStoreView::expandableViewTopConstraint() const {
    return m_nib->expandableViewTopConstraint;
}

const std::shared_ptr<platform::View>& HVStoreView::subView() const {
    return m_nib->subView;
}

const std::shared_ptr<platform::ImageView>& HVStoreView::availabilityNewIcon() const {
    return m_nib->availabilityNewIcon;
}

const std::shared_ptr<platform::ImageView>& HVStoreView::availabilityPreownedIcon() const {
    return m_nib->availabilityPreownedIcon;
}

const std::shared_ptr<platform::View>& HVStoreView::buttonView() const {
    return m_nib->buttonView;
}

const std::shared_ptr<platform::View>& HVStoreView::buttonContainerView() const {
    return m_nib->buttonContainerView;
}

const std::shared_ptr<platform::LayoutConstraint>& HVStoreView::buttonContainerHeightConstraint() const {
    return m_nib->buttonContainerHeightConstraint;
}

const std::shared_ptr<platform::Button>& HVStoreView::buyNewButton() const {
    return m_nib->buyNewButton;
}

const std::shared_ptr<platform::LayoutConstraint>& HVStoreView::buyNewButtonWidthConstraint() const {
    return m_nib->buyNewButtonWidthConstraint;
}

const std::shared_ptr<platform::Button>& HVStoreView::buyPreownedButton() const {
    return m_nib->buyPreownedButton;
}

const std::shared_ptr<platform::LayoutConstraint>& HVStoreView::buyPreownedButtonWidth() const {
    return m_nib->buyPreownedButtonWidth;
}

const std::shared_ptr<platform::Button>& HVStoreView::callStoreButton() const {
    return m_nib->callStoreButton;
}

const std::shared_ptr<platform::LayoutConstraint>& HVStoreView::callButtonTopConstraint() const {
    return m_nib->callButtonTopConstraint;
}
