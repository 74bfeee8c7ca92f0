/*
 * Runs each tab's navigation stack and keeps the shared bar furniture in step with the screen
 * being shown. viewDidLoad builds the drawer corner and subscribes to sign-in, credit, message and
 * cart notifications. The will-show callback, which the controller receives as its own delegate,
 * then decides for each screen which furniture, back button, bar and status-bar strip are visible.
 * It ends in placeUserView, which calls updateTitleRoom. Filtered pushes share one timestamp and
 * the chain list with chainPushViewController: a chained push leaves the next filtered push
 * unthrottled, and that push empties the chain.
 */
#include "shell/HVNavigationController.h"

#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "core/util/HVUtils.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"
#include "shell/HVBackgroundImageReceiving.h"
#include "shell/HVNavigationHooks.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVScreenAction.h"

#include <algorithm>
#include <cmath>

namespace {

// Screens are recognised by comparing these with className(); the scene identifier and storyboard
// name are what the pop-up and cart storyboards are asked for.
constexpr const char* kSearchClassName = "HVSearchVC_iphone";
constexpr const char* kCartClassName = "HVCartVC_iphone";
constexpr const char* kProductDetailClassName = "HVProductDetailVC_iphone";
constexpr const char* kTradeSplashClassName = "HVTradeCenterSplashScreenVC_iphone";
constexpr const char* kSearchSceneIdentifier = "Pop_Up_Search_ID";
constexpr const char* kCartStoryboard = "Cart~iphone";
constexpr const char* kTitleFontName = "ZavediVudavudezIV-Orar";
// The strip above the bar: the status-bar backdrop's height, and the drawer corner's top offset
// while the bar is hidden.
constexpr double kStatusBarHeight = 20;
constexpr double kUserViewWidth = 120;
constexpr double kDrawerButtonSide = 44;
// Used for a missing back-arrow picture, so the button stays tappable.
constexpr double kFallbackIconWidth = 22;

// Gives the breadcrumb a readable name even when one end of a navigation is missing.
std::string classNameOf(const platform::ViewController* controller) {
    // Formatted as a nil object would be.
    return controller ? controller->className() : std::string("(null)");
}

// Writes "NAVIGATE FROM A TO B" to the touch log; pushViewController and popViewControllerAnimated
// are the callers.
void trackNavigation(const platform::ViewController* from, const platform::ViewController* to) {
    TouchEventManager::trackTouchEventWithCustomStr("NAVIGATE FROM " + classNameOf(from) + " TO " +
                                                    classNameOf(to));
}

} // namespace

// Created through make_shared, so that the weak_from_this locks in viewDidLoad and willShow have
// an owner to find.
std::shared_ptr<HVNavigationController>
HVNavigationController::create(std::shared_ptr<platform::ViewController> root) {
    return std::make_shared<HVNavigationController>(std::move(root));
}

HVNavigationController::HVNavigationController(std::shared_ptr<platform::ViewController> root)
    : platform::NavigationController(std::move(root)) {}

HVNavigationController::~HVNavigationController() = default;

// A null controller is never the home screen.
bool HVNavigationController::isHomeScreen(const platform::ViewController* controller) {
    return controller && controller->className() == "HVHomeVC_iphone";
}

// Looks at the stack's root, not its top: the home tab stays the home tab while other screens are
// pushed over it. An empty stack is not.
bool HVNavigationController::isHomeTab() const {
    const auto& stack = viewControllers();
    return !stack.empty() && isHomeScreen(stack.front().get());
}

// monotonicNow counts seconds, so 12.3456 s becomes 12346 ms.
std::int64_t HVNavigationController::monotonicMilliseconds() const {
    // The run loop's monotonic clock: setting the wall clock back cannot hold pushes up.
    // Rounded, so that a step of exactly 350 ms is never read as 349.
    return std::llround(platform::Clock::shared().monotonicNow() * 1000.0);
}

// MARK: Loading

