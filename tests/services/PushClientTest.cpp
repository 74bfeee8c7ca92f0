/*
 * Tests the push client and its parts. PushClient persists tags, the opt-in switch, alias, device
 * token and badge in UserDefaults and reports changes to a push service. PushCredentials persist
 * across runs, HttpPushService speaks the inbox protocol over a fake transport, and
 * PushConfiguration is read from bundled JSON. Client tests run against FakePushService, which can
 * hold answers until released or fail them, showing that only one channel update is out at a time
 * and that answers arrive through RunLoop::main(). HTTP tests script replies per method and path
 * on FakeTransport, then inspect the recorded requests.
 */
#include "platform/services/PushClient.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/MemorySecretStore.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/FakeTransport.h"
#include "platform/services/FakePushService.h"
#include "platform/services/HttpPushService.h"
#include "platform/services/PushConfiguration.h"
#include "platform/services/PushCredentials.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>

using namespace platform;

namespace {

// defaults and service are declared before client so both exist when it is constructed; a second
// client on the same defaults shows what was persisted.
class PushClientTest : public ::testing::Test {
protected:
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory();
    std::shared_ptr<FakePushService> service = std::make_shared<FakePushService>();
    PushClient client{*defaults, service};
};

TEST_F(PushClientTest, TagsAreAddedAndRemovedOneOrManyAtATime) {
    struct Step {
        bool add;
        std::vector<std::string> tags;
        std::vector<std::string> expected;
    };
    // Each step adds or removes tags and gives the expected list. Additions append in order and
    // skip tags already present, while removing an unknown tag or an empty list changes nothing.
    // After each step, the latest update the service saw carries the full list.
    const Step steps[] = {
        {true, {"marketing"}, {"marketing"}},
        {true, {"lmr", "transaction", "marketing"}, {"marketing", "lmr", "transaction"}},
        {false, {"Sim Test Device"}, {"marketing", "lmr", "transaction"}},
        {false, {"lmr", "marketing"}, {"transaction"}},
        {false, {}, {"transaction"}},
        {true, {"ad"}, {"transaction", "ad"}},
    };
    for (const auto& step : steps) {
        // Single tags use the one-string overloads and lists use the vector overloads, so both
        // paths are exercised.
        if (step.tags.size() == 1)
            step.add ? client.addTags(step.tags[0]) : client.removeTags(step.tags[0]);
        else
            step.add ? client.addTags(step.tags) : client.removeTags(step.tags);
        EXPECT_EQ(client.tags(), step.expected);
        ASSERT_FALSE(service->channelUpdates().empty());
        EXPECT_EQ(service->channelUpdates().back().tags, step.expected) << "the service hears every change";
    }
    // A new client over the same defaults reads the tags back in the same order, so the list is
    // persisted.
    PushClient reopened(*defaults, service);
    EXPECT_EQ(reopened.tags(), (std::vector<std::string>{"transaction", "ad"}));
}

TEST_F(PushClientTest, QuickChangesReachTheServiceOneAtATimeEndingWithTheLatestState) {
    // A slow service: each update is answered only when released, as a slow network would.
    service->setHolding(true);
    // This first change is sent at once and stays unanswered while holding is on.
    client.addTags(std::vector<std::string>{"deals", "rewards", "orders"});
    ASSERT_EQ(service->channelUpdates().size(), 1u);

    // A category switched off, on and off again while the first update is still out.
    client.removeTags("rewards");
    client.addTags("rewards");
    client.removeTags("rewards");
    client.setUserPushNotificationsEnabled(false);
    EXPECT_EQ(service->channelUpdates().size(), 1u) << "nothing more is sent while an update is out";

    // Releasing the answer lets the client send what piled up as one update. The merged update
    // reflects the final state, so rewards, switched off, on and off, ends up removed, and the
    // opt-in switch rides along.
    ASSERT_TRUE(service->releaseNext());
    RunLoop::main().runPending();
    ASSERT_EQ(service->channelUpdates().size(), 2u) << "the waiting changes go as one update";
    EXPECT_EQ(service->channelUpdates().back().tags, (std::vector<std::string>{"deals", "orders"}));
    EXPECT_FALSE(service->channelUpdates().back().optIn);

    // The merged update is answered too, so the next part starts with nothing outstanding.
    ASSERT_TRUE(service->releaseNext());
    RunLoop::main().runPending();

    // A failed update does not hold back the change waiting behind it.
    service->setFailing(true);
    client.addTags("events");
    client.removeTags("deals");
    service->setFailing(false);
    // The events update is out and was sent while failing was on, so the deals removal waits
    // behind it; releasing that failed answer must still send the waiting change.
    ASSERT_EQ(service->channelUpdates().size(), 3u);
    ASSERT_TRUE(service->releaseNext());
    RunLoop::main().runPending();
    ASSERT_EQ(service->channelUpdates().size(), 4u);
    // The follow-up carries the full current list, not just the deals removal.
    EXPECT_EQ(service->channelUpdates().back().tags, (std::vector<std::string>{"orders", "events"}));
    // Releasing everything left sends nothing new, because the last update already matches the
    // client's state.
    service->releaseAll();
    RunLoop::main().runPending();
    EXPECT_EQ(service->channelUpdates().size(), 4u) << "nothing left to send";
}

TEST_F(PushClientTest, AnAnswerArrivingAfterTheClientIsGoneIsDropped) {
    service->setHolding(true);
    {
        PushClient shortLived(*defaults, service);
        shortLived.addTags("deals");
        // The removal waits behind the held add. The client is destroyed before the answer
        // arrives, so releasing it must neither reach the gone client nor send the queued removal.
        shortLived.removeTags("deals");
    }
    service->releaseAll();
    RunLoop::main().runPending();
    EXPECT_EQ(service->channelUpdates().size(), 1u);
}

TEST_F(PushClientTest, SwitchAliasTokenAndBadgeAreKept) {
    EXPECT_TRUE(client.userPushNotificationsEnabled()) << "on until switched off";
    client.setUserPushNotificationsEnabled(false);
    EXPECT_FALSE(client.userPushNotificationsEnabled());
    EXPECT_FALSE(service->channelUpdates().back().optIn);

    client.setAlias("member-42");
    EXPECT_EQ(client.alias(), "member-42");

    EXPECT_EQ(client.deviceToken(), "");
    Data made;
    // The token is handed over through the main run loop, so advancing it delivers 32 bytes; a
    // second request returns the same bytes.
    client.registerForRemoteNotifications([&](Data token) { made = token; });
    RunLoop::main().advance(0);
    ASSERT_EQ(made.size(), 32u);
    client.setDeviceToken(made);
    // The token is kept as lowercase hex, two characters per byte: 32 bytes become 64 characters,
    // and 00 AB 7F becomes 00ab7f.
    EXPECT_EQ(client.deviceToken().size(), 64u);
    EXPECT_EQ(service->channelUpdates().back().deviceToken, client.deviceToken());
    Data again;
    client.registerForRemoteNotifications([&](Data token) { again = token; });
    RunLoop::main().advance(0);
    EXPECT_EQ(again, made) << "one token per installation";
    client.setDeviceToken({0x00, 0xAB, 0x7F});
    EXPECT_EQ(client.deviceToken(), "00ab7f");

    client.setBadge(5);
    EXPECT_EQ(client.badge(), 5);
    client.resetBadge();
    EXPECT_EQ(client.badge(), 0);

    EXPECT_EQ(client.callbackPrefix(), "vantorrapush://callback/url/?q=");
    // The inbox authorization is the service's own value, passed through unchanged.
    EXPECT_EQ(client.inboxAuthorization(), service->authorizationValue());
}

TEST(PushCredentials, AreMadeOnceAndRenewedWhenThePasswordIsLost) {
    auto defaults = UserDefaults::inMemory();
    MemorySecretStore secrets;
    // With nothing stored, loadOrCreate makes a 36-character channel ID and a password of at least
    // 32 characters; a second call returns both unchanged.
    const auto first = PushCredentials::loadOrCreate(*defaults, secrets);
    EXPECT_EQ(first.channelID.size(), 36u);
    EXPECT_GE(first.password.size(), 32u);
    const auto second = PushCredentials::loadOrCreate(*defaults, secrets);
    EXPECT_EQ(second.channelID, first.channelID);
    EXPECT_EQ(second.password, first.password);
    // The password lives only in the secret store: no defaults key holds it, and each key's text
    // is searched for it.
    EXPECT_FALSE(defaults->stringForKey(PushCredentials::kPasswordSecret)) << "the password is a secret";
    for (const auto& key : defaults->allKeys())
        EXPECT_EQ(defaults->stringForKey(key).value_or("").find(first.password), std::string::npos);

    // An empty secret store models a lost password, so loadOrCreate makes a new channel instead of
    // keeping the old ID without its password.
    MemorySecretStore restarted;
    const auto renewed = PushCredentials::loadOrCreate(*defaults, restarted);
    EXPECT_NE(renewed.channelID, first.channelID);
    // authorizationValue is a six-character scheme prefix followed by base64 of
    // channelID:password, as HTTP Basic authentication uses.
    const auto decoded = text::base64Decode(renewed.authorizationValue().substr(6));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(stringFromData(*decoded), renewed.channelID + ":" + renewed.password);
}

TEST(HttpPushService, SpeaksTheInboxProtocol) {
    auto transport = std::make_shared<FakeTransport>();
    // Replies are scripted per method and path and posted on the main queue, so callbacks run
    // while runUntil pumps the main loop.
    transport->on("GET", "/messages",
                  FakeTransport::Reply::json(R"({"messages": [
        {"message_id": "m1", "title": "Double points", "sent": "2026-01-14T09:30:00Z",
         "expiry": "2026-02-01T00:00:00Z", "unread": true,
         "message_body_url": "https://push.example/v1/channels/c/messages/m1/body",
         "extra": {"type": "lmr", "background": "https://img.example/b.png", "rank": 3}},
        {"message_id": "m2", "title": "Receipt", "sent": "2026-01-13T18:00:00Z", "unread": false},
        {"title": "no identifier"}
    ]})")
                      .onMainQueue());
    transport->on("POST", "/messages/", FakeTransport::Reply::json("{}").onMainQueue());
    transport->on("PUT", "/channels/", FakeTransport::Reply::status(500).onMainQueue());
    PushCredentials credentials{"chan-1", "pw"};
    HttpPushService service("https://push.example/v1", credentials, transport);

    std::optional<std::vector<InboxMessage>> fetched;
    bool answered = false;
    service.fetchMessages([&](auto messages) {
        fetched = std::move(messages);
        answered = true;
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return answered; }));
    ASSERT_TRUE(fetched);
    // The entry without a message_id is skipped, which leaves two messages.
    ASSERT_EQ(fetched->size(), 2u);
    const auto& m1 = (*fetched)[0];
    EXPECT_EQ(m1.messageID, "m1");
    // Sent and expiry text are turned into Date values. A missing expiry stays empty, and extras
    // values are kept as text, so the number 3 reads as "3".
    EXPECT_EQ(m1.sentDate, Date(1768383000.0));
    ASSERT_TRUE(m1.expirationDate);
    EXPECT_EQ(*m1.expirationDate, Date(1769904000.0));
    EXPECT_EQ(m1.extras.at("background"), "https://img.example/b.png");
    EXPECT_EQ(m1.extras.at("rank"), "3");
    EXPECT_FALSE((*fetched)[1].unread);
    EXPECT_FALSE((*fetched)[1].expirationDate);

    // The three calls are outstanding together, and waiting for three outcomes does not depend on
    // the order they finish in.
    std::vector<bool> outcomes;
    service.markRead({"m1"}, [&](bool ok) { outcomes.push_back(ok); });
    service.markDeleted({"m1", "m2"}, [&](bool ok) { outcomes.push_back(ok); });
    service.updateChannel({"alias", {"lmr"}, "00ff", true}, [&](bool ok) { outcomes.push_back(ok); });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return outcomes.size() == 3; }));
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), true), 2) << "the channel update got a 500";

    const auto requests = transport->requests();
    // Four requests in all: the fetch, mark read, mark deleted and the channel PUT, each carrying
    // the credentials' Authorization header.
    ASSERT_EQ(requests.size(), 4u);
    for (const auto& request : requests)
        EXPECT_EQ(request.headers.get("Authorization"), credentials.authorizationValue());
    EXPECT_EQ(requests[0].url, "https://push.example/v1/channels/chan-1/messages");
    // Only the fetch, issued first, has a fixed position, so the others are found by URL or by
    // method.
    const auto read = std::find_if(requests.begin(), requests.end(),
                                   [](const auto& r) { return r.url.ends_with("/messages/read"); });
    ASSERT_NE(read, requests.end());
    EXPECT_EQ(nlohmann::json::parse(read->body), nlohmann::json::parse(R"({"messages": ["m1"]})"));
    const auto put =
        std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r.method == "PUT"; });
    ASSERT_NE(put, requests.end());
    EXPECT_EQ(put->url, "https://push.example/v1/channels/chan-1");
    EXPECT_EQ(nlohmann::json::parse(put->body)["tags"], nlohmann::json::parse(R"(["lmr"])"));

    // Non-JSON text and a messages member that is not a list both decode to no answer.
    EXPECT_FALSE(HttpPushService::decodeMessages("<html>"));
    EXPECT_FALSE(HttpPushService::decodeMessages(R"({"messages": {}})"));
}

