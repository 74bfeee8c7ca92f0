/*
 * Builds one cart row in code and keeps it in step with its CartItem. loadCartProduct fills the
 * labels, shrinks the title to its text and restores the pick-up choice. The quantity steppers
 * write straight into the item and report each step's price change to the delegate. REMOVE asks
 * for confirmation before the facade removes the line. layoutSubviews places every view by hand,
 * reading the title height and total width from constraint objects whose constants the load sets.
 * create() runs awakeFromNib, which records the starting values that every later load restores.
 */
#include "shop/HVCartProductCell.h"

#include "shop/HVCartStyle.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVWidgetColor.h"

#include "core/model/CartItem.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

using platform::Rect;

namespace {

// The text column starts here, to the right of the image, which spans 15 to 75, plus a gap of 10.
constexpr double kLeft = 85;
constexpr double kStep = 28;
// These names are indexed by the variant's condition code, 0 to 6, and codes 3 and 5 both read
// "Download". platformAndConditionText shows "Unknown" for any other code.
constexpr const char* kConditionNames[] = {"Unknown",   "New",      "Pre-Owned",  "Download",
                                           "Pre-Order", "Download", "Refurbished"};

std::shared_ptr<platform::Label> makeLabel(const char* font, double size, const Color& colour) {
    auto label = std::make_shared<platform::Label>(Rect(0, 0, 100, 20));
    label->setFont(HVBrandFont::fontWithName(font, size));
    label->setTextColor(HVWidgetColor::ui(colour));
    return label;
}

std::shared_ptr<platform::Button> stepButton(const char* title) {
    auto button = std::make_shared<platform::Button>(Rect(0, 0, kStep, kStep));
    button->setTitle(title, platform::ControlState::Normal);
    button->setTitleColor(HVWidgetColor::ui(HVUtils::RedColor()), platform::ControlState::Normal);
    button->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kBold, 18));
    button->layer().setBorderWidth(1);
    button->layer().setBorderColor(HVWidgetColor::ui(HVUtils::LightGrayColor()));
    // A radius of half the 28-point side turns the square step button into a circle.
    button->layer().setCornerRadius(kStep / 2);
    return button;
}

std::shared_ptr<platform::Button> textButton(const char* title, double size) {
    auto button = std::make_shared<platform::Button>(Rect(0, 0, 100, 24));
    button->setTitle(title, platform::ControlState::Normal);
    button->setTitleColor(HVWidgetColor::ui(HVUtils::GrayColor()), platform::ControlState::Normal);
    button->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, size));
    button->setContentHorizontalAlignment(platform::ContentHorizontalAlignment::Left);
    return button;
}

std::shared_ptr<platform::ImageView> radioMark() {
    // The second image shows while the view is highlighted, which choosePickUp toggles.
    auto mark = std::make_shared<platform::ImageView>(platform::Image::imageNamed("radio_option_off"),
                                                      platform::Image::imageNamed("radio_option_on"));
    mark->setContentMode(platform::ContentMode::Center);
    return mark;
}

} // namespace

std::shared_ptr<HVCartProductCell> HVCartProductCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<HVCartProductCell>(reuseIdentifier);
    // awakeFromNib must follow the constructor: it records the default title height, total width
    // and row height that each load restores.
    cell->awakeFromNib();
    return cell;
}

