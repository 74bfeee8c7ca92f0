/*
 * Builds the sort bar table row in code and keeps its look in step with taps. create constructs
 * the cell, wire hooks each button's tap, press and press-ended events to the handlers, and
 * setUpSortView turns the flags off. Every tap goes through makeActive, which clears the other two
 * buttons and marks the tapped one. Price alone has a direction, flipped on each tap and kept
 * while another sort is active.
 */
#include "shop/HVSortViewCell.h"

#include "shop/HVSortButtons.h"

#include "shell/widgets/HVWidgetColor.h"

#include "core/service/TouchEventManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using platform::ControlEvents;

namespace {

constexpr double kNibWidth = 320;
constexpr double kNibHeight = 40;

// A press that ends without a tap inside: lifted outside, cancelled or dragged out. Each runs the
// Canceled handler to undo the pressed styling.
constexpr ControlEvents kPressEnded =
    ControlEvents::TouchUpOutside | ControlEvents::TouchCancel | ControlEvents::TouchDragExit;

// Removes any direction background, deselects the button and turns the label red. The Price
// direction flag is left alone, so a later Price tap flips from the direction it last showed.
void clearButton(platform::Button& button, platform::Label& label) {
    button.setBackgroundImage(nullptr, platform::ControlState::Normal);
    button.setSelected(false);
    label.setTextColor(HVWidgetColor::ui(HVUtils::RedColor()));
}

} // namespace

// wire runs after make_shared because it calls shared_from_this, which needs an owning shared_ptr
// and so cannot run in the constructor.
std::shared_ptr<HVSortViewCell> HVSortViewCell::create() {
    auto cell = std::make_shared<HVSortViewCell>(Private());
    cell->wire();
    cell->setUpSortView();
    return cell;
}

// The reuse identifier is the nib name; the buttons are built for a 320 by 40 bar and laid out
// again to the content view in layoutSubviews.
HVSortViewCell::HVSortViewCell(Private)
    : TableViewCell(platform::TableViewCellStyle::Default, kNibName),
      m_buttons(
          std::make_unique<HVSortButtons>(HVSortButtons::make(platform::Rect(0, 0, kNibWidth, kNibHeight)))) {
    setFrame(platform::Rect(0, 0, kNibWidth, kNibHeight));
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    contentView()->addSubview(m_buttons->container);
}

HVSortViewCell::~HVSortViewCell() = default;

void HVSortViewCell::wire() {
    // The closures capture only a weak pointer, because the cell owns the buttons through
    // m_buttons and a strong capture would keep it alive through them. A tap after the cell is
    // gone does nothing.
    std::weak_ptr<HVSortViewCell> weakSelf = std::static_pointer_cast<HVSortViewCell>(shared_from_this());
    auto on = [&](platform::Button& button, ControlEvents events, void (HVSortViewCell::*handler)()) {
        button.addTarget(
            this,
            [weakSelf, handler](platform::Control&) {
                if (auto cell = weakSelf.lock())
                    ((*cell).*handler)();
            },
            events);
    };
    on(*sortPriceButton(), ControlEvents::TouchUpInside, &HVSortViewCell::onSortPriceAction);
    on(*sortPriceButton(), ControlEvents::TouchDown, &HVSortViewCell::onPriceHighlighted);
    on(*sortPriceButton(), kPressEnded, &HVSortViewCell::onPriceHighlightedCanceled);
    on(*sortBestSellingButton(), ControlEvents::TouchUpInside, &HVSortViewCell::onSortBestSellingAction);
    on(*sortBestSellingButton(), ControlEvents::TouchDown, &HVSortViewCell::onBestSellingHighlighted);
    on(*sortBestSellingButton(), kPressEnded, &HVSortViewCell::onBestSellingHighlightedCanceled);
    on(*sortReleaseDateButton(), ControlEvents::TouchUpInside, &HVSortViewCell::onSortReleaseDate);
    on(*sortReleaseDateButton(), ControlEvents::TouchDown, &HVSortViewCell::onReleaseDateHighlighted);
    on(*sortReleaseDateButton(), kPressEnded, &HVSortViewCell::onReleaseDateHighlightedCanceled);
}

const std::shared_ptr<platform::Button>& HVSortViewCell::sortPriceButton() const {
    return m_buttons->priceButton;
}
const std::shared_ptr<platform::Label>& HVSortViewCell::sortPriceLabel() const {
    return m_buttons->priceLabel;
}
const std::shared_ptr<platform::Button>& HVSortViewCell::sortBestSellingButton() const {
    return m_buttons->bestSellersButton;
}
const std::shared_ptr<platform::Label>& HVSortViewCell::sortBestSellingLabel() const {
    return m_buttons->bestSellersLabel;
}
const std::shared_ptr<platform::Button>& HVSortViewCell::sortReleaseDateButton() const {
    return m_buttons->releaseDateButton;
}
const std::shared_ptr<platform::Label>& HVSortViewCell::sortReleaseDateLabel() const {
    return m_buttons->releaseDateLabel;
}

void HVSortViewCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    m_buttons->layout(contentView()->bounds());
}

void HVSortViewCell::setUpSortView() {
    m_buttons->setUpLabels();
    // With the direction false, the first Price tap flips it to true and shows kUpImage.
    m_priceSortAscending = false;
    m_priceSortSelected = false;
    m_bestSellingSortSelected = false;
    m_ReleaseDateSortSelected = false;
}

void HVSortViewCell::makeActive(Sort sort) {
    // Only the two sorts not chosen are cleared, so repeating the active sort keeps its button's
    // background, such as Price's direction image.
    if (sort != Sort::Price) {
        m_priceSortSelected = false;
        clearButton(*sortPriceButton(), *sortPriceLabel());
    }
    if (sort != Sort::BestSelling) {
        m_bestSellingSortSelected = false;
        clearButton(*sortBestSellingButton(), *sortBestSellingLabel());
    }
    if (sort != Sort::ReleaseDate) {
        m_ReleaseDateSortSelected = false;
        clearButton(*sortReleaseDateButton(), *sortReleaseDateLabel());
    }
    const auto white = platform::Color::whiteColor();
    switch (sort) {
    // Price is not set selected on the button; its chosen look is the direction background set
    // right after this call.
    case Sort::Price:
        m_priceSortSelected = true;
        sortPriceLabel()->setTextColor(white);
        break;
    case Sort::BestSelling:
        m_bestSellingSortSelected = true;
        sortBestSellingLabel()->setTextColor(white);
        sortBestSellingButton()->setSelected(true);
        break;
    case Sort::ReleaseDate:
        m_ReleaseDateSortSelected = true;
        sortReleaseDateLabel()->setTextColor(white);
        sortReleaseDateButton()->setSelected(true);
        break;
    }
}

void HVSortViewCell::onSortPriceAction() {
    TouchEventManager::trackTouchEvent("-[HVSortViewCell onSortPriceAction:]");
    makeActive(Sort::Price);
    // The flip uses the kept flag: up, then down, then Best Selling, then Price shows up again
    // because the flag was false.
    m_priceSortAscending = !m_priceSortAscending;
    sortPriceButton()->setBackgroundImage(
        platform::Image::imageNamed(m_priceSortAscending ? kUpImage : kDownImage),
        platform::ControlState::Normal);
}

void HVSortViewCell::onSortBestSellingAction() {
    TouchEventManager::trackTouchEvent("-[HVSortViewCell onSortBestSellingAction:]");
    makeActive(Sort::BestSelling);
}

void HVSortViewCell::onSortReleaseDate() {
    TouchEventManager::trackTouchEvent("-[HVSortViewCell onSortReleaseDate:]");
    makeActive(Sort::ReleaseDate);
}

void HVSortViewCell::onPriceHighlighted() {
    TouchEventManager::trackTouchEvent("-[HVSortViewCell onPriceHighlighted:]");
    HVSortButtons::showPressedPrice(*sortPriceLabel());
}

void HVSortViewCell::onBestSellingHighlighted() {
    TouchEventManager::trackTouchEvent("-[HVSortViewCell onBestSellingHighlighted:]");
    // The selected flag is passed along with the label; Price's press takes no flag.
    HVSortButtons::showPressed(*sortBestSellingLabel(), m_bestSellingSortSelected);
}

void HVSortViewCell::onReleaseDateHighlighted() {
    TouchEventManager::trackTouchEvent("-[HVSortViewCell onReleaseDateHighlighted:]");
    HVSortButtons::showPressed(*sortReleaseDateLabel(), m_ReleaseDateSortSelected);
}

void HVSortViewCell::onPriceHighlightedCanceled() {
    TouchEventManager::trackTouchEvent("-[HVSortViewCell onPriceHighlightedCanceled:]");
    // Runs for every kPressEnded event, handing over the selected flag as the pressed handlers do.
    HVSortButtons::showReleased(*sortPriceLabel(), m_priceSortSelected);
}

void HVSortViewCell::onBestSellingHighlightedCanceled() {
    TouchEventManager::trackTouchEvent("-[HVSortViewCell onBestSellingHighlightedCanceled:]");
    HVSortButtons::showReleased(*sortBestSellingLabel(), m_bestSellingSortSelected);
}

void HVSortViewCell::onReleaseDateHighlightedCanceled() {
    TouchEventManager::trackTouchEvent("-[HVSortViewCell onReleaseDateHighlightedCanceled:]");
    HVSortButtons::showReleased(*sortReleaseDateLabel(), m_ReleaseDateSortSelected);
}
