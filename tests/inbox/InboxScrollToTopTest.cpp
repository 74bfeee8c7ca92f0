// The inbox's list goes back to its top on a tap on the status bar, on every appearance.
#include "InboxTestSupport.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using inboxtest::message;

class InboxScrollToTopTest : public inboxtest::InboxFixture {
protected:
    void SetUp() override {
        InboxFixture::SetUp();
        // A day of twelve messages, more than the list shows at once.
        std::vector<platform::InboxMessage> messages;
        for (int i = 0; i < 12; ++i)
            messages.push_back(message("m" + std::to_string(i), inboxtest::kJan13Late - i * 60, false,
                                       {{"type", "marketing"}}));
        pushService->setMessages(messages);
    }

    // Scrolls the list down, taps the status bar and lets the list come to rest.
    void scrollDownThenTapTheStatusBar(platform::TableView& table) {
        table.setContentOffset({0, 500});
        ASSERT_EQ(table.contentOffset().y, 500);
        shell->window->tap({160, platform::StatusBar::kHeight / 2});
        advance(1);
    }
};

TEST_F(InboxScrollToTopTest, ATapOnTheStatusBarBringsTheListBackToItsTop) {
    auto screen = showInbox();
    ASSERT_TRUE(screen);
    auto table = screen->tableView();
    scrollDownThenTapTheStatusBar(*table);
    EXPECT_EQ(table->contentOffset().y, table->minimumContentOffset().y);
}

TEST_F(InboxScrollToTopTest, EachAppearanceTurnsTheStatusBarTapBackOn) {
    auto screen = showInbox();
    ASSERT_TRUE(screen);
    auto table = screen->tableView();
    table->setScrollsToTop(false);
    nav->pushViewController(std::make_shared<shelltest::StandIn>("HVAboutVC_iphone"), false);
    advance(1);
    nav->popViewControllerAnimated(false);
    land();
    EXPECT_TRUE(table->scrollsToTop());
    scrollDownThenTapTheStatusBar(*table);
    EXPECT_EQ(table->contentOffset().y, table->minimumContentOffset().y);
}

} // namespace
