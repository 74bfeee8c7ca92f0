#pragma once
// The local sample services and a service facade pointed at them, for a test that talks to them
// through the facade without launching the program: libcurl trusting the services' own certificate
// authority, their resources and overlay as the bundle, the production protocol, and the retailer's
// web host (where product pictures live) on the services, put back when the object goes.
//
//     testsupport::SampleServicesFacade sample;
//     ASSERT_TRUE(sample.started()) << sample.failure();
//     auto facade = sample.start(options());
//     auto signIn = testsupport::signInDemoMember(*facade);
//     ASSERT_TRUE(signIn.wait(30.0)) << signIn.failure();
//     const auto product = testsupport::fetchProduct(*facade, "COM-10096");
//     ASSERT_TRUE(product);
//
// Header-only: it needs the facade, which the shared test library does not link.
#include "support/AwaitedAnswer.h"
#include "support/SampleServices.h"

#include "core/model/Product.h"
#include "core/service/ServiceFacade.h"
#include "core/service/User.h"
#include "platform/foundation/Bundle.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/HostRoutes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class SampleServicesFacade {
public:
    // Extra arguments go to the services (for example {"--fault", "GetConfigInformation=500"}).
    explicit SampleServicesFacade(std::vector<std::string> extraArguments = {})
        : m_services(std::move(extraArguments)) {}
    ~SampleServicesFacade() {
        if (m_previousWebHost)
            Product::setWebHost(*m_previousWebHost);
        platform::HostRoutes::set({});
    }
    SampleServicesFacade(const SampleServicesFacade&) = delete;
    SampleServicesFacade& operator=(const SampleServicesFacade&) = delete;

    // End-to-end tests fail, never skip, when this is false.
    bool started() const { return m_services.started(); }
    const std::string& failure() const { return m_services.failure(); }
    const SampleServices& services() const { return m_services; }

    // "127.0.0.1:PORT": the services' origin without its scheme.
    std::string host() const {
        const std::string& origin = m_services.origin();
        return origin.substr(origin.find("://") + 3);
    }

    // The services' resources with the overlay they wrote.
    std::shared_ptr<platform::Bundle> bundle() const {
        return std::make_shared<platform::Bundle>(m_services.resourcesFolder(), m_services.overlayFolder());
    }

    // A fresh shared facade made from `options`, its transport and bundle those of the services.
    // The placeholder picture it fetches at start-up comes from the services too, so nothing leaves
    // the loopback interface.
    std::shared_ptr<ServiceFacade> start(ServiceFacade::Options options) {
        if (!m_previousWebHost)
            m_previousWebHost = Product::webHost();
        Product::setWebHost(host());
        platform::CurlTransport::Options curl;
        curl.extraCAFile = m_services.caCertificate();
        options.services.transport = std::make_shared<platform::CurlTransport>(curl);
        options.bundle = bundle();
        // The addresses in the answers name the services' fixed host, which their overlay routes.
        platform::HostRoutes::configure(*options.bundle);
        auto facade = ServiceFacade::resetSharedInstanceForTesting(options);
        facade->setProtocolDefinition("HVRestProtocol", "production");
        return facade;
    }

private:
    SampleServices m_services;
    std::optional<std::string> m_previousWebHost;
};

// The demo member's sign-in, asked of the facade; the caller waits on the answer.
inline AwaitedAnswer<std::shared_ptr<User>> signInDemoMember(ServiceFacade& facade) {
    AwaitedAnswer<std::shared_ptr<User>> answer;
    facade.setUserName(SampleServices::kDemoEmail, SampleServices::kDemoPassword);
    facade.getUserInformationOnSuccess(answer.onSuccess(), answer.onFailure());
    return answer;
}

// The product under `key` ("COM-10096"), asked of the facade; the caller waits on the answer.
inline AwaitedAnswer<std::shared_ptr<Product>> askProduct(ServiceFacade& facade, const std::string& key) {
    AwaitedAnswer<std::shared_ptr<Product>> answer;
    facade.getProduct(key, answer.onSuccess(), answer.onFailure());
    return answer;
}

// The same, waited for: the product, or null (with the failure added to the test) when none came
// within `seconds`.
inline std::shared_ptr<Product> fetchProduct(ServiceFacade& facade, const std::string& key,
                                             double seconds = 30.0) {
    auto answer = askProduct(facade, key);
    EXPECT_TRUE(answer.wait(seconds)) << key << ": " << answer.failure();
    return answer.value().value_or(nullptr);
}

} // namespace testsupport
