// Every data folder is a profile of its own in the desktop keyring: a program on one folder never
// reads, replaces or removes another folder's secrets, and the items written before items named their
// folder belong to the default folder, which takes them over once. Each case uses a keyring service of
// its own and removes every item of it, so a desktop's own items are never touched.
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/KeyringSchemas.h"
#include "platform/foundation/KeyringSecretStore.h"
#include "platform/foundation/MemorySecretStore.h"
#include "platform/foundation/SecretStore.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>

using platform::AppPaths;
using platform::Data;
using platform::KeyringSecretStore;
using platform::SecretStore;
using platform::keyring::schemaWithoutFolder;

namespace {

std::string hex(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 0xf];
    }
    return out;
}

class KeyringFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dataFolder = AppPaths::dataFolder();
        if (const char* xdg = std::getenv("XDG_DATA_HOME"))
            m_xdg = xdg;
        std::string whyNot;
        if (!KeyringSecretStore::isAvailable(std::chrono::seconds(10), &whyNot)) {
            const char* required = std::getenv("HV_REQUIRE_KEYRING");
            if (required && *required && std::string(required) != "0")
                FAIL() << "the test command provided a keyring, but it cannot be used: " << whyNot;
            GTEST_SKIP() << "no Secret Service on this machine (" << whyNot << ")";
        }
        std::random_device random;
        m_service = "com.vantorra.app.folders-" + std::to_string(getpid()) + "-" + std::to_string(random());
        m_available = true;
    }
    void TearDown() override {
        AppPaths::setDataFolder(m_dataFolder);
        if (m_xdg)
            setenv("XDG_DATA_HOME", m_xdg->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        SecretStore::setShared(nullptr);
        if (!m_available)
            return;
        GError* error = nullptr;
        secret_password_clear_sync(platform::keyring::anySchemaOfService(), nullptr, &error, "service",
                                   m_service.c_str(), nullptr);
        if (error)
            g_error_free(error);
    }

    // An item as the program wrote it before items named their folder.
    // With `damaged`, its text is not the hex form the program wrote.
    void plantItemWithoutFolder(const std::string& key, const std::string& value, bool damaged = false) {
        GError* error = nullptr;
        const std::string text = damaged ? value : hex(value);
        ASSERT_TRUE(secret_password_store_sync(schemaWithoutFolder(), SECRET_COLLECTION_DEFAULT,
                                               "Vantorra: before", text.c_str(), nullptr, &error, "service",
                                               m_service.c_str(), "account", key.c_str(), nullptr));
        ASSERT_EQ(error, nullptr);
    }
    bool itemWithoutFolderThere(const std::string& key) {
        GError* error = nullptr;
        gchar* text = secret_password_lookup_sync(schemaWithoutFolder(), nullptr, &error, "service",
                                                  m_service.c_str(), "account", key.c_str(), nullptr);
        if (error)
            g_error_free(error);
        const bool there = text != nullptr;
        secret_password_free(text);
        return there;
    }

    // The program's store as it chooses it for `folder`, with the default folder under `home`.
    std::shared_ptr<SecretStore> programStore(const std::filesystem::path& home,
                                              const std::filesystem::path& folder) {
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        setenv("VANTORRA_KEYRING_SERVICE", m_service.c_str(), 1);
        unsetenv("VANTORRA_SECRET_STORE");
        AppPaths::setDataFolder(folder);
        SecretStore::setShared(nullptr);
        SecretStore& chosen = SecretStore::shared();
        auto store = std::shared_ptr<SecretStore>(&chosen, [](SecretStore*) {});
        setenv("VANTORRA_SECRET_STORE", "memory", 1);
        unsetenv("VANTORRA_KEYRING_SERVICE");
        return store;
    }

    std::string m_service;
    bool m_available = false;
    std::optional<std::filesystem::path> m_dataFolder;
    std::optional<std::string> m_xdg;
    testsupport::TempDir m_home{"hvkeyringhome"};
};