HVCartProductCell::HVCartProductCell(const std::string& reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    setFrame(Rect(0, 0, 320, kDefaultHeight));
    m_image = std::make_shared<platform::ImageView>(Rect(15, 12, 60, 76));
    m_image->setContentMode(platform::ContentMode::ScaleAspectFit);
    contentView()->addSubview(m_image);
    // A title-less button on the image's frame makes a tap on the picture open the product page.
    m_select = std::make_shared<platform::Button>(Rect(15, 12, 60, 76));
    contentView()->addSubview(m_select);
    m_title = makeLabel(HVBrandFont::kBook, 16, HVUtils::DarkGrayColor());
    m_title->setNumberOfLines(2);
    m_title->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
    m_titleHeight = std::make_shared<platform::LayoutConstraint>(m_title, platform::LayoutAttribute::Height,
                                                                 kTitleHeight, "titleHeight");
    m_platform = makeLabel(HVBrandFont::kBook, 12, HVUtils::GrayColor());
    m_quantityCaption = makeLabel(HVBrandFont::kCondensedBold, 12, HVUtils::GrayColor());
    m_quantityCaption->setText("QTY");
    m_quantity = makeLabel(HVBrandFont::kBold, 16, HVUtils::DarkGrayColor());
    m_quantity->setTextAlignment(platform::TextAlignment::Center);
    m_minus = stepButton("-");
    m_plus = stepButton("+");
    m_remove = textButton("REMOVE", 12);
    m_remove->setContentHorizontalAlignment(platform::ContentHorizontalAlignment::Right);
    m_priceTitle = makeLabel(HVBrandFont::kCondensedBold, 13, HVUtils::DarkGrayColor());
    m_priceTitle->setText("PRICE");
    m_totalDots = makeLabel(HVBrandFont::kBook, 12, HVUtils::LightGrayColor());
    // Eighty dots, clipped to the width set in layoutSubviews, make a leader line between PRICE
    // and the total.
    m_totalDots->setText(std::string(80, '.'));
    m_totalDots->setLineBreakMode(platform::LineBreakMode::Clip);
    m_totalValue = makeLabel(HVBrandFont::kCondensedBook, 20, HVUtils::RedColor());
    m_totalValue->setTextAlignment(platform::TextAlignment::Right);
    m_totalWidth = std::make_shared<platform::LayoutConstraint>(
        m_totalValue, platform::LayoutAttribute::Width, kTotalWidth, "totalWidth");
    m_savedTitle = makeLabel(HVBrandFont::kCondensedBold, 12, HVUtils::GrayColor());
    m_savedTitle->setText("YOU SAVED");
    m_savedValue = makeLabel(HVBrandFont::kBook, 12, HVUtils::GrayColor());
    // No answer carries a saving: the row stays hidden rather than show a made-up figure.
    m_savedTitle->setHidden(true);
    m_savedValue->setHidden(true);
    m_pickUpImage = radioMark();
    // The leading spaces move the title clear of the radio mark, which is drawn at the same x.
    m_pickUpButton = textButton("      PICK UP IN STORE", 12);
    m_payOnlineImage = radioMark();
    m_payOnlineButton = textButton("      PAY ONLINE", 12);
    for (const std::shared_ptr<platform::View>& view : std::initializer_list<std::shared_ptr<platform::View>>{
             m_title, m_platform, m_quantityCaption, m_quantity, m_minus, m_plus, m_remove, m_priceTitle,
             m_totalDots, m_totalValue, m_savedTitle, m_savedValue, m_pickUpImage, m_pickUpButton,
             m_payOnlineImage, m_payOnlineButton})
        contentView()->addSubview(view);

    // A pointer to a member function lets one lambda shape bind all six buttons to their
    // TouchUpInside actions.
    auto bind = [this](const std::shared_ptr<platform::Button>& button, void (HVCartProductCell::*action)()) {
        button->addTarget(
            this, [this, action](platform::Control&) { (this->*action)(); },
            platform::ControlEvents::TouchUpInside);
    };
    bind(m_select, &HVCartProductCell::onProductSelectionAction);
    bind(m_minus, &HVCartProductCell::onMinusQuantityAction);
    bind(m_plus, &HVCartProductCell::onPlusQuantityAction);
    bind(m_remove, &HVCartProductCell::onRemoveItemAction);
    bind(m_pickUpButton, &HVCartProductCell::onPayAtStoreAction);
    bind(m_payOnlineButton, &HVCartProductCell::onPayOnlineAction);
}

