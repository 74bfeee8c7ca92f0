/*
 * Builds canned inbox messages and a fixture that seeds the fake push service with three of them
 * and counts each "MessagesUpdated" post in posted for as long as updates holds its token. Tests
 * call showInbox to load the popup storyboard's inbox screen, show it and lay the window out;
 * sections and cellOf then read that screen back as message IDs grouped by day and as the visible
 * row for one ID.
 */
#pragma once
// The inbox over the settings screens' fixture (a facade on the scripted transport, a push client on
// a fake push service, a shell window with a navigation controller), with the message widgets and the
// inbox registered and the default categories stored.
#include "message-widgets/MessageWidgetsTestSupport.h"

#include "stores/messages/HVMessages_iphone.h"
#include "stores/messages/HVStoreMessagesScenes.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/services/FakePushService.h"
#include "platform/ui/AlertView.h"

#include <map>
#include <string>
#include <vector>

namespace inboxtest {

// 2026-01-13 09:15, 2026-01-13 08:00 and 2026-01-12 14:30 UTC.
inline platform::InboxMessage message(const std::string& id, double sent, bool unread,
                                      std::map<std::string, std::string> extras) {
    platform::InboxMessage m;
    m.messageID = id;
    m.title = "Message " + id;
    m.sentDate = platform::Date(sent);
    m.unread = unread;
    m.extras = std::move(extras);
    m.bodyURL = std::string(platform::FakePushService::kOrigin) + "/channels/c/messages/" + id + "/body";
    return m;
}
constexpr double kJan13Late = 1768295700.0;
constexpr double kJan13Early = 1768291200.0;
constexpr double kJan12 = 1768228200.0;

class InboxFixture : public messagetest::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        registerStoreMessagesScenes();
        // One unread and two read messages, newest first; the second spells its extra's key in
        // capitals and the third has a type with no stored category.
        pushService->setMessages({message("m1", kJan13Late, true, {{"type", "marketing"}}),
                                  message("m2", kJan13Early, false, {{"TYPE", "LMR"}}),
                                  message("m3", kJan12, false, {{"type", "arcade"}})});
        // The observer stays registered while updates holds its token, and posted starts at zero
        // in each test.
        updates = platform::NotificationCenter::defaultCenter().addObserver("MessagesUpdated",
                                                                            [this] { ++posted; });
    }
    void TearDown() override {
        platform::AlertView::dismissAll();
        WidgetFixture::TearDown();
    }
    std::shared_ptr<HVMessages_iphone> showInbox() {
        auto screen = std::dynamic_pointer_cast<HVMessages_iphone>(
            platform::Storyboard::named("Popup~iphone").instantiateViewControllerWithIdentifier("sMessages"));
        // A wrong screen type records a failure but returns null instead of aborting, so callers
        // must check the pointer.
        EXPECT_TRUE(screen);
        if (!screen)
            return nullptr;
        show(screen);
        land();
        shell->window->layoutIfNeeded();
        return screen;
    }
    static std::vector<std::vector<std::string>> sections(const HVMessages_iphone& screen) {
        std::vector<std::vector<std::string>> ids;
        // One inner list per day group, in the screen's order, so an empty day still appears as an
        // empty list.
        for (const auto& day : screen.tableDateData()) {
            ids.emplace_back();
            for (const auto& m : day)
                ids.back().push_back(m->messageID);
        }
        return ids;
    }
    std::shared_ptr<HVMessageCell> cellOf(HVMessages_iphone& screen, const std::string& id) {
        // Only rows now on screen are searched, so a message scrolled out of view gives null.
        for (const auto& cell : screen.tableView()->visibleCells())
            if (auto row = std::dynamic_pointer_cast<HVMessageCell>(cell); row && row->cellID() == id)
                return row;
        return nullptr;
    }

    platform::ObserverToken updates;
    int posted = 0;
};

} // namespace inboxtest