void HVNavigationController::viewDidLoad() {
    // The base loads first; everything below hangs off view() and navigationBar().
    platform::NavigationController::viewDidLoad();
    // If this lock yields null, the notifications and the delegate role below are skipped, while
    // the furniture is still built.
    auto self = std::dynamic_pointer_cast<HVNavigationController>(weak_from_this().lock());

    if (self) {
        std::weak_ptr<HVNavigationController> weak = self;
        auto& center = platform::NotificationCenter::defaultCenter();
        // The handler keeps only a weak pointer, so the notification center never keeps this
        // controller alive; a notification arriving after it is gone does nothing.
        auto observe = [&](const char* name, void (HVNavigationController::*handler)()) {
            center.addObserver(std::weak_ptr<const void>(self), name, [weak, handler] {
                if (auto strong = weak.lock())
                    (strong.get()->*handler)();
            });
        };
        // Sign-in rebuilds the credit, sign-out removes it, and the last three refresh the credit
        // amount, the unread badge and the cart badges.
        observe("user.onSignIn", &HVNavigationController::onSignIn);
        observe("user.onSignOut", &HVNavigationController::onSignOut);
        observe("user.oncreditupdate", &HVNavigationController::updateCredit);
        observe("MessagesUpdated", &HVNavigationController::updateMessageNotifications);
        observe("Update_Cart_Msg", &HVNavigationController::updateCartIconNotifications);
    }

    const auto& rootView = view();
    const platform::Color offWhite = HVUtilsUI::uiColor(HVUtils::NavBarOffWhiteColor());
    // A 20 pt off-white strip across the top. It is hidden while the root is the home screen, and
    // the will-show callback toggles it afterwards.
    m_statusBarBG =
        std::make_shared<platform::View>(platform::Rect(0, 0, rootView->bounds().width(), kStatusBarHeight));
    m_statusBarBG->setBackgroundColor(offWhite);
    m_statusBarBG->setHidden(isHomeTab());
    rootView->addSubview(m_statusBarBG);

    // Being its own delegate is what makes navigationControllerWillShowViewController and DidShow
    // run on every push and pop.
    if (self)
        setDelegate(std::weak_ptr<platform::NavigationControllerDelegate>(self));

    const auto& bar = navigationBar();

    // Every tab's bar belongs to one of these controllers, so each sets its own bar's title look.
    // (The -5 pt title offset of the old bar has no counterpart here.)
    platform::TitleTextAttributes attributes = bar->titleTextAttributes();
    // Only the font is replaced; the bar's other title attributes are kept.
    attributes.font = platform::Font::fontWithName(kTitleFontName, 22);
    bar->setTitleTextAttributes(attributes);

    // The icon is picked once, at load, from the tab's root screen.
    const char* drawerIcon = isHomeTab() ? "icon_drawer_white" : "icon_drawer_gray";
    const double barHeight = platform::NavigationBar::kHeight;
    // Placed under the status strip on the root view for now; placeUserView moves it into the bar
    // once the bar shows.
    m_userView =
        std::make_shared<platform::View>(platform::Rect(0, kStatusBarHeight, kUserViewWidth, barHeight));
    m_userView->setBackgroundColor(platform::Color::clearColor());
    rootView->addSubview(m_userView);
    m_userBtn =
        std::make_shared<platform::Button>(platform::Rect(0, 0, kDrawerButtonSide, kDrawerButtonSide));
    m_userBtn->setBackgroundColor(platform::Color::clearColor());
    m_userBtn->setImage(platform::Image::imageNamed(drawerIcon), platform::ControlState::Normal);
    // The static cast is sound because the pointer is this controller's own.
    m_userBtn->addTarget(
        this,
        [weak = std::weak_ptr<platform::ViewController>(weak_from_this())](platform::Control&) {
            // The button may outlive this controller (screens keep the search button).
            if (auto self = std::static_pointer_cast<HVNavigationController>(weak.lock()))
                self->handleUserBtn();
        },
        platform::ControlEvents::TouchUpInside);
    m_userView->addSubview(m_userBtn);

    // Needs m_userBtn and m_userView to exist already: it sizes the badge from the button's width
    // and adds the badge to the user view.
    setupUserNotifications();

    // The sign-in state is read once here; later changes come in through the notifications above.
    // Both paths need the drawer corner built above.
    auto user = ServiceFacade::sharedInstance()->user();
    if (user && user->isSignedIn())
        onSignIn();
    else
        onSignOut();
    // Runs last, once the drawer corner is complete, to reparent it for the bar's current state
    // and measure the title's room.
    placeUserView();
}

