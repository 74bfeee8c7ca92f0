// The full-screen image pager: the page it opens at and its title, double-tap zoom, single taps and
// the bar, turning with the phone (F5) with the page kept, and "Done".
#include "MediaTestSupport.h"

#include "shop/HVImageScroller_iphone.h"

#include "shell/HVImagePaging.h"
#include "shell/HVNavigationHooks.h"

#include "platform/desktop/KeyTranslator.h"
#include "platform/foundation/Data.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using productpagetest::ProductPageTest;

namespace {

// Turns with the phone while the screen on top says it may, as the application's delegate does.
class RotatingApplication : public platform::ApplicationDelegate {
public:
    // Says launching succeeded so the window setup in SetUp runs without launch options.
    bool didFinishLaunchingWithOptions(const platform::LaunchOptions&) override { return true; }
    // The mask comes from whatever controller is on top at the moment of asking: all but
    // upside-down when it is HVRotatable and canRotate() says yes, portrait otherwise, including
    // when the top controller is not HVRotatable at all.
    unsigned supportedInterfaceOrientationsForWindow(platform::Window& window) override {
        auto top = platform::InterfaceRotation::topViewController(window);
        auto* rotatable = dynamic_cast<HVRotatable*>(top.get());
        return rotatable && rotatable->canRotate() ? platform::kInterfaceOrientationMaskAllButUpsideDown
                                                   : platform::kInterfaceOrientationMaskPortrait;
    }
};

class ImagePagerTest : public ProductPageTest {
protected:
    // The rotating delegate goes in before the navigation stack is built, so every orientation
    // query during the test reaches it; advance(1) lets the root settle before a test presents
    // anything.
    void SetUp() override {
        ProductPageTest::SetUp();
        platform::Application::shared().setDelegate(std::make_shared<RotatingApplication>());
        root = std::make_shared<platform::ViewController>();
        nav = HVNavigationController::create(root);
        platform::ViewController::setRootViewController(*window, nav);
        advance(1);
    }
    // Device and rotation are reset before the delegate is removed, so the next test starts
    // upright whatever orientation this one left behind.
    void TearDown() override {
        platform::Device::current().reset();
        platform::InterfaceRotation::reset();
        platform::Application::shared().setDelegate(nullptr);
        ProductPageTest::TearDown();
    }

    // Opened as the callers open it: from the pop-up storyboard, in a navigation controller of its own.
    std::shared_ptr<HVImageScroller_iphone> openPager(int count, int index) {
        auto scene =
            platform::SceneRegistry::shared().instantiate("Popup~iphone", "sImageScrollerViewController");
        auto paging = std::dynamic_pointer_cast<HVImagePaging>(scene);
        // EXPECT rather than ASSERT because this helper returns a value; the nullptr return makes
        // the caller's ASSERT_TRUE(pager) stop the test.
        EXPECT_TRUE(paging);
        if (!paging)
            return nullptr;
        std::vector<std::string> images;
        // Names run from 1, so index 2 is the picture ending "-3.png"; the rotation test answers
        // requests by these file names.
        for (int n = 1; n <= count; ++n)
            images.push_back("https://media.vantorra.example/screens/P10096-" + std::to_string(n) + ".png");
        paging->initalizeWithImages(images, index);
        pagerNav = platform::NavigationController::create(scene);
        // Presented without animation, and then laid out, so the pager's frames and content offset
        // can be read straight away.
        nav->presentViewController(pagerNav, false);
        advance(1);
        window->layoutIfNeeded();
        // Null when the storyboard scene is an HVImagePaging but not an HVImageScroller_iphone.
        return std::dynamic_pointer_cast<HVImageScroller_iphone>(scene);
    }

    platform::Point middleOf(const HVImageScroller_iphone& pager) {
        const auto frame = pager.collectionView()->frame();
        // The collection view's centre, taken from its superview's space and converted with a null
        // target view; the result is the point passed to the window's tap and touch calls.
        return pager.collectionView()->superview()->convertPointToView({frame.midX(), frame.midY()}, nullptr);
    }

