// End to end against the sample services: two conditions of a sample product added from its page,
// the cart listing them with their total, and check-out handing the recorded https link over.
#include "CartTestSupport.h"

#include "shop/HVCartCheckOutCell.h"
#include "shop/HVCartProductCell.h"
#include "shop/HVCartVC_iphone.h"
#include "shop/HVProductCart.h"

#include "shell/HVWebSite.h"

#include "platform/render/ViewRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "support/SampleServicesFacade.h"

using namespace carttest;

TEST_F(CartFixture, TwoConditionsFromTheirPageCheckOutThroughTheWebCart) {
    testsupport::SampleServicesFacade sample;
    ASSERT_TRUE(sample.started()) << sample.failure();
    const std::string host = sample.host();
    HVWebSite::configure(*sample.bundle());
    // The web site names the services' fixed host; the link the browser gets names where they listen.
    EXPECT_EQ(HVWebSite::mobileWebHost(), "sample.vantorra.test");
    auto facade = sample.start(options());

    const auto product = testsupport::fetchProduct(*facade, "COM-10096");
    ASSERT_TRUE(product);

    auto page = openProduct(product);
    ASSERT_TRUE(page);
    page->setURLOpener(opener.get());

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
}
