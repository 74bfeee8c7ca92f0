// The inbox: day sections and counts, filtering, opening a message, links, edit mode and deleting.
#include "InboxTestSupport.h"

#include "shell/DeepLinker.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVNoDataView.h"

#include "stores/views/HVMessageFilterSettingsVC_iphone.h"

#include "platform/foundation/Text.h"
#include "platform/foundation/URL.h"
#include "platform/services/PushClient.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/WebView.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

namespace {

using inboxtest::message;

// Adds nothing to InboxFixture; most tests here rely on its default inbox, where m1 and m2 share
// the newest day, m3 sits a day earlier, and one message is unread.
class InboxTest : public inboxtest::InboxFixture {};

TEST_F(InboxTest, DaySectionsNewestFirstAndTheCountsLine) {
    auto screen = showInbox();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->navigationItem().title(), "MESSAGES");
    // Each inner vector is one day section, listed newest first, with rows newest first within the
    // day.
    EXPECT_EQ(sections(*screen), (std::vector<std::vector<std::string>>{{"m1", "m2"}, {"m3"}}));
    EXPECT_EQ(screen->totalMessagesLabel()->text(), "3 messages");
    // The unread text starts with a comma because it reads on after the total, as in "3 messages,
    // 1 unread".
    EXPECT_EQ(screen->unreadMessagesLabel()->text(), ", 1 unread");
    EXPECT_EQ(screen->tableView()->numberOfSections(), 2);
    EXPECT_EQ(screen->navigationItem().rightBarButtonItem(), screen->editButton());
    // This is the view for "everything filtered out"; it stays hidden while any message is listed.
    EXPECT_TRUE(screen->filteredAllMessagesView()->isHidden());
}

TEST_F(InboxTest, FilteringOutEveryMessageAndAnEmptyInbox) {
    auto screen = showInbox();
    ASSERT_TRUE(screen);
    // A category unticked hides its messages: the "type" key in any letter case, its value exactly.
    screen->filterUnselected("lmr");
    EXPECT_EQ(sections(*screen), (std::vector<std::vector<std::string>>{{"m1", "m2"}, {"m3"}}))
        << "\"LMR\" is another value than \"lmr\"";
    screen->filterSelected("lmr");
    // Unticking "LMR" hides m2 and leaves one row in each day.
    screen->filterUnselected("LMR");
    EXPECT_EQ(sections(*screen), (std::vector<std::vector<std::string>>{{"m1"}, {"m3"}}));
    screen->filterUnselected("marketing");
    screen->filterUnselected("arcade");
    EXPECT_TRUE(sections(*screen).empty());
    // When every message is filtered out, the all-filtered view shows instead of the no-data
    // overlay, and the unread text and EDIT go away.
    EXPECT_FALSE(screen->filteredAllMessagesView()->isHidden());
    settingstest::keepPicture(*shell->window, "inbox-all-filtered");
    EXPECT_EQ(screen->totalMessagesLabel()->text(), "0 messages");
    EXPECT_EQ(screen->unreadMessagesLabel()->text(), "");
    EXPECT_FALSE(screen->navigationItem().rightBarButtonItem()) << "no EDIT";
    // Only "LMR" comes back, because "marketing" and "arcade" are still unticked, so m2 is the
    // only row.
    screen->filterSelected("LMR");
    EXPECT_EQ(sections(*screen), (std::vector<std::vector<std::string>>{{"m2"}}));

    // An empty inbox.
    pushService->setMessages({});
    // Going back to the root lets the next showInbox build a fresh screen against the now empty
    // inbox.
    nav->popToRootViewControllerAnimated(false);
    advance(1);
    auto empty = showInbox();
    ASSERT_TRUE(empty);
    // An empty inbox uses the shared no-data overlay, not the all-filtered view.
    EXPECT_TRUE(empty->filteredAllMessagesView()->isHidden());
    EXPECT_EQ(empty->totalMessagesLabel()->text(), "0 messages");
    EXPECT_FALSE(empty->navigationItem().rightBarButtonItem());
    EXPECT_TRUE(HVNoDataView::sharedInstance()->superview()) << "the no-data overlay";
    // The overlay is a shared instance, so it is removed here to keep it out of later tests.
    HVNoDataView::sharedInstance()->removeNoDataView();
}

