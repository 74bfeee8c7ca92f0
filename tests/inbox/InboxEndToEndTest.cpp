// End to end: the program launches headless against the sample services; the "messages" link takes
// the drawer's way to the inbox (the "sMessages" scene) and shows the sample inbox; opening an unread
// message marks it read on the services and the navigation badge drops; a deleted message is gone
// after a refresh; a body kept on another origin is fetched without the inbox credential.
#include "InboxTestSupport.h"
#include "shell/SampleServicesLaunch.h"

#include "shell/DeepLinker.h"
#include "shell/HVDashboardVC_iphone.h"
#include "shell/HVNavigationController.h"
#include "shell/HVTabBarController_iphone.h"

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpTransport.h"
#include "platform/services/PushClient.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>
#include <thread>

namespace {

using platform::RunLoop;

// A page host on another origin (its own loopback port, the sample services' certificate) that
// remembers the Authorization header of every request, or its absence.
class OtherOrigin {
public:
    explicit OtherOrigin(const std::filesystem::path& certificates)
        : m_server((certificates / "server.pem").c_str(), (certificates / "server.key").c_str()) {
        m_server.Get(
            "/bodies/club-night.html", [this](const httplib::Request& request, httplib::Response& reply) {
                std::lock_guard lock(m_mutex);
                m_authorizations.push_back(request.has_header("Authorization")
                                               ? request.get_header_value("Authorization")
                                               : std::string("(none)"));
                reply.set_content("<html><body><h1>Club night</h1><p>Doors open at seven.</p></body></html>",
                                  "text/html");
            });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port > 0) {
            m_thread = std::thread([this] { m_server.listen_after_bind(); });
            while (!m_server.is_running())
                std::this_thread::yield();
        }
    }
    ~OtherOrigin() {
        if (m_thread.joinable()) {
            m_server.stop();
            m_thread.join();
        }
    }
    bool running() const { return m_port > 0; }
    std::string url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(m_port) + path;
    }
    std::vector<std::string> authorizations() const {
        std::lock_guard lock(m_mutex);
        return m_authorizations;
    }

private:
    httplib::SSLServer m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_authorizations;
};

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

    DeepLinker::dispatchDeepLink("vantorra://messages");
    std::shared_ptr<HVMessages_iphone> inbox;
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            inbox = std::dynamic_pointer_cast<HVMessages_iphone>(home->topViewController());
            return inbox && inbox->tableDateData().size() == 4;
        },
        30.0));
    EXPECT_EQ(dynamic_cast<HVDashboardVC_iphone*>(inbox->delegate().get()),
              std::dynamic_pointer_cast<HVTabBarController_iphone>(tabs)->getDashboard().get());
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
    // The list drops the message at once, before the services answer the deletion, and a refresh
    // asked for before they answer may still bring it back: once they have answered, refreshes from
    // them no longer hold it.
    auto& list = platform::PushClient::shared().messageList();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !list.isBatchUpdating(); }, 30.0))
        << "the services did not answer the deletion";
    unreadOnTheServices();
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return !list.messageForID("welcome"); }, 30.0))
        << "gone after a refresh from the services";

    // A message whose body is kept on another origin: fetched there without the inbox credential.
    OtherOrigin other(program.services.caCertificate().parent_path());
    ASSERT_TRUE(other.running());
    std::ifstream pushConfig(program.services.overlayFolder() / "PushConfig.json");
    const auto inboxURL = nlohmann::json::parse(pushConfig).at("inboxURL").get<std::string>();
    platform::HttpRequest add;
    add.method = "POST";
    add.url = inboxURL + "messages";
    add.body = nlohmann::json{{"title", "Club night at the Vantorra arcade"},
                              {"sent", "2026-01-14T10:00:00Z"},
                              {"body_url", other.url("/bodies/club-night.html")},
                              {"extra", {{"type", "events"}}}}
                   .dump();
    std::atomic<int> added{0};
    platform::HttpTransport::shared()->send(add, [&](platform::HttpResult result) {
        added = result.response ? result.response->statusCode : -1;
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return added.load() != 0; }, 20.0));
    ASSERT_EQ(added.load(), 201);

    // Back to the drawer, then the link again: the inbox comes back with the new message first.
    inbox->handleNavBarBack();
    RunLoop::main().advance(1.0);
    DeepLinker::dispatchDeepLink("vantorra://messages");
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            inbox = std::dynamic_pointer_cast<HVMessages_iphone>(home->topViewController());
            return inbox && !inbox->tableDateData().empty() &&
                   inbox->tableDateData()[0][0]->title == "Club night at the Vantorra arcade";
        },
        30.0));
    RunLoop::main().advance(1.0);
    inbox->view()->layoutIfNeeded();
    inbox->tableView()->layoutIfNeeded();
    inbox->tableView()->userSelectRowAtIndexPath({0, 0});
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            auto web = inbox->messageWebView();
            return web && web->text().find("Doors open at seven.") != std::string::npos;
        },
        30.0));
    EXPECT_EQ(other.authorizations(), std::vector<std::string>{"(none)"});
}

} // namespace
