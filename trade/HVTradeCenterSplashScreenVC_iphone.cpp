/*
 * Builds the Trade tab's landing screen by hand and lays it out. The screen has a white header
 * with the tagline, the saved-trades bar, three stacked buttons and a picture near the bottom.
 * viewDidLoad creates the views and routes each button through a weak-pointer wrapper, so a tap
 * that arrives after the screen is gone does nothing. layoutScreen places every frame from the
 * view's bounds and from the constants of two layout constraints, the bar's height and the
 * picture's bottom distance. Each appearance does three things: it drops the picture below the
 * edge and springs it back, rearms the tap guard and refreshes the saved-trades bar. The bar also
 * refreshes whenever the saved-trades update notification arrives.
 */
#include "trade/HVTradeCenterSplashScreenVC_iphone.h"

#include "trade/HVTradeCenterMainVC_iphone.h"
#include "trade/HVTradeCenterOnePageVC_iphone.h"
#include "trade/HVTradeCenterSavedTradesVC_iphone.h"
#include "trade/HVTradeStyle.h"

#include "shell/widgets/HVSceneLayout.h"

#include "core/service/AnalyticsEventFactory.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimator.h"

#include <algorithm>
#include <cstdio>

namespace style = tradestyle;

namespace {

// Fixed measurements for the hand-made layout. kSavedTradesHeight seeds the bar's height
// constraint, and the picture's 290 by 120 size keeps that aspect when the screen is narrower.
constexpr double kMargin = 15;
constexpr double kHeaderHeight = 76;
constexpr double kSavedTradesHeight = 44;
constexpr double kButtonHeight = 46;
constexpr double kButtonGap = 12;
constexpr double kBottomImageWidth = 290;
constexpr double kBottomImageHeight = 120;

} // namespace

// The screen must be owned by a shared_ptr, because viewDidLoad and springBottomImage call
// shared_from_this. Called on a screen no shared_ptr owns, that throws std::bad_weak_ptr.
std::shared_ptr<HVTradeCenterSplashScreenVC_iphone> HVTradeCenterSplashScreenVC_iphone::create() {
    return std::make_shared<HVTradeCenterSplashScreenVC_iphone>();
}

HVTradeCenterSplashScreenVC_iphone::HVTradeCenterSplashScreenVC_iphone() = default;

