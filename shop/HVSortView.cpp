/*
 * Drives a sort bar built from HVSortButtons. It wires nine button events to its handlers, keeps
 * the active sort and each direction in boolean flags, and tells its delegate which sort the
 * customer chose. create builds and wires the bar, and must come first because the handlers hold a
 * weak pointer taken from the owning shared_ptr; init also sets the two-line labels and clears the
 * flags. makeActive gives one sort the white label and resets the other two, and the show steps
 * set button images and flags. The activate methods set the same look from outside, with no
 * tracking and no delegate call.
 */
#include "shop/HVSortView.h"

#include "shop/HVSortButtons.h"

#include "shell/widgets/HVWidgetColor.h"

#include "core/service/TouchEventManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using platform::ControlEvents;

namespace {

platform::Color red() {
    return HVWidgetColor::ui(HVUtils::RedColor());
}

// A cleared button shows no background of its own.
void clearBackground(platform::Button& button) {
    button.setBackgroundImage(nullptr, platform::ControlState::Normal);
}

// Any way a press can end without a tap (lifted outside, cancelled, or dragged off) restores the
// label colour.
constexpr ControlEvents kPressEnded =
    ControlEvents::TouchUpOutside | ControlEvents::TouchCancel | ControlEvents::TouchDragExit;

} // namespace

std::shared_ptr<HVSortView> HVSortView::create(const platform::Rect& frame) {
    // wire needs shared_from_this, so it can run only once the bar is owned by a shared_ptr.
    auto bar = std::make_shared<HVSortView>(Private(), frame);
    bar->wire();
    return bar;
}

std::shared_ptr<HVSortView> HVSortView::init(const platform::Rect& frame) {
    auto bar = create(frame);
    bar->m_buttons->setUpLabels();
    // Unlike setUpSortView, this leaves release date not ascending. So the first Release Date tap
    // after init sorts ascending, while after setUpSortView it sorts descending.
    bar->m_priceSortAscending = false;
    bar->m_priceSortSelected = false;
    bar->m_bestSellersSortSelected = false;
    bar->m_releaseDateSortAscending = false;
    bar->m_releaseDateSortSelected = false;
    return bar;
}

HVSortView::HVSortView(Private, const platform::Rect& frame)
    : View(frame), m_buttons(std::make_unique<HVSortButtons>(HVSortButtons::make(bounds()))) {
    addSubview(m_buttons->container);
}

// Defined here, where HVSortButtons is a complete type, because std::unique_ptr needs the full
// type to destroy it.
HVSortView::~HVSortView() = default;

void HVSortView::wire() {
    // Handlers hold the bar weakly, so the buttons it owns do not keep it alive. A handler that
    // fires after the bar is gone does nothing.
    std::weak_ptr<HVSortView> weakSelf = std::static_pointer_cast<HVSortView>(shared_from_this());
    auto on = [&](platform::Button& button, ControlEvents events, void (HVSortView::*handler)()) {
        button.addTarget(
            this,
            [weakSelf, handler](platform::Control&) {
                if (auto bar = weakSelf.lock())
                    ((*bar).*handler)();
            },
            events);
    };
    // Each button gets three events: a tap runs its sort, touch-down shows the pressed label, and
    // a press that ends without a tap restores the label.
    on(*sortPriceButton(), ControlEvents::TouchUpInside, &HVSortView::onSortPriceAction);
    on(*sortPriceButton(), ControlEvents::TouchDown, &HVSortView::onPriceHighlighted);
    on(*sortPriceButton(), kPressEnded, &HVSortView::onPriceHighlightedCanceled);
    on(*sortBestSellersButton(), ControlEvents::TouchUpInside, &HVSortView::onSortBestSellersAction);
    on(*sortBestSellersButton(), ControlEvents::TouchDown, &HVSortView::onBestSellersHighlighted);
    on(*sortBestSellersButton(), kPressEnded, &HVSortView::onBestSellersHighlightedCanceled);
    on(*sortReleaseDateButton(), ControlEvents::TouchUpInside, &HVSortView::onSortReleaseDate);
    on(*sortReleaseDateButton(), ControlEvents::TouchDown, &HVSortView::onReleaseDateHighlighted);
    on(*sortReleaseDateButton(), kPressEnded, &HVSortView::onReleaseDateHighlightedCanceled);
}

