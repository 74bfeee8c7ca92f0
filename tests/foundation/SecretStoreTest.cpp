/*
 * Runs one set of save, load and remove checks against each secret store implementation through a
 * parameterised fixture. Each StoreKind either builds a store or reports why it cannot. SetUp
 * skips the keyring when no Secret Service answers, but fails instead when the environment demands
 * a keyring. TearDown removes every key the cases may write, so a persistent keyring keeps nothing
 * between tests. Separate tests cover the memory store under several threads, and the shared store
 * being forced to memory by an environment variable and then replaced.
 */
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/KeyringSecretStore.h"
#include "platform/foundation/MemorySecretStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <unistd.h>

using platform::Data;
using platform::KeyringSecretStore;
using platform::MemorySecretStore;
using platform::SecretStore;

namespace {

// Names an implementation for the test output and builds a fresh instance of it for each test.
struct StoreKind {
    const char* name;
    // nullptr, with the reason in `whyNot`, when not available here.
    std::function<std::shared_ptr<SecretStore>(std::string& whyNot)> make;
};

// The test command brings its own keyring when the machine has none: the keyring's cases must then
// run, not skip.
bool keyringRequired() {
    // Any non-empty value other than "0" counts as required; an unset, empty or "0" value lets the
    // keyring cases skip.
    const char* required = std::getenv("HV_REQUIRE_KEYRING");
    return required && *required && std::string(required) != "0";
}

// Lets gtest print the parameter by its name instead of dumping the bytes of the std::function.
void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

class SecretStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        std::string whyNot;
        m_store = GetParam().make(whyNot);
        if (!m_store && keyringRequired())
            FAIL() << "the test command provided a keyring, but it cannot be used: " << whyNot;
        if (!m_store)
            GTEST_SKIP() << "no Secret Service on this machine (" << whyNot << ")";
    }
    void TearDown() override {
        if (!m_store)
            return;
        for (const auto& c : cases())
            m_store->remove(c.key);
        m_store->remove("pin2");
    }

    struct Case {
        std::string key;
        Data value;
    };
    // Covers a text token, an empty value, bytes including 0, 0x7f, 0x80 and 255, and digits with
    // a leading zero, so a store must keep binary and empty values exactly.
    static const std::vector<Case>& cases() {
        static const std::vector<Case> values = {
            {"accessToken", platform::dataFromString("eyJhbGciOi.token")},
            {"empty", Data()},
            {"binary", Data{0, 255, 0, 1, 0x7f, 0x80}},
            {"pin", platform::dataFromString("0042")},
        };
        return values;
    }

    std::shared_ptr<SecretStore> m_store;
};

TEST_P(SecretStoreTest, KeepsReplacesAndForgetsValues) {
    SecretStore& store = *m_store;
    for (const auto& c : cases())
        ASSERT_TRUE(store.save(c.key, c.value)) << c.key;
    for (const auto& c : cases())
        EXPECT_EQ(store.load(c.key), c.value) << c.key;

    EXPECT_EQ(store.load("neverSaved"), std::nullopt);

    ASSERT_TRUE(store.save("pin", platform::dataFromString("9999")));
    EXPECT_EQ(store.load("pin"), platform::dataFromString("9999"));

    EXPECT_TRUE(store.remove("accessToken"));
    EXPECT_EQ(store.load("accessToken"), std::nullopt);
    EXPECT_TRUE(store.remove("accessToken")) << "removing a missing key succeeds";
    EXPECT_EQ(store.load("binary"), (Data{0, 255, 0, 1, 0x7f, 0x80})) << "other keys untouched";
}

TEST_P(SecretStoreTest, KeysAreSeparateFromEachOther) {
    SecretStore& store = *m_store;
    ASSERT_TRUE(store.save("pin", platform::dataFromString("1")));
    ASSERT_TRUE(store.save("pin2", platform::dataFromString("2")));
    EXPECT_EQ(store.load("pin"), platform::dataFromString("1"));
    // Removing a key whose name extends another key must not touch the shorter one.
    store.remove("pin2");
    EXPECT_EQ(store.load("pin"), platform::dataFromString("1"));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, SecretStoreTest,
    ::testing::Values(StoreKind{"Memory", [](std::string&) { return std::make_shared<MemorySecretStore>(); }},
                      StoreKind{"Keyring",
                                [](std::string& whyNot) -> std::shared_ptr<SecretStore> {
                                    // Waits up to ten seconds for the service. On failure the
                                    // reason is left in whyNot, and SetUp reports it.
                                    if (!KeyringSecretStore::isAvailable(std::chrono::seconds(10), &whyNot))
                                        return nullptr;
                                    // A service of its own, so the test never touches the program's items
                                    // nor those of a test running beside it in another process.
                                    return std::make_shared<KeyringSecretStore>(
                                        "com.vantorra.app.tests-" + std::to_string(getpid()), "/tests/data");
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MemorySecretStoreTest, ThreadsWriteTheirOwnKeys) {
    MemorySecretStore store;
    std::vector<std::thread> threads;
    // Each thread writes only its own key, 200 times in order, so the last value each key holds
    // must be 199.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&store, t] {
            for (int i = 0; i < 200; ++i)
                store.save("k" + std::to_string(t), Data(1, static_cast<std::uint8_t>(i)));
        });
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(store.load("k" + std::to_string(t)), Data(1, 199));
}

TEST(SharedSecretStoreTest, EnvironmentForcesMemoryAndReplacedStoresStayValid) {
    setenv("VANTORRA_SECRET_STORE", "memory", 1);
    // The test expects shared(), after the shared store is cleared, to pick a store again and to
    // honour the variable just set.
    SecretStore::setShared(nullptr);
    SecretStore& chosen = SecretStore::shared();
    EXPECT_NE(dynamic_cast<MemorySecretStore*>(&chosen), nullptr);

    auto replacement = std::make_shared<MemorySecretStore>();
    SecretStore::setShared(replacement);
    EXPECT_EQ(&SecretStore::shared(), replacement.get());
    // The earlier reference still works after being replaced.
    EXPECT_TRUE(chosen.save("k", Data{1}));
    EXPECT_EQ(chosen.load("k"), Data{1});
    // The two stores hold separate data: a write through the old reference cannot be seen in the
    // replacement.
    EXPECT_EQ(replacement->load("k"), std::nullopt);

    // Clears the shared store again so later tests do not keep this replacement.
    SecretStore::setShared(nullptr);
}

} // namespace
