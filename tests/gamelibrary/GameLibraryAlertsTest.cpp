// The library's alerts: what each suggestion's row says and sends, the dismissal through the list
// "None", the text after the last one, one request at a time, and the library's badge.
#include "GameLibraryTestSupport.h"

#include "collection/HVGameLibraryDetailCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace {

using namespace gamelibrarytest;
using platform::FakeTransport;
using platform::Json;

// 3 February 2015, noon UTC.
constexpr long long kThirdOfFebruary2015 = 1422964800000LL;

class GameLibraryAlertsTest : public GameLibraryFixture {
protected:
    std::shared_ptr<HVGameLibraryDetailVC_iphone> showAlerts(const Json& suggestions) {
        // A new list is made for each screen. The test holds the same pointer the screen edits, so
        // removals are seen through alerts.
        alerts = std::make_shared<HVGameLibraryDetailVC_iphone::Items>();
        for (const auto& json : suggestions)
            alerts->push_back(GameLibraryItem::initWithJSON(json));
        auto screen = std::dynamic_pointer_cast<HVGameLibraryDetailVC_iphone>(
            platform::SceneRegistry::shared().instantiate("GameLibrary~iphone",
                                                          "HVGameLibraryDetailVC_iphone"));
        EXPECT_TRUE(screen);
        screen->setAlerts(alerts);
        navigation = std::make_shared<platform::NavigationController>(
            std::make_shared<shelltest::StandIn>("HVGameLibrary_iphoneViewController"));
        platform::ViewController::setRootViewController(*shell->window, navigation);
        navigation->pushViewController(screen, false);
        advance(0.5);
        screen->tableView()->layoutIfNeeded();
        return screen;
    }
    static std::shared_ptr<HVGameLibraryDetailCell> row(HVGameLibraryDetailVC_iphone& screen, int index) {
        return std::dynamic_pointer_cast<HVGameLibraryDetailCell>(
            screen.tableViewCellForRowAtIndexPath(*screen.tableView(), {0, index}));
    }

    // Shared with the screen shown last.
    std::shared_ptr<HVGameLibraryDetailVC_iphone::Items> alerts;
};

TEST_F(GameLibraryAlertsTest, EachSuggestionNamesItsListAndItsEvent) {
    struct Case {
        const char* list;
        const char* trigger;
        long long when;
        std::string button;
        std::string dateLine;
        std::string sentList;
    };
    // Each list has its own button and list text. The date line appears for purchase, trade and
    // return only: a gift, or a time of -1, gives an empty line. An unknown list such as
    // "Somewhere" behaves as currently owned.
    const std::vector<Case> cases = {
        {"WishToOwn", "Purchase", kThirdOfFebruary2015, "I WANT", "Purchased on 02/03/2015", "wishtoown"},
        {"CurrentlyOwn", "Trade", kThirdOfFebruary2015, "I HAVE", "Traded on 02/03/2015", "currentlyown"},
        {"PreviouslyOwned", "Return", kThirdOfFebruary2015, "I HAD", "Returned on 02/03/2015",
         "previouslyowned"},
        {"PreviouslyOwned", "Gift", kThirdOfFebruary2015, "I HAD", "", "previouslyowned"},
        {"Somewhere", "Trade", -1, "I HAVE", "", "currentlyown"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.list + std::string(" ") + test.trigger);
        // Requests are cleared for each case, so the single-request count holds per case.
        transport->clearRequests();
        auto screen = showAlerts(Json::array({suggestion(7, test.list, test.trigger, test.when)}));
        auto cell = row(*screen, 0);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->actionBtn()->titleForState(platform::ControlState::Normal), test.button);
        EXPECT_EQ(cell->purchaseDateLbl()->text(), test.dateLine);
        EXPECT_EQ(cell->titleLbl()->text(), "Lantern Game 7");
        // The rule is set before the tap so the POST is answered at once.
        answer("library/" + test.sentList, FakeTransport::Reply::json("{}"), "POST");
        cell->onActionBtn();
        waitForAnswers();
        const auto sent = transport->requestsMatching("library/" + test.sentList);
        ASSERT_EQ(sent.size(), 1u);
        // The product key comes from the suggestion's number, so suggestion 7 sends "G7".
        EXPECT_EQ(Json::parse(sent[0].body).value("PRODUCTKEY", ""), "G7");
        EXPECT_TRUE(alerts->empty()) << "an accepted suggestion leaves the list";
    }
}

