/*
 * Drives the Rewards home screen through its appearance cycle. viewDidLoad builds the views and
 * the title. viewWillAppear re-arms the tap guard, re-observes sign-in and sign-out, asks the
 * server for fresh member data, and hides the points labels and the reminder. viewDidAppear then
 * draws the tier circle and springs the points in. updateScreenLayout alone maps the current
 * user's tier onto the visible faces, and every notification and server answer re-runs it. When
 * the circle finishes, m_returningFromSubview decides whether the reminder plays; the reminder
 * then runs as a chain of animations, each started from the previous one's completion.
 */
#include "rewards/HVRewardsHomeVC_iphone.h"

#include "core/service/AnalyticsEventFactory.h"
#include "core/service/Profile.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "rewards/HVRenewUserView.h"
#include "rewards/HVRewardsAboutProVC_iphone.h"
#include "rewards/HVRewardsCatalogSearching.h"
#include "rewards/HVRewardsStyle.h"
#include "rewards/HVRewardsWebPages.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"

#include "platform/foundation/NumberFormatter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageEffects.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerAnimation.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/Window.h"

#include <cmath>
#include <numbers>

namespace {

// UserDefaults flag read when the circle finishes; when it is true on a fresh visit, the reminder
// plays.
constexpr const char* kShowTutorialsKey = "ShowTutorials";
// Pi/2 radians. The reminder card is parked at minus this, a quarter turn back, and turns to
// identity when shown.
constexpr double kQuarterTurn = std::numbers::pi / 2;

// Null when the facade does not exist yet or has no user; callers then return early and leave the
// screen as it was.
std::shared_ptr<User> currentUser() {
    auto facade = ServiceFacade::existingInstance();
    return facade ? facade->user() : nullptr;
}

// Decimal style with grouping per the formatter's locale, so 12345 may read "12,345". The int64
// passes through double, which is exact up to 2^53.
std::string groupedPoints(std::int64_t points) {
    platform::NumberFormatter formatter(platform::NumberFormatter::Style::Decimal);
    return formatter.stringFromNumber(static_cast<double>(points));
}

} // namespace

std::shared_ptr<HVRewardsHomeVC_iphone> HVRewardsHomeVC_iphone::create() {
    return std::make_shared<HVRewardsHomeVC_iphone>();
}

HVRewardsHomeVC_iphone::HVRewardsHomeVC_iphone() = default;

HVRewardsHomeVC_iphone::~HVRewardsHomeVC_iphone() = default;

// shared_from_this needs the object to be owned by a shared_ptr, as create() makes it. Callbacks
// hold this weak pointer, so a late answer after release does nothing.
std::weak_ptr<HVRewardsHomeVC_iphone> HVRewardsHomeVC_iphone::weakSelf() {
    return std::static_pointer_cast<HVRewardsHomeVC_iphone>(shared_from_this());
}

// Lifecycle.

void HVRewardsHomeVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    // The constraint used next has no null check, so it must exist once the views are built.
    buildViews();
    // Older OS versions get the scroll view flush at 0. Newer ones get kScrollViewTop (64), which
    // is written only when the constant differs.
    if (HVUtilsUI::deviceVersionLessThan7())
        m_rewardsScrollViewTopConstraint->setConstant(0);
    else if (m_rewardsScrollViewTopConstraint->constant() != kScrollViewTop)
        m_rewardsScrollViewTopConstraint->setConstant(kScrollViewTop);

    // The title view already in place, if any, is read only for its width; it is replaced below.
    const auto& current = navigationItem().titleView();
    // Without a title view of its own the bar still needs room for the title.
    const double titleWidth = current ? current->frame().width() : kTitleWidth;
    auto title =
        rewardsstyle::makeLabel("LUMORA REWARDS", rewardsstyle::kDisplay, 18, rewardsstyle::darkGrey());
    // The font may shrink to 70% of 18 points, about 12.6, to fit the width.
    title->setAdjustsFontSizeToFitWidth(true);
    title->setMinimumScaleFactor(0.7);
    title->setFrame({{0, 0}, {titleWidth, 40}});
    title->setTextAlignment(platform::TextAlignment::Center);
    title->setBackgroundColor(platform::Color::clearColor());
    navigationItem().setTitleView(title);
}

void HVRewardsHomeVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // Lays out first so frames are current before updateScreenLayout fits label widths and
    // heights.
    view()->layoutIfNeeded();
    updateScreenLayout();
    if (HVUtilsUI::deviceVersionLessThan7()) {
        m_rewardsScrollViewBottomConstraint->setConstant(0);
        m_rotationReminderView->setHidden(true);
    }
    m_unactiveMemberBackgroundImageView->setBackgroundColor(
        platform::Color::patternImage(platform::Image::imageNamed("lmr_guest_bgpattern")));
    // Re-arms the tap guard. A button that navigated away left it true, and coming back must let
    // taps through again.
    m_buttonTocuched = false;
    observeUser();
    if (auto facade = ServiceFacade::existingInstance()) {
        auto weak = weakSelf();
        // Only the success path re-lays the screen. A failure keeps the layout drawn from the user
        // already held.
        facade->updateUserInformation(
            [weak](const std::shared_ptr<User>&, const platform::HttpResponse&) {
                if (auto self = weak.lock())
                    self->updateScreenLayout();
            },
            [](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {});
    }
    // Starts from the plain member background; updateBackgroundImage may then show the avatar one
    // at once or after its blur.
    m_activeMemberBackgroundImageView->setAlpha(1);
    m_activeMemberAvatarBackgroundImageView->setAlpha(0);
    updateBackgroundImage();
    // Hides the labels so the points entrance in viewDidAppear can fade them in. On older versions
    // both steps are skipped and the labels keep their state.
    if (!HVUtilsUI::deviceVersionLessThan7())
        for (const auto& label : {std::static_pointer_cast<platform::View>(m_memberShipLevelLabel),
                                  std::static_pointer_cast<platform::View>(m_currentPointsTitleLabel),
                                  std::static_pointer_cast<platform::View>(m_currentPointValueLabel),
                                  std::static_pointer_cast<platform::View>(m_lifeTimeRewardsMedal),
                                  std::static_pointer_cast<platform::View>(m_lifeTimePointsTitleLabel),
                                  std::static_pointer_cast<platform::View>(m_lifeTimePointsLabel)})
            label->setAlpha(0);
    // Parks the reminder on every appearance so it can slide in again after the circle.
    parkReminder();
}

void HVRewardsHomeVC_iphone::viewDidAppear(bool animated) {
    platform::ViewController::viewDidAppear(animated);
    AnalyticsEventFactory::rewardLanding();
    // The circle and the points entrance start together; the circle's finished stop may then start
    // the reminder.
    drawLumoraIcon();
    animatePointsText();
}

void HVRewardsHomeVC_iphone::viewWillDisappear(bool animated) {
    platform::ViewController::viewWillDisappear(animated);
    // Stops the circle on the way out so it does not keep running on a hidden screen.
    removeCircle();
}

void HVRewardsHomeVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    layoutFaces();
}

void HVRewardsHomeVC_iphone::observeUser() {
    // Observed again on each appearance: the tokens replace the earlier ones, so each change is heard once.
    auto weak = weakSelf();
    auto handler = [weak] {
        if (auto self = weak.lock())
            self->updateScreenLayout();
    };
    auto& center = platform::NotificationCenter::defaultCenter();
    m_signInObserver = center.addObserver("user.onSignIn", std::function<void()>(handler));
    m_signOutObserver = center.addObserver("user.onSignOut", std::function<void()>(handler));
}

// Start state that animateInReminder expects. The top constant is -kReminderHeight (-64), the
// strip is hidden, the arrow is transparent and the card is turned a quarter back.
void HVRewardsHomeVC_iphone::parkReminder() {
    m_rotationReminderViewTopConstraint->setConstant(-kReminderHeight);
    m_rotationReminderView->setHidden(true);
    m_whiteTurnArrowImageView->setAlpha(0);
    m_rotationView->setTransform(platform::AffineTransform::makeRotation(-kQuarterTurn));
    // Applied at once, so the strip is not seen sliding away when the page appears.
    m_rotationReminderView->superview()->layoutIfNeeded();
    view()->setNeedsLayout();
}

// Layout per tier.

