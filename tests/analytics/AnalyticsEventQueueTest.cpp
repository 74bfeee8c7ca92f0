/*
 * Exercises the shared analytics queue through the fixture's factory helpers and its scripted
 * transport. The tests cover the fifteen-event send threshold, the thirty-event offline cap, the
 * put-back of refused batches, the archive kept in user defaults, and one-off sends through the
 * facade. Each test appends events carrying data.n and then waits with drain or waitUntilIdle so
 * the queue has settled. It then compares what the transport recorded as sent, and what the queue
 * still holds, against range(from, to). One test builds its own queue with injected connectivity
 * and sender so it can fire the put-back callback itself.
 */
#include "analytics/AnalyticsTestSupport.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

namespace analyticstest {
namespace {

using Reply = platform::FakeTransport::Reply;

class AnalyticsEventQueueTest : public AnalyticsFixture {
protected:
    // Waits for the queue first so any archive write it has scheduled has landed. A missing array
    // counts as 0, which is what the tests see once sent events have left the archive.
    std::size_t archivedCount() {
        queue().waitUntilIdle();
        auto archive = platform::UserDefaults::standard().arrayForKey(AnalyticsEventQueue::kArchiveKey);
        return archive ? archive->size() : 0;
    }
};

// Fourteen events stay queued. The fifteenth sends all fifteen in one POST, numbered 0 to 14 in
// append order, and leaves the queue empty.
TEST_F(AnalyticsEventQueueTest, FifteenthAppendSendsTheBatchOldestFirst) {
    appendNumbered(0, 14);
    drain();
    EXPECT_TRUE(sentBatches().empty());
    EXPECT_EQ(queued().size(), 14u);

    appendNumbered(14, 15);
    drain();
    auto batches = sentBatches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(numbers(batches[0]), range(0, 15));
    EXPECT_TRUE(queued().empty());

    auto request = transport->requestsMatching("analytics/events").front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.headers.get("x-device").value_or(""), "DEVICE-UUID-1");
}

// Offline, 40 appends keep only 10..39. Back online, the 41st append makes 31 events, the cap
// drops 10, and the remaining 30 (11..40) go out as one batch.
TEST_F(AnalyticsEventQueueTest, OfflineAppendsKeepTheNewestThirtyThenSendWithConnectivity) {
    source->connected = false;
    appendNumbered(0, 40);
    drain();
    EXPECT_TRUE(sentBatches().empty());
    EXPECT_EQ(numbers(queued()), range(10, 40));

    source->connected = true;
    appendNumbered(40, 41);
    drain();
    auto batches = sentBatches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(numbers(batches[0]), range(11, 41));
    EXPECT_TRUE(queued().empty());
}

TEST_F(AnalyticsEventQueueTest, FailedBatchGoesBackAheadOfNewerEvents) {
    // Drops the fixture's default success reply so that the first batch meets the scripted
    // refusal.
    transport->removeAllRules();
    // The refusal waits on the virtual clock, so the newer events surely come while it is under way.
    transport->on("POST", "analytics/events", Reply::status(500).after(0.3).times(1));
    appendNumbered(0, 15);
    queue().waitUntilIdle();
    ASSERT_EQ(transport->pendingReplies(), 1u);
    appendNumbered(15, 18); // while the request is under way
    queue().waitUntilIdle();
    EXPECT_EQ(transport->pendingReplies(), 1u);
    // Releases the delayed 500. The refused 0..14 return ahead of the newer 15..17, which gives
    // 0..17 in the queue.
    platform::RunLoop::main().advance(0.3);
    drain();
    ASSERT_EQ(sentBatches().size(), 1u);
    EXPECT_EQ(numbers(queued()), range(0, 18));
    // The put-back batch is archived at once.
    EXPECT_EQ(archivedCount(), 18u);

    transport->on("POST", "analytics/events", Reply::json("{}"));
    appendNumbered(18, 19);
    drain();
    auto batches = sentBatches();
    ASSERT_EQ(batches.size(), 2u);
    // The nineteenth append reaches the threshold, and the whole queue goes as one batch: 19
    // events, not just fifteen.
    EXPECT_EQ(numbers(batches[1]), range(0, 19));
    EXPECT_TRUE(queued().empty());
    // Sent events leave the archive.
    EXPECT_EQ(archivedCount(), 0u);
}

TEST_F(AnalyticsEventQueueTest, BatchRefusedWith401IsPutBackWhileTheCustomerIsSignedOut) {
    scriptSignIn();
    ASSERT_TRUE(signIn(*facade));
    drain();
    // Clears whatever the sign-in left queued, so the batch holds only the numbered events 0..14.
    queue().removeAllEvents();
    transport->removeAllRules();
    transport->on("POST", "analytics/events", Reply::status(401).times(1));
    appendNumbered(0, 15);
    drain();
    ASSERT_EQ(sentBatches().size(), 1u);
    // The 401 signed the customer out, yet the refused batch is still put back and archived rather
    // than dropped.
    EXPECT_FALSE(facade->user()->isSignedIn());
    EXPECT_EQ(numbers(queued()), range(0, 15));
    EXPECT_EQ(archivedCount(), 15u);
}

// Three offline events are archived, and a fresh facade loads them ahead of the new launch's
// ti.start while leaving the archive intact. Then 3 archived, plus ti.start, plus 11 new events
// (3..13) make exactly fifteen, so one batch goes with n=0 first and ti.start at index 3.
TEST_F(AnalyticsEventQueueTest, ArchiveReloadsAheadOfTheNewLaunchesEvents) {
    source->connected = false;
    appendNumbered(0, 3);
    facade->savePersistantCache();
    EXPECT_EQ(archivedCount(), 3u);

    // A new process: an empty list, then the facade's start loads the archive first.
    queue().removeAllEvents();
    facade = startFacade();
    AnalyticsEventFactory::appStart();
    auto events = queued();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(numbers(platform::Json(std::vector<platform::Json>(events.begin(), events.begin() + 3))),
              range(0, 3));
    EXPECT_EQ(events[3]["event"], "ti.start");
    // Loading leaves the archive in place.
    EXPECT_EQ(archivedCount(), 3u);

    // Archived events are the first to be sent.
    source->connected = true;
    appendNumbered(3, 14);
    drain();
    auto batches = sentBatches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0][0]["data"]["n"], 0);
    EXPECT_EQ(batches[0][3]["event"], "ti.start");
}