// The sample services' inbox and categories: unticking a category hides exactly the rows that show
// its label, so no message keeps a category's colour while the filter lets it through.
TEST_F(InboxTest, TheSampleInboxHidesExactlyTheRowsOfAnUntickedCategory) {
    const auto read = [](const char* name) {
        // HV_SAMPLE_FIXTURES names the folder that holds the sample services' inbox and
        // configuration files.
        std::ifstream in(std::string(HV_SAMPLE_FIXTURES) + "/" + name);
        return nlohmann::json::parse(in);
    };
    const auto inbox = read("inbox.json");
    const auto config = read("config.json");
    // The categories are handed over by dumping the nlohmann value and parsing it again as
    // platform::Json.
    messagetest::storeCategories(platform::Json::parse(config.at("MessageCategories").dump()));
    std::vector<platform::InboxMessage> messages;
    // Sent times go back one minute per record, which keeps the file's order as newest first; the
    // check below expects them all to land in a single day section.
    double sent = inboxtest::kJan13Late;
    for (const auto& record : inbox.at("messages")) {
        std::map<std::string, std::string> extras;
        const auto extra = record.value("extra", nlohmann::json::object());
        // Every extra must hold a string here, because get<std::string> throws on any other JSON
        // type.
        for (const auto& [key, value] : extra.items())
            extras[key] = value.get<std::string>();
        messages.push_back(message(record.at("message_id").get<std::string>(), sent, false, extras));
        sent -= 60;
    }
    pushService->setMessages(messages);
    auto screen = showInbox();
    ASSERT_TRUE(screen);
    ASSERT_EQ(sections(*screen).size(), 1U);

    // The label each listed row shows, by message.
    std::map<std::string, std::string> labels;
    const auto& day = screen->tableDateData().front();
    for (std::size_t row = 0; row < day.size(); ++row) {
        // Cells come straight from the data-source method, so rows scrolled off screen are counted
        // too.
        auto cell = std::dynamic_pointer_cast<HVMessageCell>(screen->tableViewCellForRowAtIndexPath(
            *screen->tableView(), platform::IndexPath(0, static_cast<int>(row))));
        ASSERT_TRUE(cell);
        // cellID keys the map, and "trade-night" is looked up by it below.
        labels[cell->cellID()] = cell->typeTitleLabel()->text();
    }
    EXPECT_EQ(labels.at("trade-night"), "Store Events");

    for (const auto& category : config.at("MessageCategories")) {
        std::string key, label;
        // The field names "Key" and "Label" are matched without regard to letter case, while their
        // values are kept exactly as written.
        for (const auto& [name, value] : category.items()) {
            if (platform::text::equalsIgnoringCase(name, "Key"))
                key = value.get<std::string>();
            if (platform::text::equalsIgnoringCase(name, "Label"))
                label = value.get<std::string>();
        }
        SCOPED_TRACE(key);
        screen->filterUnselected(key);
        // Hidden means every message in the inbox minus the ones still listed after unticking this
        // category.
        std::set<std::string> hidden;
        for (const auto& [id, shown] : labels)
            hidden.insert(id);
        for (const auto& listed : sections(*screen))
            for (const auto& id : listed)
                hidden.erase(id);
        // Coloured means the rows that showed this category's label; the two sets match only if
        // filter and label agree on every message.
        std::set<std::string> coloured;
        for (const auto& [id, shown] : labels)
            if (shown == label)
                coloured.insert(id);
        EXPECT_EQ(hidden, coloured);
        // Ticking the category again means each category is tested on its own against the full
        // list.
        screen->filterSelected(key);
    }
}

