#pragma once
// The navigation controller of every tab: the shared bar furniture (drawer button with the unread
// badge and, on the home tab, the member's credit; cart and search buttons with the cart badge; a
// custom back button whose press the visible screen may take over), the push filter (350 ms
// debounce that chained pushes bypass; no second screen of the top screen's class), the
// navigation breadcrumbs of the touch log, and opening the search screen and the cart.
#include "core/util/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {
class Button;
class ImageView;
class Label;
class View;
} // namespace platform

class HVNavigationController : public platform::NavigationController,
                               public platform::NavigationControllerDelegate {
public:
    static constexpr std::int64_t kPushDebounceMilliseconds = 350;
    static constexpr int kMessageCountTag = 2;
    static constexpr int kCartBadgeTag = 3;
    static constexpr int kCartCountTag = 4;
    static constexpr int kBackButtonItemTag = 3939;
    static constexpr int kOpenedFromDashboardTag = 1111;

    static std::shared_ptr<HVNavigationController> create(std::shared_ptr<platform::ViewController> root);
    explicit HVNavigationController(std::shared_ptr<platform::ViewController> root = nullptr);
    ~HVNavigationController() override;

    // Push filter and breadcrumbs.
    void pushViewController(std::shared_ptr<platform::ViewController> controller, bool animated,
                            Completion completion = nullptr) override;
    void chainPushViewController(std::shared_ptr<platform::ViewController> controller);
    std::shared_ptr<platform::ViewController>
    popViewControllerAnimated(bool animated, Completion completion = nullptr) override;

    // The back-button rule; also sent by screens that close themselves.
    void handleNavBarBack();
    // Does nothing (screens answer it; the controller itself has no closing of its own).
    void willDismiss() {}

    void presentSearch();
    void presentCart();
    void blockSearch();
    const std::shared_ptr<platform::View>& getSearchIconView() const { return m_cartAndSearchContainerView; }
    const std::shared_ptr<platform::Button>& getSearchBtn() const { return m_searchButton; }
    const std::shared_ptr<platform::View>& currBackView() const { return m_currBackView; }
    std::shared_ptr<platform::ViewController> getCurrentSearchViewController() const {
        return m_mainSearchVC;
    }
    std::shared_ptr<platform::ViewController> getSearchVC() const { return m_mainSearchVC; }
    void registerCartBtnForNotifications(const std::shared_ptr<platform::Button>& button);
    void clearSearchCache();
    void setMenuButtonHidden(bool hidden);
    void hideLoginView();
    void blockStatusBarBG();
    void unblockStatusBarBG();
    const std::function<void()>& completionBlock() const { return m_completionBlock; }
    void setCompletionBlock(std::function<void()> block) { m_completionBlock = std::move(block); }

    // Notification handlers.
    void onSignIn();
    void onSignOut();
    void updateCredit();
    void updateMessageNotifications();
    void updateCartIconNotifications();

    // Bar furniture, for the screens and tests that look at it.
    const std::shared_ptr<platform::Button>& userBtn() const { return m_userBtn; }
    const std::shared_ptr<platform::View>& userView() const { return m_userView; }
    const std::shared_ptr<platform::View>& creditView() const { return m_creditView; }
    const std::shared_ptr<platform::Label>& creditLbl() const { return m_creditLbl; }
    const std::shared_ptr<platform::ImageView>& msgNotificationView() const { return m_msgNotificationView; }
    const std::shared_ptr<platform::Button>& cartBtn() const { return m_cartBtn; }
    const std::shared_ptr<platform::View>& statusBarBG() const { return m_statusBarBG; }
    std::int64_t navTimeOut() const { return m_navTimeOut; }
    const std::vector<std::shared_ptr<platform::ViewController>>& viewControllerChain() const {
        return m_viewControllerChain;
    }

    // The root tab bar's view rendered at this controller's size (the search screen's backdrop).
    platform::ImagePtr makeImage();

    platform::StatusBarStyle preferredStatusBarStyle() const override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // NavigationControllerDelegate
    void navigationControllerWillShowViewController(platform::NavigationController&,
                                                    platform::ViewController&, bool animated) override;
    void navigationControllerDidShowViewController(platform::NavigationController&, platform::ViewController&,
                                                   bool animated) override;

private:
    bool isHomeTab() const;
    static bool isHomeScreen(const platform::ViewController* controller);
    bool showsCredit() const;
    std::int64_t monotonicMilliseconds() const;
    void placeUserView();
    // Tells the bar how much of its ends the drawer button (with the credit) and the cart-and-search
    // buttons take, so that its title keeps clear of them.
    void updateTitleRoom();
    void setupUserNotifications();
    void setupUserControl();
    void addSearchAndCartBtn();
    void createCartIconNotification(const std::shared_ptr<platform::Button>& button);
    void handleUserBtn();
    void onSearchAction();
    void onCartAction();

    std::function<void()> m_completionBlock;
    std::shared_ptr<platform::View> m_currBackView;
    std::shared_ptr<platform::Button> m_userBtn;
    std::shared_ptr<platform::Label> m_creditLbl;
    std::shared_ptr<platform::View> m_creditView;
    std::shared_ptr<platform::View> m_userView;
    std::shared_ptr<platform::ImageView> m_msgNotificationView;
    std::shared_ptr<platform::ViewController> m_mainSearchVC;
    std::shared_ptr<platform::Button> m_searchButton;
    std::shared_ptr<platform::Button> m_cartBtn;
    std::shared_ptr<platform::View> m_statusBarBG;
    std::shared_ptr<platform::View> m_cartAndSearchContainerView;
    std::vector<std::weak_ptr<platform::Button>> m_cartBtns;
    std::int64_t m_navTimeOut = 0;
    bool m_hasNavTimeOut = false;
    // The root screen is shown without a push: it is announced to the delegate at first appearance.
    bool m_rootAnnounced = false;
    bool m_rootShownAnnounced = false;
    std::vector<std::shared_ptr<platform::ViewController>> m_viewControllerChain;
};
