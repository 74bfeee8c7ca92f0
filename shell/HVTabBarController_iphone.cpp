#include "shell/HVTabBarController_iphone.h"

#include "core/service/AnalyticsEventFactory.h"
#include "core/service/TouchEventManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/Window.h"
#include "shell/HVDashboardVC_iphone.h"
#include "shell/HVUtilsUI.h"

#include <array>

using platform::GestureRecognizer;
using platform::ViewController;

namespace {

struct TabDefinition {
    const char* storyboard;
    const char* touchLogName;
    void (*analytics)();
};

constexpr std::array<TabDefinition, HVTabBarController_iphone::kTabCount> kTabs = {{
    {"Home~iphone", "TAB_HOME", &AnalyticsEventFactory::homeScreenLoaded},
    {"Shop~iphone", "TAB_SHOP", &AnalyticsEventFactory::shopLanding},
    {"TradeCenter~iphone", "TAB_TRADE", nullptr},
    {"StoreLocator~iphone", "TAB_STORES", &AnalyticsEventFactory::storeLocatorLoaded},
    {"RewardsHome~iphone", "TAB_REWARDS", nullptr},
}};

// The screen a tab shows now: the top of its navigation stack, or the tab's own screen.
std::shared_ptr<ViewController> visibleControllerOf(const std::shared_ptr<ViewController>& tab) {
    if (auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(tab))
        if (auto visible = navigation->visibleViewController())
            return visible;
    return tab;
}

} // namespace

std::shared_ptr<HVTabBarController_iphone> HVTabBarController_iphone::create() {
    return std::make_shared<HVTabBarController_iphone>();
}

HVTabBarController_iphone::HVTabBarController_iphone() = default;

HVTabBarController_iphone::~HVTabBarController_iphone() {
    // The drawer's view lives in the window, outside this view: it leaves with its controller.
    if (m_dashboard && m_dashboard->isViewLoaded())
        m_dashboard->view()->removeFromSuperview();
}

std::weak_ptr<HVTabBarController_iphone> HVTabBarController_iphone::weakSelf() {
    return std::static_pointer_cast<HVTabBarController_iphone>(weak_from_this().lock());
}

void HVTabBarController_iphone::viewDidLoad() {
    TabBarController::viewDidLoad();
    observeNotifications();
    m_isDashboardHidden = true;
    view()->setBackgroundColor(platform::Color::whiteColor());
    if (auto self = weak_from_this().lock())
        setDelegate(std::static_pointer_cast<HVTabBarController_iphone>(self));
    buildTabs();
    setupTabbarAppearance();
    // The first tab shown wears its own look at once, selection mark included, as after a switch to it.
    if (selectedIndex() < viewControllers().size())
        handleTabbarAppearance(*viewControllers()[selectedIndex()]);
    loadDashboard();
    placeDashboardInWindow();
    // The drawer's cover and the tab view's shadow side reach past the tab view's edges.
    view()->setClipsToBounds(false);
    buildGestureViews();
}

void HVTabBarController_iphone::viewWillAppear(bool animated) {
    TabBarController::viewWillAppear(animated);
    placeDashboardInWindow();
}

void HVTabBarController_iphone::observeNotifications() {
    auto& center = platform::NotificationCenter::defaultCenter();
    // The observers go with this controller.
    center.addObserver(weak_from_this(), "SaveTradesUpdated", [this] { updateSavedTrades(); });
    center.addObserver(weak_from_this(), "user.onSignOut", [this] { clearBadges(); });
}

void HVTabBarController_iphone::buildTabs() {
    std::vector<std::shared_ptr<ViewController>> tabs;
    for (const auto& tab : kTabs) {
        auto controller = platform::Storyboard::named(tab.storyboard).instantiateInitialViewController();
        // A storyboard without its scene still gets a tab, so every index keeps its meaning.
        if (!controller)
            controller = std::make_shared<ViewController>();
        tabs.push_back(std::move(controller));
    }
    setViewControllers(std::move(tabs));
}

void HVTabBarController_iphone::loadDashboard() {
    m_dashboard = std::dynamic_pointer_cast<HVDashboardVC_iphone>(
        HVUtilsUI::getMainStoryboard().instantiateViewControllerWithIdentifier("Dashboard_ID"));
    if (!m_dashboard)
        m_dashboard = HVDashboardVC_iphone::create();
    auto& drawer = m_dashboard->view();
    platform::Rect frame = drawer->frame();
    frame.origin.x = kDrawerClosedX;
    drawer->setFrame(frame);
    drawer->setHidden(true);
}