void HVNavigationController::viewWillAppear(bool animated) {
    platform::NavigationController::viewWillAppear(animated);
    // The root screen never comes through a push: announce it like one the first time round.
    if (!m_rootAnnounced) {
        // m_rootAnnounced is set only when there is a top screen, so an empty stack is retried on
        // the next appearance.
        if (auto top = topViewController()) {
            m_rootAnnounced = true;
            navigationControllerWillShowViewController(*this, *top, animated);
        }
    }
    // The unread badge is refreshed on every appearance, not only when the message notification
    // arrives.
    updateMessageNotifications();
}

void HVNavigationController::viewDidAppear(bool animated) {
    platform::NavigationController::viewDidAppear(animated);
    // DidShow for the root goes out once, and only after its WillShow has.
    if (m_rootAnnounced && !m_rootShownAnnounced) {
        m_rootShownAnnounced = true;
        if (auto top = topViewController())
            navigationControllerDidShowViewController(*this, *top, animated);
    }
}

// With no root tab bar controller the press does nothing.
void HVNavigationController::handleUserBtn() {
    if (auto tabs = HVUtilsUI::getRootTabBarController())
        tabs->activateDashboard();
}

// The bar is kept in front of this controller's other views, so while it shows, the drawer
// furniture rides inside it; with the bar hidden (the home screen) it sits on the view itself.
void HVNavigationController::placeUserView() {
    // Does nothing before the view loads or before the drawer corner exists.
    if (!m_userView || !isViewLoaded())
        return;
    const auto& bar = navigationBar();
    const double barHeight = platform::NavigationBar::kHeight;
    // Inside the bar the corner sits at y 0; on the root view it drops to y 20, below the status
    // strip.
    if (!bar->isHidden()) {
        bar->addSubview(m_userView);
        m_userView->setFrame(platform::Rect(0, 0, kUserViewWidth, barHeight));
    } else {
        view()->addSubview(m_userView);
        m_userView->setFrame(platform::Rect(0, kStatusBarHeight, kUserViewWidth, barHeight));
    }
    // Moving the corner changes how much of the bar's left end it covers.
    updateTitleRoom();
}

void HVNavigationController::updateTitleRoom() {
    if (!isViewLoaded())
        return;
    const auto& bar = navigationBar();
    // A view counts only if it lies inside the bar with no hidden view on the way up; one hanging
    // elsewhere, or detached, counts as absent.
    auto shownInBar = [&](const auto& view) {
        for (const platform::View* v = view.get(); v; v = v->superview()) {
            if (v->isHidden())
                return false;
            if (v == bar.get())
                return true;
        }
        return false;
    };
    double left = 0;
    // The drawer button is 44 pt wide at the corner's left edge, so this is normally 44.
    if (shownInBar(m_userBtn))
        left = m_userBtn->convertRectToView(m_userBtn->bounds(), bar.get()).maxX();
    // The credit beside the drawer button takes as much room as its amount.
    if (m_creditLbl && shownInBar(m_creditLbl) && !m_creditLbl->text().empty()) {
        // The amount label sits at x 54 in the bar (49 in the credit view, which sits at 5). A
        // text 37.2 pt wide gives 54 + min(100, 38) = 92, so left becomes 92.
        const platform::Rect amount = m_creditLbl->convertRectToView(m_creditLbl->bounds(), bar.get());
        const double textWidth = platform::TextLayout::lineWidth(m_creditLbl->text(), m_creditLbl->font());
        left = std::max(left, amount.minX() + std::min(amount.width(), std::ceil(textWidth)));
    }
    double right = 0;
    // Measured from the bar's right edge: a 375 pt bar whose container starts at 287 reserves 88.
    if (shownInBar(m_cartAndSearchContainerView))
        right =
            bar->bounds().width() -
            m_cartAndSearchContainerView->convertRectToView(m_cartAndSearchContainerView->bounds(), bar.get())
                .minX();
    bar->setReservedEdges(left, right);
}