TEST_F(InboxTest, TheCountSaysMessageForOneListedMessage) {
    auto screen = showInbox();
    ASSERT_TRUE(screen);
    struct Case {
        const char* hidden; // a category unticked before reading the count
        const char* count;
    };
    // The filters pile up from case to case: "arcade" hides m3 (2 left), "LMR" hides m2 (1 left,
    // singular), "marketing" hides m1 (0, plural again).
    for (const Case& c : {Case{nullptr, "3 messages"}, Case{"arcade", "2 messages"}, Case{"LMR", "1 message"},
                          Case{"marketing", "0 messages"}}) {
        SCOPED_TRACE(c.count);
        if (c.hidden)
            screen->filterUnselected(c.hidden);
        EXPECT_EQ(screen->totalMessagesLabel()->text(), c.count);
        // Layout runs first so the label's frame follows the new text before it is measured.
        shell->window->layoutIfNeeded();
        // The label is as wide as its text: nothing is cut off.
        platform::Label probe;
        probe.setFont(screen->totalMessagesLabel()->font());
        probe.setText(screen->totalMessagesLabel()->text());
        EXPECT_GE(screen->totalMessagesLabel()->frame().width(),
                  probe.sizeThatFits({10000, screen->totalMessagesLabel()->frame().height()}).width);
    }
}

TEST_F(InboxTest, AnEmptyInboxLeavesTheFilterBarAndItsSettingsButtonUsable) {
    pushService->setMessages({});
    auto screen = showInbox();
    ASSERT_TRUE(screen);
    auto overlay = HVNoDataView::sharedInstance();
    ASSERT_TRUE(overlay->superview()) << "the no-data overlay";
    ASSERT_TRUE(shelltest::findLabel(*overlay, HVMessages_iphone::kNoMessagesText));
    // The overlay lies below the bar: the bar's buttons are what a tap on them reaches.
    const platform::Rect bar =
        screen->filterTitleBar()->convertRectToView(screen->filterTitleBar()->bounds(), nullptr);
    const platform::Rect covered = overlay->convertRectToView(overlay->bounds(), nullptr);
    // The overlay must start at or below the bar's bottom edge; half a point is allowed for
    // rounding.
    EXPECT_GE(covered.minY(), bar.maxY() - 0.5);
    for (const auto& button : {screen->settingsButton(), screen->filterButton()}) {
        const auto centre = button->convertPointToView(button->bounds().center(), nullptr);
        auto hit = shell->window->hitTest(centre, nullptr);
        // The search climbs from the hit view through its superviews, so a tap that lands on a
        // subview of the button still counts as reaching it.
        while (hit && hit != button)
            hit = hit->superview() ? hit->superview()->shared_from_this() : nullptr;
        EXPECT_EQ(hit, button);
    }
    settingstest::keepPicture(*shell->window, "inbox-empty");

    // With the overlay in place, the settings button must still open the filter settings screen.
    tap(screen->settingsButton());
    land();
    EXPECT_TRUE(std::dynamic_pointer_cast<HVMessageFilterSettingsVC_iphone>(nav->topViewController()))
        << "the push settings opened from the empty inbox";
    HVNoDataView::sharedInstance()->removeNoDataView();
}