    // A finger across most of the pager and up again, slowly enough to settle on the page it reached.
    void swipe(const HVImageScroller_iphone& pager, int pages) {
        const platform::Point middle = middleOf(pager);
        // The finger starts 30% of a page to one side of the middle and ends 30% to the other, a
        // drag of 60% of a page; for example 192 points at a width of 320. pages > 0 moves the
        // finger leftward, which brings up the next page; only the sign of pages is used.
        const double reach = 0.3 * pager.collectionView()->frame().width() * (pages > 0 ? 1 : -1);
        const platform::Point from{middle.x + reach, middle.y};
        const platform::Point to{middle.x - reach, middle.y};
        window->touchDown(1, from);
        constexpr int kSteps = 10;
        // Ten moves, one every 1/60 s, each a tenth of the way from the start point to the end
        // point.
        for (int i = 1; i <= kSteps; ++i) {
            advance(1.0 / 60);
            window->touchMove(1, from + (to - from) * (static_cast<double>(i) / kSteps));
        }
        // The finger rests at the end for half a second before lifting, so the release happens
        // after the last movement rather than during it.
        advance(0.5);
        window->touchUp(1, to);
        advance(1);
    }

    void doubleTap(platform::Point point) {
        // No time passes between the two taps, so they form a single double tap; advance(1) then
        // lets the zoom finish.
        window->tap(point);
        window->tap(point);
        advance(1);
    }

    // The pager's own navigation controller, set by openPager; the bar-hiding and closing checks
    // read from it.
    std::shared_ptr<platform::NavigationController> pagerNav;
};

} // namespace

TEST_F(ImagePagerTest, OpensAtTheTappedPictureAndCountsThePages) {
    // Five pictures opened at index 2, the third picture.
    auto pager = openPager(5, 2);
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->currIdx(), 2);
    EXPECT_EQ(pager->title(), "3 of 5");
    const double width = pager->collectionView()->frame().width();
    // Paging makes each page one frame wide, so index 2 sits at an offset of twice the width.
    EXPECT_EQ(pager->collectionView()->contentOffset().x, 2 * width);
    EXPECT_TRUE(pager->collectionView()->isPagingEnabled());
    // The counter label is hidden here yet carries the same one-based text as the title.
    EXPECT_TRUE(pager->counterLabel()->isHidden());
    EXPECT_EQ(pager->counterLabel()->text(), "3 of 5");
    ASSERT_TRUE(pager->navigationItem().rightBarButtonItem());
    EXPECT_EQ(pager->navigationItem().rightBarButtonItem()->title(), "Done");

    // A swipe to the next page moves the count on.
    pager->collectionView()->setContentOffset({3 * width, 0});
    // Setting the offset does not call the delegate, so the end of scrolling is reported by hand;
    // the title is worked out from the offset: three widths is index 3, shown as "4 of 5".
    pager->scrollViewDidEndDecelerating(*pager->collectionView());
    EXPECT_EQ(pager->title(), "4 of 5");
}

TEST_F(ImagePagerTest, DoubleTapZoomsInAroundTheFingerAndOutAgain) {
    auto pager = openPager(5, 0);
    ASSERT_TRUE(pager);
    // The zoom area is taken once, before any tap, so the checks below follow the zoom view of the
    // visible page.
    auto zoomArea = pager->visibleZoomArea();
    ASSERT_TRUE(zoomArea);
    EXPECT_EQ(zoomArea->zoomScale(), 1);
    doubleTap(middleOf(*pager));
    // The first double tap zooms to the maximum scale, which has to be above 1; the second returns
    // to 1.
    EXPECT_EQ(zoomArea->zoomScale(), zoomArea->maximumZoomScale());
    EXPECT_GT(zoomArea->zoomScale(), 1);
    doubleTap(middleOf(*pager));
    EXPECT_EQ(zoomArea->zoomScale(), 1);
    EXPECT_FALSE(pagerNav->isNavigationBarHidden()) << "a double tap is no single tap";
}