// MARK: Showing a screen

void HVNavigationController::navigationControllerWillShowViewController(platform::NavigationController&,
                                                                        platform::ViewController& controller,
                                                                        bool) {
    const auto& stack = viewControllers();
    // True only for the stack's root screen; every other screen gets the back arrow and loses the
    // drawer corner.
    const bool isFirst = !stack.empty() && stack.front().get() == &controller;
    // The credit is hidden here even for the home root; the home branch below shows it again.
    if (isFirst) {
        if (m_creditView)
            m_creditView->setHidden(true);
        if (m_userView)
            m_userView->setHidden(false);
        if (m_cartAndSearchContainerView)
            m_cartAndSearchContainerView->setHidden(false);
    } else {
        if (m_userView)
            m_userView->setHidden(true);
        auto left = controller.navigationItem().leftBarButtonItem();
        // The tag marks a back button made here earlier, so a screen shown again keeps its button
        // instead of getting a new one.
        if (!left || left->tag() != kBackButtonItemTag) {
            auto arrow = platform::Image::imageNamed("Icon_BackArrow.png");
            // Button width follows the arrow picture, at full bar height.
            const double width = arrow ? arrow->size().width : kFallbackIconWidth;
            auto back = std::make_shared<platform::Button>(
                platform::Rect(0, 0, width, platform::NavigationBar::kHeight));
            back->setImage(arrow, platform::ControlState::Normal);
            std::weak_ptr<HVNavigationController> weak =
                std::dynamic_pointer_cast<HVNavigationController>(weak_from_this().lock());
            back->addTarget(this,
                            HVScreenAction::calling(weak.lock(), &HVNavigationController::handleNavBarBack),
                            platform::ControlEvents::TouchUpInside);
            auto item = platform::BarButtonItem::withCustomView(back);
            item->setTag(kBackButtonItemTag);
            controller.navigationItem().setLeftBarButtonItem(item);
            // Records the most recent back button for currBackView; earlier ones are not tracked.
            m_currBackView = back;
        }
    }

    const std::string name = controller.className();
    // Cart and search show on a root screen and on product detail. A trade-centre splash root
    // swaps them for the menu button; a splash shown further up falls to the hiding branch.
    if (isFirst || name == kProductDetailClassName) {
        if (name == kTradeSplashClassName) {
            if (m_cartAndSearchContainerView)
                m_cartAndSearchContainerView->setHidden(true);
            setMenuButtonHidden(false);
        } else {
            addSearchAndCartBtn();
        }
    } else if (m_cartAndSearchContainerView) {
        m_cartAndSearchContainerView->setHidden(true);
    }

    const auto& bar = navigationBar();
    // The home screen has no bar: the tab bar and credit show, and the status strip hides. The
    // status-bar style is left to the screen here.
    if (isHomeScreen(&controller)) {
        if (m_creditView)
            m_creditView->setHidden(false);
        updateCredit();
        if (m_statusBarBG)
            m_statusBarBG->setHidden(true);
        setNavigationBarHidden(true);
        if (auto tabs = tabBarController())
            tabs->setTabBarHidden(false);
        bar->setTranslucent(true);
    } else {
        // Every other screen gets the default status-bar style, the strip and an opaque visible
        // bar.
        platform::StatusBar::shared().setStyle(platform::StatusBarStyle::Default);
        if (m_statusBarBG)
            m_statusBarBG->setHidden(false);
        setNavigationBarHidden(false);
        bar->setTranslucent(false);
    }
    // Runs after the bar's hidden state is settled, because that state decides where the drawer
    // corner goes.
    placeUserView();
}

