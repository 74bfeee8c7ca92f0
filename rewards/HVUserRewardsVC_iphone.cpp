/*
 * Builds and drives the member summary panel. loadView builds every view in code and wires both
 * buttons through weak references. viewDidLoad reads the user type once and fills the labels, and
 * viewDidLayoutSubviews places everything in fixed rows. A header tap flips m_isExpanded and asks
 * the delegate to expand or collapse. Expanding also calls handleUserExpiration, which may add one
 * HVRenewUserView to m_expandedView. The m_userType stored in viewDidLoad later decides whether
 * handleUserExpiration checks for an upcoming expiry.
 */
#include "rewards/HVUserRewardsVC_iphone.h"

#include "rewards/HVRenewUserView.h"
#include "rewards/HVRewardsStyle.h"

#include "core/service/Profile.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"

#include "platform/foundation/NumberFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace style = rewardsstyle;

namespace {

constexpr double kMargin = 16;
constexpr double kBadge = 60;
constexpr double kSummaryHeight = 150;

// Returns null when no ServiceFacade instance exists. Every caller treats that as having no
// member: it returns early or falls back to type 0.
std::shared_ptr<User> currentUser() {
    auto facade = ServiceFacade::existingInstance();
    return facade ? facade->user() : nullptr;
}

// Points as the member's signed count with the locale's grouping ("-1,250" for a negative balance).
std::string groupedPoints(std::int64_t points) {
    platform::NumberFormatter formatter(platform::NumberFormatter::Style::Decimal);
    formatter.setUsesGroupingSeparator(true);
    // The sign is kept apart from the formatter so negatives look the same in any locale: -1250
    // formats 1250 as "1,250" and then becomes "-1,250".
    const std::string magnitude =
        formatter.stringFromNumber(static_cast<double>(points < 0 ? -points : points));
    return (points < 0 ? "-" : "") + magnitude;
}

} // namespace

std::shared_ptr<HVUserRewardsVC_iphone> HVUserRewardsVC_iphone::create() {
    return std::make_shared<HVUserRewardsVC_iphone>();
}

void HVUserRewardsVC_iphone::loadView() {
    // The starting height is 44 + 150 + 110 = 304; the host sets the real size and layout follows
    // the bounds.
    auto root =
        std::make_shared<platform::View>(platform::Rect(0, 0, 320, kHeaderHeight + kSummaryHeight + 110));
    root->setBackgroundColor(platform::Color::whiteColor());
    root->setClipsToBounds(true);
    setView(root);
    m_activateBtn = std::make_shared<platform::Button>();
    // shared_from_this needs the controller to be owned by a shared_ptr, as create() ensures. The
    // handlers hold only a weak reference, so they never keep the panel alive, and a tap after it
    // is gone does nothing.
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    m_activateBtn->addTarget(
        m_activateBtn.get(),
        [weak](platform::Control&) {
            if (auto panel = std::static_pointer_cast<HVUserRewardsVC_iphone>(weak.lock()))
                panel->onLumoraRewardsButton();
        },
        platform::ControlEvents::TouchUpInside);
    root->addSubview(m_activateBtn);
    m_headerLabel = style::makeLabel("LUMORA REWARDS", style::kCondensedBold, 17, style::red());
    m_activateBtn->addSubview(m_headerLabel);
    m_expandImgView = std::make_shared<platform::ImageView>(platform::Image::imageNamed("icon_chevron_gray"));
    m_expandImgView->setContentMode(platform::ContentMode::Center);
    m_activateBtn->addSubview(m_expandImgView);

    m_userAccountTypeLbl = style::makeLabel("MEMBER", style::kCondensedBold, 28, style::darkGrey());
    root->addSubview(m_userAccountTypeLbl);
    m_radialImgView = std::make_shared<platform::ImageView>(nullptr);
    m_radialImgView->setContentMode(platform::ContentMode::ScaleAspectFit);
    root->addSubview(m_radialImgView);
    // Each call makes a grey caption and an empty bold value label and adds both to root; the
    // lambda is used only while loadView runs.
    const auto pair = [&root](const char* title, std::shared_ptr<platform::Label>& titleLabel,
                              std::shared_ptr<platform::Label>& valueLabel) {
        titleLabel = style::makeLabel(title, style::kBook, 12, style::grey());
        valueLabel = style::makeLabel("", style::kBold, 16, style::darkGrey());
        root->addSubview(titleLabel);
        root->addSubview(valueLabel);
    };
    pair("MEMBER #", m_memberNoTitleLbl, m_memberNoLbl);
    pair("AVAILABLE POINTS", m_pointsTitleLbl, m_pointsLbl);
    pair("LIFETIME POINTS", m_lifeTimePointsTitleLbl, m_lifeTimePointsLbl);
    m_redeemPointsBtn = style::makeRedButton("REDEEM POINTS", 15);
    m_redeemPointsBtn->addTarget(
        m_redeemPointsBtn.get(),
        [weak](platform::Control&) {
            if (auto panel = std::static_pointer_cast<HVUserRewardsVC_iphone>(weak.lock()))
                panel->redeemPointsBtnClicked();
        },
        platform::ControlEvents::TouchUpInside);
    root->addSubview(m_redeemPointsBtn);
    m_expandedView = std::make_shared<platform::View>();
    root->addSubview(m_expandedView);
}

void HVUserRewardsVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    // These values replace the member defaults. They must be set before setViewProUser paints the
    // root with m_expandedBtnColor, and before the header takes the collapsed grey below.
    m_expandedBtnColor = platform::Color::whiteColor();
    m_collapsedBtnColor = platform::Color(247 / 255.0, 247 / 255.0, 247 / 255.0, 1);
    // Keeps the point size that makeRedButton chose but switches the face to kBook.
    m_redeemPointsBtn->titleLabel()->setFont(
        platform::Font::fontWithName(style::kBook, m_redeemPointsBtn->titleLabel()->font().pointSize()));
    auto user = currentUser();
    // With no user the type is 0, which matches neither branch: the labels keep "MEMBER", show no
    // badge image and get no values.
    m_userType = user ? user->userType() : 0;
    if (m_userType == 4)
        setViewProUser();
    else if (m_userType == 3)
        setViewBasicUser();
    m_activateBtn->setBackgroundColor(m_collapsedBtnColor);
}

void HVUserRewardsVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    const double width = view()->bounds().width();
    m_activateBtn->setFrame({0, 0, width, kHeaderHeight});
    m_headerLabel->setFrame({kMargin, 0, width - 60, kHeaderHeight});
    m_expandImgView->setFrame({width - 36, 0, 20, kHeaderHeight});
    const double top = kHeaderHeight + 12;
    m_radialImgView->setFrame({kMargin, top, kBadge, kBadge});
    m_userAccountTypeLbl->setFrame({kMargin + kBadge + 12, top + 14, width - kBadge - 3 * kMargin, 32});
    // Example at width 320: column is 96, so captions start at x 16, 112 and 208. With top 56,
    // labelsTop is 126, the button spans y 172 to 212 and the expanded area begins at 224.
    const double column = (width - 2 * kMargin) / 3;
    const double labelsTop = top + kBadge + 10;
    const std::shared_ptr<platform::Label>* titles[] = {&m_memberNoTitleLbl, &m_pointsTitleLbl,
                                                        &m_lifeTimePointsTitleLbl};
    const std::shared_ptr<platform::Label>* values[] = {&m_memberNoLbl, &m_pointsLbl, &m_lifeTimePointsLbl};
    for (int i = 0; i < 3; ++i) {
        (*titles[i])->setFrame({kMargin + i * column, labelsTop, column - 4, 16});
        (*values[i])->setFrame({kMargin + i * column, labelsTop + 16, column - 4, 22});
    }
    const double buttonTop = labelsTop + 46;
    m_redeemPointsBtn->setFrame({kMargin, buttonTop, width - 2 * kMargin, 40});
    m_expandedView->setFrame(
        {0, buttonTop + 52, width, std::max(0.0, view()->bounds().height() - buttonTop - 52)});
    // Any banner fills the whole expanded area; showBanner adds at most one.
    for (const auto& banner : m_expandedView->subviews())
        banner->setFrame({0, 0, width, m_expandedView->bounds().height()});
}

