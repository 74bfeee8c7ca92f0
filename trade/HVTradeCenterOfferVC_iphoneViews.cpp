// The trade estimate's views (what its storyboard scene holds) and their placement from the
// constraint constants the screen's behaviour reads and writes.
#include "trade/HVTradeCenterOfferVC_iphone.h"

#include "trade/HVTradeAmountRow.h"
#include "trade/HVTradeProductPanel.h"
#include "trade/HVTradeStyle.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVCountingLabel.h"
#include "shell/widgets/HVSceneLayout.h"
#include "shell/widgets/HVScreenAction.h"

#include "core/model/TradeCenterProduct.h"
#include "core/model/TradeCenterProductVariant.h"
#include "core/service/ServiceFacade.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Slider.h"

#include <algorithm>

using HVSceneLayout::layoutOnly;
using platform::LayoutAttribute;
using tradeamounts::whitePanel;
namespace style = tradestyle;

namespace {

// Box-art picture size in points; layoutScreen centres it vertically in the product card, so a
// kProductHeight under 100 would give it a negative top.
constexpr double kBoxArtWidth = 74;
constexpr double kBoxArtHeight = 100;
// Spacing for the two amount columns, passed to tradeamounts::layoutRow; height() is the value
// panel's starting height, and subTitleHeight and subAmountHeight are the starting heights of the
// credit column's two sub-labels.
constexpr tradeamounts::Metrics kAmounts{14, 18, 32, 6, 16, 22, 14};
// Starting values for the promotion's top and height constraints; layoutScreen reads the
// constraints, not these constants, so a later change to either constraint moves or collapses the
// promotion.
constexpr double kPromoTop = 12;
constexpr double kPromoHeight = 84;
constexpr double kGap = 12;
constexpr double kBannerHeight = 58;
// Height of each step line, so the three steps add 120 points to the content height.
constexpr double kStepHeight = 40;

// Stacked under the cancel button in this order.
constexpr const char* kSteps[] = {
    "1. Save this estimate to your account.",
    "2. Bring the item to a Vantorra store today.",
    "3. Walk out with cash or store credit.",
};

} // namespace

// Replaces the base view with a root view that is given layoutScreen as its layout method.
// buildViews must follow setView so the views go into the new root, and wireActions must follow
// buildViews because it dereferences every button and the slider it targets.
void HVTradeCenterOfferVC_iphone::loadView() {
    platform::ViewController::loadView();
    setView(HVSceneLayout::rootViewFor(self(), view()->frame(), &HVTradeCenterOfferVC_iphone::layoutScreen));
    buildViews();
    wireActions();
}

// The banner is added to the root after the non-device half's scroll view, so it is drawn over
// that half.
void HVTradeCenterOfferVC_iphone::buildViews() {
    view()->setBackgroundColor(style::paleBackground());
    buildNonDevicePanel();
    buildDevicePanel();
    buildBanner();
    buildConditionView();
}

// Makes one scrolling half of the screen: a vertically bouncing scroll view that layoutScreen
// sizes to the whole root, with a plain content view inside whose frame layoutScreen also sets.
// The controller is the scroll view's delegate through a weak pointer, so the scroll view does not
// keep the screen alive; hidden lets a half start out of sight.
void HVTradeCenterOfferVC_iphone::buildHalf(std::shared_ptr<platform::ScrollView>& scrollView,
                                            std::shared_ptr<platform::View>& contentView, bool hidden) {
    scrollView = std::make_shared<platform::ScrollView>();
    scrollView->setAlwaysBounceVertical(true);
    scrollView->setDelegate(std::weak_ptr<platform::ScrollViewDelegate>(self()));
    scrollView->setHidden(hidden);
    view()->addSubview(scrollView);
    contentView = std::make_shared<platform::View>();
    scrollView->addSubview(contentView);
}