const std::shared_ptr<platform::View>& HVSortView::sortContainerView() const {
    return m_buttons->container;
}
const std::shared_ptr<platform::Button>& HVSortView::sortPriceButton() const {
    return m_buttons->priceButton;
}
const std::shared_ptr<platform::Label>& HVSortView::sortPriceLabel() const {
    return m_buttons->priceLabel;
}
const std::shared_ptr<platform::Button>& HVSortView::sortBestSellersButton() const {
    return m_buttons->bestSellersButton;
}
const std::shared_ptr<platform::Label>& HVSortView::sortBestSellersLabel() const {
    return m_buttons->bestSellersLabel;
}
const std::shared_ptr<platform::Button>& HVSortView::sortReleaseDateButton() const {
    return m_buttons->releaseDateButton;
}
const std::shared_ptr<platform::Label>& HVSortView::sortReleaseDateLabel() const {
    return m_buttons->releaseDateLabel;
}

void HVSortView::layoutSubviews() {
    // Lays the buttons out again in thirds of the bar's current bounds.
    m_buttons->layout(bounds());
}

void HVSortView::setUpSortView() {
    m_buttons->setUpLabels();
    m_priceSortAscending = false;
    m_priceSortSelected = false;
    m_bestSellersSortSelected = false;
    m_releaseDateSortAscending = true;
    m_releaseDateSortSelected = false;
    // Clears the background and selected state of both selectable buttons, then Price's
    // background, and turns all three labels red, so afterwards no sort is active.
    for (const auto& button : {sortBestSellersButton(), sortReleaseDateButton()}) {
        clearBackground(*button);
        button->setSelected(false);
    }
    clearBackground(*sortPriceButton());
    for (const auto& label : {sortPriceLabel(), sortBestSellersLabel(), sortReleaseDateLabel()})
        label->setTextColor(red());
}

void HVSortView::makeActive(Sort sort) {
    // Every sort other than the chosen one loses its flag, its background and its white label. A
    // Best Sellers button made untappable by showBestSellersChosen becomes tappable again once
    // another sort is chosen. The chosen sort's background is left for its show step to set.
    if (sort != Sort::Price) {
        m_priceSortSelected = false;
        clearBackground(*sortPriceButton());
        sortPriceLabel()->setTextColor(red());
    }
    if (sort != Sort::BestSellers) {
        m_bestSellersSortSelected = false;
        clearBackground(*sortBestSellersButton());
        sortBestSellersButton()->setSelected(false);
        sortBestSellersLabel()->setTextColor(red());
        sortBestSellersButton()->setUserInteractionEnabled(true);
    }
    if (sort != Sort::ReleaseDate) {
        m_releaseDateSortSelected = false;
        clearBackground(*sortReleaseDateButton());
        sortReleaseDateButton()->setSelected(false);
        sortReleaseDateLabel()->setTextColor(red());
    }
    switch (sort) {
    case Sort::Price:
        sortPriceLabel()->setTextColor(platform::Color::whiteColor());
        m_priceSortSelected = true;
        break;
    case Sort::BestSellers:
        sortBestSellersLabel()->setTextColor(platform::Color::whiteColor());
        m_bestSellersSortSelected = true;
        break;
    case Sort::ReleaseDate:
        sortReleaseDateLabel()->setTextColor(platform::Color::whiteColor());
        m_releaseDateSortSelected = true;
        break;
    }
}

// The Normal-state image shows the direction, and the flag stored here is what the next tap flips.
void HVSortView::showPriceDirection(bool ascending) {
    m_priceSortAscending = ascending;
    sortPriceButton()->setBackgroundImage(
        platform::Image::imageNamed(ascending ? kPriceUpImage : kPriceDownImage),
        platform::ControlState::Normal);
}

void HVSortView::showReleaseDateDirection(bool ascending) {
    m_releaseDateSortAscending = ascending;
    sortReleaseDateButton()->setBackgroundImage(
        platform::Image::imageNamed(ascending ? kReleaseDateUpImage : kReleaseDateDownImage),
        platform::ControlState::Normal);
}