void HVUserRewardsVC_iphone::setViewBasicUser() {
    m_userAccountTypeLbl->setText("BASIC");
    m_userAccountTypeLbl->setTextColor(platform::Color::blackColor());
    m_radialImgView->setImage(platform::Image::imageNamed("icon_lumora_radial_black"));
    setUserInfo();
}

void HVUserRewardsVC_iphone::setViewProUser() {
    m_userAccountTypeLbl->setText("PRO");
    m_userAccountTypeLbl->setTextColor(style::red());
    m_radialImgView->setImage(platform::Image::imageNamed("Icon_dashboard_lumora_radial"));
    for (const auto& title : {m_memberNoTitleLbl, m_pointsTitleLbl, m_lifeTimePointsTitleLbl})
        title->setTextColor(style::lightGrey());
    view()->setBackgroundColor(m_expandedBtnColor);
    setUserInfo();
}

void HVUserRewardsVC_iphone::setUserInfo() {
    auto user = currentUser();
    if (!user)
        return;
    // Signed: a negative balance reads as one, not as a count near 4.29 billion.
    m_lifeTimePointsLbl->setText(groupedPoints(user->lifeTimePoints()));
    m_pointsLbl->setText(groupedPoints(user->lumoraPoints()));
    m_memberNoLbl->setText(user->accountNumber());
}

void HVUserRewardsVC_iphone::onLumoraRewardsButton() {
    TouchEventManager::trackTouchEvent("-[HVUserRewardsVC_iphone onLumoraRewardsButton:]");
    // Expanding paints the header white, highlights the chevron and asks the host to open the
    // panel, then sets the flag and checks whether a renewal banner applies.
    if (!m_isExpanded) {
        m_activateBtn->setBackgroundColor(m_expandedBtnColor);
        m_expandImgView->setHighlighted(true);
        if (auto host = delegate())
            host->expandUserRewardsView();
        m_isExpanded = true;
        handleUserExpiration();
        return;
    }
    // When collapsing, the flag clears at once, but the header's colours are restored only when
    // the host runs the completion, after its collapse has finished.
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    if (auto host = delegate())
        host->collapseUserRewardsView([weak] {
            auto panel = std::static_pointer_cast<HVUserRewardsVC_iphone>(weak.lock());
            if (!panel)
                return;
            panel->m_activateBtn->setBackgroundColor(panel->m_collapsedBtnColor);
            panel->m_headerLabel->setTextColor(style::red());
            panel->m_expandImgView->setHighlighted(false);
        });
    m_isExpanded = false;
}

// The host can use this to set the state without any delegate call. Passing false only stores the
// flag and leaves the header's colours as they are.
void HVUserRewardsVC_iphone::setIsExpanded(bool expanded) {
    m_isExpanded = expanded;
    if (!expanded)
        return;
    m_activateBtn->setBackgroundColor(m_expandedBtnColor);
    m_expandImgView->setHighlighted(true);
    handleUserExpiration();
}

void HVUserRewardsVC_iphone::redeemPointsBtnClicked() {
    TouchEventManager::trackTouchEvent("-[HVUserRewardsVC_iphone redeemPointsBtnClicked:]");
    if (auto host = delegate())
        host->showRewardsCatalog();
}

void HVUserRewardsVC_iphone::handleUserExpiration() {
    auto user = currentUser();
    if (!user)
        return;
    // A profile with hideExpiration suppresses every banner; a missing profile does not.
    if (auto profile = user->profile(); profile && profile->hideExpiration())
        return;
    // A lapsed member gets the expired banner whatever the type; the expiring-soon banner is shown
    // only to type 4.
    if (user->isLapsed())
        showBanner(true);
    else if (m_userType == 4 && user->membershipWillExpireSoon())
        showBanner(false);
}

void HVUserRewardsVC_iphone::showBanner(bool expired) {
    // The tag lookup keeps repeated expansions from stacking banners, so no other subview may use
    // kBannerTag.
    if (view()->viewWithTag(kBannerTag))
        return;
    auto banner = HVRenewUserView::create();
    banner->setTag(kBannerTag);
    m_expandedView->addSubview(banner);
    if (expired)
        banner->setupForExpired();
    else
        banner->setupForRenew();
    // Asks for a layout pass so viewDidLayoutSubviews sizes the new banner to the expanded area.
    view()->setNeedsLayout();
}