void HVRewardsHomeVC_iphone::updateScreenLayout() {
    // Callable at any time from notifications and server answers; it does nothing before the view
    // loads or without a user.
    if (!isViewLoaded())
        return;
    auto user = currentUser();
    if (!user)
        return;
    namespace style = rewardsstyle;
    m_currentPointValueLabel->setText(groupedPoints(user->lumoraPoints()));
    m_lifeTimePointsLabel->setText(groupedPoints(user->lifeTimePoints()));

    // Each constraint is fitted to its label's current text in that label's font, so a changed
    // text resizes its slot here.
    m_upgradeToLabelWidthConstraint->setConstant(style::fittedWidth(*m_upgradeToLabel, style::kBook));
    m_smallProLabelWidthConstraint->setConstant(style::fittedWidth(*m_smallProLabel, style::kDisplay));
    m_moreLabelWidthConstring->setConstant(style::fittedWidth(*m_moreLabel, style::kCondensedBold));
    m_powerLabelWidthConstraint->setConstant(style::fittedWidth(*m_powerLabel, style::kCondensedBold));
    m_memberActivityLabelHeightConstraint->setConstant(style::fittedHeight(*m_memberActivityLabel));
    m_redeemRewardsLabelHeightConstraint->setConstant(style::fittedHeight(*m_redeemRewardsLabel));
    m_cardLabelHeightConstraint->setConstant(style::fittedHeight(*m_cardLabel));

    m_informationLabel->setText(kInformationText);

    // Guest and signed-in users get the sales face, Basic and Pro the member face. Any other value
    // leaves the faces as they were.
    const int tier = user->userType();
    switch (tier) {
    case User::kGuest:
    case User::kSignedIn:
        m_activeMemberBackgroundImageView->setHidden(true);
        m_unactiveMemberBackgroundImageView->setHidden(false);
        m_activeMemberView->setHidden(true);
        m_unactiveMemberView->setHidden(false);
        // The sign-in block shows only for guests; a signed-in non-member sees the sales face
        // without it.
        m_signInView->setHidden(tier != User::kGuest);
        break;
    case User::kBasic:
    case User::kPro:
        m_activeMemberBackgroundImageView->setHidden(false);
        m_unactiveMemberBackgroundImageView->setHidden(true);
        m_activeMemberView->setHidden(false);
        m_unactiveMemberView->setHidden(true);
        // Hidden for Pro, shown for Basic.
        m_upgradeToProView->setHidden(tier == User::kPro);
        m_memberShipLevelLabel->setText(tier == User::kPro ? "PRO" : "BASIC");
        m_memberShipLevelLabel->setTextColor(tier == User::kPro ? style::red()
                                                                : platform::Color::whiteColor());
        break;
    default:
        break;
    }

    // A banner appears only for a lapsed member whose profile does not ask to hide expiration; a
    // missing profile counts as not hidden. A lapsed Basic member gets the renew setup and a
    // lapsed Pro member the expired one.
    if (tier == User::kBasic || tier == User::kPro) {
        auto profile = user->profile();
        const bool hidden = profile && profile->hideExpiration();
        if (user->isLapsed() && !hidden) {
            if (tier == User::kBasic)
                displayRenew();
            else
                displayExpired();
        }
    }

    // Once a user change lands here, a sign-in screen left on top of this stack is popped.
    if (auto navigation = navigationController()) {
        auto visible = navigation->visibleViewController();
        if (visible && visible->className() == "HVLoginVC_iphone")
            navigation->popViewControllerAnimated(true);
    }
    // Only while the member sees this screen: a late answer must not bring the bar back over a screen
    // pushed meanwhile, or another tab, that hides it.
    if (auto tabBar = tabBarController(); tabBar && isOnTop())
        tabBar->tabBar()->setHidden(false);
    view()->setNeedsLayout();
}

// Both must hold: this screen is the top of its stack, and it is appearing or has appeared. A
// pushed screen, or this one leaving, gives false.
bool HVRewardsHomeVC_iphone::isOnTop() const {
    auto navigation = navigationController();
    if (!navigation || navigation->topViewController().get() != this)
        return false;
    return appearance() == Appearance::Appearing || appearance() == Appearance::Appeared;
}

