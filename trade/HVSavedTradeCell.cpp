/*
 * Builds and lays out one saved-trade row in code. The reuse identifier fixes for the cell's life
 * whether it is the expired variant, which shows the refresh button and icon, greys the credit
 * value and hides the disclosure arrow. updateFromTrade fills the labels from a quote and picks
 * the standard or PRO amounts. layoutSubviews then places everything through placeContent,
 * animating only when multi-select mode has flipped since the previous layout. Taps on the
 * checkbox and the refresh button go to the weakly held delegate.
 */
#include "trade/HVSavedTradeCell.h"

#include "trade/HVTradeStyle.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVSceneLayout.h"

#include "core/model/TradeOffer.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewAnimator.h"

#include <algorithm>
#include <cmath>

namespace style = tradestyle;

namespace {

// Side of the square picture, which is centred vertically at the content's left.
constexpr double kPictureSide = 74;
constexpr double kArrowWidth = 20;

} // namespace

// The expired flag is read from the identifier only here, so a dequeued cell never changes
// variant; any identifier other than the expired one gives an active cell.
HVSavedTradeCell::HVSavedTradeCell(const std::string& reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier),
      m_expired(reuseIdentifier == kExpiredIdentifier) {
    setBackgroundColor(platform::Color::whiteColor());
    const auto& content = contentView();
    m_image = std::make_shared<platform::ImageView>();
    m_image->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_image->setBackgroundColor(style::paleBackground());
    m_title = style::makeLabel("", style::kBold, 15, style::darkGrey(), 2);
    m_descriptionLbl = style::makeLabel("", style::kBook, 12, style::grey());
    m_proValueTitle = style::makeLabel("", style::kBook, 12, style::grey());
    // Reset in updateFromTrade to the caption's measured width; placeContent uses it as the upper
    // bound of the caption column.
    m_proValueTitleWidthConstraint = HVSceneLayout::layoutOnly(
        m_proValueTitle, platform::LayoutAttribute::Width, 0, "proValueTitleWidthConstraint");
    m_proValue = style::makeLabel("", style::kBold, 12, m_expired ? style::grey() : style::red());
    m_cashValueTitle = style::makeLabel("", style::kBook, 12, style::grey());
    m_cashValue = style::makeLabel("", style::kBold, 12, style::darkGrey());
    m_refreshOfferImage =
        std::make_shared<platform::ImageView>(platform::Image::imageNamed("icon_refresh_light"));
    m_refreshOfferImage->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_refreshOfferImage->setBackgroundColor(style::red());
    m_refreshOfferImage->layer().setCornerRadius(11);
    m_refreshOfferButton = std::make_shared<platform::Button>();
    m_refreshOfferButton->setTitle("REFRESH", platform::ControlState::Normal);
    m_refreshOfferButton->setTitleColor(style::red(), platform::ControlState::Normal);
    m_refreshOfferButton->titleLabel()->setFont(HVBrandFont::fontWithName(style::kBold, 11));
    m_refreshOfferButton->setContentVerticalAlignment(platform::ContentVerticalAlignment::Bottom);
    m_refreshOfferButton->setHidden(!m_expired);
    m_refreshOfferImage->setHidden(!m_expired);
    m_disclosureArrowBtn = std::make_shared<platform::Button>();
    m_disclosureArrowBtn->setImage(platform::Image::imageNamed("icon_chevron_gray"),
                                   platform::ControlState::Normal);
    m_disclosureArrowBtn->setUserInteractionEnabled(false);
    m_disclosureArrowBtn->setHidden(m_expired);
    m_disclosureArrowBtnRightConstraint = HVSceneLayout::layoutOnly(
        m_disclosureArrowBtn, platform::LayoutAttribute::Trailing, 16, "disclosureArrowBtnRightConstraint");
    for (const auto& item : std::initializer_list<std::shared_ptr<platform::View>>{
             m_image, m_title, m_descriptionLbl, m_proValueTitle, m_proValue, m_cashValueTitle, m_cashValue,
             m_refreshOfferImage, m_refreshOfferButton, m_disclosureArrowBtn})
        content->addSubview(item);

    // The checkbox sits on the cell itself, above the content.
    m_checkBtn = std::make_shared<platform::Button>();
    auto off = platform::Image::imageNamed("checkbox_off");
    m_checkBtn->setImage(off, platform::ControlState::Normal);
    m_checkBtn->setImage(platform::Image::imageNamed("checkbox_on"), platform::ControlState::Selected);
    m_checkBtn->setAdjustsImageWhenHighlighted(false);
    // The checkbox is its image plus 10 points each way, or 10 by 10 without an image, and its x
    // puts its centre at -kOffset / 2 = -21, off the left edge until placeContent moves it.
    const platform::Size size =
        off ? platform::Size{off->size().width + 10, off->size().height + 10} : platform::Size{10, 10};
    m_checkBtn->setFrame({{-kOffset / 2 - size.width / 2, 0}, size});
    addSubview(m_checkBtn);

    // The actions capture a raw pointer, so they hold no reference to the cell.
    auto* self = this;
    m_checkBtn->addTarget(
        this, [self](platform::Control&) { self->buttonSelected(); }, platform::ControlEvents::TouchUpInside);
    m_refreshOfferButton->addTarget(
        this, [self](platform::Control&) { self->onRefreshOffer(); }, platform::ControlEvents::TouchUpInside);
}