HVTradeCenterSplashScreenVC_iphone::~HVTradeCenterSplashScreenVC_iphone() {
    // Unregisters the saved-trades observer added in viewDidLoad, so the notification no longer
    // targets this screen once it is destroyed.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void HVTradeCenterSplashScreenVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    setTitle("TRADE");
    view()->setBackgroundColor(style::offWhite());
    view()->setClipsToBounds(true);
    // A weak pointer, so the button handlers and the observer never keep the screen alive.
    std::weak_ptr<HVTradeCenterSplashScreenVC_iphone> weak =
        std::static_pointer_cast<HVTradeCenterSplashScreenVC_iphone>(shared_from_this());
    // Turns a member pointer into a control handler that ignores the Control argument. It calls
    // the method only if the screen still exists; for example, action(&onLearnMoreAction) yields a
    // handler that runs onLearnMoreAction on the live screen.
    const auto action = [weak](void (HVTradeCenterSplashScreenVC_iphone::*method)()) {
        return [weak, method](platform::Control&) {
            if (auto screen = weak.lock())
                (screen.get()->*method)();
        };
    };

    m_headerView = std::make_shared<platform::View>();
    m_headerView->setBackgroundColor(platform::Color::whiteColor());
    m_titleLabel = style::makeLabel(kTitleText, style::kCondensedBold, 17, style::darkGrey(), 0);
    m_titleLabel->setTextAlignment(platform::TextAlignment::Center);
    m_headerView->addSubview(m_titleLabel);
    view()->addSubview(m_headerView);

    // Taps on the bar's button go to onSaveTradesAction. Its height constraint starts at
    // kSavedTradesHeight (44), and layoutScreen later reads that constant as the bar's height.
    m_saveTradesBar =
        HVSavedTradesBar::make(this, action(&HVTradeCenterSplashScreenVC_iphone::onSaveTradesAction));
    m_saveTradesHeightConstraint =
        HVSceneLayout::layoutOnly(m_saveTradesBar.button, platform::LayoutAttribute::Height,
                                  kSavedTradesHeight, "saveTradesHeightConstraint");
    view()->addSubview(m_saveTradesBar.button);

    m_findTradeValuesButton = style::makeRedButton("FIND TRADE VALUES", 16);
    m_findTradeValuesButton->addTarget(this,
                                       action(&HVTradeCenterSplashScreenVC_iphone::onFindTradeValuesActions),
                                       platform::ControlEvents::TouchUpInside);
    m_learnMoreButton = style::makeOutlineButton("LEARN MORE ABOUT TRADING", style::red());
    m_learnMoreButton->addTarget(this, action(&HVTradeCenterSplashScreenVC_iphone::onLearnMoreAction),
                                 platform::ControlEvents::TouchUpInside);
    m_tradeOffersButton = style::makeOutlineButton("CURRENT TRADE OFFERS", style::red());
    m_tradeOffersButton->addTarget(this,
                                   action(&HVTradeCenterSplashScreenVC_iphone::onCurrentTradeOffersActions),
                                   platform::ControlEvents::TouchUpInside);
    // Added in the same order that layoutScreen stacks them from top to bottom.
    for (const auto& button : {m_findTradeValuesButton, m_learnMoreButton, m_tradeOffersButton})
        view()->addSubview(button);

    m_bottomImage = std::make_shared<platform::ImageView>();
    m_bottomImage->setImage(platform::Image::imageNamed(kBottomImageName));
    m_bottomImage->setContentMode(platform::ContentMode::ScaleAspectFit);
    // layoutScreen puts the picture's bottom at the view's height minus this constant. The resting
    // -12 therefore sits the bottom 12 below the view's edge, and clipsToBounds hides the
    // overhang.
    m_bottomImageBottomConstraint = HVSceneLayout::layoutOnly(
        m_bottomImage, platform::LayoutAttribute::Bottom, kBottomImageRest, "bottomImageBottomConstraint");
    view()->addSubview(m_bottomImage);
    // Kept behind the buttons, so on a short screen the picture never covers them.
    view()->sendSubviewToBack(m_bottomImage.get());

    // Remembers the starting height (44) as the default that HVSavedTradesBar::update is given on
    // every refresh.
    m_saveTradesViewDefaultHeight = m_saveTradesHeightConstraint->constant();
    std::weak_ptr<const void> owner = weak.lock();
    // The observer is registered under a weak owner, and the closure checks its own weak pointer
    // before touching the screen.
    platform::NotificationCenter::defaultCenter().addObserver(
        owner, HVTradeCenterSavedTradesVC_iphone::kUpdatedNotification, [weak] {
            if (auto screen = weak.lock())
                screen->updateSavedTradeValue();
        });
}

void HVTradeCenterSplashScreenVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // Below the edge first, so that the spring brings it in again.
    m_bottomImageBottomConstraint->setConstant(-m_bottomImage->frame().height());
    // Before the first layout the frame height is still 0. The fallback of -120 puts the bottom
    // 120 below the edge, so a picture up to that tall starts fully out of sight.
    if (m_bottomImage->frame().height() <= 0)
        m_bottomImageBottomConstraint->setConstant(-kBottomImageHeight);
    // Lays out at the hidden position first, so that the spring animates from there and not from
    // the resting place.
    layoutViewIfNeeded();
    // A new appearance allows one more guarded tap.
    m_tapGuard.rearm();
    updateSavedTradeValue();
    showTabBar();
    // Lays out again because updating the bar may have changed its height and so the buttons'
    // positions.
    layoutViewIfNeeded();
    springBottomImage();
}

void HVTradeCenterSplashScreenVC_iphone::viewDidAppear(bool animated) {
    platform::ViewController::viewDidAppear(animated);
    showTabBar();
    // Reports the saved-trades count on every appearance, not just the first.
    AnalyticsEventFactory::tradeCenterLandingSavedOffers(HVSavedTradesBar::savedTradesCount());
}

void HVTradeCenterSplashScreenVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    layoutScreen();
}

