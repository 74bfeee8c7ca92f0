// Leaving the inbox: the messages opened while unread are marked read once more, unless a mark of
// the list is still under way or they are gone; the screen always leaves.
#include "InboxTestSupport.h"

#include "platform/services/PushClient.h"
#include "platform/ui/NavigationController.h"

#include <gtest/gtest.h>

namespace {

// Builds on InboxFixture's fake push service, navigation controller and run-loop helpers, and adds
// only the open-and-return step that every case below repeats.
class InboxReadStateTest : public inboxtest::InboxFixture {
protected:
    // Opens the row's message and comes back to the list.
    void openAndReturn(HVMessages_iphone& screen, const platform::IndexPath& path) {
        // Popping after the selection puts the list back on top, so a later handleNavBarBack
        // leaves the inbox itself and not the message.
        screen.tableView()->userSelectRowAtIndexPath(path);
        advance(1);
        nav->popViewControllerAnimated(false);
        advance(1);
    }
};

TEST_F(InboxReadStateTest, LeavingMarksTheMessagesOpenedWhileUnreadReadAgain) {
    // meanwhile runs after m1 has been opened and before the screen is left; markReadCalls is the
    // exact sequence of mark-read batches the fake service should record during one case.
    struct Case {
        const char* name;
        std::function<void(HVMessages_iphone&)> meanwhile;
        std::vector<std::vector<std::string>> markReadCalls;
    };
    // Opened while unread: m1 is marked on opening and marked again on leaving. Mark under way: a
    // held mark of m2 stops the second mark of m1, so only m1's first mark and m2's held mark
    // appear. Deleted: m1 is gone, so leaving adds nothing.
    const Case cases[] = {
        {"opened while unread", [](HVMessages_iphone&) {}, {{"m1"}, {"m1"}}},
        {"a mark still under way",
         [this](HVMessages_iphone&) {
             // Holding makes the fake service keep its answer, so the list's mark of m2 stays
             // under way until releaseAll below.
             pushService->setHolding(true);
             auto& list = platform::PushClient::shared().messageList();
             list.markMessagesRead({list.messageForID("m2")}, [](bool) {});
         },
         {{"m1"}, {"m2"}}},
        {"deleted meanwhile",
         [this](HVMessages_iphone& screen) {
             screen.tableViewCommitEditingStyle(*screen.tableView(),
                                                platform::TableViewCellEditingStyle::Delete, {0, 0});
             // An ASSERT inside this lambda returns from the lambda only, so a failure here lets
             // the rest of the case go on.
             ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
             land();
             ASSERT_FALSE(platform::PushClient::shared().messageList().messageForID("m1"));
         },
         {{"m1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same two messages, because an earlier case may have marked or
        // deleted one of them.
        pushService->setMessages({inboxtest::message("m1", inboxtest::kJan13Late, true, {}),
                                  inboxtest::message("m2", inboxtest::kJan12, false, {})});
        // The fake's record of calls is never cleared between cases, so this count is used to
        // slice out the calls made by this case alone.
        const auto markedBefore = pushService->markReadCalls().size();
        auto screen = showInbox();
        ASSERT_TRUE(screen);
        openAndReturn(*screen, {0, 0});
        land();
        c.meanwhile(*screen);
        // Zeroed here so the MessagesUpdated check below counts only posts caused by leaving the
        // screen.
        posted = 0;

        screen->handleNavBarBack();
        advance(1);
        // Releasing the held answer lets the held mark and any mark made on leaving both finish
        // before the checks.
        pushService->setHolding(false);
        pushService->releaseAll();
        land();

        const auto calls = pushService->markReadCalls();
        EXPECT_EQ(std::vector<std::vector<std::string>>(calls.begin() + static_cast<long>(markedBefore),
                                                        calls.end()),
                  c.markReadCalls);
        // Only the first case expects a second mark of m1, and only that mark is followed by a
        // refresh that posts MessagesUpdated.
        if (c.markReadCalls.back() == std::vector<std::string>{"m1"} && c.markReadCalls.size() == 2)
            EXPECT_GE(posted, 1) << "the refresh after the mark posts MessagesUpdated";
        // Whatever happened meanwhile, leaving is never blocked.
        EXPECT_NE(nav->topViewController(), screen) << "the screen left";
    }
}

// m2 and m3 start out read, so opening them changes nothing, and leaving has nothing to mark.
TEST_F(InboxReadStateTest, OnlyReadMessagesOpenedNothingIsMarkedOnLeaving) {
    auto screen = showInbox();
    ASSERT_TRUE(screen);
    openAndReturn(*screen, {0, 1}); // m2, read
    openAndReturn(*screen, {1, 0}); // m3, read
    land();
    EXPECT_FALSE(screen->didUpdateMessageList());
    screen->handleNavBarBack();
    land();
    EXPECT_TRUE(pushService->markReadCalls().empty());
    EXPECT_NE(nav->topViewController(), screen);
}

} // namespace
