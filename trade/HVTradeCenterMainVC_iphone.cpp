/*
 * Drives the trade hub. A category tap asks the service facade for that category's list, stores
 * the names in m_dataArray and segues; prepareForSegue then hands the names to the search screen.
 * The games button segues at once. A deep link records a category and a term on a hub of the trade
 * tab. That hub's viewWillAppear completes it by chain-pushing the matching search screen,
 * fetching the list first for electronics, consoles and accessories. A tap guard lets one tap
 * through until it is rearmed on appearance or on failure. The saved-trades bar is refreshed
 * through a notification observed only while the hub is visible.
 */
#include "trade/HVTradeCenterMainVC_iphone.h"

#include "trade/HVTradeCenterConAccSearchVC_iphone.h"
#include "trade/HVTradeCenterDeviceSearchVC_iphone.h"
#include "trade/HVTradeCenterGameSearchVC_iphone.h"
#include "trade/HVTradeCenterOnePageVC_iphone.h"

#include "shell/HVNavigationController.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVNoDataView.h"

#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Segue.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace {

// The trade tab's position in the root tab bar controller's list of navigation stacks.
constexpr std::size_t kTradeTab = 2;
constexpr double kTabBarHiddenY = 480;
constexpr double kTabBarShownY = 431;
// Floors for the content size: a content constraint is overwritten only when the scroll view is
// larger.
constexpr double kWideContent = 320;
constexpr double kTallContent = 504;

// A localized, case-insensitive order of names (the program runs in one locale; letters compare
// by their lower-case form, and equal names keep their order).
bool beforeIgnoringCase(const std::string& a, const std::string& b) {
    return platform::text::toLower(a) < platform::text::toLower(b);
}

// Returns null when the trade storyboard's scene is of another type.
template <typename Screen> std::shared_ptr<Screen> instantiate(const char* identifier) {
    return std::dynamic_pointer_cast<Screen>(
        HVUtilsUI::getTradeCenterStoryboard().instantiateViewControllerWithIdentifier(identifier));
}

// Pushes without the slide and without the debounce, as one step of a chain of pushes.
void chainPush(platform::NavigationController& navigation, std::shared_ptr<platform::ViewController> screen) {
    // Only HVNavigationController has the chain push; any other navigation controller gets a plain
    // push without animation.
    if (auto shell = dynamic_cast<HVNavigationController*>(&navigation))
        shell->chainPushViewController(std::move(screen));
    else
        navigation.pushViewController(std::move(screen), false);
}

void slideTabBar(platform::TabBarController& tabs, double y) {
    // The bar moves to y over half a second, and every other subview of the tab controller becomes
    // y high, so it ends where the bar begins.
    platform::ViewAnimator::animate(0.5, [&tabs, y] {
        auto frame = tabs.tabBar()->frame();
        frame.origin.y = y;
        tabs.tabBar()->setFrame(frame);
        for (const auto& subview : tabs.view()->subviews()) {
            if (subview == tabs.tabBar())
                continue;
            auto other = subview->frame();
            other.size.height = y;
            subview->setFrame(other);
        }
    });
}

} // namespace

std::shared_ptr<HVTradeCenterMainVC_iphone> HVTradeCenterMainVC_iphone::create() {
    // The hub must be owned by a shared_ptr, which weakSelf's shared_from_this requires.
    return std::make_shared<HVTradeCenterMainVC_iphone>();
}

HVTradeCenterMainVC_iphone::HVTradeCenterMainVC_iphone() {
    // The hub covers the tab bar for as long as it is on the stack.
    setHidesBottomBarWhenPushed(true);
}

