/*
 * Builds the cart's footer row in code and lays it out by hand, from top to bottom, in
 * layoutSubviews. The two LayoutConstraint objects only hold widths. showTotal and
 * loadCheckOutTotalSavings set their constants from the measured text, and layoutSubviews reads
 * them back to size the right-aligned value labels. Button taps are tracked and then passed to the
 * delegate, which is held weakly.
 */
#include "shop/HVCartCheckOutCell.h"

#include "shop/HVCartStyle.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVWidgetColor.h"

#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/ui/LayoutConstraint.h"

using platform::Rect;

namespace {

std::shared_ptr<platform::Label> makeLabel(const char* font, double size, const Color& colour) {
    // The starting 100×24 frame is replaced on the first layout.
    auto label = std::make_shared<platform::Label>(Rect(0, 0, 100, 24));
    label->setFont(HVBrandFont::fontWithName(font, size));
    label->setTextColor(HVWidgetColor::ui(colour));
    return label;
}

} // namespace

HVCartCheckOutCell::HVCartCheckOutCell(const std::string& reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    setFrame(Rect(0, 0, 320, kHeight));
    // The last row: nothing is ruled under the continue-shopping button.
    platform::EdgeInsets noRule;
    // A left inset far wider than any row pushes the separator out of view.
    noRule.left = 10000;
    setSeparatorInset(noRule);
    m_savingsTitle = makeLabel(HVBrandFont::kBook, 14, HVUtils::GrayColor());
    m_savingsTitle->setText("TOTAL SAVINGS");
    m_savingsValue = makeLabel(HVBrandFont::kBook, 14, HVUtils::GrayColor());
    m_totalTitle = makeLabel(HVBrandFont::kBold, 16, HVUtils::DarkGrayColor());
    m_totalTitle->setText("YOUR TOTAL");
    m_totalValue = makeLabel(HVBrandFont::kCondensedBook, 24, HVUtils::RedColor());
    m_totalValue->setTextAlignment(platform::TextAlignment::Right);
    m_savingsValue->setTextAlignment(platform::TextAlignment::Right);
    for (const auto& label : {m_savingsTitle, m_savingsValue, m_totalTitle, m_totalValue})
        contentView()->addSubview(label);
    // The savings value starts 80 wide and keeps that width until a saving is measured.
    m_savingsWidth = std::make_shared<platform::LayoutConstraint>(
        m_savingsValue, platform::LayoutAttribute::Width, 80, "savingsWidth");
    m_totalWidth = std::make_shared<platform::LayoutConstraint>(
        m_totalValue, platform::LayoutAttribute::Width, kTotalWidth, "totalWidth");
    m_checkoutButton = HVCartStyle::checkoutButton("CHECK OUT");
    m_continueButton = std::make_shared<platform::Button>(Rect(0, 0, 290, 30));
    m_continueButton->setTitle("CONTINUE SHOPPING", platform::ControlState::Normal);
    m_continueButton->setTitleColor(HVWidgetColor::ui(HVUtils::GrayColor()), platform::ControlState::Normal);
    m_continueButton->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, 14));
    contentView()->addSubview(m_checkoutButton);
    contentView()->addSubview(m_continueButton);
    m_checkoutButton->addTarget(
        this, [this](platform::Control&) { onCheckOutAction(); }, platform::ControlEvents::TouchUpInside);
    m_continueButton->addTarget(
        this, [this](platform::Control&) { onContinueShoppingAction(); },
        platform::ControlEvents::TouchUpInside);
    // Both savings labels stay hidden until a load brings a value, and layoutSubviews leaves out
    // their row while they are hidden.
    m_savingsTitle->setHidden(true);
    m_savingsValue->setHidden(true);
}

void HVCartCheckOutCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    const bool savings = !m_savingsValue->isHidden();
    // With savings hidden, the total row sits at y 14, the check-out button at 56 and
    // continue-shopping at 104. A shown savings row moves everything below it down by 24.
    double y = 14;
    if (savings) {
        m_savingsTitle->setFrame(Rect(15, y, 150, 20));
        // The label is right-aligned 15 from the edge using the measured width. For example, a 320
        // row and a width of 80 put it at x 225.
        m_savingsValue->setFrame(
            Rect(width - 15 - m_savingsWidth->constant(), y, m_savingsWidth->constant(), 20));
        y += 24;
    }
    m_totalTitle->setFrame(Rect(15, y, 150, 30));
    m_totalValue->setFrame(Rect(width - 15 - m_totalWidth->constant(), y, m_totalWidth->constant(), 30));
    y += 42;
    m_checkoutButton->setFrame(Rect(15, y, width - 30, 40));
    y += 48;
    m_continueButton->setFrame(Rect(15, y, width - 30, 30));
}

void HVCartCheckOutCell::loadCheckOutTotalSavings(std::optional<Money> savings, Money total) {
    m_totalPrice = total;
    m_savedPrice = savings;
    // Each load makes a new currency formatter, and showTotal reuses it.
    m_moneyFormater = std::make_shared<platform::NumberFormatter>(platform::NumberFormatter::Style::Currency);
    m_savingsTitle->setHidden(!savings);
    m_savingsValue->setHidden(!savings);
    if (savings) {
        m_savingsValue->setText(m_moneyFormater->stringFromCents(savings->cents()));
        m_savingsWidth->setConstant(
            HVCartStyle::measuredWidth(m_savingsValue->text(), HVBrandFont::kBook, *m_savingsValue, 200, 20));
    }
    showTotal();
}

void HVCartCheckOutCell::showTotal() {
    // updateTotalPrice can reach here before any load, so the formatter is made on first need.
    if (!m_moneyFormater)
        m_moneyFormater =
            std::make_shared<platform::NumberFormatter>(platform::NumberFormatter::Style::Currency);
    m_totalValue->setText(m_moneyFormater->stringFromCents(m_totalPrice.cents()));
    m_totalWidth->setConstant(HVCartStyle::measuredWidth(m_totalValue->text(), HVBrandFont::kCondensedBook,
                                                         *m_totalValue, kTotalWidth, 30));
    // The new width constant only takes effect in the next layoutSubviews.
    setNeedsLayout();
}

void HVCartCheckOutCell::updateTotalPrice(Money delta) {
    // For example, a total of 59.98 and a delta of −29.99 from a minus step show 29.99. The
    // savings figure is left as it was.
    m_totalPrice = m_totalPrice + delta;
    showTotal();
}

void HVCartCheckOutCell::onCheckOutAction() {
    TouchEventManager::trackTouchEvent("-[HVCartCheckOutCell onCheckOutAction:]");
    // If the delegate is gone, the tap is tracked and nothing else happens.
    if (auto owner = m_delegate.lock())
        owner->checkOut();
}

void HVCartCheckOutCell::onContinueShoppingAction() {
    TouchEventManager::trackTouchEvent("-[HVCartCheckOutCell onContinueShoppingAction:]");
    if (auto owner = m_delegate.lock())
        owner->goToShopping();
}
