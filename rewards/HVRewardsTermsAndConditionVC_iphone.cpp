/*
 * Shows the legal text under a fixed title in a scroll view that always bounces vertically. The
 * text is handed in before the page appears. viewWillAppear sets it on the body label and measures
 * it into the height constraint's constant. viewDidLayoutSubviews then sets every frame by hand
 * from that constant and the view's bounds, so the constant is the store of the measured height
 * that layout reads.
 */
#include "rewards/HVRewardsTermsAndConditionVC_iphone.h"

#include "rewards/HVRewardsStyle.h"

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationBarAppearance.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"

namespace style = rewardsstyle;

namespace {

constexpr double kMargin = 16;

} // namespace

std::shared_ptr<HVRewardsTermsAndConditionVC_iphone> HVRewardsTermsAndConditionVC_iphone::create() {
    return std::make_shared<HVRewardsTermsAndConditionVC_iphone>();
}

void HVRewardsTermsAndConditionVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    setTitle("REWARDS");
    view()->setBackgroundColor(platform::Color::whiteColor());
    m_scrollView = std::make_shared<platform::ScrollView>();
    m_scrollView->setAlwaysBounceVertical(true);
    view()->addSubview(m_scrollView);
    m_termsTitleLabel = style::makeLabel("TERMS & CONDITIONS", style::kBold, 15, style::darkGrey());
    m_scrollView->addSubview(m_termsTitleLabel);
    m_termsBodyLabel = style::makeLabel("", style::kBook, 13, style::darkGrey());
    m_termsBodyLabel->setNumberOfLines(0);
    m_termsBodyLabel->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
    // Until the first layout, the body needs a width to wrap within, because viewWillAppear
    // measures within the label's current width: 320 less two 16 pt margins is 288.
    m_termsBodyLabel->setFrame({{kMargin, 48}, {320 - 2 * kMargin, 20}});
    m_termsBodyHeightConstraint =
        platform::LayoutConstraint::make(m_termsBodyLabel, platform::LayoutAttribute::Height, 20);
    m_scrollView->addSubview(m_termsBodyLabel);
}

void HVRewardsTermsAndConditionVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // From here on no navigation bar draws its bottom hairline: an empty shadow image for all of them.
    platform::NavigationBarAppearance::shared().shadowImage =
        platform::Image::imageWithColor(platform::Color::clearColor(), {0, 0});
    if (auto navigation = navigationController())
        navigation->navigationBar()->setNeedsDisplay();
    // The text is set again on every appearance, so a loadLegalText call between appearances shows
    // the next time. Its height is measured in kBook at the label's current width.
    m_termsBodyLabel->setText(m_legalText);
    m_termsBodyHeightConstraint->setConstant(style::fittedHeight(*m_termsBodyLabel, style::kBook));
    view()->setNeedsLayout();
}

void HVRewardsTermsAndConditionVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    const double inner = bounds.width() - 2 * kMargin;
    m_scrollView->setFrame(bounds);
    m_termsTitleLabel->setFrame({{kMargin, 16}, {inner, 20}});
    m_termsBodyLabel->setFrame({{kMargin, 48}, {inner, m_termsBodyHeightConstraint->constant()}});
    // The content height is the body's top of 48, its measured height and a 24 pt bottom margin: a
    // 300 pt body gives 372.
    m_scrollView->setContentSize({bounds.width(), 48 + m_termsBodyHeightConstraint->constant() + 24});
}
