// The estimate summary's views (what its storyboard scene holds) and their placement from the
// constraint constants the screen's behaviour reads and writes.
#include "trade/HVTradeCenterSummaryVC_iphone.h"

#include "trade/HVTradeAmountRow.h"
#include "trade/HVTradeProductPanel.h"
#include "trade/HVTradeStyle.h"

#include "stores/views/HVStoreView.h"

#include "shell/widgets/HVSceneLayout.h"
#include "shell/widgets/HVScreenAction.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

using HVSceneLayout::layoutOnly;
using platform::LayoutAttribute;
using tradeamounts::whitePanel;
namespace style = tradestyle;

namespace {

// Side margin used by every area. Inner width is the view width minus both margins, clamped at 0,
// so a 320-point view gives 290.
constexpr double kMargin = 15;
// Default height of the title area. It also centres the check mark even when the title constraint
// has been changed: (76 − 34) / 2 puts the mark's top at 21.
constexpr double kTitleHeight = 76;
constexpr double kCheckSize = 34;
constexpr double kBoxArtWidth = 66;
constexpr double kBoxArtHeight = 88;
constexpr double kProductPadding = 14;
constexpr double kDetailsHeight = 18;
// Metrics handed to the shared amount-row helpers. Its height() is the starting height of the
// amounts panel, and its sub-row heights seed the two sub-row constraints below.
constexpr tradeamounts::Metrics kAmounts{12, 18, 28, 4, 16, 20, 10};
constexpr double kExpiresHeight = 34;
constexpr double kLinksHeight = 30;
constexpr double kButtonHeight = 44;
constexpr double kSectionGap = 12;
constexpr double kTradeAnotherPadding = 15;
// Starting height of the home-store area, before any store card is placed in it.
constexpr double kHomeStoreDefaultHeight = 140;

} // namespace

// The root view comes from HVSceneLayout with layoutScreen as its layout step. Views are built
// before actions are wired because wireActions adds targets to buttons that buildViews creates.
void HVTradeCenterSummaryVC_iphone::loadView() {
    platform::ViewController::loadView();
    setView(
        HVSceneLayout::rootViewFor(self(), view()->frame(), &HVTradeCenterSummaryVC_iphone::layoutScreen));
    buildViews();
    wireActions();
}

