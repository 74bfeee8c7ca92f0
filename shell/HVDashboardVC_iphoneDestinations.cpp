// What each row and header button of the drawer opens, how an opened screen is placed on the selected
// tab's stack while the drawer slides shut, the check-in from the current location, and the entries
// of the deep-link router.
#include "shell/HVDashboardVC_iphone.h"

#include "core/model/Store.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/LocationService.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/View.h"
#include "shell/HVHomeStoreChoosing.h"
#include "shell/HVNavigationController.h"
#include "shell/HVStoreDetailsLinking.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace {

// Screens made in code are registered under "Classes" by their class name.
constexpr const char* kClassesStoryboard = "Classes";
// The drawer starts closing this long after the new screen is in place.
constexpr double kCloseDelay = 0.1;

std::shared_ptr<platform::ViewController> scene(const char* storyboard, const char* identifier) {
    return platform::Storyboard::named(storyboard).instantiateViewControllerWithIdentifier(identifier);
}

std::shared_ptr<platform::ViewController> madeInCode(const char* className) {
    return scene(kClassesStoryboard, className);
}

// "%f" in the C locale, whatever the program's locale: the server reads a point as the decimal mark.
std::string coordinateText(double value) {
    char text[64];
    if (auto c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0))) {
        const locale_t previous = uselocale(c);
        std::snprintf(text, sizeof text, "%f", value);
        uselocale(previous);
        freelocale(c);
    } else {
        std::snprintf(text, sizeof text, "%f", value);
    }
    return text;
}

// The class name without its namespace, as className() gives it.
std::string unqualified(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    if (auto colon = name.rfind("::"); colon != std::string::npos)
        name.erase(0, colon + 2);
    return name;
}

// Whether the type or one of its base classes bears the name. className() gives only the most
// derived class, yet a screen of a subclass of the destination on the stack is taken in its place,
// so the base classes' names are read from the Itanium C++ ABI's type information (declared by
// libstdc++'s <cxxabi.h>; libc++abi keeps them private: a build against it stops here).
bool typeIsOrDerivesFrom(const std::type_info& type, const std::string& name) {
    if (unqualified(type) == name)
        return true;
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type))
        return typeIsOrDerivesFrom(*single->__base_type, name);
    if (const auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        for (unsigned i = 0; i < multiple->__base_count; ++i) {
            if (typeIsOrDerivesFrom(*multiple->__base_info[i].__base_type, name))
                return true;
        }
    }
    return false;
}

// Whether a screen is of the named class or of a subclass of it. The name it reports counts too:
// placeholders stand for the screens they name.
bool isOfClass(const platform::ViewController& controller, const std::string& name) {
    return controller.className() == name || typeIsOrDerivesFrom(typeid(controller), name);
}

} // namespace

// MARK: Placing a destination

void HVDashboardVC_iphone::displayViewController(std::shared_ptr<platform::ViewController> controller) {
    placeViewController(std::move(controller), nullptr);
}

void HVDashboardVC_iphone::placeViewController(
    std::shared_ptr<platform::ViewController> controller,
    const std::function<void(platform::ViewController&)>& prepare) {
    if (m_isAnimating || !controller)
        return;
    auto tabs = HVUtilsUI::getRootTabBarController();
    auto navigation =
        tabs ? std::dynamic_pointer_cast<HVNavigationController>(tabs->selectedViewController()) : nullptr;
    if (!navigation)
        return;
    m_isAnimating = true;
    controller->setHidesBottomBarWhenPushed(true);
    controller->view()->setTag(HVNavigationController::kOpenedFromDashboardTag);

    // A screen of the new one's class or of a subclass of it is taken instead of a second one.
    const std::string wanted = controller->className();
    for (const auto& existing : navigation->viewControllers()) {
        if (isOfClass(*existing, wanted)) {
            m_isAnimating = false;
            if (prepare)
                prepare(*existing);
            navigation->popToViewController(existing.get(), true);
            tabs->showDashboard(false);
            return;
        }
    }

    if (prepare)
        prepare(*controller);
    auto weak = weakSelf();
    std::weak_ptr<HVTabBarController_iphone> weakTabs = tabs;
    navigation->setCompletionBlock([weak, weakTabs] {
        platform::DispatchQueue::main().asyncAfter(kCloseDelay, [weak, weakTabs] {
            auto tabBar = weakTabs.lock();
            if (!tabBar)
                return;
            tabBar->setDashboardCompletionBlock([weak] {
                if (auto self = weak.lock())
                    self->m_isAnimating = false;
            });
            tabBar->showDashboard(false);
        });
    });
    const platform::ViewController* pushed = controller.get();
    navigation->pushViewController(std::move(controller), false);
    // The push filter may drop the push (a second push within its debounce): then nothing would ever
    // close the drawer or clear the guard, and every row would stay dead.
    if (navigation->topViewController().get() != pushed) {
        navigation->setCompletionBlock(nullptr);
        m_isAnimating = false;
    }
}

// MARK: Destinations

void HVDashboardVC_iphone::handleMessagesBtn(const platform::View* sender) {
    TouchEventManager::trackTouchEvent("-[HVDashboardVC_iphone handleMessagesBtn:]");
    if (sender && sender == m_outlets.profileMessagesBtn.get())
        useHint(kMessagesHintKey, *m_outlets.profileMessagesBtn);
    auto messages = scene("Popup~iphone", "sMessages");
    if (auto inbox = dynamic_cast<HVMessagesDelegating*>(messages.get()))
        inbox->setDelegate(weakSelf());
    displayViewController(std::move(messages));
}