void HVNavigationController::navigationControllerDidShowViewController(platform::NavigationController&,
                                                                       platform::ViewController& controller,
                                                                       bool) {
    controller.setNeedsStatusBarAppearanceUpdate();
    if (m_completionBlock) {
        // Cleared before it runs: the block may push and so set a new one.
        auto block = std::move(m_completionBlock);
        m_completionBlock = nullptr;
        block();
    }
    // The off-white tint is set again after every transition.
    navigationBar()->setBarTintColor(HVUtilsUI::uiColor(HVUtils::NavBarOffWhiteColor()));
}

platform::StatusBarStyle HVNavigationController::preferredStatusBarStyle() const {
    auto visible = visibleViewController();
    // The identity test keeps the controller from asking itself, which would recurse; without a
    // distinct visible screen the style is Default.
    return visible && visible.get() != this ? visible->preferredStatusBarStyle()
                                            : platform::StatusBarStyle::Default;
}

// MARK: Push filter, chained pushes and pops

void HVNavigationController::pushViewController(std::shared_ptr<platform::ViewController> controller,
                                                bool animated, Completion completion) {
    // A null controller is dropped before any state changes.
    if (!controller)
        return;
    const std::int64_t now = monotonicMilliseconds();
    // Before the first push that got through there is nothing to debounce against.
    if (m_hasNavTimeOut && now - m_navTimeOut < kPushDebounceMilliseconds && m_viewControllerChain.empty())
        return;
    // Taken before the class check, so a push refused as a repeat still starts a new 350 ms
    // window. Example: a push passes at t = 1000; one at 1200 is dropped unstamped; one at 1400
    // passes.
    m_navTimeOut = now;
    m_hasNavTimeOut = true;
    auto top = topViewController();
    // Compares the top screen's class with the new one, so a second search or cart over itself is
    // refused.
    if (top && top->className() == controller->className())
        return;
    trackNavigation(top.get(), controller.get());
    platform::NavigationController::pushViewController(std::move(controller), animated,
                                                       std::move(completion));
    // A filtered push that got through ends any chain, so the next push is debounced again.
    m_viewControllerChain.clear();
}

// Skips the debounce, the class check, the breadcrumb and the timestamp, and always pushes
// unanimated.
void HVNavigationController::chainPushViewController(std::shared_ptr<platform::ViewController> controller) {
    if (!controller)
        return;
    // Each controller is recorded once. The chain holds them strongly until the next filtered push
    // gets through and clears it.
    if (std::find(m_viewControllerChain.begin(), m_viewControllerChain.end(), controller) ==
        m_viewControllerChain.end())
        m_viewControllerChain.push_back(controller);
    platform::NavigationController::pushViewController(std::move(controller), false);
}

std::shared_ptr<platform::ViewController>
HVNavigationController::popViewControllerAnimated(bool animated, Completion completion) {
    const auto& stack = viewControllers();
    // The breadcrumb names the top and the screen below it, written before the base pops. A stack
    // of one writes none.
    if (stack.size() >= 2)
        trackNavigation(stack[stack.size() - 1].get(), stack[stack.size() - 2].get());
    return platform::NavigationController::popViewControllerAnimated(animated, std::move(completion));
}

// MARK: Back button

void HVNavigationController::handleNavBarBack() {
    // Tried in order: the screen's own back handling, then its own closing, then a plain pop. A
    // null visible screen falls through to the pop.
    auto visible = visibleViewController();
    if (auto handling = dynamic_cast<HVNavBarBackHandling*>(visible.get())) {
        handling->handleNavBarBack();
        return;
    }
    if (auto dismissing = dynamic_cast<HVDismissing*>(visible.get())) {
        // A screen opened from the dashboard reopens it as it closes.
        if (viewControllers().size() <= 2 && visible->view()->tag() == kOpenedFromDashboardTag) {
            if (auto tabs = HVUtilsUI::getRootTabBarController())
                tabs->showDashboard(true);
        }
        dismissing->willDismiss();
        return;
    }
    popViewControllerAnimated(true);
}

