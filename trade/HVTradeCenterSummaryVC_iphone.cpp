// The estimate summary's behaviour: the entry calls, loading, the layout by origin, the home store's
// distance and the links. Its views and their placement are in HVTradeCenterSummaryVC_iphoneViews.cpp.
#include "trade/HVTradeCenterSummaryVC_iphone.h"

#include "trade/HVTradeHubReturn.h"
#include "trade/HVTradeStyle.h"

#include "stores/views/HVStoreView.h"

#include "shell/HVNavigationController.h"

#include "core/model/Store.h"
#include "core/model/TradeCenterProduct.h"
#include "core/model/TradeCenterProductNonDevice.h"
#include "core/model/TradeCenterProductVariant.h"
#include "core/service/Profile.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabBarController.h"

#include <algorithm>
#include <cstdio>

namespace {

// Where new summaries take their fixes from (tests); null: the desktop's location.
struct LocationSetting {
    std::shared_ptr<platform::LocationSource> source;
    platform::PermissionStore* permissions = nullptr;
};

// One function-local setting shared by all summaries. setLocationSource replaces it, and
// setUpHomeStore reads it each time a summary builds its location manager.
LocationSetting& locationSetting() {
    static LocationSetting setting;
    return setting;
}

std::string coordinateText(double value) {
    char text[64];
    // "%f" prints six decimals; for example, a latitude of 40.5 becomes "40.500000", the text sent
    // to the store search.
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

} // namespace

// ---- Making the screen ----

std::shared_ptr<HVTradeCenterSummaryVC_iphone> HVTradeCenterSummaryVC_iphone::create() {
    // Construction goes through create, so the summary is always owned by a shared_ptr, which
    // self() and the weak captures below depend on.
    auto screen = std::make_shared<HVTradeCenterSummaryVC_iphone>(Private());
    // Its links are segues of its scene, however it was made.
    screen->setSceneOrigin(kStoryboard, kIdentifier);
    return screen;
}

HVTradeCenterSummaryVC_iphone::HVTradeCenterSummaryVC_iphone(Private) {}

HVTradeCenterSummaryVC_iphone::~HVTradeCenterSummaryVC_iphone() {
    // The location manager exists only when setUpHomeStore found a home store. Stopping it here
    // also turns off the network spinner that it turned on.
    if (m_locationMgr) {
        m_locationMgr->stopUpdatingLocation();
        setNetworkActivity(false);
    }
}

std::shared_ptr<HVTradeCenterSummaryVC_iphone> HVTradeCenterSummaryVC_iphone::self() {
    return std::static_pointer_cast<HVTradeCenterSummaryVC_iphone>(shared_from_this());
}

void HVTradeCenterSummaryVC_iphone::setLocationSource(std::shared_ptr<platform::LocationSource> source,
                                                      platform::PermissionStore* permissions) {
    locationSetting() = {std::move(source), permissions};
}

std::string HVTradeCenterSummaryVC_iphone::amountText(Money amount) {
    // Only a positive amount is shown: it is formatted with an asterisk appended. Zero or a
    // negative amount shows kNotAvailable.
    return amount > Money() ? amount.formatted() + "*" : kNotAvailable;
}

std::string HVTradeCenterSummaryVC_iphone::expiresText(const std::string& expDate) {
    // The server writes the expiry in UTC; the customer reads it as a day of their own calendar.
    platform::DateFormatter server("yyyy'-'MM'-'dd'T'HH':'mm':'ss'Z'");
    server.setLocale(platform::Locale::posix());
    server.setTimeZone(platform::TimeZone::utc());
    // An empty or unparseable expiry falls back to kExpiresText.
    const auto expiry = expDate.empty() ? std::nullopt : server.dateFromString(expDate);
    if (!expiry)
        return kExpiresText;
    // No time zone is set here, so the day is taken on the device's calendar. Comparing the
    // yyyy-MM-dd texts orders days correctly because each field has a fixed width.
    platform::DateFormatter day("yyyy'-'MM'-'dd");
    day.setLocale(platform::Locale::posix());
    // A quote that ends today (or, by a clock ahead of the server's, already has) reads "Today".
    if (day.stringFromDate(*expiry) <= day.stringFromDate(platform::Date::now()))
        return kExpiresText;
    // Any later day is spelled as a month abbreviation, day and year, in the default locale.
    platform::DateFormatter shown("MMM d, yyyy");
    return "This estimate expires " + shown.stringFromDate(*expiry) + ".";
}

std::pair<std::string, std::string> HVTradeCenterSummaryVC_iphone::locationErrorAlert(int code) {
    // Denied and network errors get their own messages; any other code gets the unknown-error
    // message.
    switch (code) {
    case platform::LocationError::kDenied:
        return {kDeniedMessage, "OK"};
    case platform::LocationError::kNetwork:
        return {kNetworkMessage, "OK"};
    default:
        return {kUnknownMessage, "Ok"};
    }
}

// ---- Entry ----

void HVTradeCenterSummaryVC_iphone::entered(bool shouldShowTabBar, bool showingDevice,
                                            bool comingFromSaveTrades, const std::string& expDate) {
    // These flags steer viewDidLoad and the first viewWillAppear. loadProduct,
    // loadNonDeviceProduct and showProduct each set them and must be called before the view loads,
    // because the texts are filled only once there.
    m_shouldShowTabBar = shouldShowTabBar;
    m_showingDevice = showingDevice;
    m_comingFromSaveTrades = comingFromSaveTrades;
    m_expiresString = expiresText(expDate);
    // A saved quote is shown without the tab bar for as long as it is on the stack.
    setHidesBottomBarWhenPushed(!shouldShowTabBar);
}

void HVTradeCenterSummaryVC_iphone::loadProduct(const std::shared_ptr<TradeCenterProduct>& product,
                                                const std::string& selectedCondition, Money baseTradeValue,
                                                Money baseCashValue, const std::string& expDate) {
    m_product = product;
    m_selectedCondition = selectedCondition;
    // A device has a single pair of prices, so the pro values equal the regular ones, and
    // showAmounts then drops the sub row.
    m_currentTradeValue = m_currentProTradeValue = baseTradeValue;
    m_currentCashValue = m_currentProCashValue = baseCashValue;
    entered(true, true, false, expDate);
}

void HVTradeCenterSummaryVC_iphone::loadNonDeviceProduct(
    const std::shared_ptr<TradeCenterProductNonDevice>& product, Money baseTradeValue, Money baseCashValue,
    Money baseProTradeValue, Money baseProCashValue, const std::string& expDate) {
    m_nonDeviceProduct = product;
    m_currentTradeValue = baseTradeValue;
    m_currentCashValue = baseCashValue;
    m_currentProTradeValue = baseProTradeValue;
    m_currentProCashValue = baseProCashValue;
    entered(true, false, false, expDate);
}

void HVTradeCenterSummaryVC_iphone::showProduct(const std::shared_ptr<TradeCenterProductNonDevice>& product,
                                                const std::string& productDetails, Money baseTradeValue,
                                                Money baseCashValue, Money baseProTradeValue,
                                                Money baseProCashValue, const std::string& expDate) {
    m_nonDeviceProduct = product;
    m_productDetails = productDetails;
    m_currentTradeValue = baseTradeValue;
    m_currentCashValue = baseCashValue;
    m_currentProTradeValue = baseProTradeValue;
    m_currentProCashValue = baseProCashValue;
    entered(false, false, true, expDate);
}

void HVTradeCenterSummaryVC_iphone::readyForQuickJump() {
    // Clears the device flag, the non-device product and the regular values; the pro values are
    // left as they are.
    m_showingDevice = false;
    m_nonDeviceProduct.reset();
    m_currentTradeValue = Money();
    m_currentCashValue = Money();
}

// ---- Loading ----

void HVTradeCenterSummaryVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    // 1.
    setTitle("TRADE");
    // Records the storyboard's values before any layout changes them; layoutForEstimate restores
    // the scroll view's bottom from this one.
    m_scrollViewBottomConstraintDefaultValue = m_scrollViewBottomConstraint->constant();
    m_productTileLabelheightConstraintValue = m_productTitleLabelHeightConstraint->constant();
    m_tradeTitleLabel->setText(kTradeTitle);
    m_cashTradeTitleLabel->setText(kCashTitle);