TEST_F(InboxTest, AFailedDeleteKeepsTheMessagesAndSaysSo) {
    auto screen = showInbox();
    ASSERT_TRUE(screen);
    // From here on the fake service answers mark and delete requests with a failure.
    pushService->setFailing(true);

    // One message, swiped.
    screen->tableViewCommitEditingStyle(*screen->tableView(), platform::TableViewCellEditingStyle::Delete,
                                        {1, 0});
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    land();
    // The request did go out once, yet the list and the count keep all three messages.
    ASSERT_EQ(pushService->markDeletedCalls().size(), 1u);
    EXPECT_EQ(sections(*screen), (std::vector<std::vector<std::string>>{{"m1", "m2"}, {"m3"}}));
    EXPECT_EQ(screen->totalMessagesLabel()->text(), "3 messages");
    EXPECT_TRUE(shelltest::findLabel(*shell->window, HVMessages_iphone::kDeleteMessageFailedText));
    // Time moves on before the edit-mode attempt, which expects its own, plural failure text.
    advance(3);

    // Two ticked in edit mode.
    screen->startEditing();
    advance(1);
    for (const char* id : {"m1", "m2"}) {
        auto cell = cellOf(*screen, id);
        ASSERT_TRUE(cell) << id;
        cell->checkBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    }
    screen->onDelete();
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    land();
    ASSERT_EQ(pushService->markDeletedCalls().size(), 2u);
    // A failed batch delete still ends edit mode and brings EDIT back, but it keeps every row.
    EXPECT_FALSE(screen->isMultiEditing());
    EXPECT_EQ(sections(*screen), (std::vector<std::vector<std::string>>{{"m1", "m2"}, {"m3"}}));
    EXPECT_EQ(screen->tableView()->numberOfSections(), 2);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_TRUE(shelltest::findLabel(*shell->window, HVMessages_iphone::kDeleteMessagesFailedText));
    EXPECT_EQ(screen->navigationItem().rightBarButtonItem(), screen->editButton());

    // Once the service takes them, they go.
    advance(3);
    // With the service accepting again, the same swipe removes m3 and its whole day section.
    pushService->setFailing(false);
    screen->tableViewCommitEditingStyle(*screen->tableView(), platform::TableViewCellEditingStyle::Delete,
                                        {1, 0});
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    land();
    EXPECT_EQ(sections(*screen), (std::vector<std::vector<std::string>>{{"m1", "m2"}}));
    // After the deletion succeeds, no single-delete failure notice is on screen.
    EXPECT_FALSE(shelltest::findLabel(*shell->window, HVMessages_iphone::kDeleteMessageFailedText));
}

TEST_F(InboxTest, AMessageTheServiceDidNotMarkReadStaysUnreadAndTheCustomerIsTold) {
    auto screen = showInbox();
    ASSERT_TRUE(screen);
    pushService->setFailing(true);
    screen->tableView()->userSelectRowAtIndexPath({0, 0});
    land();
    // The mark was attempted once and failed, and the failure notice is shown.
    ASSERT_EQ(pushService->markReadCalls().size(), 1u);
    EXPECT_TRUE(shelltest::findLabel(*shell->window, HVMessages_iphone::kMarkReadFailedText));
    nav->popViewControllerAnimated(false);
    land();
    EXPECT_EQ(screen->unreadMessagesLabel()->text(), ", 1 unread");
    auto row = cellOf(*screen, "m1");
    ASSERT_TRUE(row);
    // A bold title marks an unread row; a read row uses the book weight, as the next test shows.
    EXPECT_EQ(row->titleLabel()->font().fontName(), HVBrandFont::kBold) << "still unread";
}