void HVTradeCenterOfferVC_iphone::buildNonDevicePanel() {
    buildHalf(m_nonDeviceOfferScrollView, m_nonDeviceOfferContentView, false);
    // The content height starts at 0; layoutScreen writes the real stacked height back into this
    // constraint on every pass.
    m_nonDeviceOfferContentViewHeightConstraint = layoutOnly(
        m_nonDeviceOfferContentView, LayoutAttribute::Height, 0, "nonDeviceOfferContentViewHeightConstraint");

    m_nonDeviceImage = tradeproduct::makePicture();
    m_nonDeviceTitleLabel = style::makeLabel("", style::kBold, 18, style::darkGrey(), 3);
    m_nonDeviceConsoleLabel = style::makeLabel("", style::kBook, 14, style::grey());
    // Product card made of the picture, a title of up to three lines and a console line.
    m_nonDeviceView =
        tradeproduct::makePanel(m_nonDeviceImage, m_nonDeviceTitleLabel, m_nonDeviceConsoleLabel);
    m_nonDeviceOfferContentView->addSubview(m_nonDeviceView);

    m_nonDeviceTradeValueView = whitePanel();
    // layoutScreen sizes this panel from its height constraint, so clipping makes a smaller
    // constant cut the rows off instead of letting them spill over the promotion below.
    m_nonDeviceTradeValueView->setClipsToBounds(true);
    m_nonDeviceTradeValueViewHeightConstraint =
        layoutOnly(m_nonDeviceTradeValueView, LayoutAttribute::Height, kAmounts.height(),
                   "nonDeviceTradeValueViewHeightConstraint");
    m_nonDeviceTradeTitleLabel = tradeamounts::makeTitle("Trade Credit Value:");
    m_nonDeviceCashTradeTitleLabel = tradeamounts::makeTitle("Cash Value:");
    m_nonDeviceTradeAmountLabel = tradeamounts::makeCountingAmount(28, style::red());
    m_nonDeviceCashTradeAmountLabel = tradeamounts::makeCountingAmount(28, style::darkGrey());
    m_nonDeviceSubTradeTitleLabel = tradeamounts::makeSubTitle();
    // Only the credit column's sub-labels get height constraints; layoutRow receives these two
    // heights once for the whole row.
    m_nonDeviceSubTradeTitleLabelHeightConstraint =
        layoutOnly(m_nonDeviceSubTradeTitleLabel, LayoutAttribute::Height, kAmounts.subTitleHeight,
                   "nonDeviceSubTradeTitleLabelHeightConstraint");
    m_nonDeviceSubCashTradeTitleLabel = tradeamounts::makeSubTitle();
    m_nonDeviceSubTradeAmountLabel = style::makeLabel("", style::kBook, 16, style::darkGrey());
    m_nonDeviceSubTradeAmountLabelHeightConstraint =
        layoutOnly(m_nonDeviceSubTradeAmountLabel, LayoutAttribute::Height, kAmounts.subAmountHeight,
                   "nonDeviceSubTradeAmountLabelHeightConstraint");
    m_nonDeviceSubCashTradeAmountLabel = style::makeLabel("", style::kBook, 16, style::darkGrey());
    // The row comes from nonDeviceAmountRow, the same builder layoutScreen uses, so adding and
    // placing see the labels in the same order.
    tradeamounts::addRow(*m_nonDeviceTradeValueView, nonDeviceAmountRow());
    m_nonDeviceOfferContentView->addSubview(m_nonDeviceTradeValueView);

    // The promotion for games.
    m_noCaseRequiredView = std::make_shared<platform::View>();
    m_noCaseRequiredView->setBackgroundColor(platform::Color::whiteColor());
    // White card with a red 1.5-point border and 3-point corners; clipping keeps the labels inside
    // when the height constraint shrinks.
    m_noCaseRequiredView->layer().setBorderColor(style::red());
    m_noCaseRequiredView->layer().setBorderWidth(1.5);
    m_noCaseRequiredView->layer().setCornerRadius(3);
    m_noCaseRequiredView->setClipsToBounds(true);
    m_noCaseRequiredViewHeightConstraint = layoutOnly(m_noCaseRequiredView, LayoutAttribute::Height,
                                                      kPromoHeight, "noCaseRequiredViewHeightConstraint");
    m_noCaseRequiredViewTopConstraint =
        layoutOnly(m_noCaseRequiredView, LayoutAttribute::Top, kPromoTop, "noCaseRequiredViewTopConstraint");
    m_promoTitleLabel = style::makeLabel("NO CASE? NO PROBLEM.", style::kCondensedBold, 18, style::red());
    m_promoTextLabel =
        style::makeLabel("Bring the disc without its original case and we still take it in trade.",
                         style::kBook, 13, style::darkGrey(), 2);
    m_promoCloseButton = std::make_shared<platform::Button>();
    // A multiplication sign serves as the close glyph; wireActions sends its tap to
    // dismissSpecialPromoAction.
    m_promoCloseButton->setTitle("\u00d7", platform::ControlState::Normal);
    m_promoCloseButton->setTitleColor(style::grey(), platform::ControlState::Normal);
    m_promoCloseButton->titleLabel()->setFont(HVBrandFont::fontWithName(style::kBook, 24));
    for (const auto& item : std::initializer_list<std::shared_ptr<platform::View>>{
             m_promoTitleLabel, m_promoTextLabel, m_promoCloseButton})
        m_noCaseRequiredView->addSubview(item);
    m_nonDeviceOfferContentView->addSubview(m_noCaseRequiredView);

    m_nonDeviceSubmitBtn = style::makeRedButton("SAVE THIS TRADE");
    m_cancelButton = style::makeOutlineButton("CANCEL", style::grey());
    m_footnoteLabel =
        style::makeLabel("* Estimated values, good today only. The store confirms the final value "
                         "when it checks the item's condition.",
                         style::kBook, 11, style::grey(), 0);
    m_nonDeviceOfferContentView->addSubview(m_nonDeviceSubmitBtn);
    m_nonDeviceOfferContentView->addSubview(m_cancelButton);
    m_nonDeviceOfferContentView->addSubview(m_footnoteLabel);
    for (const char* step : kSteps) {
        auto label = style::makeLabel(step, style::kBook, 14, style::darkGrey());
        // Tag 1 is how layoutScreen picks out the steps: it stacks every content subview carrying
        // that tag, in subview order, so any other subview given tag 1 here would be stacked among
        // them.
        label->setTag(1);
        m_nonDeviceOfferContentView->addSubview(label);
    }
}