    // 2. The picture.
    m_imageURL.clear();
    // A device product wins when both products are set. With neither, an empty URL is passed to
    // the image loader.
    if (m_product)
        m_imageURL = m_product->imageURL();
    else if (m_nonDeviceProduct)
        m_imageURL = m_nonDeviceProduct->imageURL();
    if (auto facade = ServiceFacade::sharedInstance())
        facade->loadImageFromURL(std::optional<std::string>(m_imageURL), m_productImageView);

    // 3. The texts.
    if (m_showingDevice && m_product) {
        m_productTitleLabel->setText(m_product->productName());
        m_productDetailsLabel->setText(
            m_product->selectedVariant() ? m_product->selectedVariant()->productTitle() : std::string());
    } else if (m_nonDeviceProduct) {
        m_productTitleLabel->setText(m_nonDeviceProduct->productName());
        // From the saved trades, the details come from the string handed to showProduct instead of
        // the product's platform.
        m_productDetailsLabel->setText(m_comingFromSaveTrades ? m_productDetails
                                                              : m_nonDeviceProduct->platform());
    }

    // 4.
    showAmounts();

    // 5. The title's height at the screen's width.
    layoutScreen();
    // layoutScreen runs first so the label has its final width before its text height is measured;
    // the +1 keeps the last line from being clipped.
    m_productTitleLabelHeightConstraint->setConstant(
        tradestyle::labelTextHeight(*m_productTitleLabel, tradestyle::kBook, true) + 1);

