#pragma once
// The cart and the product page's buying road on the product page fixture: cart lines made from our
// sample world's product answers, a recording hand-off, and the notifications the cart posts.
#include "shop-product/ProductPageTestSupport.h"

#include "shop/HVCartVC_iphone.h"
#include "shop/HVProductCart.h"
#include "shop/HVProductDetailVC_iphone.h"

#include "shell/HVUtilsUI.h"

#include "core/model/CartItem.h"
#include "core/service/LocationService.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/PermissionStore.h"
#include "platform/services/RecordingLauncher.h"
#include "platform/services/ScriptedLocationSource.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/AlertView.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace carttest {

inline std::shared_ptr<Product> productWith(platform::Json variants, const std::string& key = "P10096") {
    auto answer = productpagetest::answer(std::move(variants));
    answer["ProductKey"] = key;
    return Product::initWithSingleProductJSON(answer);
}

inline platform::Json skuVariant(const char* condition, const std::string& sku, double price,
                                 const char* availability = "A", bool onlineOnly = false) {
    auto made = productpagetest::variant(condition, availability, price, nullptr, onlineOnly);
    made["Sku"] = sku;
    return made;
}

// A line of `quantity` copies of the product's first variant.
inline std::shared_ptr<CartItem> line(const std::shared_ptr<Product>& product, int quantity) {
    auto item = std::make_shared<CartItem>();
    item->setProduct(product);
    item->setVariant(product->productsVariant().front());
    item->setSku(product->productsVariant().front()->variantSKU());
    item->setQuantity(quantity);
    return item;
}

class CartFixture : public productpagetest::ProductPageTest {
protected:
    void SetUp() override {
        ProductPageTest::SetUp();
        launcher = std::make_shared<platform::RecordingLauncher>();
        opener = std::make_unique<platform::URLOpener>(launcher);
        // The page asks where the phone is; here it stays quietly unanswered.
        permissions.setStatus(platform::PermissionKind::Location,
                              platform::AuthorizationStatus::AuthorizedWhenInUse);
        location = LocationService::create(locationSource, &permissions);
        LocationService::setSharedInstance(location);
    }
    void TearDown() override {
        platform::AlertView::dismissAll();
        if (m_sharedLauncher) {
            platform::URLOpener::shared().setLauncher(m_sharedLauncher);
            platform::URLOpener::shared().setHandOffFailureHandler(nullptr);
        }
        ProductPageTest::TearDown();
        LocationService::setSharedInstance(nullptr);
        location.reset();
    }
    // The cart screen as the navigation bar's cart button opens it, pushed over a root screen.
    std::shared_ptr<HVCartVC_iphone> openCart() {
        auto scene = platform::SceneRegistry::shared().instantiateInitial(HVCartVC_iphone::kStoryboard);
        auto cart = std::dynamic_pointer_cast<HVCartVC_iphone>(scene);
        EXPECT_TRUE(cart) << "the initial scene of the cart storyboard is the cart";
        if (!cart)
            return nullptr;
        cart->setURLOpener(opener.get());
        root = std::make_shared<platform::ViewController>();
        nav = HVNavigationController::create(root);
        platform::ViewController::setRootViewController(*window, nav);
        advance(1);
        nav->pushViewController(cart, false);
        advance(1);
        return cart;
    }
    // The product page of a product with these variants, handing links to `opener`.
    std::shared_ptr<HVProductDetailVC_iphone> openPage(const platform::Json& variants,
                                                       const char* key = "P10096") {
        auto answer = productpagetest::answer(variants);
        answer["ProductKey"] = key;
        auto page = open(answer);
        if (page)
            page->setURLOpener(opener.get());
        return page;
    }
    // The page's sheet for its new copy, paid online: CHECK OUT NOW is on screen.
    static void openSheet(HVProductDetailVC_iphone& page) {
        page.buyNewBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
        advance(1);
        page.cartOverlay()->payOnlineBtn()->sendActionsForControlEvents(
            platform::ControlEvents::TouchUpInside);
        advance(1);
    }
    // The program's own opener, with its "Cannot Open" alert, handing links to `launcher`.
    platform::URLOpener* programOpener() {
        auto& shared = platform::URLOpener::shared();
        if (!m_sharedLauncher)
            m_sharedLauncher = shared.launcher();
        shared.setLauncher(launcher);
        HVUtilsUI::installHandOffFailureAlert();
        return &shared;
    }
    // Launches that start wait for one of the two reports, which tell every launch held so far.
    void holdOutcomes() { launcher->setOutcome(std::nullopt); }
    void reportNotOpened() { report(platform::LaunchOutcome::NotOpened); }
    void reportHandedOn() { report(platform::LaunchOutcome::HandedOn); }
    // The views over the screen besides the root screen: a toast, an alert.
    std::size_t messagesOnScreen() const {
        std::size_t count = 0;
        for (const auto& view : window->subviews())
            if (!nav || view != nav->view())
                ++count;
        return count;
    }
    // The opener's alert is the one message on screen, and OK puts it away.
    void expectOnlyTheCannotOpenAlertAndDismissIt() {
        auto alert = platform::AlertView::visibleAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "Cannot Open");
        EXPECT_EQ(alert->message(), "This computer has no program to open web pages.");
        EXPECT_EQ(platform::AlertView::queuedCount(), 1u);
        EXPECT_EQ(messagesOnScreen(), 1u) << "the alert alone, no toast";
        ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("OK"));
    }
    // Each cart line as its SKU and quantity.
    static std::vector<std::pair<std::string, int>> cartLines() {
        std::vector<std::pair<std::string, int>> lines;
        for (const auto& item : ServiceFacade::sharedInstance()->getUserCart())
            lines.emplace_back(item->sku(), item->quantity());
        return lines;
    }

    std::unique_ptr<platform::UserDefaults> permissionDefaults = platform::UserDefaults::inMemory();
    platform::PermissionStore permissions{*permissionDefaults};
    std::shared_ptr<platform::ScriptedLocationSource> locationSource =
        std::make_shared<platform::ScriptedLocationSource>();
    std::shared_ptr<LocationService> location;
    std::shared_ptr<platform::RecordingLauncher> launcher;
    std::unique_ptr<platform::URLOpener> opener;

private:
    void report(platform::LaunchOutcome outcome) {
        for (const auto& url : launcher->launched())
            launcher->reportOutcome(url, outcome);
    }
    std::shared_ptr<platform::HandOffLauncher> m_sharedLauncher;
};

} // namespace carttest