TEST_F(KeyringFoldersTest, EachDataFolderKeepsItsOwnItems) {
    KeyringSecretStore first(m_service, KeyringSecretStore::folderName(m_home.path() / "first"));
    KeyringSecretStore second(m_service, KeyringSecretStore::folderName(m_home.path() / "second"));

    ASSERT_TRUE(first.save("accessToken", platform::dataFromString("first-token")));
    EXPECT_EQ(second.load("accessToken"), std::nullopt) << "another folder's token read";
    // The other folder finds nobody signed in and forgets its own sign-in: the first's stays.
    EXPECT_TRUE(second.remove("accessToken"));
    EXPECT_EQ(first.load("accessToken"), platform::dataFromString("first-token"));

    ASSERT_TRUE(second.save("accessToken", platform::dataFromString("second-token")));
    EXPECT_EQ(first.load("accessToken"), platform::dataFromString("first-token"))
        << "replaced by another folder";
    EXPECT_EQ(second.load("accessToken"), platform::dataFromString("second-token"));

    // The same folder named another way is the same profile.
    std::filesystem::create_directories(m_home.path() / "first");
    std::filesystem::create_directory_symlink(m_home.path() / "first", m_home.path() / "link");
    KeyringSecretStore again(m_service, KeyringSecretStore::folderName(m_home.path() / "link" / ""));
    EXPECT_EQ(again.load("accessToken"), platform::dataFromString("first-token"));
}

TEST_F(KeyringFoldersTest, TheDefaultFolderTakesOverTheItemsOfBeforeOnceAndNoOtherFolderSeesThem) {
    plantItemWithoutFolder("accessToken", "member-token");
    plantItemWithoutFolder("card-pin", "4826");
    plantItemWithoutFolder("card-number", "not hex at all", true);
    const auto defaultFolder = m_home.path() / "vantorra";

    // Another folder, first to start after the upgrade: it neither sees nor takes them.
    auto other = programStore(m_home.path(), m_home.path() / "other");
    ASSERT_NE(dynamic_cast<KeyringSecretStore*>(other.get()), nullptr);
    EXPECT_EQ(other->load("accessToken"), std::nullopt);
    other->remove("accessToken");
    EXPECT_TRUE(itemWithoutFolderThere("accessToken"));

    // The default folder already has a PIN of its own: that one stays, and the old one, which nothing
    // would read again, goes at that read. So does one that cannot be read at all.
    KeyringSecretStore(m_service, KeyringSecretStore::folderName(defaultFolder))
        .save("card-pin", platform::dataFromString("1111"));
    EXPECT_TRUE(itemWithoutFolderThere("card-pin"));
    auto owner = programStore(m_home.path(), defaultFolder);
    EXPECT_EQ(owner->load("accessToken"), platform::dataFromString("member-token"));
    EXPECT_EQ(owner->load("card-pin"), platform::dataFromString("1111"));
    EXPECT_EQ(owner->load("card-number"), std::nullopt);
    EXPECT_FALSE(itemWithoutFolderThere("accessToken")) << "moved, not copied";
    EXPECT_FALSE(itemWithoutFolderThere("card-pin")) << "a stale PIN of before does not linger";
    EXPECT_FALSE(itemWithoutFolderThere("card-number")) << "nor one nothing can read";
    EXPECT_EQ(owner->load("card-pin"), platform::dataFromString("1111"));
    EXPECT_EQ(other->load("accessToken"), std::nullopt);

    // Taken over once: a sign-out there is not undone by the next start.
    owner->remove("accessToken");
    auto next = programStore(m_home.path(), defaultFolder);
    EXPECT_EQ(next->load("accessToken"), std::nullopt);
}

TEST_F(KeyringFoldersTest, AProcessWithoutADataFolderKeepsItsSecretsInMemory) {
    plantItemWithoutFolder("accessToken", "member-token");
    setenv("XDG_DATA_HOME", m_home.path().c_str(), 1);
    setenv("VANTORRA_KEYRING_SERVICE", m_service.c_str(), 1);
    unsetenv("VANTORRA_SECRET_STORE");
    AppPaths::setDataFolder(std::nullopt);
    SecretStore::setShared(nullptr);
    SecretStore& chosen = SecretStore::shared();
    setenv("VANTORRA_SECRET_STORE", "memory", 1);
    unsetenv("VANTORRA_KEYRING_SERVICE");
    EXPECT_NE(dynamic_cast<platform::MemorySecretStore*>(&chosen), nullptr);
    EXPECT_EQ(chosen.load("accessToken"), std::nullopt);
    EXPECT_TRUE(itemWithoutFolderThere("accessToken"));
}

} // namespace