// Three outcomes. Without an avatar background the plain image stays. A background that is ready
// shows at once. Otherwise the avatar is drawn, blurred and faded in over 0.25 s.
void HVRewardsHomeVC_iphone::updateBackgroundImage() {
    auto user = currentUser();
    if (!user || !isViewLoaded() || !user->isLMRUser())
        return;
    auto profile = user->profile();
    if (!profile || !profile->hasAvatarBackground()) {
        m_activeMemberBackgroundImageView->setAlpha(1);
        m_activeMemberAvatarBackgroundImageView->setAlpha(0);
        return;
    }
    if (auto ready = profile->avatarBackground()) {
        m_activeMemberAvatarBackgroundImageView->setImage(ready);
        m_activeMemberBackgroundImageView->setAlpha(0);
        m_activeMemberAvatarBackgroundImageView->setAlpha(1);
        return;
    }
    auto window = view()->window();
    // The square side is twice the window width, so a 375-point window gives 750×750. The main
    // screen is used when the view is not in a window.
    const double side = 2 * (window ? window->bounds().width() : platform::Screen::main().bounds().width());
    auto avatar = profile->avatar();
    // No avatar, or a zero width, leaves the plain background set in viewWillAppear.
    if (!avatar || side <= 0)
        return;
    // Scale 1.0 and not opaque, so the image is side by side pixels.
    platform::ImageContext context({side, side}, false, 1.0);
    context.context().drawImage(*avatar, {{0, 0}, {side, side}});
    auto weak = weakSelf();
    // The blurred image arrives in the callback. The weak pointer drops it if the screen is gone,
    // and a null image leaves the plain background showing.
    platform::ImageEffects::applyBlurAsync(
        context.image(), Profile::kAvatarBlurRadius, platform::Color::withWhite(0, 0.5), 1.0,
        [weak](platform::ImagePtr blurred) {
            auto self = weak.lock();
            if (!self || !blurred)
                return;
            self->m_activeMemberAvatarBackgroundImageView->setImage(blurred);
            platform::ViewAnimator::animate(0.25, [self] {
                self->m_activeMemberBackgroundImageView->setAlpha(0);
                self->m_activeMemberAvatarBackgroundImageView->setAlpha(1);
            });
        });
}

// The banner.

void HVRewardsHomeVC_iphone::displayRenew() {
    addBanner(false);
}

void HVRewardsHomeVC_iphone::displayExpired() {
    addBanner(true);
}

// The same banner object comes back each time; once its own buttons faded it, it stays invisible.
void HVRewardsHomeVC_iphone::addBanner(bool expired) {
    // Detached before it is set up again, so repeated layouts keep a single banner under
    // m_memberView.
    if (m_renewUserVC)
        m_renewUserVC->removeFromSuperview();
    else
        m_renewUserVC = HVRenewUserView::create();
    // Covers the member view at its size at this moment.
    m_renewUserVC->setFrame({{0, 0}, m_memberView->frame().size});
    if (expired)
        m_renewUserVC->setupForExpired();
    else
        m_renewUserVC->setupForRenew();
    m_memberView->addSubview(m_renewUserVC);
}

// Actions.

bool HVRewardsHomeVC_iphone::beginGuardedAction() {
    // The first call sets the flag and returns true. Every later call returns false until
    // viewWillAppear clears it, so a double tap navigates once.
    if (m_buttonTocuched)
        return false;
    m_buttonTocuched = true;
    return true;
}

void HVRewardsHomeVC_iphone::onLearnMoreAction() {
    TouchEventManager::trackTouchEvent("-[HVRewardsHomeVC_iphone onLearnMoreAction:]");
    if (beginGuardedAction()) {
        AnalyticsEventFactory::rewardsButtonTap("Learn More", "");
        performSegueWithIdentifier(kLearnMoreSegue);
    }
    // Set whether or not the tap navigated, so the next finished circle skips the reminder once
    // and clears the flag.
    m_returningFromSubview = true;
}

// Not guarded: each tap logs the event and opens the activation page.
void HVRewardsHomeVC_iphone::onActivateAction() {
    TouchEventManager::trackTouchEvent("-[HVRewardsHomeVC_iphone onActivateAction:]");
    AnalyticsEventFactory::activateAccountBtn("rewards");
    HVRewardsWebPages::open(HVRewardsWebPages::activationURL());
    m_returningFromSubview = true;
}

