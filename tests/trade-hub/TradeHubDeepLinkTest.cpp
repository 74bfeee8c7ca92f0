// The Trade Center's links: the hub brought up on the Trade tab for each category with its term, the
// search it opens and what it hands that search, the link cleared once done; refused requests and
// answers that are no list; a hub already on the stack is reused; and the router's trade routes
// against the real landing, hub and searches.
#include "TradeHubTestSupport.h"

#include "shell/DeepLinker.h"
#include "shell/HVShellHooks.h"

namespace {

using namespace tradehubtest;

// Each test starts with the Trade tab built and the first-visit tutorial allowed, so a hub that
// showed it would be caught. The fixture then moves to the first tab. Requests made while setting
// up are cleared, so the request counts in the tests see only what a link asks for.
class TradeHubDeepLinkTest : public TradeHubFixture {
protected:
    void SetUp() override {
        TradeHubFixture::SetUp();
        // With the hide key false, a hub reached by the landing's cross-fade would show its
        // tutorial. The link tests check that a link's hub never does.
        platform::UserDefaults::standard().setBool(false, HVTradeCenterMainVC_iphone::kHideTutorialKey);
        showTradeTab();
        // Links arrive while another tab is shown.
        tabs->setSelectedIndex(0);
        advance(1);
        transport->clearRequests();
    }

    // Selects the Trade tab and pops to the landing without animation before the link is handled.
    // This gives every case the same one-screen start, even after an earlier case left a search
    // pushed.
    void link(long category, std::optional<std::string> term) {
        tabs->setSelectedIndex(2);
        trade->popToRootViewControllerAnimated(false);
        advance(1);
        HVTradeCenterMainVC_iphone::handleDeepLink(category, term);
        settleAll(1);
        // The hub is the controller at index 1 when the stack holds more than the landing, and
        // null otherwise. It need not be on top, since a search may have been pushed over it.
        hub = trade->viewControllers().size() > 1
                  ? std::dynamic_pointer_cast<HVTradeCenterMainVC_iphone>(trade->viewControllers()[1])
                  : nullptr;
    }

