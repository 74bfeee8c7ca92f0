// The home screen's banners in the running shell: the built-in promotions and their retry when the
// server gives nothing, the server's banners (at most five, their pictures asked for once), a shorter
// list replacing a longer one, and what a tap on a banner does by its type.
#include "HomeTestSupport.h"

#include "core/service/AnalyticsEventQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextLayout.h"
#include "shell/HVPromoImageView.h"

#include <gtest/gtest.h>

namespace {

using namespace hometest;
using platform::RunLoop;

// Helpers read the home screen's promos and carousel and drive taps on it, so they expect launch()
// to have put home() on screen first.
class HomeBannersTest : public HomeFixture {
protected:
    // Lists promo ids in the screen's current order, so one assertion can compare the whole list;
    // callToActions does the same for button texts.
    std::vector<std::string> promoIds() const {
        std::vector<std::string> ids;
        for (const auto& promo : home()->promos())
            ids.push_back(promo->promoId());
        return ids;
    }
    std::vector<std::string> callToActions() const {
        std::vector<std::string> texts;
        for (const auto& promo : home()->promos())
            texts.push_back(promo->callToAction());
        return texts;
    }
    // The picture shown by the carousel's cell on screen.
    platform::ImagePtr shownPicture() const {
        // The first visible cell is taken as the one on screen. An empty carousel yields null, so
        // comparing it with a promo's picture then fails.
        auto cells = home()->collectionView()->visibleCells();
        if (cells.empty())
            return nullptr;
        // The picture view is looked up by the screen's cell tag. A view of another class under
        // that tag gives null instead of a wrong image.
        auto picture = std::dynamic_pointer_cast<HVPromoImageView>(
            cells.front()->viewWithTag(HVHomeVC_iphone::kCellImageTag));
        return picture ? picture->image() : nullptr;
    }
    // Taps the button's centre in window coordinates (converting to nullptr means to the window),
    // so the tap goes through hit testing, including any view lying above the button.
    void tapCallToAction() {
        auto button = home()->callToActionButton();
        window().tap(button->convertPointToView({button->bounds().width() / 2, button->bounds().height() / 2},
                                                nullptr));
        settle();
    }
    // Resets between table rows. It removes the indicator a search leaves and returns the first
    // tab to its root, then settles. Only after that does it clear the search log, launcher record
    // and analytics queue, so anything the return itself produced is not counted in the next row.
    void backToHome() {
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        tabBar()->setSelectedIndex(0);
        tab(0)->popToRootViewControllerAnimated(false);
        settle();
        searchLog().clear();
        launcher->clear();
        AnalyticsEventQueue::shared().removeAllEvents();
    }
};

// With the configuration request answered 500, the screen falls back to three built-in promos and
// keeps one repeating timer that asks for banners again.
TEST_F(HomeBannersTest, WithoutServerBannersTheBuiltInPromotionsShowAndTheBannersAreAskedForAgain) {
    failBanners();
    launch();
    auto screen = home();
    ASSERT_TRUE(screen->showsDefaultPromos());
    EXPECT_EQ(promoIds(), (std::vector<std::string>{"promo0", "promo1", "promo2"}));
    EXPECT_EQ(callToActions(), (std::vector<std::string>{"START TRADING", "LEARN HOW", "BUY NOW"}));
    for (const auto& promo : screen->promos())
        EXPECT_TRUE(promo->image()) << promo->promoId() << " has its own picture";
    EXPECT_EQ(items(), 3);
    EXPECT_EQ(screen->homePageControl()->numberOfPages(), 3);
    EXPECT_EQ(buttonTitle(), "START TRADING");
    EXPECT_EQ(shownPicture(), screen->promos().front()->image());
    // Waits 0.6 s so the splash's removal has run before it is checked.
    settle(0.6);
    EXPECT_FALSE(delegate->splash()) << "the built-in promotions take the splash away";

    // One timer, every 30 seconds, and again on every return to the screen.
    const auto timer = screen->homeBannerTimer();
    ASSERT_TRUE(timer && timer->isValid());
    EXPECT_TRUE(timer->repeats());
    // In step with the timer: its next tick, then nothing for almost 30 seconds, then one request.
    const std::size_t launched = bannerRequests();
    // Steps one second at a time until the timer's first retry appears, at most 31 s, which aligns
    // the test with the timer's phase. Example: if the tick lands at second 12, the loop stops
    // there and the next checks count 28 s, then 2 s more, from that tick.
    for (int second = 0; second < 31 && bannerRequests() == launched; ++second)
        settle(1);
    ASSERT_EQ(bannerRequests(), launched + 1) << "the timer asked again within 30 seconds";
    const std::size_t asked = bannerRequests();
    // No request 28 s after a tick and exactly one at 30 s shows the interval is 30 s, not
    // shorter.
    settle(28);
    EXPECT_EQ(bannerRequests(), asked);
    settle(2);
    EXPECT_EQ(bannerRequests(), asked + 1);
    EXPECT_EQ(screen->homeBannerTimer(), timer) << "a failed retry keeps the one timer";
    // The built-in promotions made again (each failed retry does so) start no second timer.
    screen->loadDefaultPromos();
    settle(28);
    EXPECT_EQ(bannerRequests(), asked + 1) << "still one request per 30 seconds";
    settle(2);
    EXPECT_EQ(bannerRequests(), asked + 2);

    // The qualified call runs the base NavigationController's push rather than any version the
    // tab's class declares. Leaving and coming back to the root then triggers one immediate
    // request while keeping the same timer.
    tab(0)->platform::NavigationController::pushViewController(std::make_shared<shelltest::StandIn>("Other"),
                                                               false);
    settle();
    const std::size_t beforeReturn = bannerRequests();
    tab(0)->popToRootViewControllerAnimated(false);
    settle(0.5);
    EXPECT_EQ(bannerRequests(), beforeReturn + 1);
    EXPECT_TRUE(screen->showsDefaultPromos());
    EXPECT_EQ(screen->homeBannerTimer(), timer);
}

// The launch asks only for banner-1's picture. firstPictureArrives answers it by calling the
// stored success callback, so banner-1 never reaches the transport that pictureRequests counts.
// Banners 2–5 are then fetched once each, and 6 and 7 never.
TEST_F(HomeBannersTest, SevenServerBannersShowFiveWhosePicturesAreAskedForOnce) {
    answerBanners(bannerList(7));
    launch();
    EXPECT_EQ(bannerImageRequests, std::vector<std::string>{"https://img.example/banner-1.png"});
    // All seven promos stay in the model even though the carousel shows five.
    ASSERT_EQ(home()->promos().size(), 7u);
    firstPictureArrives();

    EXPECT_EQ(items(), 5);
    EXPECT_EQ(home()->homePageControl()->numberOfPages(), 5);
    EXPECT_EQ(home()->homePageControl()->currentPage(), 0);
    for (const char* name : {"banner-2", "banner-3", "banner-4", "banner-5"})
        EXPECT_EQ(pictureRequests(name), 1u) << name;
    for (const char* name : {"banner-1", "banner-6", "banner-7"})
        EXPECT_EQ(pictureRequests(name), 0u) << name;
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(home()->promos()[i]->image()) << "banner " << i + 1;
    EXPECT_FALSE(home()->showsDefaultPromos());
    EXPECT_FALSE(home()->homeBannerTimer()) << "no retry once the server's banners show";
    EXPECT_EQ(buttonTitle(), "BANNER 1");
    EXPECT_EQ(shownPicture(), home()->promos().front()->image());
    EXPECT_FALSE(delegate->splash());

    // The button names the banner a swipe leaves on screen, trimmed, and is as wide as its words.
    home()->promos()[2]->setCallToAction("  PRE-ORDER\n");
    swipeTo(2);
    EXPECT_EQ(home()->collectionViewCurrIdx(), 2);
    EXPECT_EQ(home()->homePageControl()->currentPage(), 2);
    EXPECT_EQ(buttonTitle(), "PRE-ORDER");
    const double words = platform::TextLayout::measure(
                             "PRE-ORDER", home()->callToActionButton()->titleLabel()->font(), {1e9, 1e9})
                             .width;
    // The width constraint is the measured text width rounded up plus 10. For example, a width of
    // 71.3 gives 82, within the 0.5 tolerance.
    EXPECT_NEAR(home()->callToActionButtonWidthConstraint()->constant(), std::ceil(words) + 10, 0.5);
    EXPECT_EQ(home()->callToActionButton()->alpha(), 1.0);
}

// Banner 4 of five is on screen when a two-banner answer arrives. Index, offset and page must
// return to 0, and the item count must not exceed the banner count even before the new first
// picture.
TEST_F(HomeBannersTest, AShorterListWhileALaterBannerShowsStartsAgainAtTheFirst) {
    answerBanners(bannerList(5));
    launch();
    firstPictureArrives();
    swipeTo(3);
    ASSERT_EQ(home()->collectionViewCurrIdx(), 3);
    ASSERT_EQ(buttonTitle(), "BANNER 4");

    answerBanners(bannerList(2));
    delegate->fetchHomeScreenBanners();
    settle();
    ASSERT_EQ(home()->promos().size(), 2u);
    EXPECT_EQ(items(), 2) << "never more items than banners, even before the new first picture";
    EXPECT_EQ(home()->collectionViewCurrIdx(), 0);
    EXPECT_EQ(home()->collectionView()->contentOffset().x, 0);
    EXPECT_EQ(home()->homePageControl()->currentPage(), 0);
    // Forces layout before the picture arrives, so page count and title are checked on a laid-out
    // screen.
    home()->view()->layoutIfNeeded();
    firstPictureArrives();
    EXPECT_EQ(home()->homePageControl()->numberOfPages(), 2);
    EXPECT_EQ(buttonTitle(), "BANNER 1");
    // Appearing again aligns the button with the index it keeps.
    home()->alignCollectionViewArrowWithText(9);
    EXPECT_EQ(buttonTitle(), "BANNER 2") << "an index past the list is kept inside it";

    // The server then gives nothing while banner 2 shows: the built-in three, from the first.
    swipeTo(1);
    // Failing while index 1 shows checks that the fallback to built-in promos also restarts at
    // index 0.
    failBanners();
    delegate->fetchHomeScreenBanners();
    settle();
    ASSERT_TRUE(home()->showsDefaultPromos());
    EXPECT_EQ(home()->collectionViewCurrIdx(), 0);
    EXPECT_EQ(buttonTitle(), "START TRADING");
}

// Each row gives a promo type and url with the expected tab, search log, opened URLs and analytics
// type text. The file: and javascript: rows are web-external but expect nothing opened.
TEST_F(HomeBannersTest, ABannerTapActsByTheBannersTypeAndIsCounted) {
    launch();
    firstPictureArrives();
    struct Case {
        const char* name;
        PromoType type;
        std::string url;
        std::string filter;
        std::string category;
        std::size_t selectedTab;
        std::vector<std::string> searches;
        std::vector<std::string> opened;
        const char* typeText;
    };
    const Case cases[] = {
        {"trade-in tab", PromoType::TradeCenter, "", "", "", 2, {}, {}, "internal"},
        {"web page",
         PromoType::WebExternal,
         "https://m.example.com/deals/spring",
         "",
         "",
         0,
         {},
         {"https://m.example.com/deals/spring"},
         "web-external"},
        {"a page of another scheme",
         PromoType::WebExternal,
         "file:///etc/passwd",
         "",
         "",
         0,
         {},
         {},
         "web-external"},
        {"a link into the program",
         PromoType::WebExternal,
         "javascript:alert(1)",
         "",
         "",
         0,
         {},
         {},
         "web-external"},
        {"facet value",
         PromoType::FacetSearch,
         "",
         "Condition",
         "Pre-Owned",
         0,
         {"facet:Condition|Pre-Owned"},
         {},
         "unknown"},
        {"search", PromoType::Search, "Starfall", "", "", 0, {"search:Starfall||"}, {}, "search"},
        {"unknown type", PromoType::None, "https://m.example.com/x", "", "", 0, {}, {}, "unknown"},
    };
    // Every row starts from a reset home screen holding one banner whose picture is marked loaded,
    // so the button shows that banner before the tap.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backToHome();
        auto banner = promo("tap", "TAP ME", c.type, c.url);
        banner->setFilter(c.filter);
        banner->setCategory(c.category);
        home()->setPromos({banner});
        home()->firstPromoImageLoaded(banner);
        settle();
        tapCallToAction();

        EXPECT_EQ(tabBar()->selectedIndex(), c.selectedTab);
        EXPECT_EQ(searchLog(), c.searches);
        EXPECT_EQ(launcher->launched(), c.opened);
        // A search pushes the search screen onto the home tab, giving two controllers, and leaves
        // the activity indicator active. Other types keep the stack at one.
        const bool searched = !c.searches.empty();
        EXPECT_EQ(tab(0)->viewControllers().size(), searched ? 2u : 1u);
        if (searched) {
            EXPECT_EQ(tab(0)->topViewController()->className(), "HVSearchVC_iphone");
            EXPECT_TRUE(HVActivityIndicator::sharedInstance()->isActive());
        }
        // Each tap yields exactly one BannerClicked event. Its uri is the row's raw url even when
        // nothing opened, and displayOrder is the banner's index, 0 with one banner.
        const auto clicks = bannerEvents();
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0]["data"]["uriType"], c.typeText);
        EXPECT_EQ(clicks[0]["data"]["uri"], c.url);
        EXPECT_EQ(clicks[0]["data"]["imageUri"], "https://img.example/tap.png");
        EXPECT_EQ(clicks[0]["data"]["callToActionText"], "TAP ME");
        EXPECT_EQ(clicks[0]["data"]["displayOrder"], 0);
    }
}

