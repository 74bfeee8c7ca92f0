#pragma once
// A service facade over a fresh data folder and the scripted transport, and a recorder of the
// notifications it posts. Header-only: the user tests use it too.
#include "core/model/ShopRecordArchiveTypes.h"
#include "core/service/ServiceFacade.h"
#include "core/service/User.h"
#include "support/TestEnvironment.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/MemorySecretStore.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/FakeTransport.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace facadetest {

// A sign-in answer for a customer of the given tier ("" leaves "Tier" out).
inline std::string signInAnswer(const std::string& tier = "Pro", const std::string& openId = "open-id-1",
                                const std::string& cardNumber = "LR0012345678") {
    return R"({"OpenId":")" + openId +
           R"(","Customer":{"FirstName":"Robin","LastName":"Okafor",)"
           R"("EmailAddress":"robin@example.com","Address":{"Line1":"1200 Larkspur Lane","City":"Springfield"},)"
           R"("MobilePhoneNumber":"5415550142","LoyaltyMembership":{"CardNumber":")" +
           cardNumber + R"(",)" + (tier.empty() ? std::string() : R"("Tier":")" + tier + R"(",)") +
           R"("TierExpirationDate":1930089600000}},"Points":{"Lifetime":48250,"Available":12740}})";
}

inline constexpr const char* kTokenHeaderValue = "server-token-7f3a9c";
inline constexpr const char* kPassword = "hunter2-Secret!";

// Names of the notifications posted, in order, for a fixed set of names.
class NotificationRecorder {
public:
    explicit NotificationRecorder(std::vector<std::string> names) {
        for (const auto& name : names)
            m_tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, [this, name] { record(name); }));
    }
    void record(const std::string& entry) {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(entry);
    }
    std::vector<std::string> entries() const {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& entry : entries())
            n += entry == name ? 1 : 0;
        return n;
    }
    void clear() {
        std::lock_guard lock(m_mutex);
        m_entries.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_entries;
    std::vector<platform::ObserverToken> m_tokens;
};

class FacadeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_dataDir = std::make_unique<testsupport::TempDir>("hvfacade");
        platform::UserDefaults::setStandardPath(dataFile());
        m_secrets = std::make_shared<platform::MemorySecretStore>();
        platform::SecretStore::setShared(m_secrets);
        registerShopRecordArchiveTypes();
        User::registerArchiveClasses();
        transport = std::make_shared<platform::FakeTransport>();
        platform::UserDefaults::standard().setString("DEVICE-UUID-1", "UUID_Key");
    }
    void TearDown() override {
        ServiceFacade::clearSharedInstanceForTesting();
        // Let answers still under way land (and be dropped) before the folder goes.
        platform::RunLoop::main().runUntil([this] { return transport->pendingReplies() == 0; }, 2.0);
        EXPECT_TRUE(testsupport::landBackgroundWork()) << "background work still under way after a minute";
        platform::SecretStore::setShared(nullptr);
        // Back to the test main's data folder before this one goes.
        platform::UserDefaults::setStandardPath(platform::AppPaths::dataFolder().value() /
                                                platform::UserDefaults::kFileName);
    }

    std::filesystem::path dataFile() const { return m_dataDir->path() / platform::UserDefaults::kFileName; }
    const std::filesystem::path& dataFolder() const { return m_dataDir->path(); }

    ServiceFacade::Options options() {
        ServiceFacade::Options result;
        result.services.transport = transport;
        result.bundle =
            std::make_shared<platform::Bundle>(testsupport::sourceDir() / "resources", std::nullopt);
        result.hooks = hooks;
        return result;
    }

    // A new facade over the current data folder, as at a start of the program. The placeholder
    // picture it asks for at start-up is left out of the transport's record.
    std::shared_ptr<ServiceFacade> startFacade() {
        auto facade = ServiceFacade::resetSharedInstanceForTesting(options());
        facade->setProtocolDefinition("HVRestProtocol", "production");
        transport->clearRequests();
        return facade;
    }

    // Answers the sign-in with a customer of `tier` and a token; everything else gets a 404.
    void scriptSignIn(const std::string& tier = "Pro") {
        transport->on("GET", "user/information",
                      platform::FakeTransport::Reply::json(signInAnswer(tier))
                          .header("X-Access-Token", kTokenHeaderValue));
    }

    // Signs in and waits for the outcome; true on success.
    bool signIn(ServiceFacade& facade, const std::string& tier = "Pro") {
        scriptSignIn(tier);
        facade.setUserName("Robin@Example.com", kPassword);
        bool done = false;
        bool succeeded = false;
        facade.getUserInformationOnSuccess(
            [&](const std::shared_ptr<User>&, const platform::HttpResponse&) { done = succeeded = true; },
            [&](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
                done = true;
            });
        platform::RunLoop::main().runUntil([&] { return done; });
        return succeeded;
    }

    // Waits until the scripted transport has answered everything but what it holds back on the clock,
    // and every answer under way has landed on the main thread and run there.
    void settle() {
        // Answers held on the virtual clock count as pending until the test advances it: hence the cap.
        platform::RunLoop::main().runUntil([this] { return transport->pendingReplies() == 0; }, 5.0);
        EXPECT_TRUE(testsupport::landBackgroundWork()) << "background work still under way after a minute";
    }

    std::shared_ptr<platform::FakeTransport> transport;
    ServiceFacadeHooks hooks;
    std::shared_ptr<platform::MemorySecretStore> m_secrets;

private:
    std::unique_ptr<testsupport::TempDir> m_dataDir;
};

} // namespace facadetest