// Creates every view once and attaches a layoutOnly constraint to the ones whose size can change.
// Those constraints carry only a constant. layoutScreen reads it to place frames, so changing a
// constant and laying out again is how an area is resized or collapsed.
void HVTradeCenterSummaryVC_iphone::buildViews() {
    view()->setBackgroundColor(style::paleBackground());
    m_scrollView = std::make_shared<platform::ScrollView>();
    m_scrollView->setAlwaysBounceVertical(true);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    // The scroll view's height is the view's height minus this constant, so 0 lets it fill the
    // whole view.
    m_scrollViewBottomConstraint =
        layoutOnly(m_scrollView, LayoutAttribute::Bottom, 0, "scrollViewBottomConstraint");
    view()->addSubview(m_scrollView);
    m_contentView = std::make_shared<platform::View>();
    m_scrollView->addSubview(m_contentView);
    // Starts at 0. layoutScreen overwrites it with the bottom of the last area on every pass.
    m_contentViewHeightConstraint =
        layoutOnly(m_contentView, LayoutAttribute::Height, 0, "contentViewHeightConstraint");

    // The title area: the estimate is saved.
    m_titleView = std::make_shared<platform::View>();
    m_titleView->setBackgroundColor(style::paleBackground());
    // Clipping keeps the labels from spilling out when the title constraint is set below 76. At 0
    // the area is also hidden.
    m_titleView->setClipsToBounds(true);
    m_titleViewHeightConstraint =
        layoutOnly(m_titleView, LayoutAttribute::Height, kTitleHeight, "titleViewHeightConstraint");
    m_titleImageView = std::make_shared<platform::ImageView>();
    m_titleImageView->setImage(platform::Image::imageNamed("green_check_mark_solid"));
    m_titleImageView->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_titleHeadingLabel =
        style::makeLabel("YOUR TRADE IS SAVED", style::kCondensedBold, 22, style::darkGrey());
    // Beside the check mark the heading is a little wider than a 320-point screen leaves it.
    m_titleHeadingLabel->setAdjustsFontSizeToFitWidth(true);
    // The 22-point heading may shrink to 17.6 points before it is cut off.
    m_titleHeadingLabel->setMinimumScaleFactor(0.8);
    m_titleSubLabel =
        style::makeLabel("Find it any time under Saved Trades.", style::kBook, 13, style::grey());
    for (const auto& item : std::initializer_list<std::shared_ptr<platform::View>>{
             m_titleImageView, m_titleHeadingLabel, m_titleSubLabel})
        m_titleView->addSubview(item);
    m_contentView->addSubview(m_titleView);

    // The product.
    m_productImageView = tradeproduct::makePicture();
    m_productTitleLabel = style::makeLabel("", style::kBook, 17, style::darkGrey(), 0);
    // 22 is the starting title height. The product panel only grows once this constant exceeds 66
    // (see the productHeight calculation).
    m_productTitleLabelHeightConstraint =
        layoutOnly(m_productTitleLabel, LayoutAttribute::Height, 22, "productTitleLabelHeightConstraint");
    m_productDetailsLabel = style::makeLabel("", style::kBook, 13, style::grey());
    m_productView = tradeproduct::makePanel(m_productImageView, m_productTitleLabel, m_productDetailsLabel);
    m_contentView->addSubview(m_productView);

    // The amounts: a main row and a sub row, trade credit on the left and cash on the right.
    m_offerValueView = whitePanel();
    m_offerValueViewHeightConstraint = layoutOnly(m_offerValueView, LayoutAttribute::Height,
                                                  kAmounts.height(), "offerValueViewHeightConstraint");
    m_tradeTitleLabel = tradeamounts::makeTitle();
    m_tradeValueLabel = style::makeLabel("", style::kCondensedBold, 26, style::red());
    m_cashTradeTitleLabel = tradeamounts::makeTitle();
    m_cashTradeValueLabel = style::makeLabel("", style::kCondensedBold, 26, style::darkGrey());
    m_tradeSubTitleLabel = tradeamounts::makeSubTitle();
    m_tradeSubTitleLabelHeightConstraint =
        layoutOnly(m_tradeSubTitleLabel, LayoutAttribute::Height, kAmounts.subTitleHeight,
                   "tradeSubTitleLabelHeightConstraint");
    m_tradeSubValueLabel = style::makeLabel("", style::kBold, 15, style::darkGrey());
    m_tradeSubValueLabelHeightConstraint =
        layoutOnly(m_tradeSubValueLabel, LayoutAttribute::Height, kAmounts.subAmountHeight,
                   "tradeSubValueLabelHeightConstraint");
    m_cashSubTitleLabel = tradeamounts::makeSubTitle();
    m_cashSubValueLabel = style::makeLabel("", style::kBold, 15, style::darkGrey());
    // The labels go into the panel as the same trade and cash columns that layoutRow positions
    // later, because both calls take their columns from amountRow.
    tradeamounts::addRow(*m_offerValueView, amountRow());
    m_offerValueView->setClipsToBounds(true);
    m_contentView->addSubview(m_offerValueView);

    m_expiresValueLabel = style::makeLabel("", style::kBold, 13, style::red());
    m_expiresValueLabel->setTextAlignment(platform::TextAlignment::Center);
    m_expiresValueLabel->setBackgroundColor(style::offWhite());
    m_contentView->addSubview(m_expiresValueLabel);

    // What to do next, the instructions and disclosures links, and the saved trades.
    m_saveTradesButtonView = whitePanel();
    // Starts at 0, but layoutScreen recomputes this constant from the panel's contents on every
    // pass. A value set anywhere else is overwritten by the next layout.
    m_saveTradesButtonViewHeightConstraint = layoutOnly(m_saveTradesButtonView, LayoutAttribute::Height, 0,
                                                        "saveTradesButtonViewHeightConstraint");
    m_saveTradeInformationLabel = style::makeLabel("", style::kBook, 14, style::darkGrey(), 0);
    // If the information text is taller than its height constraint allows, it is shortened in the
    // middle rather than at the end.
    m_saveTradeInformationLabel->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
    m_saveTradeInformationHeightConstraint = layoutOnly(m_saveTradeInformationLabel, LayoutAttribute::Height,
                                                        0, "saveTradeInformationHeightConstraint");
    m_instructionsButton = style::makeLinkButton("TRADE INSTRUCTIONS", 12);
    m_termsButton = style::makeLinkButton("DISCLOSURES", 12);
    m_viewSavedTradesButton = style::makeRedButton("VIEW SAVED TRADES");
    // 44 shows the saved-trades button. A constant of 0 hides it, and layoutScreen then leaves out
    // its space and the 8-point gap above it.
    m_savedTradesHeightConstraint = layoutOnly(m_viewSavedTradesButton, LayoutAttribute::Height,
                                               kButtonHeight, "savedTradesHeightConstraint");
    for (const auto& item : std::initializer_list<std::shared_ptr<platform::View>>{
             m_saveTradeInformationLabel, m_instructionsButton, m_termsButton, m_viewSavedTradesButton})
        m_saveTradesButtonView->addSubview(item);
    m_saveTradesButtonView->setClipsToBounds(true);
    m_contentView->addSubview(m_saveTradesButtonView);

    // The home store.
    m_homeStoreView = whitePanel();
    m_homeStoreViewHeightConstraint = layoutOnly(m_homeStoreView, LayoutAttribute::Height,
                                                 kHomeStoreDefaultHeight, "homeStoreViewHeightConstraint");
    m_homeStoreViewTitleImageView = std::make_shared<platform::ImageView>();
    m_homeStoreViewTitleImageView->setImage(platform::Image::imageNamed("store_home_icon"));
    m_homeStoreViewTitleImageView->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_homeStoreViewTitleLabel = style::makeLabel("YOUR HOME STORE", style::kBold, 11, style::grey());
    m_homeStoreView->addSubview(m_homeStoreViewTitleImageView);
    m_homeStoreView->addSubview(m_homeStoreViewTitleLabel);
    m_homeStoreView->setClipsToBounds(true);
    m_contentView->addSubview(m_homeStoreView);

    // Another trade.
    m_tradeAnotherProductView = std::make_shared<platform::View>();
    // 44 + 2 × 15 = 74, so the button sits with 15 points of padding above and below it.
    m_tradeAnotherProductViewHeightConstraint =
        layoutOnly(m_tradeAnotherProductView, LayoutAttribute::Height,
                   kButtonHeight + 2 * kTradeAnotherPadding, "tradeAnotherProductViewHeightConstraint");
    m_tradeAnotherButton = style::makeOutlineButton("TRADE ANOTHER PRODUCT", style::red());
    m_tradeAnotherButtonHeightConstraint = layoutOnly(m_tradeAnotherButton, LayoutAttribute::Height,
                                                      kButtonHeight, "tradeAnotherButtonHeightConstraint");
    m_tradeAnotherProductView->addSubview(m_tradeAnotherButton);
    m_tradeAnotherProductView->setClipsToBounds(true);
    m_contentView->addSubview(m_tradeAnotherProductView);
}