TEST_F(InboxTest, OpeningAnUnreadMessageMarksItReadAndShowsItsBodyInert) {
    // The body lives on the fake service's own origin, under the message's path.
    const std::string body = std::string(platform::FakePushService::kOrigin) + "/channels/c/messages/m1/body";
    // The script would replace the page if it ran, and the image points to an outside host.
    pushService->setBody(body, R"(<html><head><script>document.body.innerHTML = 'replaced';</script></head>
        <body><h1>Double points</h1><img src="https://pictures.example/p.png" alt="poster"></body></html>)");
    auto screen = showInbox();
    ASSERT_TRUE(screen);
    screen->tableView()->userSelectRowAtIndexPath({0, 0});
    land();
    ASSERT_EQ(pushService->markReadCalls().size(), 1u);
    EXPECT_EQ(pushService->markReadCalls()[0], (std::vector<std::string>{"m1"}));
    EXPECT_GE(posted, 1) << "MessagesUpdated";
    EXPECT_TRUE(screen->didUpdateMessageList());
    auto web = screen->messageWebView();
    ASSERT_TRUE(web);
    EXPECT_THAT(web->text(), ::testing::HasSubstr("Double points"));
    // The heading is present and "replaced" is not, so the page's script never ran.
    EXPECT_THAT(web->text(), ::testing::Not(::testing::HasSubstr("replaced"))) << "no script ran";
    ASSERT_EQ(pushService->bodyFetches().size(), 1u);
    // A body on the inbox's own origin is fetched with the inbox credential.
    EXPECT_TRUE(pushService->bodyFetches()[0].withCredential);
    EXPECT_EQ(web->contentInset().bottom, HVMessages_iphone::kBodyBottomInset);
    settingstest::keepPicture(*shell->window, "inbox-message-body");
    // The pushed message screen keeps the list's "MESSAGES" title.
    EXPECT_EQ(nav->topViewController()->navigationItem().title(), "MESSAGES");

    // Back on the list the message no longer shows as unread.
    nav->popViewControllerAnimated(false);
    land();
    auto row = cellOf(*screen, "m1");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->titleLabel()->font().fontName(), HVBrandFont::kBook);
    EXPECT_EQ(screen->unreadMessagesLabel()->text(), "");
    // Going back to the list fetches nothing new, so the body is not reloaded.
    EXPECT_EQ(pushService->bodyFetches().size(), 1u) << "the body is not fetched again";
}

TEST_F(InboxTest, TappedLinksAreUnwrappedCheckedAndHandedOn) {
    // linkToOpen strips this prefix from wrapped links before the scheme is checked.
    const std::string prefix = platform::PushClient::shared().callbackPrefix();
    struct Case {
        const char* name;
        std::string link;
        std::optional<std::string> opened;
    };
    // The wrapped case is decoded once: %3A and %2F become ":" and "/", and %2520 becomes %20 and
    // stays encoded. Own-scheme links pass through unchanged. javascript and file links give
    // nullopt, even when wrapped.
    const Case cases[] = {
        {"https", "https://www.vantorra.example/pages/a", "https://www.vantorra.example/pages/a"},
        {"wrapped https, decoded once", prefix + "https%3A%2F%2Fwww.vantorra.example%2Fp%3Fq%3Da%2520b",
         "https://www.vantorra.example/p?q=a%20b"},
        {"own scheme with escapes", "vantorra://stores?zip=97201&type=Pro%20Store%20%26%20Arcade",
         "vantorra://stores?zip=97201&type=Pro%20Store%20%26%20Arcade"},
        {"javascript", "javascript:alert('x')", std::nullopt},
        {"file", "file:///etc/passwd", std::nullopt},
        {"wrapped javascript", prefix + "javascript%3Aalert(1)", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HVMessages_iphone::linkToOpen(c.link, prefix), c.opened);
    }
    // The own-scheme link reaches the router with its values decoded.
    const auto url = platform::URL::parse(*cases[2].opened);
    ASSERT_TRUE(url);
    EXPECT_EQ(DeepLinker::strQueryParam(url->query(), "type"), "Pro Store & Arcade");
}

