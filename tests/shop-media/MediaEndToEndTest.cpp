// End to end, signed in as the demo member against the local sample services: a product's three
// media tabs, the pager loading its pictures, and I WANT filing the game in the member's want list.
#include "MediaTestSupport.h"

#include "shop/HVImageScroller_iphone.h"
#include "shop/HVProductImageVC.h"
#include "shop/HVSegmentVC.h"

#include "core/model/GameLibraryItem.h"
#include "platform/net/CurlTransport.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "support/SampleServices.h"

using namespace productpagetest;
using Page = HVProductDetailVC_iphone;

TEST_F(ProductPageTest, SampleProductShowsItsTabsPicturesAndFilesIWant) {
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
    auto wait = [](const bool& done) {
        return platform::RunLoop::main().runUntil([&] { return done; }, 30.0);
    };

    bool signedIn = false;
    facade->setUserName(testsupport::SampleServices::kDemoEmail, testsupport::SampleServices::kDemoPassword);
    facade->getUserInformationOnSuccess(
        [&](const std::shared_ptr<User>&, const platform::HttpResponse&) { signedIn = true; },
        [&](const std::optional<platform::NetError>& error, const std::optional<platform::HttpResponse>&) {
            ADD_FAILURE() << (error ? error->message : "sign-in refused");
            signedIn = true;
        });
    ASSERT_TRUE(wait(signedIn));
    ASSERT_TRUE(facade->user() && facade->user()->isLMRUser());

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
    ASSERT_TRUE(wait(fetched));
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

    auto tabs = page->segVC();
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->segmentControl()->numberOfSegments(), 3u);
    EXPECT_EQ(tabs->segmentControl()->titleForSegmentAtIndex(0), "DETAILS");
    EXPECT_EQ(tabs->segmentControl()->titleForSegmentAtIndex(1), "VIDEOS");
    EXPECT_EQ(tabs->segmentControl()->titleForSegmentAtIndex(2), "IMAGES");
    // The long description starts cut at 400 points.
    EXPECT_EQ(page->segControllerHeightConstraint()->constant(), 400);
    EXPECT_FALSE(page->gameLibraryViewContainer()->isHidden());
    EXPECT_EQ(page->earMarkLbl()->text(), "ADD TO MY\nLIBRARY");
    platform::RunLoop::main().runUntil([&] { return page->boxArtImg()->image() != nullptr; }, 10.0);
    advance(1);
    window->layoutIfNeeded();
    EXPECT_TRUE(
        platform::ViewRenderer::writePng(*window, pictureFolder() / "product-media-details.png", 2.0));

    // The pictures: their tab, then the pager at the second one, loading it from the services.
    tabs->segmentControl()->setSelectedSegmentIndex(2);
    tabs->segmentControl()->sendActionsForControlEvents(platform::ControlEvents::ValueChanged);
    advance(1);
    auto images = std::dynamic_pointer_cast<HVProductImageVC>(tabs->viewControllers().at(2));
    ASSERT_TRUE(images);
    ASSERT_EQ(images->images().size(), 5u);
    EXPECT_EQ(page->segControllerHeightConstraint()->constant(), 2 * 74 + 50);
    images->collectionViewDidSelectItemAtIndexPath(*images->collectionView(),
                                                   platform::IndexPath::forItem(1, 0));
    advance(1);
    auto pagerNav = std::dynamic_pointer_cast<platform::NavigationController>(nav->presentedViewController());
    ASSERT_TRUE(pagerNav);
    auto pager = std::dynamic_pointer_cast<HVImageScroller_iphone>(pagerNav->topViewController());
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->title(), "2 of 5");
    auto zoomArea = pager->visibleZoomArea();
    ASSERT_TRUE(zoomArea);
    auto content = zoomArea->viewWithTag(HVImageScroller_iphone::kContentTag);
    ASSERT_TRUE(content);
    auto picture = std::dynamic_pointer_cast<platform::ImageView>(
        content->viewWithTag(HVImageScroller_iphone::kImageTag));
    ASSERT_TRUE(picture);
    auto placeholder = facade->noImageImg();
    EXPECT_TRUE(platform::RunLoop::main().runUntil(
        [&] { return picture->image() != nullptr && picture->image() != placeholder; }, 10.0));
    advance(1);
    window->layoutIfNeeded();
    EXPECT_TRUE(platform::ViewRenderer::writePng(*window, pictureFolder() / "product-media-pager.png", 2.0));
    pager->dismiss();
    advance(1);

    // I WANT files the game in the member's want list on the services.
    page->gameLibraryView()->wantBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    EXPECT_TRUE(
        platform::RunLoop::main().runUntil([&] { return page->earMarkLbl()->text() == "I WANT"; }, 30.0));
    EXPECT_TRUE(page->gameLibraryView()->wantBtn()->isSelected());
    bool listed = false;
    bool answered = false;
    facade->getGameLibaryWantListWithPageNumber(
        1, 100,
        [&](const std::vector<std::shared_ptr<GameLibraryItem>>& items, const platform::HttpResponse&) {
            for (const auto& item : items)
                listed = listed || item->productKey() == "COM-10096";
            answered = true;
        },
        [&](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            answered = true;
        });
    ASSERT_TRUE(wait(answered));
    EXPECT_TRUE(listed);
    Product::setWebHost("www.vantorra.com");
}
