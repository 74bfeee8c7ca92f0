/*
 * Tests InboxMessageList against a FakePushService that can fail, can hold its answers until
 * releaseAll, and records the mark calls it gets. The fixture seeds three messages sent one, two
 * and three days ago. Its refresh helper runs one main run loop turn and expects exactly one
 * callback. The tests cover refresh filtering and ordering, keeping held objects across refreshes,
 * optimistic read and delete marks undone on refusal, answers on the main thread, and dropping
 * answers for a destroyed list.
 */
#include "platform/services/InboxMessageList.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/FakePushService.h"

#include <gtest/gtest.h>

#include <thread>

using namespace platform;

namespace {

// Builds a message sent sentOffsetDays from now, at 86400 s per day, so -3 means three days ago;
// it is unread unless told otherwise.
InboxMessage message(std::string id, double sentOffsetDays, bool unread = true) {
    InboxMessage m;
    m.messageID = std::move(id);
    m.title = "Title " + m.messageID;
    m.sentDate = Date::now().dateByAddingTimeInterval(sentOffsetDays * 86400);
    m.unread = unread;
    m.bodyURL = "https://push.example/bodies/" + m.messageID;
    m.extras = {{"type", "marketing"}};
    return m;
}

std::vector<std::string> idsOf(const InboxMessageList& list) {
    std::vector<std::string> ids;
    for (const auto& m : list.messages())
        ids.push_back(m->messageID);
    return ids;
}

class InboxMessageListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeded out of date order (old, new, mid), so the list's own newest-first sort is what
        // puts new first; only old starts read.
        service->setMessages({message("old", -3, false), message("new", -1), message("mid", -2)});
    }
    // Refreshes and waits for the answer on the main thread; true when it succeeded.
    bool refresh() {
        int answers = 0;
        bool ok = false;
        list.retrieveMessageList(
            [&] {
                ++answers;
                ok = true;
                // onMain stays true only if every callback in the test ran on the main thread.
                onMain = onMain && isMainThread();
            },
            [&] {
                ++answers;
                onMain = onMain && isMainThread();
            });
        // One zero-length turn must deliver the answer while the service is not holding, and
        // exactly one of the two callbacks may run.
        RunLoop::main().advance(0);
        EXPECT_EQ(answers, 1);
        return ok;
    }

    std::shared_ptr<FakePushService> service = std::make_shared<FakePushService>();
    InboxMessageList list{service};
    bool onMain = true;
};

TEST_F(InboxMessageListTest, RefreshListsNewestFirstWithoutExpiredOrDeletedMessages) {
    // expired ended 60 s ago, so it is dropped. expiring ends in an hour and was sent four days
    // ago, so it is kept and sorts last. The deleted flag drops the third.
    auto expired = message("expired", -1);
    expired.expirationDate = Date::now().dateByAddingTimeInterval(-60);
    auto expiring = message("expiring", -4);
    expiring.expirationDate = Date::now().dateByAddingTimeInterval(3600);
    auto deleted = message("deleted", -1);
    deleted.deleted = true;
    service->addMessage(expired);
    service->addMessage(expiring);
    service->addMessage(deleted);

    ASSERT_TRUE(refresh());
    EXPECT_TRUE(onMain);
    EXPECT_EQ(idsOf(list), (std::vector<std::string>{"new", "mid", "old", "expiring"}));
    EXPECT_EQ(list.messageCount(), 4u);
    // Unread are new, mid and expiring; old was seeded read, so 3.
    EXPECT_EQ(list.unreadCount(), 3u);
    const auto first = list.messages().front();
    EXPECT_EQ(first->title, "Title new");
    EXPECT_EQ(first->extras.at("type"), "marketing");
    ASSERT_TRUE(list.messageForID("expiring"));
    EXPECT_TRUE(list.messageForID("expiring")->expirationDate);
    EXPECT_FALSE(list.messageForID("expired"));
}

TEST_F(InboxMessageListTest, ARefreshKeepsTheMessageObjectsItAlreadyHeld) {
    ASSERT_TRUE(refresh());
    const auto held = list.messageForID("mid");
    auto changed = service->messages();
    // Index 2 is mid, in the order SetUp gave the service.
    changed[2].title = "Changed";
    service->setMessages(changed);
    ASSERT_TRUE(refresh());
    // Same pointer as before the refresh, with the title updated in place.
    EXPECT_EQ(list.messageForID("mid"), held);
    EXPECT_EQ(held->title, "Changed");
}

TEST_F(InboxMessageListTest, AFailedRefreshKeepsTheListAndCallsTheFailureOnMain) {
    ASSERT_TRUE(refresh());
    service->setFailing(true);
    EXPECT_FALSE(refresh());
    // Asked from another thread, the answer still comes on the main thread.
    int failures = 0;
    // The request is made from a thread that is joined at once; its failure callback still waits
    // for a main run loop turn.
    std::thread([&] {
        list.retrieveMessageList([] { ADD_FAILURE() << "the refresh failed"; },
                                 [&] {
                                     ++failures;
                                     onMain = onMain && isMainThread();
                                 });
    }).join();
    RunLoop::main().advance(0);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(onMain);
    // The failed refreshes leave the three messages from the first one.
    EXPECT_EQ(list.messageCount(), 3u);
}