// Returns the credit column (title, counting amount, sub-title, sub-amount) followed by the cash
// column, the same way each time, since buildNonDevicePanel adds from it and layoutScreen places
// from it and the two must agree.
tradeamounts::Row HVTradeCenterOfferVC_iphone::nonDeviceAmountRow() const {
    return {{m_nonDeviceTradeTitleLabel, m_nonDeviceTradeAmountLabel, m_nonDeviceSubTradeTitleLabel,
             m_nonDeviceSubTradeAmountLabel},
            {m_nonDeviceCashTradeTitleLabel, m_nonDeviceCashTradeAmountLabel,
             m_nonDeviceSubCashTradeTitleLabel, m_nonDeviceSubCashTradeAmountLabel}};
}

// Red strip across the top of the root, hidden at first: the title spans the inner width, the
// trade value takes the left half and the cash value is right-aligned in the right half.
void HVTradeCenterOfferVC_iphone::buildBanner() {
    m_bannerView = std::make_shared<platform::View>();
    m_bannerView->setBackgroundColor(style::red());
    m_bannerView->setHidden(true);
    m_bannerTitleLabel = style::makeLabel("", style::kBold, 14, platform::Color::whiteColor());
    m_bannerTradeValueLabel = style::makeLabel("", style::kBook, 13, platform::Color::whiteColor());
    m_bannerCashValueLabel = style::makeLabel("", style::kBook, 13, platform::Color::whiteColor());
    m_bannerCashValueLabel->setTextAlignment(platform::TextAlignment::Right);
    for (const auto& item : std::initializer_list<std::shared_ptr<platform::View>>{
             m_bannerTitleLabel, m_bannerTradeValueLabel, m_bannerCashValueLabel})
        m_bannerView->addSubview(item);
    view()->addSubview(m_bannerView);
}