void HVDashboardVC_iphone::handleTradesBtn() {
    TouchEventManager::trackTouchEvent("-[HVDashboardVC_iphone handleTradesBtn:]");
    displayViewController(scene("SavedTrades~iphone", "TradeCenterSavedTrades_ID"));
}

void HVDashboardVC_iphone::handlePreordersBtn() {
    TouchEventManager::trackTouchEvent("-[HVDashboardVC_iphone handlePreordersBtn:]");
    displayViewController(scene("Preorders~iphone", "sPreOrders"));
}

void HVDashboardVC_iphone::handleActiveOffersBtn() {
    TouchEventManager::trackTouchEvent("-[HVDashboardVC_iphone handleActiveOffersBtn:]");
    displayViewController(madeInCode("HVActiveOfferVC_iphone"));
}

void HVDashboardVC_iphone::handleDigitalLockerBtn() {
    TouchEventManager::trackTouchEvent("-[HVDashboardVC_iphone handleDigitalLockerBtn:]");
    displayViewController(scene("Popup~iphone", "Pop_Up_Digital_Locker_ID"));
}

void HVDashboardVC_iphone::handleLibraryBtn() {
    TouchEventManager::trackTouchEvent("-[HVDashboardVC_iphone handleLibraryBtn:]");
    displayViewController(
        platform::Storyboard::named("GameLibrary~iphone").instantiateInitialViewController());
    AnalyticsEventFactory::libraryTap();
}

void HVDashboardVC_iphone::handleSettingsBtn() {
    TouchEventManager::trackTouchEvent("-[HVDashboardVC_iphone handleSettingsBtn:]");
    displayViewController(madeInCode("HVSettingsVC_iphone"));
}

void HVDashboardVC_iphone::handleAboutBtn() {
    TouchEventManager::trackTouchEvent("-[HVDashboardVC_iphone handleAboutBtn:]");
    displayViewController(madeInCode("HVAboutVC_iphone"));
}

void HVDashboardVC_iphone::handleSelectAvatarBtn() {
    TouchEventManager::trackTouchEvent("-[HVDashboardVC_iphone handleSelectAvatarBtn:]");
    displayViewController(madeInCode("HVSelectAvatarVC_iphone"));
}

void HVDashboardVC_iphone::handleChooseConsole() {
    TouchEventManager::trackTouchEvent("-[HVDashboardVC_iphone handleChooseConsole:]");
    displayViewController(madeInCode("HVChooseConsoleVC_iphone"));
    useHint(kConsoleHintKey, *m_outlets.profileConsoleBtn);
}

void HVDashboardVC_iphone::handleChooseHomeStore() {
    TouchEventManager::trackTouchEvent("-[HVDashboardVC_iphone handleChooseHomeStore:]");
    // The locator already on the tab's stack gets the same setup as a new one would.
    placeViewController(scene("StoreLocator~iphone", "sStoreVC"), [](platform::ViewController& screen) {
        auto locator = dynamic_cast<HVHomeStoreChoosing*>(&screen);
        if (!locator)
            return;
        locator->chooseHomeStoreActive();
        if (!locator->isInListView())
            locator->toggleMapMode();
    });
    useHint(kHomestoreHintKey, *m_outlets.profileHomeStoreBtn);
}

// MARK: Deep-link entries

void HVDashboardVC_iphone::pushMessagesOntoStack() {
    handleMessagesBtn(nullptr);
}

void HVDashboardVC_iphone::pushPreordersOntoStack() {
    handlePreordersBtn();
}

void HVDashboardVC_iphone::pushOffersOntoStack() {
    handleActiveOffersBtn();
}

// MARK: Check-in

void HVDashboardVC_iphone::handleCheckInBtn() {
    TouchEventManager::trackTouchEvent("-[HVDashboardVC_iphone handleCheckInBtn:]");
    LocationService::sharedInstance()->getLocationWithTarget(weakSelf());
    useHint(kCheckinHintKey, *m_outlets.checkInBtn);
}

void HVDashboardVC_iphone::LocationServiceDidUpdateWithCoordinate(const GeoCoordinate& coordinate) {
    parseStoreDataWithCoordinate(coordinate.latitude, coordinate.longitude);
}

void HVDashboardVC_iphone::parseStoreDataWithCoordinate(double latitude, double longitude) {
    auto facade = ServiceFacade::existingInstance();
    if (!facade)
        return;
    auto weak = weakSelf();
    facade->getStoresByLatitude(
        coordinateText(latitude), coordinateText(longitude), 1,
        [weak](const std::vector<std::shared_ptr<Store>>& stores, const platform::HttpResponse&) {
            platform::StatusBar::shared().setNetworkActivityIndicatorVisible(false);
            if (auto self = weak.lock())
                self->openStoreForCheckIn(stores);
        },
        [](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            platform::StatusBar::shared().setNetworkActivityIndicatorVisible(false);
            HVUtilsUI::displayToast(kCheckInFailedToast);
        });
}

void HVDashboardVC_iphone::openStoreForCheckIn(const std::vector<std::shared_ptr<Store>>& stores) {
    for (const auto& store : stores) {
        if (!store || !store->isInCheckInBounds())
            continue;
        auto details = scene("StoreLocator~iphone", "StoreDetailViewController");
        if (auto linking = dynamic_cast<HVStoreDetailsLinking*>(details.get())) {
            linking->setStore(store);
            linking->setIsCheckIn(true);
        }
        displayViewController(std::move(details));
        return;
    }
    platform::AlertView::create("", kNoStoresMessage, weakSelf(), "OK")->show();
}
