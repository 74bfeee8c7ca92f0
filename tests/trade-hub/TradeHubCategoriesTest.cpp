// The hub's category buttons: each one's request (or none), the loading overlay while it is asked,
// the list handed to the search it opens; the device categories' order; one request for a double
// tap; a refused request and an answer that is no list both re-arm the button with the toast.
#include "TradeHubTestSupport.h"

#include "platform/ui/Label.h"

namespace {

using namespace tradehubtest;

// Hiding the tutorial keeps it from covering the hub. The requests made while the hub opens are
// cleared, so each test counts only its own.
class TradeHubCategoriesTest : public TradeHubFixture {
protected:
    void SetUp() override {
        TradeHubFixture::SetUp();
        platform::UserDefaults::standard().setBool(true, HVTradeCenterMainVC_iphone::kHideTutorialKey);
        showTradeTab();
        openHubFromLanding();
        transport->clearRequests();
    }

    // Any name other than the first three returns the accessories button.
    std::shared_ptr<platform::Button> button(const std::string& name) const {
        if (name == "games")
            return hub->gamesButton();
        if (name == "consoles")
            return hub->consolesButton();
        if (name == "electronics")
            return hub->electronicsButton();
        return hub->accessoriesButton();
    }

    // The names the opened search lists, or its categories for the device search.
    std::vector<std::string> handedOn() const {
        std::vector<std::string> names;
        if (auto conacc =
                std::dynamic_pointer_cast<HVTradeCenterConAccSearchVC_iphone>(trade->topViewController()))
            for (const auto& row : conacc->searchCellsArray())
                names.push_back(row.name);
        if (auto devices =
                std::dynamic_pointer_cast<HVTradeCenterDeviceSearchVC_iphone>(trade->topViewController()))
            names = devices->categoryArray();
        return names;
    }
};

// Games opens its search without a request and hands it no list. Each other button sends one GET
// to its own path, and only accessories adds productType=accessories to the query. The expected
// lists are what the fixture's scripted answers lead to once they reach the opened search.
TEST_F(TradeHubCategoriesTest, EachButtonAsksForItsListAndOpensItsSearchWithIt) {
    struct Case {
        const char* button;
        const char* path; // null: no request
        const char* query;
        const char* screen;
        std::vector<std::string> list;
        const char* touch;
    };
    const Case cases[] = {
        {"games", nullptr, nullptr, "HVTradeCenterGameSearchVC_iphone", {}, "onGamesTradeAction:"},
        {"consoles",
         "trade/platformrollups",
         nullptr,
         "HVTradeCenterConAccSearchVC_iphone",
         {"Nova", "Pulse", "Switchback", "PC"},
         "onConsolesTradeAction:"},
        {"electronics",
         "trade/devicecategories",
         nullptr,
         "HVTradeCenterDeviceSearchVC_iphone",
         {"Cameras", "Phones", "Tablets", "Other"},
         "onElectronicsTradeAction:"},
        {"accessories",
         "trade/platforms",
         "accessories",
         "HVTradeCenterConAccSearchVC_iphone",
         {"Nova 5", "Pulse X", "Switchback"},
         "onAccessoriesTradeAction:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        transport->clearRequests();
        tap(button(c.button));
        // The overlay is checked right after the tap, before any time passes, so it must be shown
        // when the request is sent.
        if (c.path)
            EXPECT_TRUE(HVActivityIndicator::sharedInstance()->isActive())
                << "the overlay shows while the list is asked for";
        settleAll(1);
        // Requests are counted over all three paths, so a button that calls the wrong endpoint
        // also fails.
        std::size_t trade = 0;
        for (const char* path : {"trade/platformrollups", "trade/devicecategories", "trade/platforms"})
            trade += requestsTo(path);
        EXPECT_EQ(trade, c.path ? 1u : 0u);
        if (c.query) {
            const auto requests = transport->requestsMatching(c.path);
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(queryValue(requests[0], "productType"), std::optional<std::string>(c.query));
        }
        EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
        // Three screens: the landing, the hub and the search that was opened.
        ASSERT_EQ(stack().size(), 3u);
        EXPECT_EQ(stack().back(), c.screen);
        EXPECT_EQ(handedOn(), c.list);
        EXPECT_TRUE(this->trade->topViewController()->hidesBottomBarWhenPushed());
        EXPECT_NE(
            TouchEventManager::touchLog().find(std::string("-[HVTradeCenterMainVC_iphone ") + c.touch + "]"),
            std::string::npos);
        // Popping back must release the hub's pressed state, or the next case's tap would be
        // ignored.
        this->trade->popViewControllerAnimated(false);
        advance(1);
        EXPECT_FALSE(hub->buttonPressed()) << "the hub's buttons work again when it comes back";
    }
}

// Names are sorted without regard to case, and the server's "Other" goes last in any spelling:
// "OTHER" ends up after "tablets". An empty answer stays empty.
TEST_F(TradeHubCategoriesTest, DeviceCategoriesAreSortedWithTheServersOtherLast) {
    struct Case {
        std::vector<std::string> answer;
        std::vector<std::string> ordered;
    };
    const Case cases[] = {
        {{"Tablets", "Other", "Cameras"}, {"Cameras", "Tablets", "Other"}},
        {{"tablets", "OTHER", "Cameras", "phones"}, {"Cameras", "phones", "tablets", "OTHER"}},
        {{"Other", "Watches", "other"}, {"Other", "Watches", "other"}},
        {{"Watches", "Audio"}, {"Audio", "Watches"}},
        {{"Other"}, {"Other"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::text::join(c.answer, ","));
        EXPECT_EQ(HVTradeCenterMainVC_iphone::orderedDeviceCategories(c.answer), c.ordered);
    }
}

// While the first request is pending, a second tap on the same button and a tap on games are both
// ignored. This leaves one request and one opened screen.
TEST_F(TradeHubCategoriesTest, ADoubleTapSendsOneRequest) {
    for (const char* name : {"consoles", "electronics", "accessories"}) {
        SCOPED_TRACE(name);
        transport->clearRequests();
        tap(button(name));
        tap(button(name));
        tap(hub->gamesButton());
        settleAll(1);
        EXPECT_EQ(requestsTo("trade/platformrollups") + requestsTo("trade/devicecategories") +
                      requestsTo("trade/platforms"),
                  1u);
        EXPECT_EQ(stack().size(), 3u);
        trade->popViewControllerAnimated(false);
        advance(1);
    }
}

// A refusal or a JSON answer that is no array must show the toast, release the button, hide the
// overlay and open nothing.
TEST_F(TradeHubCategoriesTest, ARefusedRequestOrAnAnswerThatIsNoListReArmsTheButton) {
    struct Case {
        const char* button;
        const char* path;
        FakeTransport::Reply reply;
        const char* what;
    };
    const Case cases[] = {
        {"consoles", "trade/platformrollups", FakeTransport::Reply::status(500), "refused"},
        {"consoles", "trade/platformrollups", FakeTransport::Reply::json(R"({"Platforms":["Nova"]})"),
         "an object"},
        {"electronics", "trade/devicecategories", FakeTransport::Reply::status(503), "refused"},
        {"electronics", "trade/devicecategories", FakeTransport::Reply::json("\"Phones\""), "a text"},
        {"accessories", "trade/platforms", FakeTransport::Reply::status(404), "refused"},
        {"accessories", "trade/platforms", FakeTransport::Reply::json("{}"), "an empty object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + ": " + c.what);
        // Each case scripts its own reply for the path, replacing the one from the fixture.
        transport->on("GET", c.path, c.reply);
        transport->clearRequests();
        tap(button(c.button));
        settleAll(0.3);
        EXPECT_TRUE(showing("Unable to retrieve data."));
        EXPECT_FALSE(hub->buttonPressed());
        EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
        EXPECT_EQ(stack().size(), 2u) << "nothing opens";
        advance(3); // the toast goes

        // The next tap asks again.
        tap(button(c.button));
        settleAll(0.3);
        // Two requests: the failed one and the retry, since the requests were cleared only before
        // the first tap.
        EXPECT_EQ(requestsTo(c.path), 2u);
        advance(3);
    }
}

TEST_F(TradeHubCategoriesTest, LearnMoreOpensOnceAndTradeOffersGoToTheBrowserOverHttps) {
    tap(hub->learnMoreButton());
    tap(hub->learnMoreButton());
    advance(1);
    EXPECT_EQ(stack().back(), "HVTradeCenterOnePageVC_iphone");
    EXPECT_EQ(stack().size(), 3u);
    trade->popViewControllerAnimated(false);
    advance(1);

    tap(hub->tradeOffersButton());
    tap(hub->tradeOffersButton());
    const auto launched = launcher->launched();
    ASSERT_EQ(launched.size(), 2u);
    for (const auto& url : launched) {
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
        EXPECT_NE(url.find("/trade-offers/mobile"), std::string::npos) << url;
    }
    EXPECT_NE(TouchEventManager::touchLog().find("-[HVTradeCenterMainVC_iphone onTradeOffersAction:]"),
              std::string::npos);
}

// For the counts 0, 3, 1 and 0, the bar takes its default height when the count is positive and
// collapses to 0 otherwise. Its button reads, for example, "3 SAVED TRADES". The notification
// makes the shown hub re-read the count, and layoutIfNeeded applies the constraint.
TEST_F(TradeHubCategoriesTest, TheSavedTradesBarFollowsTheCountWhileTheHubIsShown) {
    const double defaultHeight = hub->saveTradesViewDefaultHeight();
    ASSERT_GT(defaultHeight, 0);
    for (int count : {0, 3, 1, 0}) {
        SCOPED_TRACE(count);
        setSavedTrades(count);
        platform::NotificationCenter::defaultCenter().post("SaveTradesUpdated");
        shell->window->layoutIfNeeded();
        EXPECT_EQ(hub->saveTradeViewHeightConstraint()->constant(), count > 0 ? defaultHeight : 0);
        if (count > 0)
            EXPECT_EQ(hub->saveTradesButton()->titleForState(platform::ControlState::Normal),
                      std::to_string(count) + " SAVED TRADES");
    }
    // The hub's title and bottom text are fixed strings; the bottom text includes a line break.
    EXPECT_EQ(hub->title(), "TRADE");
    EXPECT_EQ(hub->bottomTextOneLabel()->text(),
              "We buy your games, electronics and more for\ncash or credit.");
}

} // namespace