void HVRewardsHomeVC_iphone::onSignInAction() {
    TouchEventManager::trackTouchEvent("-[HVRewardsHomeVC_iphone onSignInAction:]");
    if (beginGuardedAction()) {
        // Presented modally over the root tab bar, not pushed on this stack.
        auto signIn = platform::Storyboard::named("Home~iphone")
                          .instantiateViewControllerWithIdentifier("SignInViewController");
        auto tabBar = HVUtilsUI::getRootTabBarController();
        if (signIn && tabBar) {
            std::weak_ptr<HVTabBarController_iphone> weakTabBar = tabBar;
            // After presentation the dashboard is activated through a weak pointer, in case the
            // tab bar is gone by then.
            tabBar->presentViewController(signIn, true, [weakTabBar] {
                if (auto bar = weakTabBar.lock())
                    bar->activateDashboard();
            });
        }
    }
    m_returningFromSubview = true;
}

void HVRewardsHomeVC_iphone::onUpgradeToProAction() {
    TouchEventManager::trackTouchEvent("-[HVRewardsHomeVC_iphone onUpgradeToProAction:]");
    if (beginGuardedAction()) {
        AnalyticsEventFactory::rewardsButtonTap("Upgrade to PRO", "");
        auto aboutPro = HVRewardsAboutProVC_iphone::create();
        aboutPro->setHidesBottomBarWhenPushed(true);
        if (auto navigation = navigationController())
            navigation->pushViewController(aboutPro, true);
    }
    m_returningFromSubview = true;
}

void HVRewardsHomeVC_iphone::onMemberActivityAction() {
    TouchEventManager::trackTouchEvent("-[HVRewardsHomeVC_iphone onMemberActivityAction:]");
    if (beginGuardedAction()) {
        AnalyticsEventFactory::rewardsButtonTap("Member Activity", "");
        auto activity =
            HVUtilsUI::getPopUpStoryboard().instantiateViewControllerWithIdentifier("Pop_Up_Transactions_ID");
        if (auto navigation = navigationController(); navigation && activity)
            navigation->pushViewController(activity, true);
    }
    m_returningFromSubview = true;
}

void HVRewardsHomeVC_iphone::onRedeemRewardsAction() {
    TouchEventManager::trackTouchEvent("-[HVRewardsHomeVC_iphone onRedeemRewardsAction:]");
    if (beginGuardedAction()) {
        AnalyticsEventFactory::rewardsButtonTap("Redeem Rewards", "");
        auto catalogue =
            platform::Storyboard::named("RewardsCatalog~iphone").instantiateInitialViewController();
        if (auto navigation = navigationController(); navigation && catalogue)
            navigation->pushViewController(catalogue, true);
    }
    m_returningFromSubview = true;
}

void HVRewardsHomeVC_iphone::onCardsAction() {
    TouchEventManager::trackTouchEvent("-[HVRewardsHomeVC_iphone onCardsAction:]");
    if (beginGuardedAction()) {
        AnalyticsEventFactory::rewardsButtonTap("View Member Card", "");
        AnalyticsEventFactory::LmrCardExposed("click");
        performSegueWithIdentifier(kCardSegue);
    }
    m_returningFromSubview = true;
}

void HVRewardsHomeVC_iphone::onAccountAction() {
    TouchEventManager::trackTouchEvent("-[HVRewardsHomeVC_iphone onAccountAction:]");
    if (beginGuardedAction()) {
        AnalyticsEventFactory::rewardsButtonTap("View Account", "");
        performSegueWithIdentifier(kAccountSegue);
    }
    m_returningFromSubview = true;
}

void HVRewardsHomeVC_iphone::onLeftPromoAction() {
    TouchEventManager::trackTouchEvent("-[HVRewardsHomeVC_iphone onLeftPromoAction:]");
    if (beginGuardedAction()) {
        AnalyticsEventFactory::rewardsButtonTap("Banner", "FIND COUPON");
        launchCatalogSearchWithTerm("Coupon");
    }
    m_returningFromSubview = true;
}

void HVRewardsHomeVC_iphone::onRightPromoAction() {
    TouchEventManager::trackTouchEvent("-[HVRewardsHomeVC_iphone onRightPromoAction:]");
    if (beginGuardedAction()) {
        AnalyticsEventFactory::rewardsButtonTap("Banner", "LEARN MORE");
        launchCatalogSearchWithTerm("Renew");
    }
    m_returningFromSubview = true;
}