    // 6.
    m_expiresValueLabel->setText(m_expiresString);
    // Makes the next viewWillAppear run the one-time layout by origin and the home store set-up.
    m_firstAppearance = true;
    m_comingBackFromAnotherScreen = false;
    layoutScreen();
}

void HVTradeCenterSummaryVC_iphone::showAmounts() {
    // When the pro and regular values match in both columns, one value per column is shown. For
    // example, with the offer view at 120, the sub title at 20 and the sub value at 25, the view
    // shrinks to 75 and both sub rows become 0.
    if (m_currentProTradeValue == m_currentTradeValue && m_currentProCashValue == m_currentCashValue) {
        // One value per column: the sub row goes.
        m_offerValueViewHeightConstraint->setConstant(m_offerValueViewHeightConstraint->constant() -
                                                      m_tradeSubTitleLabelHeightConstraint->constant() -
                                                      m_tradeSubValueLabelHeightConstraint->constant());
        m_tradeSubTitleLabelHeightConstraint->setConstant(0);
        m_tradeSubValueLabelHeightConstraint->setConstant(0);
        m_tradeValueLabel->setText(amountText(m_currentTradeValue));
        m_cashTradeValueLabel->setText(amountText(m_currentCashValue));
        return;
    }
    auto facade = ServiceFacade::sharedInstance();
    auto user = facade ? facade->user() : nullptr;
    // A pro user sees the pro values as the main ones with the regular values below. Everyone else
    // sees the regular values as the main ones with the pro values below them.
    if (user && user->userType() == User::kPro) {
        m_tradeTitleLabel->setText(kProTradeTitle);
        m_cashTradeTitleLabel->setText(kProCashTitle);
        m_tradeSubTitleLabel->setText(kRegularSubTitle);
        m_cashSubTitleLabel->setText(kRegularSubTitle);
        m_tradeValueLabel->setText(amountText(m_currentProTradeValue));
        m_cashTradeValueLabel->setText(amountText(m_currentProCashValue));
        m_tradeSubValueLabel->setText(amountText(m_currentTradeValue));
        m_cashSubValueLabel->setText(amountText(m_currentCashValue));
    } else {
        m_tradeSubTitleLabel->setText(kProSubTitle);
        m_cashSubTitleLabel->setText(kProSubTitle);
        m_tradeValueLabel->setText(amountText(m_currentTradeValue));
        m_cashTradeValueLabel->setText(amountText(m_currentCashValue));
        m_tradeSubValueLabel->setText(amountText(m_currentProTradeValue));
        m_cashSubValueLabel->setText(amountText(m_currentProCashValue));
    }
}