// A member of the wrong kind reads as absent: the message keeps its defaults, and nothing throws on
// the transport's worker, where answers are decoded.
TEST(HttpPushService, MembersOfTheWrongKindReadAsAbsent) {
    struct Case {
        const char* name;
        const char* member; // JSON text of one member added to a valid message
        std::function<void(const InboxMessage&)> expect;
    };
    // Each case adds one member of the wrong JSON kind to a message with a valid ID, and the field
    // keeps its default; inside extras, a null value reads as empty text.
    const Case cases[] = {
        {"unread as text", R"("unread": "false")", [](const auto& m) { EXPECT_TRUE(m.unread); }},
        {"unread as number", R"("unread": 0)", [](const auto& m) { EXPECT_TRUE(m.unread); }},
        {"deleted as text", R"("deleted": "true")", [](const auto& m) { EXPECT_FALSE(m.deleted); }},
        {"title as number", R"("title": 42)", [](const auto& m) { EXPECT_EQ(m.title, ""); }},
        {"title as object", R"("title": {"en": "Hi"})", [](const auto& m) { EXPECT_EQ(m.title, ""); }},
        {"sent as number", R"("sent": 1768383000)", [](const auto& m) { EXPECT_EQ(m.sentDate, Date()); }},
        {"expiry as boolean", R"("expiry": true)", [](const auto& m) { EXPECT_FALSE(m.expirationDate); }},
        {"body address as list", R"("message_body_url": ["https://x.example/"])",
         [](const auto& m) { EXPECT_EQ(m.bodyURL, ""); }},
        {"extra as list", R"("extra": ["lmr"])", [](const auto& m) { EXPECT_TRUE(m.extras.empty()); }},
        {"extra with null", R"("extra": {"type": null})",
         [](const auto& m) { EXPECT_EQ(m.extras.at("type"), ""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The member is spliced into a fixed message, so every case differs from the valid base
        // only by that member.
        const std::string body = std::string(R"({"messages": [{"message_id": "m1", )") + c.member + "}]}";
        const auto messages = HttpPushService::decodeMessages(body);
        ASSERT_TRUE(messages);
        ASSERT_EQ(messages->size(), 1u);
        EXPECT_EQ((*messages)[0].messageID, "m1");
        c.expect((*messages)[0]);
    }

    // Entries without a text identifier are skipped; a list that is not one is no answer.
    const auto skipped = HttpPushService::decodeMessages(
        R"({"messages": [{"message_id": 7}, "m2", null, [], {"message_id": "m3", "unread": "no"}]})");
    ASSERT_TRUE(skipped);
    ASSERT_EQ(skipped->size(), 1u);
    EXPECT_EQ((*skipped)[0].messageID, "m3");
    // A null or text messages member, a top-level list and empty text each give no answer.
    for (const char* body : {R"({"messages": null})", R"({"messages": "m1"})", R"(["messages"])", ""})
        EXPECT_FALSE(HttpPushService::decodeMessages(body)) << body;

    // Through the transport, whose worker decodes the answer.
    auto transport = std::make_shared<FakeTransport>();
    // This reply has no onMainQueue, so it is decoded on the transport's worker; answered is
    // atomic because it may be set off main while runUntil polls it.
    transport->on("GET", "/messages",
                  FakeTransport::Reply::json(R"({"messages": [{"message_id": "m1", "unread": "yes"}]})"));
    HttpPushService service("https://push.example/v1", PushCredentials{"chan-1", "pw"}, transport);
    std::atomic<bool> answered{false};
    std::optional<std::vector<InboxMessage>> fetched;
    service.fetchMessages([&](auto messages) {
        fetched = std::move(messages);
        answered = true;
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return answered.load(); }));
    ASSERT_TRUE(fetched);
    ASSERT_EQ(fetched->size(), 1u);
    EXPECT_TRUE((*fetched)[0].unread);
}

TEST(PushConfiguration, AFileWithWrongKindsIsReportedAndTheOverlayFallsBack) {
    struct Case {
        const char* file;
        const char* problem; // empty: usable
        const char* inboxURL;
        bool inProduction;
        bool enabledByDefault;
    };
    // problemIn names the member of the wrong kind, or a top-level list. fromJson keeps the usable
    // members and falls back for the rest: empty inboxURL, not in production, notifications on by
    // default. A usable inboxURL gains a trailing slash.
    const Case cases[] = {
        {R"({"inboxURL": "https://push.example/v1", "inProduction": true,
             "userNotificationsEnabledByDefault": false})",
         "", "https://push.example/v1/", true, false},
        {R"({})", "", "", false, true},
        {R"({"inboxURL": 5})", R"("inboxURL" is a number, not a text)", "", false, true},
        {R"({"inboxURL": "https://p.example/", "inProduction": "yes"})",
         R"("inProduction" is a text, not a boolean)", "https://p.example/", false, true},
        {R"({"userNotificationsEnabledByDefault": null})",
         R"("userNotificationsEnabledByDefault" is null, not a boolean)", "", false, true},
        {R"(["https://push.example/"])", "the top level is a list, not an object", "", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto file = Json::parse(c.file);
        EXPECT_EQ(PushConfiguration::problemIn(file), c.problem);
        const auto configuration = PushConfiguration::fromJson(file);
        EXPECT_EQ(configuration.inboxURL, c.inboxURL);
        EXPECT_EQ(configuration.inProduction, c.inProduction);
        EXPECT_EQ(configuration.userNotificationsEnabledByDefault, c.enabledByDefault);
    }

    // Two temporary directories serve as the bundle's resources and an overlay; the overlay's
    // inboxURL is not text, so defaultConfiguration falls back to the address from the resources.
    testsupport::TempDir resources("hvpushres"), overlay("hvpushoverlay");
    std::ofstream(resources.path() / "PushConfig.json") << R"({"inboxURL": "https://push.example/v1/"})";
    std::ofstream(overlay.path() / "PushConfig.json") << R"({"inboxURL": {"host": "evil.example"}})";
    Bundle::configure(resources.path(), overlay.path());
    EXPECT_EQ(PushConfiguration::defaultConfiguration().inboxURL, "https://push.example/v1/");
    // Bundle configuration is process-wide, so it is pointed back at the source tree's resources
    // for later tests.
    Bundle::configure(testsupport::sourceDir() / "resources");
}

} // namespace