// The drawer lies in the application's first window directly below the tab view. At load the tab
// view is usually not in the window yet (the window adds it after loading it), so this runs again
// when the tab view is about to appear.
void HVTabBarController_iphone::placeDashboardInWindow() {
    if (!m_dashboard || !isViewLoaded())
        return;
    const auto& windows = platform::Application::shared().windows();
    platform::View* host = view()->superview();
    if (!host || host != view()->window())
        return;
    if (!windows.empty() && windows.front() != host)
        return;
    const auto& drawer = m_dashboard->view();
    const auto& siblings = host->subviews();
    for (std::size_t i = 1; i < siblings.size(); ++i)
        if (siblings[i] == view() && siblings[i - 1] == drawer)
            return;
    host->insertSubviewBelow(drawer, view().get());
}

void HVTabBarController_iphone::buildGestureViews() {
    auto& tabView = view();
    auto weak = weakSelf();

    m_pan = std::make_shared<platform::PanGestureRecognizer>();
    m_pan->addTarget(this, [weak](GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->handlePanGesture(static_cast<platform::PanGestureRecognizer&>(recognizer));
    });
    if (auto self = weak.lock())
        m_pan->setDelegate(std::static_pointer_cast<platform::GestureRecognizerDelegate>(self));
    tabView->addGestureRecognizer(m_pan);

    const platform::Rect tabBounds = tabView->bounds();
    m_gestureView =
        std::make_shared<platform::View>(platform::Rect(0, 0, tabBounds.width(), tabBounds.height()));
    m_gestureView->setBackgroundColor(platform::Color(0, 0, 0, 0.8));
    m_gestureView->setAlpha(0);
    // Closed: the cover lets touches through to the tabs.
    m_gestureView->setUserInteractionEnabled(false);
    m_closingTap = std::make_shared<platform::TapGestureRecognizer>();
    m_closingTap->setNumberOfTapsRequired(1);
    m_closingTap->addTarget(this, [weak](GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->hideDashBoardFromTapGesture(recognizer);
    });
    m_gestureView->addGestureRecognizer(m_closingTap);
    tabView->addSubview(m_gestureView);

    const auto& drawer = m_dashboard->view();
    m_dashboardFadeOverlay =
        std::make_shared<platform::View>(platform::Rect(0, 0, drawer->frame().width(), tabBounds.height()));
    m_dashboardFadeOverlay->setBackgroundColor(platform::Color(0, 0, 0, 0.9));
    m_dashboardFadeOverlay->setUserInteractionEnabled(false);
    drawer->addSubview(m_dashboardFadeOverlay);
}

void HVTabBarController_iphone::setSelectedIndex(std::size_t index) {
    TabBarController::setSelectedIndex(index);
    if (index < viewControllers().size())
        handleTabbarAppearance(*viewControllers()[index]);
}

std::string HVTabBarController_iphone::tabTitleFromIdx(long index) {
    if (index < 0 || index >= static_cast<long>(kTabs.size()))
        return "";
    return kTabs[static_cast<std::size_t>(index)].touchLogName;
}

bool HVTabBarController_iphone::tabBarControllerShouldSelectViewController(platform::TabBarController&,
                                                                           ViewController& controller) {
    const auto& tabs = viewControllers();
    std::size_t index = 0;
    while (index < tabs.size() && tabs[index].get() != &controller)
        ++index;
    if (index == tabs.size())
        return true;
    auto from = visibleControllerOf(selectedViewController());
    auto to = visibleControllerOf(tabs[index]);
    if (!from || !to)
        return true;
    const auto& toView = to->view();
    if (from->view() == toView)
        return false;
    beginTabTransition(index, *toView);
    TouchEventManager::trackTouchEventWithCustomStr("TabController SWITCH FROM " +
                                                    tabTitleFromIdx(static_cast<long>(selectedIndex())) +
                                                    " TO " + tabTitleFromIdx(static_cast<long>(index)));
    return true;
}

// The new tab's screen fades in over the old one; the selection itself happens right after this
// (the platform selects once the delegate agrees), and the end of the fade applies the tab's look.
void HVTabBarController_iphone::beginTabTransition(std::size_t index, platform::View& toView) {
    using platform::AnimationOptions;
    auto weak = weakSelf();
    platform::ViewAnimator::transition(
        toView, kTabCrossFade,
        AnimationOptions::TransitionCrossDissolve | AnimationOptions::LayoutSubviews |
            AnimationOptions::AllowUserInteraction | AnimationOptions::BeginFromCurrentState,
        nullptr, [weak, index](bool) {
            auto self = weak.lock();
            if (!self)
                return;
            // A later tap on another tab wins over this fade's end.
            if (self->selectedIndex() == index)
                self->setSelectedIndex(index);
            auto& bar = *self->tabBar();
            for (int tag : {kReservedBarTag, kTradeBadgeTag})
                for (const auto& subview : std::vector(bar.subviews()))
                    if (subview->tag() == tag)
                        bar.bringSubviewToFront(subview.get());
        });
}

void HVTabBarController_iphone::tabBarControllerDidSelectViewController(platform::TabBarController&,
                                                                        ViewController& controller) {
    handleTabbarAppearance(controller);
    const std::size_t index = selectedIndex();
    if (index < kTabs.size() && kTabs[index].analytics)
        kTabs[index].analytics();
}