void HVCartProductCell::awakeFromNib() {
    m_heightConstraintValue = m_titleHeight->constant();
    m_totalWidthConstraintValue = m_totalWidth->constant();
    // Each load first brings the row back to this height before the title may shrink it.
    m_defaultContentHeightValue = frame().height();
    // This flag stops a second REMOVE tap from opening another alert while one is showing.
    m_buttonSelected = false;
}

void HVCartProductCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    const double right = width - 15;
    const double titleHeight = m_titleHeight->constant();
    m_title->setFrame(Rect(kLeft, 12, right - kLeft, titleHeight));
    // With a title height of 20, the platform line goes at y 34, the quantity row at 56, the price
    // row at 92 and the pick-up row at 118 while the saved row is hidden.
    double y = 12 + titleHeight + 2;
    m_platform->setFrame(Rect(kLeft, y, right - kLeft, 16));
    y += 22;
    m_quantityCaption->setFrame(Rect(kLeft, y, 28, kStep));
    m_minus->setFrame(Rect(kLeft + 30, y, kStep, kStep));
    m_quantity->setFrame(Rect(kLeft + 30 + kStep, y, 30, kStep));
    m_plus->setFrame(Rect(kLeft + 60 + kStep, y, kStep, kStep));
    m_remove->setFrame(Rect(right - 70, y, 70, kStep));
    y += kStep + 8;
    const double total = m_totalWidth->constant();
    m_priceTitle->setFrame(Rect(kLeft, y, 42, 22));
    m_totalValue->setFrame(Rect(right - total, y, total, 22));
    // The dots fill the space between PRICE and the total, and never go below 0. For example,
    // width 320 and a total width of 140 leave 305 − 140 − 85 − 48 = 32.
    m_totalDots->setFrame(Rect(kLeft + 44, y, std::max(0.0, right - total - kLeft - 48), 22));
    y += 26;
    if (!m_savedValue->isHidden()) {
        m_savedTitle->setFrame(Rect(kLeft, y, 80, 18));
        m_savedValue->setFrame(Rect(right - 80, y, 80, 18));
        y += 22;
    }
    // Each pick-up option takes half the inner width. For example, a 320 row gives 145 each, with
    // PAY ONLINE starting at x 160.
    const double half = (width - 30) / 2;
    m_pickUpImage->setFrame(Rect(15, y, 20, 24));
    m_pickUpButton->setFrame(Rect(15, y, half, 24));
    m_payOnlineImage->setFrame(Rect(15 + half, y, 20, 24));
    m_payOnlineButton->setFrame(Rect(15 + half, y, half, 24));
}

std::string HVCartProductCell::platformAndConditionText(const ProductVariant& variant) {
    const auto code = static_cast<int>(variant.variantCondition());
    // The condition is read as a whole number, and any value outside 0 to 6 becomes "Unknown".
    const std::string condition = code >= 0 && code <= 6 ? kConditionNames[code] : "Unknown";
    const bool preRelease = variant.variantAvailability() == VariantAvailability::PreRelease;
    if (variant.platforms().empty())
        return preRelease ? "Pre-Order " + condition : condition;
    std::string text;
    for (const auto& platform : variant.platforms())
        text += (text.empty() ? "" : " ") + platform;
    text += " | ";
    if (preRelease)
        text += " Pre-Order";
    return text + " " + condition;
}

std::optional<Money> HVCartProductCell::lineTotal(const CartItem& item) {
    // A line with no variant or no price has no total, so the total label is left blank.
    if (!item.variant() || !item.variant()->variantPrice())
        return std::nullopt;
    // For example, 2999 cents at quantity 3 gives 8997 cents.
    return Money::fromCents(item.variant()->variantPrice()->cents() * item.quantity());
}

