// End to end: a product fetched from the local sample services through the facade, as the search
// screen fetches it, opened on the product page and drawn to a PNG.
#include "ProductPageTestSupport.h"

#include "platform/render/ViewRenderer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "support/SampleServicesFacade.h"

using namespace productpagetest;
using Page = HVProductDetailVC_iphone;

namespace {

class ProductPageEndToEndTest : public ProductPageTest {
protected:
    // The sample services' "Tides & Tempests" on its page, its box art arrived over the loopback.
    std::shared_ptr<Page> openSampleProduct() {
        EXPECT_TRUE(m_sample.started()) << m_sample.failure();
        if (!m_sample.started())
            return nullptr;
        auto facade = m_sample.start(options());
        const auto product = testsupport::fetchProduct(*facade, "COM-10096");
        EXPECT_TRUE(product);
        auto page = product ? openProduct(product) : nullptr;
        if (page) {
            platform::RunLoop::main().runUntil([&] { return page->boxArtImg()->image() != nullptr; }, 60.0);
            advance(1);
        }
        return page;
    }

private:
    testsupport::SampleServicesFacade m_sample;
};

} // namespace

TEST_F(ProductPageEndToEndTest, ProductFromTheSampleServicesShowsItsNamePlatformAndPrices) {
    auto page = openSampleProduct();
    ASSERT_TRUE(page);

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

// The customer's finger pushes the page up: the bar slides off the screen and the title banner, with
// the name and the first two prices, stands in its place, over the page and not under anything else.
TEST_F(ProductPageEndToEndTest, DraggingTheSampleProductUpSlidesTheBarAwayForTheBanner) {
    auto page = openSampleProduct();
    ASSERT_TRUE(page);
    // No location here: the location service's alert is not what is looked at.
    platform::AlertView::dismissAll();

    auto drag = [&](double fromY, double toY) {
        window->touchDown(1, {5, fromY});
        for (int step = 1; step <= 20; ++step) {
            advance(0.016);
            window->touchMove(1, {5, fromY + (toY - fromY) * step / 20});
        }
        advance(0.3); // held still before lifting: no fling
        window->touchUp(1, {5, toY});
        advance(1);
        window->layoutIfNeeded();
    };
    drag(500, 150);
    ASSERT_FALSE(page->isNavBarShowing());
    EXPECT_EQ(nav->navigationBar()->frame().maxY(), 20) << "the bar is off the screen";
    const auto& banner = page->bannerView();
    const platform::Rect shown = banner->convertRectToView(banner->bounds(), nullptr);
    EXPECT_EQ(shown.y(), 20);
    EXPECT_EQ(banner->alpha(), 1);
    EXPECT_EQ(labelText(*banner, Page::kBannerNameTag), "Tides & Tempests");
    EXPECT_EQ(labelText(*banner, Page::kBannerFirstPriceTag), "PRE-OWNED $39.99");
    EXPECT_EQ(labelText(*banner, Page::kBannerSecondPriceTag), "NEW $59.99");
    auto hit = window->hitTest(shown.center(), nullptr);
    EXPECT_TRUE(hit && hit->isDescendantOfView(banner.get())) << "the banner takes a tap";
    EXPECT_TRUE(
        platform::ViewRenderer::writePng(*window, pictureFolder() / "product-page-bar-away.png", 2.0));

    // Scrolled back up by 60 points: the bar returns and the banner sits right under it.
    drag(300, 360);
    EXPECT_TRUE(page->isNavBarShowing());
    EXPECT_EQ(nav->navigationBar()->frame().y(), 20);
    EXPECT_EQ(banner->convertRectToView(banner->bounds(), nullptr).y(), 64);
}