TEST_F(InboxTest, LinksTappedInTheBodyLeaveItCheckedAndNeverLoadInside) {
    const std::string prefix = platform::PushClient::shared().callbackPrefix();
    const std::string body = std::string(platform::FakePushService::kOrigin) + "/channels/c/messages/m1/body";
    // Five links: plain https, wrapped https, javascript, wrapped file, and the own scheme written
    // with &amp;, which the page turns into &.
    pushService->setBody(
        body, "<html><body><h1>Arcade club</h1>"
              "<a href=\"https://www.vantorra.example/pages/club\">Rules</a>"
              "<a href=\"" +
                  prefix +
                  "https%3A%2F%2Fwww.vantorra.example%2Fp%3Fq%3Da%2520b\">Wrapped</a>"
                  "<a href=\"javascript:alert('club')\">Sign up</a>"
                  "<a href=\"" +
                  prefix +
                  "file%3A%2F%2F%2Fetc%2Fpasswd\">Wrapped file</a>"
                  "<a href=\"vantorra://stores?zip=97201&amp;type=Pro%20Store%20%26%20Arcade\">Stores</a>"
                  "</body></html>");
    std::vector<std::string> routed;
    // The handler records own-scheme links in place of routing them.
    platform::URLOpener::shared().setApplicationURLHandler(
        [&routed](const std::string& url) { routed.push_back(url); });
    auto screen = showInbox();
    ASSERT_TRUE(screen);
    screen->tableView()->userSelectRowAtIndexPath({0, 0});
    land();
    auto web = screen->messageWebView();
    ASSERT_TRUE(web);
    ASSERT_EQ(web->links().size(), 5u);
    const auto fetchesBefore = pushService->bodyFetches().size();
    for (std::size_t index = 0; index < web->links().size(); ++index)
        web->tapLinkAtIndex(index);
    land();
    // The handler is cleared because it holds a reference to a local vector that ends with this
    // test.
    platform::URLOpener::shared().setApplicationURLHandler(nullptr);

    // Only the two https links reach the launcher, the wrapped one decoded once; the javascript
    // and file links are dropped.
    EXPECT_EQ(launcher->launched(), (std::vector<std::string>{"https://www.vantorra.example/pages/club",
                                                              "https://www.vantorra.example/p?q=a%20b"}));
    // The own-scheme link goes to the application handler with &amp; already turned into a plain
    // &.
    ASSERT_EQ(routed.size(), 1u);
    EXPECT_EQ(routed[0], "vantorra://stores?zip=97201&type=Pro%20Store%20%26%20Arcade");
    const auto url = platform::URL::parse(routed[0]);
    ASSERT_TRUE(url);
    EXPECT_EQ(DeepLinker::strQueryParam(url->query(), "type"), "Pro Store & Arcade");
    // No fetch follows the taps, so the web view never left the body.
    EXPECT_EQ(pushService->bodyFetches().size(), fetchesBefore) << "nothing loaded after the body";
    EXPECT_THAT(web->text(), ::testing::HasSubstr("Arcade club"));
    // The web view is still the first subview of the top screen, so nothing replaced it.
    EXPECT_EQ(nav->topViewController()->view()->subviews().front(), web);
}

TEST_F(InboxTest, TwoTickedMessagesAreDeletedEvenAfterARefreshAddedAnother) {
    auto screen = showInbox();
    ASSERT_TRUE(screen);
    screen->startEditing();
    advance(1);
    EXPECT_TRUE(screen->isMultiEditing());
    EXPECT_EQ(screen->navigationItem().rightBarButtonItem(), screen->doneButton());
    // DELETE stays disabled until at least one row is ticked.
    EXPECT_FALSE(screen->deleteBtn()->isEnabled());
    for (const char* id : {"m2", "m3"}) {
        auto cell = cellOf(*screen, id);
        ASSERT_TRUE(cell) << id;
        cell->checkBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    }
    EXPECT_TRUE(screen->deleteBtn()->isEnabled());
    // A newer message arrives and the list is refreshed before "Yes".
    pushService->addMessage(message("m0", inboxtest::kJan13Late + 600, true, {{"type", "ad"}}));
    bool refreshed = false;
    // The refresh finishes before the deletion, and the deletion must still name m2 and m3 after
    // the rows have moved.
    platform::PushClient::shared().messageList().retrieveMessageList([&] { refreshed = true; }, [] {});
    land();
    ASSERT_TRUE(refreshed);
    screen->onDelete();
    screen->onDelete();
    // A second onDelete while the question is still on screen adds no second alert.
    EXPECT_EQ(platform::AlertView::queuedCount(), 1u) << "a second tap while asking does nothing";
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    land();
    ASSERT_EQ(pushService->markDeletedCalls().size(), 1u);
    auto deleted = pushService->markDeletedCalls()[0];
    // Sorted because the order of the IDs within one call is not fixed.
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<std::string>{"m2", "m3"}));
    EXPECT_FALSE(screen->isMultiEditing());
    // m3's day disappears, and the newest day keeps m0 and m1.
    EXPECT_EQ(sections(*screen), (std::vector<std::vector<std::string>>{{"m0", "m1"}}));
    std::vector<std::string> kept;
    for (const auto& m : pushService->messages())
        kept.push_back(m.messageID);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"m0", "m1"})) << "exactly the two ticked are gone";
}