void HVCartProductCell::loadCartProduct(const std::shared_ptr<CartItem>& item) {
    auto frame = this->frame();
    // A reused cell returns to its recorded default height before the title is measured again.
    frame.size.height = m_defaultContentHeightValue;
    setFrame(frame);
    m_cartItem = item;
    if (!item)
        return;
    // The clamp is written into the shared item, so the cart itself then holds no more than
    // kMaxQuantity.
    if (item->quantity() > kMaxQuantity)
        item->setQuantity(kMaxQuantity);
    m_moneyFormatter =
        std::make_shared<platform::NumberFormatter>(platform::NumberFormatter::Style::Currency);

    const auto& product = item->product();
    // Names arrive with XML entities ("&amp;"), shown decoded as on the product page.
    m_title->setText(product ? HVUtils::stringByDecodingXMLEntities(product->name()) : std::string());
    // Before the first layout the title's frame is 0 wide, so the width of a 320 row is assumed
    // instead: 320 − 85 − 15 = 220.
    const double titleWidth = m_title->frame().width() > 0 ? m_title->frame().width() : 320 - kLeft - 15;
    const double measured = std::ceil(
        platform::TextLayout::measure(
            m_title->text(), HVBrandFont::fontWithName(HVBrandFont::kBook, m_title->font().pointSize()),
            {titleWidth, m_heightConstraintValue}, platform::LineBreakMode::TruncateMiddle)
            .height);
    // The frame shrinks by the difference from the recorded default, because it was just reset to
    // the default height. For example, a default of 40 and a measured height of 20 make the row 20
    // shorter. Any other case puts the default title height back.
    if (m_titleHeight->constant() > measured) {
        m_titleHeight->setConstant(measured);
        frame.size.height -= m_heightConstraintValue - measured;
        setFrame(frame);
    } else {
        m_titleHeight->setConstant(m_heightConstraintValue);
    }

    showLineTotal();
    // A pickUpMethod of 0 means pick up in store and 1 means pay online. Any other value leaves
    // the radio marks as the cell's previous use set them.
    if (item->pickUpMethod() == 0)
        choosePickUp(true);
    else if (item->pickUpMethod() == 1)
        choosePickUp(false);
    if (auto facade = ServiceFacade::sharedInstance())
        facade->loadImageFromURL(product ? product->getBoxArtURL() : std::nullopt, m_image);
    // The steppers count from this copy of the quantity, taken after the clamp.
    m_quantityValue = item->quantity();
    m_quantity->setText(std::to_string(m_quantityValue));
    // A line restored without its variant shows its title alone.
    m_platform->setText(item->variant() ? platformAndConditionText(*item->variant()) : std::string());
    m_buttonSelected = false;
    setNeedsLayout();
}

void HVCartProductCell::showLineTotal() {
    if (!m_moneyFormatter)
        m_moneyFormatter =
            std::make_shared<platform::NumberFormatter>(platform::NumberFormatter::Style::Currency);
    const auto total = m_cartItem ? lineTotal(*m_cartItem) : std::nullopt;
    m_totalValue->setText(total ? m_moneyFormatter->stringFromCents(total->cents()) : std::string());
    // The measured text width replaces the total width, bounded by the recorded default. A height
    // of 22 is used until the label has been laid out.
    m_totalWidth->setConstant(HVCartStyle::measuredWidth(
        m_totalValue->text(), HVBrandFont::kCondensedBook, *m_totalValue, m_totalWidthConstraintValue,
        m_totalValue->frame().height() > 0 ? m_totalValue->frame().height() : 22));
    setNeedsLayout();
}

void HVCartProductCell::choosePickUp(bool pickUp) {
    // The two flags are always opposite, and they make a tap on the option already chosen do
    // nothing.
    m_pickUpSelected = pickUp;
    m_payOnlineSelected = !pickUp;
    m_pickUpImage->setHighlighted(pickUp);
    m_payOnlineImage->setHighlighted(!pickUp);
}

void HVCartProductCell::onProductSelectionAction() {
    TouchEventManager::trackTouchEvent("-[HVCartProductCell onProductSelectionAction:]");
    if (auto owner = m_delegate.lock(); owner && m_cartItem)
        owner->gotoProductPage(m_cartItem->product());
}