TEST_F(ImagePagerTest, SingleTapsHideTheBarOnlyInLandscape) {
    auto pager = openPager(5, 3);
    ASSERT_TRUE(pager);
    // Three taps while upright leave the bar showing after each one.
    for (int i = 0; i < 3; ++i) {
        window->tap(middleOf(*pager));
        advance(1);
        EXPECT_FALSE(pagerNav->isNavigationBarHidden()) << "portrait, tap " << i + 1;
    }

    platform::Device::current().setOrientation(platform::DeviceOrientation::LandscapeLeft);
    advance(1);
    window->layoutIfNeeded();
    EXPECT_TRUE(platform::isLandscape(platform::InterfaceRotation::current()));
    // Turned on its side the screen is 568 points wide instead of 320.
    EXPECT_EQ(platform::Screen::main().bounds().width(), 568);
    // The same page stays in view at the new page width.
    EXPECT_EQ(pager->currIdx(), 3);
    EXPECT_EQ(pager->collectionView()->frame().width(), 568);
    // Page 3 now begins at 3 × 568 = 1704, so the offset was recalculated for the new width rather
    // than kept from portrait.
    EXPECT_EQ(pager->collectionView()->contentOffset().x, 3 * 568);
    // The cover shown during the turn is hidden again once the turn has settled.
    EXPECT_TRUE(pager->fakeBackground()->isHidden());

    window->tap(middleOf(*pager));
    advance(1);
    // In landscape each single tap toggles the bar: hidden, shown, hidden.
    EXPECT_TRUE(pagerNav->isNavigationBarHidden());
    window->tap(middleOf(*pager));
    advance(1);
    EXPECT_FALSE(pagerNav->isNavigationBarHidden());
    window->tap(middleOf(*pager));
    advance(1);
    EXPECT_TRUE(pagerNav->isNavigationBarHidden());

    // Back to portrait brings the bar back.
    platform::Device::current().setOrientation(platform::DeviceOrientation::Portrait);
    advance(1);
    EXPECT_FALSE(pagerNav->isNavigationBarHidden());
    // Upright again the same page sits at 3 × 320 = 960.
    EXPECT_EQ(pager->collectionView()->contentOffset().x, 3 * 320);
}