// A catalogue root that implements HVRewardsCatalogSearching gets the term before the push; any
// other root is pushed without it. The method has no guard of its own, so the promo actions guard
// it.
void HVRewardsHomeVC_iphone::launchCatalogSearchWithTerm(const std::string& term) {
    auto catalogue = platform::Storyboard::named("RewardsCatalog~iphone").instantiateInitialViewController();
    if (auto searching = std::dynamic_pointer_cast<HVRewardsCatalogSearching>(catalogue))
        searching->loadSearchTerm(term);
    if (auto navigation = navigationController(); navigation && catalogue)
        navigation->pushViewController(catalogue, true);
    m_returningFromSubview = true;
}

// Does nothing when the facade does not exist.
void HVRewardsHomeVC_iphone::willDismiss() {
    if (auto facade = ServiceFacade::existingInstance())
        facade->clearImageCache();
}

// The tier circle.

void HVRewardsHomeVC_iphone::removeCircle() {
    // Does nothing before the first circle. Otherwise it stops the animation and detaches the
    // layer, which m_circleLayer keeps holding until it is replaced.
    if (!m_circleLayer)
        return;
    m_circleLayer->removeAllAnimations();
    m_circleLayer->removeFromSuperlayer();
}

// Rebuilt on each appearance, and the old layer goes first. The path is a square with a corner
// radius of half its side, which is a circle. Its stroke width equals the full side, so the stroke
// covers the disc, and the mask image shapes what shows. A view 61.6 high gives side 61 and radius
// 30.
void HVRewardsHomeVC_iphone::drawLumoraIcon() {
    removeCircle();
    auto user = currentUser();
    const double side = std::floor(m_membershipLevelView->frame().height());
    const double radius = std::floor(side / 2);
    m_circleLayer = platform::ShapeLayer::create();
    m_circleLayer->setPath(platform::BezierPath::roundedRect({{0, 0}, {side, side}}, radius));
    m_circleLayer->setPosition({0, 0});
    m_circleLayer->setFillColor(platform::Color::clearColor());
    m_circleLayer->setLineWidth(side);
    m_circleLayer->setStrokeColor(
        user && user->userType() == User::kPro ? rewardsstyle::red() : platform::Color::withWhite(0, 0.3));

    auto animation = platform::BasicAnimation::withKeyPath("strokeEnd");
    animation->setDuration(kCircleDuration);
    animation->setRepeatCount(1);
    // strokeEnd runs linearly from -0.5 to 1.0 over kCircleDuration (0.5 s), a single time.
    animation->setFromValue(-0.5);
    animation->setToValue(1.0);
    animation->setTimingCurve(platform::TimingCurve::linear());
    auto weak = weakSelf();
    // The stop reaches animationDidStop through a weak pointer, so a released screen ignores it.
    animation->setDidStop([weak](bool finished) {
        if (auto self = weak.lock())
            self->animationDidStop(finished);
    });
    m_circleLayer->addAnimation(animation, kCircleAnimationKey);
    // The circle sits under the ring artwork and the level word.
    m_membershipLevelView->layer().insertSublayer(m_circleLayer, 0);

    auto mask = platform::Layer::create();
    mask->setContents(platform::Image::imageNamed("power_circle_black_mask"));
    // The mask takes the level view's whole size, not the floored side.
    mask->setFrame({{0, 0}, m_membershipLevelView->frame().size});
    m_circleLayer->setMask(mask);
    m_circleLayer->setMasksToBounds(false);
}

// An interrupted circle leaves m_returningFromSubview as it is. A finished one consumes the flag,
// so after a return from a sub-screen the reminder is skipped once and plays on the next fresh
// visit with coach marks on.
void HVRewardsHomeVC_iphone::animationDidStop(bool finished) {
    if (!finished)
        return;
    // A fresh visit with coach marks on plays the reminder, whatever the tier.
    if (!m_returningFromSubview && platform::UserDefaults::standard().boolForKey(kShowTutorialsKey))
        animateInReminder();
    m_returningFromSubview = false;
}

