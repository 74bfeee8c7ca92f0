/*
 * Tests that UserCredentials keeps the saved user name and password in the shared secret store. A
 * second save replaces the first, the password text appears in no user defaults value, and
 * clearing leaves nothing to load. Each test gets its own in-memory secret store, which is set
 * back to null afterwards.
 */
#include "core/model/UserCredentials.h"

#include "platform/foundation/MemorySecretStore.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/UserDefaults.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace {

class UserCredentialsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SecretStore::setShared(std::make_shared<platform::MemorySecretStore>());
    }
    void TearDown() override { platform::SecretStore::setShared(nullptr); }
};

TEST_F(UserCredentialsTest, SavedCredentialsComeBackFromTheSecretStoreOnly) {
    UserCredentials::saveUserCredentials("demo@example.com", "Hunter2!pass");
    UserCredentials::saveUserCredentials("player@example.com", "S3cond-pass");

    auto loaded = UserCredentials::loadUserCredentials();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->userName(), "player@example.com");
    EXPECT_EQ(loaded->password(), "S3cond-pass");

    auto& defaults = platform::UserDefaults::standard();
    for (const auto& key : defaults.allKeys()) {
        const auto value = defaults.objectForKey(key);
        ASSERT_TRUE(value);
        // Binary values are searched as raw bytes and other values as their JSON text, so the
        // password is looked for in every stored form.
        const auto text = value->is_binary()
                              ? std::string(value->get_binary().begin(), value->get_binary().end())
                              : value->dump();
        EXPECT_EQ(text.find("S3cond-pass"), std::string::npos) << key;
    }
}

TEST_F(UserCredentialsTest, NothingIsLoadedWhenNoneAreStoredOrAfterClearing) {
    // Loading gives null both before any save and after clearing.
    EXPECT_EQ(UserCredentials::loadUserCredentials(), nullptr);
    UserCredentials::saveUserCredentials("demo@example.com", "pw");
    UserCredentials::clearUserCredentials();
    EXPECT_EQ(UserCredentials::loadUserCredentials(), nullptr);
}

} // namespace
