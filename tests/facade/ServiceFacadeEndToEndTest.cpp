// End to end: the facade signs the demo customer in at the local sample services over TLS.
#include "FacadeTestSupport.h"

#include "core/model/Product.h"
#include "core/service/Profile.h"
#include "support/SampleServicesFacade.h"

#include <nlohmann/json.hpp>

namespace {

using facadetest::NotificationRecorder;
using platform::RunLoop;

using ServiceFacadeEndToEndTest = facadetest::FacadeFixture;

TEST_F(ServiceFacadeEndToEndTest, SignsTheDemoCustomerInAndRestoresItAfterARestart) {
    testsupport::SampleServicesFacade sample;
    ASSERT_TRUE(sample.started());
    auto facade = sample.start(options());
    facade->setUserName(testsupport::SampleServices::kDemoEmail, testsupport::SampleServices::kDemoPassword);
    NotificationRecorder recorder({"updateuserinfo", "user.onSignIn"});
    testsupport::AwaitedAnswer<std::shared_ptr<User>> signIn;
    facade->getUserInformationOnSuccess(
        [&recorder, answered = signIn.onSuccess()](const std::shared_ptr<User>& user,
                                                   const platform::HttpResponse& response) {
            recorder.record("success");
            answered(user, response);
        },
        signIn.onFailure());
    ASSERT_TRUE(signIn.wait(30.0)) << signIn.failure();
    const auto signedIn = *signIn.value();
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
        RunLoop::main().runUntil([&] { return signedIn->profile()->initialCreditUpdateCompleted(); }, 60.0));

    const std::string token = facade->accessToken();
    const std::string name = signedIn->displayName();
    facade.reset();
    auto restarted = sample.start(options());
    EXPECT_TRUE(restarted->user()->isSignedIn());
    EXPECT_EQ(restarted->user()->displayName(), name);
    EXPECT_FALSE(restarted->accessToken().empty());
}

TEST_F(ServiceFacadeEndToEndTest, AFailingConfigurationGivesTheDefault) {
    testsupport::SampleServicesFacade sample({"--fault", "GetConfigInformation=500"});
    ASSERT_TRUE(sample.started());
    auto facade = sample.start(options());
    // Only a success callback: the default has to come through it.
    testsupport::AwaitedAnswer<platform::Json> config;
    facade->getConfigInformationOnSuccess(config.onSuccess(), nullptr);
    ASSERT_TRUE(config.wait(30.0));
    EXPECT_TRUE(config.value()->contains("PreOrderSortBy"));
    EXPECT_EQ((*config.value())["HomeBanners"].size(), 0u) << "the default has no banners";
}

} // namespace
