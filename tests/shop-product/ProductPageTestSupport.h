/*
 * Builds "GetProduct" JSON with chosen variants, then opens the real product page from the scene
 * registry and pushes it on a new navigation controller in a key window, advancing the main run
 * loop so tests see the settled page. SetUp starts the facade and registers the shop scenes before
 * any page is opened, because openProduct instantiates the page from that registry. open turns
 * JSON into a Product and hands it to openProduct. TearDown undoes the window, registry and status
 * bar state before the base fixture tears down.
 */
#pragma once
// The product page on a navigation controller in a window, made from a "GetProduct" answer of our
// own sample world, with the clock, the scene registry and the facade put back between tests.
#include "facade/FacadeTestSupport.h"

#include "shop/HVProductDetailVC_iphone.h"
#include "shop/HVShopScenes.h"

#include "shell/HVNavigationController.h"

#include "core/model/Product.h"
#include "core/service/ServiceFacade.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace productpagetest {

// Sku is "SKU-" joined to the condition, so "New" gives "SKU-New"; IsInStock is always true here.
inline platform::Json variant(const char* condition, const char* availability, double price,
                              platform::Json memberPrice = nullptr, bool onlineOnly = false) {
    platform::Json made = {{"Sku", std::string("SKU-") + condition},
                           {"Condition", condition},
                           {"Availability", availability},
                           {"Price", price},
                           {"IsInStock", true},
                           {"IsOnlineOnly", onlineOnly}};
    // With the default null member price the "LmrPrice" key is left out altogether rather than
    // written as null.
    if (!memberPrice.is_null())
        made["LmrPrice"] = memberPrice;
    return made;
}

// A "GetProduct" "Product" object with the given variants.
inline platform::Json answer(platform::Json variants) {
    // The title holds an HTML entity and the ESRB descriptors mix strings with the number 3.
    return {{"ProductKey", "P10096"},
            {"Title", "Tides &amp; Tempests"},
            {"Platforms", platform::Json::array({"Nova 5"})},
            {"Publisher", "Lanternfish Works"},
            {"Developer", "Copperfield Studio"},
            {"ReleaseDateString", "03/14/2026"},
            {"AverageRating", 9},
            {"EsrbRating", "T"},
            {"EsrbDescriptors", platform::Json::array({"Fantasy Violence", "Mild Language", 3})},
            {"Variants", std::move(variants)}};
}

// Gives "<hidden>" when no view has the tag, when that view is not a Label, or when the label is
// hidden, so these three cases read the same.
inline std::string labelText(platform::View& parent, int tag) {
    auto label = std::dynamic_pointer_cast<platform::Label>(parent.viewWithTag(tag));
    return label && !label->isHidden() ? label->text() : std::string("<hidden>");
}

inline std::filesystem::path pictureFolder() {
    const char* binary = std::getenv("HV_BINARY_DIR");
    // Falls back to the current directory when HV_BINARY_DIR is unset or empty, then appends
    // "shop-product".
    auto folder = std::filesystem::path(binary && *binary ? binary : ".") / "shop-product";
    // Called on every lookup; a folder that already exists is kept as it is.
    std::filesystem::create_directories(folder);
    return folder;
}

class ProductPageTest : public facadetest::FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        startFacade();
        registerShopScenes();
        window = std::make_shared<platform::Window>();
        window->makeKeyAndVisible();
        platform::Application::shared().addWindow(window.get());
    }
    void TearDown() override {
        // The window lets go of the navigation controller before it leaves the application, and
        // the shared registry and status bar are reset so the next test starts without this test's
        // scenes or bar state.
        platform::ViewController::setRootViewController(*window, nullptr);
        platform::Application::shared().removeWindow(window.get());
        window.reset();
        nav.reset();
        platform::SceneRegistry::shared().reset();
        platform::StatusBar::shared().reset();
        FacadeFixture::TearDown();
    }
    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }

    // The page as every caller makes it: from the main storyboard, with the product set, pushed.
    std::shared_ptr<HVProductDetailVC_iphone> open(const platform::Json& product, bool settle = true) {
        // Layout runs only when a page came back, since openProduct returns null when the scene is
        // not the page type.
        auto page = openProduct(Product::initWithSingleProductJSON(product), settle);
        if (page)
            window->layoutIfNeeded();
        return page;
    }
    // The same for a product the facade answered with.
    std::shared_ptr<HVProductDetailVC_iphone> openProduct(const std::shared_ptr<Product>& product,
                                                          bool settle = true) {
        auto scene = platform::SceneRegistry::shared().instantiate(HVProductDetailVC_iphone::kStoryboard,
                                                                   HVProductDetailVC_iphone::kIdentifier);
        auto page = std::dynamic_pointer_cast<HVProductDetailVC_iphone>(scene);
        // A failed cast records a test failure but does not stop the test; callers get null.
        EXPECT_TRUE(page) << "the scene is the real page";
        if (!page)
            return nullptr;
        page->setProduct(product);
        // The page is pushed on top of a separate plain root controller instead of being the root
        // itself.
        root = std::make_shared<platform::ViewController>();
        nav = HVNavigationController::create(root);
        platform::ViewController::setRootViewController(*window, nav);
        // One second passes after the navigation controller is installed and before the push.
        advance(1);
        nav->pushViewController(page, false);
        // With settle false nothing runs after the push, so a caller can look at the page before
        // scheduled work happens.
        if (settle)
            advance(1);
        return page;
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> root;
    std::shared_ptr<HVNavigationController> nav;
};

} // namespace productpagetest