TEST_F(GameLibraryAlertsTest, DismissingSendsTheListNoneAndTheLastLeavesTheEmptyText) {
    auto screen = showAlerts(Json::array({suggestion(1, "CurrentlyOwn", "Trade", kThirdOfFebruary2015),
                                          suggestion(2, "WishToOwn", "Purchase", kThirdOfFebruary2015)}));
    // Dismissal sends DELETE to the "None" list with the product key appended, so game 1 goes to
    // library/None/G1.
    answer("library/None/", FakeTransport::Reply::json("{}"), "DELETE");
    row(*screen, 0)->onCloseBtnAction();
    waitForAnswers();
    ASSERT_EQ(alerts->size(), 1u);
    EXPECT_EQ(alerts->front()->webProductKey(), "G2");
    // With one alert still listed, no empty text shows.
    EXPECT_EQ(noDataText(), "");
    row(*screen, 0)->onCloseBtnAction();
    waitForAnswers();
    EXPECT_TRUE(alerts->empty());
    EXPECT_EQ(noDataText(), "You have no game library alerts.");
    const auto sent = transport->requestsMatching("library/None/");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].url.find("library/None/G1"), std::string::npos) << sent[0].url;
}

TEST_F(GameLibraryAlertsTest, OneRequestAtATimeAndAFailureKeepsTheRow) {
    auto screen = showAlerts(Json::array({suggestion(1, "CurrentlyOwn", "Trade", kThirdOfFebruary2015),
                                          suggestion(2, "WishToOwn", "Purchase", kThirdOfFebruary2015)}));
    // The first accept fails with status 500 after a one-second delay, keeping the screen busy
    // meanwhile.
    answer("library/currentlyown", FakeTransport::Reply::status(500, "{}").after(1), "POST");
    row(*screen, 0)->onActionBtn();
    EXPECT_TRUE(screen->performingAction());
    // This tap falls inside the busy window and must send nothing.
    row(*screen, 1)->onActionBtn();
    // Advancing 1.2 seconds passes the one-second delay so the failure arrives.
    advance(1.2);
    waitForAnswers();
    EXPECT_EQ(transport->requestsMatching("library/wishtoown").size(), 0u) << "the second tap is ignored";
    EXPECT_EQ(alerts->size(), 2u);
    EXPECT_FALSE(screen->performingAction());
}

TEST_F(GameLibraryAlertsTest, AcceptingSendsOnlyTheSuggestedListsOwnText) {
    // A code with no list text of its own (set by code, never read from an answer) adds the game to
    // no list at all; the row stays and the next tap is taken.
    auto screen = showAlerts(Json::array({suggestion(4, "PreviouslyOwned", "Trade", kThirdOfFebruary2015)}));
    // Unknown has no list text, so accepting must send no POST.
    alerts->front()->setSuggestedListType(GameLibraryListType::Unknown);
    // A rule on the broad path would answer any POST; the loop below proves none was sent.
    answer("library/", FakeTransport::Reply::json("{}"), "POST");
    row(*screen, 0)->onActionBtn();
    advance(0.5);
    waitForAnswers();
    for (const auto& request : transport->requestsMatching("library/"))
        EXPECT_NE(request.method, "POST") << request.url;
    EXPECT_EQ(alerts->size(), 1u);
    EXPECT_FALSE(screen->performingAction());
    // With a real list type back, the same row is accepted on the next tap.
    alerts->front()->setSuggestedListType(GameLibraryListType::IHad);
    row(*screen, 0)->onActionBtn();
    waitForAnswers();
    EXPECT_EQ(transport->requestsMatching("library/previouslyowned").size(), 1u);
    EXPECT_TRUE(alerts->empty());
}

TEST_F(GameLibraryAlertsTest, TheLibrarysBadgeCountsAlertsUpToNinetyNine) {
    struct Case {
        int count;
        std::string badge;
    };
    // Counts above 99 are shown as 99, so 150 alerts read "99", while the list keeps all 150.
    for (const auto& test : std::vector<Case>{{3, "3"}, {99, "99"}, {150, "99"}}) {
        SCOPED_TRACE(test.count);
        Json list = Json::array();
        for (int n = 0; n < test.count; ++n)
            list.push_back(suggestion(n, "CurrentlyOwn", "Trade", kThirdOfFebruary2015));
        // Rules from the last case are dropped, so its alerts reply cannot answer this one.
        transport->removeAllRules();
        answer(kAlertsPath, FakeTransport::Reply::json(Json{{"GameLibrary", list}}.dump()));
        answer(kHavePath, page(1, 2, 2));
        auto screen = showLibrary();
        EXPECT_EQ(screen->badgeText(), test.badge);
        EXPECT_FALSE(screen->iconNotificationCircle()->isHidden());
        EXPECT_FALSE(screen->alertsControl()->isHidden());
        EXPECT_EQ(screen->alerts()->size(), static_cast<std::size_t>(test.count));
    }
}

TEST_F(GameLibraryAlertsTest, NoAlertsLeaveTheBadgeHidden) {
    // Only the library page is answered; with no alerts reply, the list stays empty.
    answer(kHavePath, page(1, 2, 2));
    auto screen = showLibrary();
    EXPECT_TRUE(screen->iconNotificationCircle()->isHidden());
    EXPECT_EQ(screen->badgeText(), "");
}

} // namespace