void HVTradeCenterSplashScreenVC_iphone::layoutScreen() {
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    // Clamped at 0, so a view narrower than the two margins (30) gives empty widths instead of
    // negative ones.
    const double inner = std::max(0.0, width - 2 * kMargin);
    m_headerView->setFrame({{0, 0}, {width, kHeaderHeight}});
    m_titleLabel->setFrame({{kMargin, 8}, {inner, kHeaderHeight - 16}});
    double y = kHeaderHeight;
    // Example at width 375: the bar is 44 high, so the buttons start at 76 + 44 + 20 = 140, then
    // 198 and 256, each 345 wide.
    const double barHeight = std::max(0.0, m_saveTradesHeightConstraint->constant());
    HVSavedTradesBar::place(m_saveTradesBar, y, width, barHeight);
    y += barHeight + 20;
    for (const auto& button : {m_findTradeValuesButton, m_learnMoreButton, m_tradeOffersButton}) {
        button->setFrame({{kMargin, y}, {inner, kButtonHeight}});
        y += kButtonHeight + kButtonGap;
    }
    // The picture keeps its own size, centred, its bottom at the constraint's distance from the edge.
    const double imageWidth = std::min(kBottomImageWidth, inner);
    // The height scales with the width. At width 300 the inner width is 270, so the picture is 270
    // wide and 120 × 270 / 290 ≈ 111.7 high; from 320 wide upward it stays 290 by 120.
    const double imageHeight = kBottomImageHeight * imageWidth / kBottomImageWidth;
    // With the constant at -12 and a view 600 high, the bottom is at 612 and the picture's top at
    // 492.
    const double bottom = bounds.height() - m_bottomImageBottomConstraint->constant();
    m_bottomImage->setFrame({{(width - imageWidth) / 2, bottom - imageHeight}, {imageWidth, imageHeight}});
}

void HVTradeCenterSplashScreenVC_iphone::springBottomImage() {
    // Sets the resting constant first. The animation block then moves the frames with layoutScreen
    // from the hidden position to rest: duration 1.0, delay 0.15, damping 0.5, initial velocity 0.
    m_bottomImageBottomConstraint->setConstant(kBottomImageRest);
    std::weak_ptr<HVTradeCenterSplashScreenVC_iphone> weak =
        std::static_pointer_cast<HVTradeCenterSplashScreenVC_iphone>(shared_from_this());
    platform::ViewAnimator::animateWithSpring(kSpringDuration, kSpringDelay, kSpringDamping, 0,
                                              platform::AnimationOptions::CurveLinear, [weak] {
                                                  if (auto landing = weak.lock())
                                                      landing->layoutScreen();
                                              });
}

void HVTradeCenterSplashScreenVC_iphone::showTabBar() {
    // Does nothing when the screen is not inside a tab bar controller.
    if (auto tabs = tabBarController())
        tabs->setTabBarHidden(false);
}

void HVTradeCenterSplashScreenVC_iphone::showTabBar(platform::TabBarController& tabs) {
    // Hands off to the hub screen's static helper.
    HVTradeCenterMainVC_iphone::showTabBar(tabs);
}

void HVTradeCenterSplashScreenVC_iphone::updateSavedTradeValue() {
    // The notification can arrive before the views exist; without this check the bar's button and
    // constraint would be null.
    if (!isViewLoaded())
        return;
    // Passes the recorded default height and the current count, then lays out again so the buttons
    // follow any change in the bar's height.
    HVSavedTradesBar::update(*m_saveTradesBar.button, *m_saveTradesHeightConstraint,
                             m_saveTradesViewDefaultHeight, HVSavedTradesBar::savedTradesCount());
    layoutScreen();
}

void HVTradeCenterSplashScreenVC_iphone::onLearnMoreAction() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterSplashScreenVC_iphone onLearnMoreAction:]");
    // Only the first guarded tap since the last appearance runs its segue; further taps are
    // ignored until viewWillAppear rearms the guard.
    if (!m_tapGuard.accept())
        return;
    performSegueWithIdentifier(kOnePageSegue, this);
}

void HVTradeCenterSplashScreenVC_iphone::onFindTradeValuesActions() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterSplashScreenVC_iphone onFindTradeValuesActions:]");
    if (!m_tapGuard.accept())
        return;
    performSegueWithIdentifier(kMainPageSegue, this);
}

void HVTradeCenterSplashScreenVC_iphone::onSaveTradesAction() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterSplashScreenVC_iphone onSaveTradesAction:]");
    // If opening the saved trades does not happen, the guard is rearmed so that a later tap can
    // try again.
    if (m_tapGuard.accept() && !HVSavedTradesBar::openSavedTrades())
        m_tapGuard.rearm();
}

void HVTradeCenterSplashScreenVC_iphone::onCurrentTradeOffersActions() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterSplashScreenVC_iphone onCurrentTradeOffersActions:]");
    // Not guarded: every tap opens the trade offers page in the browser.
    platform::URLOpener::shared().openURL(HVTradeCenterOnePageVC_iphone::tradeOffersURL());
}
