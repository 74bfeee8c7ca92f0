/*
 * Tests of CachedObject, the entry a cache holds: a record together with its creation,
 * last-access, last-update and expiry dates and an access count, all read from the virtual clock.
 * SetUp registers both archive classes, so the archive round trip can rebuild an entry and the
 * record inside it.
 */
#include "core/service/CachedObject.h"

#include "TestRecord.h"
#include "support/TestEnvironment.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>

namespace {

using platform::Date;

class CachedObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestRecord::registerArchiveClass();
        CachedObject::registerArchiveClass();
    }
    static Date now() { return Date::now(); }
};

TEST_F(CachedObjectTest, NewEntryIsDatedNowAndExpiresAfterItsTimeToLive) {
    const auto start = now();
    // With a time to live of 60, the expiry is the start plus 60 s, and a new entry has an access
    // count of 0.
    auto entry = CachedObject::initWithObject(TestRecord::make("a"), 60);
    EXPECT_EQ(entry->dateCreated(), start);
    EXPECT_EQ(entry->dateLastAccessed(), start);
    EXPECT_EQ(entry->dateLastUpdated(), start);
    EXPECT_EQ(entry->dateExpires(), start.dateByAddingTimeInterval(60));
    EXPECT_EQ(entry->accessCount(), 0);
    EXPECT_EQ(valueOf(entry->storedObject()), "a");
}

TEST_F(CachedObjectTest, UpdatesAndReadsMoveTheirDatesButNeverTheExpiry) {
    const auto start = now();
    auto entry = CachedObject::initWithObject(TestRecord::make("a"), 60);

    platform::RunLoop::main().advance(10);
    // Storing counts as an access: at 10 s both last-updated and last-accessed move and the count
    // becomes 1, while the read at 15 s moves only last-accessed and raises the count to 2.
    entry->setObject(TestRecord::make("b"));
    EXPECT_EQ(entry->dateLastUpdated(), start.dateByAddingTimeInterval(10));
    EXPECT_EQ(entry->dateLastAccessed(), start.dateByAddingTimeInterval(10));
    EXPECT_EQ(entry->accessCount(), 1);

    platform::RunLoop::main().advance(5);
    EXPECT_EQ(valueOf(entry->getObject()), "b");
    EXPECT_EQ(entry->dateLastAccessed(), start.dateByAddingTimeInterval(15));
    EXPECT_EQ(entry->dateLastUpdated(), start.dateByAddingTimeInterval(10));
    EXPECT_EQ(entry->accessCount(), 2);

    EXPECT_EQ(entry->dateCreated(), start);
    EXPECT_EQ(entry->dateExpires(), start.dateByAddingTimeInterval(60));
}

TEST_F(CachedObjectTest, ExpiresOnlyStrictlyAfterItsExpiryDate) {
    struct Case {
        double after;
        bool expired;
    };
    // The expiry falls at 60 s, so 59.999 s and exactly 60 s are still live and 60.001 s is
    // expired; each case resets the clock first.
    for (const auto& c : {Case{59.999, false}, Case{60, false}, Case{60.001, true}}) {
        testsupport::resetPlatformState();
        auto entry = CachedObject::initWithObject(TestRecord::make("a"), 60);
        platform::RunLoop::main().advance(c.after);
        EXPECT_EQ(entry->shouldExpire(), c.expired) << "after " << c.after << " s";
    }
}

TEST_F(CachedObjectTest, ArchiveKeepsTheRecordItsDatesAndCount) {
    auto entry = CachedObject::initWithObject(TestRecord::make("kept"), 100);
    platform::RunLoop::main().advance(3);
    // Two reads at 3 s move last-accessed and bring the count to 2; the copy must keep both.
    entry->getObject();
    entry->getObject();

    auto copy = platform::KeyedUnarchiver::unarchiveObjectWithData<CachedObject>(
        platform::KeyedArchiver::archivedDataWithRootObject(*entry));
    ASSERT_TRUE(copy);
    EXPECT_EQ(valueOf(copy->storedObject()), "kept");
    EXPECT_EQ(copy->dateCreated(), entry->dateCreated());
    EXPECT_EQ(copy->dateLastAccessed(), entry->dateLastAccessed());
    EXPECT_EQ(copy->dateLastUpdated(), entry->dateLastUpdated());
    EXPECT_EQ(copy->dateExpires(), entry->dateExpires());
    EXPECT_EQ(copy->accessCount(), 2);
}

} // namespace
