// Leaving the inbox: the messages opened while unread are marked read once more, unless a mark of
// the list is still under way or they are gone; the screen always leaves. And the "messages" link
// reaching the inbox through the drawer.
#include "InboxTestSupport.h"

#include "shell/DeepLinker.h"
#include "shell/HVDashboardVC_iphone.h"
#include "shell/HVTabBarController_iphone.h"

#include "platform/services/PushClient.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

#include <gtest/gtest.h>

namespace {

class InboxReadStateTest : public inboxtest::InboxFixture {
protected:
    // Opens the row's message and comes back to the list.
    void openAndReturn(HVMessages_iphone& screen, const platform::IndexPath& path) {
        screen.tableView()->userSelectRowAtIndexPath(path);
        advance(1);
        nav->popViewControllerAnimated(false);
        advance(1);
    }
};

TEST_F(InboxReadStateTest, LeavingMarksTheMessagesOpenedWhileUnreadReadAgain) {
    struct Case {
        const char* name;
        std::function<void(HVMessages_iphone&)> meanwhile;
        std::vector<std::vector<std::string>> markReadCalls;
    };
    const Case cases[] = {
        {"opened while unread", [](HVMessages_iphone&) {}, {{"m1"}, {"m1"}}},
        {"a mark still under way",
         [this](HVMessages_iphone&) {
             pushService->setHolding(true);
             auto& list = platform::PushClient::shared().messageList();
             list.markMessagesRead({list.messageForID("m2")}, [] {});
         },
         {{"m1"}, {"m2"}}},
        {"deleted meanwhile",
         [this](HVMessages_iphone& screen) {
             screen.tableViewCommitEditingStyle(*screen.tableView(),
                                                platform::TableViewCellEditingStyle::Delete, {0, 0});
             ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
             land();
             ASSERT_FALSE(platform::PushClient::shared().messageList().messageForID("m1"));
         },
         {{"m1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pushService->setMessages({inboxtest::message("m1", inboxtest::kJan13Late, true, {}),
                                  inboxtest::message("m2", inboxtest::kJan12, false, {})});
        const auto markedBefore = pushService->markReadCalls().size();
        auto screen = showInbox();
        ASSERT_TRUE(screen);
        openAndReturn(*screen, {0, 0});
        land();
        c.meanwhile(*screen);
        posted = 0;

        screen->handleNavBarBack();
        advance(1);
        pushService->setHolding(false);
        pushService->releaseAll();
        land();

        const auto calls = pushService->markReadCalls();
        EXPECT_EQ(std::vector<std::vector<std::string>>(calls.begin() + static_cast<long>(markedBefore),
                                                        calls.end()),
                  c.markReadCalls);
        if (c.markReadCalls.back() == std::vector<std::string>{"m1"} && c.markReadCalls.size() == 2)
            EXPECT_GE(posted, 1) << "the refresh after the mark posts MessagesUpdated";
        EXPECT_NE(nav->topViewController(), screen) << "the screen left";
    }
}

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

TEST_F(InboxReadStateTest, TheMessagesLinkOpensTheInboxThroughTheDrawerOnce) {
    auto tabs = HVTabBarController_iphone::create();
    platform::ViewController::setRootViewController(*shell->window, tabs);
    advance(1);
    tabs->setSelectedIndex(3);
    advance(1);
    auto stores = std::dynamic_pointer_cast<platform::NavigationController>(tabs->selectedViewController());
    ASSERT_TRUE(stores);
    const auto below = stores->viewControllers().size();

    DeepLinker::dispatchDeepLink("vantorra://messages");
    land();
    auto inbox = std::dynamic_pointer_cast<HVMessages_iphone>(stores->topViewController());
    ASSERT_TRUE(inbox) << "the inbox itself is on the selected tab";
    EXPECT_EQ(dynamic_cast<HVDashboardVC_iphone*>(inbox->delegate().get()), tabs->getDashboard().get())
        << "the drawer is its delegate";
    EXPECT_EQ(sections(*inbox), (std::vector<std::vector<std::string>>{{"m1", "m2"}, {"m3"}}));
    EXPECT_EQ(inbox->totalMessagesLabel()->text(), "3 messages");

    // The link again (in other letters) comes back to the same inbox.
    DeepLinker::dispatchDeepLink("vantorra://MESSAGES");
    land();
    EXPECT_EQ(stores->viewControllers().size(), below + 1);
    EXPECT_EQ(stores->topViewController(), inbox);

    // Back opens the drawer and leaves the inbox.
    inbox->handleNavBarBack();
    land();
    EXPECT_TRUE(tabs->isDashBoardShowing());
    EXPECT_EQ(stores->viewControllers().size(), below);
    platform::ViewController::setRootViewController(*shell->window, nullptr);
    advance(1);
}

} // namespace