    // The search on top with the term it was given and the names it lists (its categories for the
    // device search); "-" for a screen that is no search.
    std::string topSearch() const {
        auto top = trade->topViewController();
        auto show = [](const std::optional<std::string>& term, const std::vector<std::string>& names) {
            return term.value_or("(none)") + "|" + platform::text::join(names, ",");
        };
        // The games search has no list, so its names are empty and its text ends in "|". In the
        // expected "games:|" for a link without a term, the search holds an empty term rather than
        // none.
        if (auto games = std::dynamic_pointer_cast<HVTradeCenterGameSearchVC_iphone>(top))
            return "games:" + show(games->deepLinkSearchTerm(), {});
        if (auto devices = std::dynamic_pointer_cast<HVTradeCenterDeviceSearchVC_iphone>(top))
            return "devices:" + show(devices->deepLinkSearchTerm(), devices->categoryArray());
        // Consoles and accessories share one search class. Its prefix comes from productType(), so
        // the same screen reads "consoles:" or "accessories:". Only rows of kind Name are listed;
        // other kinds are skipped.
        if (auto conacc = std::dynamic_pointer_cast<HVTradeCenterConAccSearchVC_iphone>(top)) {
            std::vector<std::string> names;
            for (const auto& row : conacc->searchCellsArray())
                if (row.kind == HVTradeCenterConAccSearchVC_iphone::Row::Kind::Name)
                    names.push_back(row.name);
            return conacc->productType() + ":" + show(conacc->deepLinkSearchTerm(), names);
        }
        return "-";
    }
};

TEST_F(TradeHubDeepLinkTest, EachCategoryOpensItsSearchWithTheTermAndClearsTheLink) {
    // after is the hub's deepLinkCategory once the link is handled. 5 marks a link that was
    // carried out. Category 4 keeps its value, opens no search and leaves the hub alone.
    struct Case {
        long category;
        std::optional<std::string> term;
        const char* path; // the list asked for, or null
        std::vector<std::string> stack;
        std::string search;
        long after;
    };
    const std::string hubClass = "HVTradeCenterMainVC_iphone";
    const std::string landingClass = "HVTradeCenterSplashScreenVC_iphone";
    // The device names are expected as Cameras,Phones,Tablets,Other, while the served list is
    // Tablets,Other,Cameras,Phones, so the device search reorders them. The consoles search lists
    // its four Name rows only when the link had no term. With "nova" it lists none.
    const Case cases[] = {
        {0,
         "starfall",
         nullptr,
         {landingClass, hubClass, "HVTradeCenterGameSearchVC_iphone"},
         "games:starfall|",
         5},
        {0,
         std::nullopt,
         nullptr,
         {landingClass, hubClass, "HVTradeCenterGameSearchVC_iphone"},
         "games:|",
         5},
        {1,
         "pulse",
         "trade/devicecategories",
         {landingClass, hubClass, "HVTradeCenterDeviceSearchVC_iphone"},
         "devices:pulse|Cameras,Phones,Tablets,Other",
         5},
        {2,
         "nova",
         "trade/platformrollups",
         {landingClass, hubClass, "HVTradeCenterConAccSearchVC_iphone"},
         "consoles:nova|",
         5},
        {2,
         std::nullopt,
         "trade/platformrollups",
         {landingClass, hubClass, "HVTradeCenterConAccSearchVC_iphone"},
         "consoles:(none)|Nova,Pulse,Switchback,PC",
         5},
        {3,
         "cable",
         "trade/platforms",
         {landingClass, hubClass, "HVTradeCenterConAccSearchVC_iphone"},
         "accessories:cable|",
         5},
        {4, std::nullopt, nullptr, {landingClass, hubClass}, "-", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.category) + " " + c.term.value_or("(none)"));
        // Clears the record before each case, so the count below belongs to that case alone.
        transport->clearRequests();
        link(c.category, c.term);
        ASSERT_TRUE(hub);
        EXPECT_EQ(stack(), c.stack);
        EXPECT_EQ(topSearch(), c.search);
        EXPECT_EQ(hub->deepLinkCategory(), c.after);
        EXPECT_FALSE(hub->isTutorialShown()) << "no tutorial over a link's hub";
        EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
        // Sums the requests to all three list paths. The sum must be exactly one when the case
        // names a path and zero otherwise, so the games link and category 4 ask for no list.
        std::size_t lists = 0;
        for (const char* path : {"trade/platformrollups", "trade/devicecategories", "trade/platforms"})
            lists += requestsTo(path);
        EXPECT_EQ(lists, c.path ? 1u : 0u);
        // The accessories list comes from trade/platforms, and its request carries
        // productType=accessories. This separates it from a plain platforms request.
        if (c.path && std::string(c.path) == "trade/platforms")
            EXPECT_EQ(queryValue(transport->requestsMatching(c.path).at(0), "productType"),
                      std::optional<std::string>("accessories"));

        // Back on the hub: the link was done, nothing opens again.
        trade->popToViewController(hub.get(), false);
        settleAll(1);
        // The hub stays on top with a stack of two after settling. Reappearing therefore does not
        // replay the link.
        EXPECT_EQ(trade->topViewController(), hub);
        EXPECT_EQ(stack().size(), 2u);
    }
}

// reply is what the fake transport answers on that path: status 500 for a refused request, or the
// object "{}" where a list is expected. A refused request always shows the toast and clears the
// link. A non-list clears it for devices, but leaves consoles at 2 and accessories at 3, still
// pending.
TEST_F(TradeHubDeepLinkTest, RefusedListsAndAnswersThatAreNoListsOpenNothing) {
    struct Case {
        long category;
        const char* path;
        FakeTransport::Reply reply;
        bool toast;
        long after; // 5: cleared; otherwise still pending
    };
    const Case cases[] = {
        {1, "trade/devicecategories", FakeTransport::Reply::status(500), true, 5},
        {2, "trade/platformrollups", FakeTransport::Reply::status(500), true, 5},
        {3, "trade/platforms", FakeTransport::Reply::status(500), true, 5},
        {1, "trade/devicecategories", FakeTransport::Reply::json("{}"), false, 5},
        {2, "trade/platformrollups", FakeTransport::Reply::json("{}"), false, 2},
        {3, "trade/platforms", FakeTransport::Reply::json("{}"), false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.category) + (c.toast ? " refused" : " no list"));
        transport->on("GET", c.path, c.reply);
        transport->clearRequests();
        link(c.category, "x");
        ASSERT_TRUE(hub);
        // A stack of two means no search was pushed in any case.
        EXPECT_EQ(stack().size(), 2u);
        EXPECT_EQ(showing("Unable to retrieve data."), c.toast);
        EXPECT_EQ(hub->deepLinkCategory(), c.after);
        EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
        // Exactly one request per case: a failed list is not asked for again while the clock
        // settles.
        EXPECT_EQ(requestsTo(c.path), 1u);
        // Moves the clock on three seconds before the next case. The fourth case follows one that
        // showed a toast, yet expects none.
        advance(3);
    }
}