HVTradeCenterMainVC_iphone::~HVTradeCenterMainVC_iphone() {
    // Drops any observer still registered for this hub.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

std::weak_ptr<HVTradeCenterMainVC_iphone> HVTradeCenterMainVC_iphone::weakSelf() {
    return std::static_pointer_cast<HVTradeCenterMainVC_iphone>(shared_from_this());
}

// MARK: Deep links

void HVTradeCenterMainVC_iphone::handleDeepLink(long category, const std::optional<std::string>& term) {
    auto tabs = HVUtilsUI::getRootTabBarController();
    // Without a root tab bar, a trade tab, or an HVNavigationController in it, the link is dropped
    // without notice.
    if (!tabs || tabs->viewControllers().size() <= kTradeTab)
        return;
    auto navigation = std::dynamic_pointer_cast<HVNavigationController>(tabs->viewControllers()[kTradeTab]);
    if (!navigation)
        return;
    // A hub already on the trade stack is reused. The link is set on it, and everything above it
    // is popped without animation.
    for (const auto& screen : navigation->viewControllers()) {
        if (auto hub = std::dynamic_pointer_cast<HVTradeCenterMainVC_iphone>(screen)) {
            hub->setupForDeepLinkinCategory(category, term);
            navigation->popToViewController(hub.get(), false);
            return;
        }
    }
    // A new hub gets the link before it is pushed, so its first viewWillAppear sees a category
    // other than none and completes it.
    auto hub = instantiate<HVTradeCenterMainVC_iphone>(kIdentifier);
    if (!hub)
        return;
    hub->setupForDeepLinkinCategory(category, term);
    navigation->pushViewController(hub, false);
}

void HVTradeCenterMainVC_iphone::setupForDeepLinkinCategory(long category,
                                                            const std::optional<std::string>& term) {
    m_deepLinkCategory = category;
    m_deepLinkSearchTerm = term;
}

void HVTradeCenterMainVC_iphone::clearDeepLink() {
    m_deepLinkCategory = kCategoryNone;
    // Resetting the category is what stops viewWillAppear from completing the link again.
    m_deepLinkSearchTerm = std::string();
}

// Keeps only the string entries of an array answer. Example: ["A", 3, "B"] gives ["A", "B"]; an
// answer that is not an array gives an empty list.
std::vector<std::string> HVTradeCenterMainVC_iphone::namesOf(const platform::Json& answer) {
    std::vector<std::string> names;
    if (answer.is_array())
        for (const auto& entry : answer)
            if (entry.is_string())
                names.push_back(entry.get<std::string>());
    return names;
}

// Sorts the names while keeping a name matching "other" in any case at the end. Example: ["TV",
// "Other", "audio", "Phones"] gives ["audio", "Phones", "TV", "Other"].
std::vector<std::string> HVTradeCenterMainVC_iphone::orderedDeviceCategories(std::vector<std::string> names) {
    std::optional<std::string> other;
    for (const auto& name : names)
        if (platform::text::equalsIgnoringCase(name, "other"))
            other = name;
    if (other)
        std::erase(names, *other);
    std::stable_sort(names.begin(), names.end(), beforeIgnoringCase);
    if (other)
        names.push_back(*other);
    return names;
}

void HVTradeCenterMainVC_iphone::completeDeepLink() {
    auto navigation = navigationController();
    if (!navigation)
        return;
    switch (m_deepLinkCategory) {
    case kCategoryGames: {
        const auto term = m_deepLinkSearchTerm;
        if (auto games = instantiate<HVTradeCenterGameSearchVC_iphone>(
                HVTradeCenterGameSearchVC_iphone::kIdentifier)) {
            // The games screen stores the term as its current one; once loaded, it opens on the
            // result face for that term.
            chainPush(*navigation, games);
            games->performSearchWithSearchTerm(term);
        }
        // Games needs no list, so the link is cleared as soon as the push is done.
        clearDeepLink();
        break;
    }
    case kCategoryElectronics:
    case kCategoryConsoles:
    case kCategoryAccessories:
        // These screens need their category list first, so the link is completed in the request's
        // answer.
        completeDeepLinkWithList(m_deepLinkCategory);
        break;
    default:
        // "values": the hub itself is where the link leads.
        break;
    }
}

void HVTradeCenterMainVC_iphone::completeDeepLinkWithList(long category) {
    // One question at a time: an appearance while the answer is awaited does not ask again.
    if (m_deepLinkRequestPending)
        return;
    auto facade = ServiceFacade::existingInstance();
    auto navigation = navigationController();
    if (!facade || !navigation)
        return;
    // The flag is set before the request and cleared in both the answer and the failure.
    m_deepLinkRequestPending = true;
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigation->view());
    auto weak = weakSelf();
    auto onFailure = [weak](const std::optional<platform::NetError>&,
                            const std::optional<platform::HttpResponse>&) {
        // The indicator is removed even when the hub no longer exists.
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        auto hub = weak.lock();
        if (!hub)
            return;
        hub->m_deepLinkRequestPending = false;
        // A failure drops the link, so later appearances do not ask again.
        hub->clearDeepLink();
        HVUtilsUI::displayToast(kFailureToast);
    };
    const auto onAnswer = [weak, category](const platform::Json& answer, const platform::HttpResponse&) {
        auto hub = weak.lock();
        if (!hub) {
            HVActivityIndicator::sharedInstance()->removeActivityIndicator();
            return;
        }
        hub->m_deepLinkRequestPending = false;
        // As in requestList, electronics leaves the no-data view in place.
        if (category != kCategoryElectronics)
            HVNoDataView::sharedInstance()->removeNoDataView();
        auto navigation = hub->navigationController();
        // The term is read before clearDeepLink empties it.
        const auto term = hub->m_deepLinkSearchTerm;
        if (category == kCategoryElectronics) {
            if (answer.is_array() && navigation) {
                if (auto devices = instantiate<HVTradeCenterDeviceSearchVC_iphone>(
                        HVTradeCenterDeviceSearchVC_iphone::kIdentifier)) {
                    // The categories get the same order as on the tap path.
                    devices->loadCategoryArray(orderedDeviceCategories(namesOf(answer)));
                    chainPush(*navigation, devices);
                    devices->performSearchWithSearchTerm(term);
                }
            }
            // Electronics clears the link even when the answer is not a list or the hub has no
            // navigation controller.
            hub->clearDeepLink();
        } else if (answer.is_array() && navigation) {
            if (auto search = instantiate<HVTradeCenterConAccSearchVC_iphone>(
                    HVTradeCenterConAccSearchVC_iphone::kIdentifier)) {
                if (category == kCategoryConsoles)
                    search->consolesSelected(answer);
                else
                    search->accessoriesSelected(answer);
                chainPush(*navigation, search);
                search->performSearchWithSearchTerm(term);
            }
            hub->clearDeepLink();
        }
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
    };
    switch (category) {
    case kCategoryElectronics:
        // Each category asks its own facade call; anything else falls to the accessories request
        // with productType "accessories".
        facade->getTCDeviceCatergoriesOnSuccess(onAnswer, onFailure);
        break;
    case kCategoryConsoles:
        facade->getTCPlatformRollupsOnSuccess(onAnswer, onFailure);
        break;
    default:
        facade->getTCPlatformForProductType(platform::Json{{"productType", "accessories"}}, onAnswer,
                                            onFailure);
        break;
    }
}