// ---- Appearing ----

void HVTradeCenterSummaryVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    if (auto navigation = navigationController())
        m_navigation = navigation;
    // On later appearances, only a return from one of the link screens restores the tab bar; the
    // layout is not redone.
    if (!m_firstAppearance) {
        if (m_comingBackFromAnotherScreen) {
            if (m_shouldShowTabBar) {
                hideBackButton();
                showTabBar(true);
            } else {
                showTabBar(false);
            }
        }
        return;
    }
    m_firstAppearance = false;
    // The first appearance picks the layout by origin: the estimate layout when the tab bar is
    // shown, the saved-trades layout when it is not.
    if (m_shouldShowTabBar)
        layoutForEstimate();
    else
        layoutForSavedTrades();
    setUpHomeStore();
    layoutScreen();
}

void HVTradeCenterSummaryVC_iphone::layoutForEstimate() {
    hideBackButton();
    m_saveTradeInformationLabel->setText(kEstimateInformation);
    showTabBar(true);
    m_scrollViewBottomConstraint->setConstant(m_scrollViewBottomConstraintDefaultValue);
    // The saved-trades count is refreshed only for a signed-in user.
    if (auto facade = ServiceFacade::sharedInstance())
        if (auto user = facade->user(); user && user->isSignedIn())
            user->updateSavedTradeCount();
    layoutScreen();
    m_saveTradeInformationHeightConstraint->setConstant(
        tradestyle::labelTextHeight(*m_saveTradeInformationLabel, tradestyle::kBook) + 1);
}

void HVTradeCenterSummaryVC_iphone::layoutForSavedTrades() {
    showTabBar(false);
    // Without a tab bar, the scroll view reaches the bottom edge.
    m_scrollViewBottomConstraint->setConstant(0);
    // Collapses the trade-another button, the title view and the saved-trades bar. The container
    // shrinks by the button's height before that height is zeroed.
    m_tradeAnotherProductViewHeightConstraint->setConstant(
        m_tradeAnotherProductViewHeightConstraint->constant() -
        m_tradeAnotherButtonHeightConstraint->constant());
    m_tradeAnotherButtonHeightConstraint->setConstant(0);
    m_titleViewHeightConstraint->setConstant(0);
    m_savedTradesHeightConstraint->setConstant(0);
    if (auto navigation = navigationController())
        navigation->navigationBar()->setClipsToBounds(true);
    m_saveTradeInformationLabel->setText(kSavedInformation);
    layoutScreen();
    m_saveTradeInformationHeightConstraint->setConstant(
        tradestyle::labelTextHeight(*m_saveTradeInformationLabel, tradestyle::kBook) + 1);
}

