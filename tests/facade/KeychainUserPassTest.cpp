/*
 * Tests of KeychainUserPass, which saves a record under a key in the shared secret store and loads
 * it back. Each test installs a fresh in-memory store and removes it afterwards.
 */
#include "core/model/KeychainUserPass.h"

#include "TestRecord.h"

#include "platform/foundation/MemorySecretStore.h"
#include "platform/foundation/SecretStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class KeychainUserPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SecretStore::setShared(std::make_shared<platform::MemorySecretStore>());
        TestRecord::registerArchiveClass();
    }
    void TearDown() override { platform::SecretStore::setShared(nullptr); }
};

TEST_F(KeychainUserPassTest, SavingTwiceUnderOneKeyKeepsTheSecondRecord) {
    // A second save under the same key replaces the first, and deleting one key leaves the others
    // readable.
    KeychainUserPass::save("key", TestRecord("first"));
    KeychainUserPass::save("key", TestRecord("second"));
    KeychainUserPass::save("other", TestRecord("apart"));
    EXPECT_EQ(valueOf(KeychainUserPass::load("key")), "second");
    EXPECT_EQ(valueOf(KeychainUserPass::load("other")), "apart");

    KeychainUserPass::deleteItem("key");
    EXPECT_EQ(KeychainUserPass::load("key"), nullptr);
    EXPECT_EQ(valueOf(KeychainUserPass::load("other")), "apart");
}

TEST_F(KeychainUserPassTest, NothingStoredOrUndecodableDataGivesNothing) {
    EXPECT_EQ(KeychainUserPass::load("missing"), nullptr);
    // Bytes that are not an archive make load give null, just as a missing key does.
    platform::SecretStore::shared().save("damaged", platform::dataFromString("not an archive"));
    EXPECT_EQ(KeychainUserPass::load("damaged"), nullptr);
}

} // namespace