// Two banners with the second on screen: the tap must act on the visible search banner ("Ember"),
// and displayOrder 1 confirms which index was used.
TEST_F(HomeBannersTest, TheBannerOnScreenIsTheOneActedOnAndASecondTapOpensNoSecondSearch) {
    launch();
    firstPictureArrives();
    auto trade = promo("first", "TRADE", PromoType::TradeCenter);
    auto search = promo("second", "FIND", PromoType::Search, "Ember");
    home()->setPromos({trade, search});
    home()->firstPromoImageLoaded(trade);
    swipeTo(1);
    // Drops events from setup so only those from the taps below are inspected.
    AnalyticsEventQueue::shared().removeAllEvents();

    // The first tap starts pushing the search screen; a second during the slide opens nothing more.
    auto button = home()->callToActionButton();
    const auto centre =
        button->convertPointToView({button->bounds().width() / 2, button->bounds().height() / 2}, nullptr);
    window().tap(centre);
    // Calling callToAction right after the tap, before settling, acts as a second tap during the
    // push. The log still holds one search and the stack two controllers.
    home()->callToAction();
    settle();
    EXPECT_EQ(searchLog(), std::vector<std::string>{"search:Ember||"});
    EXPECT_EQ(tab(0)->viewControllers().size(), 2u);
    ASSERT_FALSE(bannerEvents().empty());
    EXPECT_EQ(bannerEvents()[0]["data"]["displayOrder"], 1);
    // The tab stays 0 because the first banner's trade-in action was never taken.
    EXPECT_EQ(tabBar()->selectedIndex(), 0u);
}

} // namespace