void HVTradeCenterSummaryVC_iphone::setUpHomeStore() {
    auto facade = ServiceFacade::sharedInstance();
    auto user = facade ? facade->user() : nullptr;
    // Without a signed-in profile or its home store, the store section collapses to zero height
    // and is hidden.
    m_homeStore = user && user->profile() ? user->profile()->homeStore() : nullptr;
    if (!m_homeStore) {
        m_homeStoreViewHeightConstraint->setConstant(0);
        m_homeStoreView->setHidden(true);
        return;
    }
    const LocationSetting& setting = locationSetting();
    // Uses the shared location setting, where a null source means the desktop's location.
    m_locationMgr = std::make_unique<platform::LocationManager>(setting.source, setting.permissions);
    m_locationMgr->setDesiredAccuracy(platform::LocationManager::kAccuracyBest);
    m_locationMgr->setDistanceFilter(kLocationDistanceFilter);
    m_locationMgr->setDelegate(std::static_pointer_cast<platform::LocationManagerDelegate>(self()));
    setNetworkActivity(true);

    m_storeView = HVStoreView::initWithStore(m_homeStore);
    m_storeView->basicStoreForTradeCenterWithoutDistance();
    const auto size = m_storeView->frame().size;
    // The store card sits kStoreCardTop below the section's top. The section's height is that
    // offset plus the card's height, and the title and icon are brought back above the card.
    m_storeView->setFrame({{0, kStoreCardTop}, size});
    m_homeStoreView->addSubview(m_storeView);
    m_homeStoreView->bringSubviewToFront(m_homeStoreViewTitleLabel.get());
    m_homeStoreView->bringSubviewToFront(m_homeStoreViewTitleImageView.get());
    m_homeStoreViewHeightConstraint->setConstant(kStoreCardTop + size.height);

    // The person is asked once; the updates start when the location may be used.
    m_locationMgr->requestWhenInUseAuthorization();
    m_locationMgr->startUpdatingLocation();
}

void HVTradeCenterSummaryVC_iphone::viewDidAppear(bool animated) {
    platform::ViewController::viewDidAppear(animated);
    if (auto navigation = navigationController())
        m_navigation = navigation;
    if (m_shouldShowTabBar) {
        hideBackButton();
        showTabBar(true);
    }
    // Set on every appearance. The link actions clear it before leaving, so that viewDidDisappear
    // does not pop the stack while a link screen is showing.
    m_shouldDismissView = true;
}

void HVTradeCenterSummaryVC_iphone::viewDidDisappear(bool animated) {
    platform::ViewController::viewDidDisappear(animated);
    if (!m_shouldDismissView)
        return;
    // Only while the summary is still on the stack (a tab switch, say): going back from it has
    // already taken it off, and must leave the screen below in place.
    // The pop waits for the end of this transition: it may release the summary.
    std::weak_ptr<platform::NavigationController> weakNavigation = m_navigation;
    std::weak_ptr<HVTradeCenterSummaryVC_iphone> weak = self();
    platform::DispatchQueue::main().async([weakNavigation, weak] {
        auto navigation = weakNavigation.lock();
        auto screen = weak.lock();
        // Skips the pop if the navigation controller or the summary is gone, or if the summary has
        // appeared again before this block ran.
        if (!navigation || !screen || screen->appearance() != Appearance::Disappeared)
            return;
        const auto& stack = navigation->viewControllers();
        const bool onStack = std::any_of(stack.begin(), stack.end(),
                                         [&screen](const auto& controller) { return controller == screen; });
        // Drops this block's own reference before popping, so the pop can free the summary.
        screen.reset();
        if (onStack)
            navigation->popToRootViewControllerAnimated(false);
    });
}

void HVTradeCenterSummaryVC_iphone::showTabBar(bool show) {
    auto navigation = navigationController();
    auto tabs = tabBarController();
    // Without a tab bar controller, nothing happens.
    if (!tabs)
        return;
    if (show) {
        tabs->setTabBarHidden(false);
        // Also over the screens below it that cover the bar while they are on the stack (the hub).
        if (navigation)
            tabs->setTabBarHiddenForScreen(navigation.get(), false);
    } else if (navigation)
        tabs->setTabBarHiddenForScreen(navigation.get(), true);
}

void HVTradeCenterSummaryVC_iphone::hideBackButton() {
    // Works only inside an HVNavigationController that has a back view; otherwise nothing is
    // hidden.
    if (auto navigation = std::dynamic_pointer_cast<HVNavigationController>(navigationController()))
        if (const auto& back = navigation->currBackView())
            back->setHidden(true);
}

void HVTradeCenterSummaryVC_iphone::setNetworkActivity(bool on) {
    platform::StatusBar::shared().setNetworkActivityIndicatorVisible(on);
}

// ---- Distance to the home store ----