// MARK: Lifecycle

void HVTradeCenterMainVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    setTitle("TRADE");
    buildMainView();
    buildTutorialView();
    // The bar's height from the layout is recorded before any update, as the default that
    // HVSavedTradesBar::update works from.
    m_saveTradesViewDefaultHeight = m_saveTradeViewHeightConstraint->constant();
    styleTutorialCard();
}

void HVTradeCenterMainVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    layoutViewIfNeeded();
    // Below the content's edge (the picture is at most its own height) until the spring brings it in.
    m_bottomImageBottomConstraint->setConstant(-kBottomImageHeight);
    // Each appearance can run the bottom picture's spring once more.
    m_hasAnimated = false;
    // The guard is rearmed on every appearance, so after coming back a button can be tapped again.
    m_tapGuard.rearm();
    m_bottomTextOneLabel->setText(kBottomText);
    auto& center = platform::NotificationCenter::defaultCenter();
    // Removing the registration before adding it keeps a single registration across repeated
    // appearances.
    center.removeObserver(this, kSavedTradesUpdated);
    auto weak = weakSelf();
    center.addObserver(std::weak_ptr<const void>(weak.lock()), kSavedTradesUpdated, [weak] {
        if (auto hub = weak.lock())
            hub->updateSavedTradeValue();
    });
    // Trades saved while the hub was away show at once, without waiting for a notification.
    updateSavedTradeValue();
    styleTutorialCard();
    hideOwnTabBar();
    layoutViewIfNeeded();
    // A pending deep link is completed only after the hub's own state is set up for this
    // appearance.
    if (m_deepLinkCategory != kCategoryNone)
        completeDeepLink();
    // A layout pass above may already have run the spring and set the flag. Clearing it lets the
    // pass below start it.
    m_hasAnimated = false;
    layoutViewIfNeeded();
}

