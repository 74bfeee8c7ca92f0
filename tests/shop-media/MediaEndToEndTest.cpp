// End to end, signed in as the demo member against the local sample services: a product's three
// media tabs, the pager loading its pictures, and I WANT filing the game in the member's want list.
#include "MediaTestSupport.h"

#include "shop/HVImageScroller_iphone.h"
#include "shop/HVProductImageVC.h"
#include "shop/HVSegmentVC.h"

#include "core/model/GameLibraryItem.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "support/SampleServicesFacade.h"

using namespace productpagetest;

TEST_F(ProductPageTest, SampleProductShowsItsTabsPicturesAndFilesIWant) {
    testsupport::SampleServicesFacade sample;
    // started() is checked before start(options()), and failure() explains why the services could
    // not run.
    ASSERT_TRUE(sample.started()) << sample.failure();
    auto facade = sample.start(options());

    auto signIn = testsupport::signInDemoMember(*facade);
    // Sign-in is asynchronous and given up to 30 s before the user is read.
    ASSERT_TRUE(signIn.wait(30.0)) << signIn.failure();
    ASSERT_TRUE(facade->user() && facade->user()->isLMRUser());

    const auto product = testsupport::fetchProduct(*facade, "COM-10096");
    ASSERT_TRUE(product);

    auto page = openProduct(product);
    ASSERT_TRUE(page);

    // The page's tab container; three tabs are expected because the sample product has a
    // description, videos and pictures.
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
    // The box art loads from the services; the wait keeps the first saved image from showing an
    // empty frame.
    platform::RunLoop::main().runUntil([&] { return page->boxArtImg()->image() != nullptr; }, 10.0);
    advance(1);
    window->layoutIfNeeded();
    EXPECT_TRUE(
        platform::ViewRenderer::writePng(*window, pictureFolder() / "product-media-details.png", 2.0));

    // The pictures: their tab, then the pager at the second one, loading it from the services.
    tabs->segmentControl()->setSelectedSegmentIndex(2);
    // Choosing a segment in code sends no event, so ValueChanged is sent by hand to switch the
    // tab.
    tabs->segmentControl()->sendActionsForControlEvents(platform::ControlEvents::ValueChanged);
    advance(1);
    auto images = std::dynamic_pointer_cast<HVProductImageVC>(tabs->viewControllers().at(2));
    ASSERT_TRUE(images);
    ASSERT_EQ(images->images().size(), 5u);
    // Five pictures at three a row make two rows: 2 × 74 + 50 = 198 points.
    EXPECT_EQ(page->segControllerHeightConstraint()->constant(), 2 * 74 + 50);
    // Selecting the second picture (item 1) presents the pager inside a navigation controller,
    // which is then found as nav's presented controller.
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
    // The picture is found by tag, one layer below another: the zoom area holds the content view,
    // and the content view holds the image view.
    auto content = zoomArea->viewWithTag(HVImageScroller_iphone::kContentTag);
    ASSERT_TRUE(content);
    auto picture = std::dynamic_pointer_cast<platform::ImageView>(
        content->viewWithTag(HVImageScroller_iphone::kImageTag));
    ASSERT_TRUE(picture);
    auto placeholder = facade->noImageImg();
    // Loaded means an image is set and it is not the facade's placeholder, which may be shown
    // while loading.
    EXPECT_TRUE(platform::RunLoop::main().runUntil(
        [&] { return picture->image() != nullptr && picture->image() != placeholder; }, 10.0));
    advance(1);
    window->layoutIfNeeded();
    EXPECT_TRUE(platform::ViewRenderer::writePng(*window, pictureFolder() / "product-media-pager.png", 2.0));
    // The pager is closed first so the I WANT button on the page below can be used.
    pager->dismiss();
    advance(1);

    // I WANT files the game in the member's want list on the services.
    page->gameLibraryView()->wantBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    // The label changes only after the services answer, which is given up to 30 s.
    EXPECT_TRUE(
        platform::RunLoop::main().runUntil([&] { return page->earMarkLbl()->text() == "I WANT"; }, 30.0));
    EXPECT_TRUE(page->gameLibraryView()->wantBtn()->isSelected());
    testsupport::AwaitedAnswer<std::vector<std::shared_ptr<GameLibraryItem>>> wanted;
    // Reads back the first page of the want list, up to 100 items, so the check does not depend on
    // the button's own state.
    facade->getGameLibaryWantListWithPageNumber(1, 100, wanted.onSuccess(), wanted.onFailure());
    ASSERT_TRUE(wanted.waitForAnswer(30.0));
    bool listed = false;
    if (wanted.value())
        for (const auto& item : *wanted.value())
            listed = listed || item->productKey() == "COM-10096";
    EXPECT_TRUE(listed);
}
