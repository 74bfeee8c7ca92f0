/*
 * Tests for Session covering its default state, keyed-archive round trips, and how the access
 * token is held in the shared secret store rather than in the archived bytes. Each test starts
 * with a fresh in-memory secret store and registers Session's archive class, and the store is set
 * back to null afterwards. The archive and decode helpers wrap the keyed archiver and unarchiver
 * so a test can round-trip a session in one call.
 */
#include "core/model/Session.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/MemorySecretStore.h"
#include "platform/foundation/SecretStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using platform::Date;

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh store per test keeps a token written by one test from being read back by a later
        // decode.
        platform::SecretStore::setShared(std::make_shared<platform::MemorySecretStore>());
        // Registers Session with the archive machinery so that unarchiving can build one from
        // archived data.
        Session::registerArchiveClass();
    }
    void TearDown() override { platform::SecretStore::setShared(nullptr); }

    static platform::Data archive(const Session& session) {
        return platform::KeyedArchiver::archivedDataWithRootObject(session);
    }
    static std::shared_ptr<Session> decode(const platform::Data& data) {
        return platform::KeyedUnarchiver::unarchiveObjectWithData<Session>(data);
    }
};

TEST_F(SessionTest, ANewSessionHasAnEmptyTokenAndNoTimes) {
    Session session;
    EXPECT_EQ(session.accessToken(), "");
    EXPECT_FALSE(session.startTime());
    EXPECT_FALSE(session.endTime());
    EXPECT_EQ(session.geoLoc(), GeoCoordinate{});
}

TEST_F(SessionTest, ArchiveRoundTripKeepsTokenAndTimesButNotTheLocation) {
    Session session;
    session.setAccessToken("dG9rZW4tMQ==");
    session.setStartTime(Date(1000));
    session.setEndTime(Date(2000.5));
    session.setGeoLoc({32.9, -97.0});

    // The location is not archived, so the copy has a default coordinate, while the token and both
    // times survive, including the half-second fraction of the end time.
    auto copy = decode(archive(session));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->accessToken(), "dG9rZW4tMQ==");
    EXPECT_EQ(copy->startTime(), Date(1000));
    EXPECT_EQ(copy->endTime(), Date(2000.5));
    EXPECT_EQ(copy->geoLoc(), GeoCoordinate{});
}

TEST_F(SessionTest, TheTokenNeverAppearsInTheArchive) {
    Session session;
    session.setAccessToken("c2PcofB6RUVzr9Nn");
    // The token must be absent from the archive text yet present in the store under
    // kAccessTokenSecretKey, which shows that setAccessToken writes it there instead.
    const auto text = platform::stringFromData(archive(session));
    EXPECT_EQ(text.find("c2PcofB6RUVzr9Nn"), std::string::npos) << text;
    EXPECT_EQ(platform::SecretStore::shared().load(Session::kAccessTokenSecretKey),
              platform::dataFromString("c2PcofB6RUVzr9Nn"));
}

TEST_F(SessionTest, DecodedTokenFollowsTheSecretStore) {
    struct Case {
        const char* name;
        const char* archivedToken; // what the archived session held
        void (*afterArchiving)();  // what happened to the store before decoding
        const char* expected;
    };
    // Each case archives a session, changes the secret store, then decodes. Clearing or replacing
    // the store yields an empty token. An empty archived token stays empty even after another
    // session has stored one. So the decoded token depends on the store as well as on what was
    // archived.
    const Case cases[] = {
        {"signed in", "tok", [] {}, "tok"},
        {"signed out since", "tok", [] { Session::clearStoredAccessToken(); }, ""},
        {"store lost with the process", "tok",
         [] { platform::SecretStore::setShared(std::make_shared<platform::MemorySecretStore>()); }, ""},
        // A guest's saved session never takes up a token stored for somebody else.
        {"guest", "", [] { Session().setAccessToken("other"); }, ""},
    };
    for (const auto& c : cases) {
        // Reset per case so that one case's stored token cannot leak into the next.
        platform::SecretStore::setShared(std::make_shared<platform::MemorySecretStore>());
        Session session;
        session.setAccessToken(c.archivedToken);
        const auto data = archive(session);
        c.afterArchiving();
        auto copy = decode(data);
        ASSERT_TRUE(copy) << c.name;
        EXPECT_EQ(copy->accessToken(), c.expected) << c.name;
    }
}

TEST_F(SessionTest, SettingAnEmptyTokenRemovesTheStoredOne) {
    Session session;
    session.setAccessToken("tok");
    session.setAccessToken("");
    // An empty token deletes the stored entry, so load returns nothing rather than an empty value.
    EXPECT_FALSE(platform::SecretStore::shared().load(Session::kAccessTokenSecretKey));
}

} // namespace