void HVTradeCenterMainVC_iphone::viewDidAppear(bool animated) {
    platform::ViewController::viewDidAppear(animated);
    const auto scroll = m_mainScrollView->frame().size;
    // Example: a 375-by-667 scroll area sets both content constraints to its own size, while a
    // 320-wide one keeps the width constraint's value.
    if (scroll.width > kWideContent)
        m_mainContentViewWidthConstraint->setConstant(scroll.width);
    if (scroll.height > kTallContent)
        m_mainContentViewHeightConstraint->setConstant(scroll.height);
    view()->bringSubviewToFront(m_mainView.get());
    hideOwnTabBar();
    // The tutorial that the segue has just shown stays in front; otherwise it waits below the screen.
    if (m_tutorialShown)
        view()->bringSubviewToFront(m_tutorialView.get());
    else
        parkTutorial();
    // While the tutorial is in front, the hub's main view takes no touches.
    m_mainView->setUserInteractionEnabled(!m_tutorialShown);
    layoutViewIfNeeded();
}

void HVTradeCenterMainVC_iphone::viewWillDisappear(bool animated) {
    platform::ViewController::viewWillDisappear(animated);
    // All observers are dropped while the hub is away; viewWillAppear registers the saved-trades
    // one again.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (auto navigation = std::dynamic_pointer_cast<HVNavigationController>(navigationController()))
        navigation->blockSearch();
}

void HVTradeCenterMainVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    layoutScreen();
    // The spring runs only once the segue has finished, and once per appearance.
    if (!m_isSegueFinished || m_hasAnimated)
        return;
    m_hasAnimated = true;
    // The picture's constraint goes from its hidden value to its rest value, and the spring
    // animates the layout between them.
    m_bottomImageBottomConstraint->setConstant(kBottomImageRest);
    auto weak = weakSelf();
    platform::ViewAnimator::animateWithSpring(1.0, 0.15, 0.5, 0, platform::AnimationOptions::CurveLinear,
                                              [weak] {
                                                  if (auto hub = weak.lock())
                                                      hub->layoutScreen();
                                              });
}

void HVTradeCenterMainVC_iphone::hideOwnTabBar() {
    // The tab bar is hidden for this hub's whole navigation stack, not just for the hub itself.
    if (auto tabs = tabBarController())
        if (auto navigation = navigationController())
            tabs->setTabBarHiddenForScreen(navigation.get(), true);
}

void HVTradeCenterMainVC_iphone::hideTabBar(platform::TabBarController& tabs) {
    slideTabBar(tabs, kTabBarHiddenY);
}

void HVTradeCenterMainVC_iphone::showTabBar(platform::TabBarController& tabs) {
    slideTabBar(tabs, kTabBarShownY);
}

void HVTradeCenterMainVC_iphone::updateSavedTradeValue() {
    // Without a loaded view there is no bar to update; this also covers a notification arriving
    // before the load.
    if (!isViewLoaded())
        return;
    HVSavedTradesBar::update(*m_saveTradesBar.button, *m_saveTradeViewHeightConstraint,
                             m_saveTradesViewDefaultHeight, HVSavedTradesBar::savedTradesCount());
    layoutScreen();
}

// MARK: Actions

void HVTradeCenterMainVC_iphone::onGamesTradeAction() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterMainVC_iphone onGamesTradeAction:]");
    // A tap the guard refuses does nothing, so repeated quick taps start only one segue.
    if (!m_tapGuard.accept())
        return;
    performSegueWithIdentifier(kGamesSegue, this);
}

void HVTradeCenterMainVC_iphone::onConsolesTradeAction() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterMainVC_iphone onConsolesTradeAction:]");
    if (m_tapGuard.accept())
        requestList(ListCategory::Consoles);
}

void HVTradeCenterMainVC_iphone::onElectronicsTradeAction() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterMainVC_iphone onElectronicsTradeAction:]");
    if (m_tapGuard.accept())
        requestList(ListCategory::Electronics);
}

void HVTradeCenterMainVC_iphone::onAccessoriesTradeAction() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterMainVC_iphone onAccessoriesTradeAction:]");
    if (m_tapGuard.accept())
        requestList(ListCategory::Accessories);
}

void HVTradeCenterMainVC_iphone::onLearnMoreAction() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterMainVC_iphone onLearnMoreAction:]");
    if (!m_tapGuard.accept())
        return;
    performSegueWithIdentifier(kOnePageSegue, this);
}

void HVTradeCenterMainVC_iphone::onSavedTrades() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterMainVC_iphone onSavedTrades:]");
    // When the saved trades cannot be opened, the guard is rearmed so the buttons keep working.
    if (m_tapGuard.accept() && !HVSavedTradesBar::openSavedTrades())
        m_tapGuard.rearm();
}