void HVSortView::showBestSellersChosen() {
    sortBestSellersButton()->setSelected(true);
    // Choosing it again would only repeat the same search.
    sortBestSellersButton()->setUserInteractionEnabled(false);
}

void HVSortView::onSortPriceAction() {
    TouchEventManager::trackTouchEvent("-[HVSortView onSortPriceAction:]");
    makeActive(Sort::Price);
    // The direction is flipped from the flag, which makeActive leaves alone. Tapped from the
    // start, Price sorts ascending and the next tap descending. After a detour to another sort,
    // the next Price tap carries on from the direction last used.
    const bool ascending = !m_priceSortAscending;
    showPriceDirection(ascending);
    // Without a delegate the look still changes, but no sort is asked for.
    if (auto listener = delegate()) {
        if (ascending)
            listener->sortPriceAscending();
        else
            listener->sortPriceDescending();
    }
}

void HVSortView::onSortBestSellersAction() {
    TouchEventManager::trackTouchEvent("-[HVSortView onSortBestSellersAction:]");
    makeActive(Sort::BestSellers);
    showBestSellersChosen();
    if (auto listener = delegate())
        listener->sortBestSellers();
}

void HVSortView::onSortReleaseDate() {
    TouchEventManager::trackTouchEvent("-[HVSortView onSortReleaseDate:]");
    makeActive(Sort::ReleaseDate);
    // This flips the same way as price, so after init the first tap asks for ascending.
    const bool ascending = !m_releaseDateSortAscending;
    showReleaseDateDirection(ascending);
    if (auto listener = delegate()) {
        if (ascending)
            listener->sortReleaseDateAscending();
        else
            listener->sortReleaseDateDescending();
    }
}

void HVSortView::onPriceHighlighted() {
    TouchEventManager::trackTouchEvent("-[HVSortView onPriceHighlighted:]");
    // Price's label turns white on any press, whether or not price is the active sort.
    HVSortButtons::showPressedPrice(*sortPriceLabel());
}

void HVSortView::onBestSellersHighlighted() {
    TouchEventManager::trackTouchEvent("-[HVSortView onBestSellersHighlighted:]");
    HVSortButtons::showPressed(*sortBestSellersLabel(), m_bestSellersSortSelected);
}

void HVSortView::onReleaseDateHighlighted() {
    TouchEventManager::trackTouchEvent("-[HVSortView onReleaseDateHighlighted:]");
    HVSortButtons::showPressed(*sortReleaseDateLabel(), m_releaseDateSortSelected);
}

void HVSortView::onPriceHighlightedCanceled() {
    TouchEventManager::trackTouchEvent("-[HVSortView onPriceHighlightedCanceled:]");
    // When a press ends without a tap, the label goes back to white if its sort is active and to
    // red otherwise.
    HVSortButtons::showReleased(*sortPriceLabel(), m_priceSortSelected);
}

void HVSortView::onBestSellersHighlightedCanceled() {
    TouchEventManager::trackTouchEvent("-[HVSortView onBestSellersHighlightedCanceled:]");
    HVSortButtons::showReleased(*sortBestSellersLabel(), m_bestSellersSortSelected);
}

void HVSortView::onReleaseDateHighlightedCanceled() {
    TouchEventManager::trackTouchEvent("-[HVSortView onReleaseDateHighlightedCanceled:]");
    HVSortButtons::showReleased(*sortReleaseDateLabel(), m_releaseDateSortSelected);
}

// Sets the Best Sellers look for a sort chosen elsewhere, with no tracking and no delegate call.
void HVSortView::activateBestSellers() {
    makeActive(Sort::BestSellers);
    showBestSellersChosen();
}

void HVSortView::activatePriceAscending() {
    makeActive(Sort::Price);
    showPriceDirection(true);
}

void HVSortView::activatePriceDescending() {
    makeActive(Sort::Price);
    showPriceDirection(false);
}

void HVSortView::activateReleaseDateAscending() {
    makeActive(Sort::ReleaseDate);
    showReleaseDateDirection(true);
}

void HVSortView::activateReleaseDateDescending() {
    makeActive(Sort::ReleaseDate);
    showReleaseDateDirection(false);
}