void HVTradeCenterOfferVC_iphone::wireActions() {
    // Each action reaches the screen through HVScreenAction::calling with the given member
    // function; both cancel buttons share onCancelOfferAction.
    const auto on = [screen = self()](void (HVTradeCenterOfferVC_iphone::*action)()) {
        return HVScreenAction::calling(screen, action);
    };
    const auto tapped = platform::ControlEvents::TouchUpInside;
    m_nonDeviceSubmitBtn->addTarget(this, on(&HVTradeCenterOfferVC_iphone::onSaveOtherOffer), tapped);
    m_deviceSubmitBtn->addTarget(this, on(&HVTradeCenterOfferVC_iphone::onSaveDeviceOffer), tapped);
    m_cancelButton->addTarget(this, on(&HVTradeCenterOfferVC_iphone::onCancelOfferAction), tapped);
    m_deviceCancelButton->addTarget(this, on(&HVTradeCenterOfferVC_iphone::onCancelOfferAction), tapped);
    m_promoCloseButton->addTarget(this, on(&HVTradeCenterOfferVC_iphone::dismissSpecialPromoAction), tapped);
    m_conditionInfoButton->addTarget(this, on(&HVTradeCenterOfferVC_iphone::onShowConditionAction), tapped);
    m_conditionCloseButton->addTarget(this, on(&HVTradeCenterOfferVC_iphone::onCloseConditionAction), tapped);
    // The value handler fires while the thumb moves; the end handler is registered for lifting
    // inside, lifting outside and cancelled touches, so it runs however the drag finishes.
    m_deviceConditionSlider->addTarget(this, on(&HVTradeCenterOfferVC_iphone::valueChanged),
                                       platform::ControlEvents::ValueChanged);
    m_deviceConditionSlider->addTarget(this, on(&HVTradeCenterOfferVC_iphone::onSliderUpdateEnd),
                                       tapped | platform::ControlEvents::TouchUpOutside |
                                           platform::ControlEvents::TouchCancel);
}

// Frames are set by hand, so every layout pass of the root redoes them from the current bounds.
void HVTradeCenterOfferVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    layoutScreen();
}