void HVTradeCenterMainVC_iphone::onTradeOffersAction() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterMainVC_iphone onTradeOffersAction:]");
    // Opening the offers page leaves the tap guard alone.
    platform::URLOpener::shared().openURL(HVTradeCenterOnePageVC_iphone::tradeOffersURL());
}

void HVTradeCenterMainVC_iphone::onSkipTutorialAction() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterMainVC_iphone onSkipTutorialAction:]");
    dismissTutorial();
}

void HVTradeCenterMainVC_iphone::requestList(ListCategory category) {
    auto facade = ServiceFacade::existingInstance();
    auto navigation = navigationController();
    // Without a facade nothing can be asked, so the tap is given back at once and no indicator is
    // shown.
    if (!facade) {
        m_tapGuard.rearm();
        return;
    }
    // Without a navigation controller no indicator is shown, but the request still goes out.
    if (navigation)
        HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigation->view());
    auto weak = weakSelf();
    auto onFailure = [weak](const std::optional<platform::NetError>&,
                            const std::optional<platform::HttpResponse>&) {
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        if (auto hub = weak.lock())
            hub->listFailed();
    };
    auto onAnswer = [weak, category](const platform::Json& answer, const platform::HttpResponse&) {
        // The indicator and the no-data view are removed even when the hub is gone; the list
        // itself is handled only by a living hub.
        if (category != ListCategory::Electronics)
            HVNoDataView::sharedInstance()->removeNoDataView();
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        if (auto hub = weak.lock())
            hub->listArrived(category, answer);
    };
    switch (category) {
    case ListCategory::Consoles:
        facade->getTCPlatformRollupsOnSuccess(onAnswer, onFailure);
        break;
    case ListCategory::Electronics:
        facade->getTCDeviceCatergoriesOnSuccess(onAnswer, onFailure);
        break;
    case ListCategory::Accessories:
        facade->getTCPlatformForProductType(platform::Json{{"productType", "accessories"}}, onAnswer,
                                            onFailure);
        break;
    }
}

void HVTradeCenterMainVC_iphone::listArrived(ListCategory category, const platform::Json& answer) {
    // An answer that is no list cannot be shown: it fails like a refused request.
    if (!answer.is_array()) {
        listFailed();
        return;
    }
    // The consoles segue is the starting value; electronics and accessories replace it.
    const char* segue = kConsolesSegue;
    switch (category) {
    case ListCategory::Consoles:
        m_dataArray = namesOf(answer);
        break;
    case ListCategory::Electronics:
        m_dataArray = orderedDeviceCategories(namesOf(answer));
        segue = kElectronicsSegue;
        break;
    case ListCategory::Accessories:
        m_dataArray = namesOf(answer);
        segue = kAccessoriesSegue;
        break;
    }
    // m_dataArray is set before the segue, because prepareForSegue reads it from there.
    if (navigationController())
        performSegueWithIdentifier(segue, this);
}

void HVTradeCenterMainVC_iphone::listFailed() {
    // A failure gives the tap back before showing the failure toast.
    m_tapGuard.rearm();
    HVUtilsUI::displayToast(kFailureToast);
}

void HVTradeCenterMainVC_iphone::prepareForSegue(platform::Segue& segue, const void* sender) {
    platform::ViewController::prepareForSegue(segue, sender);
    auto destination = segue.destinationViewController();
    if (!destination)
        return;
    // Every destination of the hub hides the tab bar while it is pushed.
    destination->setHidesBottomBarWhenPushed(true);
    const std::string& identifier = segue.identifier();
    if (identifier == kConsolesSegue || identifier == kAccessoriesSegue) {
        if (auto search = std::dynamic_pointer_cast<HVTradeCenterConAccSearchVC_iphone>(destination)) {
            // The destination's view is requested first, so it is in place before the names go in.
            search->view();
            // The names are handed over as a JSON array, the same form as the facade's answer on
            // the deep-link path.
            const platform::Json names(m_dataArray);
            if (identifier == kConsolesSegue)
                search->consolesSelected(names);
            else
                search->accessoriesSelected(names);
        }
    } else if (identifier == kElectronicsSegue) {
        if (auto devices = std::dynamic_pointer_cast<HVTradeCenterDeviceSearchVC_iphone>(destination))
            devices->loadCategoryArray(m_dataArray);
    }
}
