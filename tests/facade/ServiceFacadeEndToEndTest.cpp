// End to end: the facade signs the demo customer in at the local sample services over TLS.
#include "FacadeTestSupport.h"

#include "core/model/Product.h"
#include "core/service/Profile.h"
#include "platform/net/CurlTransport.h"
#include "support/SampleServices.h"

#include <nlohmann/json.hpp>

namespace {

using facadetest::NotificationRecorder;
using platform::RunLoop;

class ServiceFacadeEndToEndTest : public facadetest::FacadeFixture {
protected:
    void TearDown() override {
        FacadeFixture::TearDown();
        Product::setWebHost("www.vantorra.com");
    }

    std::shared_ptr<ServiceFacade> startAgainst(const testsupport::SampleServices& services) {
        // The placeholder picture the facade fetches at start-up comes from the services too, so
        // nothing leaves the loopback interface.
        const std::string& origin = services.origin();
        Product::setWebHost(origin.substr(origin.find("://") + 3));
        auto settings = options();
        platform::CurlTransport::Options curl;
        curl.extraCAFile = services.caCertificate();
        settings.services.transport = std::make_shared<platform::CurlTransport>(curl);
        settings.bundle =
            std::make_shared<platform::Bundle>(services.resourcesFolder(), services.overlayFolder());
        auto facade = ServiceFacade::resetSharedInstanceForTesting(settings);
        facade->setProtocolDefinition("HVRestProtocol", "production");
        return facade;
    }
};

TEST_F(ServiceFacadeEndToEndTest, SignsTheDemoCustomerInAndRestoresItAfterARestart) {
    testsupport::SampleServices services;
    ASSERT_TRUE(services.started());
    auto facade = startAgainst(services);
    facade->setUserName(testsupport::SampleServices::kDemoEmail, testsupport::SampleServices::kDemoPassword);
    NotificationRecorder recorder({"updateuserinfo", "user.onSignIn"});
    bool done = false;
    std::shared_ptr<User> signedIn;
    facade->getUserInformationOnSuccess(
        [&](const std::shared_ptr<User>& user, const platform::HttpResponse&) {
            signedIn = user;
            recorder.record("success");
            done = true;
        },
        [&](const std::optional<platform::NetError>& error, const std::optional<platform::HttpResponse>&) {
            ADD_FAILURE() << (error ? error->message : "no error");
            done = true;
        });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }, 30.0));
    ASSERT_TRUE(signedIn);
    const auto entries = recorder.entries();
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + 3),
              (std::vector<std::string>{"updateuserinfo", "user.onSignIn", "success"}));
    EXPECT_TRUE(signedIn->isSignedIn());
    EXPECT_FALSE(signedIn->uniqueID().empty());
    EXPECT_FALSE(facade->accessToken().empty());
    EXPECT_FALSE(facade->hasPassword());
    // The fan-out's answers come from the same services.
    EXPECT_TRUE(
        RunLoop::main().runUntil([&] { return signedIn->profile()->initialCreditUpdateCompleted(); }, 15.0));

    const std::string token = facade->accessToken();
    const std::string name = signedIn->displayName();
    facade.reset();
    auto restarted = startAgainst(services);
    EXPECT_TRUE(restarted->user()->isSignedIn());
    EXPECT_EQ(restarted->user()->displayName(), name);
    EXPECT_FALSE(restarted->accessToken().empty());
}

TEST_F(ServiceFacadeEndToEndTest, AFailingConfigurationGivesTheDefault) {
    testsupport::SampleServices services({"--fault", "GetConfigInformation=500"});
    ASSERT_TRUE(services.started());
    auto facade = startAgainst(services);
    std::optional<platform::Json> config;
    facade->getConfigInformationOnSuccess(
        [&](const platform::Json& answer, const platform::HttpResponse&) { config = answer; }, nullptr);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return config.has_value(); }, 30.0));
    EXPECT_TRUE(config->contains("PreOrderSortBy"));
    EXPECT_EQ((*config)["HomeBanners"].size(), 0u) << "the default has no banners";
}

} // namespace
