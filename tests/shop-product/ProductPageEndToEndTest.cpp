// End to end: a product fetched from the local sample services through the facade, as the search
// screen fetches it, opened on the product page and drawn to a PNG.
#include "ProductPageTestSupport.h"

#include "platform/render/ViewRenderer.h"
#include "platform/ui/ImageView.h"
#include "support/SampleServicesFacade.h"

using namespace productpagetest;
using Page = HVProductDetailVC_iphone;

TEST_F(ProductPageTest, ProductFromTheSampleServicesShowsItsNamePlatformAndPrices) {
    testsupport::SampleServicesFacade sample;
    ASSERT_TRUE(sample.started()) << sample.failure();
    auto facade = sample.start(options());

    const auto product = testsupport::fetchProduct(*facade, "COM-10096");
    ASSERT_TRUE(product);

    auto page = openProduct(product);
    ASSERT_TRUE(page);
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
}