// The points entrance: the values shrink into place while the titles grow.
void HVRewardsHomeVC_iphone::animatePointsText() {
    // Older OS versions skip the entrance, and the labels keep their current state.
    if (HVUtilsUI::deviceVersionLessThan7())
        return;
    // Growing views start at scale 0 and shrinking views at 2×, all transparent.
    const std::shared_ptr<platform::View> growing[] = {m_memberShipLevelLabel, m_currentPointsTitleLabel,
                                                       m_lifeTimeRewardsMedal, m_lifeTimePointsTitleLabel};
    const std::shared_ptr<platform::View> shrinking[] = {m_currentPointValueLabel, m_lifeTimePointsLabel};
    for (const auto& view : growing) {
        view->setAlpha(0);
        view->setTransform(platform::AffineTransform::makeScale(0, 0));
    }
    for (const auto& view : shrinking) {
        view->setAlpha(0);
        view->setTransform(platform::AffineTransform::makeScale(2, 2));
    }
    // [=] copies both arrays of shared_ptr, so the views stay alive until the spring block returns
    // them to identity and full opacity.
    platform::ViewAnimator::animateWithSpring(1.0, 0, 0.75, 0, platform::AnimationOptions::CurveLinear, [=] {
        for (const auto& view : growing) {
            view->setAlpha(1);
            view->setTransform({});
        }
        for (const auto& view : shrinking) {
            view->setAlpha(1);
            view->setTransform({});
        }
    });
}

// The rotate-phone reminder: each step starts when the one before it finished.

void HVRewardsHomeVC_iphone::animateInReminder() {
    // Sets the end state; the layout pass inside the animation below makes the strip move over 0.5
    // s after a 0.05 s delay.
    m_rotationReminderViewTopConstraint->setConstant(0);
    m_rotationReminderView->setHidden(false);
    auto weak = weakSelf();
    // The whole page is laid out: it moves down as the strip comes in.
    auto root = view();
    root->setNeedsLayout();
    // The chain continues only on a finished run, so an interrupted slide ends the reminder here.
    platform::ViewAnimator::animate(
        0.5, 0.05, platform::AnimationOptions::CurveLinear, [root] { root->layoutIfNeeded(); },
        [weak](bool finished) {
            if (auto self = weak.lock(); self && finished)
                self->rotateWhiteLMRBoxIn();
        });
}

void HVRewardsHomeVC_iphone::rotateWhiteLMRBoxIn() {
    // Resets the card to a quarter turn back, turns it upright in 0.25 s, then fades the arrow in
    // over 0.25 s. Each step needs a finished completion to start the next.
    m_rotationView->setTransform(platform::AffineTransform::makeRotation(-kQuarterTurn));
    auto weak = weakSelf();
    auto rotation = m_rotationView;
    auto arrow = m_whiteTurnArrowImageView;
    platform::ViewAnimator::animate(
        0.25, [rotation] { rotation->setTransform({}); },
        [weak, arrow](bool finished) {
            if (!finished)
                return;
            platform::ViewAnimator::animate(
                0.25, [arrow] { arrow->setAlpha(1); },
                [weak](bool done) {
                    if (auto self = weak.lock(); self && done)
                        self->rotateWhiteLMRBoxOut();
                });
        });
}

void HVRewardsHomeVC_iphone::rotateWhiteLMRBoxOut() {
    auto weak = weakSelf();
    auto rotation = m_rotationView;
    auto arrow = m_whiteTurnArrowImageView;
    // Waits 5 s with the arrow showing, fades it in 0.25 s, turns the card a quarter back in 0.25
    // s, then slides the strip out.
    platform::ViewAnimator::animate(
        0.25, 5.0, platform::AnimationOptions::CurveLinear, [arrow] { arrow->setAlpha(0); },
        [weak, rotation](bool finished) {
            if (!finished)
                return;
            platform::ViewAnimator::animate(
                0.25,
                [rotation] {
                    rotation->setTransform(platform::AffineTransform::makeRotation(-kQuarterTurn));
                },
                [weak](bool done) {
                    if (auto self = weak.lock(); self && done)
                        self->animateOutReminder();
                });
        });
}

void HVRewardsHomeVC_iphone::animateOutReminder() {
    // Uses the strip's measured height rather than kReminderHeight, so it moves fully out of
    // sight. It is hidden in the completion whether or not the slide finished.
    m_rotationReminderViewTopConstraint->setConstant(-m_rotationReminderView->frame().height());
    auto reminder = m_rotationReminderView;
    auto root = view();
    root->setNeedsLayout();
    platform::ViewAnimator::animate(
        0.5, [root] { root->layoutIfNeeded(); }, [reminder](bool) { reminder->setHidden(true); });
}