void HVTradeCenterOfferVC_iphone::layoutScreen() {
    // The root view already holds layoutScreen before buildViews runs, so a pass that comes
    // earlier finds no views and returns.
    if (!m_nonDeviceOfferScrollView)
        return;
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    // Inner width is clamped at 0, and each banner column is half of it; an inner width of 345
    // gives two 172.5-point columns.
    const double inner = std::max(0.0, width - 2 * kMargin);
    const double column = inner / 2;
    // Both halves fill the root; which one shows depends only on their hidden flags.
    m_nonDeviceOfferScrollView->setFrame(bounds);
    m_deviceOfferScrollView->setFrame(bounds);

    // Banner.
    m_bannerView->setFrame({{0, 0}, {width, kBannerHeight}});
    m_bannerTitleLabel->setFrame({{kMargin, 8}, {inner, 20}});
    m_bannerTradeValueLabel->setFrame({{kMargin, 30}, {column, 20}});
    m_bannerCashValueLabel->setFrame({{kMargin + column, 30}, {column, 20}});

    // Product.
    double y = 0;
    m_nonDeviceView->setFrame({{0, y}, {width, kProductHeight}});
    m_nonDeviceImage->setFrame(
        {{kMargin, (kProductHeight - kBoxArtHeight) / 2}, {kBoxArtWidth, kBoxArtHeight}});
    // Text starts 14 points to the right of the box art and runs to the right margin.
    const double textX = kMargin + kBoxArtWidth + 14;
    const double textWidth = std::max(0.0, width - textX - kMargin);
    // The title is measured at its own font and width, plus one point, and capped at 72 points.
    const double titleHeight = std::min(
        72.0, style::textHeight(m_nonDeviceTitleLabel->text(), style::kBold, 18, textWidth, true) + 1);
    // 22 is the 4-point gap plus the 18-point console line, so title and console are centred as
    // one block; a 40-point title in a 120-point card starts at (120 - 40 - 22) / 2 = 29.
    const double textTop = (kProductHeight - titleHeight - 22) / 2;
    m_nonDeviceTitleLabel->setFrame({{textX, textTop}, {textWidth, titleHeight}});
    m_nonDeviceConsoleLabel->setFrame({{textX, textTop + titleHeight + 4}, {textWidth, 18}});
    // One point is left between the product card and the amounts.
    y += kProductHeight + 1;

    // Amounts.
    const double valueHeight = m_nonDeviceTradeValueViewHeightConstraint->constant();
    const double subTitleHeight = m_nonDeviceSubTradeTitleLabelHeightConstraint->constant();
    const double subAmountHeight = m_nonDeviceSubTradeAmountLabelHeightConstraint->constant();
    m_nonDeviceTradeValueView->setFrame({{0, y}, {width, valueHeight}});
    tradeamounts::layoutRow(nonDeviceAmountRow(), kMargin, inner, kAmounts, subTitleHeight, subAmountHeight);
    y += valueHeight;

    // Promotion.
    const double promoTop = m_noCaseRequiredViewTopConstraint->constant();
    const double promoHeight = m_noCaseRequiredViewHeightConstraint->constant();
    // The promotion's top constant acts as a gap above it; with a top and height of 0, the
    // promotion adds only kGap to y.
    y += promoTop;
    m_noCaseRequiredView->setFrame({{kMargin, y}, {inner, promoHeight}});
    // Title and text keep 52 points clear on the right for the close button, which sits 4 points
    // in from the card's right edge; for a 345-point inner width the button spans x 305 to 341.
    m_promoTitleLabel->setFrame({{12, 10}, {inner - 52, 24}});
    m_promoTextLabel->setFrame({{12, 36}, {inner - 52, 40}});
    m_promoCloseButton->setFrame({{inner - 40, 4}, {36, 36}});
    y += promoHeight + kGap;

    // Save, cancel, how it works, the footnote.
    m_nonDeviceSubmitBtn->setFrame({{kMargin, y}, {inner, kButtonHeight}});
    y += kButtonHeight + 10;
    m_cancelButton->setFrame({{kMargin, y}, {inner, kButtonHeight}});
    // Cancel is followed by 18 points before the first step.
    y += kButtonHeight + kGap + 6;
    for (const auto& subview : m_nonDeviceOfferContentView->subviews())
        if (subview->tag() == 1) {
            subview->setFrame({{kMargin, y}, {inner, kStepHeight}});
            y += kStepHeight;
        }
    // The footnote is measured to its full wrapped height, with no cap.
    y += 6;
    const double footnoteHeight =
        style::textHeight(m_footnoteLabel->text(), style::kBook, 11, inner, true) + 1;
    m_footnoteLabel->setFrame({{kMargin, y}, {inner, footnoteHeight}});
    y += footnoteHeight + 20;
    // The final y, which includes 20 points of padding under the footnote, becomes the content
    // constraint, the content frame height and the scroll extent, so scrolling stops exactly at
    // that padding.
    m_nonDeviceOfferContentViewHeightConstraint->setConstant(y);
    m_nonDeviceOfferContentView->setFrame({{0, 0}, {width, y}});
    m_nonDeviceOfferScrollView->setContentSize({width, y});

    // The device half and the condition view are placed last, from the same width.
    layoutDevicePanel(width);
    layoutConditionView();
}
