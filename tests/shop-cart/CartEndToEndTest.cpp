// End to end against the sample services: two conditions of a sample product added from its page,
// the cart listing them with their total, and check-out handing the recorded https link over.
#include "CartTestSupport.h"

#include "shop/HVCartCheckOutCell.h"
#include "shop/HVCartProductCell.h"
#include "shop/HVCartVC_iphone.h"
#include "shop/HVProductCart.h"

#include "shell/HVWebSite.h"

#include "platform/net/CurlTransport.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "support/SampleServices.h"

using namespace carttest;
using Page = HVProductDetailVC_iphone;

TEST_F(CartFixture, TwoConditionsFromTheirPageCheckOutThroughTheWebCart) {
    testsupport::SampleServices services;
    ASSERT_TRUE(services.started()) << services.failure();
    const std::string& origin = services.origin();
    const std::string host = origin.substr(origin.find("://") + 3);
    Product::setWebHost(host);
    auto settings = options();
    platform::CurlTransport::Options curl;
    curl.extraCAFile = services.caCertificate();
    settings.services.transport = std::make_shared<platform::CurlTransport>(curl);
    settings.bundle =
        std::make_shared<platform::Bundle>(services.resourcesFolder(), services.overlayFolder());
    HVWebSite::configure(*settings.bundle);
    EXPECT_EQ(HVWebSite::mobileWebHost(), host);
    auto facade = ServiceFacade::resetSharedInstanceForTesting(settings);
    facade->setProtocolDefinition("HVRestProtocol", "production");

    std::shared_ptr<Product> product;
    bool fetched = false;
    facade->getProduct(
        "COM-10096",
        [&](const std::shared_ptr<Product>& answer, const platform::HttpResponse&) {
            product = answer;
            fetched = true;
        },
        [&](const std::optional<platform::NetError>& error, const std::optional<platform::HttpResponse>&) {
            ADD_FAILURE() << (error ? error->message : "no error");
            fetched = true;
        });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return fetched; }, 30.0));
    ASSERT_TRUE(product);

    auto page = std::dynamic_pointer_cast<Page>(
        platform::SceneRegistry::shared().instantiate(Page::kStoryboard, Page::kIdentifier));
    ASSERT_TRUE(page);
    page->setProduct(product);
    page->setURLOpener(opener.get());
    root = std::make_shared<platform::ViewController>();
    nav = HVNavigationController::create(root);
    platform::ViewController::setRootViewController(*window, nav);
    advance(1);
    nav->pushViewController(page, false);
    advance(1);

    // The pre-owned copy paid online, then the new one.
    for (const auto& button : {page->preOwnedBtn(), page->buyNewBtn()}) {
        button->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
        advance(1);
        auto overlay = page->cartOverlay();
        ASSERT_TRUE(overlay);
        overlay->payOnlineBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
        advance(1);
        overlay->addToCartBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
        advance(4);
    }
    ASSERT_EQ(facade->getUserCart().size(), 2u);
    EXPECT_EQ(facade->getCartItemCount(), 2);

    nav->presentCart();
    advance(1);
    auto cart = std::dynamic_pointer_cast<HVCartVC_iphone>(nav->topViewController());
    ASSERT_TRUE(cart);
    cart->setURLOpener(opener.get());
    ASSERT_EQ(cart->cartCells().size(), 4u);
    auto first = std::dynamic_pointer_cast<HVCartProductCell>(cart->cartCells()[1]);
    auto second = std::dynamic_pointer_cast<HVCartProductCell>(cart->cartCells()[2]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->productTitleLabel()->text(), "Tides & Tempests");
    EXPECT_EQ(first->productTotalValueLabel()->text(), "$39.99");
    EXPECT_EQ(second->productTotalValueLabel()->text(), "$59.99");
    EXPECT_EQ(cart->footerCell()->cartYourTotalValueLabel()->text(), "$99.98");
    window->layoutIfNeeded();
    EXPECT_TRUE(
        platform::ViewRenderer::writePng(*window, productpagetest::pictureFolder() / "cart.png", 2.0));

    cart->footerCell()->onCheckOutAction();
    advance(1);
    ASSERT_EQ(launcher->launched().size(), 1u);
    EXPECT_EQ(launcher->launched()[0],
              "https://" + host +
                  "/Orders/AddItemsToCart?cartitems=10096-U%7C1,10096-N%7C1&cid=czy_39388173");
    EXPECT_TRUE(facade->getUserCart().empty());
    HVWebSite::setMobileWebHost(HVWebSite::kDefaultMobileWebHost);
    Product::setWebHost("www.vantorra.com");
}
