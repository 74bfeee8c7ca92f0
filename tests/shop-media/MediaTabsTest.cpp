// The product page's media tabs: which tabs a product gets, the selection line and the tab change,
// the room each tab asks of the page, and what a tap on a video or a picture does.
#include "MediaTestSupport.h"

#include "analytics/AnalyticsTestSupport.h"

#include "shop/HVDetailsVC_iphone.h"
#include "shop/HVImageScroller_iphone.h"
#include "shop/HVProductImageVC.h"
#include "shop/HVSegmentVC.h"
#include "shop/HVVideosVC.h"

#include "platform/services/MoviePlayer.h"
#include "platform/services/RecordingLauncher.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"

using namespace mediatest;
using platform::Json;
using productpagetest::ProductPageTest;

namespace {

// The segment titles in order, for comparison with each case's expected list.
std::vector<std::string> titles(const HVSegmentVC& tabs) {
    std::vector<std::string> result;
    for (std::size_t i = 0; i < tabs.segmentControl()->numberOfSegments(); ++i)
        result.push_back(tabs.segmentControl()->titleForSegmentAtIndex(i));
    return result;
}

// A details tab whose text measures a fixed height, whatever the font.
class MeasuredDetails : public HVDetailsVC_iphone {
public:
    explicit MeasuredDetails(double height) : m_height(height) {}
    // The label keeps its own width but reports the fixed height, so a test picks how tall the
    // description measures.
    platform::Size sizeOfMultiLineLabel(platform::Label& label) override {
        return {label.frame().width(), m_height};
    }

private:
    double m_height;
};

// A container that reports to a recording page, at the width of the phone.
struct LooseTabs {
    // The recording page acts as the container's delegate and keeps every size and resize the tabs
    // ask for, in order.
    std::shared_ptr<RecordingPage> page = std::make_shared<RecordingPage>();
    std::shared_ptr<HVSegmentVC> tabs = HVSegmentVC::create();
    LooseTabs() {
        tabs->setDelegate(page);
        // 320 points wide, the width of the phone in portrait.
        tabs->view()->setFrame(platform::Rect(0, 0, 320, 400));
        tabs->view()->layoutIfNeeded();
    }
};

// Begins and ends a non-animated appearance in one go, so a tab reports the room it needs without
// being shown on screen.
void appear(platform::ViewController& controller) {
    controller.beginAppearanceTransition(true, false);
    controller.endAppearanceTransition();
}

} // namespace