TEST_F(TradeHubDeepLinkTest, AHubAlreadyOnTheStackIsReusedAndAPendingListIsAskedForOnce) {
    tabs->setSelectedIndex(2);
    advance(1);
    // With the tutorial hidden, the hub opens clean, and the games tile can push a third screen
    // over it.
    platform::UserDefaults::standard().setBool(true, HVTradeCenterMainVC_iphone::kHideTutorialKey);
    openHubFromLanding();
    auto first = hub;
    tap(hub->gamesButton());
    advance(1);
    ASSERT_EQ(stack().size(), 3u);

    // The answer to the consoles' list is slow: appearances meanwhile do not ask again.
    transport->on("GET", "trade/platformrollups", FakeTransport::Reply::json(kRollups).after(5));
    // The consoles link arrives while the games search is on top of the same hub. The hub is
    // reused, not pushed again.
    HVTradeCenterMainVC_iphone::handleDeepLink(2, "nova");
    advance(0.5);
    EXPECT_EQ(trade->topViewController(), first) << "popped to the hub on the stack";
    // Leaving the tab and coming back makes the hub disappear and reappear while the rollups
    // answer is still five seconds off.
    tabs->setSelectedIndex(0);
    advance(0.5);
    tabs->setSelectedIndex(2);
    advance(0.5);
    EXPECT_EQ(requestsTo("trade/platformrollups"), 1u);
    // Six seconds passes the five-second delay. The answer then pushes the consoles search on the
    // first hub and clears its link to 5.
    settleAll(6);
    EXPECT_EQ(stack(),
              (std::vector<std::string>{"HVTradeCenterSplashScreenVC_iphone", "HVTradeCenterMainVC_iphone",
                                        "HVTradeCenterConAccSearchVC_iphone"}));
    EXPECT_EQ(first->deepLinkCategory(), 5);
}

TEST_F(TradeHubDeepLinkTest, TheRoutersTradeLinksReachTheRealScreens) {
    // Every route below goes through this hook. Without it the cases would test nothing of the
    // Trade Center.
    ASSERT_TRUE(HVShellHooks::shared().handleDeepLinkWithSearchTerm)
        << "the Trade Center fills the router's slot";
    struct Case {
        const char* url;
        std::vector<std::string> stack;
        std::string search;
    };
    const std::string hubClass = "HVTradeCenterMainVC_iphone";
    const std::string landingClass = "HVTradeCenterSplashScreenVC_iphone";
    // A bare trade link, and trade/search with no category, leave only the landing. values opens
    // the hub with no search. games/list opens the games search but drops its q. ELECTRONICS in
    // capitals still reaches the devices, and "%20" reaches the search as a space. consoles
    // without a query lists the rollups.
    const Case cases[] = {
        {"vantorra://trade", {landingClass}, "-"},
        {"vantorra://trade/values?q=x", {landingClass, hubClass}, "-"},
        {"vantorra://trade/games/search?q=starfall",
         {landingClass, hubClass, "HVTradeCenterGameSearchVC_iphone"},
         "games:starfall|"},
        {"vantorra://trade/games/list?q=starfall",
         {landingClass, hubClass, "HVTradeCenterGameSearchVC_iphone"},
         "games:|"},
        {"vantorra://trade/ELECTRONICS/search?q=pulse%20x",
         {landingClass, hubClass, "HVTradeCenterDeviceSearchVC_iphone"},
         "devices:pulse x|Cameras,Phones,Tablets,Other"},
        {"vantorra://trade/consoles",
         {landingClass, hubClass, "HVTradeCenterConAccSearchVC_iphone"},
         "consoles:(none)|Nova,Pulse,Switchback,PC"},
        {"vantorra://trade/accessories/search?q=cable",
         {landingClass, hubClass, "HVTradeCenterConAccSearchVC_iphone"},
         "accessories:cable|"},
        {"vantorra://trade/search?q=starfall", {landingClass}, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Nothing here pops the stack between cases. Each expected stack, such as the lone landing
        // after an accessories search, is what the route itself leaves.
        tabs->setSelectedIndex(0);
        advance(1);
        DeepLinker::dispatchDeepLink(c.url);
        settleAll(1);
        EXPECT_EQ(tabs->selectedIndex(), 2u);
        EXPECT_EQ(stack(), c.stack);
        EXPECT_EQ(topSearch(), c.search);
        // The tutorial is allowed by SetUp, so any hub on the stack is checked to show none.
        if (c.stack.size() > 1)
            EXPECT_FALSE(std::dynamic_pointer_cast<HVTradeCenterMainVC_iphone>(trade->viewControllers()[1])
                             ->isTutorialShown());
    }
}

} // namespace