void HVCartProductCell::onMinusQuantityAction() {
    TouchEventManager::trackTouchEvent("-[HVCartProductCell onMinusQuantityAction:]");
    if (!m_cartItem)
        return;
    // The quantity never goes below 1. A minus tap at 1 only shows the label and total again. Each
    // step reports one unit price to the delegate, or 0 without a price. For example, at 1999
    // cents, going from 3 to 2 reports −1999, and the footer drops by 19.99.
    if (m_quantityValue > 1) {
        --m_quantityValue;
        m_cartItem->setQuantity(m_quantityValue);
        const auto price = m_cartItem->variant() ? m_cartItem->variant()->variantPrice() : std::nullopt;
        if (auto owner = m_delegate.lock())
            owner->priceIncreaseBy(Money::fromCents(-(price ? price->cents() : 0)));
    }
    m_quantity->setText(std::to_string(m_quantityValue));
    showLineTotal();
}

void HVCartProductCell::onPlusQuantityAction() {
    TouchEventManager::trackTouchEvent("-[HVCartProductCell onPlusQuantityAction:]");
    if (!m_cartItem)
        return;
    // The quantity never goes above kMaxQuantity. A plus tap at the limit reports nothing to the
    // delegate.
    if (m_quantityValue < kMaxQuantity) {
        ++m_quantityValue;
        m_cartItem->setQuantity(m_quantityValue);
        const auto price = m_cartItem->variant() ? m_cartItem->variant()->variantPrice() : std::nullopt;
        if (auto owner = m_delegate.lock())
            owner->priceIncreaseBy(Money::fromCents(price ? price->cents() : 0));
    }
    m_quantity->setText(std::to_string(m_quantityValue));
    showLineTotal();
}

void HVCartProductCell::onRemoveItemAction() {
    TouchEventManager::trackTouchEvent("-[HVCartProductCell onRemoveItemAction:]");
    if (m_buttonSelected)
        return;
    m_buttonSelected = true;
    // shared_from_this needs the cell to be owned by a shared_ptr, as create() makes it. The alert
    // gets only a weak reference, so it does not keep the cell alive.
    auto self = std::static_pointer_cast<HVCartProductCell>(shared_from_this());
    // "No" is the cancel button at index 0 and "Yes" is at index 1, which is the index the
    // dismissal checks.
    platform::AlertView::create("Remove Item", "Are you sure you want to remove the item from your cart?",
                                std::weak_ptr<platform::AlertViewDelegate>(self), std::string("No"), {"Yes"})
        ->show();
}

void HVCartProductCell::alertViewDidDismissWithButtonIndex(platform::AlertView&, int buttonIndex) {
    // Clearing the flag on every dismissal lets REMOVE open the alert again.
    m_buttonSelected = false;
    if (buttonIndex != 1 || !m_cartItem)
        return;
    // The line leaves the facade's cart before the delegate hears of it, so the screen reloads
    // without that line.
    if (auto facade = ServiceFacade::sharedInstance())
        facade->removeCartItemFromCart(m_cartItem);
    if (auto owner = m_delegate.lock())
        owner->itemRemoved();
}

void HVCartProductCell::onPayAtStoreAction() {
    TouchEventManager::trackTouchEvent("-[HVCartProductCell onPayAtStoreAction:]");
    // A new choice is stored on the item as 0 for pick up or 1 for pay online, the same codes that
    // loadCartProduct reads back.
    if (m_pickUpSelected || !m_cartItem)
        return;
    choosePickUp(true);
    m_cartItem->setPickUpMethod(0);
}

void HVCartProductCell::onPayOnlineAction() {
    TouchEventManager::trackTouchEvent("-[HVCartProductCell onPayOnlineAction:]");
    if (m_payOnlineSelected || !m_cartItem)
        return;
    choosePickUp(false);
    m_cartItem->setPickUpMethod(1);
}
