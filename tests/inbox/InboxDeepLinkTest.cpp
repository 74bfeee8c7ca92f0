// The "messages" link: the router has the drawer open the inbox itself on the selected tab, once.
#include "InboxTestSupport.h"

#include "shell/DeepLinker.h"
#include "shell/HVDashboardVC_iphone.h"
#include "shell/HVTabBarController_iphone.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

#include <gtest/gtest.h>

namespace {

class InboxDeepLinkTest : public inboxtest::InboxFixture {};

TEST_F(InboxDeepLinkTest, TheMessagesLinkOpensTheInboxThroughTheDrawerOnce) {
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
