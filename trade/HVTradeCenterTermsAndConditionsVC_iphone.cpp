/*
 * Shows a fixed legal text under a red title inside a vertical scroll view that bounces even when
 * the text fits. viewDidLoad builds the views and two height constraints, both starting at 0.
 * viewWillAppear fills the labels, measures the text at the current width and stores the label and
 * content heights in those constraints. placeViews turns the stored numbers into frames and the
 * scroll content size, and runs again after every layout pass.
 */
#include "trade/HVTradeCenterTermsAndConditionsVC_iphone.h"

#include "trade/HVTradeStyle.h"

#include "shell/widgets/HVSceneLayout.h"

#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace style = tradestyle;

namespace {

constexpr double kMargin = 15;
constexpr double kBottomPadding = 15;

} // namespace

// Returns a screen with no views yet; they are built in viewDidLoad.
std::shared_ptr<HVTradeCenterTermsAndConditionsVC_iphone> HVTradeCenterTermsAndConditionsVC_iphone::create() {
    auto screen = std::make_shared<HVTradeCenterTermsAndConditionsVC_iphone>();
    // The tab bar stays hidden for as long as the page is on the stack.
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
}

// The static local is built once, on the first call, and every call returns a reference to that
// same string.
const std::string& HVTradeCenterTermsAndConditionsVC_iphone::disclosureText() {
    static const std::string text =
        "* Prices valid today only. Prices do not include state taxes or fees, which are added where "
        "they apply. Trades must be in full working condition, with no missing parts, to receive the "
        "full value shown, and every trade is subject to the approval of the store manager on duty. Vantorra "
        "may stop accepting trades of any product "
        "or product line at any time and without notice. By trading a product, you release Vantorra from any "
        "claim about "
        "the product and about the data stored on it, including the loss of, or unauthorized access "
        "to, any personal data left on it. All trades are final. No dealers. Valid in select Vantorra "
        "stores only. Lumen Phone, Tune Pod and Slate Tab are trademarks of Brightline Devices, Inc., "
        "registered in the U.S. and other countries; the phones, music players and tablets named here "
        "are theirs, and Vantorra, Inc. is not affiliated with or endorsed by Brightline Devices, Inc. "
        "This offer cannot be combined with any other offer and is valid only for items that Vantorra "
        "normally accepts in trade, in the United States, Puerto Rico and Guam. Void where prohibited "
        "by law. Vantorra, Inc. may cancel, modify or suspend this offer at any time without notice. "
        "Lumora Rewards Pro 10% extra in-store credit applies only when trading games and "
        "accessories. It does not apply to the trade of systems or consumer electronics.";
    return text;
}

void HVTradeCenterTermsAndConditionsVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    setTitle("DISCLOSURES");
    view()->setBackgroundColor(platform::Color::whiteColor());
    m_scrollView = std::make_shared<platform::ScrollView>();
    m_scrollView->setAlwaysBounceVertical(true);
    view()->addSubview(m_scrollView);
    m_contentView = std::make_shared<platform::View>();
    m_scrollView->addSubview(m_contentView);
    // Its constant is the content view's height, which placeViews reads for the content frame and
    // the scroll content size; it stays 0 until viewWillAppear sets it.
    m_contentViewHeightConstraint = HVSceneLayout::layoutOnly(
        m_contentView, platform::LayoutAttribute::Height, 0, "contentViewHeightConstraint");
    m_titleLabel = style::makeLabel("", style::kCondensedBold, 19, style::red());
    m_contentView->addSubview(m_titleLabel);
    m_termsAndConditionsLabel = style::makeLabel("", style::kBook, kTextPointSize, style::darkGrey(), 0);
    m_termsAndConditionsLabel->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
    m_contentView->addSubview(m_termsAndConditionsLabel);
    // Its constant is the measured text height, which placeViews uses as the label frame's height.
    m_termsAndConditionsHeightConstraint =
        HVSceneLayout::layoutOnly(m_termsAndConditionsLabel, platform::LayoutAttribute::Height, 0,
                                  "termsAndConditionsHeightConstraint");
}

void HVTradeCenterTermsAndConditionsVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    m_titleLabel->setText(kTitleText);
    m_termsAndConditionsLabel->setText(disclosureText());
    // The label's width comes from the screen's width; measure within it.
    placeViews();
    const double height = style::labelTextHeight(*m_termsAndConditionsLabel, style::kBook);
    m_termsAndConditionsHeightConstraint->setConstant(height + 1);
    // Content height is the label's top, plus its stored height, plus the bottom padding. With the
    // label at 58 and a measured height of 400, it is 58 + 401 + 15 = 474. The label's y is read
    // after the first placeViews has put it at kLabelTop.
    m_contentViewHeightConstraint->setConstant(m_termsAndConditionsLabel->frame().y() +
                                               m_termsAndConditionsHeightConstraint->constant() +
                                               kBottomPadding);
    // Applies the new heights to the label, the content view and the scroll content size; the
    // first call only set the widths.
    placeViews();
}

// Re-places the views after each layout pass, for example after a change of bounds, using the
// stored heights. The text is not measured again here, so the heights stay those of the last
// appearance.
void HVTradeCenterTermsAndConditionsVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    placeViews();
}

void HVTradeCenterTermsAndConditionsVC_iphone::placeViews() {
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    m_scrollView->setFrame(bounds);
    // The title starts 18 points down and is 28 tall, so it ends at 46, 12 points above the text
    // label at kLabelTop (58). Both labels span the width less 15 on each side: 290 on a 320-wide
    // view.
    m_titleLabel->setFrame({{kMargin, 18}, {width - 2 * kMargin, 28}});
    m_termsAndConditionsLabel->setFrame(
        {{kMargin, kLabelTop}, {width - 2 * kMargin, m_termsAndConditionsHeightConstraint->constant()}});
    const double contentHeight = m_contentViewHeightConstraint->constant();
    m_contentView->setFrame({{0, 0}, {width, contentHeight}});
    // The content size matches the content view so the scroll view can reach the end of the text.
    m_scrollView->setContentSize({width, contentHeight});
}
