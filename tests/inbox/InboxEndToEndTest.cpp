// End to end: the program launches headless against the sample services; the drawer's way to the
// inbox (the "sMessages" scene) shows the sample inbox; opening an unread message marks it read on
// the services and the navigation badge drops; a deleted message is gone after a refresh.
#include "InboxTestSupport.h"
#include "shell/SampleServicesLaunch.h"

#include "shell/HVNavigationController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/services/PushClient.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

using platform::RunLoop;

class InboxEndToEndTest : public ::testing::Test {
protected:
    void TearDown() override { platform::AlertView::dismissAll(); }

    static std::string badge(const HVNavigationController& navigation) {
        const auto& view = navigation.msgNotificationView();
        if (!view || view->isHidden())
            return "";
        auto label = std::dynamic_pointer_cast<platform::Label>(
            view->viewWithTag(HVNavigationController::kMessageCountTag));
        return label ? label->text() : "";
    }
    static int unreadOnTheServices() {
        auto& list = platform::PushClient::shared().messageList();
        bool done = false;
        list.retrieveMessageList([&] { done = true; }, [&] { done = true; });
        RunLoop::main().runUntil([&] { return done; }, 20.0);
        return static_cast<int>(list.unreadCount());
    }

    shelltest::SampleServicesLaunch program;
};

TEST_F(InboxEndToEndTest, OpeningMarksReadOnTheServicesAndDeletingRemoves) {
    ASSERT_TRUE(program.started()) << program.services.failure();
    program.configure();
    registerStoreViewsScenes();
    registerStoreMessagesScenes();
    ASSERT_TRUE(program.launch());
    ASSERT_TRUE(RunLoop::main().runUntil(
        [] { return platform::PushClient::shared().messageList().messageCount() >= 5; }, 60.0))
        << "the inbox did not arrive";
    RunLoop::main().advance(1.0);

    auto tabs = HVUtilsUI::getRootTabBarController();
    ASSERT_TRUE(tabs);
    auto home = std::dynamic_pointer_cast<HVNavigationController>(tabs->viewControllers().at(0));
    ASSERT_TRUE(home);
    const int unreadBefore = unreadOnTheServices();
    ASSERT_EQ(unreadBefore, 4) << "five listed, one read from the start";
    platform::NotificationCenter::defaultCenter().post("MessagesUpdated");
    EXPECT_EQ(badge(*home), "4");

    auto inbox = std::dynamic_pointer_cast<HVMessages_iphone>(
        platform::Storyboard::named("Popup~iphone").instantiateViewControllerWithIdentifier("sMessages"));
    ASSERT_TRUE(inbox);
    home->pushViewController(inbox, false);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return inbox->tableDateData().size() == 4; }, 30.0));
    EXPECT_EQ(inbox->totalMessagesLabel()->text(), "5 messages");

    // The newest message ("preorder-ready", unread) opens.
    ASSERT_EQ(inbox->tableDateData()[0][0]->messageID, "preorder-ready");
    RunLoop::main().advance(1.0);
    if (auto window = HVUtilsUI::getFirstWindow())
        window->layoutIfNeeded();
    inbox->view()->layoutIfNeeded();
    inbox->tableView()->layoutIfNeeded();
    inbox->tableView()->userSelectRowAtIndexPath({0, 0});
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            auto web = inbox->messageWebView();
            return web && web->text().find("Ready for pick-up") != std::string::npos;
        },
        30.0))
        << "the body was not shown: "
        << (inbox->messageWebView() ? inbox->messageWebView()->text() : "no web view") << " / "
        << inbox->tableDateData()[0][0]->bodyURL;
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return badge(*home) == "3"; }, 30.0)) << badge(*home);
    EXPECT_EQ(unreadOnTheServices(), 3) << "the services kept the mark";

    // Back on the list, the welcome message is deleted by a swipe.
    home->popViewControllerAnimated(false);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return home->topViewController() == inbox; }, 10.0));
    RunLoop::main().advance(1.0);
    const auto last = inbox->tableDateData().size() - 1;
    ASSERT_EQ(inbox->tableDateData()[last][0]->messageID, "welcome");
    inbox->tableViewCommitEditingStyle(*inbox->tableView(), platform::TableViewCellEditingStyle::Delete,
                                       {static_cast<int>(last), 0});
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return inbox->tableDateData().size() == 3; }, 30.0));
    unreadOnTheServices();
    EXPECT_FALSE(platform::PushClient::shared().messageList().messageForID("welcome"))
        << "gone after a refresh from the services";
}

} // namespace