// Thirty queued and archived events, plus thirty loaded again, make 60 with connectivity on. Yet
// nothing is sent, and the cap of thirty is not applied to loaded events.
TEST_F(AnalyticsEventQueueTest, LoadingAppliesNeitherCapNorSend) {
    source->connected = false;
    appendNumbered(0, 30);
    facade->savePersistantCache();
    queue().waitUntilIdle();
    source->connected = true;
    facade = startFacade(); // 30 more from the archive
    drain();
    EXPECT_EQ(queued().size(), 60u);
    EXPECT_TRUE(sentBatches().empty());
}

// The server's answer may come after the queue that sent the batch is gone: its callbacks then do
// nothing. While the queue lives, a refused batch comes back ahead of newer events.
TEST_F(AnalyticsEventQueueTest, AnswersThatOutliveTheirQueueAreDropped) {
    for (const bool queueGoneFirst : {false, true}) {
        SCOPED_TRACE(queueGoneFirst ? "queue gone first" : "queue still there");
        auto local = std::make_unique<AnalyticsEventQueue>();
        std::vector<std::function<void()>> putBacks;
        std::mutex mutex;
        local->setConnectivity([] { return true; });
        // Keeps each batch's put-back instead of answering, so the test decides when and whether
        // the refusal lands. The body and success arguments are ignored.
        local->setSender([&](const platform::Json&, std::function<void()>, std::function<void()> putBack) {
            std::lock_guard lock(mutex);
            putBacks.push_back(std::move(putBack));
        });
        for (int i = 0; i < 15; ++i)
            local->queueEvent(platform::Json{{"event", "e"}, {"n", i}});
        local->waitUntilIdle();
        // Fifteen events hit the threshold: exactly one send, and the queue is emptied while the
        // batch is out.
        ASSERT_EQ(putBacks.size(), 1u);
        EXPECT_TRUE(local->queuedEvents().empty());
        if (queueGoneFirst) {
            local.reset();
            putBacks.front()(); // must neither crash nor touch freed memory
            continue;
        }
        // Connectivity goes off so that the 16 events present after the put-back stay queued
        // instead of setting off another send.
        local->setConnectivity([] { return false; });
        local->queueEvent(platform::Json{{"event", "newer"}});
        putBacks.front()();
        const auto events = local->queuedEvents();
        // 15 put back plus the newer one: the put-back events lead with n=0, and the newer event
        // stays last.
        ASSERT_EQ(events.size(), 16u);
        EXPECT_EQ(events.front()["n"], 0);
        EXPECT_EQ(events.back()["event"], "newer");
    }
}

// A single object is sent as a one-element array, an array as it is, and a bare string as an empty
// array. Each case still makes exactly one request and reaches the success callback.
TEST_F(AnalyticsEventQueueTest, SendTakesOneOrManyEvents) {
    struct Case {
        platform::Json events;
        std::size_t expected;
    };
    const std::vector<Case> cases = {
        {platform::Json{{"event", "one"}}, 1},
        {platform::Json::array({platform::Json{{"event", "a"}}, platform::Json{{"event", "b"}}}), 2},
        {platform::Json("not events"), 0},
    };
    for (const auto& c : cases) {
        transport->clearRequests();
        bool succeeded = false;
        facade->sendAnalyticsEvent(
            c.events, [&](const platform::Json&, const platform::HttpResponse&) { succeeded = true; },
            nullptr);
        // Runs the main loop until the success callback fires, giving up after five seconds.
        platform::RunLoop::main().runUntil([&] { return succeeded; }, 5.0);
        auto batches = sentBatches();
        ASSERT_EQ(batches.size(), 1u);
        ASSERT_TRUE(batches[0].is_array());
        EXPECT_EQ(batches[0].size(), c.expected);
    }
}

} // namespace
} // namespace analyticstest
