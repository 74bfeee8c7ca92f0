#pragma once
// The root screen of the window: the five tabs (each an HVNavigationController from its storyboard),
// the tab bar's two looks, the cross-fade between tabs, the Trade tab's badge, and the slide-out
// dashboard drawer that lies under the tab view (opened by code, by a tap on the dimmed tab view
// and by a pan from the left edge).
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TabBarController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class ImageView;
class PanGestureRecognizer;
class TapGestureRecognizer;
class View;
class Image;
} // namespace platform
class HVDashboardVC_iphone;

class HVTabBarController_iphone : public platform::TabBarController,
                                  public platform::TabBarControllerDelegate,
                                  public platform::GestureRecognizerDelegate {
public:
    static constexpr double kDrawerClosedX = -80;
    static constexpr double kDrawerSlide = 0.1;
    static constexpr double kTabViewSlide = 0.2;
    static constexpr double kParallax = 0.3;
    static constexpr double kPanStartZone = 0.15;
    static constexpr double kFlingSpeed = 1000;
    static constexpr double kTabCrossFade = 0.25;
    static constexpr int kTradeTabIndex = 2;
    static constexpr int kTradeBadgeTag = 101;

    static std::shared_ptr<HVTabBarController_iphone> create();
    HVTabBarController_iphone();
    ~HVTabBarController_iphone() override;

    // Selects the tab, then applies that tab's bar look.
    void setSelectedIndex(std::size_t index) override;

    // The drawer.
    void showDashboard(bool show);
    void activateDashboard();
    bool isDashBoardShowing() const { return !m_isDashboardHidden; }
    bool isDashboardHidden() const { return m_isDashboardHidden; }
    std::shared_ptr<HVDashboardVC_iphone> getDashboard() const { return m_dashboard; }
    void showDashboard();
    void hideDashboard();
    void showDashboardWithDuration(double duration);
    void hideDashboardWithDuration(double duration);
    void setTapGestureForClosingDashboard(bool closing);
    void hideDashBoardFromTapGesture(platform::GestureRecognizer& recognizer);
    void setDashboardCompletionBlock(std::function<void()> block) {
        m_dashboardCompletionBlock = std::move(block);
    }
    void handleDashboardAnimationBlock();
    void showDashboardTutorial();
    void handlePanGesture(platform::PanGestureRecognizer& recognizer);
    bool ignoreSwipes() const { return m_ignoreSwipes; }
    void turnOffSwipe() { m_ignoreSwipes = true; }
    void turnOnSwipe() { m_ignoreSwipes = false; }
    const std::shared_ptr<platform::View>& gestureView() const { return m_gestureView; }
    const std::shared_ptr<platform::View>& dashboardFadeOverlay() const { return m_dashboardFadeOverlay; }
    platform::Point lastTouchPoint() const { return m_lastTouchPoint; }

    // Tab titles for the touch log ("TAB_HOME" ...; "" for another index).
    static std::string tabTitleFromIdx(long index);

    // Badges.
    void drawNotificationBadgeWithCount(int count, int tab);
    void setTradeBadge(int count);
    void clearTradeBadge();
    void incrementTradeBadge(int count) { m_tradeBadgeCount += count; }
    int tradeBadgeCount() const { return m_tradeBadgeCount; }
    void updateSavedTrades();
    void clearBadges();

    // Looks of the bar.
    void setupTabbarAppearance();
    void handleTabbarAppearance(platform::ViewController& controller);

    // What the bar shows beyond its items' titles and images (the platform bar draws colours, titles
    // and images; the background and the selection mark are image views behind the items).
    struct TabBarLook {
        bool translucent = true;
        int barStyle = 0; // 0 default, 1 black
        std::optional<platform::Color> tintColor;
        std::optional<platform::Color> barTintColor;
        std::string backgroundImageName;
        std::string selectionIndicatorImageName;
        platform::Point titlePositionAdjustment;
    };
    const TabBarLook& tabBarLook() const { return m_tabBarLook; }

    // Snapshots.
    std::shared_ptr<const platform::Image> makeImage();
    std::shared_ptr<platform::ImageView> prepareBlurImageView();

    static constexpr int kTabCount = 5;
    static constexpr double kBadgeY = 3;
    static constexpr int kBadgeLabelTag = 99;
    static constexpr int kMaxBadgeCount = 99;
    // Brought to the front after a tab switch, beside the trade badge (nothing uses it yet).
    static constexpr int kReservedBarTag = 100;

protected:
    void viewDidLoad() override;
    // The drawer goes into the window once this view is in it.
    void viewWillAppear(bool animated) override;

    // TabBarControllerDelegate
    bool tabBarControllerShouldSelectViewController(platform::TabBarController&,
                                                    platform::ViewController&) override;
    void tabBarControllerDidSelectViewController(platform::TabBarController&,
                                                 platform::ViewController&) override;

    // GestureRecognizerDelegate
    bool gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) override;
    bool gestureRecognizerShouldRecognizeSimultaneously(platform::GestureRecognizer&,
                                                        platform::GestureRecognizer&) override {
        return false;
    }
    bool gestureRecognizerShouldReceiveTouch(platform::GestureRecognizer& recognizer,
                                             const platform::Touch& touch) override;

private:
    void observeNotifications();
    void buildTabs();
    void loadDashboard();
    void placeDashboardInWindow();
    void buildGestureViews();
    void beginTabTransition(std::size_t index, platform::View& toView);
    void applyTabBarLook();
    void placeSelectionIndicator();
    void slideDashboard(double drawerX, double drawerDuration, double tabX, double tabDuration, bool opening,
                        std::function<void()> finished);
    void openDashboard(double duration, bool raiseCover);
    // Closed, the drawer lies wholly under the tab view: hidden, it is neither drawn nor taken for a
    // list on screen (a tap on the status bar must find the tab's own list alone).
    void tuckDashboardAway();
    std::weak_ptr<HVTabBarController_iphone> weakSelf();

    std::shared_ptr<HVDashboardVC_iphone> m_dashboard;
    bool m_isDashboardHidden = true;
    std::shared_ptr<platform::View> m_gestureView;
    std::shared_ptr<platform::View> m_dashboardFadeOverlay;
    std::shared_ptr<platform::PanGestureRecognizer> m_pan;
    std::shared_ptr<platform::TapGestureRecognizer> m_closingTap;
    platform::Point m_lastTouchPoint;
    std::function<void()> m_dashboardCompletionBlock;
    int m_tradeBadgeCount = 0;
    bool m_ignoreSwipes = false;
    std::shared_ptr<platform::ImageView> m_blurImageView;
    TabBarLook m_tabBarLook;
    std::shared_ptr<platform::ImageView> m_barBackgroundView;
    std::shared_ptr<platform::ImageView> m_selectionIndicatorView;
};