bool HVSavedTradeCell::isChecked() const {
    return m_checkBtn->isSelected();
}

void HVSavedTradeCell::setIsChecked(bool value) {
    m_checkBtn->setSelected(value);
}

void HVSavedTradeCell::updateFromTrade(const std::shared_ptr<TradeOffer>& trade) {
    m_trade = trade;
    // A null trade clears the ID and stops any spin but leaves the previous labels showing.
    m_cellID = trade ? trade->tradeQuoteID() : "";
    // A refresh's spin ends when the list shows its answer.
    m_refreshOfferImage->layer().removeAnimationForKey("rotationAnimation");
    if (!trade)
        return;
    m_title->setText(trade->title());
    m_descriptionLbl->setText(trade->productDetails());
    auto facade = ServiceFacade::sharedInstance();
    auto user = facade ? facade->user() : nullptr;
    Money credit = trade->creditAmount();
    Money cash = trade->cashAmount();
    // PRO captions and amounts appear only for a PRO member whose quote has different PRO amounts;
    // when both pairs match, a PRO member sees the standard captions too.
    const bool sameForPro =
        trade->creditAmount() == trade->proCreditAmount() && trade->cashAmount() == trade->proCashAmount();
    if (!sameForPro && user && user->userType() == User::kPro) {
        m_proValueTitle->setText("PRO Trade Credit Value:");
        m_cashValueTitle->setText("PRO Cash Value:");
        credit = trade->proCreditAmount();
        cash = trade->proCashAmount();
    } else {
        m_proValueTitle->setText("Trade Credit Value:");
        m_cashValueTitle->setText("Cash Value:");
    }
    m_proValue->setText(credit.formatted());
    m_cashValue->setText(cash.formatted());
    setIsChecked(trade->selectedTrade());
    // Measures the caption on one 18-point line of practically unlimited width, rounds up and adds
    // 1; e.g. a caption 131.2 points wide gives a constant of 133.
    const auto font = HVBrandFont::fontWithName(style::kBook, m_proValueTitle->font().pointSize());
    m_proValueTitleWidthConstraint->setConstant(
        std::ceil(platform::TextLayout::measure(m_proValueTitle->text(), font, {1e6, 18},
                                                platform::LineBreakMode::TruncateMiddle)
                      .width) +
        1);
    if (facade)
        facade->loadImageFromURL(std::optional<std::string>(trade->imageURL()), m_image);
    setNeedsLayout();
}

void HVSavedTradeCell::buttonSelected() {
    // The checkbox flips before the delegate hears of it, so the delegate reads the new state
    // through isChecked.
    m_checkBtn->setSelected(!m_checkBtn->isSelected());
    if (auto listener = delegate())
        listener->updateCellSelectionStatus(*this);
}

void HVSavedTradeCell::onRefreshOffer() {
    TouchEventManager::trackTouchEvent("-[HVSavedTradeCell onRefreshOffer:]");
    if (auto listener = delegate())
        listener->onRefreshOffer(*this);
}

void HVSavedTradeCell::prepareForReuse() {
    platform::TableViewCell::prepareForReuse();
    // With the last mode forgotten, the first layout after reuse places the content without the
    // slide animation.
    m_laidOutInMultiEditing.reset();
}