// Builds a new Row on each call from the same eight labels. The trade-credit column comes first,
// then cash, each as title, amount, sub-title and sub-amount.
tradeamounts::Row HVTradeCenterSummaryVC_iphone::amountRow() const {
    return {{m_tradeTitleLabel, m_tradeValueLabel, m_tradeSubTitleLabel, m_tradeSubValueLabel},
            {m_cashTradeTitleLabel, m_cashTradeValueLabel, m_cashSubTitleLabel, m_cashSubValueLabel}};
}

void HVTradeCenterSummaryVC_iphone::wireActions() {
    // Each button's action is made by HVScreenAction::calling from the screen's own shared
    // pointer, which self() returns, and a pointer to the matching action member.
    const auto on = [screen = self()](void (HVTradeCenterSummaryVC_iphone::*action)()) {
        return HVScreenAction::calling(screen, action);
    };
    const auto tapped = platform::ControlEvents::TouchUpInside;
    m_viewSavedTradesButton->addTarget(this, on(&HVTradeCenterSummaryVC_iphone::onViewSavedTradesAction),
                                       tapped);
    m_tradeAnotherButton->addTarget(this, on(&HVTradeCenterSummaryVC_iphone::onTradeAnotherProductAction),
                                    tapped);
    m_instructionsButton->addTarget(this, on(&HVTradeCenterSummaryVC_iphone::onTradeInstructionsAction),
                                    tapped);
    m_termsButton->addTarget(this, on(&HVTradeCenterSummaryVC_iphone::onTermsAndConditions), tapped);
}