TEST_F(ImagePagerTest, EveryTurnOfThePhoneLeavesTheTitledPictureWholeInView) {
    // Steps: 'L' swipes to the next picture, 'R' back to the one before, 'T' presses F5 (upright, on
    // its left side, on its right side, upright again).
    struct Case {
        const char* name;
        int start;
        const char* steps;
    };
    // Each case starts at start and runs its steps in order. The pictured check further down needs
    // a turn from the left side to the right side; the first case makes one on its third step.
    const Case cases[] = {
        {"second picture, a full round of turns", 0, "LTTT"},
        {"last picture, a full round and onto the side again", 4, "TTTT"},
        {"first picture, twice round", 0, "TTTTTT"},
        {"swiped on its side, then turned on", 0, "TLTLTT"},
        {"swiped back while on its right side", 3, "TTRTT"},
    };
    constexpr int kCount = 5;
    // A different colour for each picture, so the saved image shows which page is on screen.
    const platform::Color colours[kCount] = {
        platform::Color::fromRGB255(200, 60, 50), platform::Color::fromRGB255(40, 150, 70),
        platform::Color::fromRGB255(50, 90, 200), platform::Color::fromRGB255(230, 170, 30),
        platform::Color::fromRGB255(140, 60, 170)};
    for (int n = 0; n < kCount; ++n) {
        // Each request for picture n+1 is answered with a 160×90 PNG of its colour, matched by
        // file name.
        const auto picture = platform::Image::imageWithColor(colours[n], {160, 90});
        transport->on(
            "GET", "P10096-" + std::to_string(n + 1) + ".png",
            platform::FakeTransport::Reply::status(200, platform::stringFromData(picture->pngData()))
                .header("Content-Type", "image/png"));
    }
    // Set by the first case that turns from the left side to the right side; only that turn is
    // saved as an image.
    bool pictured = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pager = openPager(kCount, c.start);
        ASSERT_TRUE(pager);
        platform::KeyTranslator keys(*window);
        // page is the index the test expects and is moved by each swipe; before names the last
        // orientation and starts at "upright" in each case because the device is reset between
        // cases.
        int page = c.start;
        const char* before = "upright";
        for (const char* step = c.steps; *step; ++step) {
            std::string did;
            if (*step == 'T') {
                keys.keyPressed(platform::DesktopKey::RotateDevice);
                // F5 moves through upright, left side, right side, upright; reading the
                // orientation after the key press gives the name of the position just reached.
                const char* now =
                    platform::Device::current().orientation() == platform::DeviceOrientation::LandscapeLeft
                        ? "left side"
                    : platform::Device::current().isLandscape() ? "right side"
                                                                : "upright";
                did = std::string("turn ") + before + " -> " + now;
                before = now;
                // The cover over the turn is sized for the turned screen.
                EXPECT_FALSE(pager->fakeBackground()->isHidden()) << did;
                // Checked right after the key press and before any time passes, while the cover is
                // still shown; these are the sizes the test expects for each orientation.
                EXPECT_EQ(pager->fakeImageView()->frame().size, platform::Device::current().isLandscape()
                                                                    ? platform::Size(568, 278)
                                                                    : platform::Size(320, 526))
                    << did;
                // Twice the rotation duration, so the turn and the layout that follows are
                // finished before the page is checked.
                advance(2 * platform::InterfaceRotation::kDuration);
                window->layoutIfNeeded();
            } else {
                const int pages = *step == 'L' ? 1 : -1;
                swipe(*pager, pages);
                page += pages;
                did = std::string("swipe to page ") + std::to_string(page + 1) + " " + before;
            }
            SCOPED_TRACE(did);
            const double width = pager->collectionView()->frame().width();
            // The page width has to equal the screen width, so a stale frame from the previous
            // orientation fails here.
            EXPECT_EQ(width, platform::Screen::main().bounds().width());
            EXPECT_EQ(width, platform::Device::current().isLandscape() ? 568 : 320);
            EXPECT_EQ(pager->currIdx(), page);
            EXPECT_EQ(pager->title(), std::to_string(page + 1) + " of 5");
            // The picture is whole in view only when the offset is exactly page × width, so the
            // page does not drift when the width changes.
            EXPECT_EQ(pager->collectionView()->contentOffset().x, page * width);
            EXPECT_TRUE(pager->fakeBackground()->isHidden());
            // The picture in view is the titled one, its page lying exactly on the screen.
            auto zoomArea = pager->visibleZoomArea();
            ASSERT_TRUE(zoomArea);
            // The cell is the zoom area's superview's superview; its x and width give the place of
            // the titled picture within the content.
            auto cell = zoomArea->superview()->superview();
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->frame().x(), page * width);
            EXPECT_EQ(cell->frame().width(), width);

            // did is compared as an exact string, so this matches only the left-to-right turn and
            // fires once across every case.
            if (!pictured && did == "turn left side -> right side") {
                pictured = true;
                // Waits up to 10 s until every picture request has been answered, so the saved
                // image shows colours.
                platform::RunLoop::main().runUntil([&] { return transport->pendingReplies() == 0; }, 10.0);
                advance(1);
                window->layoutIfNeeded();
                EXPECT_TRUE(platform::ViewRenderer::writePng(
                    *window, productpagetest::pictureFolder() / "image-pager-turned-side-to-side.png", 2.0));
            }
        }
        // Closed and reset before the next case so it opens a new pager upright.
        pagerNav->dismissViewController(false);
        platform::Device::current().reset();
        advance(1);
    }
    // Confirms that at least one case made the left-to-right turn and saved its image.
    EXPECT_TRUE(pictured);
}

TEST_F(ImagePagerTest, DoneTurnsThePhoneBackAndCloses) {
    auto pager = openPager(2, 0);
    ASSERT_TRUE(pager);
    platform::Device::current().setOrientation(platform::DeviceOrientation::LandscapeRight);
    advance(1);
    // Called while the device is on its right side.
    pager->dismiss();
    // The device is upright again as soon as dismiss() returns, before any time has passed.
    EXPECT_EQ(platform::Device::current().orientation(), platform::DeviceOrientation::Portrait);
    EXPECT_EQ(pagerNav->modalTransitionStyle(), platform::ModalTransitionStyle::CrossDissolve);
    advance(1);
    // After a second the pager is gone from the stack it was presented on, and the interface is no
    // longer landscape.
    EXPECT_FALSE(nav->presentedViewController());
    EXPECT_FALSE(platform::isLandscape(platform::InterfaceRotation::current()));
}

TEST_F(ImagePagerTest, KeepsItsOwnCopyOfThePictures) {
    auto pager = HVImageScroller_iphone::create();
    {
        // The vector exists only inside this block, so the check after it reads the pager's own
        // copy.
        std::vector<std::string> images = {"a.png", "b.png"};
        // Index 7 with two pictures is expected to end at index 1, the last picture.
        pager->initalizeWithImages(images, 7);
    }
    EXPECT_EQ(pager->images(), (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(pager->currIdx(), 1);
}