// MARK: Search and cart

void HVNavigationController::presentSearch() {
    // Logged as a touch, then the same path as the search button.
    TouchEventManager::trackTouchEvent("-[HVNavigationController presentSearch]");
    onSearchAction();
}

// Logged as a touch, then the same path as the cart button.
void HVNavigationController::presentCart() {
    TouchEventManager::trackTouchEvent("-[HVNavigationController presentCart]");
    onCartAction();
}

void HVNavigationController::onSearchAction() {
    // A new search screen on every call, replacing the cached one even if the push below is
    // refused.
    m_mainSearchVC =
        HVUtilsUI::getPopUpStoryboard().instantiateViewControllerWithIdentifier(kSearchSceneIdentifier);
    if (!m_mainSearchVC)
        return;
    // Screens that take a backdrop get a snapshot of the whole tab bar UI as it looks before the
    // push.
    if (auto receiver = dynamic_cast<HVBackgroundImageReceiving*>(m_mainSearchVC.get()))
        receiver->setBackgroundImage(makeImage());
    pushViewController(m_mainSearchVC, true);
}

void HVNavigationController::onCartAction() {
    // A cart already on the stack is popped back to rather than opened a second time.
    for (const auto& controller : viewControllers()) {
        if (controller->className() == kCartClassName) {
            popToViewController(controller.get(), true);
            return;
        }
    }
    auto cart = platform::Storyboard::named(kCartStoryboard).instantiateInitialViewController();
    if (!cart)
        return;
    // The cart screen hides the tab bar while it is pushed.
    cart->setHidesBottomBarWhenPushed(true);
    pushViewController(cart, true);
}

void HVNavigationController::clearSearchCache() {
    auto visible = visibleViewController();
    // The cached search screen survives only while it is the visible screen.
    if (!visible || visible->className() != kSearchClassName)
        m_mainSearchVC = nullptr;
}

platform::ImagePtr HVNavigationController::makeImage() {
    const platform::Size size = view()->bounds().size;
    // The context is the controller's size at the screen's scale and is not opaque. Without a root
    // tab bar controller nothing is drawn into it.
    platform::ImageContext image(size, false, platform::Screen::main().scale());
    if (auto tabs = HVUtilsUI::getRootTabBarController())
        platform::ViewRenderer::renderLayer(tabs->view()->layer(), image.context());
    return image.image();
}

// MARK: Small switches

void HVNavigationController::blockSearch() {
    if (m_cartAndSearchContainerView)
        m_cartAndSearchContainerView->setHidden(true);
    // Hiding the container frees the bar's right end for the title.
    updateTitleRoom();
}

void HVNavigationController::setMenuButtonHidden(bool hidden) {
    if (!m_userView)
        return;
    m_userView->setHidden(hidden);
    // A shown corner is raised above its siblings, in the bar or on the root view.
    if (!hidden) {
        if (auto parent = m_userView->superview())
            parent->bringSubviewToFront(m_userView.get());
    }
    updateTitleRoom();
}

void HVNavigationController::hideLoginView() {
    // Only the button hides. The unread badge and credit share the corner and stay visible, so the
    // room left for the title shrinks to the credit's, or to none.
    if (m_userBtn)
        m_userBtn->setHidden(true);
    updateTitleRoom();
}

void HVNavigationController::blockStatusBarBG() {
    // Overridden by the next will-show callback, which sets the strip from the incoming screen.
    if (m_statusBarBG)
        m_statusBarBG->setHidden(true);
}

void HVNavigationController::unblockStatusBarBG() {
    if (m_statusBarBG)
        m_statusBarBG->setHidden(false);
}