TEST_F(InboxTest, SwipeDeleteAsksFirst) {
    auto screen = showInbox();
    ASSERT_TRUE(screen);
    screen->tableViewCommitEditingStyle(*screen->tableView(), platform::TableViewCellEditingStyle::Delete,
                                        {1, 0});
    auto alert = platform::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    // The tag sets the single-message question apart from the question asked for ticked messages.
    EXPECT_EQ(alert->tag(), HVMessages_iphone::kSingleDeleteAlertTag);
    EXPECT_EQ(alert->title(), "Delete Message");
    settingstest::keepPicture(*shell->window, "inbox-delete-question");
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("No"));
    land();
    // Answering "No" sends nothing to the service.
    EXPECT_TRUE(pushService->markDeletedCalls().empty());

    screen->tableViewCommitEditingStyle(*screen->tableView(), platform::TableViewCellEditingStyle::Delete,
                                        {1, 0});
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    land();
    ASSERT_EQ(pushService->markDeletedCalls().size(), 1u);
    // Row {1, 0} is m3; deleting it removes the earlier day's section.
    EXPECT_EQ(pushService->markDeletedCalls()[0], (std::vector<std::string>{"m3"}));
    EXPECT_EQ(sections(*screen), (std::vector<std::vector<std::string>>{{"m1", "m2"}}));
    EXPECT_GE(posted, 1);
}

TEST_F(InboxTest, BackWithThePanelOpenClosesThePanelAndStays) {
    auto screen = showInbox();
    ASSERT_TRUE(screen);
    // Opening the panel turns the filter title into DONE and takes EDIT away.
    screen->onFilterAction();
    advance(1);
    EXPECT_TRUE(screen->isFilterShowing());
    settingstest::keepPicture(*shell->window, "inbox-filter-panel");
    EXPECT_EQ(screen->filterTitleLabel()->text(), "DONE");
    EXPECT_FALSE(screen->navigationItem().rightBarButtonItem()) << "no EDIT while the panel is open";
    // Back with the panel open closes the panel and keeps the screen, instead of leaving it.
    screen->handleNavBarBack();
    advance(1);
    EXPECT_FALSE(screen->isFilterShowing());
    EXPECT_EQ(screen->filterTitleLabel()->text(), "FILTER");
    EXPECT_EQ(nav->topViewController(), screen);
    // Once the panel is closed, its bottom constraint returns to the table's default height.
    EXPECT_EQ(screen->filterViewBottomConstraint()->constant(), screen->defaultTableViewHeight());
}

TEST_F(InboxTest, EachAppearanceReplacesThePanel) {
    auto screen = showInbox();
    ASSERT_TRUE(screen);
    auto first = screen->messageFilterView();
    nav->pushViewController(std::make_shared<shelltest::StandIn>("HVAboutVC_iphone"), false);
    advance(1);
    nav->popViewControllerAnimated(false);
    land();
    EXPECT_NE(screen->messageFilterView(), first);
    // Each appearance builds a new panel, and the container keeps only that one, so old panels do
    // not pile up.
    EXPECT_EQ(screen->filterView()->subviews().size(), 1u);
}

} // namespace
