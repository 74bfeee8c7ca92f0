// The scripted transport the tests of every layer send through.
#include "platform/net/FakeTransport.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using platform::FakeTransport;
using platform::HttpRequest;
using platform::HttpResult;
using platform::NetError;
using platform::RunLoop;

namespace {

// Collects each answer from whatever thread the transport answers on. The mutex guards the two
// vectors. The count is atomic, so runUntil predicates and direct checks can read it without
// taking the lock.
struct Received {
    std::mutex mutex;
    std::vector<HttpResult> results;
    std::vector<std::string> queues;
    std::atomic<int> count{0};
};

// Sets only the method and URL; every other field keeps HttpRequest's defaults.
HttpRequest request(std::string method, std::string url) {
    HttpRequest r;
    r.method = std::move(method);
    r.url = std::move(url);
    return r;
}

// Records each answer together with the label of the dispatch queue its callback ran on, so tests
// can check where delivery happened. The shared_ptr is captured by value, so the record stays
// alive however late the callback runs.
void send(FakeTransport& fake, HttpRequest r, const std::shared_ptr<Received>& received) {
    fake.send(std::move(r), [received](HttpResult result) {
        std::lock_guard lock(received->mutex);
        received->results.push_back(std::move(result));
        received->queues.push_back(platform::DispatchQueue::currentLabel());
        ++received->count;
    });
}

TEST(FakeTransport, ChoosesTheLatestMatchingRuleByMethodAndUrl) {
    FakeTransport fake;
    // This general rule is registered first. The "/items/7" rule added after it wins for that URL,
    // which shows the latest matching rule takes precedence.
    fake.on("GET", "/items", FakeTransport::Reply::json(R"({"general":true})"));
    fake.on("GET", "/items/7",
            FakeTransport::Reply::json(R"({"special":true})").header("X-Access-Token", "t"));
    // The $ anchor lets "/items/12" match but not "/items/12/x". That second POST matches no rule
    // and gets the 404 fallback.
    fake.onRegex("POST", R"(/items/\d+$)", FakeTransport::Reply::status(201));
    // "*" here and the empty method on the next rule both match requests of other methods (PUT,
    // DELETE). times(1) lets this rule answer once, so the second PUT falls through to the 404
    // fallback.
    fake.on("*", "/once", FakeTransport::Reply::status(200, "first").times(1));
    fake.on("", "/fail", FakeTransport::Reply::failure({.code = NetError::kTimedOut, .message = "slow"}));

    auto received = std::make_shared<Received>();
    for (auto [method, url] :
         std::vector<std::pair<std::string, std::string>>{{"GET", "https://h/items/1"},
                                                          {"GET", "https://h/items/7"},
                                                          {"POST", "https://h/items/12"},
                                                          {"POST", "https://h/items/12/x"},
                                                          {"PUT", "https://h/once"},
                                                          {"PUT", "https://h/once"},
                                                          {"DELETE", "https://h/fail"}}) {
        // Each request is awaited before the next is sent, so results line up index for index with
        // the list above.
        const int expected = received->count + 1;
        send(fake, request(method, url), received);
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return received->count == expected; }));
    }
    const auto& results = received->results;
    EXPECT_EQ(results[0].response->body, R"({"general":true})");
    // json() replies carry the application/json mime type, and the response echoes the request URL
    // rather than the rule's pattern.
    EXPECT_EQ(results[0].response->mimeType(), "application/json");
    EXPECT_EQ(results[0].response->url, "https://h/items/1");
    EXPECT_EQ(results[1].response->body, R"({"special":true})");
    // Header lookup ignores case: the header is set as "X-Access-Token" and read as
    // "x-access-token".
    EXPECT_EQ(results[1].response->headers.get("x-access-token"), "t");
    EXPECT_EQ(results[2].response->statusCode, 201);
    EXPECT_EQ(results[3].response->statusCode, 404); // no rule: the fallback
    EXPECT_EQ(results[4].response->body, "first");
    EXPECT_EQ(results[5].response->statusCode, 404); // the rule was used up
    ASSERT_TRUE(results[6].error);
    EXPECT_FALSE(results[6].response);
    EXPECT_EQ(results[6].error->code, NetError::kTimedOut);
    // The failure reply's error gets kURLErrorDomain even though the rule only gave a code and a
    // message.
    EXPECT_EQ(results[6].error->domain, NetError::kURLErrorDomain);

    // All seven requests are logged, including those answered by the fallback or by a failure.
    EXPECT_EQ(fake.requestCount(), 7u);
    EXPECT_EQ(fake.requests()[2].method, "POST");
    // Both PUTs count, the one the rule answered and the one that got the fallback.
    EXPECT_EQ(fake.requestsMatching("/once").size(), 2u);
    EXPECT_EQ(fake.lastRequest()->url, "https://h/fail");
    fake.clearRequests();
    EXPECT_EQ(fake.requestCount(), 0u);
    EXPECT_FALSE(fake.lastRequest());
}

// Without onMainQueue the callback runs on the queue labelled "global"; with it, the callback runs
// on "main".
TEST(FakeTransport, AnswersOnAWorkerByDefaultOrOnTheMainQueue) {
    FakeTransport fake;
    fake.on("GET", "/worker", FakeTransport::Reply::status(200));
    fake.on("GET", "/main", FakeTransport::Reply::status(200).onMainQueue());
    auto received = std::make_shared<Received>();
    send(fake, request("GET", "https://h/worker"), received);
    // Waiting after each send fixes the order of the labels in queues.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return received->count == 1; }));
    send(fake, request("GET", "https://h/main"), received);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return received->count == 2; }));
    EXPECT_EQ(received->queues, (std::vector<std::string>{"global", "main"}));
}

// Delays run on the virtual clock, moved only by advance. The fallback is due at 1.0 and "/slow"
// at 2.0. At 0.9 nothing has arrived, at 1.1 the 500 is due, and at 2.1 the 200 is due.
TEST(FakeTransport, DelaysFollowTheVirtualClock) {
    FakeTransport fake;
    fake.on("GET", "/slow", FakeTransport::Reply::status(200).after(2.0).onMainQueue());
    fake.setFallback(FakeTransport::Reply::status(500).after(1.0));
    auto received = std::make_shared<Received>();
    send(fake, request("GET", "https://h/slow"), received);
    send(fake, request("GET", "https://h/other"), received);
    // Both replies wait before any virtual time has passed.
    EXPECT_EQ(fake.pendingReplies(), 2u);
    RunLoop::main().advance(0.9);
    EXPECT_EQ(received->count, 0);
    RunLoop::main().advance(0.2);
    // The fallback answers on a worker queue by default, so runUntil has to wait for that
    // delivery.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return received->count == 1; }));
    EXPECT_EQ(received->results[0].response->statusCode, 500);
    // count is read right after advance with no runUntil, so the main-queue reply is delivered
    // within advance itself.
    RunLoop::main().advance(1.0);
    EXPECT_EQ(received->count, 2);
    EXPECT_EQ(received->results[1].response->statusCode, 200);
    EXPECT_EQ(fake.pendingReplies(), 0u);
}

TEST(FakeTransport, RealTimeDelaysNeedNoClock) {
    FakeTransport fake;
    // afterRealTime waits on the wall clock, so this test never calls advance.
    fake.on("GET", "/", FakeTransport::Reply::status(204).afterRealTime(0.01));
    auto received = std::make_shared<Received>();
    send(fake, request("GET", "https://h/"), received);
    // The limit only guards against a hang.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return received->count == 1; }, 60.0));
    EXPECT_EQ(received->results[0].response->statusCode, 204);
}

} // namespace
