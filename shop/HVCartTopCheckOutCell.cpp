/*
 * Builds the cart header row with fixed frames in the constructor. updateItemsInCartCount reads
 * the count from the facade, measures it into the width constraint and asks for layout.
 * layoutSubviews then reads that constraint's constant, so the caption sits right after a count of
 * any width. Check-out taps are passed to a weakly held delegate.
 */
#include "shop/HVCartTopCheckOutCell.h"

#include "shop/HVCartStyle.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVWidgetColor.h"

#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "platform/ui/LayoutConstraint.h"

using platform::Rect;

HVCartTopCheckOutCell::HVCartTopCheckOutCell(const std::string& reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    // Tapping the row itself draws no highlight; only the button acts.
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // Width 320 is only a start; the cart screen resets the width to its table's width.
    setFrame(Rect(0, 0, 320, kHeight));
    m_itemCountLabel = std::make_shared<platform::Label>(Rect(15, 0, 20, kHeight));
    m_itemCountLabel->setFont(HVBrandFont::fontWithName(HVBrandFont::kBold, 22));
    m_itemCountLabel->setTextColor(HVWidgetColor::ui(HVUtils::RedColor()));
    contentView()->addSubview(m_itemCountLabel);
    m_itemsInCartTextLabel = std::make_shared<platform::Label>(Rect(40, 0, 120, kHeight));
    m_itemsInCartTextLabel->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 15));
    m_itemsInCartTextLabel->setTextColor(HVWidgetColor::ui(HVUtils::DarkGrayColor()));
    contentView()->addSubview(m_itemsInCartTextLabel);
    m_itemCountWidth = std::make_shared<platform::LayoutConstraint>(
        m_itemCountLabel, platform::LayoutAttribute::Width, 20, "itemCountWidth");
    m_checkoutButton = HVCartStyle::checkoutButton("CHECK OUT");
    contentView()->addSubview(m_checkoutButton);
    m_checkoutButton->addTarget(
        this, [this](platform::Control&) { onCheckoutAction(); }, platform::ControlEvents::TouchUpInside);
}

void HVCartTopCheckOutCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const Rect bounds = contentView()->bounds();
    // The width comes from the constraint, not the label's frame, so a new measurement takes
    // effect here. For example, constant 25 puts the count at x 15, 25 wide, and the caption at x
    // 45.
    const double width = m_itemCountWidth->constant();
    m_itemCountLabel->setFrame(Rect(15, 0, width, bounds.height()));
    m_itemsInCartTextLabel->setFrame(Rect(15 + width + 5, 0, 140, bounds.height()));
    // Right-aligned 15 points from the edge and centred vertically: in a 320 by 64 row the button
    // sits at x 175, y 14.
    m_checkoutButton->setFrame(Rect(bounds.width() - 15 - 130, (bounds.height() - 36) / 2, 130, 36));
}

void HVCartTopCheckOutCell::updateItemsInCartCount() {
    auto facade = ServiceFacade::sharedInstance();
    // With no facade the row shows "0".
    const int count = facade ? facade->getCartItemCount() : 0;
    m_itemCountLabel->setText(std::to_string(count));
    // The width is measured with a practically unbounded 1e6 and the row's height, plus 1 point of
    // slack.
    m_itemCountWidth->setConstant(HVCartStyle::measuredWidth(m_itemCountLabel->text(), HVBrandFont::kBold,
                                                             *m_itemCountLabel, 1e6, kHeight) +
                                  1);
    // Only a count of exactly 1 is singular; 0 reads "items in cart".
    m_itemsInCartTextLabel->setText(count == 1 ? "item in cart" : "items in cart");
    // Needed so that layoutSubviews runs and applies the new width constant.
    setNeedsLayout();
}

void HVCartTopCheckOutCell::onCheckoutAction() {
    TouchEventManager::trackTouchEvent("-[HVCartTopCheckOutCell onCheckoutAction:]");
    // If the delegate is gone, the tap is only tracked.
    if (auto owner = m_delegate.lock())
        owner->topCheckOut();
}
