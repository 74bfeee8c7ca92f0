/*
 * Tests of PersistentCache, a Cache that keeps a copy of its entries in user defaults under its
 * name and rebuilds them when a cache of the same name is created. storedKeys reads that copy
 * through a fresh cache, so a test sees what was saved rather than what the live cache holds. Each
 * test clears the defaults key before and after it runs. TearDown also unregisters OtherRecord, so
 * that class does not carry over into other tests.
 */
#include "core/service/PersistentCache.h"

#include "TestRecord.h"
#include "support/TestEnvironment.h"

#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::RunLoop;
using platform::UserDefaults;

// Both the cache's name and the defaults key its copy is stored under.
constexpr const char* kName = "TestPersistentCache";

// A second record type, unregistered before a reload to stand for a record that cannot be rebuilt.
class OtherRecord : public TestRecord {
public:
    using TestRecord::TestRecord;
    // A class name of its own, so its entries decode only while "OtherRecord" is registered.
    std::string archiveClassName() const override { return "OtherRecord"; }
    static std::shared_ptr<OtherRecord> initWithCoder(platform::KeyedUnarchiver& coder) {
        return std::make_shared<OtherRecord>(coder.decodeString("value"));
    }
};

class PersistentCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestRecord::registerArchiveClass();
        UserDefaults::standard().removeObjectForKey(kName);
    }
    void TearDown() override {
        platform::ArchiveRegistry::unregisterClass("OtherRecord");
        UserDefaults::standard().removeObjectForKey(kName);
    }
    // The keys of the stored copy, read by a fresh cache of the same name.
    static std::vector<std::string> storedKeys() {
        auto reloaded = PersistentCache::initWithName(kName);
        reloaded->stopEviction();
        return reloaded->allKeys();
    }
};

TEST_F(PersistentCacheTest, ReloadedCacheHasTheSameEntriesAndExpiryDates) {
    auto cache = PersistentCache::initWithName(kName);
    cache->stopEviction();
    cache->setObject(TestRecord::make("kept"), "user");
    cache->setObject(TestRecord::make("brief"), "brief", 10);
    // save writes the copy explicitly, and allValues is taken so the expiry dates can be compared
    // after reloading.
    cache->save();
    const auto values = cache->allValues();
    cache.reset();

    // 11 s takes "brief" past its 10 s time to live before the reload.
    RunLoop::main().advance(11);
    auto reloaded = PersistentCache::initWithName(kName);
    reloaded->stopEviction();
    EXPECT_EQ(reloaded->cacheName(), kName);
    ASSERT_EQ(reloaded->allKeys(), (std::vector<std::string>{"brief", "user"}));
    const auto reloadedValues = reloaded->allValues();
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(reloadedValues[i]->dateExpires(), values[i]->dateExpires()) << i;

    EXPECT_EQ(valueOf(reloaded->objectForKey("user")), "kept");
    EXPECT_EQ(valueOf(reloaded->objectForKey("brief")), "<none>"); // its time counted across the restart
}

TEST_F(PersistentCacheTest, OnlyAStoreWithATimeToLiveSavesAtOnce) {
    struct Case {
        const char* name;
        std::function<void(PersistentCache&)> change;
        std::vector<std::string> stored;
    };
    // Each case first saves "old", then makes one change. Only a store given a time to live
    // rewrites the copy at once; a plain store, a removal and an eviction leave the saved copy
    // holding only "old".
    const std::vector<Case> cases = {
        {"store", [](PersistentCache& c) { c.setObject(TestRecord::make("x"), "new"); }, {"old"}},
        {"store with time to live",
         [](PersistentCache& c) { c.setObject(TestRecord::make("x"), "new", 60); },
         {"new", "old"}},
        {"remove", [](PersistentCache& c) { c.removeObjectForKey("old"); }, {"old"}},
        {"evict", [](PersistentCache& c) { c.evictObjectForKey("old"); }, {"old"}},
    };
    for (const auto& c : cases) {
        UserDefaults::standard().removeObjectForKey(kName);
        auto cache = PersistentCache::initWithName(kName);
        cache->stopEviction();
        cache->setObject(TestRecord::make("o"), "old");
        cache->save();
        c.change(*cache);
        EXPECT_EQ(storedKeys(), c.stored) << c.name;
    }
}

TEST_F(PersistentCacheTest, RemovingEverythingEmptiesTheStoredCopyInTheBackground) {
    auto cache = PersistentCache::initWithName(kName);
    // A store given a time to live saves at once, so the copy holds "user" without a call to save.
    cache->setObject(TestRecord::make("u"), "user", 100);
    ASSERT_EQ(storedKeys(), std::vector<std::string>{"user"});

    cache->removeAllObjects();
    // The cache is released before its background save of the empty state has landed, so runUntil
    // waits for that save.
    cache.reset(); // the background save still happens
    EXPECT_TRUE(RunLoop::main().runUntil([] { return storedKeys().empty(); }));
    // The key stays in user defaults, now holding an empty copy rather than being removed.
    EXPECT_TRUE(UserDefaults::standard().dataForKey(kName).has_value());
}

TEST_F(PersistentCacheTest, AStoredValueThatCannotBeReadGivesAnEmptyCache) {
    struct Case {
        const char* name;
        std::function<void()> store;
    };
    // Four unreadable values: nothing, bytes that are not an archive, a string, and an archive of
    // a TestRecord where a dictionary was expected. Each must give an empty cache, and a store
    // with a time to live then writes over the bad value.
    const std::vector<Case> cases = {
        {"nothing stored", [] {}},
        {"not an archive",
         [] { UserDefaults::standard().setData(platform::dataFromString("{garbage"), kName); }},
        {"a text", [] { UserDefaults::standard().setString("UserCache", kName); }},
        {"another record",
         [] {
             UserDefaults::standard().setData(
                 platform::KeyedArchiver::archivedDataWithRootObject(TestRecord("not a dictionary")), kName);
         }},
    };
    for (const auto& c : cases) {
        UserDefaults::standard().removeObjectForKey(kName);
        c.store();
        auto cache = PersistentCache::initWithName(kName);
        EXPECT_TRUE(cache->isEmpty()) << c.name;
        cache->setObject(TestRecord::make("fresh"), "k", 5); // and it can be written again
        EXPECT_EQ(storedKeys(), std::vector<std::string>{"k"}) << c.name;
    }
}

TEST_F(PersistentCacheTest, EntriesWhoseRecordCannotBeRebuiltAreLeftOut) {
    // OtherRecord is registered while the entries are saved and unregistered before the reload, so
    // "b" cannot be rebuilt and is skipped while "a" and "c" load.
    platform::ArchiveRegistry::registerType<OtherRecord>("OtherRecord");
    auto cache = PersistentCache::initWithName(kName);
    cache->setObject(TestRecord::make("a"), "a");
    cache->setObject(std::make_shared<OtherRecord>("b"), "b");
    cache->setObject(TestRecord::make("c"), "c");
    cache->save();

    platform::ArchiveRegistry::unregisterClass("OtherRecord");
    auto reloaded = PersistentCache::initWithName(kName);
    EXPECT_EQ(reloaded->allKeys(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(valueOf(reloaded->objectForKey("c")), "c");
}

} // namespace
