#pragma once
// The store card and the hold screen over the scripted transport: a key window, the shop's and the
// store views' scenes, the shared facade with the analytics queue, a recorder in place of the phone
// and Maps, and records of our sample world (a store, a product with a new and a pre-owned copy).
#include "analytics/AnalyticsTestSupport.h"
#include "shell/ShellTestSupport.h"

#include "shop/HVHOPSVC_iphone.h"
#include "shop/HVShopScenes.h"
#include "stores/views/HVStoreView.h"
#include "stores/views/HVStoreViewsScenes.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVPlusMinusView.h"

#include "core/model/Product.h"
#include "core/model/ProductVariant.h"
#include "core/model/Store.h"
#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/RecordingLauncher.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace holdtest {

// A brand button's press reaches its screen this much later.
inline constexpr double kTapSettle = 0.3;

inline std::shared_ptr<ProductVariant> variant(VariantCondition condition, bool inStock, bool holdable,
                                               const std::string& sku = "") {
    auto result = std::make_shared<ProductVariant>();
    result->setVariantCondition(condition);
    result->setIsInStock(inStock);
    result->setVariantHopsEnabled(holdable);
    result->setVariantSKU(sku);
    return result;
}

// Riverside Commons, store 1004, of our sample world.
inline std::shared_ptr<Store> riversideStore() {
    auto store = std::make_shared<Store>();
    store->setStoreId("1004");
    store->setMall("Riverside Commons");
    store->setPhoneNumber("5035550147");
    store->setAddressLine1("1200 Lantern Way");
    store->setCity("Brightwater");
    store->setStateOrProvince("OR");
    store->setPostalCode("97001");
    store->setDistanceInMiles("3.2");
    store->setGeoCode({44.05, -122.3});
    return store;
}

inline std::shared_ptr<Product> emberTrail() {
    auto product = std::make_shared<Product>();
    product->setName("Ember Trail II");
    product->setProductID("P10005");
    auto fresh = variant(VariantCondition::New, true, true, "P10005-1");
    fresh->setVariantPrice(Money::fromCents(5999));
    fresh->setPlatforms({"PX5"});
    auto used = variant(VariantCondition::PreOwned, true, true, "P10005-2");
    used->setVariantPrice(Money::fromCents(4199));
    used->setPlatforms({"PX5"});
    product->setProductsVariant({fresh, used});
    return product;
}

class HoldFixture : public analyticstest::AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        shell = std::make_unique<shelltest::ShellWindow>();
        registerStoreViewsScenes();
        registerShopScenes();
        TouchEventManager::resetInMemoryLog();
        launcher = std::make_shared<platform::RecordingLauncher>();
        platform::URLOpener::shared().setLauncher(launcher);
        queue().removeAllEvents();
    }
    void TearDown() override {
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        platform::Keyboard::shared().reset();
        platform::URLOpener::shared().setLauncher(nullptr);
        platform::AlertView::dismissAll();
        navigation.reset();
        shell.reset();
        AnalyticsFixture::TearDown();
    }

    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }

    // A tap in the middle of a view, through the window.
    void tap(platform::View& view) {
        shell->window->tap(view.convertPointToView(view.bounds().center(), nullptr));
        advance(kTapSettle);
    }

    // The screen pushed onto a navigation stack whose root stands for the product page.
    std::shared_ptr<HVHOPSVC_iphone> pushHold(const std::shared_ptr<Store>& store,
                                              const std::shared_ptr<Product>& product, int condition) {
        auto screen = HVHOPSVC_iphone::initWithStore(store, product, condition);
        navigation = std::make_shared<platform::NavigationController>(
            std::make_shared<shelltest::StandIn>("HVProductDetailVC_iphone"));
        platform::ViewController::setRootViewController(*shell->window, navigation);
        navigation->pushViewController(screen, false);
        advance(0.5);
        screen->view()->layoutIfNeeded();
        return screen;
    }

    // Replaces a field's text as a customer would: focus, select everything, type.
    void typeInto(platform::TextField& field, const std::string& text) {
        if (!field.isFirstResponder())
            field.becomeFirstResponder();
        while (!field.text().empty())
            field.deleteBackward();
        if (!text.empty())
            shell->window->insertText(text);
        advance(platform::Keyboard::kAnimationDuration + 0.3);
    }

    void fillForm(HVHOPSVC_iphone& screen, const std::string& first, const std::string& last,
                  const std::string& email, const std::string& phone) {
        typeInto(*screen.firstNameTextField(), first);
        typeInto(*screen.lastNameTextField(), last);
        typeInto(*screen.emailTextField(), email);
        typeInto(*screen.phoneNumberTextField(), phone);
    }

    // Continue, and let both slides finish.
    void pressContinue(HVHOPSVC_iphone& screen) {
        screen.onContinueAction();
        advance(HVHOPSVC_iphone::kContinueDuration + HVHOPSVC_iphone::kSlideDuration + 0.2);
    }

    // The title and message of the alert on screen ("" when none).
    static std::string alertText() {
        auto alert = platform::AlertView::visibleAlert();
        return alert ? alert->title() + ": " + alert->message() : std::string();
    }

    // A toast of that text showing on the window.
    bool toastShowing(const std::string& text) {
        return shelltest::findLabel(*shell->window, text) != nullptr;
    }

    std::vector<std::string> eventNames() {
        queue().waitUntilIdle();
        std::vector<std::string> names;
        for (const auto& event : queued())
            names.push_back(event.value("event", ""));
        return names;
    }
    platform::Json eventNamed(const std::string& name) {
        queue().waitUntilIdle();
        for (const auto& event : queued())
            if (event.value("event", "") == name)
                return event;
        return {};
    }

    std::unique_ptr<shelltest::ShellWindow> shell;
    std::shared_ptr<platform::RecordingLauncher> launcher;
    std::shared_ptr<platform::NavigationController> navigation;
};

} // namespace holdtest