TEST_F(InboxMessageListTest, MarkReadUpdatesTheListFirstAndCompletesAfterTheService) {
    ASSERT_TRUE(refresh());
    const auto unmarked = service->messages();
    // Holding keeps the service from answering the mark, so the optimistic state can be checked
    // before completion.
    service->setHolding(true);
    bool completed = false;
    list.markMessagesRead({list.messageForID("new")}, [&](bool succeeded) {
        completed = true;
        EXPECT_TRUE(succeeded);
        EXPECT_TRUE(isMainThread());
        EXPECT_FALSE(list.isBatchUpdating());
    });
    EXPECT_FALSE(list.messageForID("new")->unread) << "changed before the service answers";
    EXPECT_TRUE(list.isBatchUpdating());
    // Only mid is unread now: new was just marked and old started read.
    EXPECT_EQ(list.unreadCount(), 1u);

    // A refresh answered meanwhile, from a service that has not applied the mark yet, keeps it.
    service->setHolding(false);
    service->setMessages(unmarked);
    // This refresh returns new as unread, yet the pending mark wins over the service's stale data.
    ASSERT_TRUE(refresh());
    EXPECT_FALSE(list.messageForID("new")->unread);
    service->setHolding(true);

    // The mark is still held, so this turn must not complete it; releaseAll lets the next turn
    // deliver it.
    RunLoop::main().advance(0);
    EXPECT_FALSE(completed);
    service->releaseAll();
    RunLoop::main().advance(0);
    EXPECT_TRUE(completed);
    // One service call, carrying just new.
    EXPECT_EQ(service->markReadCalls(), (std::vector<std::vector<std::string>>{{"new"}}));
}

TEST_F(InboxMessageListTest, MarkDeletedRemovesMessagesAtOnceAndFromTheService) {
    ASSERT_TRUE(refresh());
    const auto gone = list.messageForID("mid");
    service->setHolding(true);
    bool completed = false;
    // Both messages leave the list and are flagged deleted before the service answers.
    list.markMessagesDeleted({gone, list.messageForID("old")},
                             [&](bool succeeded) { completed = succeeded; });
    EXPECT_EQ(idsOf(list), std::vector<std::string>{"new"});
    EXPECT_TRUE(gone->deleted);
    EXPECT_TRUE(list.isBatchUpdating());

    service->releaseAll();
    RunLoop::main().advance(0);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(list.isBatchUpdating());
    // Both IDs go in a single call, in the order given.
    EXPECT_EQ(service->markDeletedCalls(), (std::vector<std::vector<std::string>>{{"mid", "old"}}));
    service->setHolding(false);
    ASSERT_TRUE(refresh());
    EXPECT_EQ(idsOf(list), std::vector<std::string>{"new"});
}

TEST_F(InboxMessageListTest, MarksTheServiceRefusesAreUndoneBeforeTheCompletionSaysSo) {
    ASSERT_TRUE(refresh());
    const auto gone = list.messageForID("mid");
    const auto opened = list.messageForID("new");
    service->setHolding(true);
    service->setFailing(true);
    std::vector<std::pair<std::string, bool>> completions;
    list.markMessagesDeleted({gone}, [&](bool succeeded) {
        completions.emplace_back("deleted", succeeded);
        // The completion runs after the rollback, so inside it mid is already back between new and
        // old.
        EXPECT_EQ(idsOf(list), (std::vector<std::string>{"new", "mid", "old"})) << "back in its place";
    });
    list.markMessagesRead({opened}, [&](bool succeeded) {
        completions.emplace_back("read", succeeded);
        EXPECT_TRUE(opened->unread) << "unread again";
    });
    EXPECT_EQ(idsOf(list), (std::vector<std::string>{"new", "old"})) << "gone at once";
    EXPECT_FALSE(opened->unread) << "read at once";

    service->releaseAll();
    RunLoop::main().advance(0);
    // Completions arrive in the order the marks were made, both false.
    EXPECT_EQ(completions, (std::vector<std::pair<std::string, bool>>{{"deleted", false}, {"read", false}}));
    EXPECT_FALSE(list.isBatchUpdating());
    EXPECT_EQ(list.messageForID("mid"), gone) << "the same message object";
    EXPECT_FALSE(gone->deleted);
    // new and mid are unread again and old is still read, so 2.
    EXPECT_EQ(list.unreadCount(), 2u);

    // The service still holds both as they were: a refresh agrees with the list.
    service->setHolding(false);
    service->setFailing(false);
    ASSERT_TRUE(refresh());
    EXPECT_EQ(idsOf(list), (std::vector<std::string>{"new", "mid", "old"}));
    EXPECT_TRUE(list.messageForID("new")->unread);

    // A message already read before the refused mark (the inbox marks opened messages once more when
    // it is left) stays read: the service still holds it read.
    bool told = false;
    // mid is first marked read successfully, so the service holds it read.
    list.markMessagesRead({list.messageForID("mid")}, [&](bool succeeded) { told = succeeded; });
    RunLoop::main().advance(0);
    ASSERT_TRUE(told);
    service->setFailing(true);
    // A refused mark returns each message to its state before that mark, not simply to unread: mid
    // stays read and new stays unread, so the unread count is 1.
    list.markMessagesRead({list.messageForID("mid"), list.messageForID("new")}, [&](bool) {});
    RunLoop::main().advance(0);
    EXPECT_FALSE(list.messageForID("mid")->unread) << "read before the refused mark";
    EXPECT_TRUE(list.messageForID("new")->unread) << "unread before the refused mark";
    EXPECT_EQ(list.unreadCount(), 1u);
}

TEST_F(InboxMessageListTest, AnAnswerAfterTheListIsGoneIsDropped) {
    service->setHolding(true);
    bool called = false;
    {
        // The list is destroyed while the service still holds its refresh.
        InboxMessageList shortLived(service);
        shortLived.retrieveMessageList([&] { called = true; }, [&] { called = true; });
    }
    // Releasing the answer afterwards must run neither callback.
    service->releaseAll();
    RunLoop::main().advance(0);
    EXPECT_FALSE(called);
}

} // namespace