void HVTradeCenterSummaryVC_iphone::locationManagerDidUpdateLocations(
    platform::LocationManager& manager, const std::vector<platform::Location>& locations) {
    if (locations.empty())
        return;
    // The last location is the newest. Updates stop after the first fix, so only one store search
    // is made per summary.
    const platform::Location& location = locations.back();
    manager.stopUpdatingLocation();
    auto facade = ServiceFacade::sharedInstance();
    // Without the service facade there is no search, so the spinner is turned off at once.
    if (!facade) {
        setNetworkActivity(false);
        return;
    }
    std::weak_ptr<HVTradeCenterSummaryVC_iphone> weak = self();
    facade->getStoresByLatitude(
        coordinateText(location.coordinate.latitude), coordinateText(location.coordinate.longitude), 1,
        [weak](const std::vector<std::shared_ptr<Store>>& stores, const platform::HttpResponse&) {
            // The weak captures drop a response that arrives after the summary is gone; a failure
            // only turns off the spinner.
            if (auto screen = weak.lock())
                screen->storesArrived(stores);
        },
        [weak](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            if (auto screen = weak.lock())
                screen->setNetworkActivity(false);
        });
}

void HVTradeCenterSummaryVC_iphone::storesArrived(const std::vector<std::shared_ptr<Store>>& stores) {
    // The distance fades in only when the home store is among the results, matched by store id.
    // The spinner goes off either way.
    if (m_homeStore && m_storeView)
        for (const auto& store : stores)
            if (store && store->storeId() == m_homeStore->storeId())
                m_storeView->fadeInDistance(store->getDistanceInMiles());
    setNetworkActivity(false);
}

void HVTradeCenterSummaryVC_iphone::locationManagerDidFailWithError(platform::LocationManager& manager,
                                                                    const platform::LocationError& error) {
    // Stops the updates, turns off the spinner, logs the error and shows the alert with the
    // message and button that locationErrorAlert picks for the code.
    manager.stopUpdatingLocation();
    setNetworkActivity(false);
    platform::log::info("error" + error.localizedDescription);
    const auto [message, button] = locationErrorAlert(error.code);
    platform::AlertView::create(kErrorTitle, message, {}, button)->show();
}

// ---- Links ----

void HVTradeCenterSummaryVC_iphone::onViewSavedTradesAction() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterSummaryVC_iphone onViewSavedTradesAction:]");
    // Keeps the summary on the stack and marks it as returning, so viewWillAppear restores the tab
    // bar when the person comes back.
    m_shouldDismissView = false;
    m_comingBackFromAnotherScreen = true;
    auto savedTrades = platform::Storyboard::named(kSavedTradesStoryboard)
                           .instantiateViewControllerWithIdentifier(kSavedTradesIdentifier);
    if (auto navigation = navigationController(); navigation && savedTrades)
        navigation->pushViewController(savedTrades, true);
}

void HVTradeCenterSummaryVC_iphone::onTradeAnotherProductAction() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterSummaryVC_iphone onTradeAnotherProductAction:]");
    // Goes back to the hub without touching the dismiss flags, so the summary leaves the stack as
    // part of that pop.
    if (auto navigation = navigationController())
        HVTradeHubReturn::popToHub(*navigation);
}

void HVTradeCenterSummaryVC_iphone::onTradeInstructionsAction() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterSummaryVC_iphone onTradeInstructionsAction:]");
    m_shouldDismissView = false;
    m_comingBackFromAnotherScreen = true;
    // The segue runs only if the scene defines it; the flags are set either way.
    if (canPerformSegueWithIdentifier(kInstructionsSegue))
        performSegueWithIdentifier(kInstructionsSegue);
}

void HVTradeCenterSummaryVC_iphone::onTermsAndConditions() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterSummaryVC_iphone onTermsAndConditions:]");
    m_shouldDismissView = false;
    m_comingBackFromAnotherScreen = true;
    if (canPerformSegueWithIdentifier(kTermsSegue))
        performSegueWithIdentifier(kTermsSegue);
}