// The base class runs first, then the frames are recomputed from the current constraint constants.
void HVTradeCenterSummaryVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    layoutScreen();
}

// Stacks the areas from top to bottom with a running y, taking each height from its constraint
// constant. It returns early while the views are not yet built.
void HVTradeCenterSummaryVC_iphone::layoutScreen() {
    if (!m_scrollView)
        return;
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    const double inner = std::max(0.0, width - 2 * kMargin);
    // Clamped at 0 so a bottom constant larger than the view cannot produce a negative height.
    m_scrollView->setFrame(
        {{0, 0}, {width, std::max(0.0, bounds.height() - m_scrollViewBottomConstraint->constant())}});

    double y = 0;
    // Title area.
    const double titleHeight = m_titleViewHeightConstraint->constant();
    m_titleView->setFrame({{0, y}, {width, titleHeight}});
    m_titleView->setHidden(titleHeight <= 0);
    m_titleImageView->setFrame({{kMargin, (kTitleHeight - kCheckSize) / 2}, {kCheckSize, kCheckSize}});
    // 15 + 34 + 12 = 61, so on a 320-point view the heading gets 320 − 61 − 15 = 244 points.
    const double titleTextX = kMargin + kCheckSize + 12;
    m_titleHeadingLabel->setFrame({{titleTextX, 18}, {width - titleTextX - kMargin, 26}});
    m_titleSubLabel->setFrame({{titleTextX, 44}, {width - titleTextX - kMargin, 18}});
    y += titleHeight;

    // Product.
    const double textX = kMargin + kBoxArtWidth + 14;
    const double textWidth = std::max(0.0, width - textX - kMargin);
    const double titleLabelHeight = m_productTitleLabelHeightConstraint->constant();
    // With the default title height of 22, the text needs 22 + 4 + 18 = 44, which is less than 88.
    // The panel therefore stays at 88 + 2 × 14 = 116.
    const double productHeight =
        std::max(kBoxArtHeight, titleLabelHeight + 4 + kDetailsHeight) + 2 * kProductPadding;
    m_productView->setFrame({{0, y}, {width, productHeight}});
    m_productImageView->setFrame({{kMargin, kProductPadding}, {kBoxArtWidth, kBoxArtHeight}});
    // Centres the title and details block vertically. In the default case this gives (116 − 22 − 4
    // − 18) / 2 = 36.
    const double textTop = (productHeight - titleLabelHeight - 4 - kDetailsHeight) / 2;
    m_productTitleLabel->setFrame({{textX, textTop}, {textWidth, titleLabelHeight}});
    m_productDetailsLabel->setFrame({{textX, textTop + titleLabelHeight + 4}, {textWidth, kDetailsHeight}});
    // The extra point leaves a one-point gap between the product panel and the amounts.
    y += productHeight + 1;

    // Amounts.
    const double offerHeight = m_offerValueViewHeightConstraint->constant();
    m_offerValueView->setFrame({{0, y}, {width, offerHeight}});
    // The sub-row heights come from their own constraints, so setting them to 0 collapses the
    // second row.
    tradeamounts::layoutRow(amountRow(), kMargin, inner, kAmounts,
                            m_tradeSubTitleLabelHeightConstraint->constant(),
                            m_tradeSubValueLabelHeightConstraint->constant());
    y += offerHeight;
    m_expiresValueLabel->setFrame({{0, y}, {width, kExpiresHeight}});
    // The expiry line is a fixed 34 points and is followed by a 12-point section gap.
    y += kExpiresHeight + kSectionGap;

    // What to do next.
    const double informationHeight = m_saveTradeInformationHeightConstraint->constant();
    const double savedTradesHeight = m_savedTradesHeightConstraint->constant();
    double inside = kSectionGap;
    m_saveTradeInformationLabel->setFrame({{kMargin, inside}, {inner, informationHeight}});
    inside += informationHeight + 4;
    // The instructions link has the longer caption.
    const double linkWidth = inner * 0.6;
    m_instructionsButton->setFrame({{kMargin, inside}, {linkWidth, kLinksHeight}});
    m_termsButton->setFrame({{kMargin + linkWidth, inside}, {inner - linkWidth, kLinksHeight}});
    inside += kLinksHeight;
    m_viewSavedTradesButton->setHidden(savedTradesHeight <= 0);
    // Only when the button shows does it add its 8-point gap and its height.
    if (savedTradesHeight > 0) {
        inside += 8;
        m_viewSavedTradesButton->setFrame({{kMargin, inside}, {inner, savedTradesHeight}});
        inside += savedTradesHeight;
    }
    inside += kSectionGap;
    // For example, an information height of 60 with the button shown gives 12 + 60 + 4 + 30 + 8 +
    // 44 + 12 = 170. With both at 0 the panel is 12 + 0 + 4 + 30 + 12 = 58.
    m_saveTradesButtonViewHeightConstraint->setConstant(inside);
    m_saveTradesButtonView->setFrame({{0, y}, {width, inside}});
    y += inside + kSectionGap;

    // Home store.
    const double homeHeight = m_homeStoreViewHeightConstraint->constant();
    m_homeStoreView->setFrame({{0, y}, {width, homeHeight}});
    m_homeStoreViewTitleImageView->setFrame({{kMargin, 4}, {14, 14}});
    m_homeStoreViewTitleLabel->setFrame({{kMargin + 20, 3}, {inner - 20, 16}});
    // The store card exists only once one has been created. It keeps its own height and sits
    // kStoreCardTop points down, under the heading.
    if (m_storeView)
        m_storeView->setFrame({{0, kStoreCardTop}, {width, m_storeView->frame().height()}});
    // The 12-point gap is added only while the home-store area has a height.
    y += homeHeight + (homeHeight > 0 ? kSectionGap : 0);

    // Another trade.
    const double anotherHeight = m_tradeAnotherProductViewHeightConstraint->constant();
    const double anotherButtonHeight = m_tradeAnotherButtonHeightConstraint->constant();
    m_tradeAnotherProductView->setFrame({{0, y}, {width, anotherHeight}});
    // The button's top is capped at the area's height, so in an area shorter than 15 points it
    // starts at that height instead of 15.
    m_tradeAnotherButton->setFrame(
        {{kMargin, std::min(kTradeAnotherPadding, anotherHeight)}, {inner, anotherButtonHeight}});
    m_tradeAnotherButton->setHidden(anotherButtonHeight <= 0);

    // The content ends with the last area, so the whole summary can be scrolled to.
    m_contentViewHeightConstraint->setConstant(m_tradeAnotherProductView->frame().y() + anotherHeight);
    const double contentHeight = m_contentViewHeightConstraint->constant();
    m_contentView->setFrame({{0, 0}, {width, contentHeight}});
    m_scrollView->setContentSize({width, contentHeight});
}
