// End to end: a product fetched from the local sample services through the facade, as the search
// screen fetches it, opened on the product page and drawn to a PNG.
#include "ProductPageTestSupport.h"

#include "platform/net/CurlTransport.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/ImageView.h"
#include "support/SampleServices.h"

using namespace productpagetest;
using Page = HVProductDetailVC_iphone;

TEST_F(ProductPageTest, ProductFromTheSampleServicesShowsItsNamePlatformAndPrices) {
    testsupport::SampleServices services;
    ASSERT_TRUE(services.started()) << services.failure();
    const std::string& origin = services.origin();
    Product::setWebHost(origin.substr(origin.find("://") + 3));
    auto settings = options();
    platform::CurlTransport::Options curl;
    curl.extraCAFile = services.caCertificate();
    settings.services.transport = std::make_shared<platform::CurlTransport>(curl);
    settings.bundle =
        std::make_shared<platform::Bundle>(services.resourcesFolder(), services.overlayFolder());
    auto facade = ServiceFacade::resetSharedInstanceForTesting(settings);
    facade->setProtocolDefinition("HVRestProtocol", "production");

    std::shared_ptr<Product> product;
    bool done = false;
    facade->getProduct(
        "COM-10096",
        [&](const std::shared_ptr<Product>& answer, const platform::HttpResponse&) {
            product = answer;
            done = true;
        },
        [&](const std::optional<platform::NetError>& error, const std::optional<platform::HttpResponse>&) {
            ADD_FAILURE() << (error ? error->message : "no error");
            done = true;
        });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return done; }, 30.0));
    ASSERT_TRUE(product);

    auto page = std::dynamic_pointer_cast<Page>(
        platform::SceneRegistry::shared().instantiate(Page::kStoryboard, Page::kIdentifier));
    ASSERT_TRUE(page);
    page->setProduct(product);
    root = std::make_shared<platform::ViewController>();
    nav = HVNavigationController::create(root);
    platform::ViewController::setRootViewController(*window, nav);
    advance(1);
    nav->pushViewController(page, false);
    advance(1);
    // The box art arrives over the loopback.
    platform::RunLoop::main().runUntil([&] { return page->boxArtImg()->image() != nullptr; }, 10.0);
    advance(1);

    EXPECT_EQ(page->gameTitle()->text(), "Tides & Tempests");
    EXPECT_EQ(page->platformLbl()->text(), "Nova 5");
    EXPECT_EQ(labelText(*page->preOwnedBtnView(), Page::kRegularPriceTag), "$39.99");
    EXPECT_EQ(labelText(*page->preOwnedBtnView(), Page::kMemberPriceTag), "$35.99");
    EXPECT_EQ(labelText(*page->buyNewBtnView(), Page::kNewPriceTag), "$59.99");
    EXPECT_EQ(labelText(*page->downloadBtnView(), Page::kDownloadPriceTag), "$54.99");
    EXPECT_TRUE(page->boxArtImg()->image());
    window->layoutIfNeeded();
    EXPECT_TRUE(platform::ViewRenderer::writePng(*window, pictureFolder() / "product-page.png", 2.0));
    Product::setWebHost("www.vantorra.com");
}