void HVSavedTradeCell::layoutSubviews() {
    platform::TableViewCell::layoutSubviews();
    // Entering or leaving multi-select slides the checkbox and the row's content into place.
    const bool multiEditing = isEditing() && m_isMultiEditing;
    // A change needs a previous layout: on the first layout the optional is empty and content is
    // placed directly; after that only a flip into or out of multi-select animates.
    const bool changed = m_laidOutInMultiEditing && *m_laidOutInMultiEditing != multiEditing;
    m_laidOutInMultiEditing = multiEditing;
    if (changed)
        platform::ViewAnimator::animate(kModeChangeDuration, [this] { placeContent(); });
    else
        placeContent();
}

void HVSavedTradeCell::placeContent() {
    const auto size = contentView()->bounds().size;
    const double centerY = size.height / 2;
    // Multi-select editing brings the checkbox in to x 28 (42 / 2 + 7) and sets the arrow constant
    // to -16; plain editing hides the arrow; otherwise the checkbox goes back to -21 and the arrow
    // shows unless the quote is expired.
    if (isEditing() && m_isMultiEditing) {
        m_checkBtn->setCenter({kOffset / 2 + 7, centerY});
        m_disclosureArrowBtnRightConstraint->setConstant(-16);
    } else if (isEditing()) {
        m_disclosureArrowBtn->setHidden(true);
    } else {
        m_checkBtn->setCenter({-kOffset / 2, centerY});
        m_disclosureArrowBtn->setHidden(m_expired);
        m_disclosureArrowBtnRightConstraint->setConstant(16);
    }
    // While the list is edited the table moves the content right, clear of the checkbox.
    const double x = 12;
    m_image->setFrame({{x, (size.height - kPictureSide) / 2}, {kPictureSide, kPictureSide}});
    const double textX = x + kPictureSide + 12;
    // right is where the arrow starts and the text ends; e.g. width 320 with the constant at 16
    // gives 320 - 16 - 20 = 284, while -16 clamps to 0 and gives 300.
    const double right =
        size.width - std::max(0.0, m_disclosureArrowBtnRightConstraint->constant()) - kArrowWidth;
    // Text starts at 98 (12 + 74 + 12) and stops 4 points short of the arrow, never below zero
    // width.
    const double textWidth = std::max(0.0, right - textX - 4);
    // An expired quote's refresh button stands at the right of its title and details.
    const double refreshX = size.width - 66;
    // Expired title and details stop 4 points before the arrow or the refresh button, whichever
    // comes first; e.g. width 320 gives refreshX 254 and a width of 254 - 98 - 4 = 152.
    const double headWidth = m_expired ? std::max(0.0, std::min(right, refreshX) - textX - 4) : textWidth;
    m_title->setFrame({{textX, 10}, {headWidth, 38}});
    m_descriptionLbl->setFrame({{textX, 48}, {headWidth, 16}});
    // The amounts keep their whole width: they are what the customer reads (also before deleting a
    // quote in multi-select mode, where the row is narrower); the captions give way first.
    const double valueWidth =
        std::ceil(std::max(platform::TextLayout::lineWidth(m_proValue->text(), m_proValue->font()),
                           platform::TextLayout::lineWidth(m_cashValue->text(), m_cashValue->font())));
    // The caption gets what is left after the wider amount and a 4-point gap, capped by its
    // measured width and floored at 0; e.g. textWidth 182, amount 60 and measured caption 133 give
    // 118, and the amount keeps 60.
    const double titleWidth =
        std::clamp(textWidth - valueWidth - 4, 0.0, m_proValueTitleWidthConstraint->constant());
    m_proValueTitle->setFrame({{textX, 66}, {titleWidth, 18}});
    m_proValue->setFrame({{textX + titleWidth + 4, 66}, {std::max(0.0, textWidth - titleWidth - 4), 18}});
    m_cashValueTitle->setFrame({{textX, 84}, {titleWidth, 18}});
    m_cashValue->setFrame({{textX + titleWidth + 4, 84}, {std::max(0.0, textWidth - titleWidth - 4), 18}});
    m_disclosureArrowBtn->setFrame({{right, centerY - 10}, {kArrowWidth, 20}});
    // The icon stands over the button's "REFRESH", which sits at the button's foot, both above the
    // values; the whole button, icon included, takes the tap.
    m_refreshOfferButton->setFrame({{refreshX, 8}, {62, 46}});
    // The 22-point icon is centred on the 62-point button (refreshX + 31 - 11) and sits 3 points
    // below its top.
    m_refreshOfferImage->setFrame({{refreshX + 31 - 11, 11}, {22, 22}});
}