TEST_F(ProductPageTest, TabsFollowTheProductsContent) {
    struct Case {
        const char* name;
        Json description, videos, images;
        std::vector<std::string> titles;
        int segments;
    };
    // An empty description string makes no DETAILS tab, just as no description does; with no tab
    // at all the container is hidden, given a height of 0 and holds no controllers.
    const std::vector<Case> cases = {
        {"description only", "<p>A sea voyage.</p>", nullptr, nullptr, {"DETAILS"}, 1},
        {"videos and images, an empty description",
         "",
         Json::array({videoEntry("V1")}),
         imageEntries(2),
         {"VIDEOS", "IMAGES"},
         2},
        {"nothing at all", nullptr, Json::array(), Json::array(), {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = open(mediaProduct(c.description, c.videos, c.images));
        ASSERT_TRUE(page);
        auto tabs = page->segVC();
        ASSERT_TRUE(tabs);
        EXPECT_EQ(titles(*tabs), c.titles);
        if (c.segments == 0) {
            EXPECT_TRUE(tabs->view()->isHidden());
            EXPECT_EQ(page->segControllerHeightConstraint()->constant(), 0);
            EXPECT_TRUE(tabs->viewControllers().empty());
            continue;
        }
        EXPECT_FALSE(tabs->view()->isHidden());
        const double controlWidth = tabs->segmentControl()->frame().width();
        // The selection line is one segment wide; with two tabs it is half of the control and
        // starts under the first tab at x 0.
        EXPECT_EQ(tabs->segContLineWidthConstraint()->constant(), controlWidth / c.segments);
        EXPECT_EQ(tabs->segContLineXConstraint()->constant(), 0);
        EXPECT_EQ(tabs->segmentControl()->selectedSegmentIndex(), 0);
        EXPECT_GT(page->segControllerHeightConstraint()->constant(), 0);
    }
}

TEST_F(ProductPageTest, ChoosingATabSlidesTheLineAndCrossDissolvesTheContent) {
    auto page = open(mediaProduct("", Json::array({videoEntry("V1")}), imageEntries(4)));
    ASSERT_TRUE(page);
    auto tabs = page->segVC();
    ASSERT_EQ(tabs->viewControllers().size(), 2u);
    const double half = tabs->segmentControl()->frame().width() / 2;
    auto images = tabs->viewControllers()[1];

    tabs->segmentControl()->setSelectedSegmentIndex(1);
    tabs->segmentControl()->sendActionsForControlEvents(platform::ControlEvents::ValueChanged);
    // The swap is under way right after the event, and the line's constraint already holds its end
    // point while the line itself is still moving.
    EXPECT_TRUE(tabs->isSwappingViewControllers());
    EXPECT_EQ(tabs->segContLineXConstraint()->constant(), half);
    advance(0.1);
    // Halfway through the 0.2 s the line is on its way.
    EXPECT_GT(tabs->segLine()->presentationFrame().x(), 0);
    EXPECT_LT(tabs->segLine()->presentationFrame().x(), half);
    // 0.1 + 0.2 s takes the swap past its 0.2 s; the old tab's view and controller are then
    // detached from the container.
    advance(0.2);
    EXPECT_FALSE(tabs->isSwappingViewControllers());
    EXPECT_EQ(tabs->currIdx(), 1);
    EXPECT_EQ(images->view()->superview(), tabs->containerView().get());
    EXPECT_EQ(tabs->viewControllers()[0]->view()->superview(), nullptr);
    EXPECT_EQ(images->parentViewController(), tabs.get());
    EXPECT_EQ(tabs->viewControllers()[0]->parentViewController(), nullptr);
    // The images tab asked for its own room: 4 pictures, 3 a row, 2 rows.
    EXPECT_EQ(page->segControllerHeightConstraint()->constant(), 2 * 74 + 50);

    // The tab already shown: nothing moves.
    tabs->segmentControl()->sendActionsForControlEvents(platform::ControlEvents::ValueChanged);
    EXPECT_FALSE(tabs->isSwappingViewControllers());
    EXPECT_EQ(tabs->currIdx(), 1);
}

TEST_F(ProductPageTest, DescriptionsUpTo400PointsShowWholeAndTallerOnesAreCut) {
    struct Case {
        double measured;
        bool buttonShown;
        float containerHeight;
    };
    // Up to 400 points the text shows whole and the container is 80 points taller than the text
    // (400 → 480, 120 → 200); at 401 it is cut to 400 and More shows.
    for (const Case& c : {Case{400, false, 480}, Case{401, true, 400}, Case{120, false, 200}}) {
        SCOPED_TRACE(c.measured);
        LooseTabs loose;
        auto details = std::make_shared<MeasuredDetails>(c.measured);
        details->setSegmentController(loose.tabs);
        details->setDescriptionText("A sea voyage.");
        EXPECT_EQ(details->moreBtn()->isHidden(), !c.buttonShown);
        EXPECT_EQ(details->imageArrow()->isHidden(), !c.buttonShown);
        ASSERT_FALSE(loose.page->sizes.empty());
        // Only the last size asked for counts, because setting the text may report more than one.
        EXPECT_EQ(loose.page->sizes.back(), c.containerHeight);
        // With no More button the label's bottom constraint is 5.
        if (!c.buttonShown)
            EXPECT_EQ(details->labelBotConstraint()->constant(), 5);
    }
}

TEST_F(ProductPageTest, LessOpensTheWholeTextAndMoreClosesItTo440) {
    LooseTabs loose;
    auto details = std::make_shared<MeasuredDetails>(700);
    details->setSegmentController(loose.tabs);
    loose.tabs->addChildViewController(details);
    loose.tabs->view()->layoutIfNeeded();
    details->setDescriptionText("A long sea voyage.");
    ASSERT_FALSE(details->moreBtn()->isHidden());
    EXPECT_EQ(details->moreBtn()->currentTitle(), "More");

    // The label's height after the text was cut; expanding adds the hidden part back.
    const double labelHeight = details->textLabel()->frame().height();
    ASSERT_GT(labelHeight, 0);
    details->moreBtnPressed();
    ASSERT_EQ(loose.page->resizes.size(), 1u);
    // Expanded height is 400 + (700 − label height) + 30, cut to int; for a 300-point label, 400 +
    // 400 + 30 = 830. The state flag is false when opening.
    EXPECT_EQ(loose.page->resizes[0].height, static_cast<int>(400 + (700 - labelHeight) + 30));
    EXPECT_FALSE(loose.page->resizes[0].state);
    EXPECT_EQ(details->moreBtn()->currentTitle(), "Less");
    EXPECT_TRUE(details->isExpanded());

    details->moreBtnPressed();
    ASSERT_EQ(loose.page->resizes.size(), 2u);
    // Closing always asks for 440, with the flag true.
    EXPECT_EQ(loose.page->resizes[1].height, 440);
    EXPECT_TRUE(loose.page->resizes[1].state);
    EXPECT_EQ(details->moreBtn()->currentTitle(), "More");
    EXPECT_FALSE(details->isExpanded());
}

TEST_F(ProductPageTest, VideoAndImageTabsAskForRoomByTheirCount) {
    LooseTabs loose;
    auto videos = HVVideosVC::create();
    videos->setSegmentController(loose.tabs);
    videos->setVideos(
        Json::array({videoEntry("V1"), nullptr, Json::object(), videoEntry("V2"), videoEntry("V3")}));
    EXPECT_EQ(videos->videos().size(), 3u);
    // The view starts 450 tall before the tab appears.
    EXPECT_EQ(videos->view()->frame().height(), 450);
    auto frame = videos->view()->frame();
    frame.size.width = 320;
    videos->view()->setFrame(frame);
    appear(*videos);
    // 160 points per video: the view becomes 3 × 160 = 480, and the page is asked for that plus
    // 50, which is 530.
    EXPECT_EQ(loose.page->sizes.back(), 50 + 3 * 160);
    EXPECT_EQ(videos->view()->frame().height(), 480);
    EXPECT_EQ(videos->tableView()->numberOfRowsInSection(0), 3);

    struct Case {
        int images;
        double width;
        float height;
    };
    for (const Case& c :
         {Case{7, 320, 3 * 74 + 50}, Case{6, 320, 2 * 74 + 50}, Case{3, 50, 3 * 74 + 50}, Case{0, 320, 50}}) {
        SCOPED_TRACE(std::to_string(c.images) + " pictures in " + std::to_string(c.width));
        auto images = HVProductImageVC::create();
        images->setSegmentController(loose.tabs);
        images->view()->setFrame(platform::Rect(0, 0, c.width, 100));
        images->setImages(imageEntries(c.images));
        appear(*images);
        EXPECT_EQ(loose.page->sizes.back(), c.height);
    }
}

TEST_F(ProductPageTest, StagingIsTakenOutOfPictureAddresses) {
    auto images = HVProductImageVC::create();
    // Entries without a LargeUrl are dropped. Every lower-case "staging." is removed from an
    // address, while "Staging." with a capital letter stays as it is.
    images->setImages(
        Json::array({{{"LargeUrl", "https://staging.media.vantorra.example/staging.screens/a.png"}},
                     nullptr,
                     Json::object(),
                     {{"LargeUrl", "https://media.vantorra.example/Staging.b.png"}}}));
    EXPECT_EQ(images->images(), (std::vector<std::string>{"https://media.vantorra.example/screens/a.png",
                                                          "https://media.vantorra.example/Staging.b.png"}));
}

TEST_F(ProductPageTest, AgeRestrictedVideosAreIgnoredAndOthersGoToTheMoviePlayer) {
    // Fixed session, new queues and an empty queue, so only the events from this test are counted.
    auto source = std::make_shared<analyticstest::FixedSessionSource>();
    AnalyticsEventFactory::setSessionSource(source);
    AnalyticsEventFactory::setupQueues();
    AnalyticsEventQueue::shared().removeAllEvents();
    // The recording launcher collects the addresses it is given, so playing a video opens nothing
    // outside the test.
    auto launcher = std::make_shared<platform::RecordingLauncher>();
    platform::URLOpener opener(launcher);

    auto page =
        open(mediaProduct("", Json::array({videoEntry("ADULT", true), videoEntry("TRAILER")}), nullptr));
    ASSERT_TRUE(page);
    auto videos = std::dynamic_pointer_cast<HVVideosVC>(page->segVC()->viewControllers().at(0));
    ASSERT_TRUE(videos);
    videos->setURLOpener(&opener);
    // Keeps only the queued events whose dump names the video-view event.
    auto events = [] {
        std::vector<std::string> names;
        for (const auto& event : AnalyticsEventQueue::shared().queuedEvents())
            if (event.dump().find("Product_ViewVideo") != std::string::npos)
                names.push_back(event.dump());
        return names;
    };

    auto& table = *videos->tableView();
    // Row 0 is the age-restricted video: no player, nothing launched, no event.
    videos->tableViewDidSelectRowAtIndexPath(table, platform::IndexPath(0, 0));
    advance(0.1);
    EXPECT_FALSE(videos->moviePlayer());
    EXPECT_TRUE(launcher->launched().empty());
    EXPECT_TRUE(events().empty());

    // Row 1 creates the player at once; the launch waits until time has passed.
    videos->tableViewDidSelectRowAtIndexPath(table, platform::IndexPath(0, 1));
    ASSERT_TRUE(videos->moviePlayer());
    EXPECT_EQ(videos->moviePlayer()->contentURL(), "https://media.vantorra.example/videos/TRAILER.mp4");
    advance(0.1);
    EXPECT_EQ(launcher->launched(),
              (std::vector<std::string>{"https://media.vantorra.example/videos/TRAILER.mp4"}));
    const auto recorded = events();
    ASSERT_EQ(recorded.size(), 1u);
    // The single event names both the product and the video file.
    EXPECT_NE(recorded[0].find("P10096"), std::string::npos);
    EXPECT_NE(recorded[0].find("TRAILER.mp4"), std::string::npos);
    // Leaving full screen takes the player's view out of the row.
    ASSERT_TRUE(videos->moviePlayerView());
    EXPECT_EQ(videos->moviePlayerView()->superview(), nullptr);

    // The event queue and session source are put back so later tests start with no events and no
    // fixed session.
    AnalyticsEventQueue::shared().removeAllEvents();
    AnalyticsEventFactory::setSessionSource(nullptr);
}

TEST_F(ProductPageTest, TappingAPictureOpensThePagerAtIt) {
    auto page = open(mediaProduct("", nullptr, imageEntries(5)));
    ASSERT_TRUE(page);
    auto images = std::dynamic_pointer_cast<HVProductImageVC>(page->segVC()->viewControllers().at(0));
    ASSERT_TRUE(images);
    // Selecting item 2 presents the pager in a navigation controller on the page's nav.
    images->collectionViewDidSelectItemAtIndexPath(*images->collectionView(),
                                                   platform::IndexPath::forItem(2, 0));
    advance(1);
    auto presented =
        std::dynamic_pointer_cast<platform::NavigationController>(nav->presentedViewController());
    ASSERT_TRUE(presented);
    auto pager = std::dynamic_pointer_cast<HVImageScroller_iphone>(presented->topViewController());
    ASSERT_TRUE(pager);
    // The pager gets the tab's full list of pictures and opens on the one that was tapped, shown
    // as one-based "3 of 5".
    EXPECT_EQ(pager->images(), images->images());
    EXPECT_EQ(pager->currIdx(), 2);
    EXPECT_EQ(pager->title(), "3 of 5");
}
