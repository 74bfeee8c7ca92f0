/*
 * Builds the renew banner in code when no nib is registered: a dimmed, clipped backdrop holding a
 * white, shadowed panel with a heading, the renew or expired text and three buttons, all placed by
 * layoutSubviews. setupForRenew or setupForExpired puts the text in and asks for a new layout so
 * the panel grows to fit it. Each button logs its touch, does its own work and then calls
 * removeView, which fades the banner and detaches it only when the fade finished.
 */
#include "rewards/HVRenewUserView.h"

#include "core/service/Profile.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "rewards/HVRewardsStyle.h"
#include "rewards/HVRewardsWebPages.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewAnimator.h"

#include <algorithm>

namespace {

// Panel geometry in points: the panel sits kPanelInset from each side and kPanelTop below the
// banner's top, with kPadding inside it.
constexpr double kPanelInset = 16;
constexpr double kPanelTop = 28;
constexpr double kPadding = 18;
constexpr double kButtonHeight = 40;
constexpr double kButtonGap = 10;
constexpr double kHeadingHeight = 22;

} // namespace

std::shared_ptr<HVRenewUserView> HVRenewUserView::create() {
    // dynamic_pointer_cast yields null both when the registry loads nothing and when it loads some
    // other view type; either way the banner is built in code instead.
    auto view =
        std::dynamic_pointer_cast<HVRenewUserView>(platform::SceneRegistry::shared().loadNib(kNibName));
    return view ? view : makeFromNib();
}

std::shared_ptr<HVRenewUserView> HVRenewUserView::makeFromNib() {
    auto view = std::make_shared<HVRenewUserView>();
    // The subviews exist only after build, so layoutSubviews and the setup methods rely on this
    // step having run.
    view->build();
    return view;
}

HVRenewUserView::HVRenewUserView() = default;

void HVRenewUserView::build() {
    setBackgroundColor(platform::Color::withWhite(0.08, 0.82));
    setClipsToBounds(true);

    m_panel = std::make_shared<platform::View>();
    m_panel->setBackgroundColor(platform::Color::whiteColor());
    m_panel->layer().setCornerRadius(4);
    m_panel->layer().setShadowOpacity(0.4);
    m_panel->layer().setShadowRadius(6);
    m_panel->layer().setShadowOffset({0, 2});
    addSubview(m_panel);

    m_headingLabel = rewardsstyle::makeLabel("RENEW YOUR PRO MEMBERSHIP", rewardsstyle::kCondensedBold, 15,
                                             rewardsstyle::red());
    m_headingLabel->setTextAlignment(platform::TextAlignment::Center);
    m_panel->addSubview(m_headingLabel);

    m_titleLabel = rewardsstyle::makeLabel("", rewardsstyle::kBook, 15, rewardsstyle::darkGrey());
    m_titleLabel->setNumberOfLines(0);
    m_titleLabel->setTextAlignment(platform::TextAlignment::Center);
    m_panel->addSubview(m_titleLabel);

    m_renewNowButton = rewardsstyle::makeRedButton("RENEW NOW");
    m_remindMeButton = rewardsstyle::makeOutlineButton("REMIND ME LATER", rewardsstyle::grey());
    m_dontShowAgainButton = std::make_shared<platform::Button>();
    m_dontShowAgainButton->setTitle("DON'T SHOW AGAIN", platform::ControlState::Normal);
    m_dontShowAgainButton->setTitleColor(rewardsstyle::grey(), platform::ControlState::Normal);
    m_dontShowAgainButton->titleLabel()->setFont(platform::Font::fontWithName(rewardsstyle::kBook, 13));

    // One wiring path for all three buttons: a TouchUpInside handler that calls the given member
    // action, then the button goes into the panel.
    auto bind = [this](const std::shared_ptr<platform::Button>& button, void (HVRenewUserView::*action)()) {
        button->addTarget(
            this,
            [this, action](platform::Control&) {
                // The view may be the only owner left once it fades; keep it for the action.
                auto keep = shared_from_this();
                (this->*action)();
            },
            platform::ControlEvents::TouchUpInside);
        m_panel->addSubview(button);
    };
    bind(m_renewNowButton, &HVRenewUserView::onRenewNowBtn);
    bind(m_remindMeButton, &HVRenewUserView::onRemindMeBtn);
    bind(m_dontShowAgainButton, &HVRenewUserView::onDontShowAgainBtn);
}

void HVRenewUserView::layoutSubviews() {
    platform::View::layoutSubviews();
    // Returns early when build has not made the panel yet.
    if (!m_panel)
        return;
    const auto size = bounds().size;
    // std::max keeps both widths at zero or above on a banner narrower than the insets and
    // padding.
    const double width = std::max(0.0, size.width - 2 * kPanelInset);
    const double inner = std::max(0.0, width - 2 * kPadding);
    // The 10000 height bound lets the text take as many lines as it needs at the inner width.
    const double textHeight =
        platform::TextLayout::measure(m_titleLabel->text(), m_titleLabel->font(), {inner, 10000}).height;
    double y = kPadding;
    m_headingLabel->setFrame({{kPadding, y}, {inner, kHeadingHeight}});
    y += kHeadingHeight + 8;
    m_titleLabel->setFrame({{kPadding, y}, {inner, textHeight}});
    y += textHeight + 16;
    for (const auto& button : {m_renewNowButton, m_remindMeButton}) {
        button->setFrame({{kPadding, y}, {inner, kButtonHeight}});
        y += kButtonHeight + kButtonGap;
    }
    m_dontShowAgainButton->setFrame({{kPadding, y}, {inner, 30}});
    // Subtracting kButtonGap leaves 8 points below the don't-show button. On a 320-wide banner
    // with 40 points of text, the panel is 288 wide and 18+30+56+100+30+8 = 242 high.
    y += 30 + kPadding - kButtonGap;
    m_panel->setFrame({{kPanelInset, kPanelTop}, {width, y}});
}

void HVRenewUserView::setupForRenew() {
    m_titleLabel->setText(kRenewText);
    // The text's height sets the panel's height, so a new layout is needed.
    setNeedsLayout();
}

void HVRenewUserView::setupForExpired() {
    m_titleLabel->setText(kExpiredText);
    setNeedsLayout();
}

void HVRenewUserView::removeView() {
    // The completion holds the view only weakly; if the view is gone, or the fade was cut short,
    // it stays where it is.
    std::weak_ptr<platform::View> weak = weak_from_this();
    platform::ViewAnimator::animate(
        kFadeDuration, [this] { setAlpha(0); },
        [weak](bool finished) {
            if (auto self = weak.lock(); self && finished)
                self->removeFromSuperview();
        });
}

void HVRenewUserView::onRemindMeBtn() {
    TouchEventManager::trackTouchEvent("-[HVRenewUserView onRemindMeBtn:]");
    removeView();
}

void HVRenewUserView::onRenewNowBtn() {
    TouchEventManager::trackTouchEvent("-[HVRenewUserView onRenewNowBtn:]");
    HVRewardsWebPages::open(HVRewardsWebPages::renewalURL());
    removeView();
}

void HVRenewUserView::onDontShowAgainBtn() {
    TouchEventManager::trackTouchEvent("-[HVRenewUserView onDontShowAgainBtn:]");
    // Without a facade or profile, nothing is stored, but the banner still goes away.
    if (auto facade = ServiceFacade::existingInstance()) {
        if (auto profile = facade->user()->profile()) {
            profile->setHideExpiration(true);
            // Kept at once, so the choice outlives a program that ends before its next save.
            profile->persistUserSettings();
        }
    }
    removeView();
}
